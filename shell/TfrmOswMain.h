// The main window: a multiple-document frame that owns the project, starts and stops the
// program, runs the project commands and keeps the numbered slots of its child windows.
#pragma once

#include "platform/core/Registry.h"
#include "reports/printing/OswReport.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TConstruction;
class TVekWorkFolder;
class TOswGraphicCommands;
class TOswTableCommands;
class TOswMessages;
class TfrmSplash;
class TfrmVMessages;

class TfrmOswMain : public QMainWindow, public IReportResults {
    Q_OBJECT
public:
    // Creation runs the start-up step; when the agreement is refused Terminated() is true and
    // the window must not be shown.
    explicit TfrmOswMain(QWidget* parent = nullptr);
    ~TfrmOswMain() override;

    bool Terminated() const { return bTerminated_; }
    // Name prefix of the working folder a running program holds in the temporary folder.
    static constexpr char kWorkFolderPrefix[] = "~OSW";

    // ---- Project commands ----
    void FileNew();
    void FileClose() { FileNew(); }
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FileExit();
    void mnuFProjectClick(int n);  // recent file 1..4
    bool CheckContinueUnSaved();
    int LoadConstruction(const std::string& name);
    int SaveConstruction(const std::string& name);
    void MenuReadRFL();
    void RecalculateIfNeeded();
    bool ParamEvaluate();
    void AskEulaAccept();
    void About();

    const std::string& FileName() const { return FFileName; }
    static constexpr const char* kNewProjectName = "Frame";

    // ---- Child windows ----
    static constexpr int kMaxGCOutput = 10;
    static constexpr int kMaxTInput = 20;
    void OpenGCOutput(int kind);
    void OpenTInput(int kind);
    void CloseWindows();
    void FitBounds(QWidget* window);
    void RefreshChilds(bool reloadLoadcases);
    void RefreshGraphicForms();
    void RefreshGOutputs();
    // Refills every table window but `except`; result tables close while the project is not calculated.
    void RefreshTables(bool reloadLoadcases = false, const QWidget* except = nullptr);
    void UpdateGInput();
    void EnablePrintWindowButtons(bool print, bool preview);
    void EnableExportButtons(bool dxf, bool wmf);
    // The print buttons of the graphical input window and the open drawing windows.
    void EnableGraphicPrintButtons(bool enabled);
    void EnableTableButtons(bool insertRow, bool addRow, bool deleteRows);
    void EnableZoomButtons(bool extents, bool rect, bool zoomIn, bool zoomOut, bool back);
    void EnableEditButtons(bool undo, bool redo, bool cut, bool copy, bool paste);
    void SetMenuSelectionMode(int mode);
    void ScreenOnActiveFormChange();
    void ShowHint(const QString& text);
    // Status bar panels 0 (mouse x), 1 (mouse y) and 2 (snap state or text) as set by the drawing
    // surfaces; panel 3 is the message (ShowHint). Setting a panel ends the single-text mode.
    void SetStatusPanel(int panel, const QString& text);
    // The status bar's single-text mode: panels 0 to 2 hidden, the text as its only content.
    void ShowStatusText(const QString& text);
    // The graphical input window's "Vervormd" setting, which the drawing windows take over.
    bool InputDeformOn() const;

