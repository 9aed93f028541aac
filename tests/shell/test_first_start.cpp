// What a new user meets in the main window: window arrangement and restore sizes, dialogs that
// open large enough for their texts and values, commands that cannot act are disabled, the
// benchmark run's messages, the program icon, the support dialog and its system report.
#include "ShellFixture.h"

#include "graphics/TOswGraphicCommands.h"
#include "library/gui/OswLib.h"
#include "library/gui/TVekNumEdit.h"
#include "library/gui/VekLibGui.h"
#include "model/OswDate.h"
#include "platform/core/Registry.h"
#include "reports/content/TfrmPrintSelect.h"
#include "reports/printing/OswPrintSetup.h"
#include "shell/OswSysInfo.h"
#include "shell/TTOswEulaDialog.h"
#include "shell/TfrmAbout.h"
#include "shell/TfrmBenchmark.h"
#include "shell/TfrmCalcMemberLoad.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmSetup.h"
#include "shell/TfrmSetupUnits.h"
#include "shell/TfrmStatus.h"
#include "shell/TfrmSuperUser.h"
#include "tablectl/NesvikIds.h"
#include "shell/TfrmSupport.h"
#include "tables/dialogs/TfrmLoadCases.h"
#include "tables/dialogs/TfrmSelectMaterial.h"
#include "tables/dialogs/TfrmSelectMembers.h"
#include "tables/dialogs/TfrmSelectStandardLoading.h"
#include "tables/dialogs/TfrmSelectStandardProfile.h"
#include "tables/editors/TfrmMaterials.h"
#include "tables/editors/TfrmProfiles.h"
#include "tables/editors/TfrmStandardLoadings.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <fstream>

namespace {

// Runs the main window and its dialogs as on a first start and checks what is visible: sizes,
// enabled commands, texts, icons and reports. FirstStart adds a drawing window without content and
// a calculator that just logs a message, so that no real drawing or calculation is needed. The
// tests call Start, trigger actions or show dialogs, let Qt process its pending events and then
// measure the widgets. Hooks and globals that the shared fixture does not save are put back by the
// test that changes them.
class TDrawing : public QWidget, public TOswGraphicCommands {
public:
    void sbZoomExtentsClick() override {}
    void sbZoomRectClick() override {}
    void sbZoomInClick() override {}
    void sbZoomOutClick() override {}
    void sbZoomBackClick() override {}
    void sbPrintClick() override {}
    void sbPreviewClick() override {}
    void DoCopy() override {}
    int ExportWMF(const std::string&, bool) override { return 0; }
    int DXFWriteFile(const std::string&) override { return 0; }
};

QSize Minimum(const QMdiSubWindow* sub)
{
    // Takes the larger of the layout's hint and the explicitly set minimum, for width and height
    // separately: a hint of 300 by 90 with a minimum of 200 by 150 gives 300 by 150.
    return sub->minimumSizeHint().expandedTo(sub->minimumSize());
}

std::vector<QMdiSubWindow*> Arranged(const TfrmOswMain& main)
{
    std::vector<QMdiSubWindow*> shown;
    // Minimised windows are left out because an arrangement does not size them, so their small
    // title bars would fail the size checks.
    for (QMdiSubWindow* sub : main.MdiArea()->subWindowList())
        if (sub->isVisible() && !sub->isMinimized())
            shown.push_back(sub);
    return shown;
}

// Every text of a dialog's visible controls is shown whole.
void ExpectTextsWhole(QWidget* dialog)
{
    const QString name = dialog->objectName();
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        // Controls on a tab page that is not current do not count as visible to the dialog, so a
        // caller with tabs has to make each page current and call this again.
        if (!b->isVisibleTo(dialog) || b->text().isEmpty())
            continue;
        if (qobject_cast<QPushButton*>(b)) {
            // The ampersand that marks the shortcut key is not drawn and is removed before
            // measuring. Six pixels are kept for the edges: a text of 70 pixels needs a button of
            // at least 76.
            EXPECT_LE(b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 6, b->width())
                << name.toStdString() << " " << b->text().toStdString();
        } else {
            // Check boxes, radio buttons and the like also need room for their indicator, which
            // the size hint includes and the bare text width does not.
            EXPECT_GE(b->width(), b->sizeHint().width())
                << name.toStdString() << " " << b->objectName().toStdString() << " " << b->text().toStdString();
        }
    }
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->isVisibleTo(dialog) && !l->text().isEmpty() && !l->wordWrap()) {
            // A label that wraps its text can be narrower than the text, so the condition above
            // leaves it out.
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << name.toStdString() << " " << l->text().toStdString();
        }
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
        if (e->isVisibleTo(dialog) && !e->text().isEmpty()) {
            // Eight pixels cover the frame and inner margins of the edit; a longer value would
            // scroll and show in part.
            EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()) + 8, e->width())
                << name.toStdString() << " " << e->text().toStdString();
        }
}

}  // namespace

