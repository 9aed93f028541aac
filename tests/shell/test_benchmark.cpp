// Benchmark list dialog and benchmark run.
#include "model/OswVar.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/TfrmBenchmark.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// Checks the benchmark run without the real program, and the benchmark dialog with scripted
// message boxes. TFakeProgram hands OswBenchmarkRun a set of hooks that record loads, dumps,
// errors and new frames, and the tests compare these records afterwards. The list of projects
// travels through the globals gnBenchTotal and gasBenchName, which SetList fills before a run or
// before the dialog is made.
struct TFakeProgram {
    std::string current = "/p/open.OSW";
    bool cancel = false;
    std::map<std::string, bool> loadable;  // path -> calculates
    std::vector<std::string> loaded, dumps, errors;
    int newFrames = 0;
    std::string open;

    TOswBenchmarkHooks Hooks()
    {
        // The hooks hold a pointer to this object, so it must outlive the run that uses them.
        TOswBenchmarkHooks h;
        h.ContinueUnsaved = [this] { return !cancel; };
        h.CurrentFile = [this] { return current; };
        h.Load = [this](const std::string& p) {
            loaded.push_back(p);
            // Being in the map decides whether a path loads; its value decides whether it
            // calculates. A failed load leaves open at the previous project, so a dump made after
            // it would show the wrong source.
            if (!loadable.count(p)) {
                errors.push_back("load " + p);
                return false;
            }
            open = p;
            return true;
        };
        h.Calculate = [this] { return loadable[open]; };
        h.Dump = [this](const std::string& d) {
            dumps.push_back(d + " <- " + open);
            return true;
        };
        h.Error = [this](const std::string& t) { errors.push_back(t); };
        h.NewFrame = [this] { ++newFrames; };
        return h;
    }
};

void SetList(std::initializer_list<std::string> names)
{
    // Names are stored from index 1 up to gnBenchTotal. The whole array is cleared first, so a
    // shorter list leaves no names of an earlier test behind.
    gnBenchTotal = 0;
    for (auto& n : gasBenchName)
        n.clear();
    for (const auto& n : names)
        gasBenchName[++gnBenchTotal] = n;
}

}  // namespace

// Three projects take the three ways through a run: good.OSW is dumped, damaged.OSW is not in the
// map and fails to load, nocalc.OS0 loads but does not calculate. Just one dump and two errors may
// result, and the run as a whole still succeeds.
TEST(BenchmarkRun, DamagedProjectIsSkippedNotDumpedUnderItsName)
{
    OswVarSetDefaults();
    gsBenchDestinyDirectory = "/out";
    SetList({"/b/good.OSW", "/b/damaged.OSW", "/b/nocalc.OS0"});
    TFakeProgram p;
    p.loadable = {{"/b/good.OSW", true}, {"/b/nocalc.OS0", false}, {"/p/open.OSW", true}};
    ASSERT_TRUE(OswBenchmarkRun(p.Hooks()));
    EXPECT_EQ(p.dumps, (std::vector<std::string>{"/out/good.txt <- /b/good.OSW"}));
    EXPECT_EQ(p.errors, (std::vector<std::string>{"load /b/damaged.OSW",
                                                  "Kan benchmarkbestand \"/b/nocalc.OS0\" niet berekenen."}));
    EXPECT_EQ(p.loaded.back(), "/p/open.OSW");  // the open project comes back
    EXPECT_EQ(p.newFrames, 0);
}

// A refusal at the question about unsaved work ends the run before the first load. With the
// current file named "Frame", which has no path to load again, the run closes with a new frame
// instead.
TEST(BenchmarkRun, CancelStopsAndNeverSavedGivesNewFrame)
{
    OswVarSetDefaults();
    SetList({"/b/good.OSW"});
    TFakeProgram cancelled;
    cancelled.cancel = true;
    EXPECT_FALSE(OswBenchmarkRun(cancelled.Hooks()));
    EXPECT_TRUE(cancelled.loaded.empty());

    TFakeProgram fresh;
    fresh.current = "Frame";
    fresh.loadable = {{"/b/good.OSW", true}};
    EXPECT_TRUE(OswBenchmarkRun(fresh.Hooks()));
    EXPECT_EQ(fresh.loaded, (std::vector<std::string>{"/b/good.OSW"}));
    EXPECT_EQ(fresh.newFrames, 1);
    EXPECT_TRUE(fresh.errors.empty());
    EXPECT_EQ(OswBenchmarkDumpName("/out", "/b/x.OS0"), "/out/x.txt");
}

TEST(BenchmarkDialog, ListLimitsDuplicatesAndFolders)
{
    OswVarSetDefaults();
    SetList({});
    const std::string tmp = std::filesystem::temp_directory_path().string();
    gsBenchSourceDirectory = tmp;
    gsBenchDestinyDirectory = tmp;
    platform::TScriptedMessageBoxes boxes;
    TfrmBenchmark dlg;
    dlg.show();
    QStringList files{"/a/one.OSW", "/b/ONE.osw", "/a/one.OS0"};
    // 28 files are offered. ONE.osw is dropped because its name equals one.OSW apart from case and
    // folder, while one.OS0 differs in extension and stays. These two and p0 to p17 make 20, and
    // the rest give a single message.
    for (int i = 0; i < 25; ++i)
        files << QString("/c/p%1.OSW").arg(i);
    dlg.AddFiles(files);
    EXPECT_EQ(dlg.lbBenchList->count(), 20);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Maximum aantal benchmarks bereikt");
    EXPECT_FALSE(dlg.btnAddBenchmark->isEnabled());
    EXPECT_EQ(dlg.lbBenchList->findItems("/b/ONE.osw", Qt::MatchExactly).size(), 0);
    EXPECT_EQ(dlg.lbBenchList->findItems("/a/one.OS0", Qt::MatchExactly).size(), 1);

    // A folder that does not exist is refused on leaving the field: both the global and the text
    // return to the previous folder.
    dlg.edtBenchDestiny->setText("/no/such/out");
    dlg.edtBenchDestinyExit();
    EXPECT_EQ(gsBenchDestinyDirectory, tmp);
    EXPECT_EQ(dlg.edtBenchDestiny->text().toStdString(), tmp);

    dlg.lbBenchList->item(0)->setSelected(true);
    dlg.btnDelBenchmarkClick();
    dlg.OKClick();
    EXPECT_EQ(gnBenchTotal, 19);
    // After one deletion 19 names remain, so the slot of the twentieth must be emptied too.
    EXPECT_TRUE(gasBenchName[20].empty());
    SetList({});
}
