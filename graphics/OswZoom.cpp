// The zoom window.
#include "graphics/OswZoom.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswDrawShape.h"
#include "graphics/OswGInput.h"
#include "library/gui/OswLib.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

// Draws the members of the open project at full extent and marks the part that the target control
// shows. The mark is drawn by inverting pixels, so a second drawing at the same place removes it;
// the dOld fields remember where it stands, and four zeros mean that there is none. CtlGrZoomPaint
// draws members and mark, while UpdateZoomRect alone moves the mark without redrawing the members.
// Dragging inside the mark shifts the target's view and lets the mark follow. Whatever redraws or
// rescales the canvas must forget the mark first.
TfrmZoom* frmZoom = nullptr;

namespace {
constexpr int kR2Not = 6;
constexpr int kCursorDrag = -12;
constexpr int kCursorArrow = -2;
}  // namespace

TfrmZoom::TfrmZoom(QWidget* parent) : TfrmDialog(parent)
{
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral("Zoom"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    btnOK->setText(QStringLiteral("&Sluiten"));
    btnCancel->hide();
    btnHelp->hide();
    // The button only hides the window; showEvent sets up the properties and the mark again at the
    // next show.
    connect(btnOK, &QPushButton::clicked, this, [this] { hide(); });

    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* pnlTools = new QWidget(pnlMain);
    pnlTools->setFixedHeight(33);
    layout->addWidget(pnlTools);
    auto* canvas = new QWidget(pnlMain);
    canvas->setMinimumSize(160, 120);
    layout->addWidget(canvas, 1);
    CtlGrZoom = OswCreateGraphCtrl(canvas);
    if (TLumoraCtrl* g = CtlGrZoom.get()) {
        auto* inner = new QVBoxLayout(canvas);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(g->Window());
        g->SetClipWorld(false);
        g->OnPaint = [this] { CtlGrZoomPaint(); };
        OswBindCanvasMouse(
            *g, [this](int b, int s, int x, int y) { CtlGrZoomMouseDown(b, s, x, y); },
            [this](int b, int s, int x, int y) { CtlGrZoomMouseMove(b, s, x, y); },
            [this](int b, int s, int x, int y) { CtlGrZoomMouseUp(b, s, x, y); });
    }
    resize(300, 260);
}

TfrmZoom::~TfrmZoom()
{
    // Other code reaches the window through this global, so it must not outlive the object.
    if (frmZoom == this)  // the one instance goes with its owner window
        frmZoom = nullptr;
    // The paint handler captures this, so it is detached before the control goes. The control is
    // released here, while the canvas widget around its window still exists.
    if (CtlGrZoom) CtlGrZoom->OnPaint = nullptr;
    CtlGrZoom.reset();
}

void TfrmZoom::SetTarget(TTarget target)
{
    pLumora = std::move(target);
    // Ends a drag under way, so that the next mouse move cannot pan the new target.
    mbDragging = false;
}

void TfrmZoom::SynchronizeGraphProperties()
{
    TLumoraCtrl* t = Target();
    TLumoraCtrl* g = CtlGrZoom.get();
    if (!t || !g) return;
    // Both controls get the same world limits, so ZoomLimits has to come after this. Grid and
    // rulers stay off here whatever the target shows.
    g->SetGridX(t->GridX());
    g->SetGridY(t->GridY());
    g->SetWLimitsBottom(t->WLimitsBottom());
    g->SetWLimitsRight(t->WLimitsRight());
    g->SetWLimitsTop(t->WLimitsTop());
    g->SetWLimitsLeft(t->WLimitsLeft());
    g->SetIsYReversed(t->IsYReversed());
    g->SetIsSnapOn(t->IsSnapOn());
    g->SetIsDeformOn(t->IsDeformOn());
    g->SetHRulerUnit(t->HRulerUnit());
    g->SetVRulerUnit(t->VRulerUnit());
    g->SetColorCanvasBackground(t->ColorCanvasBackground());
    g->SetColorGrid(t->ColorGrid());
    g->SetIsGridOn(false);
    g->SetHasHRuler(false);
    g->SetHasVRuler(false);
}

void TfrmZoom::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    SynchronizeGraphProperties();
    ForgetMark();
    mbDragging = false;
    if (CtlGrZoom) CtlGrZoom->ZoomLimits();
    UpdateZoomRect(false);
}

void TfrmZoom::resizeEvent(QResizeEvent* event)
{
    TfrmDialog::resizeEvent(event);
    // The mark was drawn at the old scale and could no longer be removed by drawing it again.
    ForgetMark();
    if (CtlGrZoom) CtlGrZoom->ZoomLimits();
    UpdateZoomCanvas();
}

void TfrmZoom::changeEvent(QEvent* event)
{
    TfrmDialog::changeEvent(event);
    // While another window was active the target's limits or colours may have changed, so they are
    // fetched again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        SynchronizeGraphProperties();
        ForgetMark();
        if (CtlGrZoom) CtlGrZoom->ZoomLimits();
        UpdateZoomCanvas();
    }
}

void TfrmZoom::UpdateZoomCanvas()
{
    ForgetMark();
    if (CtlGrZoom) CtlGrZoom->Refresh();
}

