// The main window's menus, tool bar and the commands behind them.
#include "ShellFixture.h"

#include "graphics/OswGInput.h"
#include "graphics/OswZoom.h"
#include "graphics/TOswGraphicCommands.h"
#include "graphics/output/TfrmGCOutput.h"
#include "library/gui/TKvOpenDialog.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/gui/Printers.h"
#include "reports/printing/OswReport.h"
#include "shell/TfrmSetup.h"
#include "shell/TfrmSetupUnits.h"
#include "tables/dialogs/TfrmLoadCases.h"
#include "tables/editors/TfrmMaterials.h"
#include "tables/editors/TfrmProfiles.h"
#include "tables/editors/TfrmStandardLoadings.h"
#include "tables/TOswTableCommands.h"
#include "tables/lists/OswListSelection.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolBar>

#include <fstream>
#include <vector>

namespace {

// A drawing window's contents that records the commands it gets.
class TFakeDrawing : public QWidget, public TOswGraphicCommands {
public:
    // The log is held by reference and has to outlive the window. The DXF result is copied, so
    // changing it later in a test affects just the drawings made after that.
    explicit TFakeDrawing(std::vector<std::string>& log, int dxfResult = 0) : log_(log), dxfResult_(dxfResult) {}
    // Each command adds one line with the prefix "drawing". Tests compare the whole log, which
    // shows at once which window got a command, in what order, and that nothing else arrived.
    void sbZoomExtentsClick() override { log_.push_back("drawing extents"); }
    void sbZoomRectClick() override { log_.push_back("drawing rect"); }
    void sbZoomInClick() override { log_.push_back("drawing in"); }
    void sbZoomOutClick() override { log_.push_back("drawing out"); }
    void sbZoomBackClick() override { log_.push_back("drawing back"); }
    void sbPrintClick() override { log_.push_back("drawing print"); }
    void sbPreviewClick() override { log_.push_back("drawing preview"); }
    void DoCopy() override { log_.push_back("drawing copy"); }
    int ExportWMF(const std::string& name, bool) override
    {
        log_.push_back("drawing wmf " + name);
        return 0;
    }
    int DXFWriteFile(const std::string& name) override
    {
        log_.push_back("drawing dxf " + name);
        // A result of 0 counts as success and leaves a tiny file under the given name. With
        // another result nothing is written and the caller gets the code back to report.
        if (dxfResult_ == 0)
            std::ofstream(name) << "0\nEOF\n";
        return dxfResult_;
    }
    void UnitsUpdate() override { log_.push_back("drawing units"); }
    // Counted apart from the log, because opening or switching windows activates drawings too and
    // would disturb the exact comparisons of the log.
    void FormActivate() override { ++activations; }
    // Shared by the drawings of all tests in the program, so a test that reads it has to set it to
    // 0 first.
    static inline int activations = 0;

private:
    std::vector<std::string>& log_;
    int dxfResult_;
};

// The table counterpart of TFakeDrawing, writing to the same log with the prefix "table". It
// implements the table commands and not the graphic ones, so a zoom command has nothing to call
// while a table is active.
class TFakeTable : public QWidget, public TOswTableCommands {
public:
    explicit TFakeTable(std::vector<std::string>& log) : log_(log) {}
    void HandleCut() override { log_.push_back("table cut"); }
    void HandleCopy() override { log_.push_back("table copy"); }
    void HandlePaste() override { log_.push_back("table paste"); }
    void HandleInsertRow() override { log_.push_back("table insert"); }
    void HandleAddRow() override { log_.push_back("table add"); }
    void HandleDelete() override { log_.push_back("table delete"); }
    void UnitsUpdate() override { log_.push_back("table units"); }

private:
    std::vector<std::string>& log_;
};

// Fixture that puts recording windows behind the main window's factories and replaces the
// calculation by a flag. Tests start the main window, open windows, trigger actions by name and
// compare the log or the message boxes. Because the replacements capture this fixture, they read
// its members at the moment they are called.
class MainCommands : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // dxfResult is read when a window is made, so a test has to set it before it opens the
        // drawing.
        TfrmOswMain::GCOutputFactory = [this](int, int) { return new TFakeDrawing(log, dxfResult); };
        TfrmOswMain::TInputFactory = [this](int, int) { return new TFakeTable(log); };
        // Calculating just copies the flag into the construction and reports no messages. The flag
        // is read at each call, so a test can let one command fail and the next succeed.
        TfrmOswMain::Calculator = [this](TConstruction& c, TOswMessages&) { c.CSetProjectCalculated(calculable); };
    }
    void TearDown() override
    {
        // The printer override belongs to the platform layer and would outlast the test. Resetting
        // it here also covers tests that stop early on a failed ASSERT.
        platform::setNoPrinterForTests(false);
        ShellTest::TearDown();
    }

    // What an active drawing or table window enables.
    void EnableAsChildren()
    {
        // The recording windows enable nothing themselves, so a test calls this after opening
        // them. Otherwise the edit, table, zoom and print actions would depend on whatever state
        // the main window left them in.
        main->EnableZoomButtons(true, true, true, true, true);
        main->EnableEditButtons(false, false, true, true, true);
        main->EnableTableButtons(true, true, true);
        main->EnableExportButtons(true, true);
        main->EnablePrintWindowButtons(true, true);
    }
    // trigger() does nothing on a disabled action. A test that expects an effect therefore also
    // shows that the action was enabled, and one that expects none should know why.
    void Trigger(const char* name) { main->Action(QString::fromLatin1(name))->trigger(); }
    bool Enabled(const char* name) const { return main->Action(QString::fromLatin1(name))->isEnabled(); }

    std::vector<std::string> log;
    int dxfResult = 0;
    bool calculable = true;
};

}  // namespace

