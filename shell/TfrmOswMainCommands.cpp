// Main window: the menus and the tool bar made from one table, and the commands behind them.
#include "shell/TfrmOswMain.h"

#include "graphics/OswGInput.h"
#include "graphics/OswZoom.h"
#include "graphics/TOswGraphicCommands.h"
#include "graphics/output/TfrmGCOutput.h"
#include "library/TKvGlobals.h"
#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/VekLibGui.h"
#include "model/OswMirror.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/Printers.h"
#include "reports/content/OswReport.h"
#include "reports/content/TOswReportDumpFile.h"
#include "reports/export/KvDisplayExport.h"
#include "reports/preview/TKvReportPreviewDlg.h"
#include "reports/content/TfrmPrintSelect.h"
#include "reports/printing/OswPrinter.h"
#include "reports/printing/OswReport.h"
#include "reports/printing/OswPrintSetup.h"
#include "shell/OswToolIcons.h"
#include "shell/OswUserRights.h"
#include "shell/TfrmBenchmark.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmSetup.h"
#include "shell/TfrmSetupUnits.h"
#include "shell/TfrmSupport.h"
#include "shell/TfrmVMessages.h"
#include "tables/TOswTableCommands.h"
#include "tables/dialogs/TfrmLoadCases.h"
#include "tables/editors/TfrmMaterials.h"
#include "tables/editors/TfrmProfiles.h"
#include "tables/editors/TfrmStandardLoadings.h"
#include "tables/lists/OswListSelection.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

// CreateMenus() treats the kinds differently. A Menu row with an empty parent becomes a QMenu in
// the menu bar at once. A Menu row inside another menu becomes a plain item whose menu is made
// later by Menu(). A Separator row gets no name. A Button row gets an icon and a tool tip where an
// Item row may get a shortcut.
enum class TRow { Menu, Item, Separator, Button };

// What an item needs before it can work; without it the item stays disabled.
// ActiveDrawing: a drawing (or the graphical input) window must be the active child;
// ActivePrintable: that, or the messages window.
enum class TNeeds { Nothing, Handler, TableWindows, DrawingWindows, LoadCasesDialog, ActiveDrawing, ActivePrintable,
                    LibraryEditors };
// Relies on LibraryEditors staying the last enumerator: its value 7 gives a size of 8 for the
// array in UpdateAvailability(), which is indexed by the enumerator's value. A new need goes
// before it, together with a case in NeedMet().
constexpr int kNumNeeds = int(TNeeds::LibraryEditors) + 1;

// One row of the table below, read from top to bottom by CreateMenus(). The row of a submenu must
// stand before the rows of its items, because those items take the submenu's action as their owner
// and look it up by name. Names and parents are read as Latin-1, captions and hints as UTF-8, so
// accented letters belong in the latter two.
struct TMenuRow {
    TRow row;
    // The key under which the action, its help context and its need are stored, so it must be
    // unique among menus, items and buttons. For a button it also selects the icon. Separators
    // leave it empty and are not registered.
    const char* name;
    const char* parent;  // "" the menu bar, "tbMain" the tool bar, else a menu
    const char* caption;
    const char* hint;
    // Used for Item rows, "" for none. CreateMenus() does not read it for buttons, so a command
    // that stands in both the menu and the tool bar has its shortcut on the menu item. Qt treats
    // one shortcut on two enabled actions as ambiguous and triggers neither.
    const char* shortcut;
    // 0 means no help context of its own; F1 on such an item falls back to the context of the menu
    // it stands in.
    int help;
    // When this is null the need of the row is ignored and TNeeds::Handler is stored instead, so
    // the item stays disabled until SetCommandHandler() supplies a command.
    void (TfrmOswMain::*click)();
    TNeeds needs = TNeeds::Nothing;
};

using M = TfrmOswMain;
// Short names for the table alone. Inside the members of TfrmOswMain the name Menu finds the
// method Menu(), which is why CreateMenus() writes TRow::Menu in full.
constexpr TRow Menu = TRow::Menu;
constexpr TRow Item = TRow::Item;
constexpr TRow Sep = TRow::Separator;
constexpr TRow Button = TRow::Button;