void TfrmZoom::CtlGrZoomPaint()
{
    TLumoraCtrl* g = CtlGrZoom.get();
    TConstruction* c = gpConstruction;
    if (!g || !Target() || !c || !c->CProjectIsOpen()) return;
    OswSizeForCanvas(*g);
    g->SetColorCanvasForeground(OswOleColor(ganColor[1]));
    // The line width settings 2 and 5 are shared with other drawings: they are set to 1 for the
    // members and put back after the loop. A return in between would leave them changed.
    const int old2 = OswLibSetLineWidthIndex(2, 1);
    const int old5 = OswLibSetLineWidthIndex(5, 1);
    ShapeSetPenWidth(1, OswLibGetLineWidth(5));
    ShapeSetPenWidth(2, OswLibGetLineWidth(5));
    ShapeSetColor(1, ganColor[1]);
    ShapeSetColor(2, ganColor[1]);
    // Members without their numbers; the project header is only read.
    const int members = c->CGetNum(ikMember);
    for (int i = 1; i <= members; ++i) CDrawMember(*c, *g, i, false, false);
    OswLibSetLineWidthIndex(2, old2);
    OswLibSetLineWidthIndex(5, old5);
    // The members were drawn afresh, so there is no old mark to remove. The call below passes true
    // because drawing is already under way.
    ForgetMark();
    g->SetClipWorld(false);
    UpdateZoomRect(true);
}

void TfrmZoom::UpdateZoomRect(bool inPaint)
{
    TLumoraCtrl* g = CtlGrZoom.get();
    if (!g || !isVisible()) return;
    if (!inPaint) g->BeginDraw();
    const int rop = g->GetROP2();
    g->SetROP2(kR2Not);
    g->SetColorCanvasForeground(platform::OleColor{0});
    const bool marked = dOldX1 != 0 || dOldX2 != 0 || dOldY1 != 0 || dOldY2 != 0;
    if (TLumoraCtrl* t = Target()) {
        // Inverting the old rectangle again restores the pixels under it. This needs exactly the
        // stored coordinates and an unchanged scale of this canvas.
        if (!inPaint && marked) g->WDrawFocusRect(dOldX1, dOldY1, dOldX2, dOldY2);
        dOldX1 = t->WViewLeft();
        dOldX2 = t->WViewRight();
        dOldY1 = t->WViewTop();
        dOldY2 = t->WViewBottom();
        g->WDrawFocusRect(dOldX1, dOldY1, dOldX2, dOldY2);
    } else {
        // Without a target the old mark is removed and no new one drawn.
        if (marked) g->WDrawFocusRect(dOldX1, dOldY1, dOldX2, dOldY2);
        ForgetMark();
    }
    g->SetROP2(rop);
    if (!inPaint) g->EndDraw();
    g->Window()->update();
}

bool TfrmZoom::MouseInView() const
{
    TLumoraCtrl* t = Target();
    if (!t || !CtlGrZoom) return false;
    const double x = CtlGrZoom->WMouseLocationX(), y = CtlGrZoom->WMouseLocationY();
    // Top may be larger or smaller than bottom depending on the direction of the y axis, so the
    // sides are sorted first. The border itself does not count as inside.
    const double x1 = std::min(t->WViewLeft(), t->WViewRight()), x2 = std::max(t->WViewLeft(), t->WViewRight());
    const double y1 = std::min(t->WViewTop(), t->WViewBottom()), y2 = std::max(t->WViewTop(), t->WViewBottom());
    return x > x1 && x < x2 && y > y1 && y < y2;
}

void TfrmZoom::CtlGrZoomMouseDown(int button, int, int, int)
{
    // MouseInView is also false without a control, which is why CtlGrZoom can be used below
    // without its own check.
    if (!Target() || button != 1 || !MouseInView()) return;
    mbDragging = true;
    dAnchorPointX = CtlGrZoom->WMouseLocationX();
    dAnchorPointY = CtlGrZoom->WMouseLocationY();
}

void TfrmZoom::CtlGrZoomMouseMove(int, int, int, int)
{
    TLumoraCtrl* t = Target();
    if (!t || !CtlGrZoom) return;
    if (!mbDragging) {
        CtlGrZoom->ChangeCursor(0, MouseInView() ? kCursorDrag : kCursorArrow);
        return;
    }
    const double x = CtlGrZoom->WMouseLocationX(), y = CtlGrZoom->WMouseLocationY();
    const double dx = x - dAnchorPointX, dy = y - dAnchorPointY;
    // With deform on each side of the view can be set by itself.
    const bool deform = t->IsDeformOn();
    t->SetIsDeformOn(true);
    // All four sides are read before the first is set, so the shift does not depend on what a
    // setter does to the others. With the anchor at 10 and the mouse at 12, a view from 0 to 5
    // becomes 2 to 7.
    const double l = t->WViewLeft(), r = t->WViewRight(), top = t->WViewTop(), b = t->WViewBottom();
    t->SetWViewLeft(l + dx);
    t->SetWViewRight(r + dx);
    t->SetWViewTop(top + dy);
    t->SetWViewBottom(b + dy);
    t->SetIsDeformOn(deform);
    UpdateZoomRect(false);
    // The next move is measured from here; with the first anchor kept, the distance already panned
    // would be added again at each move.
    dAnchorPointX = x;
    dAnchorPointY = y;
}

void TfrmZoom::CtlGrZoomMouseUp(int button, int, int, int)
{
    if (button == 1) mbDragging = false;
}