class FirstStart : public ShellTest {
protected:
    void SetUp() override
    {
        // The base goes first: it saves the hooks before the two below are replaced, so that its
        // TearDown restores the original factory and calculator.
        ShellTest::SetUp();
        TfrmOswMain::GCOutputFactory = [](int, int) { return new TDrawing; };
        TfrmOswMain::Calculator = [](TConstruction& c, TOswMessages& m) {
            // The message carries the file name, by which a test can tell which project was
            // calculated.
            m.AddMessage("Berekening van " + c.CGetFileName());
            c.CSetProjectCalculated(true);
        };
    }
    // The name has to be that of an existing action, as the result is used without a check.
    bool Enabled(const char* name) const { return main->Action(QString::fromLatin1(name))->isEnabled(); }
};

// Tests the arithmetic alone, without windows. Twelve windows are the hard case: side by side in
// 1000 pixels each would get 83, far below the minimum of 420, so the minimum has to win.
TEST(WindowArrangement, PlacesNeverBelowTheMinimum)
{
    const QRect area(0, 0, 1000, 600);
    const QSize minimum(420, 150);
    for (int n : {1, 3, 12}) {
        for (int i = 0; i < n; ++i) {
            const QRect cascade = OswCascadeRect(area, i, n, 24, minimum);
            // 750 and 450 are three quarters of the area's 1000 by 600. Cascaded windows must also
            // stay inside the area, which is not asked of tiles since their minimum may not fit.
            EXPECT_GE(cascade.width(), 750) << n;
            EXPECT_GE(cascade.height(), 450) << n;
            EXPECT_TRUE(area.contains(cascade)) << n << " " << i;
            for (bool sideBySide : {true, false}) {
                const QRect tile = OswTileRect(area, i, n, sideBySide, minimum);
                EXPECT_GE(tile.width(), minimum.width()) << n << " " << i;
                EXPECT_GE(tile.height(), minimum.height()) << n << " " << i;
            }
        }
    }
    // Three windows side by side that fit share the width.
    EXPECT_EQ(OswTileRect(QRect(0, 0, 1500, 600), 1, 3, true, minimum), QRect(500, 0, 500, 600));
    // Stacked, three windows get 600 / 3 = 200 pixels of height each, above the minimum of 150, so
    // the third starts at 400.
    EXPECT_EQ(OswTileRect(area, 2, 3, false, minimum), QRect(0, 400, 1000, 200));
}

TEST_F(FirstStart, CascadeAndTileKeepEveryWindowUsable)
{
    Start();
    // The messages window starts minimised and would be passed over by the arrangement, so it is
    // restored first.
    main->MessagesWindow()->showNormal();
    main->OpenGCOutput(4);
    main->OpenGCOutput(4);
    const QSize area = main->MdiArea()->viewport()->size();
    for (const char* command : {"mnuWCascade", "mnuWVertical", "mnuWHorizontal", "btnWinCascade"}) {
        main->Action(QString::fromLatin1(command))->trigger();
        QApplication::processEvents();
        const auto shown = Arranged(*main);
        // The messages window, the two drawings and the one window already open after the start
        // make four. A different number would mean that a command hid or minimised one.
        ASSERT_EQ(shown.size(), 4u) << command;
        for (QMdiSubWindow* sub : shown) {
            EXPECT_GE(sub->width(), Minimum(sub).width()) << command << " " << sub->windowTitle().toStdString();
            EXPECT_GE(sub->height(), Minimum(sub).height()) << command << " " << sub->windowTitle().toStdString();
            if (QString::fromLatin1(command).contains(QStringLiteral("Cascade"))) {
                // The width may fall one pixel short of three quarters of the area, which leaves
                // room for rounding.
                EXPECT_GE(sub->width(), area.width() * 3 / 4 - 1) << command;
            }
        }
    }
}

