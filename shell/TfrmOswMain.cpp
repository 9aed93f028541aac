// Main window: start-up and exit, the project commands and the child-window slots.
#include "shell/TfrmOswMain.h"
#include "shell/OswGInputHost.h"

#include "graphics/OswGInput.h"
#include "graphics/output/TfrmGCOutput.h"
#include "library/TKvProgramSettings.h"
#include "library/base/KvNumFormat.h"
#include "library/base/KvStrings.h"
#include "library/base/VekLib.h"
#include "platform/core/Registry.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/OswLib.h"
#include "library/gui/VekLibGui.h"
#include "model/OswCalculate.h"
#include "model/OswImportOS0.h"
#include "model/OswMessages.h"
#include "model/OswProjectFile.h"
#include "model/OswStoreAll.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "reports/printing/OswReport.h"
#include "shell/OswQtStyle.h"
#include "shell/OswToolIcons.h"
#include "shell/OswUserRights.h"
#include "shell/TOswRegistry.h"
#include "shell/TTOswEulaDialog.h"
#include "shell/TfrmAbout.h"
#include "shell/TfrmSplash.h"
#include "shell/TfrmVMessages.h"
#include "tables/TOswTableCommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

#include <filesystem>

// Set by the first main window constructed and cleared by that window's destructor; a second
// instance would leave it alone.
TfrmOswMain* frmOswMain = nullptr;

// Replaceable project reader: takes the model to fill, the file name and the working folder. 0
// means success, -11 gets a message of its own in LoadConstruction, and any other value is a plain
// failure. A std::exception thrown here counts as -1.
std::function<int(TConstruction&, const std::string&, const std::string&)> TfrmOswMain::ProjectLoader =
    OswLoadProjectFile;
// Counterpart of ProjectLoader with the same arguments. SaveConstruction accepts only 0 as success
// and turns a std::exception into -1.
std::function<int(TConstruction&, const std::string&, const std::string&)> TfrmOswMain::ProjectSaver =
    OswSaveProjectFile;
// Reads names ending in OS0. Unlike the loader it gets no working folder.
std::function<int(TConstruction&, const std::string&)> TfrmOswMain::ProjectImporter = OswImportOS0;
// Reports failure by throwing: RecalculateIfNeeded catches a std::exception, marks the project as
// not calculated and shows the text. An empty function switches recalculation off.
std::function<void(TConstruction&, TOswMessages&)> TfrmOswMain::Calculator = [](TConstruction& c,
                                                                                TOswMessages& messages) {
    Calculate(c, messages);
};
// When set, it replaces the built-in agreement dialog; true means accepted.
std::function<bool(QWidget*)> TfrmOswMain::AgreementDialog;
// Called once, during the first show. Both flags enter as true; one that comes back false gives an
// error message and closes the program after the show.
std::function<void(bool&, bool&)> TfrmOswMain::OpenLibraries;
// Makes the contents of a drawing window from slot and kind. Unset gives an empty frame, a null
// result opens nothing and shows no message, and a std::exception shows its text.
std::function<QWidget*(int, int)> TfrmOswMain::GCOutputFactory;
// The same contract as GCOutputFactory, for table windows.
std::function<QWidget*(int, int)> TfrmOswMain::TInputFactory;

// An empty result means that the user cancelled; FileOpen then leaves the open project untouched.
std::function<std::string(QWidget*, const std::string&, const std::string&)> TfrmOswMain::OpenFileDialog =
    [](QWidget* owner, const std::string& folder, const std::string& filter) {
        return QFileDialog::getOpenFileName(owner, QString(), QString::fromStdString(folder),
                                            QString::fromStdString(filter))
            .toStdString();
    };

