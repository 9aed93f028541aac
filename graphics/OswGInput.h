// The graphical input window: the open project drawn with the loads of one load case or
// combination on a graph control inside a frame control, the input-mode buttons, the world
// menus, the axis indicator and the status texts. The mouse handlers of the placing modes and of
// the pointer mode plug in through ModeHandlers.
#pragma once

#include "graphics/OswFrameCtrl.h"
#include "graphics/OswLazyMenu.h"
#include "graphics/OswSense.h"
#include "graphics/TOswGraphicCommands.h"

#include <QHash>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TArdenoCtrl;
class TConstruction;
class TLumoraCtrl;

namespace platform {
class DrawDevice;
struct DevRect;
}

// Window state kept for the one window (the mode handlers read it).
extern int gnGInputMode;     // 0 pointer, 1 nodes, 2 members, 3 supports, 4 presc. disps, 5 node loads, 6 member loads
extern int gnGInputLoadNum;  // 1..9 load case, 10..18 combination
extern double gdGInputMaxF, gdGInputMaxQ, gdGInputMaxM;
extern bool gbGInputFirstPaint;
extern bool gbGInputZoomPending;

class TfrmGInput : public QWidget, public TOswGraphicCommands {
    Q_OBJECT
public:
    // What the window asks of the main window; unset members do nothing.
    struct THost {
        std::function<void(int panel, const QString& text)> SetStatusPanel;  // 0 x, 1 y, 2 snap, 3 message
        std::function<void()> RefreshGraphicForms, RefreshGOutputs, RefreshTables;
        std::function<void(bool, bool, bool, bool, bool)> EnableZoomButtons;
        std::function<bool()> IsActive;
        std::function<bool()> EditWorldSettings;            // project properties on the draw page; true on OK
        std::function<bool(QWidget*, int loadIndex)> OwnWeight;  // own-weight dialog; true on OK
        std::function<void(int mode)> SetMenuSelectionMode;
        std::function<void(int mode)> SetMenuInputMode;  // checks the main menu's item of the input mode
        std::function<void()> ActivateZoomWindow;  // point the zoom window here and refresh it
        std::function<void()> UpdateZoomRect;
        TFrameOutput Output;  // print, preview, copy and metafile services
    };
    THost host;

    // Mouse and key handlers of one input mode (mode 0 is the pointer mode).
    struct TModeHandlers {
        std::function<void(int button, int shift, int x, int y)> MouseDown, MouseMove, MouseUp;
        std::function<void()> DblClick;
    };
    std::array<TModeHandlers, 7> ModeHandlers;
    // Called wherever the pointer state is to be reset.
    std::function<void()> ResetPointerState;
    // Pops up the selection-mode strip with its top-left corner at a screen point.
    std::function<void(const QPoint&)> ShowSelectionPopup;

    explicit TfrmGInput(QWidget* parent = nullptr);
    ~TfrmGInput() override;

    // Null when the graph control could not be created.
    TLumoraCtrl* Graph() const { return CtlGrDraw.get(); }
    TArdenoCtrl* Frame() const { return CtlFrDraw; }

    bool IsGridOn() const { return mbGridOn; }
    bool IsSnapOn() const { return mbSnapOn; }
    bool IsDeformOn() const { return mbDeformOn; }
    bool IsLargeCursorOn() const { return mbLargeCursorOn; }
    bool IsYReversed() const { return mbYReversed; }
    void SetGraphSettings(bool grid, bool snap, bool deform, bool largeCursor, bool yReversed);

    // ---- Entry points of the main window ----
    void UpdateGraphSettings();
    void SetLoadNum(int n);
    void UpdateComboLoadcase(bool reload);
    void ResetLimits();
    void SetInputMode(int mode);
    // The pointer's selection mode (0 all kinds, else one kind), then the input mode given.
    void SetPointerSelection(int mode, int inputMode = 0);
    int PointerSelection() const { return mnPointerSelection; }
    void sbPointerClick() { SetModeClick(0); }
    void sbPutNodesClick() { SetModeClick(1); }
    void sbPutMembersClick() { SetModeClick(2); }
    void sbPutSupportsClick() { SetModeClick(3); }
    void sbPutPrescDispsClick() { SetModeClick(4); }
    void sbPutNodeLoadsClick() { SetModeClick(5); }
    void sbPutMemberLoadsClick() { SetModeClick(6); }
    void sbZoomExtentsClick() override;
    void sbZoomRectClick() override;
    void sbZoomInClick() override;
    void sbZoomOutClick() override;
    void sbZoomBackClick() override;
    void sbPrintClick() override;
    void sbPreviewClick() override;
    void DoCopy() override;
    int ExportWMF(const std::string& fileName, bool placeable) override;
    int DXFWriteFile(const std::string& fileName) override;

    // World commands: kind and sign of the step (1 horizontal, 2 vertical, 3 both; 4..7 moves).
    void WorldStep(int kind, int sign);
    void mnuWorldFitClick();
    void mnuWorldSetClick();

    void sbGridClick();
    void sbSnapClick();
    void sbDeformClick();
    void sbCursorClick();
    void sbYReversedClick();
    void mnuToolbarClick();
    void sbPointerSelectClick();
    void CalculateOwnWeightButtonClick();
    void cbLoadcaseChange(int item);

