// Tests of saving and opening whole project files: round trip, result codes of the open road,
// the replace-when-complete save and the working folder.
#include "FilesTestModel.h"
#include "FilesTestUtil.h"
#include "model/OswProjectFile.h"
#include "model/OswStoreAll.h"
#include "model/VekArchive.h"
#include "library/base/VekLib.h"
#include "common/TraceCalls.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <tuple>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace files_test;

namespace {

// Saves, opens and replaces whole project archives through OswSaveProjectFile and
// OswLoadProjectFile, and checks both the result code and what lies on disk afterwards. The tests,
// the traced one aside, work in a ProjectFixture: loose member files pass through work, the
// finished archive stands in data, and listing both folders shows whether anything was left
// behind. Altered projects are made by writing member files with TStoreAll, changing one and
// joining them with Pack, or by cutting the bytes of a good archive. Steps that would affect the
// whole process, such as a file size limit or another root folder, run in a forked child that
// answers through its exit status.
struct ProjectFixture
{
    // Members are initialised in the order of declaration, so dir has to stay above work and data,
    // and data above project.
    ScratchFolder dir;
    std::string work = dir.sub("work");
    std::string data = dir.sub("data");
    std::string project = data + "/Hal.OSW";
};

// Packs the files of folder into archive name (a new archive).
void Pack(const std::string& folder, const std::string& name)
{
    // ArcMove appends to an archive that already exists, so an old one has to go first or its
    // entries would stay in the result.
    std::filesystem::remove(name);
    TArchive arc;
    arc.SetFileName("*.*");
    arc.SetPath(folder);
    arc.SetPathArc(std::filesystem::path(name).parent_path().string());
    arc.SetFileNameArc(std::filesystem::path(name).filename().string());
    arc.ArcMove();
    // A fatal assertion in a helper only leaves the helper; the calling test runs on.
    ASSERT_EQ(arc.ErrorNr(), 0);
}

} // namespace

TEST(OswProjectFile, RoundTripOfAFullProject)
{
    ProjectFixture f;
    TConstruction c;
    BuildFullModel(c);
    ASSERT_EQ(OswSaveProjectFile(c, f.project, f.work), 0);
    EXPECT_TRUE(FileNames(f.work).empty());
    EXPECT_EQ(FileNames(f.data), std::vector<std::string>{"Hal.OSW"});

    // The flags are global and not part of the model. With all of them true beforehand, the false
    // at index 2 can only come from the opened file.
    gabDrawMemberDiagram.fill(true);
    TConstruction back;
    ASSERT_EQ(OswLoadProjectFile(back, f.project, f.work), 0);
    ExpectSameModel(c, back);
    EXPECT_FALSE(gabDrawMemberDiagram[2]);
    EXPECT_TRUE(back.CProjectIsOpen());
    TProbSpec p;
    back.CGetProbSpec(p);
    EXPECT_EQ(p.nFileMajorVersion, 6);
    EXPECT_EQ(p.nFileMinorVersion, 10);
    EXPECT_EQ(p.sCreatedWithProgram, "OSTRA2D");
    EXPECT_TRUE(FileNames(f.work).empty());

    // Saving the read model again gives the same member files, the change date excepted.
    ASSERT_EQ(OswSaveProjectFile(back, f.data + "/Again.OSW", f.work), 0);
    TArchive a, b;
    for (auto [arc, name, out] : {std::tuple{&a, "Hal.OSW", "x1"}, std::tuple{&b, "Again.OSW", "x2"}}) {
        arc->SetPathArc(f.data);
        arc->SetFileNameArc(name);
        arc->SetPath(f.dir.sub(out));
        arc->ArcGetAll();
        ASSERT_EQ(arc->ErrorNr(), 0);
        // The comparison below walks over the names found in x1 only, so this count is what
        // notices a file that is absent from one of the archives.
        EXPECT_EQ(arc->FilesProcessed(), 13);
    }
    for (const std::string& name : FileNames(f.dir.str() + "/x1")) {
        if (name != "V100Spec.BIN") {
            EXPECT_EQ(ReadAll(f.dir.str() + "/x1/" + name), ReadAll(f.dir.str() + "/x2/" + name)) << name;
        }
    }
}