// Returns the chosen path, or an empty string on cancel. Like the other hooks it can be replaced,
// and FileSaveAs treats an unset one as a cancel.
std::function<std::string(QWidget*, const std::string&, const std::string&, const std::string&, const std::string&)>
    TfrmOswMain::SaveFileDialog = [](QWidget* owner, const std::string& title, const std::string& folder,
                                     const std::string& name, const std::string& filter) {
        QFileDialog dlg(owner, QString::fromStdString(title), QString::fromStdString(folder),
                        QString::fromStdString(filter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without extension gets that of the file type: "(*.DXF)" gives "DXF".
        const QString patterns = QString::fromStdString(filter);
        // Only the first pattern counts. In "Quendal Windows (*.OSW *.osw)" the scan starts after
        // the first "*." and stops at the space, so the suffix is "OSW".
        const qsizetype at = patterns.indexOf(QLatin1String("*."));
        // Without a pattern the value stays -1, which also keeps the loop below from indexing the
        // text.
        qsizetype end = at < 0 ? at : at + 2;
        while (end >= 0 && end < patterns.size() && patterns[end].isLetterOrNumber())
            ++end;
        dlg.setDefaultSuffix(at < 0 ? QString() : patterns.mid(at + 2, end - at - 2));
        // FileSaveAs asks about overwriting itself, after it has completed the extension; with the
        // dialog's own question the user would be asked twice.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        dlg.selectFile(QString::fromStdString(name));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::string();
        return dlg.selectedFiles().first().toStdString();
    };

namespace {

constexpr int kMainHelpContext = 180;
constexpr const char* kProductName = "Quendal";

// Title of each table kind (1..9 input, 11..17 results).
const char* TableTitle(int kind)
{
    // Kind 10 and anything outside the two ranges give an empty text, never null, because
    // OpenTInput builds a std::string straight from the result.
    switch (kind) {
    case 1: return "Knoop coördinaten";
    case 2: return "Staafgegevens";
    case 3: return "Profielen";
    case 4: return "Opleggingen";
    case 5: return "Voorgeschreven verplaatsingen";
    case 6: return "Krachten op knopen";
    case 7: return "Krachten op staven";
    case 8: return "Belasting combinaties";
    case 9: return "Omschrijving belastinggevallen en combinaties";
    case 11: return "Staafkrachten volgens lokaal assenstelsel";
    case 12: return "Staafkrachten volgens globaal assenstelsel";
    case 13: return "Maximum/minimum momenten";
    case 14: return "Analyse per staaf";
    case 15: return "Verplaatsingen van knopen";
    case 16: return "Oplegreacties";
    case 17: return "Krachten bij voorgeschr. verpl.";
    default: return "";
    }
}

// Upper-cased last three characters of a file name.
std::string Ending(const std::string& name)
{
    // "bridge.osw" and "bridge.OSW" both give "OSW", so the callers can compare without regard to
    // case. A name shorter than three characters comes back whole.
    const QString s = QString::fromStdString(name);
    return s.right(3).toUpper().toStdString();
}

// Drops the folder and the last extension only: "hall.v2.osw" gives "hall.v2". A name whose only
// dot is the first character stays whole, since cutting there would leave nothing.
std::string FileBaseName(const std::string& name)
{
    const std::string file = VekPathFileName(name);
    const auto dot = file.rfind('.');
    return (dot == std::string::npos || dot == 0) ? file : file.substr(0, dot);
}

// Delivers the pending layout requests of a widget and its children, innermost first.
void LayOutInnermostFirst(QWidget* w)
{
    // Children that are windows of their own are skipped, as they take no part in this widget's
    // layout.
    for (QObject* o : w->children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow())
            LayOutInnermostFirst(static_cast<QWidget*>(o));
    // Comes after the recursion, so a request that a child posts to this widget while being laid
    // out is delivered in the same pass.
    QCoreApplication::sendPostedEvents(w, QEvent::LayoutRequest);
}

// An empty frame for child windows whose contents are not built yet.
QWidget* EmptyFrame()
{
    // Made without a parent; AddChild hands it to a sub-window, which then owns it.
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pnlFrame"));
    w->setMinimumSize(240, 160);
    return w;
}

}  // namespace

// ---- Creation --------------------------------------------------------------------------------------

TfrmOswMain::TfrmOswMain(QWidget* parent) : QMainWindow(parent)
{
    // Stays open over the whole start. It ends after the first show, after a refused agreement, or
    // at the latest in the destructor.
    startBatch_.emplace();
    setObjectName(QStringLiteral("frmOswMain"));
    if (!frmOswMain)
        frmOswMain = this;
    VekMessageOwnerWindow = this;
    ReportUsePreviewWindow();
    // Makes this window the source of results for the reports; the destructor withdraws it if it
    // is still the one registered.
    ReportSetResults(this);
    // The program's icon for this window, its child windows and its dialogs.
    const QIcon programIcon = OswProgramIcon();
    QApplication::setWindowIcon(programIcon);
    setWindowIcon(programIcon);

    // Working folder of the project member files; what a killed run left goes first.
    std::string error;
    workFolder_ = std::make_unique<TVekWorkFolder>();
    // A failure does not stop the start: the path becomes empty, the user is told, and the window
    // is built as usual.
    gsTempDirectory = workFolder_->Create(kWorkFolderPrefix, &error) ? workFolder_->Path() : std::string();
    if (gsTempDirectory.empty())
        VekDispError("FOUT: De werkmap kan niet worden aangemaakt (" + error +
                     "). Zonder werkmap kan het programma geen projecten openen of opslaan.");
    if (KvHelpFile)
        KvHelpFile->HelpFileName = gsExeDirectory + "/Ostra.chm";

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea_);
    // Also runs with a null window when no child is active. The bDestroyed_ tests keep it from
    // changing commands once FormDestroy has begun.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        DisableCommandsOfInactiveWindows();
        if (!bDestroyed_ && !ActiveTableWindow())
            EnableTableButtons(false, false, false);  // a table window sets them when it is activated
        if (!bDestroyed_)
            SetItemEnabled(QStringLiteral("mnuZWindow"), true);  // on for a drawing surface only
        if (sub && messages_ && sub == subMessages_)
            messages_->FormActivate();
        if (TOswGraphicCommands* drawing = ActiveGraphicWindow())
            drawing->FormActivate();
        if (!bDestroyed_)
            ZoomWindowFollowActive();
        ScreenOnActiveFormChange();
    });
    statusBar();
    // The sink captures this window, so FormDestroy must take it out again before the window goes.
    OswSetStatusSink([this](const std::string& text) { ShowStatusText(QString::fromStdString(text)); });
    // Must come before Startup: MenuReadRFL looks up the recent-file actions and uses them without
    // testing for null.
    CreateMenus();
    setProperty("HelpContext", kMainHelpContext);

    Startup();
    // After a refused agreement there is no model and there are no child windows. The pointers to
    // them stay null, which is why so many methods test them before use.
    if (bTerminated_) {
        startBatch_.reset();
        return;
    }

    CreateChildWindows();
    // Seven cursors of the graphical input: pointer, dragging a node and placing an item.
    VekSetCursorShape(-22, QCursor(Qt::ArrowCursor));
    // The numbers -22 to -28 are set back to the arrow in FormDestroy; a cursor added here needs
    // the loop there extended too.
    VekSetCursorShape(-23, QCursor(Qt::SizeAllCursor));
    VekSetCursorShape(-24, QCursor(Qt::SizeAllCursor));
    VekSetCursorShape(-25, QCursor(Qt::ForbiddenCursor));
    VekSetCursorShape(-26, QCursor(Qt::CrossCursor));
    VekSetCursorShape(-27, QCursor(Qt::CrossCursor));
    VekSetCursorShape(-28, QCursor(Qt::ForbiddenCursor));
    // Makes the next activation of a child window repaint the menu bar, see
    // ScreenOnActiveFormChange.
    bMenuChanged = true;
    InterfaceLanguageIndex = 0;
    OutputLanguageIndex = 0;
    // The size for a start without stored settings; with them, PlaceMainWindow decides.
    resize(1000, 700);
    if (gRegistry)
        PlaceMainWindow();
}

// The order matters: the settings object must exist before the recent files and the settings are
// read, and the agreement flag is tested only after RegGetAll has run. The model is made last, so
// a refused agreement leaves none behind.
void TfrmOswMain::Startup()
{
    OswRegistryCreate();  // normally made before the main window
    OswLibInit();
    OswUpdateDateTime();
    MenuReadRFL();
    gRegistry->RegGetAll();
    if (!gbHasAcceptedEULA) {
        AskEulaAccept();
        if (!gbHasAcceptedEULA) {
            QCoreApplication::processEvents();
            // Tells the constructor, showEvent and closeEvent to skip their normal work: no
            // placement, no first project, no question about saving.
            bTerminated_ = true;
            return;
        }
    }
    auto model = std::make_unique<TConstruction>();
    // An empty model counts as saved; otherwise the first project opened at the start would bring
    // up the question about unsaved changes.
    model->CSetProjectIsSaved(true);
    SetModel(std::move(model));
    if (!gStoreAll)
        gStoreAll = new TStoreAll();
    gabGCOutputInUse.fill(false);
    gabTInputInUse.fill(false);
}

// Keeps construction_, which owns the model, and the global gpConstruction in step. Replace the
// model only through this method. Null is allowed and empties both, as FormDestroy does at exit.
void TfrmOswMain::SetModel(std::unique_ptr<TConstruction> model)
{
    // The old model lets go of the address of gpConstruction before the assignment below destroys
    // it; by then the global already belongs to its successor.
    if (construction_)
        construction_->CSetSelfPointer(nullptr);
    construction_ = std::move(model);
    gpConstruction = construction_.get();
    if (construction_)
        construction_->CSetSelfPointer(&gpConstruction);
}