// Every menu, item and tool button in display order. An item without a handler belongs to a
// window or dialog that the program does not have yet and is disabled.
const TMenuRow kMenuRows[] = {
    {Menu, "mnuFile", "", "&Bestand", "Opslaan, opladen en afdrukken van de constructie", "", 125, nullptr},
    {Item, "mnuFNew", "mnuFile", "&Nieuw", "Nieuwe constructie aanmaken", "Ctrl+N", 100, &M::FileNew},
    {Item, "mnuFOpen", "mnuFile", "&Openen...", "Bestaande constructie openen", "Ctrl+O", 139, &M::FileOpen},
    {Item, "mnuFClose", "mnuFile", "&Sluiten", "Huidige constructie sluiten", "", 141, &M::FileClose},
    {Sep, "", "mnuFile", "", "", "", 0, nullptr},
    {Item, "mnuFSave", "mnuFile", "O&pslaan", "Huidige constructie opslaan", "Ctrl+S", 140, &M::FileSave},
    {Item, "mnuFSaveAs", "mnuFile", "Ops&laan als...", "Huidige constructie opslaan onder andere naam", "", 140,
     &M::FileSaveAs},
    {Sep, "", "mnuFile", "", "", "", 0, nullptr},
    {Menu, "mnuFExport", "mnuFile", "E&xporteren", "Inhoud van vensters of rapport exporteren", "", 0, nullptr},
    {Item, "mnuFEReport", "mnuFExport", "&Rapport...", "Rapport exporteren naar verschillende formaten", "", 0,
     &M::mnuFEReportClick},
    {Item, "mnuFEDXF", "mnuFExport", "Actieve Venster &DXF...",
     "Inhoud van actieve venster exporteren naar DXF formaat", "", 0, &M::mnuFEDXFClick, TNeeds::ActiveDrawing},
    {Item, "mnuFEWMF", "mnuFExport", "Actieve Venster &WMF...",
     "Inhoud van actieve venster exporteren naar WMF formaat", "", 0, &M::mnuFEWMFClick, TNeeds::ActiveDrawing},
    {Sep, "", "mnuFile", "", "", "", 0, nullptr},
    {Item, "mnuFProperties", "mnuFile", "&Eigenschappen", "Instellen constructie gegevens", "", 132,
     &M::mnuFPropertiesClick},
    {Sep, "", "mnuFile", "", "", "", 0, nullptr},
    {Item, "mnuFPrinterSetup", "mnuFile", "Printer &instellingen...", "Printer instellingen veranderen", "", 0,
     &M::mnuFPrinterSetupClick},
    {Item, "mnuFPrintSetup", "mnuFile", "Afdruk ins&tellingen...", "Afdruk instellingen veranderen", "", 102,
     &M::mnuFPrintSetupClick},
    {Item, "mnuFPrintSelect", "mnuFile", "Afdruk sele&ctie...", "Afdrukselectie veranderen", "", 107,
     &M::mnuFPrintSelectClick},
    {Menu, "mnuFPrintPreview", "mnuFile", "A&fdrukvoorbeeld", "Afdrukvoorbeeld op scherm tonen", "", 117, nullptr},
    {Item, "mnuFPPReport", "mnuFPrintPreview", "&Rapport",
     "Afdrukvoorbeeld rapport voor huidige constructie op scherm tonen", "", 0, &M::mnuFPPReportClick},
    {Item, "mnuFPPWindow", "mnuFPrintPreview", "&Venster",
     "Afdrukvoorbeeld van inhoud van actieve venster op scherm tonen", "", 118, &M::mnuFPPWindowClick,
     TNeeds::ActiveDrawing},
    {Item, "mnuFPPLists", "mnuFPrintPreview", "&Lijsten",
     "Afdrukvoorbeeld invoer- en resultatenlijsten op scherm tonen", "", 117, &M::mnuFPPListsClick},
    {Menu, "mnuFPrint", "mnuFile", "Af&drukken", "Uitvoer naar printer", "", 112, nullptr},
    {Item, "mnuFPReport", "mnuFPrint", "&Rapport...", "Rapport voor huidige constructie afdrukken", "Ctrl+P", 0,
     &M::mnuFPReportClick},
    {Item, "mnuFPWindow", "mnuFPrint", "&Venster...", "Inhoud van actieve venster afdrukken", "", 0,
     &M::mnuFPWindowClick, TNeeds::ActivePrintable},
    {Item, "mnuFPLists", "mnuFPrint", "&Lijsten...", "Invoer- en resultatenlijsten afdrukken", "", 112,
     &M::mnuFPListsClick},
    {Sep, "", "mnuFile", "", "", "", 0, nullptr},
    // The four recent files follow here (made by CreateMenus), then mnuFLine04 and Exit.
    {Item, "mnuFExit", "mnuFile", "&Afsluiten", "Programma afsluiten", "", 125, &M::FileExit},

    {Menu, "mnuEdit", "", "Be&werken", "Bewerken van de constructie", "", 126, nullptr},
    {Item, "mnuEUndo", "mnuEdit", "Ongedaan maken", "", "Ctrl+Z", 126, nullptr},
    {Item, "mnuERedo", "mnuEdit", "Opnieuw", "", "", 126, nullptr},
    {Item, "mnuECut", "mnuEdit", "K&nippen", "Knippen naar klembord (alleen voor tabellen)", "Ctrl+X", 126,
     &M::mnuECutClick},
    {Item, "mnuECopy", "mnuEdit", "&Kopiëren", "Kopiëren naar klembord (alleen voor tabellen)", "Ctrl+C", 126,
     &M::mnuECopyClick},
    {Item, "mnuEPaste", "mnuEdit", "&Plakken", "Plakken vanuit klembord (alleen voor tabellen)", "Ctrl+V", 126,
     &M::mnuEPasteClick},
    {Sep, "", "mnuEdit", "", "", "", 0, nullptr},
    {Menu, "mnuEWorld", "mnuEdit", "&Wereld", "Wereld instellen", "", 224, nullptr},
    {Item, "mnuEWFit", "mnuEWorld", "Rondom constructie", "Wereld instellen rondom de constructie", "", 224, nullptr,
     TNeeds::Handler},
    {Item, "mnuEWSet", "mnuEWorld", "Instellen", "Wereld numeriek instellen", "", 224, nullptr, TNeeds::Handler},
    {Sep, "", "mnuEWorld", "", "", "", 0, nullptr},
    {Item, "mnuEWLarger", "mnuEWorld", "Vergroot", "Wereld rondom vergroten met 1 raster interval", "", 224, nullptr,
     TNeeds::Handler},
    {Item, "mnuEWHLarger", "mnuEWorld", "Vergroot horizontaal",
     "Wereld horizontaal aan beide kanten vergroten met 1 raster interval", "", 224, nullptr, TNeeds::Handler},
    {Item, "mnuEWVLarger", "mnuEWorld", "Vergroot Verticaal",
     "Wereld verticaal aan beide kanten vergroten met 1 raster interval", "", 224, nullptr, TNeeds::Handler},
    {Sep, "", "mnuEWorld", "", "", "", 0, nullptr},
    {Item, "mnuEWSmaller", "mnuEWorld", "Verklein", "Wereld rondom verkleinen met 1 raster interval", "", 224,
     nullptr, TNeeds::Handler},
    {Item, "mnuEWHSmaller", "mnuEWorld", "Verklein horizontaal",
     "Wereld horizontaal aan beide kanten verkleinen met 1 raster interval", "", 224, nullptr, TNeeds::Handler},
    {Item, "mnuEWVSmaller", "mnuEWorld", "Verklein verticaal",
     "Wereld verticaal aan beide kanten verkleinen met 1 raster interval", "", 224, nullptr, TNeeds::Handler},
    {Sep, "", "mnuEWorld", "", "", "", 0, nullptr},
    {Item, "mnuEWMoveLeft", "mnuEWorld", "Verschuif naar links", "Wereld 1 raster interval naar links verschuiven",
     "", 224, nullptr, TNeeds::Handler},
    {Item, "mnuEWMoveRight", "mnuEWorld", "Verschuif naar rechts",
     "Wereld 1 raster interval naar rechts verschuiven", "", 224, nullptr, TNeeds::Handler},
    {Item, "mnuEWMoveUp", "mnuEWorld", "Verschuif omhoog", "Wereld 1 raster interval omhoog verschuiven", "", 224,
     nullptr, TNeeds::Handler},
    {Item, "mnuEWMoveDown", "mnuEWorld", "Verschuif omlaag", "Wereld 1 raster interval omlaag verschuiven", "", 224,
     nullptr, TNeeds::Handler},
    {Menu, "mnuEConstruction", "mnuEdit", "&Constructie", "Constructie aanpassen", "", 126, nullptr},
    {Item, "mnuECClearNodes", "mnuEConstruction", "Losse knopen verwijderen",
     "Verwijder knopen die niet aan staven vastzitten", "", 126, &M::mnuECClearNodesClick},
    {Item, "mnuECLoadcases", "mnuEConstruction", "&Belastinggevallen/combinaties",
     "Instellen aantal belastinggevallen en combinaties", "", 122, &M::mnuECLoadcasesClick,
     TNeeds::LoadCasesDialog},
    {Item, "mnuECReverseX", "mnuEConstruction", "Omkeren in &X-richting", "Omkeren in X-richting", "", 0,
     &M::mnuECReverseXClick},
    {Item, "mnuECReverseY", "mnuEConstruction", "Omkeren in &Y-richting", "Omkeren in Y-richting", "", 0,
     &M::mnuECReverseYClick},
    {Menu, "mnuEGInput", "mnuEdit", "&Grafische invoer", "Grafisch invoervenster acties", "", 126, nullptr},
    {Menu, "mnuEGPointerSelect", "mnuEGInput", "Selectie mode kiezen",
     "Instellen welke elementen geselecteerd kunnen worden in bewerken mode", "", 205, nullptr},
    {Item, "mnuEGPAll", "mnuEGPointerSelect", "&Alles selecteerbaar", "", "", 126, nullptr, TNeeds::Handler},
    {Item, "mnuEGNodes", "mnuEGPointerSelect", "Alleen &knopen selecteerbaar", "", "", 126, nullptr,
     TNeeds::Handler},
    {Item, "mnuEGPMembers", "mnuEGPointerSelect", "Alleen &staven selecteerbaar", "", "", 126, nullptr,
     TNeeds::Handler},
    {Item, "mnuEGPSupports", "mnuEGPointerSelect", "Alleen &opleggingen selecteerbaar", "", "", 126, nullptr,
     TNeeds::Handler},
    {Item, "mnuEGPPrescDisps", "mnuEGPointerSelect", "Alleen &voorg. verpl. selecteerbaar", "", "", 126, nullptr,
     TNeeds::Handler},
    {Item, "mnuEGPNodeLoads", "mnuEGPointerSelect", "Alleen k&noopbelastingen selecteerbaar", "", "", 126, nullptr,
     TNeeds::Handler},
    {Item, "mnuEGPmemberLoads", "mnuEGPointerSelect", "Alleen s&taafbelastingen selecteerbaar", "", "", 126,
     nullptr, TNeeds::Handler},
    {Sep, "", "mnuEGInput", "", "", "", 0, nullptr},
    {Item, "mnuEGPointer", "mnuEGInput", "Constructie bewerken",
     "Instellen bewerken mode voor het grafisch invoer venster", "", 126, nullptr, TNeeds::Handler},
    {Item, "mnuEGPutNodes", "mnuEGInput", "Knopen plaatsen", "Begin met knopen plaatsen", "", 126, nullptr,
     TNeeds::Handler},
    {Item, "mnuEGPutMembers", "mnuEGInput", "Staven plaatsen", "Begin met staven plaatsen", "", 126, nullptr,
     TNeeds::Handler},
    {Item, "mnuEGPutSupports", "mnuEGInput", "Opleggingen plaatsen", "Begin met opleggingen plaatsen", "", 126,
     nullptr, TNeeds::Handler},
    {Item, "mnuEGPutPrescDisps", "mnuEGInput", "Voorgeschreven verplaatsingen plaatsen",
     "Begin met voorgeschreven verplaatsingen plaatsen", "", 126, nullptr, TNeeds::Handler},
    {Item, "mnuEGPutNodeLoads", "mnuEGInput", "Knoopbelastingen plaatsen", "Begin met knoopbelastingen plaatsen", "",
     126, nullptr, TNeeds::Handler},
    {Item, "mnuEGPutMemberLoads", "mnuEGInput", "Staafbelastingen plaatsen", "Begin met staafbelastingen plaatsen",
     "", 126, nullptr, TNeeds::Handler},
    {Sep, "", "mnuEGInput", "", "", "", 0, nullptr},
    {Item, "mnuEGSettings", "mnuEGInput", "Instellingen veranderen",
     "Instellingen voor het grafisch invoervenster veranderen", "", 154, nullptr, TNeeds::Handler},
    {Menu, "mnuETable", "mnuEdit", "&Tabel venster", "Tabelvenster acties", "", 126, nullptr},
    {Item, "mnuETInsertRow", "mnuETable", "&Invoegen rij",
     "Voeg een rij in, in het tabelvenster dat actief is, voor de rij, waar de tabelcursor zich bevindt", "", 126,
     &M::mnuETInsertRowClick},
    {Item, "mnuETAddRow", "mnuETable", "&Toevoegen rij",
     "Voeg een rij toe aan het eind, in het tabelvenster dat actief is", "Ctrl+T", 126, &M::mnuETAddRowClick},
    {Item, "mnuETDelRow", "mnuETable", "&Verwijderen rij(en)", "Verwijder de geselecteerde rij(en)", "", 126,
     &M::mnuETDelRowClick},

    {Menu, "mnuZoom", "", "&Zoom", "Zoomacties op actieve grafische venster", "", 225, nullptr},
    {Item, "mnuZExtents", "mnuZoom", "Zoom &totale wereld", "Zoom in op totaal tekengebied", "", 225,
     &M::sbZoomExtentsClick},
    {Item, "mnuZRect", "mnuZoom", "Zoom &gebied", "Zoom in op aan te geven gebied", "", 225, &M::sbZoomRectClick},
    {Item, "mnuZIn", "mnuZoom", "Zoom &in om punt", "Zoom in op aan te geven punt", "", 225, &M::sbZoomInClick},
    {Item, "mnuZOut", "mnuZoom", "Zoom &uit om punt", "Zoom uit op aan te geven punt", "", 225, &M::sbZoomOutClick},
    {Item, "mnuZBack", "mnuZoom", "Zoom naar &vorige stand", "Zoom naar vorige stand", "", 225, &M::sbZoomBackClick},
    {Sep, "", "mnuZoom", "", "", "", 0, nullptr},
    {Item, "mnuZWindow", "mnuZoom", "&Zoom venster", "Overzicht van de wereld met het zichtbare deel tonen", "", 225,
     &M::mnuZWindowClick, TNeeds::ActiveDrawing},

    {Menu, "mnuConstruction", "", "&Constructie", "Openen nieuwe vensters", "", 138, nullptr},
    {Item, "mnuCGInput", "mnuConstruction", "&Grafische invoer", "Grafisch invoer scherm activeren", "", 155,
     &M::mnuCGInputClick},
    {Menu, "mnuCNewTable", "mnuConstruction", "Nieuw t&abelvenster", "Nieuw tabelvenster openen", "", 215, nullptr},
    {Menu, "mnuCNewPlot", "mnuConstruction", "Nieuw t&ekenvenster", "Nieuw tekenvenster openen", "", 153, nullptr},
    // The table and drawing items are made by CreateMenus.

    {Menu, "mnuTools", "", "E&xtra", "Basis bestanden bewerken en instellingen veranderen", "", 147, nullptr},
    {Item, "mnuTDBMaterials", "mnuTools", "&Materialenbestand bewerken", "Materialenbestand bewerken", "", 173,
     &M::mnuTDBMaterialsClick, TNeeds::LibraryEditors},
    {Item, "mnuTDBProfiles", "mnuTools", "&Profielenbestand bewerken", "Profielenbestand bewerken", "", 185,
     &M::mnuTDBProfilesClick, TNeeds::LibraryEditors},
    {Item, "mnuTDBStandardLoadings", "mnuTools", "Standaard &belastingen bewerken", "Standaard belastingen bewerken",
     "", 211, &M::mnuTDBStandardLoadingsClick, TNeeds::LibraryEditors},
    {Sep, "", "mnuTools", "", "", "", 0, nullptr},
    {Item, "mnuTSettings", "mnuTools", "Standaard &instellingen", "Programma standaard instellingen bewerken", "",
     186, &M::mnuTSettingsClick},

    {Menu, "mnuWindows", "", "&Venster", "Manipuleren en selecteren van de open vensters", "", 221, nullptr},
    {Item, "mnuWCascade", "mnuWindows", "&Trapsgewijs", "Vensters trapsgewijs sorteren", "", 221,
     &M::mnuWCascadeClick},
    {Item, "mnuWVertical", "mnuWindows", "&Naast elkaar", "Vensters naast elkaar sorteren", "", 221,
     &M::mnuWVerticalClick},
    {Item, "mnuWHorizontal", "mnuWindows", "&Onder elkaar", "Vensters onder elkaar sorteren", "", 221,
     &M::mnuWHorizontalClick},

    {Menu, "mnuBenchmark", "", "Bench&mark", "Benchmarks samenstellen en uitvoeren", "", 0, nullptr},
    {Item, "mnuBNExecute", "mnuBenchmark", "&Benchmark uitvoeren",
     "Doorrekenen van de constructies die opgenomen zijn in de benchmark lijst", "", 0, &M::mnuBNExecuteClick},
    {Item, "mnuBNCompose", "mnuBenchmark", "Benchmark &lijst samenstellen",
     "Selecteren van de constructies die onderdeel uitmaken van de benchmark", "", 0, &M::mnuBNComposeClick},

    {Menu, "mnuHelp", "", "&Help", "Help en productondersteuning", "", 156, nullptr},
    {Item, "mnuHSubjects", "mnuHelp", "Help-&onderwerpen", "Inhoudsopgave van het helpbestand", "", 156,
     &M::mnuHSubjectsClick},
    {Item, "mnuHHelp", "mnuHelp", "Hoe help te &gebruiken", "Help over hoe help te gebruiken", "", 156,
     &M::mnuHHelpClick},
    {Sep, "", "mnuHelp", "", "", "", 0, nullptr},
    {Item, "mnuHSupport", "mnuHelp", "&Productondersteuning", "Gegevens opvragen voor het verkrijgen van ondersteuning",
     "", 181, &M::mnuHSupportClick},
    {Item, "mnuHAbout", "mnuHelp", "&Info", "Info opvragen over het programma", "", 157, &M::About},

    // Tool bar, in its seven groups.
    {Button, "btnNew", "tbMain", "Nieuw", "Nieuwe constructie", "", 0, &M::FileNew, TNeeds::Nothing},
    {Button, "btnOpen", "tbMain", "Openen", "Constructie openen", "", 0, &M::FileOpen, TNeeds::Nothing},
    {Button, "btnSave", "tbMain", "Opslaan", "Constructie opslaan", "", 0, &M::FileSave, TNeeds::Nothing},
    {Sep, "", "tbMain", "", "", "", 0, nullptr},
    {Button, "btnPrint", "tbMain", "Afdrukken", "Afdrukken project", "", 0, &M::mnuFPReportClick, TNeeds::Nothing},
    {Button, "btnPreview", "tbMain", "Voorbeeld", "Afdrukvoorbeeld project", "", 0, &M::mnuFPPReportClick,
     TNeeds::Nothing},
    {Button, "sbPrintWindow", "tbMain", "Venster afdrukken", "Afdrukken vensterinhoud", "", 0, &M::mnuFPWindowClick,
     TNeeds::ActivePrintable},
    {Button, "sbPreviewWindow", "tbMain", "Venster voorbeeld", "Afdrukvoorbeeld vensterinhoud", "", 0,
     &M::mnuFPPWindowClick, TNeeds::ActiveDrawing},
    {Sep, "", "tbMain", "", "", "", 0, nullptr},
    {Button, "btnCut", "tbMain", "Knippen", "Knippen", "", 0, &M::mnuECutClick, TNeeds::Nothing},
    {Button, "btnCopy", "tbMain", "Kopiëren", "Kopiëren", "", 0, &M::mnuECopyClick, TNeeds::Nothing},
    {Button, "btnPaste", "tbMain", "Plakken", "Plakken", "", 0, &M::mnuEPasteClick, TNeeds::Nothing},
    {Sep, "", "tbMain", "", "", "", 0, nullptr},
    {Button, "sbLoadCases", "tbMain", "Belastinggevallen", "Aantal belastinggevallen en combinaties instellen", "", 0,
     &M::mnuECLoadcasesClick, TNeeds::LoadCasesDialog},
    {Button, "sbProperties", "tbMain", "Eigenschappen", "Constructie instellingen", "", 0, &M::sbPropertiesClick,
     TNeeds::Nothing},
    {Button, "sbTable", "tbMain", "Tabel", "Nieuw tabelvenster openen", "", 0, &M::sbTableClick,
     TNeeds::TableWindows},
    {Button, "sbPlot", "tbMain", "Tekening", "Nieuw tekenvenster openen", "", 0, &M::sbPlotClick,
     TNeeds::DrawingWindows},
    {Sep, "", "tbMain", "", "", "", 0, nullptr},
    {Button, "sbZoomExtents", "tbMain", "Wereld", "Zoom in op totaal tekengebied", "", 0, &M::sbZoomExtentsClick,
     TNeeds::Nothing},
    {Button, "sbZoomRect", "tbMain", "Gebied", "Zoom in op aan te geven gebied", "", 0, &M::sbZoomRectClick,
     TNeeds::Nothing},
    {Button, "sbZoomIn", "tbMain", "In", "Zoom in op aan te geven punt", "", 0, &M::sbZoomInClick, TNeeds::Nothing},
    {Button, "sbZoomOut", "tbMain", "Uit", "Zoom uit om aan te geven punt", "", 0, &M::sbZoomOutClick,
     TNeeds::Nothing},
    {Button, "sbZoomBack", "tbMain", "Vorige", "Zoom naar vorige stand", "", 0, &M::sbZoomBackClick, TNeeds::Nothing},
    {Sep, "", "tbMain", "", "", "", 0, nullptr},
    {Button, "btnWinCascade", "tbMain", "Trapsgewijs", "Vensters trapsgewijs", "", 0, &M::mnuWCascadeClick,
     TNeeds::Nothing},
    {Button, "btnWinTileV", "tbMain", "Onder elkaar", "Vensters onder elkaar", "", 0, &M::mnuWHorizontalClick,
     TNeeds::Nothing},
    {Button, "btnWinTileH", "tbMain", "Naast elkaar", "Vensters naast elkaar", "", 0, &M::mnuWVerticalClick,
     TNeeds::Nothing},
    {Sep, "", "tbMain", "", "", "", 0, nullptr},
    {Button, "btnHelp", "tbMain", "Help", "Help", "", 0, &M::mnuHSubjectsClick, TNeeds::Nothing},
};

