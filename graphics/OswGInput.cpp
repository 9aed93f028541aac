// The graphical input window.
#include "graphics/OswGInput.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswFrameCtrl.h"
#include "graphics/OswGInputPlace.h"
#include "graphics/OswGInputPointer.h"
#include "library/base/KvNumFormat.h"
#include "library/gui/OswLib.h"
#include "library/gui/OswLibGraph.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/gui/DrawDevice.h"
#include "platform/gui/RenderEvent.h"
#include "library/gui/VekLibGui.h"
#include "platform/gui/TArdenoCtrl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Runs the window in which a structure is drawn and edited with the mouse. The graph control sits
// inside a frame control; its mouse callbacks pass through the window to the handlers of the
// current mode, and its paint callback draws the model for the shown load number. Mode, load
// number, maxima and zoom flags are globals, which the constructor resets for a new window. The
// display switches are window fields that UpdateGraphSettings copies to the control, the menu
// checks and the project header. Work on the model starts from OswGInputModel, which is null
// unless a project is open.
int gnGInputMode = 0;
// A load number, not a position in the load list: IndexToLoadNum and LoadNumToIndex convert
// between the two. SetLoadNum keeps it at 1 or higher.
int gnGInputLoadNum = 1;
// Maxima of the shown load, set by FindMaxima. CDrawSelection is given the first two, so they must
// be found again when the load number changes.
double gdGInputMaxF = 0, gdGInputMaxQ = 0, gdGInputMaxM = 0;
// True until FormPaint has shown the whole world once. Until then a resize does not refit the view
// and a view change is not reported to the host.
bool gbGInputFirstPaint = true;
// Set by the zoom commands that wait for the mouse. The next release clears it and is not passed
// to the mode.
bool gbGInputZoomPending = false;

namespace {

// The hit-testing of the graphical input lives as long as the program.
std::unique_ptr<TSense> gSenseOwner;

constexpr int kColorBackground = 11;
constexpr int kColorGrid = 12;

// Load indexes count the cases first and the combinations after them, so an index is a case as
// long as it is not above this number. With 3 cases and 2 combinations, indexes 4 and 5 are
// combinations.
int NumCases(const TConstruction& c) { return c.CGetNum(ikLoadCase); }
int NumCombinations(const TConstruction& c) { return c.CGetNum(ikLoadCombination); }

// The parent owns the button. Its place is fixed in the parent's pixels, so the panel that holds
// it has no layout for it.
QToolButton* ToolButton(QWidget* parent, const QString& text, const QString& hint, int x, int y, int w = 31)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setGeometry(x, y, w, 31);
    return b;
}

}  // namespace

// Tries twice at most: only when the class is not registered is the server library beside the
// program registered and the control asked for again. Other failures give null at once, so a
// caller has to test the result.
std::unique_ptr<TLumoraCtrl> OswCreateGraphCtrl(QWidget* parent)
{
    platform::HRESULT hr = platform::S_OK;
    std::unique_ptr<TLumoraCtrl> ctrl = TLumoraCtrl::Create(parent, &hr);
    if (!ctrl && hr == platform::REGDB_E_CLASSNOTREG) {
        const QString lib = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("liblumora.so"));
        if (platform::Succeeded(platform::registerServerLibrary(lib.toLocal8Bit().constData())))
            ctrl = TLumoraCtrl::Create(parent, &hr);
    }
    return ctrl;
}

// Each handler is copied into its callback on the control. Whatever a handler captures has to live
// as long as the control can still send mouse events.
void OswBindCanvasMouse(TLumoraCtrl& ctrl, TCanvasMouse down, TCanvasMouse move, TCanvasMouse up)
{
    ctrl.OnMouseDown = [down](std::int16_t b, std::int16_t s, std::int32_t x, std::int32_t y) { down(b, s, x, y); };
    ctrl.OnMouseMove = [move](std::int16_t b, std::int16_t s, std::int32_t x, std::int32_t y) { move(b, s, x, y); };
    ctrl.OnMouseUp = [up](std::int16_t b, std::int16_t s, std::int32_t x, std::int32_t y) { up(b, s, x, y); };
}

