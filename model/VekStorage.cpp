// Fixed-record file: one file of records of one size, read and written a whole record at a time.
#include "model/VekStorage.h"

#include "model/OswIoBuffer.h"

#include <cerrno>

#include <system_error>

#include <sys/stat.h>

TStorage::~TStorage()
{
    if (mfFile)
        std::fclose(mfFile);
    mfFile = nullptr;
}

void TStorage::Init(const std::string& fileName, int recordSize)
{
    if (mbStorageOpen)
        CloseStorage();
    msFileName = fileName;
    mnRecordSize = recordSize;
    mbInitialised = recordSize > 0;
    mFiles = nullptr;
}

void TStorage::Init(TMemoryFiles& files, const std::string& fileName, int recordSize)
{
    Init(fileName, recordSize);
    mFiles = &files;
}

int TStorage::OpenStorage(bool create)
{
    if (mbStorageOpen)
        return 0;
    if (!mbInitialised)
        return -9;
    if (mFiles) {
        const auto it = create ? mFiles->insert_or_assign(msFileName, std::string()).first : mFiles->find(msFileName);
        if (it == mFiles->end())
            return -10;
        mEntry = &it->second;
        mnEntryPos = 0;
        mnReadSize = static_cast<long long>(mEntry->size());
        mbWriting = create;
        mbStorageOpen = true;
        return 0;
    }
    mfFile = std::fopen(msFileName.c_str(), create ? "w+b" : "rb");
    if (!mfFile)
        return (!create && errno == ENOENT) ? -10 : -1;
    struct stat st {};
    if (!create && (::fstat(fileno(mfFile), &st) != 0 || !S_ISREG(st.st_mode))) {
        std::fclose(mfFile);
        mfFile = nullptr;
        return S_ISDIR(st.st_mode) ? -10 : -1;
    }
    mnReadSize = create ? 0 : static_cast<long long>(st.st_size);
    // One buffer large enough for a whole member file: it is read or written in one system call.
    mBuffer = std::make_unique<TIoBuffer>();
    std::setvbuf(mfFile, mBuffer->data(), _IOFBF, mBuffer->size());
    mbWriting = create;
    mbStorageOpen = true;
    return 0;
}

int TStorage::NumRecords()
{
    if (!mbStorageOpen)
        return -1;
    // A file being read keeps the size it had at opening; one being written may still hold
    // records in its stream buffer.
    long long size = mnReadSize;
    if (mbWriting && mEntry) {
        size = static_cast<long long>(mEntry->size());
    } else if (mbWriting) {
        struct stat st;
        if (std::fflush(mfFile) != 0 || ::fstat(fileno(mfFile), &st) != 0)
            return -1;
        size = st.st_size;
    }
    const long long count = size / mnRecordSize;
    return count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(count);
}

int TStorage::ReadRecord(void* buffer)
{
    if (!mbStorageOpen)
        return -1;
    if (!mbInitialised)
        return -9;
    if (mEntry) {
        const size_t want = static_cast<size_t>(mnRecordSize);
        if (mEntry->size() - mnEntryPos < want)
            return -1;
        mEntry->copy(static_cast<char*>(buffer), want, mnEntryPos);
        mnEntryPos += want;
        return 0;
    }
    const size_t n = std::fread(buffer, 1, static_cast<size_t>(mnRecordSize), mfFile);
    return n == static_cast<size_t>(mnRecordSize) ? 0 : -1;
}

int TStorage::WriteRecord(const void* buffer)
{
    if (!mbStorageOpen)
        return -1;
    if (!mbInitialised)
        return -9;
    if (mEntry) {
        mEntry->append(static_cast<const char*>(buffer), static_cast<size_t>(mnRecordSize));
        return 0;
    }
    const size_t n = std::fwrite(buffer, 1, static_cast<size_t>(mnRecordSize), mfFile);
    return n == static_cast<size_t>(mnRecordSize) ? 0 : -1;
}

int TStorage::CloseStorage()
{
    if (!mbStorageOpen)
        return 0;
    if (!mbInitialised)
        return -9;
    mbStorageOpen = false;
    if (mEntry) {
        mEntry = nullptr;
        return 0;
    }
    // A failing flush at close means the data did not reach the file.
    const int rc = std::fclose(mfFile);
    mfFile = nullptr;
    mBuffer.reset();
    return rc == 0 ? 0 : -1;
}