// The table windows of the Construction menu: input tables 1..9, result tables 11..17.
struct TKindRow {
    // Registered like the names of the main table, so these names must not occur there either.
    const char* name;
    const char* caption;
    // Handed unchanged to NewTableClick() or NewPlotClick(). Tables from 11 up show results and
    // are opened after a calculation. The drawing kinds are a separate numbering in which 0 is a
    // valid value.
    int kind;
};
const TKindRow kTableRows[] = {
    {"mnuCTNodes", "&Knoopcoördinaten", 1},
    {"mnuCTMembers", "&Staafgegevens", 2},
    {"mnuCTProfiles", "&Profielen", 3},
    {"mnuCTSupports", "&Opleggingen", 4},
    {"mnuCTPrescDisps", "&Voorgeschreven verplaatsingen", 5},
    {"mnuCTNodeLoads", "Krachten op k&nopen", 6},
    {"mnuCTMemberLoads", "Krachten op s&taven", 7},
    {"mnuCTLCombinations", "Belasting &combinaties", 8},
    {"mnuCTLoadNames", "O&mschrijving belastinggevallen", 9},
    {"mnuCTLocalMForces", "Staafkrachten &lokaal assenstelsel", 11},
    {"mnuCTGlobalMForces", "Staafkrachten &globaal assenstelsel", 12},
    {"mnuCTMinMaxMoments", "&Maximale/minimale momenten", 13},
    {"mnuCTMemberAnalysis", "Analyse per &staaf", 14},
    {"mnuCTNodeDisplacements", "&Verplaatsingen van knopen", 15},
    {"mnuCTSupportForces", "&Oplegreacties", 16},
    {"mnuCTPrescDispForces", "&Krachten bij voorgeschr. verpl.", 17},
};
// The drawing windows of the Construction menu; separators before the member overview and
// before the deformation.
const TKindRow kPlotRows[] = {
    {"mnuCPNormalDiagram", "Constructie &normaalkrachtenlijn", 2},
    {"mnuCPShearDiagram", "Constructie &dwarskrachtenlijn", 3},
    {"mnuCPMomentDiagram", "Constructie &momentenlijn", 4},
    {"mnuCPAllDiagrams", "Constructie &alle lijnen", 5},
    {"mnuCPMember", "&Staaf overzicht", 0},
    {"mnuCPDeformation", "&Vervorming", 6},
};