TEST(OswProjectFile, OpenResultCodes)
{
    ProjectFixture f;
    TConstruction c;
    BuildFullModel(c);
    ASSERT_EQ(OswSaveProjectFile(c, f.project, f.work), 0);
    const Bytes good = ReadAll(f.project);

    TConstruction back;
    EXPECT_EQ(OswLoadProjectFile(back, f.data + "/Missing.OSW", f.work), -4);
    WriteText(f.data + "/Text.OSW", "Dit is geen project");
    EXPECT_EQ(OswLoadProjectFile(back, f.data + "/Text.OSW", f.work), -5);
    // The first 300 bytes still begin with a good entry, so the file is recognised as an archive
    // and breaks off further on: -1, where the plain text without a signature gives -5.
    WriteAll(f.data + "/Cut.OSW", Bytes(good.begin(), good.begin() + 300));
    EXPECT_EQ(OswLoadProjectFile(back, f.data + "/Cut.OSW", f.work), -1);
    EXPECT_TRUE(FileNames(f.work).empty());
}

TEST(OswProjectFile, MissingMemberFileAfterAGoodOpen)
{
    ProjectFixture f;
    TConstruction c;
    BuildFullModel(c);
    ASSERT_EQ(OswSaveProjectFile(c, f.project, f.work), 0);

    // A version-6 project without its profile file; the good open before leaves nothing behind.
    const std::string loose = f.dir.sub("loose");
    TStoreAll store;
    store.Init(loose);
    ASSERT_EQ(store.PutData(c), 0);
    std::filesystem::remove(loose + "/V610Sctn.BIN");
    Pack(loose, f.data + "/NoSections.OSW");

    TConstruction first;
    ASSERT_EQ(OswLoadProjectFile(first, f.project, f.work), 0);
    TConstruction second;
    EXPECT_EQ(OswLoadProjectFile(second, f.data + "/NoSections.OSW", f.work), -10);
    // The failed open leaves no nodes in the model, yet the project counts as open.
    EXPECT_EQ(second.CGetNum(ikNode), 0);
    EXPECT_TRUE(second.CProjectIsOpen());
}

TEST(OswProjectFile, NewerVersionKeepsDiagramFlags)
{
    ProjectFixture f;
    TConstruction c;
    BuildFullModel(c);
    const std::string loose = f.dir.sub("loose");
    TStoreAll store;
    store.Init(loose);
    ASSERT_EQ(store.PutData(c), 0);
    Bytes version = ReadAll(loose + "/Version.BIN");
    // A saved project carries major version 6. Raising this one byte to 7 leaves the rest of the
    // project valid, so the -11 below is owed to the version alone.
    version[24] = 7;
    WriteAll(loose + "/Version.BIN", version);
    Pack(loose, f.data + "/Newer.OSW");

    gabDrawMemberDiagram.fill(false);
    // One true among false values is a pattern that a reset to either value would disturb.
    gabDrawMemberDiagram[5] = true;
    const auto before = gabDrawMemberDiagram;
    TConstruction fresh;
    EXPECT_EQ(OswLoadProjectFile(fresh, f.data + "/Newer.OSW", f.work), -11);
    EXPECT_EQ(gabDrawMemberDiagram, before);
    EXPECT_TRUE(FileNames(f.work).empty());
}

TEST(OswProjectFile, FailedSaveLeavesTheOldFile)
{
    ProjectFixture f;
    TConstruction c;
    BuildFullModel(c);
    ASSERT_EQ(OswSaveProjectFile(c, f.project, f.work), 0);
    const Bytes old = ReadAll(f.project);

    // The new archive cannot be written whole: no file may grow beyond 1000 bytes (in a child
    // process, so that the limit stays there).
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default SIGXFSZ ends the process at the first write beyond the limit. Ignored, it
        // lets that write fail with an error, which the save can then report as -3.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        // Without a changed node a wrongly replaced file could have the same content as the old
        // one. The change stays in the child's copy of the model.
        c.CSetNodeX(1, 77.0);
        // _exit runs no destructors, so the child's copy of the fixture cannot touch the folder
        // that the parent still examines. Status 0 needs both the limit to be set and the save to
        // answer -3.
        _exit(setrlimit(RLIMIT_FSIZE, &limit) == 0 && OswSaveProjectFile(c, f.project, f.work) == -3 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadAll(f.project), old);
    EXPECT_EQ(FileNames(f.data), std::vector<std::string>{"Hal.OSW"});

    // A folder that does not exist.
    EXPECT_EQ(OswSaveProjectFile(c, f.dir.str() + "/nowhere/P.OSW", f.work), -1);
    EXPECT_TRUE(FileNames(f.work).empty());
}