TEST_F(MainCommands, MenuItemsHaveTheirCaptionsHintsShortcutsAndHelp)
{
    Start();
    struct TRowExpect {
        const char* name;
        const char* caption;
        const char* hint;
        const char* shortcut;
        int help;
    };
    // The & marks the underlined letter that the keyboard tests rely on, and an empty shortcut
    // text means the item has none. Captions and hints are compared as UTF-8, so the literals with
    // ë and ö have to reach the program in that encoding.
    const TRowExpect rows[] = {
        {"mnuFile", "&Bestand", "Opslaan, opladen en afdrukken van de constructie", "", 125},
        {"mnuFNew", "&Nieuw", "Nieuwe constructie aanmaken", "Ctrl+N", 100},
        {"mnuFOpen", "&Openen...", "Bestaande constructie openen", "Ctrl+O", 139},
        {"mnuFClose", "&Sluiten", "Huidige constructie sluiten", "", 141},
        {"mnuFSave", "O&pslaan", "Huidige constructie opslaan", "Ctrl+S", 140},
        {"mnuFSaveAs", "Ops&laan als...", "Huidige constructie opslaan onder andere naam", "", 140},
        {"mnuFExport", "E&xporteren", "Inhoud van vensters of rapport exporteren", "", 0},
        {"mnuFEReport", "&Rapport...", "Rapport exporteren naar verschillende formaten", "", 0},
        {"mnuFEDXF", "Actieve Venster &DXF...", "Inhoud van actieve venster exporteren naar DXF formaat", "", 0},
        {"mnuFEWMF", "Actieve Venster &WMF...", "Inhoud van actieve venster exporteren naar WMF formaat", "", 0},
        {"mnuFProperties", "&Eigenschappen", "Instellen constructie gegevens", "", 132},
        {"mnuFPrinterSetup", "Printer &instellingen...", "Printer instellingen veranderen", "", 0},
        {"mnuFPrintSetup", "Afdruk ins&tellingen...", "Afdruk instellingen veranderen", "", 102},
        {"mnuFPrintSelect", "Afdruk sele&ctie...", "Afdrukselectie veranderen", "", 107},
        {"mnuFPrintPreview", "A&fdrukvoorbeeld", "Afdrukvoorbeeld op scherm tonen", "", 117},
        {"mnuFPPReport", "&Rapport", "Afdrukvoorbeeld rapport voor huidige constructie op scherm tonen", "", 0},
        {"mnuFPPWindow", "&Venster", "Afdrukvoorbeeld van inhoud van actieve venster op scherm tonen", "", 118},
        {"mnuFPrint", "Af&drukken", "Uitvoer naar printer", "", 112},
        {"mnuFPReport", "&Rapport...", "Rapport voor huidige constructie afdrukken", "Ctrl+P", 0},
        {"mnuFPWindow", "&Venster...", "Inhoud van actieve venster afdrukken", "", 0},
        {"mnuFProject01", "&1", "Open dit project", "", 125},
        {"mnuFProject04", "&4", "Open dit project", "", 125},
        {"mnuFExit", "&Afsluiten", "Programma afsluiten", "", 125},
        {"mnuEdit", "Be&werken", "Bewerken van de constructie", "", 126},
        {"mnuEUndo", "Ongedaan maken", "", "Ctrl+Z", 126},
        {"mnuECut", "K&nippen", "Knippen naar klembord (alleen voor tabellen)", "Ctrl+X", 126},
        {"mnuECopy", "&Kopiëren", "Kopiëren naar klembord (alleen voor tabellen)", "Ctrl+C", 126},
        {"mnuEPaste", "&Plakken", "Plakken vanuit klembord (alleen voor tabellen)", "Ctrl+V", 126},
        {"mnuEWorld", "&Wereld", "Wereld instellen", "", 224},
        {"mnuEWFit", "Rondom constructie", "Wereld instellen rondom de constructie", "", 224},
        {"mnuEWVLarger", "Vergroot Verticaal", "Wereld verticaal aan beide kanten vergroten met 1 raster interval", "",
         224},
        {"mnuEWMoveDown", "Verschuif omlaag", "Wereld 1 raster interval omlaag verschuiven", "", 224},
        {"mnuEConstruction", "&Constructie", "Constructie aanpassen", "", 126},
        {"mnuECClearNodes", "Losse knopen verwijderen", "Verwijder knopen die niet aan staven vastzitten", "", 126},
        {"mnuECLoadcases", "&Belastinggevallen/combinaties", "Instellen aantal belastinggevallen en combinaties", "",
         122},
        {"mnuECReverseX", "Omkeren in &X-richting", "Omkeren in X-richting", "", 0},
        {"mnuECReverseY", "Omkeren in &Y-richting", "Omkeren in Y-richting", "", 0},
        {"mnuEGInput", "&Grafische invoer", "Grafisch invoervenster acties", "", 126},
        {"mnuEGPointerSelect", "Selectie mode kiezen",
         "Instellen welke elementen geselecteerd kunnen worden in bewerken mode", "", 205},
        {"mnuEGPmemberLoads", "Alleen s&taafbelastingen selecteerbaar", "", "", 126},
        {"mnuEGPutPrescDisps", "Voorgeschreven verplaatsingen plaatsen",
         "Begin met voorgeschreven verplaatsingen plaatsen", "", 126},
        {"mnuEGSettings", "Instellingen veranderen", "Instellingen voor het grafisch invoervenster veranderen", "",
         154},
        {"mnuETable", "&Tabel venster", "Tabelvenster acties", "", 126},
        {"mnuETAddRow", "&Toevoegen rij", "Voeg een rij toe aan het eind, in het tabelvenster dat actief is",
         "Ctrl+T", 126},
        {"mnuZoom", "&Zoom", "Zoomacties op actieve grafische venster", "", 225},
        {"mnuZExtents", "Zoom &totale wereld", "Zoom in op totaal tekengebied", "", 225},
        {"mnuZBack", "Zoom naar &vorige stand", "Zoom naar vorige stand", "", 225},
        {"mnuConstruction", "&Constructie", "Openen nieuwe vensters", "", 138},
        {"mnuCGInput", "&Grafische invoer", "Grafisch invoer scherm activeren", "", 155},
        {"mnuCNewTable", "Nieuw t&abelvenster", "Nieuw tabelvenster openen", "", 215},
        {"mnuCTNodes", "&Knoopcoördinaten", "Invoergegevens", "", 215},
        {"mnuCTLoadNames", "O&mschrijving belastinggevallen", "Invoergegevens", "", 215},
        {"mnuCTLocalMForces", "Staafkrachten &lokaal assenstelsel", "Berekeningsresultaten", "", 216},
        {"mnuCTPrescDispForces", "&Krachten bij voorgeschr. verpl.", "Berekeningsresultaten", "", 215},
        {"mnuCNewPlot", "Nieuw t&ekenvenster", "Nieuw tekenvenster openen", "", 153},
        {"mnuCPMomentDiagram", "Constructie &momentenlijn", "", "", 153},
        {"mnuCPDeformation", "&Vervorming", "", "", 153},
        {"mnuTools", "E&xtra", "Basis bestanden bewerken en instellingen veranderen", "", 147},
        {"mnuTDBMaterials", "&Materialenbestand bewerken", "Materialenbestand bewerken", "", 173},
        {"mnuTDBProfiles", "&Profielenbestand bewerken", "Profielenbestand bewerken", "", 185},
        {"mnuTDBStandardLoadings", "Standaard &belastingen bewerken", "Standaard belastingen bewerken", "", 211},
        {"mnuTSettings", "Standaard &instellingen", "Programma standaard instellingen bewerken", "", 186},
        {"mnuWindows", "&Venster", "Manipuleren en selecteren van de open vensters", "", 221},
        {"mnuWVertical", "&Naast elkaar", "Vensters naast elkaar sorteren", "", 221},
        {"mnuWHorizontal", "&Onder elkaar", "Vensters onder elkaar sorteren", "", 221},
        {"mnuBenchmark", "Bench&mark", "Benchmarks samenstellen en uitvoeren", "", 0},
        {"mnuBNExecute", "&Benchmark uitvoeren",
         "Doorrekenen van de constructies die opgenomen zijn in de benchmark lijst", "", 0},
        {"mnuHelp", "&Help", "Help en productondersteuning", "", 156},
        {"mnuHSubjects", "Help-&onderwerpen", "Inhoudsopgave van het helpbestand", "", 156},
        {"mnuHSupport", "&Productondersteuning", "Gegevens opvragen voor het verkrijgen van ondersteuning", "", 181},
        {"mnuHAbout", "&Info", "Info opvragen over het programma", "", 157},
    };
    for (const TRowExpect& r : rows) {
        SCOPED_TRACE(r.name);
        QAction* a = main->Action(QString::fromLatin1(r.name));
        ASSERT_NE(a, nullptr);
        // The captions of the recent-project items are not compared; their hints, shortcuts and
        // help numbers are.
        if (!QString::fromLatin1(r.name).startsWith(QLatin1String("mnuFProject"))) {
            EXPECT_EQ(a->text().toStdString(), r.caption);
        }
        EXPECT_EQ(a->statusTip().toStdString(), r.hint);
        // toString() gives the portable form of the key sequence, so "Ctrl+N" matches whatever the
        // language or platform of the desktop.
        EXPECT_EQ(a->shortcut().toString().toStdString(), r.shortcut);
        EXPECT_EQ(main->HelpContext(a), r.help);
    }

    // The menu bar in its order, and the File menu with its separators.
    QStringList bar;
    for (QAction* a : main->menuBar()->actions())
        bar << a->objectName();
    // Joining the names makes one comparison cover both the order and the completeness of the bar,
    // and a failure prints the whole bar.
    EXPECT_EQ(bar.join(u' ').toStdString(),
              "mnuFile mnuEdit mnuZoom mnuConstruction mnuTools mnuWindows mnuBenchmark mnuHelp");
    // The File menu as Alt+B opens it.
    QApplication::setActiveWindow(main.get());
    // B is the underlined letter of "&Bestand". The key reaches the menu bar because the main
    // window was made active just before.
    QTest::keyClick(main.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), main->Menu("mnuFile"));
    QStringList file;
    for (QAction* a : main->Menu("mnuFile")->actions())
        file << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    // The actions were read while the menu was open. It is closed before the comparison so that no
    // popup stays behind to catch later keys.
    main->Menu("mnuFile")->close();
    EXPECT_EQ(file.join(u' ').toStdString(),
              "mnuFNew mnuFOpen mnuFClose | mnuFSave mnuFSaveAs | mnuFExport | mnuFProperties | mnuFPrinterSetup "
              "mnuFPrintSetup mnuFPrintSelect mnuFPrintPreview mnuFPrint | mnuFProject01 mnuFProject02 "
              "mnuFProject03 mnuFProject04 | mnuFExit");
}