void TfrmOswMain::AskEulaAccept()
{
    if (AgreementDialog) {
        // Only acceptance writes the flag; a refusal leaves it false, and Startup then ends the
        // program.
        if (AgreementDialog(this))
            gbHasAcceptedEULA = true;
        return;
    }
    TTOswEulaDialog dlg(this);
    if (dlg.exec() == TfrmDialog::mrOk)
        gbHasAcceptedEULA = true;
}

void TfrmOswMain::CreateChildWindows()
{
    // The graphical input window and the messages window.
    bMakingGInput_ = true;
    // bMakingGInput_ is true only while the input window is being made. UpdateAvailability follows
    // when it is cleared, so the commands are judged with the window present.
    subGInput_ = AddChild(OswCreateGInput(this), 0, {}, true);
    bMakingGInput_ = false;
    UpdateAvailability();
    // AddChild makes every child window delete itself on closing. The input and messages windows
    // live as long as the main window, and their stored pointers would dangle if closing deleted
    // them.
    subGInput_->setAttribute(Qt::WA_DeleteOnClose, false);

    messages_ = new TfrmVMessages;
    messages_->HoldContents(true);  // placed minimized by the first show: panels and box made when seen
    messages_->SetMainWindow(this);
    // Calculation messages can now arrive here; FormDestroy clears the global if it still points
    // to this window.
    gpOswMessages = messages_;
    // No close command for the messages window: closing only minimizes.
    subMessages_ = AddChild(messages_, 0,
                            Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint,
                            true);
    subMessages_->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(messages_, &QWidget::windowTitleChanged, subMessages_, &QWidget::setWindowTitle);
    // When the messages window is minimized, the input window takes over the state it had: a
    // maximized messages window gives a maximized input window.
    connect(messages_, &TfrmVMessages::minimizeRequested, this, [this](Qt::WindowStates previous) {
        if (!subGInput_)
            return;
        if (previous & Qt::WindowMaximized)
            subGInput_->showMaximized();
        else if (previous & Qt::WindowMinimized)
            subGInput_->showMinimized();
        else
            subGInput_->showNormal();
    });
    subMessages_->show();
    subGInput_->show();
}

// Puts the content in a new sub-window of the area, which becomes its owner. With
// titleAfterFirstShow the title is kept in a list and returned at the end of the first showEvent;
// otherwise it is set back at once.
QMdiSubWindow* TfrmOswMain::AddChild(QWidget* content, int tag, Qt::WindowFlags flags, bool titleAfterFirstShow)
{
    // The frame takes the content's title once it is made: a frame with a title shapes it again
    // at every step of its making. The first show lays out, places, minimizes and activates the
    // child windows of the start, steps that would each shape their titles several times more.
    const QString title = content->windowTitle();
    content->setWindowTitle(QString());
    QMdiSubWindow* sub = mdiArea_->addSubWindow(content, flags);
    if (titleAfterFirstShow)
        titlesAfterFirstShow_.emplace_back(content, title);
    else
        content->setWindowTitle(title);
    sub->setAttribute(Qt::WA_DeleteOnClose, true);
    sub->setProperty("Tag", tag);
    // The filter remembers window sizes and turns closing into minimizing for the two permanent
    // windows; DestroyChildWindows removes it before deleting.
    sub->installEventFilter(this);
    return sub;
}

// ---- Showing -----------------------------------------------------------------------------------

// The first show activates the input window, the messages window and the input window again (as
// it shows the child windows, then places them): what follows an activation is done once, for the
// window that is active at its end.
void TfrmOswMain::setVisible(bool visible)
{
    // Only the first real show takes the special path below. Hiding, later shows and a repeated
    // show go straight to the base class.
    if (!visible || !bFirstShow_ || !mdiArea_ || isVisible()) {
        QMainWindow::setVisible(visible);
        return;
    }
    {
        // Blocks subWindowActivated for the length of the show. The blocker must be gone before
        // the signal is emitted by hand below, hence the inner scope.
        const QSignalBlocker firstShow(mdiArea_);
        QMainWindow::setVisible(true);
    }
    if (!bTerminated_ && !bDestroyed_)
        emit mdiArea_->subWindowActivated(mdiArea_->activeSubWindow());
}

void TfrmOswMain::showEvent(QShowEvent* event)
{
    // Groups the registry writes made during this show, in the way FormDestroy does for the exit.
    platform::RegistryBatch settingsBatch;
    QMainWindow::showEvent(event);
    // Placing the window changes its state and can cause another show event; bInPlacement_ keeps
    // that from starting a second placement.
    if (bInPlacement_ || bTerminated_)
        return;
    // FirstShow clears bFirstShow_, so the value is kept for the steps that follow the placement.
    const bool first = bFirstShow_;
    if (bFirstShow_)
        FirstShow();
    // Runs at every show, not only the first, and so brings the window back to its stored place
    // each time.
    ApplyPlacement();
    if (first) {
        if (messages_)
            messages_->HoldContents(false);
        // What the show left pending, at once and in the order that lays each panel out once:
        // the polish requests (a button polished asks its panel for a new layout), then the
        // child windows' layout requests from their innermost panels outwards. Taken in the
        // order they were posted, an outer panel is laid out before an inner one asks it
        // again, and every layout of a content makes its frame measure its title again (done
        // before the titles come back, the frames have none to measure).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        for (QMdiSubWindow* sub : {subGInput_, subMessages_})
            if (sub)
                LayOutInnermostFirst(sub);
        // The frames follow; a title given to a content meanwhile stays. Painted only after this.
        for (const auto& [content, title] : titlesAfterFirstShow_)
            if (content && content->windowTitle().isEmpty())
                content->setWindowTitle(title);
        titlesAfterFirstShow_.clear();
    }
    startBatch_.reset();
}

