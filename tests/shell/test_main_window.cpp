// The main window driven for real: start-up and command line, project commands, child-window
// slots, closing and the working folder.
#include "ShellFixture.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswGInput.h"
#include "graphics/dialogs/OswGInputForms.h"
#include "model/OswProjectFile.h"
#include "platform/core/ComponentRegistry.h"
#include "shell/TfrmSplash.h"

#include <QAction>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes a project file with the given number of nodes through the real project store.
void WriteProject(const std::string& fileName, int nodes, const std::string& workFolder)
{
    // The frame is built in memory and saved without any main window, so a test can prepare files
    // before the program starts. With nodes = 3 the x values are 1, 2 and 3, and every y is 0.5.
    TConstruction c;
    c.CFrameInit();
    for (int i = 1; i <= nodes; ++i) {
        // CSetNum is given numbers from 1 upwards, and its return value, not the loop counter,
        // addresses the node in the two setters below.
        const int n = c.CSetNum(ikNode, i);
        c.CSetNodeX(n, double(i));
        c.CSetNodeY(n, 0.5);
    }
    std::filesystem::create_directories(workFolder);
    ASSERT_EQ(OswSaveProjectFile(c, fileName, workFolder), 0);
}

// Place and size of every widget inside a window, in the order of the widget tree.
std::vector<QRect> TreeGeometries(const QWidget* w)
{
    // Own geometry first, then each child's whole subtree, so two calls on an unchanged tree give
    // lists that can be compared element by element. Children that are windows themselves are left
    // out, since their place is not relative to this widget.
    std::vector<QRect> rects{w->geometry()};
    for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            for (const QRect& r : TreeGeometries(child))
                rects.push_back(r);
    return rects;
}

// Lays out every layout inside a window anew, the innermost first.
void LayOutAgain(QWidget* w)
{
    // Children come before their parent because a layout computes its sizes from the size hints of
    // the widgets in it.
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            LayOutAgain(child);
    if (QLayout* layout = w->layout()) {
        // activate() does nothing on a layout that counts as up to date, so invalidate() has to
        // come first to force a real new pass.
        layout->invalidate();
        layout->activate();
    }
}

}  // namespace

TEST_F(ShellTest, StartsWithProjectPathFromCommandLine)
{
    // An absolute path starts with "/" and is still the project file, not a switch.
    const std::string file = Path("frame.osw");
    WriteProject(file, 3, Path("work"));
    // The second path is never written to disk. Had it been opened as well, a load error box would
    // show up, so the empty box list below also proves that only the first path is used.
    TfrmOswMain& w = Start({QStringLiteral("/ns"), QString::fromStdString(file), Path("other.osw").c_str()});
    EXPECT_EQ(w.windowTitle().toStdString(), "Quendal: " + file);
    EXPECT_EQ(gpConstruction->CGetNum(ikNode), 3);
    EXPECT_FALSE(gbShowSplash);
    EXPECT_EQ(w.Splash(), nullptr);
    EXPECT_TRUE(boxes->Shown().empty());
    EXPECT_TRUE(gpConstruction->CGetProjectIsSaved());
    // A project opened from the command line takes the first place of the recent file list, just
    // like one opened from the menu.
    EXPECT_EQ(gRegistry->RegRFLGet(1), file);
}

TEST_F(ShellTest, SwitchesAreKnownWordsInAnyCase)
{
    // The lone /B must not be taken for a project path either: the title stays that of a new frame
    // and no load error appears.
    TfrmOswMain& w = Start({QStringLiteral("/Benchmark"), QStringLiteral("/superUSER"), QStringLiteral("/NS"),
                            QStringLiteral("/B")});
    EXPECT_TRUE(gbBenchmarkMode);
    EXPECT_TRUE(gbSuperUserMode);
    EXPECT_TRUE(w.Menu("mnuBenchmark")->menuAction()->isVisible());
    // No project argument and no recent file: a new frame without any message.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quendal: Frame"));
    EXPECT_TRUE(boxes->Shown().empty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ShellTest, SplashShownWithoutNoSplashSwitch)
{
    TfrmOswMain& w = Start({});
    // A fatal check, because the pointer is used right after it. The click only hides the splash;
    // the object must still exist for the last check.
    ASSERT_NE(w.Splash(), nullptr);
    EXPECT_TRUE(w.Splash()->isVisible());
    QTest::mouseClick(w.Splash(), Qt::LeftButton);
    EXPECT_FALSE(w.Splash()->isVisible());
}

TEST_F(ShellTest, FailedCommandLineLoadStartsNewFrame)
{
    const std::string missing = Path("missing.osw");
    TfrmOswMain& w = Start({QStringLiteral("/NS"), QString::fromStdString(missing)});
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Last().text, "FOUT: Opladen bestand \"" + missing + "\"");
    EXPECT_EQ(w.FileName(), "Frame");
    EXPECT_TRUE(gpConstruction->CProjectIsOpen());
    // Save of the new frame goes to Save as (cancelled here: nothing happens).
    saveName.clear();
    // A new frame has no path yet, so Save asks for a name and proposes "Frame". The box count
    // staying at 1 shows that cancelling adds no message to the one from the failed load.
    w.FileSave();
    EXPECT_EQ(proposedName, "Frame");
    EXPECT_EQ(boxes->Shown().size(), 1u);
}