// The key sequence of a shortcut of the table: "Ctrl+" and a capital letter is made without the
// text parser.
QKeySequence ShortcutOf(const char* text)
{
    // "Ctrl+N" has six characters and its last one, 'N', has the same value as Qt::Key_N, so the
    // character can be cast to the key. Anything else, such as "Ctrl+F5" with seven characters,
    // goes to the parser below.
    if (std::strlen(text) == 6 && std::strncmp(text, "Ctrl+", 5) == 0 && text[5] >= 'A' && text[5] <= 'Z')
        return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(text[5])));
    return QKeySequence(QString::fromLatin1(text));
}

constexpr const char* kNoPrinter = "FOUT: Deze optie is alleen beschikbaar als er een printer is geïnstalleerd.";

// The file name up to its extension; the folder is kept whole ("/home/j.doe/p.OSW" gives
// "/home/j.doe/p").
std::string WithoutExtension(const std::string& name)
{
    // Only the last extension is removed: "p.v2.OSW" gives "p.v2". A name such as ".OSW" has no
    // extension for std::filesystem, its whole text being the stem, and comes back unchanged, as
    // does an empty name.
    const std::filesystem::path p(name);
    return p.has_extension() && p.stem() != "" ? (p.parent_path() / p.stem()).generic_string() : name;
}

// The extension in capitals with its dot, so "plan.dxf" gives ".DXF"; empty when the name has
// none. Callers must compare with the dot included.
std::string UpperExtension(const std::string& name)
{
    return QString::fromStdString(std::filesystem::path(name).extension().generic_string()).toUpper().toStdString();
}

// The content of a child window seen as T, or null when there is no window, no content, or content
// of another type. Callers can therefore pass a free slot straight in. T need not derive from
// QWidget: dynamic_cast also finds a command interface that the content implements beside it.
template <class T>
T* ContentOf(QMdiSubWindow* sub)
{
    return sub ? dynamic_cast<T*>(sub->widget()) : nullptr;
}

}  // namespace

// ---- Menus and tool bar --------------------------------------------------------------------------

void TfrmOswMain::CreateMenus()
{
    QToolBar* tools = addToolBar(QStringLiteral("Werkbalk"));
    tools->setObjectName(QStringLiteral("tbMain"));
    tools->setMovable(false);

    // Every action is made complete and given its first state before it joins its menu or the
    // tool bar: each change of an action shown somewhere is handled by every widget showing it.
    // An item's place is "" (the menu bar), "tbMain" (the tool bar) or the name of its menu.
    std::vector<std::pair<QString, QAction*>> places;
    // Registers an action under its name for Action(), HelpContext() and the availability rules;
    // it does not put it on show. The name hides QWidget::addAction inside this method, so the
    // call near the end that gives shortcuts to the window has to be qualified.
    auto addAction = [this](QAction* a, const QString& name, const char* hint, int help) {
        a->setObjectName(name);
        a->setStatusTip(QString::fromUtf8(hint));
        help_.insert(name, help);
        actions_.insert(name, a);
    };
    // The items of a submenu belong to the submenu's item until the submenu is made.
    auto ownerOf = [this, tools](const QString& place) -> QObject* {
        // The tool bar is compared by name because it is not in menus_. The menus of the menu bar
        // are found next, and a submenu, which has no QMenu at this point, is represented by its
        // action.
        if (place == QLatin1String("tbMain"))
            return tools;
        if (QMenu* menu = menus_.value(place))
            return menu;
        // Works because the Menu row of the submenu was handled earlier in the table. With the
        // rows the other way round this would give null and the new action would have no owner.
        return Action(place);
    };
    // Creates the action and notes its place, nothing more. The order of the notes in `places`
    // becomes the display order, so items must be created in the order in which they should
    // appear.
    auto newItem = [&places, &ownerOf](const QString& place, const QString& caption) {
        auto* a = new QAction(caption, ownerOf(place));
        places.emplace_back(place, a);
        return a;
    };
    // The returned separator has no object name. The two callers that keep the result use it for
    // the line before Exit, which is then registered, and for the start of the window list.
    auto newSeparator = [&places, &ownerOf](const QString& place) {
        auto* a = new QAction(ownerOf(place));
        a->setSeparator(true);
        places.emplace_back(place, a);
        return a;
    };
    // The click goes through RunCommand(), so an exception from a command ends in a message. A row
    // without a method gets no connection at all.
    auto connectClick = [this](QAction* a, void (TfrmOswMain::*click)()) {
        if (click)
            connect(a, &QAction::triggered, this, [this, click] { RunCommand([this, click] { (this->*click)(); }); });
    };
    // Items without an entry here, such as the recent files, count as needing nothing.
    auto needs = [this](const QString& name, TNeeds n) { needs_.insert(name, int(n)); };

    for (const TMenuRow& r : kMenuRows) {
        const QString name = QString::fromLatin1(r.name);
        const QString parentName = QString::fromLatin1(r.parent);
        // The menu bar needs a real QMenu immediately. Its menuAction() is registered under the
        // same name as the menu, so both Menu("mnuFile") and Action("mnuFile") find their object.
        if (r.row == TRow::Menu && parentName.isEmpty()) {
            QMenu* menu = NewMenu(name, QString::fromUtf8(r.hint), menuBar());
            menu->setTitle(QString::fromUtf8(r.caption));
            places.emplace_back(parentName, menu->menuAction());
            addAction(menu->menuAction(), name, r.hint, r.help);
            continue;
        }
        if (r.row == TRow::Menu) {
            // A submenu is an item of its parent; its menu is made when the parent is first shown.
            submenus_.insert(name, parentName);
            addAction(newItem(parentName, QString::fromUtf8(r.caption)), name, r.hint, r.help);
            continue;
        }
        if (r.row == TRow::Separator) {
            newSeparator(parentName);
            continue;
        }
        // The recent files are inserted when the Exit row comes by, so that row must stay in the
        // table, at the spot where the list should appear.
        if (name == QLatin1String("mnuFExit")) {
            // The recent files and their separator stand before Exit.
            for (int n = 1; n <= 4; ++n) {
                // The caption starts as "&1" to "&4", which makes the digit the access key, and
                // the names run from "mnuFProject01" to "mnuFProject04". These items are connected
                // by hand because their command takes the number n, which a row of the table
                // cannot hold.
                QAction* a = newItem(parentName, QStringLiteral("&%1").arg(n));
                addAction(a, QStringLiteral("mnuFProject0%1").arg(n), "Open dit project", 125);
                connect(a, &QAction::triggered, this, [this, n] { RunCommand([this, n] { mnuFProjectClick(n); }); });
            }
            // This separator is registered by name, unlike the others, so that it can be reached
            // through Action("mnuFLine04").
            addAction(newSeparator(parentName), QStringLiteral("mnuFLine04"), "", 0);
        }
        QAction* a = newItem(parentName, QString::fromUtf8(r.caption));
        if (r.row == TRow::Button) {
            a->setIcon(OswToolIcon(name));
            a->setToolTip(QString::fromUtf8(r.hint));
        } else if (*r.shortcut) {
            a->setShortcut(ShortcutOf(r.shortcut));
        }
        addAction(a, name, r.hint, r.help);
        connectClick(a, r.click);
        // A row without a click method, such as mnuEUndo, is stored as Handler even though its own
        // need says Nothing. Otherwise UpdateAvailability() and SetItemEnabled() would regard an
        // item that does nothing as ready for use.
        needs(name, r.click ? r.needs : TNeeds::Handler);
    }

    const QString tables = QStringLiteral("mnuCNewTable");
    for (const TKindRow& r : kTableRows) {
        // Kind 11 is the first result table; the separator parts the results from the input tables
        // 1 to 9.
        if (r.kind == 11)
            newSeparator(tables);
        const bool result = r.kind >= 11;
        QAction* a = newItem(tables, QString::fromUtf8(r.caption));
        // Input tables get help context 215 and result tables 216, with kind 17 as the exception
        // that also gets 215.
        addAction(a, QString::fromLatin1(r.name), result ? "Berekeningsresultaten" : "Invoergegevens",
                  result && r.kind != 17 ? 216 : 215);
        const int kind = r.kind;
        connect(a, &QAction::triggered, this, [this, kind] { RunCommand([this, kind] { NewTableClick(kind); }); });
        needs(a->objectName(), TNeeds::TableWindows);
    }
    const QString plots = QStringLiteral("mnuCNewPlot");
    for (const TKindRow& r : kPlotRows) {
        // The separators hang on the kind, not on the position, so moving the member overview or
        // the deformation in kPlotRows moves its separator along.
        if (r.kind == 0 || r.kind == 6)
            newSeparator(plots);
        QAction* a = newItem(plots, QString::fromUtf8(r.caption));
        addAction(a, QString::fromLatin1(r.name), "", 153);
        const int kind = r.kind;
        connect(a, &QAction::triggered, this, [this, kind] { RunCommand([this, kind] { NewPlotClick(kind); }); });
        needs(a->objectName(), TNeeds::DrawingWindows);
    }

    // The rows stay in the table and both actions stay registered, so EnableEditButtons() can go
    // on addressing them while they are hidden.
    Action("mnuEUndo")->setVisible(false);
    Action("mnuERedo")->setVisible(false);
    // Shown by the benchmark switch, which the first show reads.
    Menu("mnuBenchmark")->menuAction()->setVisible(gbBenchmarkMode);
    // The seven selection modes show a check mark. No QActionGroup joins them here, so checking
    // one does not by itself clear the others.
    for (const char* name : {"mnuEGPAll", "mnuEGNodes", "mnuEGPMembers", "mnuEGPSupports", "mnuEGPPrescDisps",
                             "mnuEGPNodeLoads", "mnuEGPmemberLoads"})
        Action(QString::fromLatin1(name))->setCheckable(true);
    Action("mnuEGPAll")->setChecked(true);

    // The frame's list of open child windows follows the three arrange commands.
    QMenu* windows = Menu("mnuWindows");
    // This separator is the last entry noted for the menu, so everything behind it in the menu
    // belongs to the window list. An item added to mnuWindows after it would be removed at the
    // next opening.
    QAction* listStart = newSeparator(windows->objectName());
    // Runs on every opening of the menu. NewMenu() connected FillMenu() to the same signal
    // earlier, and Qt calls slots in the order of connection, so the fixed items and listStart are
    // already in the menu here. In the reverse order indexOf() would give -1 on the first opening
    // and the loop would start at index 0.
    connect(windows, &QMenu::aboutToShow, this, [this, windows, listStart] {
        const QList<QAction*> all = windows->actions();
        // Clears the window entries of the previous opening. `all` is a copy, so removing actions
        // does not disturb the loop, and deleteLater() is needed because removeAction() takes an
        // action out of the menu without destroying it.
        for (qsizetype i = all.indexOf(listStart) + 1; i < all.size(); ++i) {
            windows->removeAction(all[i]);
            all[i]->deleteLater();
        }
        // Without child windows the menu would otherwise end in a loose line.
        listStart->setVisible(!mdiArea_->subWindowList().isEmpty());
        for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
            QAction* a = windows->addAction(sub->windowTitle());
            a->setCheckable(true);
            a->setChecked(sub == mdiArea_->activeSubWindow());
            // The entries stay in the menu until it is opened again, and a window can be closed in
            // the meantime. The QPointer then turns null and the click does nothing.
            connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
                if (sub) {
                    // Activating alone would leave a minimized window minimized, so it is restored
                    // first.
                    if (sub->isMinimized())
                        sub->showNormal();
                    mdiArea_->setActiveSubWindow(sub);
                }
            });
        }
    });

    // Commands that act on a window start disabled; the active child enables them.
    EnablePrintWindowButtons(false, false);
    EnableExportButtons(false, false);
    EnableZoomButtons(false, false, false, false, false);
    EnableEditButtons(false, false, false, false, false);
    EnableTableButtons(false, false, false);
    // The menu bar and the tool bar get their actions now, a menu its items when it is first
    // shown. An item with a shortcut also belongs to the window: its shortcut works before that.
    for (const auto& [place, action] : places) {
        // The three kinds of place end differently: actions for the menu bar and the tool bar are
        // shown now, the others wait in menuItems_ for FillMenu(). UpdateAvailability() reads
        // menuItems_ as well, to judge the submenus.
        if (place.isEmpty()) {
            menuBar()->addAction(action);
        } else if (place == QLatin1String("tbMain")) {
            tools->addAction(action);
        } else {
            menuItems_[place].append(action);
            // Qt delivers a shortcut only when its action belongs to a widget. The menu does not
            // have the action before its first opening, so Ctrl+S would do nothing until the File
            // menu had been opened once.
            if (!action->shortcut().isEmpty())
                QWidget::addAction(action);
        }
    }
    // Must come after the loop: a submenu is judged by its entries in menuItems_, and before the
    // loop each would look empty and keep its enabled state.
    UpdateAvailability();
}