// The submenus, made when their parent menu is first shown.
const char* const kSubmenus[] = {"mnuFExport",  "mnuFPrintPreview",   "mnuFPrint", "mnuEWorld",    "mnuEConstruction",
                                  "mnuEGInput", "mnuEGPointerSelect", "mnuETable", "mnuCNewTable", "mnuCNewPlot"};

// The shortcuts of the menu items work before their menus were ever opened.
TEST_F(MainCommands, ShortcutsWorkBeforeTheirMenusWereOpened)
{
    Start();
    // No drawing or table is open here, so the edit and table actions are enabled by hand. The
    // shortcut of a disabled action would not fire.
    EnableAsChildren();
    platform::setNoPrinterForTests(true);  // the report print stops at its message
    QApplication::setActiveWindow(main.get());
    struct TCase {
        Qt::Key key;
        const char* item;
    };
    const TCase cases[] = {{Qt::Key_N, "mnuFNew"},    {Qt::Key_O, "mnuFOpen"},   {Qt::Key_S, "mnuFSave"},
                           {Qt::Key_X, "mnuECut"},    {Qt::Key_C, "mnuECopy"},   {Qt::Key_V, "mnuEPaste"},
                           {Qt::Key_T, "mnuETAddRow"}, {Qt::Key_P, "mnuFPReport"}};
    // Ctrl+P is the last case on purpose: the check after the loop reads the last message box,
    // which has to be the one about the missing printer.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* a = main->Action(QString::fromLatin1(c.item));
        ASSERT_TRUE(a->isEnabled());
        QSignalSpy triggered(a, &QAction::triggered);
        QTest::keyClick(main.get(), c.key, Qt::ControlModifier);
        // Exactly one signal per key. If two actions shared a shortcut, Qt would treat it as
        // ambiguous and trigger neither, and the count would be 0.
        EXPECT_EQ(triggered.count(), 1);
    }
    EXPECT_EQ(boxes->Last().text, "FOUT: Deze optie is alleen beschikbaar als er een printer is geïnstalleerd.");
    // No popup may be left open, and the submenus below must not exist yet. Together this shows
    // that the shortcuts hang on the actions and not on the menus that display them.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // None of this needed a submenu.
    for (const char* name : kSubmenus)
        EXPECT_EQ(main->findChild<QMenu*>(QString::fromLatin1(name)), nullptr) << name;
}

