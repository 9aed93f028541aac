// Saving and opening a project file through the working folder and the archive container.
#include "model/OswProjectFile.h"

#include "library/base/VekLib.h"

#include "model/OswStoreAll.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "model/VekArchive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Both "/" and "\" separate folders in a path the user or a file gave.
fs::path NormalisedPath(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return fs::path(name);
}

// Creates an empty archive (the end marker alone) under a fresh name in folder.
std::string CreateTempArchive(const fs::path& folder, const std::string& baseName)
{
    std::random_device rd;
    static const char kHex[] = "0123456789ABCDEF";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (unsigned v = rd(), k = 0; k < 8; ++k, v >>= 4)
            suffix += kHex[v & 0xF];
        const fs::path candidate = folder / ("~" + baseName + "." + suffix + ".tmp");
        std::FILE* f = std::fopen(candidate.c_str(), "wbx");
        if (!f) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        TArcHeader end;
        end.Signature = kArcSignatureEnd;
        const auto marker = TArchive::EncodeHeader(end);
        const bool ok = std::fwrite(marker.data(), 1, marker.size(), f) == marker.size();
        if (std::fclose(f) != 0 || !ok) {
            std::error_code ec;
            fs::remove(candidate, ec);
            return {};
        }
        return candidate.string();
    }
    return {};
}

bool SyncFile(const std::string& name)
{
    const int fd = ::open(name.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace

void OswEmptyWorkFolder(const std::string& folder)
{
    VekDeleteFiles(folder + "/*.*");
}

int OswSaveProjectFile(TConstruction& c, const std::string& fileName, const std::string& workFolder)
{
    if (fileName.empty())
        return -1;
    OswEmptyWorkFolder(workFolder);
    TStoreAll store;
    store.Init(workFolder);
    int rc = store.PutData(c);
    if (rc != 0) {
        OswEmptyWorkFolder(workFolder);
        return rc;
    }

    const fs::path target = NormalisedPath(fileName);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string temp = CreateTempArchive(folder, target.filename().string());
    if (temp.empty()) {
        OswEmptyWorkFolder(workFolder);
        return -1;
    }

    TArchive archive;
    archive.SetFileName("*.*");
    archive.SetPath(workFolder);
    archive.SetPathArc(folder.string());
    archive.SetFileNameArc(fs::path(temp).filename().string());
    archive.ArcMove();
    rc = archive.ErrorNr();

    std::error_code ec;
    if (rc == 0 && !SyncFile(temp))
        rc = -1;
    if (rc == 0) {
        fs::rename(fs::path(temp), target, ec);
        if (ec)
            rc = -1;
    }
    if (rc != 0)
        fs::remove(fs::path(temp), ec);
    OswEmptyWorkFolder(workFolder);
    return rc;
}

int OswLoadProjectFile(TConstruction& target, const std::string& fileName, const std::string& workFolder)
{
    if (fileName.empty())
        return -1;
    OswEmptyWorkFolder(workFolder);
    const fs::path source = NormalisedPath(fileName);
    TArchive archive;
    archive.SetFileName("*.*");
    archive.SetPath(workFolder);
    archive.SetPathArc(source.has_parent_path() ? source.parent_path().string() : std::string("."));
    archive.SetFileNameArc(source.filename().string());
    archive.ArcGetAll();
    int rc = archive.ErrorNr();
    if (rc == 0) {
        // The diagram flags live beside the model: keep those of the open project until this load succeeds.
        const auto flags = gabDrawMemberDiagram;
        TStoreAll store;
        store.Init(workFolder);
        rc = store.GetData(target);
        store.CleanUp();
        if (rc != 0)
            gabDrawMemberDiagram = flags;
    }
    OswEmptyWorkFolder(workFolder);
    return rc;
}