// Builds the window from top to bottom, then the menus, and sets the display state last. The order
// matters at the end: UpdateGraphSettings uses the axis widget and looks up menu items by text, so
// both must exist by then.
TfrmGInput::TfrmGInput(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGInput"));
    setWindowTitle(QStringLiteral("Grafische invoer"));
    resize(733, 587);
    setMinimumSize(240, 160);

    gdGInputMaxF = gdGInputMaxQ = gdGInputMaxM = 0;
    gnGInputLoadNum = 1;
    gnGInputMode = 0;
    gbGInputFirstPaint = true;
    gbGInputZoomPending = false;
    // Made by the first window and used again by later ones. SetPointerSelection and the functions
    // that look under the mouse use gSense without a test, so it has to exist before they run.
    if (!gSense) {
        gSenseOwner = std::make_unique<TSense>();
        gSense = gSenseOwner.get();
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Top panel: own-weight button and the load choice.
    pnlTools2 = new QWidget(this);
    pnlTools2->setFixedHeight(36);
    CalculateOwnWeightButton = new QPushButton(QStringLiteral("&Eigen gewicht staven..."), pnlTools2);
    CalculateOwnWeightButton->setToolTip(QStringLiteral("Bereken eigen gewicht van staven"));
    CalculateOwnWeightButton->setGeometry(6, 6, 160, 24);
    connect(CalculateOwnWeightButton, &QPushButton::clicked, this, [this] { CalculateOwnWeightButtonClick(); });
    auto* top = new QHBoxLayout(pnlTools2);
    // The left margin keeps the layout clear of the button placed by hand: 6 pixels before it, 160
    // for its width and 6 after it make 172.
    top->setContentsMargins(172, 6, 6, 6);
    top->addStretch(1);
    cbLoadcase = new QComboBox(pnlTools2);
    cbLoadcase->setFixedWidth(500);
    cbLoadcase->setToolTip(QStringLiteral("Kies belastinggeval of combinatie"));
    cbLoadcase->setEnabled(false);
    top->addWidget(cbLoadcase);
    // Qt sends activated only for a choice by the user, so filling the list in UpdateComboLoadcase
    // does not come back to cbLoadcaseChange.
    connect(cbLoadcase, &QComboBox::activated, this, [this](int item) { cbLoadcaseChange(item); });
    outer->addWidget(pnlTools2);

    // Below it the tool panel and the drawing, side by side.
    auto* draw = new QHBoxLayout;
    draw->setContentsMargins(0, 0, 0, 0);
    draw->setSpacing(2);
    outer->addLayout(draw, 1);

    // Tool panel: mode buttons, world buttons, axis indicator.
    pnlTools = new QWidget(this);
    pnlTools->setFixedWidth(158);
    auto* tools = new QVBoxLayout(pnlTools);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(0);
    auto* pnlEdit = new QWidget(pnlTools);
    pnlEdit->setFixedHeight(74);
    grpMode = new QButtonGroup(this);
    grpMode->setExclusive(true);
    static const char* const kModeHints[7] = {"Constructie bewerken",
                                              "Knopen plaatsen",
                                              "Staven plaatsen",
                                              "Opleggingen plaatsen",
                                              "Voorgeschreven verplaatsingen plaatsen",
                                              "Knoopbelastingen plaatsen",
                                              "Staafbelastingen plaatsen"};
    static const char* const kModeGlyphs[7] = {"\u2196", "\u25a1", "\u2571", "\u25b3", "\u21a7", "\u2193", "\u21ca"};
    sbMode[0] = ToolButton(pnlEdit, QString::fromUtf8(kModeGlyphs[0]), QString::fromUtf8(kModeHints[0]), 5, 5);
    sbPointerSelect = ToolButton(pnlEdit, QStringLiteral("\u25be"), QStringLiteral("Kies selectie mode"), 36, 5, 10);
    connect(sbPointerSelect, &QToolButton::clicked, this, [this] { sbPointerSelectClick(); });
    for (int m = 1; m <= 6; ++m) {
        // Modes 1 to 6 stand in two rows of three, to the right of the pointer button and its
        // narrow neighbour. Mode 5 gives column 1 and row 1, so x = 66 + 32 = 98 and y = 5 + 32 =
        // 37.
        const int x = 46 + 20 + ((m - 1) % 3) * 32, y = 5 + ((m - 1) / 3) * 32;
        sbMode[static_cast<std::size_t>(m)] =
            ToolButton(pnlEdit, QString::fromUtf8(kModeGlyphs[m]), QString::fromUtf8(kModeHints[m]), x, y);
    }
    // The pointer button joins the same exclusive group, so one of the seven is checked at a time.
    // The id in the group is the mode number.
    for (int m = 0; m <= 6; ++m) {
        QToolButton* b = sbMode[static_cast<std::size_t>(m)];
        b->setCheckable(true);
        grpMode->addButton(b, m);
        connect(b, &QToolButton::clicked, this, [this, m] { SetModeClick(m); });
    }
    tools->addWidget(pnlEdit);

    auto* pnlWorld = new QWidget(pnlTools);
    pnlWorld->setFixedHeight(42);
    static const char* const kWorldHints[4] = {"Wereld instellen", "Wereld vergroten", "Wereld verkleinen",
                                               "Wereld verschuiven"};
    static const char* const kWorldGlyphs[4] = {"W", "+", "\u2212", "\u2194"};
    for (int i = 0; i < 4; ++i) {
        auto* b = ToolButton(pnlWorld, QString::fromUtf8(kWorldGlyphs[i]), QString::fromUtf8(kWorldHints[i]),
                             5 + 32 * i, 5);
        sbWorld[static_cast<std::size_t>(i)] = b;
        // The menu is fetched at the click, not here, so it need not exist yet. It opens at the
        // button's upper right corner.
        connect(b, &QToolButton::clicked, this, [this, i, b] {
            WorldMenu(i)->popup(b->mapToGlobal(QPoint(b->width(), 0)));
        });
    }
    tools->addWidget(pnlWorld);

    pnlAxis = new QWidget(pnlTools);
    pnlAxis->setFixedHeight(64);
    pnlAxis->setToolTip(QStringLiteral("Dubbelklik om Y-as te draaien"));
    auto* axisLayout = new QVBoxLayout(pnlAxis);
    axisLayout->setContentsMargins(2, 2, 2, 2);
    auto* axisCaption = new QLabel(QStringLiteral("Assenstelsel"), pnlAxis);
    axisLayout->addWidget(axisCaption);
    paintAxis = new QWidget(pnlAxis);
    // The axis picture is painted and its double click handled in eventFilter, so paintAxis can
    // stay a plain QWidget.
    paintAxis->installEventFilter(this);
    axisLayout->addWidget(paintAxis, 1);
    tools->addWidget(pnlAxis);
    tools->addStretch(1);
    draw->addWidget(pnlTools);

    // The frame control with the graph control inside.
    CtlFrDraw = new TArdenoCtrl(this);
    draw->addWidget(CtlFrDraw, 1);
    OswFrameCtrlInit(*CtlFrDraw, 0);
    CtlGrDraw = OswCreateGraphCtrl(CtlFrDraw);
    // The window also opens when the graph control could not be made. Code that uses the control
    // therefore tests CtlGrDraw first.
    if (TLumoraCtrl* g = CtlGrDraw.get()) {
        g->SetGridX(1);
        g->SetGridY(1);
        g->SetWLimitsBottom(gdDrawLimitsY2);
        g->SetWLimitsRight(gdDrawLimitsX2);
        g->SetWLimitsTop(gdDrawLimitsY1);
        g->SetWLimitsLeft(gdDrawLimitsX1);
        g->SetHRulerUnit(QStringLiteral("m"));
        g->SetVRulerUnit(QStringLiteral("m"));
        g->SetHasHRuler(true);
        g->SetHasVRuler(true);
        g->SetColorCanvasBackground(OswOleColor(OswLibGetColor(kColorBackground)));
        g->SetColorGrid(OswOleColor(OswLibGetColor(kColorGrid)));
        // One pixel is left free on each side of the frame control. The resize branch of
        // eventFilter uses the same margins, so change both together.
        g->Window()->setGeometry(CtlFrDraw->rect().adjusted(1, 1, -1, -1));
        // These callbacks hold the window's pointer, so the control must not outlive the window;
        // the destructor sees to that.
        g->OnPaint = [this] { CtlGrDrawPaint(); };
        OswBindCanvasMouse(
            *g, [this](int b, int s, int x, int y) { CtlGrDrawMouseDown(b, s, x, y); },
            [this](int b, int s, int x, int y) { CtlGrDrawMouseMove(b, s, x, y); },
            [this](int b, int s, int x, int y) { CtlGrDrawMouseUp(b, s, x, y); });
        g->OnDblClick = [this] { CtlGrDrawDblClick(); };
        // ShowWholeWorld holds the button update back while it changes the view in two steps, then
        // does it once itself. The host hears of view changes only after the first paint.
        g->OnViewChanged = [this] {
            if (!mbWholeWorldPending) ButtonsEnable();
            if (!gbGInputFirstPaint && host.UpdateZoomRect) host.UpdateZoomRect();
        };
        // The two scroll callbacks draw the selection with the same arguments, so a change in one
        // belongs in the other too. They do so only in mode 0, the mode in which CtlGrDrawPaint
        // draws a selection.
        g->OnBeforeScroll = [this] {
            if (TConstruction* c = OswGInputModel(); c && gnGInputMode == 0)
                CDrawSelection(*c, *CtlGrDraw, false, gdGInputMaxF, gdGInputMaxQ, gnGInputLoadNum);
        };
        g->OnAfterScroll = [this] {
            if (TConstruction* c = OswGInputModel(); c && gnGInputMode == 0)
                CDrawSelection(*c, *CtlGrDraw, false, gdGInputMaxF, gdGInputMaxQ, gnGInputLoadNum);
            if (host.UpdateZoomRect) host.UpdateZoomRect();
        };
    }
    CtlFrDraw->SetPrintClientFixEnabled(true);

    // Menus and their items: made when first shown.
    auto add = [this](const QString& text, std::function<void()> f, bool checkable = false) {
        return AddItem(text, std::move(f), checkable);
    };
    drawMenu.Reset(this);
    TLazyAction* toolbar = add(QStringLiteral("Knoppen paneel"), [this] { mnuToolbarClick(); }, true);
    // The tool panel starts visible, so its item starts checked; mnuToolbarClick takes the
    // visibility from this check.
    toolbar->SetChecked(true);
    drawMenu.Add(toolbar);
    drawMenu.AddSubmenu(QStringLiteral("Zoom"),
                        {add(QStringLiteral("Zoom totale wereld"), [this] { sbZoomExtentsClick(); }),
                         add(QStringLiteral("Zoom gebied"), [this] { sbZoomRectClick(); }),
                         add(QStringLiteral("Zoom in om punt"), [this] { sbZoomInClick(); }),
                         add(QStringLiteral("Zoom uit om punt"), [this] { sbZoomOutClick(); }),
                         add(QStringLiteral("Zoom naar vorige stand"), [this] { sbZoomBackClick(); })});
    drawMenu.AddSubmenu(QStringLiteral("Opties"),
                        {add(QStringLiteral("Raster"), [this] { sbGridClick(); }, true),
                         add(QStringLiteral("Snap"), [this] { sbSnapClick(); }, true),
                         add(QStringLiteral("Vervormd"), [this] { sbDeformClick(); }, true),
                         add(QStringLiteral("Draadcursor"), [this] { sbCursorClick(); }, true),
                         add(QStringLiteral("Y-as omhoog"), [this] { sbYReversedClick(); }, true)});
    static const char* const kPlace[7] = {"Constructie bewerken", "Knopen", "Staven", "Opleggingen",
                                          "Voorg. verplaatsingen", "Knoopbelastingen", "Staafbelastingen"};
    // Appended in mode order, because CheckPlaceItem takes the position in the list as the mode
    // number.
    for (int m = 0; m <= 6; ++m)
        placeItems.append(add(QString::fromUtf8(kPlace[m]), [this, m] { SetModeClick(m); }, true));
    drawMenu.AddSubmenu(QStringLiteral("Plaatsen"), placeItems);
    // The pointer state is reset before the parent is asked to close, so no half-finished mouse
    // action is left behind.
    TLazyAction* close = add(QStringLiteral("Sluiten"), [this] {
        ResetPointer();
        if (QWidget* w = parentWidget()) w->close();
    });
    close->SetStatusTip(QStringLiteral("Minimaliseer dit venster"));
    drawMenu.Add(close);

    // The world menus' items hold no state: they are made with their menu.
    struct TWorldItem {
        int menu;
        const char* text;
        int kind, sign;  // a world step; kind 0 fits the world around the frame, -1 sets it
    };
    // Static, because OnMade reads the table after the constructor has returned. The first number
    // is the index of the world button whose menu takes the item: button 1, the plus, gets the
    // three items with sign 1 and kinds 3, 1 and 2.
    static constexpr TWorldItem kWorldItems[] = {
        {0, "Wereld rondom constructie", 0, 0},        {0, "Wereld instellen", -1, 0},
        {1, "Wereld vergroten", 3, 1},                 {1, "Wereld horizontaal vergroten", 1, 1},
        {1, "Wereld verticaal vergroten", 2, 1},       {2, "Wereld verkleinen", 3, -1},
        {2, "Wereld horizontaal verkleinen", 1, -1},   {2, "Wereld verticaal verkleinen", 2, -1},
        {3, "Wereld naar links verschuiven", 4, 1},    {3, "Wereld naar rechts verschuiven", 5, 1},
        {3, "Wereld omhoog verschuiven", 6, 1},        {3, "Wereld omlaag verschuiven", 7, 1},
    };
    for (int i = 0; i < 4; ++i) {
        TLazyMenu& m = worldMenus[static_cast<std::size_t>(i)];
        m.Reset(this);
        // Runs when the menu is made and adds only the rows of its own button. These actions are
        // not entered through AddItem, so Item does not find them by text.
        m.OnMade = [this, i](QMenu* menu) {
            for (const TWorldItem& item : kWorldItems) {
                if (item.menu != i) continue;
                auto* a = new QAction(QString::fromUtf8(item.text), this);
                connect(a, &QAction::triggered, this, [this, kind = item.kind, sign = item.sign] {
                    if (kind == 0) mnuWorldFitClick();
                    else if (kind < 0) mnuWorldSetClick();
                    else WorldStep(kind, sign);
                });
                menu->addAction(a);
            }
        };
    }

    if (CtlGrDraw) {
        // With this policy Qt sends a signal for the right click and opens nothing itself, so the
        // current mode can decide whether the drawing menu appears.
        CtlGrDraw->Window()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(CtlGrDraw->Window(), &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) {
                    // No menu in the middle of a member: the right click cancels it.
                    if (gnGInputMode == 2 && gnGInputMemberStart > 0) return;
                    // The pointer mode opens its menus at the release.
                    if (gnGInputMode == 0) return;
                    DrawMenu()->popup(CtlGrDraw->Window()->mapToGlobal(p));
                });
    }
    CtlFrDraw->installEventFilter(this);
    OswInstallPlacingHandlers(*this);
    OswInstallPointerHandlers(*this);

    // An open project keeps the Y direction of its header.
    if (TConstruction* c = OswGInputModel()) mbYReversed = c->GetProbSpec().bDrawYAxisUp;
    UpdateGraphSettings();
}