TEST_F(FirstStart, RestoredWindowsComeBackAtTheirPreviousSize)
{
    Start();
    QMdiSubWindow* messages = main->MessagesWindow();
    ASSERT_TRUE(messages->isMinimized());  // as every start leaves it
    messages->showNormal();
    // Restoring posts resize and layout events; the sizes are final only after these have been
    // handled.
    QApplication::processEvents();
    EXPECT_GE(messages->width(), Minimum(messages).width());
    EXPECT_GE(messages->height(), Minimum(messages).height());
    EXPECT_GE(messages->height(), 150);  // more than a title bar
    const QCheckBox* errorsOnly = main->Messages()->Panels().cbErrorsOnly;
    EXPECT_GE(errorsOnly->width(), errorsOnly->sizeHint().width());

    for (QMdiSubWindow* sub : {messages, main->GInputWindow()}) {
        sub->showNormal();
        // The size has to lie above the minimum of both windows, because Qt would enlarge a
        // smaller one and the comparison below would fail.
        sub->resize(640, 260);
        QApplication::processEvents();
        sub->showMinimized();
        QApplication::processEvents();
        sub->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(sub->size(), QSize(640, 260)) << sub->windowTitle().toStdString();
    }
}

TEST_F(FirstStart, DialogOpenedFirstCountsTheTextsItsShowingFillsIn)
{
    // The project properties fill in their unit labels as they are shown; as the first dialog of
    // the process no earlier showing has filled them yet.
    Start();
    frmInfo->show();
    // One round of events can post new layout requests, so a few rounds are run before the widths
    // are read.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_GE(frmInfo->width(), frmInfo->sizeHint().width());
    for (auto* edit : frmInfo->findChildren<TVekNumEdit*>()) {
        if (edit->isVisibleTo(frmInfo)) {
            EXPECT_GE(edit->width(), edit->sizeHint().width()) << edit->objectName().toStdString();
        }
    }
    frmInfo->hide();
}