    // Status texts.
    void ShowStatus(const QString& text);
    void ShowStatusEdit(int mode);
    void ShowStatusDrag(int kind, int number);
    void ShowStatusMultipleSelect();
    void ShowStatusSelectRectangle();
    void UpdateStatus();
    void ShowTip(const QString& text, int x, int y);
    void RefreshOutputForms();
    void SetControlSnap();
    void ButtonsEnable();
    // The whole world with an empty zoom stack, and the buttons that follow it: nothing to go
    // back to (the first paint, a new project, a project of other limits).
    void ShowWholeWorld();
    void Repaint();  // the drawing
    void FindMaxima();  // load maxima of the shown load
    // Runs the canvas mouse handlers as the control's events do (for the mode handlers' tests).
    void CtlGrDrawMouseDown(int button, int shift, int x, int y);
    void CtlGrDrawMouseMove(int button, int shift, int x, int y);
    void CtlGrDrawMouseUp(int button, int shift, int x, int y);
    void CtlGrDrawDblClick();
    void paintAxisDblClick() { sbYReversedClick(); }

    bool mbPrinting = false;
    bool mbPreviewing = false;
    bool FIsRefreshOutputFormsNeeded = false;
    QString msStatus1, msStatus2;

    // Controls.
    QWidget* pnlTools2 = nullptr;
    QComboBox* cbLoadcase = nullptr;
    QPushButton* CalculateOwnWeightButton = nullptr;
    QWidget* pnlTools = nullptr;
    std::array<QToolButton*, 7> sbMode{};  // sbPointer, sbPutNodes .. sbPutMemberLoads
    QToolButton* sbPointerSelect = nullptr;
    std::array<QToolButton*, 4> sbWorld{};  // sbMenuWorld, -Larger, -Smaller, -Move
    QWidget* pnlAxis = nullptr;
    QWidget* paintAxis = nullptr;
    TArdenoCtrl* CtlFrDraw = nullptr;
    // The tip over the canvas, made when the first tip is shown.
    bool TipShown() const;
    QString TipText() const;
    void HideTip();
    // The canvas menu and the world menus (mnuWorld, -Larger, -Smaller, -Move), made when first
    // shown.
    QMenu* DrawMenu() { return drawMenu.Get(); }
    QMenu* WorldMenu(int i) { return worldMenus[static_cast<std::size_t>(i)].Get(); }
    // The items of the canvas menus by caption ("Raster", "Y-as omhoog", "&Eigenschappen", ...),
    // made with their menu; their checks and enabled states hold before that.
    TLazyAction* AddItem(const QString& text, std::function<void()> onTriggered, bool checkable = false);
    TLazyAction* Item(const QString& text) const { return items.value(text); }
    // The item's action, made when first asked for; null for an unknown caption.
    QAction* Action(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TLazyMenu drawMenu;
    std::array<TLazyMenu, 4> worldMenus;
    std::deque<TLazyAction> itemStore;
    QHash<QString, TLazyAction*> items;
    QList<TLazyAction*> placeItems;  // the "Plaatsen" submenu: one item per input mode

    void SetModeClick(int mode);
    void CheckPlaceItem(int mode);
    void CtlGrDrawPaint();
    void CtlGrLegendPaint(platform::DrawDevice& dc, const platform::DevRect& r);
    // The frame's legend, made at the first page drawn (print, preview, copy, metafile).
    void AttachLegend();
    QLabel* TipLabel();
    void PaintAxis(QPainter& p);
    void FormPaint();
    void ResetPointer();
    // Prepares a print or preview: limits narrowed to the view (back when the guard goes),
    // legend, printed rulers, tip hidden, orientation and title block.
    std::unique_ptr<TPrintLimitsGuard> BeforePrint();

    std::unique_ptr<TLumoraCtrl> CtlGrDraw;
    QWidget* CtlGrLegend = nullptr;
    QLabel* txtLabel = nullptr;
    QButtonGroup* grpMode = nullptr;
    bool mbGridOn = true, mbSnapOn = false, mbDeformOn = false, mbLargeCursorOn = false, mbYReversed = true;
    bool mbPaintingXoGrDraw = false;
    bool mbFirstShow = true;
    bool mbZoomBackEnabled = false;
    bool mbWholeWorldPending = false;  // zooming to the whole world, the zoom stack cleared next
    int mnPointerSelection = 0;
};

// The window's graph control: created by class id; when the class is not registered yet, the
// control library beside the program is registered first.
std::unique_ptr<TLumoraCtrl> OswCreateGraphCtrl(QWidget* parent);
// Passes the control's mouse events (button, shift, x, y) to three handlers.
using TCanvasMouse = std::function<void(int button, int shift, int x, int y)>;
void OswBindCanvasMouse(TLumoraCtrl& ctrl, TCanvasMouse down, TCanvasMouse move, TCanvasMouse up);

// The open project, or null when none is open.
TConstruction* OswGInputModel();
// The node or member under the mouse on the window's canvas, 0 or less when none.
int OswGInputNodeUnderMouse(TfrmGInput& w);
int OswGInputMemberUnderMouse(TfrmGInput& w);
