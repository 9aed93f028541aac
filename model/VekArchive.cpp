// Archive container of the project file: named files stored whole behind a 12-byte header each,
// closed by an end marker.
#include "model/VekArchive.h"

#include "library/base/KvWin1252.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Packs named files into one archive and unpacks them, from and to a folder or memory. Each entry
// is a header, a zero-terminated name and the raw data; an end marker closes the file. Adding
// positions the stream on the old end marker, overwrites it with entries and writes a new one.
// Reading walks entries in sequence until the marker, so each reader must consume exactly one
// entry. The disk routes share one archive stream, one current file and one byte buffer, so an
// object handles one operation at a time.
constexpr int kMaxNameLength = 65535 - kArcHeaderSize - 1;

bool FileExists(const std::string& name)
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(name), ec);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // An empty folder yields the bare name, so the path is then relative to the working directory
    // or already complete.
    if (folder.empty())
        return name;
    return folder + "/" + name;
}

// Windows wildcard test ('*', '?'), letters compared without case; "*.*" matches every name.
bool MatchesPattern(const std::string& pattern, const std::string& name)
{
    if (pattern.empty() || pattern == "*" || pattern == "*.*")
        return true;
    // On a mismatch the scan returns to the latest star and lets it swallow one more character.
    // For a*c against abcc, the star first takes b, then bc, after which the last c matches.
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over at the end match nothing and may be skipped; any other leftover character
    // means no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Appends the header and stored name of an entry for fileName with size bytes of data; false when
// the name has no Windows-1252 spelling, is no plain name or is too long, or the size too large.
bool AppendEntryHead(const std::string& fileName, long long size, std::string& out)
{
    // Converting back and comparing detects characters that were lost or replaced in the
    // Windows-1252 spelling.
    const std::string storedName = Utf8ToWin1252(fileName);
    const long long dataOffset = kArcHeaderSize + static_cast<long long>(storedName.size()) + 1;
    // The name limit keeps the data offset within 16 bits: 12 + 65522 + 1 is 65535. The size limit
    // keeps the offset of the next header within a signed 32-bit value.
    if (Win1252ToUtf8(storedName) != fileName || !TArchive::IsPlainFileName(storedName) ||
        storedName.size() > size_t(kMaxNameLength) || size < 0 || size > 0x7FFFFFFFLL - dataOffset)
        return false;
    TArcHeader h;
    h.Signature = kArcSignatureFile;
    h.OffsetName = kArcHeaderSize;
    h.OffsetData = static_cast<uint16_t>(dataOffset);
    // Offsets count from the start of this header. A 5-character name with 100 bytes of data gives
    // a data offset of 18 and a next offset of 118.
    h.OffsetNext = static_cast<int32_t>(size + dataOffset);
    const auto head = TArchive::EncodeHeader(h);
    out.append(reinterpret_cast<const char*>(head.data()), head.size());
    out.append(storedName);
    out.push_back('\0');
    return true;
}

} // namespace

// Closing here discards errors; code that must know whether its writes arrived has to call
// FinishArchive first.
TArchive::~TArchive()
{
    CloseCurrentFile();
    CloseArchive();
}

// Stores bytes one by one, lowest first, so the format does not depend on the byte order or struct
// padding of the machine.
std::array<uint8_t, kArcHeaderSize> TArchive::EncodeHeader(const TArcHeader& h)
{
    std::array<uint8_t, kArcHeaderSize> b{};
    auto put16 = [&](int off, uint16_t v) {
        b[off] = uint8_t(v & 0xFF);
        b[off + 1] = uint8_t(v >> 8);
    };
    put16(0, h.Signature);
    put16(2, h.OffsetName);
    put16(4, h.OffsetData);
    put16(6, h.Reserved);
    const auto next = static_cast<uint32_t>(h.OffsetNext);
    for (int i = 0; i < 4; ++i)
        b[8 + i] = uint8_t(next >> (8 * i));
    return b;
}

// Reads 12 bytes from b without a length, so the caller must supply a full header.
TArcHeader TArchive::DecodeHeader(const uint8_t* b)
{
    auto get16 = [&](int off) { return uint16_t(b[off] | (b[off + 1] << 8)); };
    TArcHeader h;
    h.Signature = get16(0);
    h.OffsetName = get16(2);
    h.OffsetData = get16(4);
    h.Reserved = get16(6);
    uint32_t next = 0;
    for (int i = 0; i < 4; ++i)
        next |= uint32_t(b[8 + i]) << (8 * i);
    h.OffsetNext = static_cast<int32_t>(next);
    return h;
}