void TfrmOswMain::FirstShow()
{
    // Cleared before anything else: loading a project may show message boxes, and a show event
    // arriving meanwhile must not start this again.
    bFirstShow_ = false;
    // The order of preference is a file on the command line, then the last project if the setting
    // asks for it, then a new project. An empty recent list also ends in a new project, because
    // mnuFProjectClick falls back to FileNew when loading fails.
    if (!ParamEvaluate()) {
        if (gbLoadLastProject)
            mnuFProjectClick(1);
        else
            FileNew();
    }
    // Tested after ParamEvaluate, since the switch /NS turns the splash window off. The benchmark
    // menu below waits for its switch in the same way.
    if (gbShowSplash) {
        if (!splash_)
            splash_ = new TfrmSplash(this);
        splash_->show();
    }
    // Without an OpenLibraries function both stay true, and the start goes on.
    bool profiles = true;
    bool materials = true;
    if (OpenLibraries)
        OpenLibraries(profiles, materials);
    bool closing = false;
    if (!profiles) {
        VekDispError("Kan profielenbestand niet openen.");
        closing = true;
    }
    if (!materials) {
        VekDispError("Kan materialenbestand niet openen.");
        closing = true;
    }
    Menu("mnuBenchmark")->menuAction()->setVisible(gbBenchmarkMode);
    // The dialogs exist now: commands whose dialog is missing stay disabled, the rights apply.
    UpdateAvailability();
    OswMenuUpdateUserRights();
    gbMainWindowShown = true;
    // Queued, so the window closes only after the running show event has ended. If both libraries
    // fail, the user sees both messages but one close follows.
    if (closing)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// The place and state of the settings. A window that has them already is left alone: placed
// before its first show, the show lays it out once, at its final size.
void TfrmOswMain::PlaceMainWindow()
{
    const int w = gRegistry->MainFormWidth();
    const int h = gRegistry->MainFormHeight();
    // A stored width or height of 100 or less counts as no usable size: 90 by 600 gives the free
    // area of the screen and a maximized window, whatever state was stored.
    const bool fullScreen = w <= 100 || h <= 100;
    const QRect normal = fullScreen ? (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768))
                                    : QRect(gRegistry->MainFormLeft(), gRegistry->MainFormTop(), w, h);
    // 1 is maximized and 2 minimized; any other value is normal. FormDestroy writes the same
    // codes, with 3 for normal.
    const Qt::WindowState state = fullScreen || gRegistry->MainFormState() == 1 ? Qt::WindowMaximized
                                  : gRegistry->MainFormState() == 2            ? Qt::WindowMinimized
                                                                                : Qt::WindowNoState;
    const Qt::WindowStates placed = windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
    if (placed == state && normalGeometry() == normal)
        return;
    // Leaves a maximized or minimized state first, so that the geometry below is given to a normal
    // window; the wanted state is set afterwards.
    if (!fullScreen)
        setWindowState(Qt::WindowNoState);
    setGeometry(normal);
    if (state != Qt::WindowNoState)
        setWindowState(state);
}

void TfrmOswMain::ApplyPlacement()
{
    if (!gRegistry)
        return;
    // Raised around all the state changes below, so that showEvent ignores the show events they
    // cause.
    bInPlacement_ = true;
    PlaceMainWindow();
    if (subMessages_)
        subMessages_->showMinimized();
    if (subGInput_) {
        // Must precede FitBounds, which leaves minimized and maximized windows as they are.
        subGInput_->showNormal();
        FitBounds(subGInput_);
        mdiArea_->setActiveSubWindow(subGInput_);
    }
    bInPlacement_ = false;
}

// The result says whether a file was named, not whether it loaded. A failed load has already been
// replaced by a new project here, so FirstShow must not open the last project on top of it.
bool TfrmOswMain::ParamEvaluate()
{
    std::string fileName;
    bool haveFile = false;
    for (const QString& arg : KvCommandLineArguments()) {
        // An unknown word after the slash falls through to the file name below. That is what lets
        // an absolute path such as "/home/hall.osw" be opened.
        if (arg.startsWith(u'/')) {
            const QString sw = arg.mid(1).toUpper();
            if (sw == QStringLiteral("SUPERUSER")) {
                gbSuperUserMode = true;
                continue;
            }
            if (sw == QStringLiteral("BENCHMARK")) {
                gbBenchmarkMode = true;
                continue;
            }
            if (sw == QStringLiteral("NS")) {
                gbShowSplash = false;
                continue;
            }
            if (sw == QStringLiteral("B") || sw == QStringLiteral("F11"))
                continue;  // the library's own switches
        }
        // Anything else is the project file: the first one counts.
        if (!haveFile) {
            fileName = arg.toStdString();
            haveFile = true;
        }
    }
    // Runs after the loop, so switches placed after the file name are in force before the project
    // is loaded.
    if (haveFile && LoadConstruction(fileName) != 0)
        FileNew();
    return haveFile;
}

// ---- Closing -----------------------------------------------------------------------------------

void TfrmOswMain::closeEvent(QCloseEvent* event)
{
    // Cancelling the question, or a save that did not succeed, keeps the program open. After a
    // refused agreement there is nothing to ask about.
    if (!bTerminated_ && construction_ && !CheckContinueUnSaved()) {
        event->ignore();
        return;
    }
    if (!bTerminated_)
        CloseWindows();
    event->accept();
    QMainWindow::closeEvent(event);
}

void TfrmOswMain::FileExit()
{
    // Goes through closeEvent, so the menu command asks about unsaved changes just as the window's
    // close button does.
    close();
}

TfrmOswMain::~TfrmOswMain()
{
    startBatch_.reset();
    // Called from the destructor body, while the members still exist; the handlers that run when
    // child windows are deleted use them.
    FormDestroy();
    if (frmOswMain == this)
        frmOswMain = nullptr;
    if (VekMessageOwnerWindow == this)
        VekMessageOwnerWindow = nullptr;
    if (ReportResults() == this)
        ReportSetResults(nullptr);
}

void TfrmOswMain::FormDestroy()
{
    if (bDestroyed_)
        return;
    // Set before any clean-up: from here on the activation handler and the event filter leave
    // commands alone, and the two permanent windows can really close.
    bDestroyed_ = true;
    OswSetStatusSink(nullptr);
    if (gpOswMessages == messages_)
        gpOswMessages = nullptr;
    // A window that never completed its first show keeps the stored place as it was; otherwise the
    // provisional size from the constructor would be saved.
    if (gbMainWindowShown && gRegistry) {
        platform::RegistryBatch settingsBatch;  // every group of the exit, written once
        const Qt::WindowStates s = windowState();
        gRegistry->SetMainFormState((s & Qt::WindowMaximized) ? 1 : (s & Qt::WindowMinimized) ? 2 : 3);
        // For a maximized or minimized window the normal geometry is stored, so that restoring it
        // in a later session gives its ordinary size.
        const QRect g = (s & (Qt::WindowMaximized | Qt::WindowMinimized)) ? normalGeometry() : geometry();
        gRegistry->SetMainFormLeft(g.left());
        gRegistry->SetMainFormTop(g.top());
        gRegistry->SetMainFormWidth(g.width());
        gRegistry->SetMainFormHeight(g.height());
        gRegistry->RegPutAll();
    }
    gbMainWindowShown = false;
    // The working folder with whatever is left in it.
    if (workFolder_ && !workFolder_->Path().empty()) {
        // Copied before Remove, because the message below still needs the path.
        const std::string folder = workFolder_->Path();
        if (!workFolder_->Remove())
            VekDispError("FOUT: De werkmap \"" + folder + "\" kan niet worden verwijderd");
    }
    gsTempDirectory.clear();
    // The child windows go before the store and the model, so that none of them outlives the data
    // it shows.
    DestroyChildWindows();
    delete gStoreAll;
    gStoreAll = nullptr;
    SetModel(nullptr);
    for (int c = -28; c <= -22; ++c)
        VekSetCursorShape(c, QCursor(Qt::ArrowCursor));
}