    // ---- Menu and tool-bar commands ----
    void mnuFEDXFClick();
    void mnuFEWMFClick();
    void mnuFPropertiesClick();
    void sbPropertiesClick();
    void mnuFPrinterSetupClick();
    void mnuFPrintSetupClick();
    void mnuFPReportClick();
    void mnuFPPReportClick();
    void mnuFPListsClick();
    void mnuFPPListsClick();
    void PrintLists(int mode);
    void ZoomWindowFollowActive();
    // Results first when the print selection lists them (also asked by a list job after its print dialog).
    bool ListResultsReady() override;
    void mnuFEReportClick();
    void mnuZWindowClick();
    void mnuFPrintSelectClick();
    // The steps before every report command (printer, report selection, results first); true
    // when the report may be made: then OswBuildReport() gives the pages to preview or export.
    bool ReportReady();
    void mnuFPWindowClick();
    void mnuFPPWindowClick();
    void mnuECutClick();
    void mnuECopyClick();
    void mnuEPasteClick();
    void mnuETInsertRowClick();
    void mnuETAddRowClick();
    void mnuETDelRowClick();
    void mnuECClearNodesClick();
    void mnuECLoadcasesClick();
    void mnuECReverseXClick();
    void mnuECReverseYClick();
    void sbZoomExtentsClick();
    void sbZoomRectClick();
    void sbZoomInClick();
    void sbZoomOutClick();
    void sbZoomBackClick();
    void mnuCGInputClick();
    void NewTableClick(int kind);  // the table items of Construction > New table window
    void NewPlotClick(int kind);   // the drawing items of Construction > New drawing window
    void sbTableClick();
    void sbPlotClick();
    void mnuTDBMaterialsClick();
    void mnuTDBProfilesClick();
    void mnuTDBStandardLoadingsClick();
    void mnuTSettingsClick();
    void mnuWCascadeClick();
    void mnuWVerticalClick();
    void mnuWHorizontalClick();
    void mnuBNExecuteClick();
    void mnuBNComposeClick();
    void mnuHSubjectsClick();
    void mnuHHelpClick();
    void mnuHSupportClick();
    // Whether the window or dialog that a command needs exists; without it the item stays disabled.
    bool CommandAvailable(const QString& name) const;
    // Enables a named item or button, never one whose command is not available.
    void SetItemEnabled(const QString& name, bool enabled);
    // Gives a named item the handler of the window that carries its command; it becomes available.
    void SetCommandHandler(const QString& name, std::function<void()> handler);

    QMdiArea* MdiArea() const { return mdiArea_; }
    QMdiSubWindow* GInputWindow() const { return subGInput_; }
    QMdiSubWindow* MessagesWindow() const { return subMessages_; }
    TfrmVMessages* Messages() const { return messages_; }
    QMdiSubWindow* GCOutputForm(int slot) const;  // nullptr when the slot is free
    QMdiSubWindow* TInputForm(int slot) const;
    TfrmSplash* Splash() const { return splash_; }
    // Named menu items and tool buttons ("mnuFSave", "mnuFProject01", ...). A submenu's item is
    // its action from the start.
    QAction* Action(const QString& name) const { return actions_.value(name); }
    // A named menu; a submenu is made when its parent menu is first shown or when it is asked for.
    QMenu* Menu(const QString& name);
    // The help context of a named menu or item; 0 when it has none.
    int HelpContext(const QObject* item) const { return help_.value(item->objectName()); }
    bool MenuChanged() const { return bMenuChanged; }