TEST_F(FirstStart, EveryDialogOpensLargeEnoughForItsContents)
{
    Start();
    // The folders that the setup and benchmark dialogs show come from the program's place and the
    // home folder; the test's own short folder keeps the check independent of where they are.
    for (std::string* shown : {&gsDataDirectory, &gsBasisDirectory, &gsBenchSourceDirectory, &gsBenchDestinyDirectory})
        *shown = folder;
    // These three have no single instance made for them, so the test makes and owns them. They
    // must stay alive through the loop below, which finds them among the top-level widgets.
    auto about = std::make_unique<TfrmAbout>(main.get());
    auto eula = std::make_unique<TTOswEulaDialog>(main.get());
    auto status = std::make_unique<TfrmStatus>(main.get());
    // Replaces the system report by one line, so that opening the support dialog does not collect
    // the real one. The shared fixture does not save this hook, hence the reset at the end.
    TfrmSupport::SysInfo = [](std::vector<std::string>& lines) { lines = {"info"}; };
    // The single-instance dialogs are made on their first use.
    for (QDialog* d : {static_cast<QDialog*>(frmStandardLoadings), static_cast<QDialog*>(frmProfiles),
                       static_cast<QDialog*>(frmMaterials), static_cast<QDialog*>(frmSupport),
                       static_cast<QDialog*>(frmSetup), static_cast<QDialog*>(frmInfo),
                       static_cast<QDialog*>(frmSetupUnits), static_cast<QDialog*>(frmLoadCases),
                       static_cast<QDialog*>(frmPrintSelect), static_cast<QDialog*>(frmBenchmark),
                       static_cast<QDialog*>(frmSuperUser), static_cast<QDialog*>(frmCalcMemberLoad),
                       static_cast<QDialog*>(frmSelectMembers), static_cast<QDialog*>(frmSelectStandardLoading),
                       static_cast<QDialog*>(frmSelectStandardProfile), static_cast<QDialog*>(frmSelectMaterial)})
        ASSERT_NE(d, nullptr);
    std::vector<QDialog*> dialogs;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w))
            dialogs.push_back(d);
    // Guards against a check that passes because there was nothing to check: with an empty list
    // the loop below would do nothing.
    ASSERT_GE(dialogs.size(), 10u);
    for (QDialog* d : dialogs) {
        const std::string name = d->objectName().toStdString();
        d->show();
        QApplication::processEvents();
        EXPECT_GE(d->width(), d->sizeHint().width()) << name;
        EXPECT_GE(d->height(), d->sizeHint().height()) << name;
        // Every page of every tab control.
        const auto tabs = d->findChildren<QTabWidget*>();
        for (QTabWidget* t : tabs) {
            if (t->tabBar()->isVisibleTo(d)) {
                // A tab bar narrower than its hint would shorten tab texts or show scroll arrows.
                EXPECT_GE(t->tabBar()->width(), t->tabBar()->sizeHint().width()) << name;  // every tab whole
            }
            for (int i = 0; i < t->count(); ++i) {
                // The page must be current before its texts are checked, since ExpectTextsWhole
                // skips controls on hidden pages.
                t->setCurrentIndex(i);
                QApplication::processEvents();
                ExpectTextsWhole(d);
            }
        }
        if (tabs.isEmpty())
            ExpectTextsWhole(d);
        // A sizeable dialog keeps the size it was given when it opens again.
        if (d->minimumSize() != d->maximumSize()) {
            // Equal minimum and maximum sizes mean a fixed dialog, which is skipped. Others grow
            // by 30 by 20 pixels, are hidden and shown again, and must not fall back to the size
            // of their first opening.
            const QSize larger = d->size() + QSize(30, 20);
            d->resize(larger);
            d->hide();
            d->show();
            QApplication::processEvents();
            EXPECT_EQ(d->size(), larger) << name;
        }
        d->hide();
    }
    TfrmSupport::SysInfo = nullptr;
}

// Follows the activation from the graphical input window to a drawing, to the messages window and
// back. The way back matters as much: commands disabled for the messages window must not stay
// disabled.
TEST_F(FirstStart, CommandsOnTheActiveWindowOnlyWhereItCanAct)
{
    Start();
    // The graphical input window is active: its drawing can be exported, printed and previewed.
    for (const char* name : {"mnuFEDXF", "mnuFEWMF", "mnuFPWindow", "sbPrintWindow", "mnuFPPWindow", "sbPreviewWindow"})
        EXPECT_TRUE(Enabled(name)) << name;

    // A drawing window can do all of it; the submenus stay open to it.
    main->OpenGCOutput(4);
    // TDrawing enables no commands itself, so the test makes these calls for it.
    main->EnableExportButtons(true, true);
    main->EnablePrintWindowButtons(true, true);
    for (const char* name : {"mnuFEDXF", "mnuFEWMF", "mnuFPWindow", "sbPrintWindow", "mnuFPPWindow", "sbPreviewWindow"})
        EXPECT_TRUE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("mnuFExport"));
    EXPECT_TRUE(Enabled("mnuFPrintPreview"));

    // The messages window prints its lines, but has no drawing to export or preview.
    main->MessagesWindow()->showNormal();
    // The commands follow the active window, so the activation and its events have to be handled
    // before the actions are read.
    main->MdiArea()->setActiveSubWindow(main->MessagesWindow());
    QApplication::processEvents();
    EXPECT_TRUE(Enabled("mnuFPWindow"));
    for (const char* name : {"mnuFEDXF", "mnuFEWMF", "mnuFPPWindow", "sbPreviewWindow"})
        EXPECT_FALSE(Enabled(name)) << name;

    // Back to the graphical input window: its commands return.
    main->MdiArea()->setActiveSubWindow(main->GInputWindow());
    QApplication::processEvents();
    for (const char* name : {"mnuFEDXF", "mnuFEWMF", "mnuFPWindow", "mnuFPPWindow"})
        EXPECT_TRUE(Enabled(name)) << name;
}