// The child windows go while this window and the model are whole: left to the base destructors,
// their handlers and this window's slots would run on a window that is half destroyed. Windows
// that were closed but whose deletion is still pending (closing this window closes the drawings
// and tables) have left the area's list but not its viewport, so they are found as children.
void TfrmOswMain::DestroyChildWindows()
{
    if (!mdiArea_)
        return;
    // Ends the activation handler, which would otherwise run for each window that becomes active
    // while others are deleted.
    mdiArea_->disconnect(this);
    const QList<QMdiSubWindow*> subs = mdiArea_->viewport()->findChildren<QMdiSubWindow*>(Qt::FindDirectChildrenOnly);
    // Deleting one window may take another with it. The guarded pointers then read as null, and
    // the loop skips them.
    for (const QPointer<QMdiSubWindow>& sub : QList<QPointer<QMdiSubWindow>>(subs.begin(), subs.end())) {
        if (!sub)
            continue;
        sub->removeEventFilter(this);
        // The destroyed signal still reaches FreeSlot, which clears the slot of a drawing or table
        // window.
        delete sub.data();
    }
    subGInput_ = nullptr;
    subMessages_ = nullptr;
    messages_ = nullptr;
}

// ---- Project commands --------------------------------------------------------------------------

void TfrmOswMain::SetCaption()
{
    setWindowTitle(QString::fromStdString(std::string(kProductName) + ": " + FFileName));
}

// Returns true when the caller may drop the open project: nothing unsaved, saved just now, or the
// user chose to go on without saving. Call it before closing windows or replacing data.
bool TfrmOswMain::CheckContinueUnSaved()
{
    if (!gpConstruction || gpConstruction->CGetProjectIsSaved())
        return true;
    const std::string text =
        KvFormat("Het bestand \"%s\" is gewijzigd en nog niet weggeschreven. Wilt u dit alsnog doen? ", {FFileName});
    // Answer 2 stops the caller's action and 6 saves first; any other answer goes on and gives up
    // the changes.
    const int answer = VekMessageDlg(this, text, 3, 67, 0);
    if (answer == 2)
        return false;
    if (answer == 6) {
        FileSave();
        // Go on only when the project really got saved.
        return gpConstruction && gpConstruction->CGetProjectIsSaved();
    }
    return true;
}

void TfrmOswMain::FileNew()
{
    if (!CheckContinueUnSaved())
        return;
    // The windows are closed before the model is emptied. Unlike LoadConstruction, this reuses the
    // existing model object.
    CloseWindows();
    FFileName = kNewProjectName;
    SetCaption();
    gpConstruction->CFrameInit();
    // Follows CFrameInit, so the user's units are applied to the freshly initialised model.
    gpConstruction->SetUnits(gUnits);
    OswFrameLegendInit();
    gpConstruction->SetFrameLegendTextFromProbSpec();
    gpConstruction->CSetProjectIsOpen(true);
    if (subGInput_) {
        FitBounds(subGInput_);
        // The flag is true for a new project and false after a load.
        OswStartGInputModes(subGInput_->widget(), true);
    }
    RefreshChilds(true);
}

void TfrmOswMain::FileOpen()
{
    if (!CheckContinueUnSaved())
        return;
    // An unset dialog function gives an empty name, which acts as a cancel.
    const std::string name =
        OpenFileDialog ? OpenFileDialog(this, gsDataDirectory,
                                        "Quendal (*.OSW *.OS0 *.osw *.os0);;Quendal Windows (*.OSW *.osw);;"
                                        "Quendal DOS 4.x (*.OS0 *.os0);;Alle bestanden (*)")
                       : std::string();
    if (name.empty())
        return;
    // The result is not needed: LoadConstruction reports a failure itself and keeps the model that
    // was open.
    LoadConstruction(name);
    if (subGInput_)
        FitBounds(subGInput_);
}

void TfrmOswMain::mnuFProjectClick(int n)
{
    if (!CheckContinueUnSaved())
        return;
    const std::string name = gRegistry ? gRegistry->RegRFLGet(n) : std::string();
    // Any failure, also an empty entry, removes the name from the recent list and starts a new
    // project, so a file that has gone missing is offered only once.
    if (LoadConstruction(name) != 0) {
        if (gRegistry)
            gRegistry->RegRFLDelete(name);
        MenuReadRFL();
        FileNew();
    }
    if (subGInput_)
        FitBounds(subGInput_);
}

void TfrmOswMain::MenuReadRFL()
{
    // Index 0 stays unused, so the index equals the number in the action name: mnuFProject01 to
    // mnuFProject04.
    std::array<QAction*, 5> items{};
    for (int n = 1; n <= 4; ++n) {
        items[n] = Action(QStringLiteral("mnuFProject0%1").arg(n));
        items[n]->setText(QString());
        items[n]->setVisible(false);
    }
    Action("mnuFLine04")->setVisible(false);
    if (!gRegistry)
        return;
    for (int n = 1; n <= 4; ++n) {
        const std::string name = gRegistry->RegRFLGet(n);
        // The first empty entry ends the list; the remaining items stay hidden from the loop
        // above.
        if (name.empty())
            break;
        Action("mnuFLine04")->setVisible(true);
        // The ampersand makes the number the keyboard shortcut: entry 2 reads "2" with the digit
        // underlined, then the file name.
        items[n]->setText(QStringLiteral("&%1 ").arg(n) + QString::fromStdString(name));
        items[n]->setVisible(true);
    }
}

void TfrmOswMain::FileSave()
{
    // A new project has no file yet, and an imported OS0 project cannot be written back in that
    // format. Both go through the dialog, so an OSW file results.
    if (FFileName.empty() || FFileName == kNewProjectName || Ending(FFileName) == "OS0") {
        FileSaveAs();
        return;
    }
    SaveConstruction(FFileName);
}

void TfrmOswMain::FileSaveAs()
{
    std::string folder = VekPathDirectory(FFileName);
    if (folder.empty())
        folder = gsDataDirectory;
    std::string name = SaveFileDialog ? SaveFileDialog(this, "Constructie opslaan", folder, FileBaseName(FFileName),
                                                       "Quendal Windows (*.OSW *.osw)")
                                      : std::string();
    if (name.empty())
        return;
    // "hall" becomes "hall.OSW" and "hall.osw" stays as typed. This comes before the existence
    // test, so the name tested is the name written.
    if (Ending(name) != "OSW")
        name += ".OSW";
    if (QFileInfo::exists(QString::fromStdString(name))) {
        // Anything but answer 6 leaves the existing file alone and ends the command; the dialog
        // does not come back.
        if (VekMessageDlg(this, KvFormat("Wilt u het bestand \"%s\" overschrijven ?", {name}), 3, 36, 0) == 6)
            SaveConstruction(name);
        return;
    }
    SaveConstruction(name);
}

