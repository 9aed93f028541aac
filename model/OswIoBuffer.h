// A 64 KiB buffer for file copies and stream buffers, taken from a small per-thread pool so that
// saving and opening allocate nothing per file.
#pragma once

#include <cstddef>
#include <memory>

class TIoBuffer
{
public:
    static constexpr std::size_t kSize = 65536;
    TIoBuffer();
    ~TIoBuffer();
    TIoBuffer(const TIoBuffer&) = delete;
    TIoBuffer& operator=(const TIoBuffer&) = delete;

    char* data() { return mBlock.get(); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(mBlock.get()); }
    std::size_t size() const { return kSize; }

private:
    std::unique_ptr<char[]> mBlock;
};