// The keyboard reaches every submenu as it reaches any menu: by arrows and Right, or by the
// underlined letters; the highlighted submenu's hint shows in the status bar.
TEST_F(MainCommands, SubmenusOpenFromTheKeyboardAndRunTheirItems)
{
    Start();
    QApplication::setActiveWindow(main.get());
    struct TCase {
        const char* what;
        Qt::Key menu;  // with Alt
        std::vector<const char*> submenus;
        const char* item;
        std::vector<Qt::Key> letters;  // instead of arrows, when given
    };
    // Each case names the path from the menu bar to one item. In the last one Alt+C opens
    // "&Constructie", A takes the submenu "Nieuw t&abelvenster" and P the item mnuCTProfiles
    // inside it.
    const TCase cases[] = {
        {"table window", Qt::Key_C, {"mnuCNewTable"}, "mnuCTNodes", {}},
        {"drawing window", Qt::Key_C, {"mnuCNewPlot"}, "mnuCPMomentDiagram", {}},
        {"two levels down", Qt::Key_W, {"mnuEGInput", "mnuEGPointerSelect"}, "mnuEGPMembers", {}},
        {"construction", Qt::Key_W, {"mnuEConstruction"}, "mnuECReverseX", {}},
        {"report print", Qt::Key_B, {"mnuFPrint"}, "mnuFPReport", {}},
        {"by letters", Qt::Key_C, {"mnuCNewTable"}, "mnuCTProfiles", {Qt::Key_A, Qt::Key_P}},
    };
    // The report case then ends at the message about the printer. What counts here is that the
    // item was triggered, not what it prints.
    platform::setNoPrinterForTests(true);
    // Presses Down until the item is highlighted. The limit of 40 presses ends the loop when the
    // item cannot be reached, and the final comparison then returns false, which fails the test
    // instead of hanging it.
    auto arrowTo = [](QMenu* menu, QAction* item) {
        for (int i = 0; i < 40 && menu->activeAction() != item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        return menu->activeAction() == item;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        QAction* item = main->Action(QString::fromLatin1(c.item));
        QSignalSpy triggered(item, &QAction::triggered);
        QTest::keyClick(main.get(), c.menu, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        if (!c.letters.empty()) {
            // The active popup is asked for again at each letter, because the first letter opens a
            // submenu and the next one has to go there.
            for (Qt::Key key : c.letters)
                QTest::keyClick(QApplication::activePopupWidget(), key);
        } else {
            for (const char* name : c.submenus) {
                QAction* submenu = main->Action(QString::fromLatin1(name));
                ASSERT_TRUE(arrowTo(menu, submenu)) << name;
                EXPECT_EQ(main->statusBar()->currentMessage(), submenu->statusTip()) << name;
                QTest::keyClick(menu, Qt::Key_Right);
                // Right opens the highlighted submenu, which becomes the active popup. The search
                // continues in it, so for "two levels down" the variable goes from the Edit menu
                // to mnuEGInput and then to mnuEGPointerSelect.
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                EXPECT_EQ(menu->objectName().toStdString(), name);
            }
            ASSERT_TRUE(arrowTo(menu, item));
            QTest::keyClick(menu, Qt::Key_Return);
        }
        EXPECT_EQ(triggered.count(), 1);
        // Running an item closes the whole chain of menus. The next case depends on it, since an
        // open popup would take its Alt key.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // What the cases left behind: a checked selection item, two tables from mnuCTNodes and
    // mnuCTProfiles, and one drawing from mnuCPMomentDiagram.
    EXPECT_TRUE(main->Action("mnuEGPMembers")->isChecked());
    EXPECT_NE(main->TInputForm(1), nullptr);
    EXPECT_NE(main->TInputForm(2), nullptr);
    EXPECT_NE(main->GCOutputForm(1), nullptr);
}

TEST_F(MainCommands, ToolBarButtonsInTheirGroups)
{
    Start();
    // An entry "|" stands for a separator between two groups and has no hint. The others give the
    // object name and the text that serves as both tool tip and status hint.
    const std::pair<const char*, const char*> buttons[] = {
        {"btnNew", "Nieuwe constructie"},
        {"btnOpen", "Constructie openen"},
        {"btnSave", "Constructie opslaan"},
        {"|", ""},
        {"btnPrint", "Afdrukken project"},
        {"btnPreview", "Afdrukvoorbeeld project"},
        {"sbPrintWindow", "Afdrukken vensterinhoud"},
        {"sbPreviewWindow", "Afdrukvoorbeeld vensterinhoud"},
        {"|", ""},
        {"btnCut", "Knippen"},
        {"btnCopy", "Kopiëren"},
        {"btnPaste", "Plakken"},
        {"|", ""},
        {"sbLoadCases", "Aantal belastinggevallen en combinaties instellen"},
        {"sbProperties", "Constructie instellingen"},
        {"sbTable", "Nieuw tabelvenster openen"},
        {"sbPlot", "Nieuw tekenvenster openen"},
        {"|", ""},
        {"sbZoomExtents", "Zoom in op totaal tekengebied"},
        {"sbZoomRect", "Zoom in op aan te geven gebied"},
        {"sbZoomIn", "Zoom in op aan te geven punt"},
        {"sbZoomOut", "Zoom uit om aan te geven punt"},
        {"sbZoomBack", "Zoom naar vorige stand"},
        {"|", ""},
        {"btnWinCascade", "Vensters trapsgewijs"},
        {"btnWinTileV", "Vensters onder elkaar"},
        {"btnWinTileH", "Vensters naast elkaar"},
        {"|", ""},
        {"btnHelp", "Help"},
    };
    const QList<QAction*> actions = main->findChild<QToolBar*>(QStringLiteral("tbMain"))->actions();
    // Has to be an ASSERT: the loop indexes the table with the positions of the tool bar, and a
    // bar with more actions would read past its end.
    ASSERT_EQ(actions.size(), qsizetype(std::size(buttons)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const auto& [name, hint] = buttons[i];
        SCOPED_TRACE(name);
        // Compared as a std::string, because == on two char pointers would compare addresses and
        // not the text.
        if (std::string(name) == "|") {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(actions[i]->objectName().toStdString(), name);
        EXPECT_EQ(actions[i]->toolTip().toStdString(), hint);
        EXPECT_EQ(actions[i]->statusTip().toStdString(), hint);
    }
}

TEST_F(MainCommands, CommandsWithoutTheirWindowStayDisabledWhateverTheRights)
{
    // Without factories there is no table or drawing window to open. They are cleared before
    // Start, so that the main window finds them missing when it first sets the state of its
    // actions.
    TfrmOswMain::GCOutputFactory = nullptr;
    TfrmOswMain::TInputFactory = nullptr;
    Start();
    for (const char* name : {"mnuCTNodes", "mnuCPMomentDiagram", "sbTable", "sbPlot"})
        EXPECT_FALSE(Enabled(name)) << name;
    // The graphical input window carries the world, mode and selection items.
    for (const char* name : {"mnuEWFit", "mnuEWMoveUp", "mnuEGPutNodes", "mnuEGPMembers", "mnuEGSettings"})
        EXPECT_TRUE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("mnuEWorld"));
    // Putting nodes is an input mode of its own, number 1, and its menu item shows the mode by its
    // check mark.
    Trigger("mnuEGPutNodes");
    EXPECT_EQ(gnGInputMode, 1);
    EXPECT_TRUE(main->Action("mnuEGPutNodes")->isChecked());
    // Choosing what can be selected also returns to the pointer mode, number 0. So mnuEGPointer
    // gets checked along with mnuEGPMembers, and mnuEGPutNodes loses its mark.
    Trigger("mnuEGPMembers");
    EXPECT_EQ(gnGInputMode, 0);
    EXPECT_TRUE(main->Action("mnuEGPMembers")->isChecked());
    EXPECT_TRUE(main->Action("mnuEGPointer")->isChecked());
    EXPECT_FALSE(main->Action("mnuEGPutNodes")->isChecked());
    // The rights enable what they govern, but never an item without its window.
    EXPECT_TRUE(Enabled("mnuFExport"));
    EXPECT_TRUE(Enabled("mnuFPrint"));
    for (const char* name : {"mnuFNew", "mnuFOpen", "mnuFSave", "mnuECClearNodes", "mnuECReverseX", "mnuTSettings",
                             "mnuHSupport", "mnuHAbout", "sbProperties", "mnuTDBMaterials", "mnuTDBProfiles",
                             "mnuTDBStandardLoadings"})
        EXPECT_TRUE(Enabled(name)) << name;
}

TEST_F(MainCommands, ZoomGoesToTheActiveDrawingOnly)
{
    Start();
    main->OpenGCOutput(4);
    EnableAsChildren();
    Trigger("mnuZIn");
    // One command comes from the menu and one from the tool bar; both have to end at the same
    // drawing.
    Trigger("sbZoomBack");
    // The new table becomes the active window while the drawing stays open. The zoom command after
    // it must not fall back to that drawing, so the log stays at two lines.
    main->OpenTInput(1);
    Trigger("mnuZExtents");  // a table window is active: nothing happens
    EXPECT_EQ(log, (std::vector<std::string>{"drawing in", "drawing back"}));
}

TEST_F(MainCommands, AnActivatedDrawingEnablesItsCommands)
{
    Start();
    // The counter is static and may still hold activations from earlier tests.
    TFakeDrawing::activations = 0;
    main->OpenGCOutput(4);
    // At least one, not exactly one: showing a new subwindow may activate it more than once. That
    // is also why the check for the table compares with the count just before it.
    EXPECT_GE(TFakeDrawing::activations, 1);
    const int before = TFakeDrawing::activations;
    main->OpenTInput(1);
    EXPECT_EQ(TFakeDrawing::activations, before);  // a table window is no drawing
}

TEST_F(MainCommands, CopyGoesToTheActiveTableOnly)
{
    Start();
    main->OpenGCOutput(4);
    // Opened after the drawing and therefore active, so both commands have to arrive here although
    // a drawing is open as well.
    main->OpenTInput(1);
    EnableAsChildren();
    Trigger("mnuECopy");
    Trigger("mnuETAddRow");
    EXPECT_EQ(log, (std::vector<std::string>{"table copy", "table add"}));

    // A drawing copies only when a printer is installed.
    log.clear();
    // With the drawing active again, the same copy command changes its receiver. The table stays
    // open and must get nothing.
    main->MdiArea()->setActiveSubWindow(main->GCOutputForm(1));
    platform::setNoPrinterForTests(true);
    Trigger("btnCopy");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(boxes->Last().text, "FOUT: Deze optie is alleen beschikbaar als er een printer is geïnstalleerd.");
    // Between the two clicks just the printer changes, so the refusal above can have no other
    // cause.
    platform::setNoPrinterForTests(false);
    Trigger("btnCopy");
    EXPECT_EQ(log, (std::vector<std::string>{"drawing copy"}));
}

TEST_F(MainCommands, ReportPrintNeedsAPrinterAndResults)
{
    Start();
    // The steps with calculable below rest on this: if the list selection asked for no results,
    // printing would not need a calculation and a failing one would prove nothing.
    ASSERT_TRUE(ListResultsRequired());
    int dialogs = 0;
    // Takes the place of the print dialog. It counts its calls and returns false, as a cancelled
    // dialog does, so nothing is printed. It refers to a local variable, which is why it is
    // removed at the end of the test.
    platform::setPrintDialogHandler([&dialogs](QPrinter&, QWidget*) {
        ++dialogs;
        return false;
    });
    platform::setNoPrinterForTests(true);
    Trigger("mnuFPReport");
    EXPECT_EQ(boxes->Last().text, "FOUT: Deze optie is alleen beschikbaar als er een printer is geïnstalleerd.");
    platform::setNoPrinterForTests(false);
    // Now the printer is there but the calculation fails. The command has to stop before the
    // dialog, so the count stays 0 until calculable is true again.
    calculable = false;
    Trigger("btnPrint");
    EXPECT_EQ(dialogs, 0);
    calculable = true;
    Trigger("btnPrint");
    EXPECT_EQ(dialogs, 1);
    // The main window has to be usable again after a print that was cancelled in the dialog.
    EXPECT_TRUE(main->isEnabled());
    platform::setPrintDialogHandler(nullptr);
}

// The printed lists: printer first, then results when the selection lists them, then the job
// (preview for the preview item, the print dialog for both).
TEST_F(MainCommands, ListPrintAndPreviewNeedAPrinterAndResults)
{
    Start();
    ASSERT_TRUE(ListResultsRequired());
    std::vector<std::string> seen;
    // Both handlers note their call and return false, which ends the job at that point. They refer
    // to the local list, so both are taken off again before the test ends.
    ReportSetPreview([&seen] {
        seen.push_back("preview");
        return false;
    });
    ReportSetPrintDialog([&seen](int type, TReportPrintChoice&) {
        seen.push_back("print " + std::to_string(type));
        return false;
    });
    platform::setNoPrinterForTests(true);
    Trigger("mnuFPLists");
    EXPECT_EQ(boxes->Last().text, "FOUT: Deze optie is alleen beschikbaar als er een printer is geïnstalleerd.");
    platform::setNoPrinterForTests(false);
    calculable = false;
    // With a failed calculation not even the preview may start, so the list stays empty.
    Trigger("mnuFPPLists");
    EXPECT_TRUE(seen.empty());
    calculable = true;
    Trigger("mnuFPPLists");
    Trigger("mnuFPLists");
    // The preview returned false, so no print dialog followed it. The second entry comes from
    // mnuFPLists, which goes to the print dialog directly.
    EXPECT_EQ(seen, (std::vector<std::string>{"preview", "print 2"}));
    ReportSetPreview(nullptr);
    ReportSetPrintDialog(nullptr);
}

TEST_F(MainCommands, ReportExportWritesTheChosenFileAndSaysSo)
{
    Start();
    // The project is saved first, because the proposed export name is built from the name and
    // folder of its file.
    ASSERT_EQ(main->SaveConstruction(Path("Portaal.OSW")), 0);
    const std::string pdf = Path("rapport.pdf");
    int dialogs = 0;
    QString proposed;
    // Runs in place of the modal dialog: it notes the proposal, selects another file and accepts.
    // The cast to QFileDialog holds because the one command triggered while this runner is set
    // opens a file dialog.
    TKvOpenDialog::SetRunner([&](QDialog& dialog) {
        ++dialogs;
        auto& files = static_cast<QFileDialog&>(dialog);
        // Has to be read before selectFile, which replaces the selection that holds the proposal.
        proposed = files.selectedFiles().value(0);
        files.selectFile(QString::fromStdString(pdf));
        return int(QDialog::Accepted);
    });
    Trigger("mnuFEReport");
    // Removed as soon as the command is done, since the runner refers to local variables of this
    // test.
    TKvOpenDialog::SetRunner(nullptr);
    EXPECT_EQ(dialogs, 1);
    // The first export of the session proposes the project's name in the project's folder.
    EXPECT_EQ(QFileInfo(proposed).absolutePath().toStdString(), folder);
    // completeBaseName leaves off just the last extension, so the check does not depend on which
    // file type the dialog proposes first.
    EXPECT_EQ(QFileInfo(proposed).completeBaseName(), QStringLiteral("Portaal"));
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    // A PDF file starts with these five characters. If the file does not exist, the read fails,
    // head keeps its five zero characters and the comparison fails as it should.
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    // Looks for the one word that tells success. It is not part of "mislukt", the word the DXF
    // export uses for a failure. The full text is printed when the check fails.
    EXPECT_NE(boxes->Last().text.find("gelukt"), std::string::npos) << boxes->Last().text;
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(MainCommands, ZoomWindowTakesTheActiveDrawingAsItsTarget)
{
    Start();
    // The graphical input window has a graph to zoom in, so once it is active the zoom window
    // command is enabled and takes that graph as its target.
    main->MdiArea()->setActiveSubWindow(main->GInputWindow());
    auto* input = dynamic_cast<TfrmGInput*>(main->GInputWindow()->widget());
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(Enabled("mnuZWindow"));
    Trigger("mnuZWindow");
    ASSERT_NE(frmZoom, nullptr);
    EXPECT_TRUE(frmZoom->isVisible());
    EXPECT_EQ(frmZoom->Target(), input->Graph());

    // Activation moves the target along: a drawing window's pane 1, none for a table window.
    ASSERT_TRUE(platform::Succeeded(platform::registerServerLibrary(LUMORA_LIBRARY_PATH)));
    // The recording drawings have no panes. For one window the factory is therefore swapped for
    // one that makes a TfrmGCOutput, and it is put back right after the command.
    const auto fakeDrawings = TfrmOswMain::GCOutputFactory;
    TfrmOswMain::GCOutputFactory = [](int, int) { return new TfrmGCOutput(&gpConstruction); };
    Trigger("sbPlot");
    TfrmOswMain::GCOutputFactory = fakeDrawings;
    auto* drawing = dynamic_cast<TfrmGCOutput*>(main->GCOutputForm(1)->widget());
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(drawing->Pane(1), nullptr);
    // The new drawing is already active, and activating an active subwindow changes nothing. Going
    // to the input window and back forces a true change of activation, which is what moves the
    // target.
    main->MdiArea()->setActiveSubWindow(main->GInputWindow());
    main->MdiArea()->setActiveSubWindow(main->GCOutputForm(1));
    EXPECT_EQ(frmZoom->Target(), drawing->Pane(1));
    Trigger("mnuCTNodes");
    // A table has nothing to zoom, so the target has to become null. Keeping the old one would let
    // the zoom window go on working on a drawing that is no longer active.
    main->MdiArea()->setActiveSubWindow(main->TInputForm(1));
    EXPECT_EQ(frmZoom->Target(), nullptr);
    frmZoom->hide();
}

TEST_F(MainCommands, NewDrawingOfAProjectThatCannotBeCalculatedOpensNothing)
{
    Start();
    calculable = false;
    // Both commands show results and so need a calculation first. When it fails, no window may be
    // left behind, neither a drawing nor a table.
    Trigger("sbPlot");
    Trigger("mnuCTSupportForces");
    EXPECT_EQ(main->GCOutputForm(1), nullptr);
    EXPECT_EQ(main->TInputForm(1), nullptr);
    Trigger("mnuCTNodes");  // an input table needs no results
    EXPECT_NE(main->TInputForm(1), nullptr);
    calculable = true;
    // The refusal leaves no trace: with a working calculation the same button opens a drawing, and
    // it gets number 1, so the earlier attempt did not use up a number.
    Trigger("sbPlot");
    EXPECT_NE(main->GCOutputForm(1), nullptr);
}

TEST_F(MainCommands, DxfExportProposesTheNameWithoutItsExtension)
{
    // The folder name contains a dot as well. The extension has to be cut from the file name
    // alone; a cut at the first dot would lose part of the folder.
    std::filesystem::create_directories(Path("j.doe"));
    saveName = Path("j.doe/p.OSW");
    Start();
    Trigger("mnuFSaveAs");
    ASSERT_EQ(main->FileName(), saveName);
    main->OpenGCOutput(4);
    EnableAsChildren();

    // A name without extension gets ".DXF" in capitals. The name further down already ends in
    // ".dxf" and is kept as typed, which the text of the question shows.
    saveName = Path("j.doe/plot");
    Trigger("mnuFEDXF");
    EXPECT_EQ(proposedName, Path("j.doe/p"));
    EXPECT_EQ(log, (std::vector<std::string>{"drawing dxf " + Path("j.doe/plot.DXF")}));

    // An existing file is overwritten only after Yes.
    log.clear();
    saveName = Path("j.doe/plot.dxf");
    // The stream is a temporary that closes at the end of this statement, so the file is on disk
    // before the export looks for it.
    std::ofstream(saveName) << "old";
    // The answer 7 declines, so the question is asked but no write reaches the drawing. The answer
    // 6 further down accepts.
    boxes->Answer(7);
    Trigger("mnuFEDXF");
    EXPECT_EQ(boxes->Last().text, "Wilt u het bestand \"" + saveName + "\" overschrijven ?");
    EXPECT_TRUE(log.empty());

    // A failed write is reported.
    dxfResult = -1;
    // A new drawing is needed, because the open one still holds the result 0 it copied when it was
    // made.
    main->OpenGCOutput(4);
    boxes->Answer(6);
    Trigger("mnuFEDXF");
    // The file from the step before still exists, so the question about overwriting comes first.
    // The failure is reported after it and is therefore the last box.
    EXPECT_EQ(boxes->Last().text, "FOUT: Exporteren naar bestand \"" + saveName + "\" is mislukt");
}

TEST_F(MainCommands, DeleteLooseNodes)
{
    struct TCase {
        const char* name;
        int nodes;
        bool member;
        int left;
        const char* message;
    };
    // Two nodes without a member are both loose, yet one stays: a construction keeps at least one
    // node. Of five nodes beside one member the two at its ends stay and three go. The three cases
    // also cover the three forms of the message: none, singular and plural.
    const TCase cases[] = {
        {"none loose", 2, true, 2, "Er zijn geen knopen verwijderd"},
        {"two unconnected nodes", 2, false, 1, "Er is 1 knoop verwijderd."},
        {"three loose beside a member", 5, true, 2, "Er zijn 3 knopen verwijderd."},
    };
    Start();
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        // A case that removed nodes leaves the project marked as changed. The flag is set so that
        // FileNew starts from a project with nothing left to save.
        gpConstruction->CSetProjectIsSaved(true);
        main->FileNew();
        // Taken after FileNew and anew for each case, so the reference belongs to the construction
        // that is current now.
        TConstruction& c = *gpConstruction;
        // Without a member the nodes are added one at a time: CSetNum raises the count to i and
        // returns the node's number, and x = i keeps the nodes apart.
        if (t.member)
            BuildFrame(c, t.nodes);
        else
            for (int i = 1; i <= t.nodes; ++i)
                c.CSetNodeX(c.CSetNum(ikNode, i), i);
        // Both flags are set after the building, so that the command alone can have cleared them
        // by the time they are checked.
        c.CSetProjectIsSaved(true);
        c.CSetProjectCalculated(true);
        Trigger("mnuECClearNodes");
        EXPECT_EQ(boxes->Last().text, t.message);
        EXPECT_EQ(c.CGetNum(ikNode), t.left);
        const bool removed = t.left < t.nodes;
        // Just a true removal marks the project as changed and drops its results. In the case
        // "none loose" both flags have to stay set.
        EXPECT_EQ(c.CGetProjectIsSaved(), !removed);
        EXPECT_EQ(c.CGetProjectCalculated(), !removed);
    }
}

TEST_F(MainCommands, MirrorMarksTheProjectChanged)
{
    Start();
    BuildFrame(*gpConstruction);
    gpConstruction->CSetProjectIsSaved(true);
    // Read before the command, because the mirroring changes the coordinates in the construction
    // itself. The saved flag alone would not show that anything had moved.
    const double x2 = gpConstruction->CGetNodeX(2);
    Trigger("mnuECReverseX");
    EXPECT_FALSE(gpConstruction->CGetProjectIsSaved());
    EXPECT_NE(gpConstruction->CGetNodeX(2), x2);
}

TEST_F(MainCommands, SettingsOkUpdatesUnitsAndSectionsOfOpenWindows)
{
    Start();
    main->OpenGCOutput(4);
    main->OpenTInput(2);
    const int steps = gnMemberAnalysisSteps;
    // Seven sections more than the program setting. The difference shows when the setting is
    // copied into the construction: it survives Cancel and is gone after OK.
    gpConstruction->SetNumSnedes(steps + 7);

    // Cancel changes nothing.
    frmSetupUnits->mbUnitsChanged = true;
    // Trigger returns after the modal dialog has closed, so the answer has to be queued
    // beforehand. The timer of 0 ms fires in the event loop that the dialog runs.
    QTimer::singleShot(0, frmSetup, [] { frmSetup->reject(); });
    Trigger("mnuTSettings");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(gpConstruction->GetNumSnedes(), steps + 7);

    // The mark that the units changed is still set, since Cancel did not touch it. OK passes it on
    // to both open windows, one line each in the log, and then clears it.
    QTimer::singleShot(0, frmSetup, [] { frmSetup->OKClick(); });
    Trigger("mnuTSettings");
    EXPECT_EQ(log, (std::vector<std::string>{"drawing units", "table units"}));
    EXPECT_FALSE(frmSetupUnits->mbUnitsChanged);
    EXPECT_EQ(gpConstruction->GetNumSnedes(), steps);
}

TEST_F(MainCommands, LoadCasesOkMarksTheProjectChangedEvenUnchanged)
{
    Start();
    ASSERT_TRUE(Enabled("sbLoadCases"));
    // Set so that a change of the flag shows. Cancel has to leave it set, and the second half of
    // the test depends on that starting point.
    gpConstruction->CSetProjectIsSaved(true);
    QTimer::singleShot(0, frmLoadCases, [] { frmLoadCases->reject(); });
    Trigger("mnuECLoadcases");
    EXPECT_TRUE(gpConstruction->CGetProjectIsSaved());

    // OK is pressed with nothing edited, through a click on the button, so its connection to the
    // dialog is exercised too. That alone has to mark the project as changed.
    QTimer::singleShot(0, frmLoadCases, [] { QTest::mouseClick(frmLoadCases->btnOK, Qt::LeftButton); });
    Trigger("sbLoadCases");
    EXPECT_FALSE(gpConstruction->CGetProjectIsSaved());
}

TEST_F(MainCommands, LibraryEditorCommandsShowTheirEditors)
{
    Start();
    // The casts bring the three editor classes to one pointer type. The pairs then have the same
    // type, which the braced list needs for the loop.
    for (const auto& [command, editor] : {std::pair{"mnuTDBMaterials", static_cast<QDialog*>(frmMaterials)},
                                          std::pair{"mnuTDBProfiles", static_cast<QDialog*>(frmProfiles)},
                                          std::pair{"mnuTDBStandardLoadings", static_cast<QDialog*>(frmStandardLoadings)}}) {
        SCOPED_TRACE(command);
        ASSERT_NE(editor, nullptr);
        bool shown = false;
        // Visibility has to be noted while the dialog runs, because it is hidden again when
        // Trigger returns. The pointer gets a name of its own in the capture, since before C++20 a
        // lambda cannot capture a structured binding.
        QTimer::singleShot(0, editor, [dialog = editor, &shown] {
            shown = dialog->isVisible();
            dialog->reject();
        });
        Trigger(command);
        EXPECT_TRUE(shown);
    }
}

TEST_F(MainCommands, RightsHoldAgainstTheEnablingOfChildWindows)
{
    // Takes printing and exporting out of the rights 1015 and leaves the rest. This comes before
    // Start, so that the main window works with the reduced rights from the beginning.
    gUserRights = WithUserRight(WithUserRight(1015, urPrint, false), urExport, false);
    Start();
    main->OpenGCOutput(4);
    // These two calls ask for everything, as an active drawing does. The right to print or export
    // has to win over such a request, however late it comes.
    main->EnablePrintWindowButtons(true, true);
    main->EnableExportButtons(true, true);
    for (const char* name : {"mnuFPWindow", "sbPrintWindow", "mnuFPrint", "btnPrint", "mnuFEDXF", "mnuFEWMF"})
        EXPECT_FALSE(Enabled(name)) << name;
    // Previewing does not fall under the right to print, so the preview items follow the request
    // of the drawing. Saving is not affected either.
    for (const char* name : {"mnuFPPWindow", "sbPreviewWindow", "mnuFSave", "btnSave"})
        EXPECT_TRUE(Enabled(name)) << name << " " << log.size();
    // The rights are global and would carry over into the next test.
    gUserRights = 1015;
}

// The program's save dialog: Enter on the proposed name (a project name without its extension)
// gives the name with the extension of the dialog's file type, not that of a project.
TEST(SaveFileDialog, EnterAddsTheExtensionOfTheFileType)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is new and empty, so no question about overwriting can come between Enter and the
    // result.
    const std::string proposed = dir.path().toStdString() + "/TweeBouwlagen";
    // The expected extension is the first pattern of the filter, in its own spelling: "(*.OSW
    // *.osw)" gives ".OSW".
    struct Row {
        const char* filter;
        const char* expected;
    } rows[] = {{"DXF bestanden (*.DXF)", "/TweeBouwlagen.DXF"},
                {"WMF bestanden (*.WMF)", "/TweeBouwlagen.WMF"},
                {"Quendal Windows (*.OSW *.osw)", "/TweeBouwlagen.OSW"}};
    for (const Row& r : rows) {
        // Enter in the name field until the dialog has taken it: a dialog still reading its folder
        // may ignore the first. Only there: Enter in the folder list or the history opens a folder.
        QTimer press;
        // SaveFileDialog does not return until its dialog closes, so the key has to come from a
        // timer that runs in the dialog's event loop. The dialog is not handed out and is
        // therefore looked up as the active modal widget.
        QObject::connect(&press, &QTimer::timeout, [] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A tick that comes before the dialog is on screen, or while it is closing, does
            // nothing, and the next one tries again.
            if (!dialog || !dialog->isVisible())
                return;
            // This is the object name of the name field in Qt's own file dialog. A native dialog
            // has no such child, so no key would be sent and the dialog would stay open.
            if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                QTest::keyClick(field, Qt::Key_Return);
        });
        // One try every 20 ms. The timer is local to the loop body and stops when it is destroyed,
        // so no late Enter reaches the dialog of the next row.
        press.start(20);
        const std::string name = TfrmOswMain::SaveFileDialog(nullptr, "Opslaan", dir.path().toStdString(), proposed,
                                                             r.filter);
        EXPECT_EQ(name, dir.path().toStdString() + r.expected) << r.filter;
    }
}

// Help > Help-onderwerpen, Hoe help te gebruiken and the toolbar's help button without a help
// folder beside the program: the user is told that no help is installed.
TEST_F(MainCommands, HelpWithoutHelpFolderSaysSo)
{
    Start();
    // The messages below appear just when no help is installed, so the test stops here if a help
    // folder does lie beside the program.
    ASSERT_FALSE(KvHelpFile->HelpInstalled());
    QApplication::setActiveWindow(main.get());
    // The ï is written as its UTF-8 bytes C3 AF. A hex escape runs on for as long as hex digits
    // follow; here the n after AF ends it, so the literal needs no split.
    const std::string text = "Er is geen help ge\xC3\xAFnstalleerd.";
    // Expects exactly one box since the last call and clears the list, so each way to the help is
    // counted on its own. With no box it returns an empty text, which avoids asking for a last box
    // that is not there and still fails the caller's comparison.
    const auto lastBox = [this](const std::string& what) -> std::string {
        EXPECT_EQ(boxes->Shown().size(), 1u) << what;
        if (boxes->Shown().empty())
            return {};
        // The mask 0xF0 picks the icon bits out of the message box flags and leaves the buttons
        // out of the comparison.
        EXPECT_EQ(boxes->Last().flags & 0xF0u, platform::kMbIconInformation) << what;
        const std::string shown = boxes->Last().text;
        boxes->Clear();
        return shown;
    };
    // H is the underlined letter of "&Help" and O that of "Help-&onderwerpen", so the item is
    // reached as a user would reach it and not through its action.
    QTest::keyClick(main.get(), Qt::Key_H, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_O);
    EXPECT_EQ(lastBox("Help-onderwerpen"), text);

    QTest::keyClick(main.get(), Qt::Key_H, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_G);
    EXPECT_EQ(lastBox("Hoe help te gebruiken"), text);

    auto* tools = main->findChild<QToolBar*>(QStringLiteral("tbMain"));
    ASSERT_NE(tools, nullptr);
    // The click goes to the widget that the tool bar made for the action, which tests the button
    // itself. The result is null when the action is not on the bar, hence the ASSERT before
    // clicking.
    QWidget* button = tools->widgetForAction(main->Action(QStringLiteral("btnHelp")));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(lastBox("tool button"), text);
}