TEST_F(ShellTest, LoadLastProjectAtStart)
{
    const std::string file = Path("last.osw");
    WriteProject(file, 2, Path("work"));
    // The list is filled before Start() because the window looks for the last project while it
    // starts; without a path on the command line the first entry is opened.
    gRegistry->RegRFLAdd(file);
    TfrmOswMain& w = Start();
    EXPECT_EQ(w.FileName(), file);
    EXPECT_EQ(gpConstruction->CGetNum(ikNode), 2);
}

TEST_F(ShellTest, SaveAndOpenRoundTripThroughCommands)
{
    TfrmOswMain& w = Start();
    BuildFrame(*gpConstruction, 4);
    saveName = Path("round");  // typed without extension
    w.FileSaveAs();
    // The missing extension is added in upper case, which matters on a file system that tells
    // upper from lower case: round becomes round.OSW, not round.osw.
    const std::string saved = Path("round.OSW");
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(w.FileName(), saved);
    EXPECT_TRUE(gpConstruction->CGetProjectIsSaved());
    EXPECT_EQ(w.windowTitle().toStdString(), "Quendal: " + saved);

    // The project was just saved, so New may not ask about unsaved changes; the check for an empty
    // box list further down covers this.
    w.FileNew();
    EXPECT_EQ(gpConstruction->CGetNum(ikNode), 0);
    openName = saved;
    w.FileOpen();
    EXPECT_EQ(gpConstruction->CGetNum(ikNode), 4);
    EXPECT_DOUBLE_EQ(gpConstruction->CGetNodeX(3), 6.0);
    EXPECT_EQ(w.FileName(), saved);
    // The file was first saved and then opened under the same name, yet it takes one place in the
    // recent list: item 1 shows it and item 2 stays hidden.
    EXPECT_EQ(w.Action("mnuFProject01")->text().toStdString(), "&1 " + saved);
    EXPECT_TRUE(w.Action("mnuFProject01")->isVisible());
    EXPECT_FALSE(w.Action("mnuFProject02")->isVisible());
    EXPECT_TRUE(boxes->Shown().empty());

    // Save as onto the existing file: No writes nothing.
    gpConstruction->CProjectChanged();
    saveName = saved;
    // Answers are set before the command, because the box is raised and answered while FileSaveAs
    // runs.
    boxes->Answer(platform::kIdNo);
    w.FileSaveAs();
    EXPECT_EQ(boxes->Last().text, "Wilt u het bestand \"" + saved + "\" overschrijven ?");
    // CProjectChanged cleared the saved state above. A save that went through would have set it
    // again, so the state still being cleared shows that No stopped the write.
    EXPECT_FALSE(gpConstruction->CGetProjectIsSaved());
}

