// The graphical input window's services from the main window.
#include "shell/OswGInputHost.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswGInput.h"
#include "graphics/OswZoom.h"
#include "graphics/dialogs/OswGInputForms.h"
#include "reports/printing/OswPrinters.h"
#include "reports/printing/OswReportFrame.h"
#include "shell/TfrmAddMemberWeightsDialog.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmOswMain.h"

#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>

#include <array>
#include <memory>

// Creates the graphical input window and wires it to the main window in both directions. Status
// texts, refreshes, button states and dialogs go into the window's host as functions, while the
// main window's menu commands are registered to call the window. OswShowProjectInGInput later
// loads the open project into it and OswStartGInputModes sets the starting mode; both do nothing
// for a widget of another type. The functions hold plain pointers to the two windows, so both must
// exist whenever one is called.
QWidget* OswCreateGInput(TfrmOswMain* main)
{
    auto* w = new TfrmGInput;
    // Panels 0 x, 1 y and 2 snap state are fixed labels; panel 3 is the bar's message.
    std::array<QLabel*, 3> panels{};
    for (int i = 0; i < 3; ++i) {
        panels[static_cast<std::size_t>(i)] = new QLabel(main->statusBar());
        panels[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("pnlStatus%1").arg(i));
        // Permanent widgets are not covered by the bar's temporary messages, so position and snap
        // state stay readable.
        main->statusBar()->addPermanentWidget(panels[static_cast<std::size_t>(i)]);
    }
    panels[0]->setMinimumWidth(80);
    panels[1]->setMinimumWidth(80);
    const QFontMetrics fm(main->statusBar()->font());
    // Measured on the longer of the two snap texts plus 10 pixels, so the panel is wide enough in
    // either state.
    panels[2]->setMinimumWidth(std::max(fm.horizontalAdvance("Snap aan"), fm.horizontalAdvance("Snap uit")) + 10);
    TfrmGInput::THost& h = w->host;
    h.SetStatusPanel = [main](int panel, const QString& text) { main->SetStatusPanel(panel, text); };
    h.RefreshGraphicForms = [main] { main->RefreshGraphicForms(); };
    h.RefreshGOutputs = [main] { main->RefreshGOutputs(); };
    h.RefreshTables = [main] { main->RefreshTables(); };
    h.EnableZoomButtons = [main](bool a, bool b, bool c, bool d, bool e) { main->EnableZoomButtons(a, b, c, d, e); };
    h.IsActive = [main] {
        // The first test matters when no input window exists and no sub-window is active: both
        // sides would then be null, compare equal and answer true.
        return main->GInputWindow() && main->MdiArea()->activeSubWindow() == main->GInputWindow();
    };
    h.SetMenuSelectionMode = [main](int mode) { main->SetMenuSelectionMode(mode); };
    h.EditWorldSettings = [main] {
        // Without the dialog the answer is false, the same as for a cancelled one.
        if (!frmInfo) return false;
        frmInfo->mpConstruction = nullptr;
        if (frmInfo->pgcInfo && frmInfo->tsTekeninstellingen) frmInfo->pgcInfo->setCurrentWidget(frmInfo->tsTekeninstellingen);
        (void)main;
        return frmInfo->exec() == TfrmDialog::mrOk;
    };
    h.OwnWeight = [](QWidget* owner, int loadIndex) {
        TfrmAddMemberWeightsDialog dlg(owner);
        dlg.SetLoadCase(loadIndex);
        dlg.SetConstruction(gpConstruction);
        return dlg.exec() == TfrmDialog::mrOk;
    };
    h.Output = ReportFrameOutput();
    // The selection-mode strip of the narrow pointer button; the main window's selection items
    // choose through it. It is made when it is first needed; made, it shows itself for the button.
    const auto strip = std::make_shared<QPointer<TfrmMenuDrawTools>>();
    // The QPointer is shared by all copies of this function, so the popup and the selection
    // commands use one strip. It turns null when the strip is destroyed, and the next call makes a
    // new one.
    const auto Strip = [w, strip]() -> TfrmMenuDrawTools* {
        if (!*strip)
            *strip = new TfrmMenuDrawTools(w, w);
        return *strip;
    };
    w->ShowSelectionPopup = [Strip](const QPoint& at) {
        // Point and maker are copied to locals because replacing the function destroys its
        // captures while it is still running; Popup must not depend on them after that.
        const QPoint place = at;
        const auto make = Strip;  // making the strip replaces this function
        make()->Popup(place);
    };
    const char* const selectItems[7] = {"mnuEGPAll",        "mnuEGNodes",      "mnuEGPMembers",    "mnuEGPSupports",
                                        "mnuEGPPrescDisps", "mnuEGPNodeLoads", "mnuEGPmemberLoads"};
    // The index goes to SelectClick as it is, so the order of selectItems carries meaning:
    // mnuEGPMembers selects with 2.
    for (int m = 0; m < 7; ++m)
        main->SetCommandHandler(QString::fromLatin1(selectItems[m]), [Strip, m] { Strip()->SelectClick(m); });
    const char* const modeItems[7] = {"mnuEGPointer",       "mnuEGPutNodes",     "mnuEGPutMembers",
                                      "mnuEGPutSupports",   "mnuEGPutPrescDisps", "mnuEGPutNodeLoads",
                                      "mnuEGPutMemberLoads"};
    // Paired with modeItems by index, so the two tables must change together: entry 3 joins
    // mnuEGPutSupports to sbPutSupportsClick.
    void (TfrmGInput::*const modeClicks[7])() = {
        &TfrmGInput::sbPointerClick,       &TfrmGInput::sbPutNodesClick,     &TfrmGInput::sbPutMembersClick,
        &TfrmGInput::sbPutSupportsClick,   &TfrmGInput::sbPutPrescDispsClick, &TfrmGInput::sbPutNodeLoadsClick,
        &TfrmGInput::sbPutMemberLoadsClick};
    for (int m = 0; m < 7; ++m)
        main->SetCommandHandler(QString::fromLatin1(modeItems[m]), [w, click = modeClicks[m]] { (w->*click)(); });
    // The table is captured by value, so the function stays usable after this one returns. Only
    // the item whose index equals mode is checked; a mode outside 0 to 6 leaves all seven
    // unchecked.
    h.SetMenuInputMode = [main, modeItems](int mode) {
        for (int m = 0; m < 7; ++m) {
            QAction* a = main->Action(QString::fromLatin1(modeItems[m]));
            // An action shows a check mark only when it is checkable, so this is set before the
            // state.
            a->setCheckable(true);
            a->setChecked(m == mode);
        }
    };
    main->SetCommandHandler(QStringLiteral("mnuEGSettings"), [main, w] {
        TfrmGraphSettings dlg(w, main);
        dlg.RefreshGOutputs = [main] { main->RefreshGOutputs(); };
        dlg.exec();
    });
    // Each pair goes to WorldStep unchanged. Larger and smaller share the first number and differ
    // in sign, as {3, 1} and {3, -1}; the four moves have a first number of their own, 4 to 7, and
    // pass 1.
    const std::pair<const char*, std::pair<int, int>> worldSteps[] = {
        {"mnuEWLarger", {3, 1}},    {"mnuEWHLarger", {1, 1}},   {"mnuEWVLarger", {2, 1}},
        {"mnuEWSmaller", {3, -1}},  {"mnuEWHSmaller", {1, -1}}, {"mnuEWVSmaller", {2, -1}},
        {"mnuEWMoveLeft", {4, 1}},  {"mnuEWMoveRight", {5, 1}}, {"mnuEWMoveUp", {6, 1}},
        {"mnuEWMoveDown", {7, 1}},
    };
    for (const auto& entry : worldSteps) {
        // The table ends with this function, so each handler keeps its own copy of the step
        // instead of a reference into it.
        const std::pair<int, int> step = entry.second;
        main->SetCommandHandler(QString::fromLatin1(entry.first), [w, step] { w->WorldStep(step.first, step.second); });
    }
    main->SetCommandHandler(QStringLiteral("mnuEWFit"), [w] { w->mnuWorldFitClick(); });
    main->SetCommandHandler(QStringLiteral("mnuEWSet"), [w] { w->mnuWorldSetClick(); });
    // The zoom window is made when it is first asked for ("Zoom venster").
    h.ActivateZoomWindow = [w] {
        if (!frmZoom)
            return;
        // The zoom window receives a function rather than the control, so it can ask for the
        // current Graph() each time.
        frmZoom->SetTarget([w] { return w->Graph(); });
        frmZoom->UpdateZoomCanvas();
    };
    h.UpdateZoomRect = [] {
        if (frmZoom)
            frmZoom->UpdateZoomRect(false);
    };
    // Activation: the main window's commands for a drawing, the window's status texts.
    QObject::connect(main->MdiArea(), &QMdiArea::subWindowActivated, w, [main, w](QMdiSubWindow* sub) {
        // The signal comes for every sub-window, and with null when none is active, so only the
        // input window's own activation goes further.
        if (!sub || sub != main->GInputWindow()) return;
        if (!gbGInputFirstPaint && w->host.ActivateZoomWindow) w->host.ActivateZoomWindow();
        w->UpdateStatus();
        main->EnableExportButtons(true, true);
        main->EnablePrintWindowButtons(true, true);
        main->EnableEditButtons(false, false, false, true, false);
        w->ButtonsEnable();
    });
    return w;
}