// Returns 0 only when the file was written. The file name, title, recent list and saved flag
// change only then, so after a failure the project still counts as unsaved under its old name.
int TfrmOswMain::SaveConstruction(const std::string& name)
{
    if (!HasUserRight(gUserRights, urSave)) {
        VekDispError("U heeft geen gebruikersrechten om op te slaan");
        return -1;
    }
    if (name.empty())
        return -1;
    // A name that does not end in OSW, or a missing ProjectSaver, leaves this at -1 and so leads
    // to the error message below.
    int result = -1;
    VekCursorWait();
    if (Ending(name) == "OSW" && ProjectSaver) {
        gpConstruction->SetUnits(gUnits);
        try {
            result = ProjectSaver(*gpConstruction, name, gsTempDirectory);
        } catch (const std::exception&) {
            result = -1;
        }
    }
    VekCursorNormal();
    if (result == 0) {
        FFileName = name;
        gpConstruction->CSetFilename(VekPathFileName(name));
        SetCaption();
        if (gRegistry)
            gRegistry->RegRFLAdd(name);
        MenuReadRFL();
        RefreshChilds(false);
        // Set last, so the project ends up as saved whatever the refresh above did to the flag.
        gpConstruction->CSetProjectIsSaved(true);
    } else {
        VekDispError(KvFormat("FOUT: Opslaan bestand \"%s\" (mogelijk oorzaken: bestand beveiligd tegen schrijven, "
                             "geen schrijfrechten, schijf vol)", {name}));
    }
    return result;
}

// Returns 0 on success. On failure the message has been shown and the caller decides what follows:
// FileOpen keeps the old model, the others start a new project. Unsaved changes are the caller's
// concern, because nothing is asked here.
int TfrmOswMain::LoadConstruction(const std::string& name)
{
    // Leaves without a message and before any window is closed.
    if (name.empty())
        return -1;
    // Drawings and tables close before the result is known, so they stay closed after a failed
    // load too.
    CloseWindows();
    // The file is read into a fresh model; the open project stays as it was unless that succeeds.
    auto fresh = std::make_unique<TConstruction>();
    int result = -1;
    VekCursorWait();
    try {
        if (Ending(name) == "OS0" && ProjectImporter)
            result = ProjectImporter(*fresh, name);
        else if (Ending(name) == "OSW" && ProjectLoader)
            result = ProjectLoader(*fresh, name, gsTempDirectory);
    } catch (const std::exception&) {
        result = -1;
    }
    VekCursorNormal();
    if (result != 0) {
        if (result == -11)
            VekDispError(KvFormat("FOUT: Opladen bestand \"%s\"; bestand is met een nieuwere versie van het programma "
                                 "opgeslagen", {name}));
        else
            VekDispError(KvFormat("FOUT: Opladen bestand \"%s\"", {name}));
        return result;
    }
    // Destroys the previous model; the drawings and tables that showed it were closed above.
    SetModel(std::move(fresh));
    FFileName = name;
    gpConstruction->SetUnits(gUnits);
    SetCaption();
    gpConstruction->CSetFilename(VekPathFileName(name));
    gpConstruction->CSetProjectIsOpen(true);
    gpConstruction->CSetProjectIsSaved(true);
    // Results are not taken from the file as valid: the first window that needs them starts a
    // calculation through RecalculateIfNeeded.
    gpConstruction->CSetProjectCalculated(false);
    OswFrameLegendInit();
    gpConstruction->SetFrameLegendTextFromProbSpec();
    if (gRegistry)
        gRegistry->RegRFLAdd(name);
    MenuReadRFL();
    RefreshChilds(true);
    RestoreGInput();
    if (subGInput_)
        OswStartGInputModes(subGInput_->widget(), false);
    return 0;
}

void TfrmOswMain::RestoreGInput()
{
    if (!subGInput_)
        return;
    if (subGInput_->isMinimized())
        subGInput_->showNormal();
    mdiArea_->setActiveSubWindow(subGInput_);
}

// Does nothing when results are already valid. Callers must test CGetProjectCalculated afterwards,
// because a failed run returns normally.
void TfrmOswMain::RecalculateIfNeeded()
{
    if (!gpConstruction || gpConstruction->CGetProjectCalculated() || !Calculator)
        return;
    // The calculation and its boxes let the event loop run: a window asking for results then
    // starts no second run (and no second failure box); it finds the project not calculated.
    if (bCalculating_)
        return;
    // Restores the flag when the method is left, also by an exception that the handler below does
    // not catch.
    const QScopedValueRollback<bool> calculating(bCalculating_, true);
    TOswMessages* sink = messages_;
    // Takes the messages when there is no messages window, so the calculator always has a valid
    // receiver.
    TOswNullMessages none;
    if (!sink)
        sink = &none;
    try {
        Calculator(*gpConstruction, *sink);
    } catch (const std::exception& e) {
        gpConstruction->CSetProjectCalculated(false);
        VekDispError(std::string("FOUT: ") + e.what());
    }
}

void TfrmOswMain::About()
{
    TfrmAbout dlg(this);
    dlg.exec();
}

// ---- Child windows -----------------------------------------------------------------------------

QMdiSubWindow* TfrmOswMain::GCOutputForm(int slot) const
{
    // Slots count from 1 and element 0 is unused. A free or impossible slot gives null, so loops
    // can use the result as their test.
    return (slot >= 1 && slot <= kMaxGCOutput && gabGCOutputInUse[slot]) ? gaGCOutputForm[slot] : nullptr;
}

QMdiSubWindow* TfrmOswMain::TInputForm(int slot) const
{
    return (slot >= 1 && slot <= kMaxTInput && gabTInputInUse[slot]) ? gaTInputForm[slot] : nullptr;
}

// Called right after close() and again by the destroyed signal, which may come later. It compares
// the window address rather than a slot number, so the late call cannot clear a slot that has
// meanwhile been given to another window.
void TfrmOswMain::FreeSlot(QObject* window)
{
    for (int i = 1; i <= kMaxGCOutput; ++i)
        if (gaGCOutputForm[i] == window) {
            gaGCOutputForm[i] = nullptr;
            gabGCOutputInUse[i] = false;
        }
    for (int i = 1; i <= kMaxTInput; ++i)
        if (gaTInputForm[i] == window) {
            gaTInputForm[i] = nullptr;
            gabTInputInUse[i] = false;
            anTInputKind[i] = 0;
        }
}