// New (Ctrl+N) and Open put the graphical input in the modes a new or opened project starts with,
// and the selection menu says what can be picked.
TEST_F(ShellTest, NewAndOpenSetTheInputAndSelectionModes)
{
    TfrmOswMain& w = Start();
    auto* input = qobject_cast<TfrmGInput*>(w.GInputWindow()->widget());
    ASSERT_NE(input, nullptr);
    BuildFrame(*gpConstruction);
    saveName = Path("modes");
    w.FileSaveAs();
    // Moves both modes away from the values expected later, to selection 2 and input mode 5.
    // Without this the checks after New and Open could pass on values that were never touched.
    auto narrow = [&] {
        w.Action("mnuEGPMembers")->trigger();
        w.Action("mnuEGPutNodeLoads")->trigger();
        ASSERT_EQ(input->PointerSelection(), 2);
        ASSERT_EQ(gnGInputMode, 5);
    };
    auto expectSelectionMode0 = [&](const char* step) {
        EXPECT_EQ(input->PointerSelection(), 0) << step;
        EXPECT_TRUE(w.Action("mnuEGPAll")->isChecked()) << step;
        EXPECT_FALSE(w.Action("mnuEGPMembers")->isChecked()) << step;
    };
    // The setting is a global, so its value is kept here and put back after the loop; otherwise
    // the Open part and later tests would run with the last value of the loop.
    const bool autoNode = gbGInputAutoNode;
    // With automatic nodes a new project starts by placing members (mode 2), without them by
    // placing nodes (mode 1), and the matching menu item must be checked.
    for (const bool automatic : {true, false}) {
        gbGInputAutoNode = automatic;
        narrow();
        // Gives the project nodes again, so that a count of 0 after the key press proves that New
        // really ran.
        BuildFrame(*gpConstruction);
        boxes->Answer(platform::kIdNo);  // not saved
        // Qt delivers shortcuts only within the active window, so the main window is made active
        // before the key is sent.
        QApplication::setActiveWindow(&w);
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(gpConstruction->CGetNum(ikNode), 0) << "Ctrl+N made a new project";
        expectSelectionMode0("new");
        EXPECT_EQ(gnGInputMode, automatic ? 2 : 1) << "members are placed with their nodes: " << automatic;
        EXPECT_TRUE(w.Action(automatic ? "mnuEGPutMembers" : "mnuEGPutNodes")->isChecked());
    }
    gbGInputAutoNode = autoNode;
    narrow();
    openName = Path("modes.OSW");
    w.FileOpen();
    ASSERT_EQ(gpConstruction->CGetNum(ikNode), 2);
    expectSelectionMode0("open");
    // Unlike New, an opened project starts with the pointer, mode 0.
    EXPECT_EQ(gnGInputMode, 0);
    EXPECT_TRUE(w.Action("mnuEGPointer")->isChecked());
}

// "Zoom naar vorige stand" and its tool button follow the input window's zoom stack: after a
// zoom they are on, after New and after opening a project of other limits there is nothing to
// go back to.
TEST_F(ShellTest, ZoomBackFollowsTheZoomStackAfterNewAndOpen)
{
    // The control library is registered before the window is built, because this test needs a real
    // graph control with a zoom stack; the checks on Graph() below stop the test if there is none.
    ASSERT_TRUE(platform::Succeeded(platform::registerServerLibrary(LUMORA_LIBRARY_PATH)));
    TfrmOswMain& w = Start();
    auto* input = qobject_cast<TfrmGInput*>(w.GInputWindow()->widget());
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->Graph(), nullptr);
    w.MdiArea()->setActiveSubWindow(w.GInputWindow());
    BuildFrame(*gpConstruction);
    TProbSpec h = gpConstruction->GetProbSpec();
    h.dGInputLimitX2 = 40;  // other limits than a new project's
    gpConstruction->CSetProbSpec(h);
    saveName = Path("wide");
    w.FileSaveAs();
    // The button only chooses zooming in; the click in the middle of the canvas carries it out.
    // Events are processed before the action is read, and the checks make sure there is something
    // to clear in each step that follows.
    auto zoomIn = [&] {
        input->sbZoomInClick();
        QWidget* canvas = input->Graph()->Window();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->rect().center());
        QApplication::processEvents();
        ASSERT_GE(input->Graph()->ZoomStackDepth(), 1);
        ASSERT_TRUE(w.Action("sbZoomBack")->isEnabled());
    };
    // The same command is offered in three places, the tool button and menu item of the main
    // window and the input window's own action, and all must go off together with the empty stack.
    auto expectNothingToGoBackTo = [&](const char* step) {
        EXPECT_EQ(input->Graph()->ZoomStackDepth(), 0) << step;
        EXPECT_FALSE(w.Action("sbZoomBack")->isEnabled()) << step;
        EXPECT_FALSE(w.Action("mnuZBack")->isEnabled()) << step;
        EXPECT_FALSE(input->Action(QStringLiteral("Zoom naar vorige stand"))->isEnabled()) << step;
    };
    zoomIn();
    w.FileNew();
    expectNothingToGoBackTo("new");
    zoomIn();
    openName = Path("wide.OSW");
    w.FileOpen();
    // Confirms that the open succeeded; the zoom checks after it would say nothing about opening
    // if the file had failed to load.
    ASSERT_EQ(gpConstruction->CGetNum(ikNode), 2);
    expectNothingToGoBackTo("open");
    zoomIn();
    w.FileNew();
    expectNothingToGoBackTo("new after open");
    // After two New commands in a row the limits do not differ, so clearing the stack may not
    // depend on a change of limits.
    zoomIn();
    w.FileNew();  // the same limits as before
    expectNothingToGoBackTo("new after new");
}

