// Per-thread pool of the 64 KiB file buffers.
#include "model/OswIoBuffer.h"

#include <vector>

namespace {

// Each thread has its own list of blocks: the constructor takes the last one or allocates when the
// list is empty, and the destructor returns it, or frees it when four are kept.
constexpr std::size_t kKeptBlocks = 4;

std::vector<std::unique_ptr<char[]>>& Pool()
{
    thread_local std::vector<std::unique_ptr<char[]>> pool;
    return pool;
}

} // namespace

TIoBuffer::TIoBuffer()
{
    auto& pool = Pool();
    if (pool.empty()) {
        mBlock.reset(new char[kSize]);
    } else {
        mBlock = std::move(pool.back());
        pool.pop_back();
    }
}

TIoBuffer::~TIoBuffer()
{
    auto& pool = Pool();
    if (pool.size() < kKeptBlocks)
        pool.push_back(std::move(mBlock));
}