// Makes an empty menu that fills itself. The signal before each showing leads to FillMenu(), and
// the event filter lets the main window see the keys pressed in the open menu, which F1 help
// depends on. The menu is entered in menus_ at once, so a later request for the name gets this
// same object. The parent owns it.
QMenu* TfrmOswMain::NewMenu(const QString& name, const QString& hint, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(name);
    menu->setStatusTip(hint);
    menu->installEventFilter(this);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(menu); });
    menus_.insert(name, menu);
    return menu;
}

// Returns the menu, making it when the name is a known submenu; an unknown name gives null. The
// parent is obtained through this same method, so a chain is made from the outside in: asking for
// mnuEGPointerSelect first makes mnuEGInput, whose own parent mnuEdit already exists.
QMenu* TfrmOswMain::Menu(const QString& name)
{
    if (QMenu* menu = menus_.value(name))
        return menu;
    const auto parent = submenus_.constFind(name);
    if (parent == submenus_.cend())
        return nullptr;
    // The submenu's item stays its action: it keeps its text, hint, state and help.
    QAction* item = Action(name);
    // The menu takes over the hint of its item, and setMenu() then turns the plain item into one
    // that opens a submenu.
    QMenu* menu = NewMenu(name, item->statusTip(), Menu(*parent));
    item->setMenu(menu);
    return menu;
}

void TfrmOswMain::FillMenu(QMenu* menu)
{
    // The signal comes at every opening, while the items must be added once. The list of filled
    // menus stops a second round.
    if (filledMenus_.contains(menu))
        return;
    filledMenus_.append(menu);
    // Looked up by the object name of the menu, the same name that the rows give as their parent.
    // An unknown name gives an empty list and the menu stays empty.
    const QList<QAction*> items = menuItems_.value(menu->objectName());
    // The submenus among the items are made first, so that they show as submenus.
    for (QAction* a : items)
        if (submenus_.contains(a->objectName()))
            Menu(a->objectName());
    // Adding does not change the ownership of the actions: those of a submenu still belong to the
    // submenu's item.
    menu->addActions(items);
}

// A name without an entry in needs_ counts as available. That covers the recent files, and also
// each item that received its command through SetCommandHandler(), which removes the entry.
bool TfrmOswMain::CommandAvailable(const QString& name) const
{
    return NeedMet(needs_.value(name, int(TNeeds::Nothing)));
}

// Looks at the state of this moment and stores nothing, so the answer can change with each window
// that is opened, closed or activated. The number is a TNeeds value, as kept in needs_.
bool TfrmOswMain::NeedMet(int need) const
{
    switch (TNeeds(need)) {
    case TNeeds::Nothing: return true;
    case TNeeds::Handler: return false;
    // Table and drawing windows can be opened once their factory is set; an empty std::function
    // counts as not available.
    case TNeeds::TableWindows: return bool(TInputFactory);
    case TNeeds::DrawingWindows: return bool(GCOutputFactory);
    case TNeeds::LoadCasesDialog: return frmLoadCases != nullptr;
    case TNeeds::ActiveDrawing: return ActiveGraphicWindow() != nullptr;
    case TNeeds::ActivePrintable:
        // mdiArea_ and subMessages_ are tested because this is also reached while the main window
        // is still being built, through CreateMenus().
        return ActiveGraphicWindow() != nullptr ||
               (subMessages_ && mdiArea_ && mdiArea_->activeSubWindow() == subMessages_);
    // The three editors are judged together: one that is absent disables the menu items of all
    // three.
    case TNeeds::LibraryEditors: return frmMaterials && frmProfiles && frmStandardLoadings;
    }
    return false;
}

void TfrmOswMain::DisableCommandsOfInactiveWindows()
{
    // Commands on the active window that it cannot carry out; the window that becomes active
    // enables what it can.
    if (bDestroyed_)
        return;
    // Goes one way only, it disables. A command whose need is still met keeps its current state,
    // because the newly active window may have switched it off for a reason of its own.
    for (auto it = needs_.cbegin(); it != needs_.cend(); ++it) {
        const TNeeds need = TNeeds(it.value());
        QAction* action = actions_.value(it.key());
        if ((need == TNeeds::ActiveDrawing || need == TNeeds::ActivePrintable) && action && !CommandAvailable(it.key()))
            action->setEnabled(false);
    }
}

