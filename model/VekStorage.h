// Fixed-record file: one file of records of one size, read and written a whole record at a time.
// Every operation answers an integer result code (0 success, -1 I/O, -9 not initialised, -10 missing).
#pragma once

#include "model/OswIoBuffer.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

// Files kept in memory by name, in the byte order of their names (the order the archive stores them in).
using TMemoryFiles = std::map<std::string, std::string>;

class TStorage
{
public:
    TStorage() = default;
    ~TStorage();
    TStorage(const TStorage&) = delete;
    TStorage& operator=(const TStorage&) = delete;

    // Binds the object to a file; closes a file that is still open first.
    void Init(const std::string& fileName, int recordSize);
    // Binds the object to the entry fileName of files instead of a file on disk.
    void Init(TMemoryFiles& files, const std::string& fileName, int recordSize);
    bool IsInitialised() const { return mbInitialised; }

    // create: make or truncate the file; otherwise open the existing file (-10 when missing).
    int OpenStorage(bool create);
    // Number of whole records in the file; -1 when not open.
    int NumRecords();
    // Reads/writes the next record of mnRecordSize bytes from/into the caller's buffer.
    int ReadRecord(void* buffer);
    int WriteRecord(const void* buffer);
    int CloseStorage();

    const std::string& FileName() const { return msFileName; }
    int RecordSize() const { return mnRecordSize; }
    bool IsOpen() const { return mbStorageOpen; }

protected:
    int mnRecordSize = 4;
    std::string msFileName;
    bool mbStorageOpen = false;
    int mnNumRecords = 0;
    bool mbInitialised = false;
    std::FILE* mfFile = nullptr;

private:
    std::unique_ptr<TIoBuffer> mBuffer;  // the stream buffer while open
    TMemoryFiles* mFiles = nullptr;      // set: the file is the entry msFileName of *mFiles
    std::string* mEntry = nullptr;       // that entry while open
    size_t mnEntryPos = 0;               // read position in it
    bool mbWriting = false;
    long long mnReadSize = 0;
};