void OswShowProjectInGInput(QWidget* window)
{
    auto* w = qobject_cast<TfrmGInput*>(window);
    if (!w || !gpConstruction || !gpConstruction->CProjectIsOpen()) return;
    w->UpdateComboLoadcase(true);
    if (TLumoraCtrl* g = w->Graph()) {
        const TConstruction& c = *gpConstruction;
        // Compared before ResetLimits, while the control still has its old limits. One differing
        // side is enough to zoom out to the whole world; with four equal limits that zoom is
        // skipped.
        const bool changed = g->WLimitsLeft() != c.CGetLimitsX1() || g->WLimitsRight() != c.CGetLimitsX2() ||
                             g->WLimitsTop() != c.CGetLimitsY1() || g->WLimitsBottom() != c.CGetLimitsY2();
        w->ResetLimits();
        if (changed) w->ShowWholeWorld();
    }
    w->Repaint();
}

void OswStartGInputModes(QWidget* window, bool newProject)
{
    auto* w = qobject_cast<TfrmGInput*>(window);
    if (!w) return;
    // A new project starts placing members (with automatic nodes) or nodes, with no view to go
    // back to.
    if (newProject) w->ShowWholeWorld();
    // The first 0 makes every kind selectable. The mode is 0 (pointer) for an opened project, and
    // for a new one 2 (members) with automatic nodes or 1 (nodes) without; the numbers are the
    // indexes of modeItems.
    w->SetPointerSelection(0, !newProject ? 0 : gbGInputAutoNode ? 2 : 1);
}