// Hands an item over to the window that carries out its command. The new command is connected
// beside any earlier one, so a second call for the same name makes one click run both. An unknown
// name or an empty handler changes nothing.
void TfrmOswMain::SetCommandHandler(const QString& name, std::function<void()> handler)
{
    QAction* a = Action(name);
    if (!a || !handler)
        return;
    connect(a, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
    // Must happen before UpdateAvailability(): with the entry still there the need Handler would
    // count as not met and the item would be disabled again straight away.
    needs_.remove(name);
    a->setEnabled(true);
    // While the graphical input window is being made many handlers arrive one after another, and
    // each update walks through all items and submenus. The code that sets the flag therefore has
    // to call the update itself when it is done.
    if (!bMakingGInput_)
        UpdateAvailability();
}

// Recomputes the enabled state of items with a need and then of the submenus. It must run again
// whenever a factory, a dialog or a handler becomes available. Each name in needs_ must have an
// action, since the pointer is used without a test.
void TfrmOswMain::UpdateAvailability()
{
    // Whether each kind of need is met, worked out once for all items.
    std::array<bool, kNumNeeds> met{};
    // The index is the numeric value of TNeeds, the same number that needs_ stores for each item.
    for (int need = 0; need < kNumNeeds; ++need)
        met[size_t(need)] = NeedMet(need);
    // Items that need a window or dialog follow its existence; the others keep their state.
    for (auto it = needs_.cbegin(); it != needs_.cend(); ++it)
        if (TNeeds(it.value()) != TNeeds::Nothing)
            actions_.value(it.key())->setEnabled(met[size_t(it.value())]);
    // A submenu none of whose items can work is disabled as a whole.
    for (auto submenu = submenus_.cbegin(); submenu != submenus_.cend(); ++submenu) {
        // `items` records that the submenu has at least one judged item, `any` that at least one
        // of them can work.
        bool any = false;
        bool items = false;
        for (QAction* a : menuItems_.value(submenu.key())) {
            if (a->isSeparator())
                continue;
            const QString name = a->objectName();
            // Nested submenus are passed over; they are judged in their own turn of the outer
            // loop. So mnuEGInput is judged by its own commands and not by mnuEGPointerSelect
            // inside it.
            if (submenus_.contains(name))
                continue;
            items = true;
            const TNeeds need = TNeeds(needs_.value(name, int(TNeeds::Nothing)));
            // Needs that hang on the active window count as fulfillable even when not met now,
            // because the user can activate such a window at any moment. As an example, every item
            // of mnuEWorld needs a handler, so that submenu stays disabled until one of them
            // receives it, and opens up after that.
            any = any || need == TNeeds::ActiveDrawing || need == TNeeds::ActivePrintable || met[size_t(need)];
        }
        if (items)
            Action(submenu.key())->setEnabled(any);
    }
}

// The single gate for switching items on. A request to enable is ignored while the need of the
// item is not met, and the item is then disabled, not left as it was. Disabling works in every
// case, and an unknown name is skipped.
void TfrmOswMain::SetItemEnabled(const QString& name, bool enabled)
{
    if (QAction* a = Action(name))
        a->setEnabled(enabled && CommandAvailable(name));
}

// Every click connected in this code passes through here. Commands start from Qt signals, and Qt
// does not support exceptions that travel through its signal and event handling, so a
// std::exception is turned into a message at this point.
void TfrmOswMain::RunCommand(const std::function<void()>& command)
{
    // An exception never leaves a command: its message is shown.
    try {
        command();
    } catch (const std::exception& e) {
        VekDispError(std::string("FOUT: ") + e.what());
    }
}

// ---- Enabling by the active child ----------------------------------------------------------------

void TfrmOswMain::EnablePrintWindowButtons(bool print, bool preview)
{
    // Without the print right the two print commands are left as they are, while the preview
    // commands below follow their argument regardless of that right.
    if (HasUserRight(gUserRights, urPrint)) {
        SetItemEnabled(QStringLiteral("mnuFPWindow"), print);
        SetItemEnabled(QStringLiteral("sbPrintWindow"), print);
    }
    SetItemEnabled(QStringLiteral("mnuFPPWindow"), preview);
    SetItemEnabled(QStringLiteral("sbPreviewWindow"), preview);
    bMenuChanged = true;
}

// Passes the state to the windows themselves instead of setting menu items. Slots are numbered
// from 1, and a free slot gives null, which ContentOf() passes on and the test skips.
void TfrmOswMain::EnableGraphicPrintButtons(bool enabled)
{
    if (auto* input = ContentOf<TOswGraphicCommands>(subGInput_))
        input->SetPrintEnabled(enabled);
    for (int i = 1; i <= kMaxGCOutput; ++i)
        if (auto* drawing = ContentOf<TOswGraphicCommands>(GCOutputForm(i)))
            drawing->SetPrintEnabled(enabled);
}

// Without the export right nothing is changed here, whatever the active window asks for.
void TfrmOswMain::EnableExportButtons(bool dxf, bool wmf)
{
    if (!HasUserRight(gUserRights, urExport))
        return;
    SetItemEnabled(QStringLiteral("mnuFEDXF"), dxf);
    SetItemEnabled(QStringLiteral("mnuFEWMF"), wmf);
}

// The active table window decides what its selection allows, and these three items have no button
// on the tool bar.
void TfrmOswMain::EnableTableButtons(bool insertRow, bool addRow, bool deleteRows)
{
    SetItemEnabled(QStringLiteral("mnuETInsertRow"), insertRow);
    SetItemEnabled(QStringLiteral("mnuETAddRow"), addRow);
    SetItemEnabled(QStringLiteral("mnuETDelRow"), deleteRows);
    bMenuChanged = true;
}

void TfrmOswMain::EnableZoomButtons(bool extents, bool rect, bool zoomIn, bool zoomOut, bool back)
{
    // The menu item and the tool button of each zoom command.
    static const QString kNames[5][2] = {{QStringLiteral("mnuZExtents"), QStringLiteral("sbZoomExtents")},
                                         {QStringLiteral("mnuZRect"), QStringLiteral("sbZoomRect")},
                                         {QStringLiteral("mnuZIn"), QStringLiteral("sbZoomIn")},
                                         {QStringLiteral("mnuZOut"), QStringLiteral("sbZoomOut")},
                                         {QStringLiteral("mnuZBack"), QStringLiteral("sbZoomBack")}};
    // The order must match the rows of kNames, since the same index picks the state and the pair
    // of names. With on[1] true, mnuZRect and sbZoomRect are enabled together.
    const bool on[5] = {extents, rect, zoomIn, zoomOut, back};
    for (int i = 0; i < 5; ++i)
        for (const QString& name : kNames[i])
            SetItemEnabled(name, on[i]);
    bMenuChanged = true;
}

void TfrmOswMain::EnableEditButtons(bool undo, bool redo, bool cut, bool copy, bool paste)
{
    // Undo and redo have no tool button, so they are set singly, outside the table of pairs.
    SetItemEnabled(QStringLiteral("mnuEUndo"), undo);
    SetItemEnabled(QStringLiteral("mnuERedo"), redo);
    static const QString kNames[3][2] = {{QStringLiteral("mnuECut"), QStringLiteral("btnCut")},
                                         {QStringLiteral("mnuECopy"), QStringLiteral("btnCopy")},
                                         {QStringLiteral("mnuEPaste"), QStringLiteral("btnPaste")}};
    const bool on[3] = {cut, copy, paste};
    for (int i = 0; i < 3; ++i)
        for (const QString& name : kNames[i])
            SetItemEnabled(name, on[i]);
    bMenuChanged = true;
}

// ---- The active child ----------------------------------------------------------------------------

TOswGraphicCommands* TfrmOswMain::ActiveGraphicWindow() const
{
    // The area can still be missing while the main window is being built, because the availability
    // rules ask for the active window that early.
    QMdiSubWindow* active = mdiArea_ ? mdiArea_->activeSubWindow() : nullptr;
    if (!active)
        return nullptr;
    // A window qualifies by its place, not by its content: it has to be the graphical input window
    // or stand in one of the drawing slots. The cast at the end can still give null when the
    // content does not take drawing commands, so callers must test the result.
    bool drawing = active == subGInput_;
    for (int i = 1; i <= kMaxGCOutput && !drawing; ++i)
        drawing = GCOutputForm(i) == active;
    return drawing ? ContentOf<TOswGraphicCommands>(active) : nullptr;
}

TOswTableCommands* TfrmOswMain::ActiveTableWindow() const
{
    QMdiSubWindow* active = mdiArea_ ? mdiArea_->activeSubWindow() : nullptr;
    // The test of `active` in the loop condition keeps a null active window from being compared
    // with free slots, which are null as well.
    for (int i = 1; i <= kMaxTInput && active; ++i)
        if (TInputForm(i) == active)
            return ContentOf<TOswTableCommands>(active);
    return nullptr;
}

// Commands without an active drawing window are dropped silently. The argument is a pointer to
// member, so one method serves preview and all zoom commands.
void TfrmOswMain::ForwardToDrawing(void (TOswGraphicCommands::*command)())
{
    if (TOswGraphicCommands* window = ActiveGraphicWindow())
        (window->*command)();
}

void TfrmOswMain::ForwardToTable(void (TOswTableCommands::*command)())
{
    if (TOswTableCommands* table = ActiveTableWindow())
        (table->*command)();
}

// Shows the message itself, so a caller that gets false can simply return.
bool TfrmOswMain::PrinterNeeded()
{
    if (OswPrinterIsAvailable())
        return true;
    VekDispError(kNoPrinter);
    return false;
}

// The calculated state is read after RecalculateIfNeeded(), so false means that there are no
// usable results even now, or that there is no project. Commands that show results stop on false.
bool TfrmOswMain::ResultsFirst()
{
    RecalculateIfNeeded();
    return gpConstruction && gpConstruction->CGetProjectCalculated();
}

// ---- File ------------------------------------------------------------------------------------------

void TfrmOswMain::ExportActiveWindow(const char* kind)
{
    TOswGraphicCommands* window = ActiveGraphicWindow();
    if (!window)
        return;  // the item is disabled then
    // The kind serves four purposes: dialog title, file filter, extension and, further down, the
    // choice of the writer. It must be "DXF" or another text; anything but "DXF" goes to the WMF
    // writer.
    const std::string ext = kind;
    // An unset dialog function gives an empty name and so has the same effect as cancelling.
    std::string name = SaveFileDialog ? SaveFileDialog(this, "Opslaan in " + ext + " formaat", gsDataDirectory,
                                                       WithoutExtension(FFileName),
                                                       ext + " bestanden (*." + ext + ")")
                                      : std::string();
    if (name.empty())
        return;
    // The comparison ignores case: "plan.dxf" is kept, "plan" becomes "plan.DXF" and "plan.v2"
    // becomes "plan.v2.DXF". This must come before the test for an existing file, so that the
    // question concerns the file that will really be written.
    if (UpperExtension(name) != "." + ext)
        name += "." + ext;
    if (std::filesystem::exists(std::filesystem::path(name)) &&
        VekMessageDlg(this, KvFormat("Wilt u het bestand \"%s\" overschrijven ?", {name}), 3, 36, 0) != 6)
        return;
    // Both writers give 0 on success; any other value leads to the message.
    const int result = ext == "DXF" ? window->DXFWriteFile(name) : window->ExportWMF(name, true);
    if (result != 0)
        VekDispError(KvFormat("FOUT: Exporteren naar bestand \"%s\" is mislukt", {name}));
}

void TfrmOswMain::mnuFEDXFClick()
{
    ExportActiveWindow("DXF");
}

void TfrmOswMain::mnuFEWMFClick()
{
    ExportActiveWindow("WMF");
}

// Returns true only after the dialog was accepted and the windows were refreshed. The tool button
// needs that answer to know whether it must mark the project as changed afterwards; the menu
// command ignores it.
bool TfrmOswMain::ShowProperties()
{
    if (!frmInfo)
        return false;
    frmInfo->mpConstruction = nullptr;
    if (frmInfo->exec() != TfrmDialog::mrOk)
        return false;
    RefreshChilds(false);
    return true;
}

void TfrmOswMain::mnuFPropertiesClick()
{
    ShowProperties();
}

void TfrmOswMain::sbPropertiesClick()
{
    // The refresh may calculate, which marks the project unchanged: mark it changed again.
    if (ShowProperties() && gpConstruction)
        gpConstruction->CProjectChanged();
}

void TfrmOswMain::mnuFPrinterSetupClick()
{
    if (!PrinterNeeded())
        return;
    // Even with a printer available the object may not be made, hence the second test. It lives
    // only during this command.
    std::unique_ptr<QPrinter> printer = platform::createPrinter();
    if (!printer)
        return;
    // The choice is taken over for later printing only when the dialog is accepted; cancelling
    // leaves the current printer as it is.
    if (platform::execPrintDialog(*printer, this))
        platform::adoptPrinterChoice(*printer);
}

bool TfrmOswMain::ReportReady()
{
    // Tested first, so that no calculation is started for a report that cannot be made.
    if (!PrinterNeeded())
        return false;
    OswBeforeReport();
    return ListResultsReady();
}

bool TfrmOswMain::ListResultsReady()
{
    if (!ListResultsRequired())
        return true;
    // Takes the keyboard focus away from the child window, so that an input field which finishes
    // its entry on losing focus does so before the calculation starts.
    setFocus();
    return ResultsFirst();
}

void TfrmOswMain::mnuFPReportClick()
{
    if (ReportReady())
        OswPrintReport(this);
}

void TfrmOswMain::mnuFPPReportClick()
{
    if (ReportReady())
        ReportPreview(OswReportDumpFile(), this);
}

// The printed lists of the print selection: print (mode 2) or preview (mode 1).
void TfrmOswMain::PrintLists(int mode)
{
    // The order counts: without a printer the calculation is not started, and without results that
    // the lists require nothing is printed.
    if (PrinterNeeded() && ListResultsReady())
        Report(2, mode, nullptr);
}

void TfrmOswMain::mnuFPListsClick()
{
    PrintLists(2);
}

void TfrmOswMain::mnuFPPListsClick()
{
    PrintLists(1);
}

void TfrmOswMain::mnuFEReportClick()
{
    if (!ReportReady())
        return;
    // The save dialog proposes the project's own name in the project's folder; the report names
    // its project only once it is built, after the dialog.
    if (KvGlobals && gpConstruction)
        KvGlobals->SetWorkFileName(!FFileName.empty() ? FFileName : gpConstruction->CGetFileName());
    ReportExport(OswReportDumpFile(), this);
}

void TfrmOswMain::ZoomWindowFollowActive()
{
    // A drawing window becomes the zoom window's target with its pane 1; a table window drops it.
    QMdiSubWindow* active = mdiArea_ ? mdiArea_->activeSubWindow() : nullptr;
    // The zoom window is made by its own command, so before that there is nothing to follow.
    if (!frmZoom)
        return;
    // With the graphical input window, another kind of window or none active, neither branch
    // applies and the zoom window keeps its target.
    if (auto* output = ContentOf<TfrmGCOutput>(active)) {
        // The zoom window can outlive the drawing window. It therefore gets a function that asks
        // for the pane at each use, and the QPointer inside makes that function give null once the
        // drawing window is gone.
        QPointer<TfrmGCOutput> w(output);
        frmZoom->SetTarget([w]() -> TLumoraCtrl* { return w ? w->Pane(1) : nullptr; });
        frmZoom->UpdateZoomCanvas();
    } else if (ActiveTableWindow()) {
        frmZoom->SetTarget(nullptr);
        frmZoom->UpdateZoomCanvas();
    }
}

void TfrmOswMain::mnuZWindowClick()
{
    // The active drawing surface becomes the zoom window's target: the input window's canvas or
    // pane 1 of a drawing window.
    QMdiSubWindow* active = mdiArea_ ? mdiArea_->activeSubWindow() : nullptr;
    auto* input = ContentOf<TfrmGInput>(active);
    // Leaves before the zoom window is made, so a command without a drawing surface does not open
    // an empty one.
    if (!input && !ContentOf<TfrmGCOutput>(active))
        return;
    // Made once, at the first use, and then reused. It must exist before ZoomWindowFollowActive()
    // is called below, which returns at once without it.
    if (!frmZoom)
        frmZoom = new TfrmZoom(this);
    if (input) {
        QPointer<TfrmGInput> w(input);
        frmZoom->SetTarget([w]() -> TLumoraCtrl* { return w ? w->Graph() : nullptr; });
    } else {
        ZoomWindowFollowActive();
    }
    frmZoom->show();
    frmZoom->raise();
    frmZoom->UpdateZoomCanvas();
}

void TfrmOswMain::mnuFPrintSetupClick()
{
    ShowPrintSetup(ActiveGraphicWindow() ? 2 : 1);
}

void TfrmOswMain::mnuFPrintSelectClick()
{
    if (frmPrintSelect)
        frmPrintSelect->exec();
}

void TfrmOswMain::mnuFPWindowClick()
{
    if (!PrinterNeeded())
        return;
    // The two branches match what TNeeds::ActivePrintable accepts: a drawing window first, else
    // the messages window.
    if (TOswGraphicCommands* window = ActiveGraphicWindow())
        window->sbPrintClick();
    else if (messages_ && mdiArea_->activeSubWindow() == subMessages_)
        messages_->btnPrintClick();
}

void TfrmOswMain::mnuFPPWindowClick()
{
    if (PrinterNeeded())
        ForwardToDrawing(&TOswGraphicCommands::sbPreviewClick);
}

// ---- Edit ------------------------------------------------------------------------------------------

void TfrmOswMain::mnuECutClick()
{
    ForwardToTable(&TOswTableCommands::HandleCut);
}

void TfrmOswMain::mnuECopyClick()
{
    // An active table handles the copy by itself and needs no printer. Only copying from a drawing
    // window goes through the printer test, with its message when there is none.
    if (TOswTableCommands* table = ActiveTableWindow()) {
        table->HandleCopy();
        return;
    }
    if (TOswGraphicCommands* window = ActiveGraphicWindow())
        if (PrinterNeeded())
            window->DoCopy();
}

void TfrmOswMain::mnuEPasteClick()
{
    ForwardToTable(&TOswTableCommands::HandlePaste);
}

void TfrmOswMain::mnuETInsertRowClick()
{
    ForwardToTable(&TOswTableCommands::HandleInsertRow);
}

void TfrmOswMain::mnuETAddRowClick()
{
    ForwardToTable(&TOswTableCommands::HandleAddRow);
}

void TfrmOswMain::mnuETDelRowClick()
{
    ForwardToTable(&TOswTableCommands::HandleDelete);
}

void TfrmOswMain::mnuECClearNodesClick()
{
    if (!gpConstruction)
        return;
    // The number of removed nodes decides the wording of the message and whether anything follows:
    // with 0 the project is not marked as changed and no window is refreshed.
    const int n = gpConstruction->ClearNodes();
    if (n == 0)
        VekDispMessage("Er zijn geen knopen verwijderd");
    else if (n == 1)
        VekDispMessage("Er is 1 knoop verwijderd.");
    else
        VekDispMessage(KvFormat("Er zijn %d knopen verwijderd.", {n}));
    if (n > 0) {
        gpConstruction->CProjectChanged();
        RefreshChilds(false);
    }
}

void TfrmOswMain::mnuECLoadcasesClick()
{
    if (!frmLoadCases || !gpConstruction)
        return;
    frmLoadCases->SetTitle("Instellen aantallen belastinggevallen en combinaties");
    // The dialog receives the address of the global pointer, not the pointer itself, so it reaches
    // the model through the same variable as the rest of the program. That variable must stay
    // valid while the dialog uses it.
    frmLoadCases->SetConstruction(&gpConstruction);
    if (frmLoadCases->exec() != 1)
        return;
    gpConstruction->CProjectChanged();
    // Passes true because the number of load cases may have changed, so windows must reload their
    // lists of them and not just their contents.
    RefreshChilds(true);
}

void TfrmOswMain::mnuECReverseXClick()
{
    if (!gpConstruction)
        return;
    CToolsReverseX(*gpConstruction);
    RefreshChilds(false);
}

void TfrmOswMain::mnuECReverseYClick()
{
    if (!gpConstruction)
        return;
    CToolsReverseY(*gpConstruction);
    RefreshChilds(false);
}

// ---- Zoom ------------------------------------------------------------------------------------------

void TfrmOswMain::sbZoomExtentsClick()
{
    ForwardToDrawing(&TOswGraphicCommands::sbZoomExtentsClick);
}

void TfrmOswMain::sbZoomRectClick()
{
    ForwardToDrawing(&TOswGraphicCommands::sbZoomRectClick);
}

void TfrmOswMain::sbZoomInClick()
{
    ForwardToDrawing(&TOswGraphicCommands::sbZoomInClick);
}

void TfrmOswMain::sbZoomOutClick()
{
    ForwardToDrawing(&TOswGraphicCommands::sbZoomOutClick);
}

void TfrmOswMain::sbZoomBackClick()
{
    ForwardToDrawing(&TOswGraphicCommands::sbZoomBackClick);
}

// ---- Construction ------------------------------------------------------------------------------------

void TfrmOswMain::mnuCGInputClick()
{
    if (!subGInput_)
        return;
    // A minimized window is restored before it is activated, otherwise the command would seem to
    // do nothing.
    if (subGInput_->isMinimized()) {
        subGInput_->showNormal();
        subGInput_->setFocus();
    }
    mdiArea_->setActiveSubWindow(subGInput_);
    subGInput_->raise();
}

void TfrmOswMain::NewTableClick(int kind)
{
    // Kinds from 11 up show results: NewTableClick(3) opens at once, NewTableClick(14) calculates
    // first and opens nothing when that gives no results.
    if (kind >= 11 && !ResultsFirst())
        return;
    OpenTInput(kind);
}

void TfrmOswMain::NewPlotClick(int kind)
{
    // Unlike the tables, every kind of drawing goes through the calculation first.
    if (!ResultsFirst())
        return;
    OpenGCOutput(kind);
}

void TfrmOswMain::sbTableClick()
{
    // Kind 1 is an input table, the node coordinates, so it can be opened directly without asking
    // for results.
    OpenTInput(1);
}

void TfrmOswMain::sbPlotClick()
{
    // As before a list job, the focus leaves the child window first, so that an entry in progress
    // can be finished before NewPlotClick() calculates. Kind 4 is the moment diagram.
    setFocus();
    NewPlotClick(4);
}

// ---- Extra -------------------------------------------------------------------------------------------

void TfrmOswMain::mnuTDBMaterialsClick()
{
    if (frmMaterials)
        frmMaterials->exec();
}

void TfrmOswMain::mnuTDBProfilesClick()
{
    if (frmProfiles)
        frmProfiles->exec();
}

void TfrmOswMain::mnuTDBStandardLoadingsClick()
{
    if (frmStandardLoadings)
        frmStandardLoadings->exec();
}

void TfrmOswMain::mnuTSettingsClick()
{
    if (!frmSetup || frmSetup->exec() != TfrmDialog::mrOk)
        return;
    if (frmSetupUnits && frmSetupUnits->mbUnitsChanged) {
        // The model gets the new units before the open windows are told to update.
        if (gpConstruction)
            gpConstruction->SetUnits(gUnits);
        for (int i = 1; i <= kMaxGCOutput; ++i)
            if (auto* window = ContentOf<TOswGraphicCommands>(GCOutputForm(i)))
                window->UnitsUpdate();
        for (int i = 1; i <= kMaxTInput; ++i)
            if (auto* table = ContentOf<TOswTableCommands>(TInputForm(i)))
                table->UnitsUpdate();
        // Cleared after use, so that accepting the dialog another time without a change of units
        // does not repeat the conversion.
        frmSetupUnits->mbUnitsChanged = false;
    }
    // Passed on at every accepted dialog, whether or not the units changed, and the refresh
    // follows in both cases.
    if (gpConstruction)
        gpConstruction->SetNumSnedes(gnMemberAnalysisSteps);
    RefreshChilds(false);
}

// ---- Window ------------------------------------------------------------------------------------------

namespace {

// The smallest size at which a child window can still be used.
QSize UsableMinimum(const QMdiSubWindow* sub)
{
    // The larger value is taken per direction: a hint of 120 x 40 with a minimum size of 100 x 80
    // gives 120 x 80.
    return sub->minimumSizeHint().expandedTo(sub->minimumSize());
}

// The child windows that take part in an arrangement: shown and not minimized, bottom first.
QList<QMdiSubWindow*> ArrangedWindows(const QMdiArea* area)
{
    QList<QMdiSubWindow*> shown;
    // Bottom first matters to the cascade, which raises the windows in this order and so keeps the
    // existing stacking, with the topmost window ending on top.
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized())
            shown.append(sub);
    return shown;
}

}  // namespace