// Callbacks that reach into the window are taken off before the control goes, so that its end
// cannot call back into a half-destroyed window. The explicit reset ends the control while the
// other members and its parent, the frame control, still exist.
TfrmGInput::~TfrmGInput()
{
    if (CtlGrDraw) {
        CtlGrDraw->OnPaint = nullptr;
        CtlGrDraw->OnViewChanged = nullptr;
    }
    CtlGrDraw.reset();
}

// The set-up after the base call runs at the first show only. Hiding the window and showing it
// again keeps the mode, the selection kind and the view.
void TfrmGInput::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!mbFirstShow) return;
    mbFirstShow = false;
    CtlFrDraw->SetOrientation(static_cast<std::int16_t>(host.Output.Orientation()));
    SetPointerSelection(0);  // and the pointer mode
    gbGInputZoomPending = false;
    ButtonsEnable();
    if (CtlGrDraw) OswGraphInit(*CtlGrDraw);
}

// Serves three widgets: the axis picture, the printed legend and the frame control. Axis and
// legend events end here with true; the resize is only watched and goes on to the base class.
bool TfrmGInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == paintAxis && event->type() == QEvent::Paint) {
        QPainter p(paintAxis);
        PaintAxis(p);
        return true;
    }
    if (watched == paintAxis && event->type() == QEvent::MouseButtonDblClick) {
        paintAxisDblClick();
        return true;
    }
    if (watched == CtlGrLegend && event->type() == platform::RenderEvent::eventType()) {
        auto* render = static_cast<platform::RenderEvent*>(event);
        // An event without a device draws nothing but still counts as handled.
        if (render->device()) CtlGrLegendPaint(*render->device(), render->target());
        return true;
    }
    if (watched == CtlFrDraw && event->type() == QEvent::Resize && CtlGrDraw) {
        CtlGrDraw->Window()->setGeometry(CtlFrDraw->rect().adjusted(1, 1, -1, -1));
        // A view of the whole world keeps showing the whole world.
        if (!gbGInputFirstPaint && CtlGrDraw->ZoomStackDepth() == 0) {
            // The stack is cleared after the fit, so the depth stays 0 and the next resize fits
            // the whole world again. A view the user has zoomed has a depth of 1 or more and is
            // left alone.
            CtlGrDraw->ZoomLimits();
            CtlGrDraw->ZoomClearStack();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Painting -----------------------------------------------------------------------------------

void TfrmGInput::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    FormPaint();
}

// Runs at each paint of the window and takes the grid, the Y direction and the colours from the
// project and settings again. Changes made elsewhere thus reach the control by a plain Repaint.
void TfrmGInput::FormPaint()
{
    TConstruction* c = OswGInputModel();
    if (!c || !CtlGrDraw) return;
    const TProbSpec& h = c->GetProbSpec();
    // Read before UpdateGraphSettings is called, which would otherwise put the window's older
    // direction back into the project.
    mbYReversed = h.bDrawYAxisUp;
    // A step of zero in the header leaves the control at the step it had, which is 1 after
    // construction.
    if (std::fabs(h.dGridXStep) > 1e-8) CtlGrDraw->SetGridX(h.dGridXStep);
    if (std::fabs(h.dGridYStep) > 1e-8) CtlGrDraw->SetGridY(h.dGridYStep);
    CtlGrDraw->SetColorCanvasBackground(OswOleColor(OswLibGetColor(kColorBackground)));
    CtlGrDraw->SetColorGrid(OswOleColor(OswLibGetColor(kColorGrid)));
    UpdateGraphSettings();
    // The flag falls only after the world is shown, so the view changes this causes are not yet
    // reported to the host.
    if (gbGInputFirstPaint) {
        ShowWholeWorld();
        gbGInputFirstPaint = false;
    }
    SetControlSnap();
}

// The flag stops a second entry: the size and colour calls below act on the control while it is
// painting, and a paint that came from them returns at once. Without an open project nothing is
// drawn.
void TfrmGInput::CtlGrDrawPaint()
{
    TConstruction* c = OswGInputModel();
    if (mbPaintingXoGrDraw || !c) return;
    mbPaintingXoGrDraw = true;
    TLumoraCtrl& g = *CtlGrDraw;
    // A metafile device carries the printer's resolution itself.
    OswSizeForCanvas(g);
    {
        // The inner block ends the pen guard before the painting flag is cleared, so the guard's
        // own work still counts as part of this paint.
        const TCanvasPenGuard pen(g);
        g.SetLineStyle(0);
        g.SetColorCanvasBackground(OswOleColor(OswLibGetColor(kColorBackground)));
        CDraw(*c, g, gnGInputLoadNum, true, gabPrintMMGrid[1]);
        // The selection belongs to the screen in pointer mode. The two flags keep it out of
        // prints, previews, metafiles and copies, which come through this same paint callback.
        if (gnGInputMode == 0 && !mbPrinting && !mbPreviewing)
            CDrawSelection(*c, g, true, gdGInputMaxF, gdGInputMaxQ, gnGInputLoadNum);
    }
    mbPaintingXoGrDraw = false;
}

// Makes the legend widget once and hands it to the frame at each call. The widget stays hidden;
// its picture comes from the render event that eventFilter passes to CtlGrLegendPaint.
void TfrmGInput::AttachLegend()
{
    if (!CtlGrLegend) {
        CtlGrLegend = new QWidget(this);
        CtlGrLegend->resize(177, 41);
        CtlGrLegend->hide();
        CtlGrLegend->installEventFilter(this);
    }
    OswFrameSetLegend(*CtlFrDraw, CtlGrLegend);
}

void TfrmGInput::CtlGrLegendPaint(platform::DrawDevice& dc, const platform::DevRect& r)
{
    // The printed legend: the title of the shown load.
    if (const TConstruction* c = OswGInputModel())
        OswDrawLegendLines(dc, r, gaFont[4], {QString::fromStdString(c->CGetLoadNumTitle(gnGInputLoadNum))});
}

// Draws the X axis to the right and the Y axis down, or up when the control is reversed. With a
// height of 50, the Y line runs from 5 to 40 and its head starts at 32; reversed, it runs from 45
// to 10 and its head starts at 18.
void TfrmGInput::PaintAxis(QPainter& p)
{
    p.setPen(Qt::black);
    const int w = paintAxis->width(), h = paintAxis->height();
    const int d = CtlGrDraw && CtlGrDraw->IsYReversed() ? -1 : 1;
    const int oy = d == 1 ? 10 : h - 10;
    p.drawLine(5, oy, w - 10, oy);
    p.drawLine(w - 10, oy, w - 18, oy - 4);
    p.drawLine(w - 10, oy, w - 18, oy + 4);
    const int e = d == 1 ? h - 10 : 10;
    p.drawLine(10, oy - 5 * d, 10, e);
    p.drawLine(10, e, 6, e - 8 * d);
    p.drawLine(10, e, 14, e - 8 * d);
}

// Refreshes the canvas at once and also asks for a paint of the window itself, because it is that
// paint which runs FormPaint.
void TfrmGInput::Repaint()
{
    if (CtlGrDraw) CtlGrDraw->Refresh();
    update();
}

// ---- Load choice --------------------------------------------------------------------------------

void TfrmGInput::SetLoadNum(int n) { gnGInputLoadNum = n <= 0 ? 1 : n; }

// Belongs after each change of the load number. Without an open project the old values stay.
void TfrmGInput::FindMaxima()
{
    if (TConstruction* c = OswGInputModel())
        FindMaxForces(*c, gnGInputLoadNum, gdGInputMaxF, gdGInputMaxQ, gdGInputMaxM);
}

// Fills the list anew and keeps the shown load where it can. The list holds the cases and then the
// combinations, so a position plus 1 is the load index that IndexToLoadNum expects.
void TfrmGInput::UpdateComboLoadcase(bool)
{
    cbLoadcase->setEnabled(false);
    TConstruction* c = OswGInputModel();
    if (!c) return;
    const int cases = NumCases(*c), combinations = NumCombinations(*c);
    // One case without combinations leaves nothing to choose, so the list stays disabled.
    cbLoadcase->setEnabled(!(cases == 1 && combinations == 0));
    cbLoadcase->clear();
    for (int j = 1; j <= cases; ++j)
        cbLoadcase->addItem(QStringLiteral("BG %1 : ").arg(j) +
                            QString::fromStdString(c->CGetLoadingName(c->IndexToLoadNum(j))));
    for (int j = 1; j <= combinations; ++j)
        cbLoadcase->addItem(QStringLiteral("BC %1 : ").arg(j) +
                            QString::fromStdString(c->CGetLoadingName(c->IndexToLoadNum(cases + j))));
    // The shown load may have gone since the last filling. With 4 items left and a shown index of
    // 6, the position 5 is brought back to 3, and the load number is then taken from index 4.
    int item = c->LoadNumToIndex(gnGInputLoadNum) - 1;
    if (item >= cbLoadcase->count()) item = cbLoadcase->count() - 1;
    cbLoadcase->setCurrentIndex(item);
    SetLoadNum(c->IndexToLoadNum(item + 1));
    FindMaxima();
}

// Choosing the load that is already shown ends early and keeps the selection. A real change finds
// the maxima again, drops the selection and sets the status back to the text of the mode.
void TfrmGInput::cbLoadcaseChange(int item)
{
    TConstruction* c = OswGInputModel();
    if (!c) return;
    const int previous = gnGInputLoadNum;
    SetLoadNum(c->IndexToLoadNum(item + 1));
    if (gnGInputLoadNum == previous) return;
    FindMaxima();
    c->SelectionClear();
    ShowStatusEdit(gnGInputMode);
    // With 3 cases, list position 3 is index 4 and so a combination, and the button disappears.
    // ButtonsEnable applies the same test.
    CalculateOwnWeightButton->setVisible(c->LoadNumToIndex(gnGInputLoadNum) <= NumCases(*c));
    Repaint();
}

// The host gets the load index, which is the list position plus 1, and its answer tells whether
// there is something to repaint.
void TfrmGInput::CalculateOwnWeightButtonClick()
{
    if (!OswGInputModel() || !host.OwnWeight) return;
    if (host.OwnWeight(this, cbLoadcase->currentIndex() + 1)) Repaint();
}

// ---- Display settings ---------------------------------------------------------------------------

void TfrmGInput::SetGraphSettings(bool grid, bool snap, bool deform, bool largeCursor, bool yReversed)
{
    // Only stores the switches. They take effect at the next call of UpdateGraphSettings.
    mbGridOn = grid, mbSnapOn = snap, mbDeformOn = deform, mbLargeCursorOn = largeCursor, mbYReversed = yReversed;
}

void TfrmGInput::SetControlSnap()
{
    // The placing modes snap to the grid (node mode, member mode with automatic nodes).
    if (!CtlGrDraw) return;
    // The user's switch and the control's state can differ: with snap on in mode 3 the control
    // does not snap. A change of mode, of the switch or of the automatic nodes therefore needs
    // this method again.
    const bool snap = mbSnapOn && (gnGInputMode == 1 || (gnGInputMode == 2 && gbGInputAutoNode));
    if (CtlGrDraw->IsSnapOn() != snap) CtlGrDraw->SetIsSnapOn(snap);
}

// Brings the control, the menu checks, the status text and the project header in line with the
// window's switches. Control settings with a getter are written only when they differ, so a
// repeated call from FormPaint changes nothing there.
void TfrmGInput::UpdateGraphSettings()
{
    SetControlSnap();
    if (TLumoraCtrl* g = CtlGrDraw.get()) {
        if (g->IsGridOn() != mbGridOn) g->SetIsGridOn(mbGridOn);
        if (g->IsDeformOn() != mbDeformOn) g->SetIsDeformOn(mbDeformOn);
        if (g->IsYReversed() != mbYReversed) g->SetIsYReversed(mbYReversed);
        g->SetCursorType(mbLargeCursorOn ? 1 : 0);
    }
    Item(QStringLiteral("Draadcursor"))->SetChecked(mbLargeCursorOn);
    Item(QStringLiteral("Snap"))->SetChecked(mbSnapOn);
    msStatus2 = mbSnapOn ? QStringLiteral("Snap aan") : QStringLiteral("Snap uit");
    // The status panel belongs to the host, so a window that is not active keeps its text to
    // itself. Without an IsActive callback the window counts as active.
    if (host.SetStatusPanel && (!host.IsActive || host.IsActive())) host.SetStatusPanel(2, msStatus2);
    Item(QStringLiteral("Raster"))->SetChecked(mbGridOn);
    Item(QStringLiteral("Vervormd"))->SetChecked(mbDeformOn);
    if (TConstruction* c = OswGInputModel(); c && c->GetProbSpec().bDrawYAxisUp != mbYReversed) {
        // The direction travels with the project but is no change of it.
        TProbSpec h = c->GetProbSpec();
        h.bDrawYAxisUp = mbYReversed;
        c->CSetProbSpec(h);
        paintAxis->update();
    }
    Item(QStringLiteral("Y-as omhoog"))->SetChecked(mbYReversed);
}

// The other switches follow this pattern: turn the flag, let UpdateGraphSettings carry it out,
// then reset the pointer. The menu check is set from the flag, so calls from elsewhere than the
// menu stay right as well.
void TfrmGInput::sbGridClick()
{
    mbGridOn = !mbGridOn;
    UpdateGraphSettings();
    ResetPointer();
}

void TfrmGInput::sbSnapClick()
{
    mbSnapOn = !mbSnapOn;
    UpdateGraphSettings();
    ResetPointer();
}

// The result windows are refreshed too, which the grid, snap and cursor switches do not need to
// do.
void TfrmGInput::sbDeformClick()
{
    mbDeformOn = !mbDeformOn;
    UpdateGraphSettings();
    if (host.RefreshGOutputs) host.RefreshGOutputs();
    ResetPointer();
}

void TfrmGInput::sbCursorClick()
{
    mbLargeCursorOn = !mbLargeCursorOn;
    UpdateGraphSettings();
    ResetPointer();
}

// UpdateGraphSettings comes first because it writes the new direction into the project header; the
// result windows are refreshed after that.
void TfrmGInput::sbYReversedClick()
{
    mbYReversed = !mbYReversed;
    UpdateGraphSettings();
    if (host.RefreshGOutputs) host.RefreshGOutputs();
    ResetPointer();
}

// The check of the item is the state here. No flag is kept for it, unlike the display switches.
void TfrmGInput::mnuToolbarClick()
{
    pnlTools->setVisible(Item(QStringLiteral("Knoppen paneel"))->IsChecked());
    ResetPointer();
}

// ---- Modes --------------------------------------------------------------------------------------

void TfrmGInput::ResetPointer()
{
    if (ResetPointerState) ResetPointerState();
}

// The lookup and the menus keep pointers to the stored item, so itemStore must not move its
// elements when it grows. Two items with the same text would leave only the later one to be found.
TLazyAction* TfrmGInput::AddItem(const QString& text, std::function<void()> onTriggered, bool checkable)
{
    TLazyAction* item = &itemStore.emplace_back(this, text, std::move(onTriggered), checkable);
    items.insert(text, item);
    return item;
}

// Gives null for a text that no item was added under.
QAction* TfrmGInput::Action(const QString& text)
{
    TLazyAction* item = Item(text);
    return item ? item->Get() : nullptr;
}

void TfrmGInput::CheckPlaceItem(int mode)
{
    // The "Plaatsen" menu checks the item of the mode only.
    for (int i = 0; i < placeItems.size(); ++i) placeItems[i]->SetChecked(i == mode);
}

// Brings the buttons, menus, cursor, snap and status in line with a new mode. The range test
// protects the tables indexed by mode. The global is set first, since SetControlSnap and the
// repaint read it.
void TfrmGInput::SetInputMode(int mode)
{
    if (mode < 0 || mode > 6) return;
    gnGInputMode = mode;
    sbMode[static_cast<std::size_t>(mode)]->setChecked(true);
    CheckPlaceItem(mode);
    if (host.SetMenuInputMode) host.SetMenuInputMode(mode);
    // A member of which only the start node was chosen does not survive a change of mode or a
    // second choice of this one.
    if (mode == 2) OswResetMemberPlacing();
    if (CtlGrDraw) CtlGrDraw->ChangeCursor(0, OswInputModeCursor(mode));
    if (TConstruction* c = OswGInputModel()) c->SelectionClear();
    SetControlSnap();
    VekCursorSet(crDefault);
    Repaint();
    ShowStatusEdit(mode);
}

void TfrmGInput::SetModeClick(int mode)
{
    SetInputMode(mode);
    ResetPointer();
}

// Chooses which kinds of element the pointer can pick, then goes to the given input mode. Both
// arguments are tested before anything is changed, so a wrong pair leaves the window as it was.
// With mode 3, only sense switch 3 stays on.
void TfrmGInput::SetPointerSelection(int mode, int inputMode)
{
    if (mode < 0 || mode > 6 || inputMode < 0 || inputMode > 6) return;
    mnPointerSelection = mode;
    // Mode 0 senses every kind, else only the chosen one.
    for (int k = 1; k <= 6; ++k) gSense->SetSenseSwitch(k, mode == 0 || mode == k);
    static const char* const kGlyphs[7] = {"\u2196", "\u2196\u25a1", "\u2196\u2571", "\u2196\u25b3",
                                           "\u2196\u21a7", "\u2196\u2193", "\u2196\u21ca"};
    // The pointer button shows the chosen kind beside its arrow, since the selection can be
    // limited without any other sign in the panel.
    sbMode[0]->setText(QString::fromUtf8(kGlyphs[mode]));
    if (host.SetMenuSelectionMode) host.SetMenuSelectionMode(mode);
    if (TConstruction* c = OswGInputModel()) c->SelectionClear();
    SetInputMode(inputMode);
    ResetPointer();
    Repaint();
}

void TfrmGInput::sbPointerSelectClick()
{
    // The selection-mode strip pops up with its corner on the narrow button's.
    if (ShowSelectionPopup) ShowSelectionPopup(sbPointerSelect->mapToGlobal(QPoint(0, 0)));
}

// ---- World limits and zoom ----------------------------------------------------------------------

void TfrmGInput::ResetLimits()
{
    TConstruction* c = OswGInputModel();
    if (!c || !CtlGrDraw) return;
    // These replace the limits from the global settings that the constructor gave the control.
    CtlGrDraw->SetWLimitsLeft(c->CGetLimitsX1());
    CtlGrDraw->SetWLimitsRight(c->CGetLimitsX2());
    CtlGrDraw->SetWLimitsTop(c->CGetLimitsY1());
    CtlGrDraw->SetWLimitsBottom(c->CGetLimitsY2());
}

// Changes the model and not the control. The project is marked as changed before the host
// refreshes the graphic windows. The item for making the world smaller, for example, comes in as
// kind 3 with sign -1.
void TfrmGInput::WorldStep(int kind, int sign)
{
    TConstruction* c = OswGInputModel();
    if (!c) return;
    c->WorldStepChange(kind, sign);
    c->CProjectChanged();
    if (host.RefreshGraphicForms) host.RefreshGraphicForms();
}

void TfrmGInput::mnuWorldFitClick()
{
    TConstruction* c = OswGInputModel();
    if (!c) return;
    c->WorldFitConstruction();
    c->CProjectChanged();
    if (host.RefreshGraphicForms) host.RefreshGraphicForms();
}

// The graphic windows are refreshed only when the host's dialog reports true.
void TfrmGInput::mnuWorldSetClick()
{
    if (host.EditWorldSettings && host.EditWorldSettings() && host.RefreshGraphicForms) host.RefreshGraphicForms();
}

void TfrmGInput::sbZoomExtentsClick()
{
    if (CtlGrDraw) CtlGrDraw->ZoomLimits();
    ResetPointer();
}

// ButtonsEnable offers this item only when the zoom stack holds at least one view.
void TfrmGInput::sbZoomBackClick()
{
    if (CtlGrDraw) CtlGrDraw->ZoomOut();
    ResetPointer();
}

// The command only starts here; the user still has to draw the rectangle. The pending flag makes
// CtlGrDrawMouseUp swallow the release that ends it, so the current mode does not take it for a
// placing click.
void TfrmGInput::sbZoomRectClick()
{
    ShowStatus(QStringLiteral("Geef met de muis de rechthoek aan waarop ingezoomd moet worden"));
    gbGInputZoomPending = true;
    if (CtlGrDraw) CtlGrDraw->ZoomRect();
    ResetPointer();
}

void TfrmGInput::sbZoomInClick()
{
    ShowStatus(QStringLiteral("Klik met de muis op het punt waarop ingezoomd moet worden"));
    gbGInputZoomPending = true;
    if (CtlGrDraw) {
        // A factor below 1 zooms in and one above 1 zooms out, as with the 2 in sbZoomOutClick.
        CtlGrDraw->SetZoomFactor(0.5);
        CtlGrDraw->ZoomPoint();
    }
    ResetPointer();
}

void TfrmGInput::sbZoomOutClick()
{
    ShowStatus(QStringLiteral("Klik met de muis op het punt waarop uitgezoomd moet worden"));
    gbGInputZoomPending = true;
    if (CtlGrDraw) {
        CtlGrDraw->SetZoomFactor(2);
        CtlGrDraw->ZoomPoint();
    }
    ResetPointer();
}

// The fit comes first and the clearing second, so that the whole world ends up as the bottom view
// with nothing to go back to.
void TfrmGInput::ShowWholeWorld()
{
    if (!CtlGrDraw) return;
    {
        // The buttons follow the view once, when its zoom stack is cleared.
        const QScopedValueRollback<bool> pending(mbWholeWorldPending, true);
        CtlGrDraw->ZoomLimits();
        CtlGrDraw->ZoomClearStack();
    }
    ButtonsEnable();
}

// Updates the own-weight button for this window in any case, but the zoom buttons only when the
// window is active, because the host shares those between its windows.
void TfrmGInput::ButtonsEnable()
{
    CalculateOwnWeightButton->setGeometry(6, 6, 160, 24);
    CalculateOwnWeightButton->setVisible(true);
    CalculateOwnWeightButton->setEnabled(OswGInputModel() != nullptr);
    // The own-weight dialog adds loads to a load case: not offered while a combination is shown.
    if (TConstruction* c = OswGInputModel())
        CalculateOwnWeightButton->setVisible(c->LoadNumToIndex(gnGInputLoadNum) <= NumCases(*c));
    if (host.IsActive && !host.IsActive()) return;
    // Depth 0 is the view of the whole world, from which there is no earlier view to return to.
    mbZoomBackEnabled = CtlGrDraw && CtlGrDraw->ZoomStackDepth() >= 1;
    Item(QStringLiteral("Zoom naar vorige stand"))->SetEnabled(mbZoomBackEnabled);
    if (host.EnableZoomButtons) host.EnableZoomButtons(true, true, true, true, mbZoomBackEnabled);
}

// ---- Status texts -------------------------------------------------------------------------------

void TfrmGInput::ShowStatus(const QString& text)
{
    // The text is kept because UpdateStatus writes it again at each mouse move over the canvas,
    // also when the panel shows something else by then.
    msStatus1 = text;
    if (host.SetStatusPanel) {
        host.SetStatusPanel(3, msStatus1);
        host.SetStatusPanel(2, msStatus2);
    }
}

void TfrmGInput::UpdateStatus()
{
    if (host.SetStatusPanel) {
        host.SetStatusPanel(3, msStatus1);
        host.SetStatusPanel(2, msStatus2);
    }
}

// The table is indexed by input mode. A mode outside 0 to 6 leaves the present text standing.
void TfrmGInput::ShowStatusEdit(int mode)
{
    static const char* const kTexts[7] = {
        "Constructie bewerken. Klik een element aan om te bewerken.",
        "Knoop plaatsen. Klik de plaats aan waar de knoop geplaatst moet worden.",
        "Staaf plaatsen. Kies beginknoop van staaf.",
        "Oplegging plaatsen. Kies knoop voor de oplegging.",
        "Voorgeschreven verplaatsing plaatsen. Kies knoop voor de voorg. verpl.",
        "Knoopbelasting plaatsen. Kies knoop waar de belasting op werkt.",
        "Staafbelasting plaatsen. Kies staaf waar de belasting op werkt.",
    };
    if (mode >= 0 && mode <= 6) ShowStatus(QString::fromUtf8(kTexts[mode]));
}

// The kind is a selection type and not an input mode: a support is kind 4 here but is placed in
// mode 3. Kinds without a text, such as 3, clear the status.
void TfrmGInput::ShowStatusDrag(int kind, int number)
{
    const char* text = "";
    switch (kind) {
    case 1: text = "Knoop %1 geselecteerd. Sleep naar nieuwe plaats."; break;
    case 2: text = "Staaf %1 geselecteerd. Sleep begin- of eindknoop naar andere knoop."; break;
    case 4: text = "Oplegging %1 geselecteerd. Sleep oplegging naar andere knoop."; break;
    case 5: text = "Voorgeschreven verplaatsing %1 geselecteerd. Sleep voorg. verpl. naar andere knoop."; break;
    case 6: text = "Knoopbelasting %1 geselecteerd. Sleep belasting naar andere knoop."; break;
    case 7: text = "Staafbelasting %1 geselecteerd. Sleep belasting naar andere staaf."; break;
    default: ShowStatus(QString()); return;
    }
    ShowStatus(QString::fromUtf8(text).arg(number));
}

// A type without its own text, and a closed project, give the general sentence.
void TfrmGInput::ShowStatusMultipleSelect()
{
    const TConstruction* c = OswGInputModel();
    const int kind = c ? c->SelectionGetType() : 0;
    const char* text = "Meerdere objecten geselecteerd";
    switch (kind) {
    case 1: text = "Meerdere knopen geselecteerd. Sleep de knopen naar een nieuwe plaats."; break;
    case 2: text = "Meerdere staven geselecteerd"; break;
    case 4: text = "Meerdere opleggingen geselecteerd"; break;
    case 5: text = "Meerdere voorgeschreven verplaatsingen geselecteerd"; break;
    case 6: text = "Meerdere knoopbelastingen geselecteerd"; break;
    case 7: text = "Meerdere staafbelastingen geselecteerd"; break;
    default: break;
    }
    ShowStatus(QString::fromUtf8(text));
}

// Picks the text by the number selected: two or more get the plural text, one gets its drag text,
// and none passes a default TDrawSelection on to ShowStatusDrag.
void TfrmGInput::ShowStatusSelectRectangle()
{
    const TConstruction* c = OswGInputModel();
    if (c && c->SelectionGetNum() >= 2) {
        ShowStatusMultipleSelect();
        return;
    }
    TDrawSelection first;
    // The selection counts from 1.
    if (c && c->SelectionGetNum() == 1) c->SelectionGet(1, first);
    ShowStatusDrag(first.SelectionType, first.SelectionNr);
}

// Makes the label at first use, as a child of the canvas, or of the frame when there is no graph
// control. ShowTip relies on that parent for its coordinates.
QLabel* TfrmGInput::TipLabel()
{
    if (txtLabel) return txtLabel;
    txtLabel = new QLabel(CtlGrDraw ? CtlGrDraw->Window() : CtlFrDraw);
    txtLabel->setFrameShape(QFrame::Box);
    txtLabel->setAutoFillBackground(true);
    QPalette pal = txtLabel->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    txtLabel->setPalette(pal);
    QFont tipFont = txtLabel->font();
    tipFont.setPixelSize(12);
    txtLabel->setFont(tipFont);
    txtLabel->hide();
    txtLabel->lower();  // under the canvas's scroll bars, which are made when first shown
    return txtLabel;
}

// Hints switched off and an empty text both hide the tip, without making a label for it.
void TfrmGInput::ShowTip(const QString& text, int x, int y)
{
    if (!gbShowHints || text.isEmpty()) {
        if (txtLabel) txtLabel->hide();
        return;
    }
    QLabel* tip = TipLabel();
    tip->setText(text);
    // The size has to fit the new text before it is used below. On a canvas 400 wide, a tip of 100
    // for x = 350 goes to 300, not to 366, and so stays inside the right edge.
    tip->adjustSize();
    QWidget* canvas = tip->parentWidget();
    tip->move(std::min(x + 16, canvas->width() - tip->width()), std::min(y + 32, canvas->height() - tip->height()));
    tip->show();
}

// Also false while the window itself is hidden, since Qt counts a child of a hidden window as not
// visible.
bool TfrmGInput::TipShown() const
{
    return txtLabel && txtLabel->isVisible();
}

QString TfrmGInput::TipText() const
{
    return txtLabel ? txtLabel->text() : QString();
}

void TfrmGInput::HideTip()
{
    OswHideTip(txtLabel);
}

void TfrmGInput::RefreshOutputForms()
{
    if (host.RefreshTables) host.RefreshTables();
    if (host.RefreshGOutputs) host.RefreshGOutputs();
}

// ---- Mouse --------------------------------------------------------------------------------------

void TfrmGInput::CtlGrDrawMouseDown(int button, int shift, int x, int y)
{
    // While the control is busy with a mouse action of its own, the press is not the mode's.
    if (CtlGrDraw && CtlGrDraw->IsMouseBusy()) return;
    // A new press ends the time after a double click; until then the flag set in CtlGrDrawDblClick
    // stays up.
    gbGInputDblClick = false;
    const auto& h = ModeHandlers[static_cast<std::size_t>(gnGInputMode)];
    if (h.MouseDown) h.MouseDown(button, shift, x, y);
}

// The coordinates and the status are shown even while the control is busy, for instance during a
// zoom rectangle. Only the mode's handler is skipped then.
void TfrmGInput::CtlGrDrawMouseMove(int button, int shift, int x, int y)
{
    if (CtlGrDraw && host.SetStatusPanel) {
        host.SetStatusPanel(0, QString::fromStdString(KvFormat("x: %.2f", {CtlGrDraw->WMouseLocationX()})));
        host.SetStatusPanel(1, QString::fromStdString(KvFormat("y:%.2f", {CtlGrDraw->WMouseLocationY()})));
    }
    UpdateStatus();
    if (CtlGrDraw && CtlGrDraw->IsMouseBusy()) return;
    const auto& h = ModeHandlers[static_cast<std::size_t>(gnGInputMode)];
    if (h.MouseMove) h.MouseMove(button, shift, x, y);
}

void TfrmGInput::CtlGrDrawMouseUp(int button, int shift, int x, int y)
{
    // Tested before the busy state, so the flag is cleared whether or not the control has already
    // finished its zoom.
    if (gbGInputZoomPending) {
        // The release belongs to the zoom command.
        gbGInputZoomPending = false;
        ShowStatusEdit(gnGInputMode);
        return;
    }
    if (CtlGrDraw && CtlGrDraw->IsMouseBusy()) return;
    // A handler raises this flag when the output windows need a refresh. It is lowered before the
    // call and read after it, so one release refreshes them once at most.
    FIsRefreshOutputFormsNeeded = false;
    const auto& h = ModeHandlers[static_cast<std::size_t>(gnGInputMode)];
    if (h.MouseUp) h.MouseUp(button, shift, x, y);
    if (FIsRefreshOutputFormsNeeded) RefreshOutputForms();
}

void TfrmGInput::CtlGrDrawDblClick()
{
    // The release that follows places nothing.
    gbGInputButtonDown = false;
    // Stays up through the release after the double click, until the next press.
    gbGInputDblClick = true;
    const auto& h = ModeHandlers[static_cast<std::size_t>(gnGInputMode)];
    if (h.DblClick) h.DblClick();
}

// ---- Output -------------------------------------------------------------------------------------

std::unique_ptr<TPrintLimitsGuard> TfrmGInput::BeforePrint()
{
    // The caller has to hold the returned guard until the output is finished. Dropped earlier, it
    // would give the limits back before the drawing is made.
    auto limits = std::make_unique<TPrintLimitsGuard>(CtlGrDraw.get());
    AttachLegend();
    if (CtlGrDraw) CtlGrDraw->SetPrintRuler(static_cast<std::int16_t>(ganPrintRuler[1]));
    HideTip();
    CtlFrDraw->SetOrientation(static_cast<std::int16_t>(host.Output.Orientation()));
    OswFrameFillTitleBlock(*CtlFrDraw, OswGInputModel());
    return limits;
}

// Returns the result of the frame's writer, or the bad-argument code when there is no graph
// control to draw.
int TfrmGInput::ExportWMF(const std::string& fileName, bool placeable)
{
    if (!CtlGrDraw) return ardeno::kBadArgument;
    const QScopedValueRollback<bool> printing(mbPrinting, true);  // no selection mark in the file
    AttachLegend();
    return OswFrameWriteMetafile(*CtlFrDraw, OswGInputModel(), host.Output, QString::fromStdString(fileName),
                                 placeable);
}

void TfrmGInput::DoCopy()
{
    if (!CtlGrDraw) return;
    // The tip label lies on the canvas and has no place in the copied picture.
    HideTip();
    AttachLegend();
    const QScopedValueRollback<bool> printing(mbPrinting, true);
    OswFrameCopyToClipboard(*CtlFrDraw, OswGInputModel(), host.Output);
}

// Whatever error the control reports becomes -1; only its 0 counts as success.
int TfrmGInput::DXFWriteFile(const std::string& fileName)
{
    if (!CtlGrDraw) return -1;
    return CtlGrDraw->DXFWriteFile(platform::OleHandle{}, QString::fromStdString(fileName)) == 0 ? 0 : -1;
}

// The print flag is made after the limits guard and so falls before it: the limits return last,
// when the output is done.
void TfrmGInput::sbPrintClick()
{
    if (!CtlGrDraw || !host.Output.Frame || !PrintEnabled()) return;
    const std::unique_ptr<TPrintLimitsGuard> limits = BeforePrint();  // the limits come back on leaving
    const QScopedValueRollback<bool> printing(mbPrinting, true);
    host.Output.Frame(*CtlFrDraw, *CtlGrDraw, 2, true);
}

// Passes 1 to the output function where sbPrintClick passes 2. The inner block ends the guard and
// the preview flag before Repaint, so the screen is drawn with its own limits and with the
// selection.
void TfrmGInput::sbPreviewClick()
{
    if (!CtlGrDraw || !host.Output.Frame) return;
    if (host.Output.CheckPageSize && !host.Output.CheckPageSize()) return;
    {
        const std::unique_ptr<TPrintLimitsGuard> limits = BeforePrint();
        const QScopedValueRollback<bool> previewing(mbPreviewing, true);
        host.Output.Frame(*CtlFrDraw, *CtlGrDraw, 1, true);
    }
    Repaint();
}

// The one test for a usable model: a construction without an open project counts as none. Callers
// ask again at each use and do not keep the pointer, because the project can be closed between two
// events.
TConstruction* OswGInputModel()
{
    return gpConstruction && gpConstruction->CProjectIsOpen() ? gpConstruction : nullptr;
}

// Needs a window with a graph control and the gSense made by the constructor, as neither is tested
// here. The rectangle is filled for SenseNode's sake and then dropped.
int OswGInputNodeUnderMouse(TfrmGInput& w)
{
    TRect r{};
    return gSense->SenseNode(OswGInputModel(), *w.Graph(), -1, r);
}

// The counterpart for members, with the same conditions.
int OswGInputMemberUnderMouse(TfrmGInput& w)
{
    TRect r{};
    return gSense->SenseMember(OswGInputModel(), *w.Graph(), -1, r);
}