void TfrmOswMain::OpenGCOutput(int kind)
{
    int slot = 0;
    // Takes the lowest free slot; a closed window's number is used again.
    for (int i = 1; i <= kMaxGCOutput && !slot; ++i)
        if (!gabGCOutputInUse[i])
            slot = i;
    if (!slot) {
        VekDispError("FOUT: Er kunnen geen tekenvensters meer geopend worden");
        return;
    }
    QWidget* content = nullptr;
    try {
        content = GCOutputFactory ? GCOutputFactory(slot, kind) : EmptyFrame();
    } catch (const std::exception& e) {
        VekDispError(e.what());
        return;
    }
    if (!content)
        return;
    // Bit 8 marks a drawing window and the low bits hold the slot: drawing 3 gets tag 259, table 3
    // gets tag 3.
    QMdiSubWindow* sub = AddChild(content, slot | (1 << 8));
    gaGCOutputForm[slot] = sub;
    gabGCOutputInUse[slot] = true;
    connect(sub, &QObject::destroyed, this, [this, sub] { FreeSlot(sub); });
    // Used only when the content brought no title of its own.
    if (sub->windowTitle().isEmpty())
        sub->setWindowTitle(QStringLiteral("Tekening %1").arg(slot));
    sub->show();
    FitBounds(sub);
    mdiArea_->setActiveSubWindow(sub);
}

void TfrmOswMain::OpenTInput(int kind)
{
    const std::string title = TableTitle(kind);
    int slot = 0;
    for (int i = 1; i <= kMaxTInput && !slot; ++i)
        if (!gabTInputInUse[i])
            slot = i;
    if (!slot) {
        VekDispError("FOUT: Er kunnen geen tabelvensters meer geopend worden");
        return;
    }
    QWidget* content = nullptr;
    try {
        content = TInputFactory ? TInputFactory(slot, kind) : EmptyFrame();
    } catch (const std::exception& e) {
        VekDispError(e.what());
        return;
    }
    if (!content)
        return;
    QMdiSubWindow* sub = AddChild(content, slot);
    gaTInputForm[slot] = sub;
    gabTInputInUse[slot] = true;
    // Kept as the fallback for SelectedTableIndex and reset to 0 by FreeSlot.
    anTInputKind[slot] = kind;
    connect(sub, &QObject::destroyed, this, [this, sub] { FreeSlot(sub); });
    // Replaces any title of the content: slot 2 with kind 4 reads "Tabel 2: Opleggingen".
    sub->setWindowTitle(QStringLiteral("Tabel %1: ").arg(slot) + QString::fromStdString(title));
    sub->show();
    FitBounds(sub);
    mdiArea_->setActiveSubWindow(sub);
}

int TfrmOswMain::SelectedTableIndex(int slot) const
{
    QMdiSubWindow* sub = TInputForm(slot);
    if (!sub)
        return 0;
    // The content's own property comes first, as it may differ from the kind the window was opened
    // with. Without a window the result is 0, which no table kind uses.
    const QVariant v = sub->widget() ? sub->widget()->property("SelectedTableIndex") : QVariant();
    return v.isValid() ? v.toInt() : anTInputKind[slot];
}

void TfrmOswMain::CloseWindows()
{
    QMdiSubWindow* active = mdiArea_ ? mdiArea_->activeSubWindow() : nullptr;
    // Read before the loops, because closing windows changes which one is active. The input window
    // takes over this state at the end, so a maximized view stays maximized.
    const Qt::WindowStates state = active ? active->windowState() : Qt::WindowNoState;
    for (int i = 1; i <= kMaxGCOutput; ++i)
        if (QMdiSubWindow* sub = GCOutputForm(i)) {
            sub->showMinimized();
            sub->close();
            // The slot is freed at once; the window itself may be deleted only later, when the
            // event loop runs.
            FreeSlot(sub);
        }
    for (int i = 1; i <= kMaxTInput; ++i)
        if (QMdiSubWindow* sub = TInputForm(i)) {
            sub->showMinimized();
            sub->close();
            FreeSlot(sub);
        }
    if (messages_)
        messages_->ClearMessages();
    if (subGInput_ && active) {
        if (state & Qt::WindowMaximized)
            subGInput_->showMaximized();
        else if (state & Qt::WindowMinimized)
            subGInput_->showMinimized();
        else
            subGInput_->showNormal();
    }
}

void TfrmOswMain::FitBounds(QWidget* window)
{
    if (!window || !mdiArea_)
        return;
    // Those states have their own size, and setting a geometry would disturb them.
    if (window->isMaximized() || window->isMinimized())
        return;
    window->setGeometry(0, 0, mdiArea_->viewport()->width(), mdiArea_->viewport()->height());
}

void TfrmOswMain::RefreshChilds(bool reloadLoadcases)
{
    if (!gpConstruction)
        return;
    if (gpConstruction->CProjectIsOpen()) {
        UpdateGInput();
        // Drawing windows need results: calculate at most once, and close them when that fails.
        bool anyDrawing = false;
        for (int i = 1; i <= kMaxGCOutput; ++i)
            anyDrawing = anyDrawing || GCOutputForm(i);
        // With no drawing open no calculation is started here, so editing stays quick; result
        // tables alone do not start one either.
        if (anyDrawing) {
            RecalculateIfNeeded();
            UpdateDrawingWindows();
        }
        // Comes after the calculation, because tables with results are closed when the project is
        // not calculated.
        RefreshTables(reloadLoadcases);
    }
    update();
    ScreenOnActiveFormChange();
}

void TfrmOswMain::RefreshGraphicForms()
{
    UpdateGInput();
    RefreshGOutputs();
}

void TfrmOswMain::RefreshGOutputs()
{
    // Pending events run first and may change or close the project, so the model is tested only
    // afterwards.
    QCoreApplication::processEvents();
    if (gpConstruction && gpConstruction->CProjectIsOpen())
        UpdateDrawingWindows();
}

void TfrmOswMain::UpdateDrawingWindows()
{
    // Read once for all windows: either all the drawings are refreshed or all of them are closed.
    const bool calculated = gpConstruction->CGetProjectCalculated();
    for (int i = 1; i <= kMaxGCOutput; ++i)
        if (QMdiSubWindow* sub = GCOutputForm(i)) {
            if (calculated) {
                // An empty frame made without a factory has no such content; it is only repainted.
                if (auto* window = dynamic_cast<TfrmGCOutput*>(sub->widget())) {
                    window->UpdateComboLoadcase();
                    window->RefreshFromModel(InputDeformOn());
                }
                sub->update();
            }
            else {
                sub->close();
                FreeSlot(sub);
            }
        }
}