QRect OswCascadeRect(const QRect& area, int index, int count, int step, const QSize& minimum)
{
    // Each window covers three quarters of the area, one title bar lower and further right than
    // the one below it; a window that would leave the area starts again at the top left.
    const QSize size = (area.size() * 3 / 4).expandedTo(minimum);
    // Counts the steps that fit beside a window. In an area of 800 x 600 with step 20 a window is
    // 600 x 450, so 200 / 20 = 10 steps fit across and 150 / 20 = 7 down. A window larger than the
    // area gives 0, and so does a step of 0, which also avoids the division.
    const int fitX = step > 0 ? std::max(0, area.width() - size.width()) / step : 0;
    const int fitY = step > 0 ? std::max(0, area.height() - size.height()) / step : 0;
    // The smaller direction decides: min(10, 7) + 1 = 8 places, so index 9 gets place 1 and stands
    // 20 pixels in from the corner. The result is at least 1, which keeps the modulo below valid.
    const int places = std::max(1, std::min(fitX, fitY) + 1);
    const int place = (count > 0 ? index : 0) % places;
    return QRect(area.topLeft() + QPoint(place * step, place * step), size);
}

QRect OswTileRect(const QRect& area, int index, int count, bool sideBySide, const QSize& minimum)
{
    // Side by side in as many columns as fit at the minimum width (one under another likewise
    // in rows); what does not fit goes to further rows (columns). Never below the minimum.
    count = std::max(1, count);
    // `along` is the direction that is filled first, the width for side by side and the height for
    // one under another. `lines` is the number of cells in that direction. `least` is at least 1,
    // so an empty minimum cannot cause a division by zero.
    const int along = sideBySide ? area.width() : area.height();
    const int least = std::max(1, sideBySide ? minimum.width() : minimum.height());
    // Example side by side: an area of 1000 x 600, five windows and a minimum width of 300 give
    // 1000 / 300 = 3 columns. There is always at least one, even when the area is narrower than
    // the minimum.
    const int lines = std::max(1, std::min(count, along / least));
    // Rounds up: five windows in three columns need (5 + 2) / 3 = 2 rows, with the last cell left
    // empty.
    const int across = (count + lines - 1) / lines;
    const int line = index % lines;
    const int row = index / lines;
    const int cols = sideBySide ? lines : across;
    const int rows = sideBySide ? across : lines;
    const int col = sideBySide ? line : row;
    const int rw = sideBySide ? row : line;
    // Each edge is computed from the whole area and not by adding up cell sizes, so rounding
    // leaves no gaps. The columns of the example start at 0, 333 and 666, and the last one is 334
    // wide to reach 1000.
    const int left = area.width() * col / cols;
    const int top = area.height() * rw / rows;
    const QSize cell(area.width() * (col + 1) / cols - left, area.height() * (rw + 1) / rows - top);
    // A cell below the minimum is enlarged from its top left corner, so windows may then overlap
    // or extend beyond the area.
    return QRect(area.topLeft() + QPoint(left, top), cell.expandedTo(minimum));
}