bool TArchive::IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

std::string TArchive::ArchiveFullName() const
{
    return JoinPath(FPathArc, FFileNameArc);
}

// Mode 1 needs an existing archive, mode 2 starts an empty one, and mode 3 opens or creates.
// Returns 0, -4 for a missing archive, -5 for a bad header or end marker, and -1 for other
// failures. With append the stream is left on the end marker, otherwise at the start.
int TArchive::OpenArchive(const std::string& fullName, int mode, bool append)
{
    CloseArchive();
    bNewArchive = false;
    const bool exists = FileExists(fullName);
    if (mode == 1 && !exists)
        return -4;
    const fs::path path(fullName);
    if (mode == 2 || (mode == 3 && !exists)) {
        fArchive = std::fopen(path.c_str(), "w+b");
        bNewArchive = true;
    } else {
        fArchive = std::fopen(path.c_str(), (mode == 1 && !append) ? "rb" : "r+b");
    }
    if (!fArchive)
        return -1;
    // Must come before any other operation on the stream. The buffer belongs to this object, so
    // the stream has to be closed before the object goes.
    std::setvbuf(fArchive, archiveBuffer.data(), _IOFBF, archiveBuffer.size());
    bArchiveOpen = true;
    if (bNewArchive)
        return 0;

    TArcHeader first;
    if (ReadFileHeader(first) != 0) {
        CloseArchive();
        return -5;
    }
    // The check consumed the first header; going back lets ReadEntryName see it again.
    if (std::fseek(fArchive, 0, SEEK_SET) != 0) {
        CloseArchive();
        return -1;
    }
    if (append) {
        // The next entry overwrites the end marker; anything else there means a damaged archive.
        TArcHeader last;
        if (std::fseek(fArchive, -kArcHeaderSize, SEEK_END) != 0 || ReadFileHeader(last) != 0 ||
            last.Signature != kArcSignatureEnd) {
            CloseArchive();
            return -5;
        }
        // Besides returning to the marker, this seek is what C requires between reading and
        // writing on an update stream.
        if (std::fseek(fArchive, -kArcHeaderSize, SEEK_END) != 0) {
            CloseArchive();
            return -1;
        }
    }
    return 0;
}

// Returns -1 for a short read and -7 for an unknown signature. The header is reset first, so a
// short read leaves default values, not those of an earlier entry.
int TArchive::ReadFileHeader(TArcHeader& header)
{
    header = TArcHeader{};
    uint8_t bytes[kArcHeaderSize] = {};
    if (!fArchive || std::fread(bytes, 1, kArcHeaderSize, fArchive) != size_t(kArcHeaderSize))
        return -1;
    header = DecodeHeader(bytes);
    if (header.Signature != kArcSignatureFile && header.Signature != kArcSignatureEnd)
        return -7;
    return 0;
}

int TArchive::CloseArchive()
{
    if (fArchive)
        std::fclose(fArchive);
    fArchive = nullptr;
    bArchiveOpen = false;
    return 0;
}

// Unlike CloseArchive, reports whether buffered data was written out. The flush must precede
// fsync, which knows nothing of bytes still in the stdio buffer.
int TArchive::FinishArchive(bool sync)
{
    if (!fArchive)
        return 0;
    bool ok = std::fflush(fArchive) == 0;
    if (ok && sync)
        ok = ::fsync(fileno(fArchive)) == 0;
    // The close stands left of the && so that it runs even after an earlier failure.
    ok = std::fclose(fArchive) == 0 && ok;
    fArchive = nullptr;
    bArchiveOpen = false;
    return ok ? 0 : -1;
}

// Mode 1 reads; any other mode creates the file or empties an existing one. A missing file gives
// -4 only when reading.
int TArchive::OpenCurrentFile(const std::string& fullName, int mode)
{
    CloseCurrentFile();
    fFile = mode == 1 ? ::open(fullName.c_str(), O_RDONLY | O_CLOEXEC)
                      : ::open(fullName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fFile < 0)
        return (mode == 1 && errno == ENOENT) ? -4 : -1;
    bCurrentFileOpen = true;
    return 0;
}