void TfrmOswMain::RefreshTables(bool reloadLoadcases, const QWidget* except)
{
    // Result tables are not shown with stale results: closed when the project is not calculated.
    if (!gpConstruction || !gpConstruction->CProjectIsOpen())
        return;
    const bool calculated = gpConstruction->CGetProjectCalculated();
    for (int i = 1; i <= kMaxTInput; ++i)
        if (QMdiSubWindow* sub = TInputForm(i)) {
            // Kinds from 11 up show results. This test also applies to the window in except, which
            // is spared only the reload below.
            if (SelectedTableIndex(i) >= 11 && !calculated) {
                sub->close();
                FreeSlot(sub);
            } else if (auto* table = dynamic_cast<TOswTableCommands*>(sub->widget()); table && sub->widget() != except) {
                table->ReUpdateComboLoadcase(reloadLoadcases);
                table->TableRefreshData();
                sub->update();
            }
        }
}

void TfrmOswMain::UpdateGInput()
{
    if (subGInput_)
        OswShowProjectInGInput(subGInput_->widget());
}

void TfrmOswMain::SetMenuSelectionMode(int mode)
{
    static const char* const kNames[7] = {"mnuEGPAll",        "mnuEGNodes",      "mnuEGPMembers",    "mnuEGPSupports",
                                          "mnuEGPPrescDisps", "mnuEGPNodeLoads", "mnuEGPmemberLoads"};
    // Checks one command and clears the other six. Mode 0 is mnuEGPAll; a mode outside 0 to 6
    // leaves all seven unchecked.
    for (int i = 0; i < 7; ++i)
        Action(QString::fromLatin1(kNames[i]))->setChecked(i == mode);
    bMenuChanged = true;
}

void TfrmOswMain::ScreenOnActiveFormChange()
{
    // While no child window is active the flag stays set, so the repaint is postponed rather than
    // lost.
    if (mdiArea_ && mdiArea_->activeSubWindow() && bMenuChanged) {
        menuBar()->update();
        bMenuChanged = false;
    }
}

void TfrmOswMain::KeepUsableSize(QMdiSubWindow* sub)
{
    // A restored window comes back at the size it last had as a normal window, and never below
    // the size at which it can be used.
    if (!sub || !mdiArea_ || (sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return;
    const QVariant previous = sub->property("RestoreSize");
    if (!previous.isValid())
        return;  // not restored from a minimized or maximized state
    const QSize minimum = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    // The remembered size serves for one restore only; without this, a later state change would
    // undo a size the user has chosen since.
    sub->setProperty("RestoreSize", QVariant());
    QSize size = previous.toSize();
    if (!size.isValid())  // never shown as a normal window before
        size = mdiArea_->viewport()->size() * 2 / 3;
    // Each direction is raised separately: a remembered 200 by 300 with a minimum of 240 by 160
    // becomes 240 by 300.
    size = size.expandedTo(minimum);
    if (size != sub->size())
        sub->resize(size);
}

void TfrmOswMain::ShowHint(const QString& text)
{
    statusBar()->showMessage(text);
}

bool TfrmOswMain::InputDeformOn() const
{
    auto* input = subGInput_ ? qobject_cast<TfrmGInput*>(subGInput_->widget()) : nullptr;
    return input && input->IsDeformOn();
}

QLabel* TfrmOswMain::StatusPanelLabel(int panel)
{
    // The label is looked up by name once and then kept. The index is not checked here, so callers
    // must pass 0, 1 or 2.
    QPointer<QLabel>& label = statusPanels_[static_cast<std::size_t>(panel)];
    if (!label)
        label = statusBar()->findChild<QLabel*>(QStringLiteral("pnlStatus%1").arg(panel));
    return label;
}

void TfrmOswMain::SetStatusPanels(bool shown)
{
    std::array<QLabel*, 3> changing{};
    bool any = false;
    // Collects the labels whose state differs from the wanted one. Comparing with isHidden also
    // works while the window itself is not visible.
    for (int i = 0; i < 3; ++i)
        if (QLabel* label = StatusPanelLabel(i); label && label->isHidden() == shown) {
            changing[static_cast<std::size_t>(i)] = label;
            any = true;
        }
    if (!any)
        return;
    // The panels come and go together: the bar and the window are laid out once for the three,
    // not once per panel shown.
    QLayout* bar = statusBar()->layout();
    // Only a layout that was enabled is held, so one switched off elsewhere is not switched on
    // below.
    const bool hold = bar && bar->isEnabled();
    if (hold)
        bar->setEnabled(false);
    for (QLabel* label : changing)
        if (label)
            label->setVisible(shown);
    if (!hold)
        return;
    bar->setEnabled(true);
    if (shown && statusBar()->isVisible()) {
        // Applies the new layout at once, the bar first and the window after it, instead of
        // waiting for the event loop.
        bar->activate();
        if (layout())
            layout()->activate();
    }
}

void TfrmOswMain::ShowStatusText(const QString& text)
{
    // The panels make way for the full text; SetStatusPanel brings them back.
    SetStatusPanels(false);
    ShowHint(text);
}

void TfrmOswMain::SetStatusPanel(int panel, const QString& text)
{
    SetStatusPanels(true);
    // Panels 0 to 2 are labels and 3 is the message text of the bar. Any other number changes no
    // text, but the panels do appear.
    if (panel == 3)
        ShowHint(text);
    else if (QLabel* label = panel >= 0 && panel < 3 ? StatusPanelLabel(panel) : nullptr)
        label->setText(text);
}

bool TfrmOswMain::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && !bDestroyed_) {
        // A window of 600 by 400 stores that size as LastNormalSize. Minimizing copies it to
        // RestoreSize, and returning to normal lets KeepUsableSize apply it. The check there is
        // queued, so it runs after the state change has been handled, with a guarded pointer in
        // case the window is gone by then.
        const bool normal = !(sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
        // The size a window had as a normal window is the one it comes back at.
        if (event->type() == QEvent::Resize && normal && sub->isVisible())
            sub->setProperty("LastNormalSize", static_cast<QResizeEvent*>(event)->size());
        else if (event->type() == QEvent::WindowStateChange && !normal)
            sub->setProperty("RestoreSize", sub->property("LastNormalSize"));
        else if (event->type() == QEvent::WindowStateChange && normal)
            QMetaObject::invokeMethod(this, [this, window = QPointer<QMdiSubWindow>(sub)] { KeepUsableSize(window); },
                                      Qt::QueuedConnection);
    }
    // The graphical input and messages windows are never closed: closing minimizes them.
    if (event->type() == QEvent::Close && (watched == subGInput_ || watched == subMessages_) && !bDestroyed_) {
        // The messages window runs its own close command; the input window is simply minimized.
        if (watched == subMessages_ && messages_)
            messages_->btnCloseClick();
        else
            subGInput_->showMinimized();
        // Ignoring the event and returning true both matter: the window stays open, and the
        // sub-window never handles the close itself.
        event->ignore();
        return true;
    }
    if (MenuHelpKey(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}