// The runner takes the place of the dialog: it notes which page settings would be selected and
// cancels, so nothing blocks the test and no setup is changed.
TEST_F(FirstStart, PrintSetupOpensOnTheDrawingsSetupForADrawingWindow)
{
    Start();
    std::vector<int> shown;
    SetPrintSetupRunner([&](TfrmPrintSetup& form) {
        shown.push_back(form.InitialPageSettingsSelection);
        return TfrmDialog::mrCancel;
    });
    EXPECT_TRUE(Enabled("mnuFPrintSetup"));
    main->Action(QStringLiteral("mnuFPrintSetup"))->trigger();  // graphical input window active
    main->MessagesWindow()->showNormal();
    main->MdiArea()->setActiveSubWindow(main->MessagesWindow());
    QApplication::processEvents();
    main->Action(QStringLiteral("mnuFPrintSetup"))->trigger();
    // The runner refers to the local vector, so it has to be removed before the test returns.
    SetPrintSetupRunner(nullptr);
    // The first opening, from the graphical input window, asks for selection 2; the second, from
    // the messages window, for selection 1.
    EXPECT_EQ(shown, (std::vector<int>{2, 1}));
}

// Each project of the run resets the frame and is calculated in turn. The messages of the first
// must survive the loading of the second, or a user would see those of the last project alone.
TEST_F(FirstStart, BenchmarkRunKeepsItsMessages)
{
    TfrmOswMain::ProjectLoader = [](TConstruction& c, const std::string& name, const std::string&) {
        // Makes an empty frame that bears the file's name and reads nothing, so the two listed
        // files need not exist. The 0 reports success.
        c.CFrameInit();
        c.CSetFilename(VekPathFileName(name));
        return 0;
    };
    // The mode is set before Start, so that the window is constructed with it on.
    gbBenchmarkMode = true;
    Start();
    gsBenchDestinyDirectory = folder;
    gnBenchTotal = 2;
    // The list counts from 1; index 0 is not used.
    gasBenchName[1] = Path("een.OSW");
    gasBenchName[2] = Path("twee.OSW");
    main->mnuBNExecuteClick();
    const QStringList lines = main->Messages()->MessageLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Berekening van een.OSW")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Berekening van twee.OSW")));
    // The lines on display equal the stored ones, so the panel has filtered none of them out.
    EXPECT_EQ(main->Messages()->ShownLines(), lines);
    // These are globals, so they are put back by hand for the tests that follow.
    gbBenchmarkMode = false;
    gnBenchTotal = 0;
}

TEST_F(FirstStart, ProgramIconOnTheProgramAndItsWindows)
{
    Start();
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(main->windowIcon().pixmap(32, 32).isNull());
    // Pixmaps have no useful comparison of their own, so both icons are turned into images and
    // compared by their pixels.
    EXPECT_EQ(main->GInputWindow()->windowIcon().pixmap(16, 16).toImage(),
              QApplication::windowIcon().pixmap(16, 16).toImage());
    // Each size comes from the nearest picture that is not smaller; nothing is blown up.
    const struct {
        int asked, got;
    } sizes[] = {{16, 16}, {24, 24}, {48, 48}, {64, 64}, {128, 64}};
    // A request for 128 yields 64, the largest picture, because QIcon scales down but not up.
    for (const auto& s : sizes) {
        const QPixmap pixmap = QApplication::windowIcon().pixmap(s.asked, s.asked);
        EXPECT_EQ(pixmap.size(), QSize(s.got, s.got)) << s.asked;
        EXPECT_FALSE(pixmap.toImage().allGray()) << s.asked;  // the coloured picture, not an empty one
    }
    EXPECT_EQ(QApplication::windowIcon().availableSizes().size(), 4);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendal: Frame"));
}