int TArchive::CloseCurrentFile()
{
    const bool ok = fFile < 0 || ::close(fFile) == 0;
    // Reset even if close failed, so the same descriptor number is never closed twice.
    fFile = -1;
    bCurrentFileOpen = false;
    return ok ? 0 : -1;
}

int TArchive::WriteEndMarker()
{
    TArcHeader end;
    end.Signature = kArcSignatureEnd;
    const auto marker = EncodeHeader(end);
    return std::fwrite(marker.data(), 1, marker.size(), fArchive) == marker.size() ? 0 : -1;
}

// Expects an open archive positioned where the entry should begin and writes no end marker. A
// failure can leave part of an entry behind, so the caller must deal with the position.
int TArchive::AppendEntry(const std::string& folder, const std::string& fileName)
{
    int rc = OpenCurrentFile(JoinPath(folder, fileName), 1);
    if (rc != 0)
        return rc;
    struct stat st;
    // Checked on the open descriptor, so type and size belong to the very file that is read.
    if (::fstat(fFile, &st) != 0 || !S_ISREG(st.st_mode)) {
        CloseCurrentFile();
        return -1;
    }
    // The name is stored in Windows-1252; a name that has no such spelling cannot go in.
    const long long size = st.st_size;
    std::string head;
    if (!AppendEntryHead(fileName, size, head)) {
        CloseCurrentFile();
        return -1;
    }
    rc = std::fwrite(head.data(), 1, head.size(), fArchive) == head.size() ? 0 : -1;

    long long copied = 0;
    // Copies at most the size taken above, so a file that grows meanwhile still matches its
    // header.
    while (rc == 0 && copied < size) {
        const size_t want = static_cast<size_t>(std::min<long long>(byteBuffer.size(), size - copied));
        const ssize_t got = ::read(fFile, byteBuffer.bytes(), want);
        if (got < 0 && errno == EINTR)
            continue;
        // A file that shrank meanwhile would leave the entry short of its header's length.
        if (got <= 0 || std::fwrite(byteBuffer.bytes(), 1, size_t(got), fArchive) != size_t(got))
            rc = -1;
        else
            copied += got;
    }
    CloseCurrentFile();
    return rc;
}

int TArchive::ArchivePutFile(const std::string& archiveName, const std::string& folder, const std::string& fileName)
{
    int rc = OpenArchive(archiveName, 3, true);
    if (rc != 0)
        return rc;
    rc = AppendEntry(folder, fileName);
    if (rc == 0)
        rc = WriteEndMarker();
    const int closed = FinishArchive(false);
    // An error from adding takes precedence over one from closing.
    return rc != 0 ? rc : closed;
}