TEST_F(ShellTest, FailedOpenKeepsOpenProject)
{
    TfrmOswMain& w = Start();
    BuildFrame(*gpConstruction, 3);
    saveName = Path("good.osw");
    w.FileSaveAs();
    // Memory now differs from good.osw on disk. Finding 9.5 after each failed open shows that the
    // project was kept as it was and not read back from its file.
    gpConstruction->CSetNodeX(1, 9.5);
    gpConstruction->CProjectChanged();
    // The address is compared as well as the contents: a failed load must leave the global
    // pointing at the same object.
    const TConstruction* before = gpConstruction;

    struct TCase {
        const char* name;
        std::string file;
        std::string content;
    };
    const TCase cases[] = {
        {"corrupt archive", Path("bad.osw"), std::string("not an archive at all")},
        {"wrong ending", Path("frame.txt"), std::string("text")},
        {"missing file", Path("gone.osw"), std::string()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty content means that no file is written, which gives the missing file case.
        if (!c.content.empty())
            std::ofstream(c.file) << c.content;
        boxes->Clear();
        boxes->Answer(platform::kIdNo);  // do not save the changes
        const int rc = w.LoadConstruction(c.file);
        // A failure is reported twice over, by a nonzero result for the caller and by a single box
        // for the user.
        EXPECT_NE(rc, 0);
        ASSERT_EQ(boxes->Shown().size(), 1u);
        EXPECT_EQ(boxes->Last().text, "FOUT: Opladen bestand \"" + c.file + "\"");
        EXPECT_EQ(gpConstruction, before);
        EXPECT_EQ(gpConstruction->CGetNum(ikNode), 3);
        EXPECT_DOUBLE_EQ(gpConstruction->CGetNodeX(1), 9.5);
        EXPECT_FALSE(gpConstruction->CGetProjectIsSaved());
        EXPECT_EQ(w.FileName(), Path("good.osw"));
    }
}

TEST_F(ShellTest, RecentFileThatFailsIsRemovedAndStartsNewFrame)
{
    const std::string good = Path("a.osw");
    WriteProject(good, 1, Path("work"));
    gRegistry->RegRFLAdd(good);
    // The entry added last comes first in the list, so the deleted file stands before a.osw and is
    // the one tried at start.
    gRegistry->RegRFLAdd(Path("deleted.osw"));
    TfrmOswMain& w = Start();  // opens the deleted one first: message, entry removed, new frame
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(w.FileName(), "Frame");
    // Removing the failed entry moves the rest up: a.osw goes from place 2 to place 1 and place 2
    // becomes empty.
    EXPECT_EQ(gRegistry->RegRFLGet(1), good);
    EXPECT_EQ(gRegistry->RegRFLGet(2), "");
    EXPECT_FALSE(w.Action("mnuFProject02")->isVisible());
    w.mnuFProjectClick(1);
    EXPECT_EQ(w.FileName(), good);
}

TEST_F(ShellTest, UnsavedChangesQuestion)
{
    TfrmOswMain& w = Start();
    BuildFrame(*gpConstruction);
    const std::string question =
        "Het bestand \"Frame\" is gewijzigd en nog niet weggeschreven. Wilt u dit alsnog doen? ";

    // Cancel stops, No goes on.
    boxes->Answer(platform::kIdCancel);
    // The result tells the caller whether its action may go on. Each step below relies on the
    // project still being unsaved after the step before it, so the saving case has to come last.
    EXPECT_FALSE(w.CheckContinueUnSaved());
    EXPECT_EQ(boxes->Last().text, question);
    EXPECT_EQ(boxes->Last().flags, 67u);
    boxes->Answer(platform::kIdNo);
    EXPECT_TRUE(w.CheckContinueUnSaved());

    // Yes with a cancelled Save as: not saved, so the action does not go on.
    boxes->Answer(platform::kIdYes);
    saveName.clear();
    EXPECT_FALSE(w.CheckContinueUnSaved());

    // Yes with a failed save: does not go on either.
    boxes->Answer(platform::kIdYes);
    saveName = Path("no-such-folder/x.osw");
    EXPECT_FALSE(w.CheckContinueUnSaved());
    // Only the start of the message is compared: rfind with position 0 gives 0 exactly when the
    // text begins with this string.
    EXPECT_EQ(boxes->Last().text.rfind("FOUT: Opslaan bestand", 0), 0u);

    // Yes with a real save goes on.
    boxes->Answer(platform::kIdYes);
    saveName = Path("saved.osw");
    EXPECT_TRUE(w.CheckContinueUnSaved());
    EXPECT_TRUE(gpConstruction->CGetProjectIsSaved());
}

TEST_F(ShellTest, CloseWithCancelKeepsWindowOpen)
{
    TfrmOswMain& w = Start();
    BuildFrame(*gpConstruction);
    w.OpenTInput(1);
    boxes->Answer(platform::kIdCancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // Cancel has to take effect before any child window is closed, so the table opened above must
    // still be in its slot.
    EXPECT_NE(w.TInputForm(1), nullptr);
}

TEST_F(ShellTest, NoWorkingFolderLeftAfterExit)
{
    Start();
    // A copy of the path, because the global is not to be relied on once the window is gone.
    const std::string work = gsTempDirectory;
    ASSERT_FALSE(work.empty());
    EXPECT_TRUE(std::filesystem::is_directory(work));
    EXPECT_NE(work.find("~OSW"), std::string::npos);
    // An extra file makes the folder non-empty, so it disappears only if its contents are removed
    // too.
    std::ofstream(work + "/left.BIN") << "x";
    main->close();
    main.reset();
    EXPECT_FALSE(std::filesystem::exists(work));
    // The program record was written at exit.
    EXPECT_EQ(TOswRegistry::LoadIntegerFromRegistry("Software\\Quendal\\Program\\", "NumRuns", 0), 1);
}

namespace {

// A drawing window's content that notes what it finds of the main window as it goes: its slots
// and handlers must run on a whole main window, with the model still there, never on one that is
// half destroyed.
struct TExitProbe : QWidget {
    // A plain pointer to the watched window, set by the factory; it must stay valid until this
    // probe is destroyed.
    QWidget* mainWindow = nullptr;
    std::vector<std::string>* seen = nullptr;
    ~TExitProbe() override
    {
        // metaObject() is virtual. Once the destructor of TfrmOswMain has run, the object counts
        // as its base class and the name would be that of the base, so this text reveals how far
        // the destruction had gone.
        seen->push_back(std::string(mainWindow->metaObject()->className()) + (gpConstruction ? " with model" : ""));
    }
};

struct ShellExit : ShellTest {
    // One entry per destroyed probe. The list belongs to the derived fixture and goes before the
    // members of ShellTest, so the tests reset main themselves while the list still exists.
    std::vector<std::string> seen;
    void SetUp() override
    {
        ShellTest::SetUp();
        TfrmOswMain::GCOutputFactory = [this](int, int) {
            auto* probe = new TExitProbe;
            // Read when a drawing is opened, not when the factory is set, so main must already
            // hold the window by then.
            probe->mainWindow = main.get();
            probe->seen = &seen;
            return probe;
        };
    }
};

}  // namespace

TEST_F(ShellExit, ChildWindowsCloseWhileTheMainWindowIsWhole)
{
    TfrmOswMain& w = Start();
    w.OpenGCOutput(4);
    w.OpenGCOutput(2);
    w.MessagesWindow()->showNormal();
    w.MdiArea()->setActiveSubWindow(w.GInputWindow());
    main.reset();
    // Two drawings were opened, so exactly two entries are expected, both with the full class name
    // and the model present.
    EXPECT_EQ(seen, (std::vector<std::string>(2, "TfrmOswMain with model")));
}

TEST_F(ShellExit, WindowsClosedButNotYetDeletedGoWhileTheMainWindowIsWhole)
{
    // Closing the main window closes the drawings; their deletion is still pending when it ends.
    TfrmOswMain& w = Start();
    w.OpenGCOutput(4);
    w.OpenGCOutput(2);
    w.close();
    // No events are processed between close() and this reset, which is what keeps the deletions of
    // the drawings pending.
    main.reset();
    EXPECT_EQ(seen, (std::vector<std::string>(2, "TfrmOswMain with model")));
}

// TMPDIR names another folder while it lives.
class TTmpDirScope {
public:
    explicit TTmpDirScope(const std::string& dir)
    {
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // after setenv.
        if (const char* old = std::getenv("TMPDIR")) keep_ = old;
        // Tells an unset variable from an empty one: if TMPDIR did not exist before, the
        // destructor removes it instead of setting it to an empty text.
        had_ = std::getenv("TMPDIR") != nullptr;
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~TTmpDirScope()
    {
        if (had_)
            setenv("TMPDIR", keep_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // A copy would restore the variable a second time, possibly while another scope is still in
    // force.
    TTmpDirScope(const TTmpDirScope&) = delete;
    TTmpDirScope& operator=(const TTmpDirScope&) = delete;

private:
    std::string keep_;
    bool had_ = false;
};

TEST_F(ShellTest, StartRemovesWorkingFoldersOfKilledRunsOnly)
{
    // A private temporary folder: tests running beside this one start programs that would remove
    // the killed run's folder before this program does.
    std::filesystem::create_directories(Path("tmp"));
    // Held in an optional so that the scope can end before the test does; in_place builds it
    // there, as it can be neither copied nor moved.
    std::optional<TTmpDirScope> tmp(std::in_place, Path("tmp"));
    // A run killed with a member file in its working folder: its process, and so its lock, are gone.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child makes the folder itself, so the lock belongs to a process that will be gone.
        // It tells the parent the path through the file "killed", since the two share no memory
        // after fork.
        TVekWorkFolder w;
        if (w.Create("~OSW")) {
            std::ofstream(w.Path() + "/V100Node.BIN") << "x";
            std::ofstream(Path("killed")) << w.Path();
        }
        // _exit runs no destructors, so w leaves its folder behind. The two streams above are
        // temporaries, already closed at the end of their statements, so their data is on file by
        // now.
        _exit(0);  // no clean-up, as when killed
    }
    // After this the child has ended, so the path file is complete and its lock is released.
    waitpid(pid, nullptr, 0);
    std::string stale;
    std::ifstream(Path("killed")) >> stale;
    // If the child could not make its folder, stale is empty and the test stops here instead of
    // passing on nothing.
    ASSERT_TRUE(std::filesystem::is_directory(stale));
    // A run that still lives, and a folder of the same name pattern that no run of ours made.
    TVekWorkFolder living;
    ASSERT_TRUE(living.Create("~OSW"));
    const std::string foreign = VekGetTempDirectory("~OSW");
    ASSERT_FALSE(foreign.empty());

    // The start must tell three folders apart: the one without a living owner loses its contents,
    // the locked one and the foreign one stay.
    Start();
    tmp.reset();
    // (A new folder may take the freed name: what the killed run left must be gone.)
    EXPECT_FALSE(std::filesystem::exists(stale + "/V100Node.BIN"));
    EXPECT_TRUE(std::filesystem::is_directory(living.Path()));
    EXPECT_TRUE(std::filesystem::is_directory(foreign));
    EXPECT_TRUE(std::filesystem::is_directory(gsTempDirectory));
    // No object owns this folder, so the test removes it itself.
    std::filesystem::remove_all(foreign);
}

TEST_F(ShellTest, NoWorkingFolderIsSaidAtStartAndRefusesSaveAndOpen)
{
    // The real save and load functions are put in place, so the refusals below are checked against
    // code that would touch the disk.
    TfrmOswMain::ProjectSaver = OswSaveProjectFile;
    TfrmOswMain::ProjectLoader = OswLoadProjectFile;
    {
        // The scope covers the start alone; TMPDIR is back to its old value before the checks.
        TTmpDirScope tmp("/proc");  // a folder in which nothing can be made
        Start();
    }
    EXPECT_TRUE(gsTempDirectory.empty());
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_NE(BoxTexts().front().find("Zonder werkmap kan het programma geen projecten openen of opslaan"), std::string::npos);

    const std::string current = std::filesystem::current_path().string();
    // With an empty working folder, member files would get names relative to the current folder.
    // Making the test folder current lets the last check catch any such file as well as P.OSW
    // itself.
    std::filesystem::current_path(folder);
    EXPECT_NE(main->SaveConstruction(Path("P.OSW")), 0);
    EXPECT_NE(main->LoadConstruction(Path("P.OSW")), 0);
    // The current folder holds for the whole process, so it is put back for later tests. The
    // checks before it are not fatal, which ensures that this line is reached.
    std::filesystem::current_path(current);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ShellTest, RefusedAgreementEndsWithoutWritingSettings)
{
    TfrmOswMain::AgreementDialog = [](QWidget*) { return false; };
    TfrmOswMain& w = Start();
    EXPECT_TRUE(w.Terminated());
    // The start stops at the refusal before a model exists, so code running after it must not
    // count on gpConstruction.
    EXPECT_EQ(gpConstruction, nullptr);
    const std::string work = gsTempDirectory;
    main.reset();
    EXPECT_FALSE(std::filesystem::exists(work));
    platform::Registry reg(platform::RegRoot::CurrentUser);
    for (const char* group : {"Files", "WinPos", "Colors", "Fonts", "Print", "Settings", "Units", "Benchmark", "Program"}) {
        SCOPED_TRACE(group);
        ASSERT_TRUE(reg.openKey(std::string("Software\\Quendal\\") + group, true));
        EXPECT_TRUE(reg.valueNames().empty());
    }
}

TEST_F(ShellTest, AcceptedAgreementIsStored)
{
    int asked = 0;
    TfrmOswMain::AgreementDialog = [&](QWidget*) {
        ++asked;
        return true;
    };
    Start();
    // The first window has to be gone before the second start, since the program record is written
    // at exit. The second run then finds the agreement, does not ask again and counts as run 2.
    main.reset();
    EXPECT_EQ(asked, 1);
    OswUnitsShutdown();
    OswUnitsStartup();
    Start();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(gnNumRuns, 2);
}

TEST_F(ShellTest, SelectionStripOfTheInputWindowAndTheMenuChooseTogether)
{
    TfrmOswMain& w = Start();
    auto* input = qobject_cast<TfrmGInput*>(w.GInputWindow()->widget());
    ASSERT_NE(input, nullptr);
    w.Action("mnuEGPMembers")->trigger();
    EXPECT_EQ(input->PointerSelection(), 2);
    input->sbPointerSelectClick();
    auto* strip = input->findChild<TfrmMenuDrawTools*>();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->isVisible());
    EXPECT_TRUE(strip->sbSelect[2]->isChecked());  // the menu's choice
    // The choice also travels the other way: picking on the strip hides it, sets the selection to
    // 1 and moves the check mark in the main menu.
    strip->sbSelect[1]->click();
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(input->PointerSelection(), 1);
    EXPECT_TRUE(w.Action("mnuEGNodes")->isChecked());
    EXPECT_FALSE(w.Action("mnuEGPMembers")->isChecked());
}

TEST_F(ShellTest, ChildWindowsCarryTheTitlesOfTheirContents)
{
    TfrmOswMain& w = Start();
    EXPECT_EQ(w.GInputWindow()->windowTitle(), QStringLiteral("Grafische invoer"));
    EXPECT_EQ(w.MessagesWindow()->windowTitle(), QStringLiteral("Meldingen: geen"));
    TfrmOswMain::GCOutputFactory = [](int, int) {
        auto* content = new QWidget;
        content->setWindowTitle(QStringLiteral("Momentenlijn"));
        return content;
    };
    w.OpenGCOutput(4);
    QMdiSubWindow* drawing = w.GCOutputForm(1);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->windowTitle(), QStringLiteral("Momentenlijn"));
    drawing->widget()->setWindowTitle(QStringLiteral("Dwarskrachtenlijn"));  // the frame follows its content
    EXPECT_EQ(drawing->windowTitle(), QStringLiteral("Dwarskrachtenlijn"));
}

TEST_F(ShellTest, ATitleGivenToAChildWindowBeforeTheFirstShowStays)
{
    // Built by hand instead of through Start(), because the title has to be set between
    // construction and the first show.
    main = std::make_unique<TfrmOswMain>();
    main->MessagesWindow()->widget()->setWindowTitle(QStringLiteral("Meldingen: Berekening"));
    main->show();
    QApplication::processEvents();
    EXPECT_EQ(main->MessagesWindow()->windowTitle(), QStringLiteral("Meldingen: Berekening"));
    EXPECT_EQ(main->GInputWindow()->windowTitle(), QStringLiteral("Grafische invoer"));
}

TEST_F(ShellTest, InputWindowIsLaidOutAtItsFinalSizeOnceStarted)
{
    TfrmOswMain& w = Start();
    QMdiSubWindow* input = w.GInputWindow();
    ASSERT_TRUE(input->isVisible());
    const std::vector<QRect> started = TreeGeometries(input);
    // If the start had left a layout pending or computed for an earlier size, this forced pass
    // would move something and the two lists would differ.
    LayOutAgain(input);
    QApplication::processEvents();
    EXPECT_EQ(TreeGeometries(input), started);
}

TEST_F(ShellTest, SlotLimitsOfDrawingAndTableWindows)
{
    TfrmOswMain& w = Start();
    for (int i = 1; i <= TfrmOswMain::kMaxGCOutput; ++i)
        w.OpenGCOutput(4);
    for (int i = 1; i <= TfrmOswMain::kMaxTInput; ++i)
        w.OpenTInput(1);
    EXPECT_TRUE(boxes->Shown().empty());
    // All slots are taken now, so one more window of each kind must give its own message and leave
    // the open ones alone.
    w.OpenGCOutput(4);
    w.OpenTInput(2);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"FOUT: Er kunnen geen tekenvensters meer geopend worden",
                                                    "FOUT: Er kunnen geen tabelvensters meer geopend worden"}));
    for (int i = 1; i <= TfrmOswMain::kMaxTInput; ++i)
        EXPECT_NE(w.TInputForm(i), nullptr);
    EXPECT_EQ(w.TInputForm(20)->windowTitle(), QStringLiteral("Tabel 20: Knoop coördinaten"));

    // A closed slot is the next one taken.
    w.GCOutputForm(2)->close();
    // close() leaves the deletion to the event loop, so the pending deletions are carried out here
    // before the slot is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.GCOutputForm(2), nullptr);
    w.OpenGCOutput(4);
    ASSERT_NE(w.GCOutputForm(2), nullptr);
    // The low byte of the Tag holds the slot number, so the new drawing in the freed second slot
    // must give 2.
    EXPECT_EQ(w.GCOutputForm(2)->property("Tag").toInt() & 0xFF, 2);

    w.CloseWindows();
    for (int i = 1; i <= TfrmOswMain::kMaxGCOutput; ++i)
        EXPECT_EQ(w.GCOutputForm(i), nullptr);
    for (int i = 1; i <= TfrmOswMain::kMaxTInput; ++i)
        EXPECT_EQ(w.TInputForm(i), nullptr);
}