TEST_F(FirstStart, PropertiesShowDatesWithTheirTime)
{
    Start();
    // The format is set after Start, so nothing read during the start can replace it. Here mm
    // stands for the month and nn for the minutes.
    gsDateTimeFormat = "dd-mm-yyyy hh:nn";
    TProbSpec p;
    gpConstruction->CGetProbSpec(p);
    // A date is a number of days with the time as its fraction: 14:05 is 845 of the 1440 minutes
    // of a day, about 0.587. Day 46373 is 17 December 2026.
    p.dtCreated = 46373 + (14 * 60 + 5) / 1440.0;
    // The whole record was read, one field changed and the record written back, so the other
    // properties keep their values.
    gpConstruction->CSetProbSpec(p);
    frmInfo->show();
    QApplication::processEvents();
    EXPECT_EQ(frmInfo->edtCreated->text(), QStringLiteral("17-12-2026 14:05"));
    EXPECT_TRUE(frmInfo->edtChanged->text().isEmpty());  // a date never saved stays empty
    frmInfo->hide();
}

TEST_F(FirstStart, SupportDialogPicturesAndStatusBar)
{
    Start();
    TfrmSupport::SysInfo = [](std::vector<std::string>& lines) { lines = {"info"}; };
    frmSupport->show();
    QApplication::processEvents();
    for (const char* name : {"imgAddress", "imgPostAddress", "imgPhone", "imgEMail"}) {
        auto* picture = frmSupport->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_FALSE(picture->pixmap().isNull()) << name;
    }
    // Puts a hint in the status bar while the dialog is open; closing the dialog has to clear it,
    // or the text would stay behind.
    main->ShowHint(QStringLiteral("Productondersteuning"));
    frmSupport->reject();
    EXPECT_TRUE(main->statusBar()->currentMessage().isEmpty());
    TfrmSupport::SysInfo = nullptr;

    // The e-mail confirmation speaks of the file manager.
    const auto boxes = frmSupport->findChildren<QAbstractButton*>();
    bool fileManager = false;
    // In this test boxes is the list of the dialog's buttons and hides the fixture's message
    // boxes. The flag stays true once one button has the text.
    for (QAbstractButton* b : boxes)
        fileManager = fileManager || b->text() == QStringLiteral("Open locatie van huidig project in bestandsbeheerder");
    EXPECT_TRUE(fileManager);
}