// Adds the files in FPath that match FFileName. Single failures do not stop the run; they are
// gathered into an error number of -3 at the end.
void TArchive::ArcAdd()
{
    FErrorNr = 0;
    FNumFiles = 0;
    int failures = 0;
    const std::string archiveName = ArchiveFullName();

    // The names are gathered before the archive is opened, so an archive created by this run
    // cannot turn up in its own listing.
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(FPath), ec), end; !ec && it != end; it.increment(ec)) {
        // Plain files only, never through a link; the type comes with the folder listing.
        std::error_code sec;
        if (it->is_symlink(sec) || !it->is_regular_file(sec))
            continue;
        const std::string name = it->path().filename().string();
        if (MatchesPattern(FFileName, name))
            names.push_back(name);
    }
    if (ec)
        ++failures;
    // Directory order is unspecified; sorting gives the entries a fixed order.
    std::sort(names.begin(), names.end());

    // The archive stays open for the whole folder: each entry lands where the end marker was, and
    // one end marker closes the lot. A failed entry is cut off again so that the next one follows
    // the last complete entry.
    struct stat archiveStat {};
    const bool archiveKnown = ::stat(archiveName.c_str(), &archiveStat) == 0;
    bool open = false;
    for (const std::string& name : names) {
        const std::string full = JoinPath(FPath, name);
        struct stat fileStat;
        // The name is compared first to spare a stat per file; device and inode then show whether
        // it really is the archive, since another folder may hold a file of that name.
        if (archiveKnown && name == FFileNameArc && ::stat(full.c_str(), &fileStat) == 0 &&
            fileStat.st_dev == archiveStat.st_dev && fileStat.st_ino == archiveStat.st_ino)
            continue; // never the archive into itself
        // Counts files attempted, including those that fail.
        ++FNumFiles;
        sCurrentFileName = name;
        // Opened at the first file to add, so a run without files creates no archive. If opening
        // fails, the next name tries again.
        if (!open) {
            if (OpenArchive(archiveName, 3, true) != 0) {
                ++failures;
                continue;
            }
            open = true;
        }
        const long entryStart = std::ftell(fArchive);
        if (entryStart >= 0 && AppendEntry(FPath, name) == 0) {
            if (bDeleteAfterAdd)
                ::unlink(full.c_str());
        } else {
            ++failures;
            // Back to where the failed entry began, so the next entry or the end marker overwrites
            // it.
            if (entryStart < 0 || std::fseek(fArchive, entryStart, SEEK_SET) != 0) {
                CloseArchive();
                open = false;
                failures += 1;
                break;
            }
        }
    }
    if (open) {
        const long endAt = std::ftell(fArchive);
        bool ok = WriteEndMarker() == 0;
        // A failed entry can reach past the new marker, and appending looks for the marker in the
        // last 12 bytes. If good entries end at 500 and the failed one reached 900, the file is
        // cut to 512. The flush comes first because ftruncate works beneath the stdio buffer.
        if (ok && failures > 0)
            ok = std::fflush(fArchive) == 0 && endAt >= 0 && ::ftruncate(fileno(fArchive), endAt + kArcHeaderSize) == 0;
        // FinishArchive stands first in the condition so that the archive is closed whatever ok
        // says.
        if (FinishArchive(bSyncOnClose) != 0 || !ok)
            ++failures;
    } else if (bSyncOnClose && failures == 0) {
        // Nothing to add: the archive is what it was, forced to disk all the same.
        const int fd = ::open(archiveName.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0)
            ++failures;
        if (fd >= 0)
            ::close(fd);
    }
    if (failures > 0)
        FErrorNr = -3;
}

void TArchive::ArcMove()
{
    bDeleteAfterAdd = true;
    ArcAdd();
    bDeleteAfterAdd = false;
}

// Leaves the stream on the first data byte and sets length to the bytes that follow. Returns -8 at
// the end marker, which is the normal end, -5 for a malformed entry and -1 if the archive stops
// inside the name.
int TArchive::ReadEntryName(std::string& name, long long& length)
{
    TArcHeader h;
    if (ReadFileHeader(h) != 0)
        return -5;
    if (h.Signature == kArcSignatureEnd)
        return -8;
    // Ensures the length computed below is not negative.
    if (h.OffsetNext < h.OffsetData)
        return -5;

    std::string stored;
    for (;;) {
        const int c = std::fgetc(fArchive);
        if (c == EOF)
            return -1;
        if (c == 0)
            break;
        // Bounds the loop when a damaged archive has no terminating zero, using the same limit as
        // writing.
        if (stored.size() >= size_t(kMaxNameLength))
            return -5;
        stored += char(c);
    }
    // A name with a separator or colon, or one that is a dot entry, could make the joined path
    // point outside the target folder.
    if (!IsPlainFileName(stored))
        return -5;
    name = Win1252ToUtf8(stored);
    // The data follows the name; it is as long as the header says.
    length = static_cast<long long>(h.OffsetNext) - h.OffsetData;
    return 0;
}