TEST_F(ShellTest, RefreshClosesResultTablesWhenNotCalculated)
{
    int runs = 0;
    TfrmOswMain::Calculator = [&](TConstruction& c, TOswMessages&) {
        ++runs;
        c.CSetProjectCalculated(false);  // a failing calculation
    };
    TfrmOswMain& w = Start();
    BuildFrame(*gpConstruction);
    w.OpenTInput(2);   // input table
    w.OpenTInput(15);  // result table
    w.OpenGCOutput(4);
    w.OpenGCOutput(2);
    // The result table and both drawings need results, yet one failed calculation is enough to
    // close all three. The input table in slot 1 stays, as it shows no results.
    w.RefreshChilds(false);
    EXPECT_EQ(runs, 1);  // at most once per refresh
    EXPECT_NE(w.TInputForm(1), nullptr);
    EXPECT_EQ(w.TInputForm(2), nullptr);
    EXPECT_EQ(w.GCOutputForm(1), nullptr);
    EXPECT_EQ(w.GCOutputForm(2), nullptr);
}

TEST_F(ShellTest, WindowPlacementFromSettings)
{
    struct TCase {
        const char* name;
        int width, height, state;
        Qt::WindowState expected;
    };
    // Width 100 still gives a maximized window although the state is 3, while 101 by 101 is taken
    // as a normal size; the other rows use larger sizes, so there the state decides.
    const TCase cases[] = {
        {"width 100 is full screen", 100, 500, 3, Qt::WindowMaximized},
        {"101 by 101 is normal", 101, 101, 3, Qt::WindowNoState},
        {"stored place", 640, 480, 3, Qt::WindowNoState},
        {"state 1 maximizes", 400, 300, 1, Qt::WindowMaximized},
        {"state 2 minimizes", 400, 300, 2, Qt::WindowMinimized},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = "Software\\Quendal\\WinPos\\";
        TOswRegistry::SaveIntegerToRegistry(key, "Left", 10);
        TOswRegistry::SaveIntegerToRegistry(key, "Top", 20);
        TOswRegistry::SaveIntegerToRegistry(key, "Width", c.width);
        TOswRegistry::SaveIntegerToRegistry(key, "Height", c.height);
        TOswRegistry::SaveIntegerToRegistry(key, "State", c.state);
        TfrmOswMain& w = Start();
        const Qt::WindowStates s = w.windowState();
        // WindowNoState has the value 0, so a bit test against it could never succeed; the normal
        // case is therefore checked by the absence of the other two states.
        if (c.expected == Qt::WindowNoState) {
            EXPECT_FALSE(s & (Qt::WindowMaximized | Qt::WindowMinimized));
            if (c.width == 640) {
                EXPECT_EQ(w.geometry(), QRect(10, 20, 640, 480));
            }
        } else {
            EXPECT_TRUE(s & c.expected);
        }
        // The messages window is minimized at every show.
        EXPECT_TRUE(w.MessagesWindow()->isMinimized());
        // Each pass stands for a separate run of the program: window and units are taken down and
        // set up again before the next settings are stored and read.
        main.reset();
        OswUnitsShutdown();
        OswUnitsStartup();
    }
}

TEST_F(ShellTest, MissingLibrariesCloseTheProgramAfterTheFirstShow)
{
    TfrmOswMain::OpenLibraries = [](bool& profiles, bool& materials) {
        profiles = false;
        materials = false;
    };
    TfrmOswMain& w = Start();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Kan profielenbestand niet openen.", "Kan materialenbestand niet openen."}));
    // The window is closed through the event loop after its first show, so events are processed
    // before it is expected to be gone.
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    main.reset();
    // The first show completed, so the settings were written.
    EXPECT_EQ(TOswRegistry::LoadIntegerFromRegistry("Software\\Quendal\\Program\\", "NumRuns", 0), 1);
}
