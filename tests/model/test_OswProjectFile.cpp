// Tests of saving and opening whole project files: round trip, result codes of the open road,
// the replace-when-complete save and the working folder.
#include "FilesTestModel.h"
#include "FilesTestUtil.h"
#include "model/OswProjectFile.h"
#include "model/OswStoreAll.h"
#include "model/VekArchive.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace files_test;

namespace {

struct ProjectFixture
{
    ScratchFolder dir;
    std::string work = dir.sub("work");
    std::string data = dir.sub("data");
    std::string project = data + "/Hal.OSW";
};

// Packs the files of folder into archive name (a new archive).
void Pack(const std::string& folder, const std::string& name)
{
    std::filesystem::remove(name);
    TArchive arc;
    arc.SetFileName("*.*");
    arc.SetPath(folder);
    arc.SetPathArc(std::filesystem::path(name).parent_path().string());
    arc.SetFileNameArc(std::filesystem::path(name).filename().string());
    arc.ArcMove();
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
    version[24] = 7;
    WriteAll(loose + "/Version.BIN", version);
    Pack(loose, f.data + "/Newer.OSW");

    gabDrawMemberDiagram.fill(false);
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

    // "Version.BIN" cannot be written: a folder of that name stands in the way.
    std::filesystem::create_directory(f.work + "/Version.BIN");
    c.CSetNodeX(1, 77.0);
    EXPECT_EQ(OswSaveProjectFile(c, f.project, f.work), -1);
    EXPECT_EQ(ReadAll(f.project), old);
    EXPECT_EQ(FileNames(f.data), std::vector<std::string>{"Hal.OSW"});
    std::filesystem::remove(f.work + "/Version.BIN");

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
    EXPECT_EQ(arc.FilesProcessed(), 13);
    EXPECT_FALSE(std::filesystem::exists(f.dir.str() + "/x/notes.txt"));

    // Unpacking into a folder with old member files does not mix them in either.
    WriteText(f.work + "/V100Mbld.BIN", "stale");
    TConstruction back;
    ASSERT_EQ(OswLoadProjectFile(back, f.project, f.work), 0);
    EXPECT_TRUE(FileNames(f.work).empty());
}
