// The table control's window and its scroll bars.
#include "tablectl/CNesvikWnd.h"

#include "tablectl/CNesvikCtrl.h"
#include "tablectl/NesvikMembers.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace nesvik {

namespace {
// Scroll codes of the window scroll bars.
constexpr int SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5;
}  // namespace

CNesvikWnd::CNesvikWnd(CNesvikCtrl* ctrl, QWidget* parent)
    : QWidget(parent), ctrl_(ctrl), hBar_(new QScrollBar(Qt::Horizontal, this)), vBar_(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, mouseMoveEvent would run only while a button is held.
    setMouseTracking(true);
    for (QScrollBar* bar : {hBar_, vBar_}) {
        bar->setRange(0, 100);
        bar->setPageStep(10);
        // Clicking a bar must not take the keyboard focus, or keys would stop reaching
        // keyPressEvent.
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) { ScrollAction(bar == vBar_, action); });
    }
    LayoutBars();
}

// Turns a Qt slider action into a scroll code and hands it to the control with the bar's position.
// After Detach the control pointer is null and the action is dropped.
void CNesvikWnd::ScrollAction(bool vertical, int action)
{
    if (!ctrl_)
        return;
    QScrollBar* bar = vertical ? vBar_ : hBar_;
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    // Both ends share one code; the position passed below, 0 or 100, tells them apart.
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum: code = SB_THUMBPOSITION; break;
    default: return;
    }
    // Qt emits actionTriggered after moving the slider position but before updating the value.
    // Paging down from 40 gives 50 here, while value() would still say 40.
    ctrl_->OnScroll(vertical, code, bar->sliderPosition());
}

// Moves the bars but doesn't call OnSize, which is sent only from resizeEvent; the new area can be
// read from ClientRect.
void CNesvikWnd::SetHScrollBarVisible(bool show)
{
    if (show == hShown_)
        return;
    hShown_ = show;
    LayoutBars();
}

QRect CNesvikWnd::ClientRect() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The vertical bar's strip is always taken off, the horizontal one's only while shown. With an
    // extent of 16, a 300 × 200 window gives 284 × 184, or 284 × 200 with the horizontal bar
    // hidden. The lower bound of 0 keeps tiny windows from giving negative sizes.
    return QRect(0, 0, std::max(width() - extent, 0), std::max(height() - (hShown_ ? extent : 0), 0));
}

void CNesvikWnd::LayoutBars()
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect c = ClientRect();
    vBar_->setGeometry(c.width(), 0, extent, c.height());
    hBar_->setGeometry(0, c.height(), c.width(), extent);
    hBar_->setVisible(hShown_);
}

void CNesvikWnd::paintEvent(QPaintEvent*)
{
    if (ctrl_)
        ctrl_->ApplyPendingIndexColumn();
    QPainter p(this);
    // Outside user mode the preview gets the whole window, bar strips included, and replaces the
    // normal background.
    if (ctrl_ && !ctrl_->IsUserMode()) {
        ctrl_->DrawDesignPreview(p, rect());
        return;
    }
    const QRect c = ClientRect();
    // The fill covers the full window because the square between the two bars belongs to neither
    // of them; the edge lines follow the client area only.
    p.fillRect(rect(), SystemColor(15));
    // Sunken edge on the left, top and bottom sides.
    p.setPen(SystemColor(16));
    p.drawLine(0, 0, c.width() - 1, 0);
    p.drawLine(0, 0, 0, c.height() - 1);
    p.setPen(SystemColor(20));
    p.drawLine(0, c.height() - 1, c.width() - 1, c.height() - 1);
}

void CNesvikWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bars are placed first, then the control is told the size that remains beside them.
    LayoutBars();
    if (ctrl_) {
        const QRect c = ClientRect();
        ctrl_->OnSize(c.width(), c.height());
    }
}

// The base handler isn't called, so the event stays accepted and the key doesn't travel on to the
// parent. Tab arrives here too, since focusNextPrevChild refuses to move the focus.
void CNesvikWnd::keyPressEvent(QKeyEvent* event)
{
    if (ctrl_)
        ctrl_->OnKeyDown(event->key(), event->modifiers(), event->isAutoRepeat(), event->text());
}

void CNesvikWnd::keyReleaseEvent(QKeyEvent* event)
{
    if (ctrl_)
        ctrl_->OnKeyUp(event->key(), event->modifiers(), event->isAutoRepeat());
}

void CNesvikWnd::wheelEvent(QWheelEvent* event)
{
    // Only the vertical wheel scrolls the rows; a sideways tilt goes on to the host.
    const int delta = event->angleDelta().y();
    if (!ctrl_ || delta == 0)
        return event->ignore();
    ctrl_->OnWheel(delta);
    event->accept();
}

void CNesvikWnd::mousePressEvent(QMouseEvent* event)
{
    if (ctrl_)
        ctrl_->FireStockMouse(eventid::MouseDown, event, event->position().toPoint());
}

void CNesvikWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: MouseDown again, DblClick instead of Click at its release.
    if (event->button() == Qt::LeftButton)
        doubleClicked_ = true;
    mousePressEvent(event);
}

// MouseUp is fired for any button, and the click events follow it for the left one only. A full
// double click gives MouseDown, MouseUp, Click, MouseDown, MouseUp, DblClick.
void CNesvikWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (!ctrl_)
        return;
    const QPoint p = event->position().toPoint();
    ctrl_->FireStockMouse(eventid::MouseUp, event, p);
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends the release here even when the pointer was dragged outside after the press; that
    // counts as no click.
    if (rect().contains(p)) {
        if (doubleClicked_)
            ctrl_->FireDblClick();
        else
            ctrl_->FireClick();
    }
    // Cleared even after a release outside, so the next single click isn't reported as a double
    // one.
    doubleClicked_ = false;
}

void CNesvikWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (ctrl_)
        ctrl_->FireStockMouse(eventid::MouseMove, event, event->position().toPoint());
}

void CNesvikWnd::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (ctrl_)
        ctrl_->OnFocus(true);
}

// As in focusInEvent, the base handler runs first and requests a repaint before the control hears
// of the change.
void CNesvikWnd::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (ctrl_)
        ctrl_->OnFocus(false);
}

}  // namespace nesvik