// Extracts the entry at the current position, replacing an existing file of that name. After
// success the stream is on the next header.
int TArchive::ArchiveGetFile(const std::string& folder, std::string& name)
{
    long long left = 0;
    int rc = ReadEntryName(name, left);
    if (rc != 0)
        return rc;
    const std::string full = JoinPath(folder, name);
    rc = OpenCurrentFile(full, 2);
    if (rc != 0)
        return rc;
    while (left > 0) {
        const size_t want = static_cast<size_t>(std::min<long long>(byteBuffer.size(), left));
        const size_t got = std::fread(byteBuffer.bytes(), 1, want, fArchive);
        size_t written = 0;
        // write may accept fewer bytes than offered, so the rest is offered again until the block
        // is done or an error occurs.
        while (written < got) {
            const ssize_t n = ::write(fFile, byteBuffer.bytes() + written, got - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            written += size_t(n);
        }
        // got below want means the archive ends before the length its header promised.
        if (written != got || got != want) {
            rc = -1;
            break;
        }
        left -= static_cast<long long>(got);
    }
    // Some file systems report a failed write only at close, so this result counts as well.
    if (CloseCurrentFile() != 0)
        rc = -1;
    if (rc != 0)
        ::unlink(full.c_str()); // no half-written file stays behind
    return rc;
}

int TArchive::ArchiveGetFile(TMemoryFiles& files, std::string& name)
{
    long long left = 0;
    if (const int rc = ReadEntryName(name, left); rc != 0)
        return rc;
    // A name no folder could hold as a file is refused as extracting it would be.
    if (name.size() > size_t(NAME_MAX))
        return -1;
    // Read in pieces: a header that promises more than the archive holds costs no more memory
    // than the archive has.
    std::string data;
    while (left > 0) {
        const size_t want = static_cast<size_t>(std::min<long long>(byteBuffer.size(), left));
        const size_t at = data.size();
        data.resize(at + want);
        if (std::fread(data.data() + at, 1, want, fArchive) != want)
            return -1;
        left -= static_cast<long long>(want);
    }
    // Stored only once complete; a later entry of the same name replaces the earlier one.
    files[name] = std::move(data);
    return 0;
}

// Calls getFile until it returns non-zero. Entries delivered before an error stay delivered, but
// FNumFiles changes only when the end marker was reached.
template <class GetFile>
void TArchive::GetAll(GetFile getFile)
{
    FErrorNr = 0;
    int rc = OpenArchive(ArchiveFullName(), 1, false);
    int count = 0;
    if (rc == 0) {
        do {
            rc = getFile(sCurrentFileName);
            if (rc == 0)
                ++count;
        } while (rc == 0);
        // -8 is the end marker, so the loop ended as it should.
        if (rc == -8)
            rc = 0;
    }
    CloseArchive();
    if (rc == 0)
        FNumFiles = count;
    FErrorNr = rc;
}

void TArchive::ArcGetAll()
{
    GetAll([this](std::string& name) { return ArchiveGetFile(FPath, name); });
}

void TArchive::ArcGetAll(TMemoryFiles& files)
{
    GetAll([this, &files](std::string& name) { return ArchiveGetFile(files, name); });
}

bool TArchive::WriteArchive(int fd, const TMemoryFiles& files)
{
    // Every entry's head first, then one gathered write of heads and data: nothing is copied.
    std::string heads;
    // Offsets rather than pointers, because heads may move in memory while it grows.
    std::vector<size_t> headEnds;
    for (const auto& [name, data] : files) {
        // A name or size that does not fit is refused here, before anything has been written to
        // fd.
        if (!AppendEntryHead(name, static_cast<long long>(data.size()), heads))
            return false;
        headEnds.push_back(heads.size());
    }
    TArcHeader end;
    end.Signature = kArcSignatureEnd;
    const auto marker = EncodeHeader(end);
    heads.append(reinterpret_cast<const char*>(marker.data()), marker.size());

    // The pointers into heads are taken only now that it has its final length. With heads of 18
    // and 20 bytes, the parts are bytes 0 to 17, the first data, 18 to 37, the second data, and
    // the marker from 38.
    std::vector<iovec> parts;
    size_t at = 0, k = 0;
    for (const auto& entry : files) {
        parts.push_back({heads.data() + at, headEnds[k] - at});
        at = headEnds[k++];
        parts.push_back({const_cast<char*>(entry.second.data()), entry.second.size()});
    }
    parts.push_back({heads.data() + at, heads.size() - at});

    size_t first = 0;
    for (;;) {
        // Empty files give empty parts. Skipping them keeps a return of 0 from writev meaning that
        // no progress was made.
        while (first < parts.size() && parts[first].iov_len == 0)
            ++first;
        if (first == parts.size())
            return true;
        // One call accepts at most IOV_MAX parts; the outer loop sends the rest.
        const ssize_t n = ::writev(fd, parts.data() + first, int(std::min<size_t>(parts.size() - first, IOV_MAX)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A short write: go on from the first byte not written.
        for (size_t left = size_t(n); left > 0;) {
            // If 50 bytes went out of parts of 18 and 100, the first is finished and the second
            // moves on by 32, leaving 68.
            const size_t take = std::min(left, parts[first].iov_len);
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + take;
            parts[first].iov_len -= take;
            left -= take;
            if (parts[first].iov_len == 0)
                ++first;
        }
    }
}
