// Saving and opening a project file: member files in memory, packed in the archive container.
#include "model/OswProjectFile.h"

#include "library/base/KvFileUtils.h"
#include "library/base/VekLib.h"

#include "model/OswStoreAll.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "model/VekArchive.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Both "/" and "\" separate folders in a path the user or a file gave.
fs::path NormalisedPath(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return fs::path(name);
}

// The file a chain of symbolic links ends at (the path itself when it is no link): saving
// replaces that file and leaves the links in place.
fs::path FinalTarget(fs::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec)
            return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

bool IsUsableFolder(const std::string& folder)
{
    std::error_code ec;
    return !folder.empty() && fs::is_directory(fs::path(folder), ec);
}

// "~" + project file name + "." + 8 hex digits + ".tmp": the temporary archive of a save.
std::string TempName(const std::string& baseName, uint32_t n)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string suffix(8, '0');
    for (int k = 7; k >= 0; --k, n >>= 4)
        suffix[size_t(k)] = kHex[n & 0xF];
    return "~" + baseName + "." + suffix + ".tmp";
}

bool IsTempNameOf(const std::string& name, const std::string& baseName)
{
    const size_t head = baseName.size() + 2;
    if (name.size() != head + 12 || name[0] != '~' || name.compare(1, baseName.size(), baseName) != 0 ||
        name[head - 1] != '.' || name.compare(head + 8, 4, ".tmp") != 0)
        return false;
    return std::all_of(name.begin() + long(head), name.begin() + long(head + 8),
                       [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) && !std::islower(ch); });
}

// Removes the temporary archives of this project file that an interrupted save left: only names
// of that exact pattern, only plain files, only when no running save holds their lock.
void RemoveStaleTemps(const fs::path& folder, const std::string& baseName)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        const std::string name = it->path().filename().string();
        if (!IsTempNameOf(name, baseName) || it->symlink_status(sec).type() != fs::file_type::regular)
            continue;
        const int lock = VekTryLockPath(it->path().string());
        if (lock < 0)
            continue;
        fs::remove(it->path(), sec);
        VekReleaseLock(lock);
    }
}

// A fresh temporary archive beside the project file, locked for the life of the save and given
// the mode of the file it replaces (mode < 0: a new file).
struct TempArchive
{
    std::string name;
    int fd = -1;

    bool Create(const fs::path& folder, const std::string& baseName, int mode)
    {
        std::random_device rd;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate = folder / TempName(baseName, rd());
            fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return false;
            }
            name = candidate.string();
            return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && (mode < 0 || ::fchmod(fd, mode_t(mode)) == 0);
        }
        return false;
    }
    void Discard()
    {
        if (!name.empty()) {
            std::error_code ec;
            fs::remove(fs::path(name), ec);
            name.clear();
        }
    }
    ~TempArchive()
    {
        Discard();
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

void OswEmptyWorkFolder(const std::string& folder)
{
    if (IsUsableFolder(folder))
        VekDeleteFiles(folder + "/*.*");
}

int OswSaveProjectFile(TConstruction& c, const std::string& fileName, const std::string& workFolder)
{
    if (fileName.empty() || !IsUsableFolder(workFolder))
        return -1;
    const fs::path target = FinalTarget(NormalisedPath(fileName));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string baseName = target.filename().string();

    // A write-protected project is refused, not replaced; a new file keeps the old one's mode.
    int mode = -1;
    if (!KvFileReplaceable(target.string(), &mode))
        return -1;
    RemoveStaleTemps(folder, baseName);

    // The member files are made in memory and written as one archive: none goes through the
    // working folder, which is emptied all the same.
    OswEmptyWorkFolder(workFolder);
    TMemoryFiles files;
    TStoreAll store;
    store.Init(files);
    const int rc = store.PutData(c);
    if (rc != 0)
        return rc;
    TempArchive temp;
    if (!temp.Create(folder, baseName, mode))
        return -1;
    if (!TArchive::WriteArchive(temp.fd, files) || ::fsync(temp.fd) != 0)
        return -3;
    std::error_code ec;
    fs::rename(fs::path(temp.name), target, ec);
    if (ec)
        return -1;
    temp.name.clear();
    return KvSyncFolderOf(target.string()) ? 0 : -1;
}

int OswLoadProjectFile(TConstruction& target, const std::string& fileName, const std::string& workFolder)
{
    if (fileName.empty() || !IsUsableFolder(workFolder))
        return -1;
    OswEmptyWorkFolder(workFolder);
    const fs::path source = NormalisedPath(fileName);
    TArchive archive;
    archive.SetFileName("*.*");
    archive.SetPathArc(source.has_parent_path() ? source.parent_path().string() : std::string("."));
    archive.SetFileNameArc(source.filename().string());
    TMemoryFiles files;
    archive.ArcGetAll(files);
    int rc = archive.ErrorNr();
    if (rc == 0) {
        // The diagram flags live beside the model: keep those of the open project until this load succeeds.
        const auto flags = gabDrawMemberDiagram;
        TStoreAll store;
        store.Init(files);
        rc = store.GetData(target);
        if (rc != 0)
            gabDrawMemberDiagram = flags;
    }
    return rc;
}
