// Archive container of the project file: named files stored whole behind a 12-byte header each,
// closed by an end marker. Moves the loose files of a folder in, extracts every entry into a folder.
#pragma once

#include "model/OswIoBuffer.h"
#include "model/VekStorage.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

// Header of one archive entry, 12 bytes on disk (little-endian).
struct TArcHeader
{
    uint16_t Signature = 0;
    uint16_t OffsetName = 0;
    uint16_t OffsetData = 0;
    uint16_t Reserved = 0;
    int32_t OffsetNext = 0;
};

constexpr uint16_t kArcSignatureFile = 4789;
constexpr uint16_t kArcSignatureEnd = 4790;
constexpr int kArcHeaderSize = 12;

class TArchive
{
public:
    TArchive() = default;
    ~TArchive();
    TArchive(const TArchive&) = delete;
    TArchive& operator=(const TArchive&) = delete;

    int ErrorNr() const { return FErrorNr; }
    int FilesProcessed() const { return FNumFiles; }
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& s) { FFileName = s; }
    const std::string& FileNameArc() const { return FFileNameArc; }
    void SetFileNameArc(const std::string& s) { FFileNameArc = s; }
    const std::string& Path() const { return FPath; }
    void SetPath(const std::string& s) { FPath = s; }
    const std::string& PathArc() const { return FPathArc; }
    void SetPathArc(const std::string& s) { FPathArc = s; }
    // When set, ArcMove forces the archive to disk before closing it (an unsynced archive is a failure).
    void SetSyncOnClose(bool on) { bSyncOnClose = on; }

    // Appends every loose file of Path matching FileName to the archive and deletes it once its
    // entry is complete. ErrorNr 0, or -3 when a file could not be added.
    void ArcMove();
    // Extracts every entry into Path. ErrorNr 0, -1, -4 or -5.
    void ArcGetAll();
    // Extracts every entry into files instead (a later entry of a name replaces an earlier one),
    // with the same ErrorNr as extracting into an empty folder.
    void ArcGetAll(TMemoryFiles& files);
    // Writes the archive of files to fd at its position: an entry for each in the order of their
    // names, then the end marker; what ArcMove makes of a folder holding them. False when a name
    // or a size cannot be stored (nothing written) or a write fails.
    static bool WriteArchive(int fd, const TMemoryFiles& files);

    // Appends one loose file as an entry (0, -1, -4, -5).
    int ArchivePutFile(const std::string& archiveName, const std::string& folder, const std::string& fileName);
    // Extracts the entry at the current position into folder (0, -1, -5, -8 at the end marker).
    int ArchiveGetFile(const std::string& folder, std::string& name);
    int ArchiveGetFile(TMemoryFiles& files, std::string& name);

    // The 12 header bytes as written to disk, and back.
    static std::array<uint8_t, kArcHeaderSize> EncodeHeader(const TArcHeader& h);
    static TArcHeader DecodeHeader(const uint8_t* bytes);
    // A plain file name: not empty, no "\", "/" or ":", not "." or "..".
    static bool IsPlainFileName(const std::string& name);

private:
    // mode 1 read an existing archive, 2 create, 3 open or create.
    int OpenArchive(const std::string& fullName, int mode, bool append);
    int ReadFileHeader(TArcHeader& header);
    // Reads the header and name of the entry at the current position and the length of its data
    // (0, -1, -5, -8 at the end marker).
    int ReadEntryName(std::string& name, long long& length);
    // Extracts every entry through getFile(name).
    template <class GetFile>
    void GetAll(GetFile getFile);
    int CloseArchive();
    // Closes the archive, flushing (and syncing when asked); -1 when its data did not reach the file.
    int FinishArchive(bool sync);
    // mode 1 read an existing file, 2 create or truncate.
    int OpenCurrentFile(const std::string& fullName, int mode);
    int CloseCurrentFile();
    // Writes one entry for the loose file at the archive's current position (0, -1, -4).
    int AppendEntry(const std::string& folder, const std::string& fileName);
    int WriteEndMarker();
    void ArcAdd();
    std::string ArchiveFullName() const;

    int FErrorNr = 0;
    std::string FFileName;
    std::string FFileNameArc;
    int FNumFiles = 0;
    std::string FPath;
    std::string FPathArc;
    bool bDeleteAfterAdd = false;
    int fFile = -1;
    std::FILE* fArchive = nullptr;
    bool bCurrentFileOpen = false;
    bool bArchiveOpen = false;
    std::string sCurrentFileName;
    bool bNewArchive = false;
    bool bSyncOnClose = false;
    // Copy buffer, and the archive's stream buffer: a member file moves in one or two system calls.
    TIoBuffer byteBuffer;
    TIoBuffer archiveBuffer;
};