TEST_F(FirstStart, StatusWindowShownFirstShowsItsMemoOverTheContentPanel)
{
    Start();
    // The main window is the parent and also lives longer: it is destroyed in TearDown, after this
    // local has gone.
    TfrmStatus status(main.get());
    status.show();
    QApplication::processEvents();
    auto* memo = status.findChild<QPlainTextEdit*>(QStringLiteral("txtStatus"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(status.Memo(), memo);
    EXPECT_TRUE(memo->isVisible());
    const auto* content = qobject_cast<QFrame*>(memo->parentWidget());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->objectName(), QStringLiteral("pnlMain"));
    // The memo fills the panel inside its frame. The same comparison after the resize shows that
    // it follows the panel and was not just placed once.
    EXPECT_EQ(memo->geometry(), content->contentsRect());
    status.resize(status.width() + 60, status.height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(memo->geometry(), content->contentsRect());
}

// Registers two library paths, runs the real report and looks at three results: the lines, the
// announcements to the status sink and the status window.
TEST_F(FirstStart, SystemReportShowsItsProgressAndTheControlsPaths)
{
    Start();
    TfrmStatus status(main.get());
    // The constructor has made this object the current status window, which the report will use;
    // without that the checks on frmStatus would concern another object or none.
    ASSERT_EQ(frmStatus, &status);
    {
        platform::Registry classes(platform::RegRoot::ClassesRoot);
        ASSERT_TRUE(classes.openKey("CLSID\\" + std::string(kOswArdenoClassId) + "\\InprocServer32", true));
        classes.writeString("", "/opt/quendal/libardeno.so");
        // The key is named by the id that the control itself declares, so the Nesvik line below
        // shows the path only if the report looks under the same id.
        char nesvik[40];
        nesvik::CLSID_Nesvik.toString(nesvik);  // the class Nesvik registers
        ASSERT_TRUE(classes.openKey("CLSID\\" + std::string(nesvik) + "\\InprocServer32", true));
        classes.writeString("", "/opt/quendal/libnesvik.so");
    }
    std::vector<std::string> statusTexts;
    bool statusShown = false;
    OswSetStatusSink([&](const std::string& text) {
        statusTexts.push_back(text);
        // Once true it stays true. The window is hidden again when the report returns, so its
        // visibility can be seen only during the announcements.
        statusShown = statusShown || frmStatus->isVisible();
    });
    const int cursor = VekScreenCursor();
    std::vector<std::string> lines;
    OswGetSysInfo(lines);
    // The sink writes to local variables, so it is removed as soon as the report is done.
    OswSetStatusSink(nullptr);
    // Both keys are deleted before the results are checked, so a failed expectation does not leave
    // them for other tests.
    platform::Registry(platform::RegRoot::ClassesRoot).deleteKey("CLSID\\" + std::string(kOswArdenoClassId));
    platform::Registry(platform::RegRoot::ClassesRoot).deleteKey("CLSID\\" + OswNesvikClassId());

    EXPECT_TRUE(statusShown);
    EXPECT_FALSE(frmStatus->isVisible());
    EXPECT_EQ(frmStatus->windowTitle(), QStringLiteral("Opvragen instellingen"));
    EXPECT_TRUE(frmStatus->Memo()->toPlainText().contains(QStringLiteral("Geheugen instellingen")));
    ASSERT_FALSE(statusTexts.empty());
    EXPECT_EQ(statusTexts.front(), "Programma instellingen");
    // Each section is announced once, in the status bar and in the status window.
    EXPECT_EQ(std::count(statusTexts.begin(), statusTexts.end(), "Programma instellingen"), 1);
    EXPECT_EQ(frmStatus->Memo()->toPlainText().count(QStringLiteral("Programma instellingen")), 1);
    EXPECT_EQ(statusTexts.back(), "Productondersteuning");
    EXPECT_EQ(std::count(statusTexts.begin(), statusTexts.end(), "Processor instellingen (kan 10 seconden duren)"), 1);
    EXPECT_EQ(VekScreenCursor(), cursor);  // the hourglass is gone again
    auto has = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("Ardeno pad = /opt/quendal/libardeno.so"));
    EXPECT_TRUE(has("Nesvik pad = /opt/quendal/libnesvik.so"));
    // A control that is not registered keeps its line, with nothing after the equals sign.
    EXPECT_TRUE(has("Lumora pad = "));  // not registered
    EXPECT_TRUE(has("Programma versie = 8.20.0.0"));
}

// "&Standaard instellingen" of the properties stands 30 pixels above the group "Wereld", at its
// left, 160 by 24; the about box's OK is 80 by 24, 30 pixels above the bottom of its 36-pixel
// panel and 85 pixels from its right edge, also after a resize.
TEST_F(FirstStart, DefaultsButtonAndAboutOkStandWhereTheyBelong)
{
    Start();
    // The button and the group are on this page. It is made current before the dialog is shown, so
    // that its layout has been done when the positions are read.
    frmInfo->pgcInfo->setCurrentWidget(frmInfo->tsTekeninstellingen);
    frmInfo->show();
    QApplication::processEvents();
    // Positions are relative to a widget's own parent, so both are converted to the dialog's
    // coordinates before they are compared.
    const QRect world(frmInfo->grpWorld->mapTo(frmInfo, QPoint()), frmInfo->grpWorld->size());
    const QRect button(frmInfo->btnDefaults->mapTo(frmInfo, QPoint()), frmInfo->btnDefaults->size());
    EXPECT_EQ(button.size(), QSize(160, 24));
    EXPECT_EQ(button.left(), world.left());
    EXPECT_EQ(world.top() - button.top(), 30);
    frmInfo->hide();

    TfrmAbout about(main.get());
    // The first pass checks the size at opening, the second adds 70 by 40 pixels to it.
    for (const QSize extra : {QSize(0, 0), QSize(70, 40)}) {
        about.resize(about.size() + extra);
        about.show();
        QApplication::processEvents();
        const QWidget* panel = about.pnlButtons;
        EXPECT_EQ(panel->geometry(), QRect(0, about.height() - 36, about.width(), 36));
        // In the panel of 36 pixels the button's top is at 36 - 30 = 6, and its height of 24
        // leaves 6 below. Its width of 80 leaves 85 - 80 = 5 at the right.
        EXPECT_EQ(about.btnOK->geometry(), QRect(panel->width() - 85, panel->height() - 30, 80, 24));
    }
}
