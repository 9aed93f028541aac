// Fixed-record file: one file of records of one size, read and written a whole record at a time.
#include "model/VekStorage.h"

#include <filesystem>
#include <system_error>

TStorage::~TStorage()
{
    if (mfFile)
        std::fclose(mfFile);
}

void TStorage::Init(const std::string& fileName, int recordSize)
{
    if (mbStorageOpen)
        CloseStorage();
    msFileName = fileName;
    mnRecordSize = recordSize;
    mbInitialised = recordSize > 0;
}

int TStorage::OpenStorage(bool create)
{
    if (mbStorageOpen)
        return 0;
    if (!mbInitialised)
        return -9;
    const std::filesystem::path path(msFileName);
    if (!create) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            return -10;
    }
    mfFile = std::fopen(path.c_str(), create ? "w+b" : "rb");
    if (!mfFile)
        return -1;
    mbStorageOpen = true;
    return 0;
}

int TStorage::NumRecords()
{
    if (!mbStorageOpen)
        return -1;
    const long pos = std::ftell(mfFile);
    if (pos < 0 || std::fseek(mfFile, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(mfFile);
    if (size < 0 || std::fseek(mfFile, pos, SEEK_SET) != 0)
        return -1;
    const long count = size / mnRecordSize;
    return count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(count);
}

int TStorage::ReadRecord(void* buffer)
{
    if (!mbStorageOpen)
        return -1;
    if (!mbInitialised)
        return -9;
    const size_t n = std::fread(buffer, 1, static_cast<size_t>(mnRecordSize), mfFile);
    return n == static_cast<size_t>(mnRecordSize) ? 0 : -1;
}

int TStorage::WriteRecord(const void* buffer)
{
    if (!mbStorageOpen)
        return -1;
    if (!mbInitialised)
        return -9;
    const size_t n = std::fwrite(buffer, 1, static_cast<size_t>(mnRecordSize), mfFile);
    return n == static_cast<size_t>(mnRecordSize) ? 0 : -1;
}

int TStorage::CloseStorage()
{
    if (!mbStorageOpen)
        return 0;
    if (!mbInitialised)
        return -9;
    // A failing flush at close means the data did not reach the file.
    const int rc = std::fclose(mfFile);
    mfFile = nullptr;
    mbStorageOpen = false;
    return rc == 0 ? 0 : -1;
}