    // ---- Seams to the other parts of the program (replaceable by tests) ----
    // Reads a project file into a fresh model; 0 or a failure code.
    static std::function<int(TConstruction&, const std::string& fileName, const std::string& workFolder)> ProjectLoader;
    // Writes the model into a project file; 0 or a failure code.
    static std::function<int(TConstruction&, const std::string& fileName, const std::string& workFolder)> ProjectSaver;
    // Imports an old-format project into a fresh model; 0 or a failure code.
    static std::function<int(TConstruction&, const std::string& fileName)> ProjectImporter;
    // The calculation, reporting into the messages window.
    static std::function<void(TConstruction&, TOswMessages&)> Calculator;
    // File dialogs: the chosen name, empty when cancelled.
    static std::function<std::string(QWidget*, const std::string& folder, const std::string& filter)> OpenFileDialog;
    static std::function<std::string(QWidget*, const std::string& title, const std::string& folder,
                                     const std::string& name, const std::string& filter)>
        SaveFileDialog;
    // The agreement question: true when accepted.
    static std::function<bool(QWidget*)> AgreementDialog;
    // Opens the three libraries at first show; false per library that is not available.
    static std::function<void(bool& profiles, bool& materials)> OpenLibraries;
    // Contents of drawing and table windows (empty frames until those windows exist).
    static std::function<QWidget*(int slot, int kind)> GCOutputFactory;
    static std::function<QWidget*(int slot, int kind)> TInputFactory;

protected:
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetStatusPanels(bool shown);
    // The status bar's label of panel 0..2 (x, y, snap state), null while there is none.
    QLabel* StatusPanelLabel(int panel);
    std::array<QPointer<QLabel>, 3> statusPanels_;
    void Startup();
    void CreateMenus();
    void FillMenu(QMenu* menu);
    QMenu* NewMenu(const QString& name, const QString& hint, QWidget* parent);
    void CreateChildWindows();
    void FirstShow();
    void PlaceMainWindow();
    void ApplyPlacement();
    void FormDestroy();
    void DestroyChildWindows();
    void SetCaption();
    void SetModel(std::unique_ptr<TConstruction> model);
    // A child window around the content. One of the start takes its content's title only at the end
    // of the first show (titleAfterFirstShow).
    QMdiSubWindow* AddChild(QWidget* content, int tag, Qt::WindowFlags flags = {}, bool titleAfterFirstShow = false);
    void FreeSlot(QObject* window);
    int SelectedTableIndex(int slot) const;
    void RestoreGInput();
    void UpdateDrawingWindows();  // repaints them, or closes them when the project is not calculated
    void UpdateAvailability();
    void DisableCommandsOfInactiveWindows();
    void RunCommand(const std::function<void()>& command);
    bool MenuHelpKey(QObject* watched, QEvent* event);
    TOswGraphicCommands* ActiveGraphicWindow() const;
    TOswTableCommands* ActiveTableWindow() const;
    // Passes a command to the active drawing (or graphical input) window, or the active table window.
    void ForwardToDrawing(void (TOswGraphicCommands::*command)());
    void ForwardToTable(void (TOswTableCommands::*command)());
    bool PrinterNeeded();
    bool ResultsFirst();
    void ExportActiveWindow(const char* kind);
    bool ShowProperties();
    void TileWindows(bool sideBySide);
    void KeepUsableSize(QMdiSubWindow* sub);
    bool NeedMet(int need) const;  // a command's need (of its kind) is met now

    QMdiArea* mdiArea_ = nullptr;
    QMdiSubWindow* subGInput_ = nullptr;
    QMdiSubWindow* subMessages_ = nullptr;
    TfrmVMessages* messages_ = nullptr;
    TfrmSplash* splash_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;       // the menus made so far
    QHash<QString, QString> submenus_;  // the parent menu of each submenu
    QHash<QString, int> needs_;  // what each item needs before it can work
    QHash<QString, int> help_;   // help context of each menu and item
    QHash<QString, QList<QAction*>> menuItems_;  // each menu's items, given to it when first shown
    QList<QMenu*> filledMenus_;
    std::array<QMdiSubWindow*, kMaxGCOutput + 1> gaGCOutputForm{};
    std::array<QMdiSubWindow*, kMaxTInput + 1> gaTInputForm{};
    std::array<int, kMaxTInput + 1> anTInputKind{};
    std::unique_ptr<TConstruction> construction_;
    std::unique_ptr<TVekWorkFolder> workFolder_;  // gsTempDirectory, locked while the program runs
    // The settings of the start (the constructor and the first show) reach their files once.
    std::optional<platform::RegistryBatch> startBatch_;
    std::string FFileName;
    bool bMenuChanged = false;
    bool bFirstShow_ = true;
    bool bTerminated_ = false;
    bool bInPlacement_ = false;
    // While the graphical input is made its command handlers come in; availability is worked out once after.
    bool bMakingGInput_ = false;
    bool bDestroyed_ = false;
    // Contents of the start's child windows and the titles they get back after the first show.
    std::vector<std::pair<QPointer<QWidget>, QString>> titlesAfterFirstShow_;
    bool bCalculating_ = false;  // a calculation, or its closing box, is under way
};

// Place of window `index` of `count` in a cascade over `area`, `step` pixels apart.
QRect OswCascadeRect(const QRect& area, int index, int count, int step, const QSize& minimum);
// Place of window `index` of `count` tiled side by side (or one under another) over `area`.
QRect OswTileRect(const QRect& area, int index, int count, bool sideBySide, const QSize& minimum);

// The program's main window; nullptr while there is none.
extern TfrmOswMain* frmOswMain;