TEST(OswProjectFile, ForeignFilesNeverEnterTheArchive)
{
    ProjectFixture f;
    WriteText(f.work + "/V100Sctn.BIN", "left from another project");
    WriteText(f.work + "/notes.txt", "x");
    TConstruction c;
    BuildFullModel(c);
    ASSERT_EQ(OswSaveProjectFile(c, f.project, f.work), 0);
    TArchive arc;
    arc.SetPathArc(f.data);
    arc.SetFileNameArc("Hal.OSW");
    arc.SetPath(f.dir.sub("x"));
    arc.ArcGetAll();
    ASSERT_EQ(arc.ErrorNr(), 0);
    // The same 13 as for a save from an empty working folder, so neither of the two files put
    // there was packed.
    EXPECT_EQ(arc.FilesProcessed(), 13);
    EXPECT_FALSE(std::filesystem::exists(f.dir.str() + "/x/notes.txt"));

    // Unpacking into a folder with old member files does not mix them in either.
    WriteText(f.work + "/V100Mbld.BIN", "stale");
    TConstruction back;
    ASSERT_EQ(OswLoadProjectFile(back, f.project, f.work), 0);
    // Empty means that the files which lay there before are gone too, not just those that were
    // unpacked.
    EXPECT_TRUE(FileNames(f.work).empty());
}

TEST(OswProjectFile, NoWorkingFolderRefusesSaveAndOpen)
{
    ProjectFixture f;
    TConstruction c;
    BuildFullModel(c);
    ASSERT_EQ(OswSaveProjectFile(c, f.project, f.work), 0);
    const Bytes old = ReadAll(f.project);
    const std::string current = std::filesystem::current_path().string();
    // An empty folder name could be taken as the current folder. Standing in data makes files that
    // land there show up in the listing below.
    std::filesystem::current_path(f.data);
    for (const std::string& work : {std::string(), f.dir.str() + "/gone"}) {
        SCOPED_TRACE("working folder '" + work + "'");
        c.CSetNodeX(1, 55.0);
        EXPECT_EQ(OswSaveProjectFile(c, f.project, work), -1);
        TConstruction back;
        EXPECT_EQ(OswLoadProjectFile(back, f.project, work), -1);
        EXPECT_EQ(ReadAll(f.project), old);
        EXPECT_EQ(FileNames(f.data), std::vector<std::string>{"Hal.OSW"}); // nothing unpacked into the current folder
    }
    // The current folder belongs to the process and thus to later tests as well. The loop uses
    // EXPECT, not ASSERT, so a mismatch still reaches this line.
    std::filesystem::current_path(current);
}

// Runs fn in a child process whose root folder is root, so that a deletion that reaches "/"
// only reaches root. Skipped where the process may not change its root.
template <class Fn>
void InChangedRoot(const std::string& root, Fn fn)
{
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // chroot leaves the current folder where it was, possibly outside the new root; chdir
        // brings it inside. Status 77 tells "not permitted" apart from a failure of fn.
        if (chroot(root.c_str()) != 0 || chdir("/") != 0)
            _exit(77);
        fn();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The skip returns from this helper only. The caller still does its check, which then holds
    // because fn never ran.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot change the root folder here";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(OswProjectFile, EmptyWorkingFolderNeverEmptiesTheRoot)
{
    ProjectFixture f;
    WriteText(f.data + "/keep.txt", "x");
    // Inside the child data is "/", so a deletion in the root folder would take keep.txt with it.
    InChangedRoot(f.data, [] {
        OswEmptyWorkFolder("");
        VekDeleteFiles("/*.*");
    });
    EXPECT_TRUE(std::filesystem::exists(f.data + "/keep.txt"));
}

TEST(OswProjectFile, SaveThroughASymbolicLinkReplacesItsTarget)
{
    ProjectFixture f;
    TConstruction c;
    BuildFullModel(c);
    ASSERT_EQ(OswSaveProjectFile(c, f.project, f.work), 0);
    const std::string links = f.dir.sub("links");
    std::filesystem::create_symlink(f.project, links + "/Hal.OSW");
    std::filesystem::create_symlink("Hal.OSW", links + "/Second.OSW"); // a link to the link, relative

    c.CSetNodeX(1, 42.5);
    ASSERT_EQ(OswSaveProjectFile(c, links + "/Second.OSW", f.work), 0);
    // Renaming a new file onto a link replaces the link itself. Both links must survive, so the
    // save has to follow them, here over two steps, and rename onto the real file.
    EXPECT_TRUE(std::filesystem::is_symlink(links + "/Hal.OSW"));
    EXPECT_TRUE(std::filesystem::is_symlink(links + "/Second.OSW"));
    EXPECT_EQ(FileNames(f.data), std::vector<std::string>{"Hal.OSW"});
    TConstruction back;
    ASSERT_EQ(OswLoadProjectFile(back, f.project, f.work), 0);
    EXPECT_EQ(back.CGetNodeX(1), 42.5);
}

TEST(OswProjectFile, SaveKeepsTheModeAndRefusesAWriteProtectedFile)
{
    ProjectFixture f;
    TConstruction c;
    BuildFullModel(c);
    ASSERT_EQ(OswSaveProjectFile(c, f.project, f.work), 0);
    namespace fs = std::filesystem;
    // Modes 0600 and 0740. A fixed creation mode could not equal both, so the mode has to be taken
    // over from the file being replaced.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_all | fs::perms::group_read}) {
        fs::permissions(f.project, mode);
        ASSERT_EQ(OswSaveProjectFile(c, f.project, f.work), 0);
        EXPECT_EQ(fs::status(f.project).permissions(), mode);
    }

    // A rename needs write access to the folder, not to the file it replaces, so the refusal has
    // to come from a check that the save makes itself.
    fs::permissions(f.project, fs::perms::owner_read | fs::perms::group_read);
    const Bytes old = ReadAll(f.project);
    c.CSetNodeX(1, 13.0);
    EXPECT_EQ(OswSaveProjectFile(c, f.project, f.work), -1);
    EXPECT_EQ(ReadAll(f.project), old);
    EXPECT_EQ(FileNames(f.data), std::vector<std::string>{"Hal.OSW"});
    EXPECT_TRUE(FileNames(f.work).empty());
}