void TfrmOswMain::mnuWCascadeClick()
{
    const QList<QMdiSubWindow*> shown = ArrangedWindows(mdiArea_);
    const QRect area = mdiArea_->viewport()->rect();
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2;
    const int n = int(shown.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = shown[i];
        // Restored first, so that the geometry applies to the normal state and a maximized window
        // does not keep covering the others.
        sub->showNormal();
        sub->setGeometry(OswCascadeRect(area, i, n, step, UsableMinimum(sub)));
        sub->raise();
    }
}

void TfrmOswMain::TileWindows(bool sideBySide)
{
    const QList<QMdiSubWindow*> shown = ArrangedWindows(mdiArea_);
    if (!shown.isEmpty()) {
        // Holds back painting until all windows have their place. Each way out between here and
        // the matching call below must switch updates on again, otherwise the main window stops
        // repainting.
        setUpdatesEnabled(false);
        const QRect area = mdiArea_->viewport()->rect();
        QSize minimum;
        // All windows share the largest minimum, since the number of columns follows from it. With
        // a minimum per window the calls could arrive at different grids and place windows over
        // each other.
        for (QMdiSubWindow* sub : shown)
            minimum = minimum.expandedTo(UsableMinimum(sub));
        const int n = int(shown.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow* sub = shown[i];
            sub->showNormal();
            sub->setGeometry(OswTileRect(area, i, n, sideBySide, minimum.expandedTo(UsableMinimum(sub))));
        }
        setUpdatesEnabled(true);
    }
    // Also runs when there was no window to arrange.
    RefreshChilds(false);
}

void TfrmOswMain::mnuWVerticalClick()
{
    // Vertical stands for side by side in this program and horizontal for one under another, as
    // the captions in the menu say.
    TileWindows(true);
}

void TfrmOswMain::mnuWHorizontalClick()
{
    TileWindows(false);
}

// ---- Benchmark and Help ------------------------------------------------------------------------------

void TfrmOswMain::mnuBNExecuteClick()
{
    OswBenchmarkRun(*this);
}

void TfrmOswMain::mnuBNComposeClick()
{
    if (frmBenchmark)
        frmBenchmark->exec();
}

namespace {

// Opens a help page; tells the user when there is no help to show.
void ShowHelpPage(int helpContext, const std::string& pageName)
{
    // A successful jump shows no message. The escaped bytes in the text are the UTF-8 form of the
    // letter i with two dots; the n after them is not a hexadecimal digit, so the escape ends
    // where it should.
    if (!KvHelpFile || !KvHelpFile->HelpInstalled())
        VekDispMessage("Er is geen help ge\xC3\xAFnstalleerd.");
    else if (!KvHelpFile->HelpJump(helpContext, pageName))
        VekDispMessage("Er is geen help over dit onderwerp.");
}

}  // namespace

void TfrmOswMain::mnuHSubjectsClick()
{
    // The context is a dynamic property of the main window; when it is not set, toInt() gives 0.
    ShowHelpPage(property("HelpContext").toInt(), {});
}

void TfrmOswMain::mnuHHelpClick()
{
    // Help on using help is a page of the help folder when it has one.
    ShowHelpPage(0, "WinHelp");
}

void TfrmOswMain::mnuHSupportClick()
{
    if (frmSupport)
        frmSupport->exec();
}

// F1 on an open menu shows the help of the item under the mouse, else of the menu.
bool TfrmOswMain::MenuHelpKey(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    // Other keys and events return false, so the menu goes on handling them itself.
    if (!menu || event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
        return false;
    int context = HelpContext(menu);
    // The context of the item wins when it has one. In the print menu the report item has 0, so F1
    // on it opens context 112 of the menu. Separators and the entries of the window list have no
    // registered name and fall back in the same way.
    if (QAction* a = menu->activeAction(); a && HelpContext(a) > 0)
        context = HelpContext(a);
    if (KvHelpFile && context > 0)
        KvHelpFile->HelpJump(context, {});
    // F1 counts as handled even when there was no context or no help to show, so the menu does not
    // process the key any further.
    return true;
}