// The save that SaveSyncsTheFolderAfterTheRename watches, run in a traced process of its own.
TEST(OswProjectFile, DISABLED_TracedSave)
{
    const char* folder = std::getenv(ostra_test::kTracedFolderVariable);
    if (!folder)
        GTEST_SKIP() << "run by SaveSyncsTheFolderAfterTheRename";
    TConstruction c;
    BuildFullModel(c);
    // These paths have to agree with ProjectFixture, since the watching test looks for a rename to
    // its own f.project.
    ASSERT_EQ(OswSaveProjectFile(c, std::string(folder) + "/data/Hal.OSW", std::string(folder) + "/work"), 0);
}

TEST(OswProjectFile, SaveSyncsTheFolderAfterTheRename)
{
    // A power cut after the save must not lose it: the new name is on disk once the save is done.
    ProjectFixture f;
    // The fixture of this test provides the folders in which the traced process saves.
    const auto calls = ostra_test::TraceTest("OswProjectFile.DISABLED_TracedSave", f.dir.str());
    if (!calls)
        GTEST_SKIP() << "strace cannot trace here";
    EXPECT_TRUE(ostra_test::FolderSyncedAfterRenameTo(*calls, f.project));
}

TEST(OswProjectFile, SaveRemovesTemporaryFilesThatNoSaveHolds)
{
    ProjectFixture f;
    const std::vector<std::string> stale = {"~Hal.OSW.0123ABCD.tmp", "~Hal.OSW.FFFFFFFF.tmp"};
    // Each name misses the temporary form, "~", project name, eight upper-case hex digits and
    // ".tmp", in one respect: small letters, seven digits, an extra ending, another project, no
    // "~".
    const std::vector<std::string> others = {"~Hal.OSW.0123abcd.tmp", "~Hal.OSW.0123ABC.tmp", "~Hal.OSW.0123ABCD.tmp.bak",
                                             "~Other.OSW.0123ABCD.tmp", "Hal.OSW.0123ABCD.tmp"};
    for (const auto& name : stale)
        WriteText(f.data + "/" + name, "left by a save that stopped");
    for (const auto& name : others)
        WriteText(f.data + "/" + name, "not ours");
    // One that a running save still holds.
    const std::string held = f.data + "/~Hal.OSW.00000001.tmp";
    WriteText(held, "being written");
    const int lock = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    // flock belongs to the opened file, not to the process, so the save meets this lock as if
    // another process held it. It must last until the save has returned.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    TConstruction c;
    BuildFullModel(c);
    ASSERT_EQ(OswSaveProjectFile(c, f.project, f.work), 0);
    std::vector<std::string> expected = others;
    expected.push_back("Hal.OSW");
    expected.push_back("~Hal.OSW.00000001.tmp");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> found = FileNames(f.data);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    ::close(lock);
}
