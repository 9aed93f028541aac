// The graph control's window.
#include "graphctl/CLumoraWnd.h"

#include "graphctl/CLumoraCtrl.h"
#include "graphctl/LumoraMembers.h"
#include "graphctl/LumoraModule.h"
#include "platform/gui/RenderEvent.h"
#include "platform/gui/VirtualKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

// Turns Qt events into calls on the control and shows the picture the control keeps. Input
// handlers translate positions, buttons and keys, while LayoutBars places the scroll bars and
// reports a changed client size to the control. Detach sets m_pCtrl to null, so the handlers test
// it first, and some test it again after a call into the control.
CLumoraWnd::CLumoraWnd(CLumoraCtrl* ctrl, QWidget* parent) : QWidget(parent), m_pCtrl(ctrl)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QScrollBar* CLumoraWnd::Bar(bool vertical)
{
    // A reference to the member pointer, so the bar made below is stored in the window and found
    // by the next call.
    QScrollBar*& bar = vertical ? m_pVBar : m_pHBar;
    if (!bar) {
        bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, this);
        bar->hide();
        connect(bar, &QScrollBar::actionTriggered, this, [this, vertical](int a) { ScrollAction(vertical, a); });
        // A slider release carries no action number; -1 matches no case in ScrollAction and leaves
        // the code at 8.
        connect(bar, &QScrollBar::sliderReleased, this, [this, vertical] { ScrollAction(vertical, -1); });
    }
    return bar;
}

void CLumoraWnd::ScrollAction(bool vertical, int action)
{
    if (!m_pCtrl) return;
    QScrollBar* bar = Bar(vertical);
    int code = 8;  // end of scrolling
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = 0; break;
    case QAbstractSlider::SliderSingleStepAdd: code = 1; break;
    case QAbstractSlider::SliderPageStepSub: code = 2; break;
    case QAbstractSlider::SliderPageStepAdd: code = 3; break;
    case QAbstractSlider::SliderMove: code = 5; break;
    case QAbstractSlider::SliderToMinimum: code = 6; break;
    case QAbstractSlider::SliderToMaximum: code = 7; break;
    default: break;
    }
    // Qt emits actionTriggered after moving sliderPosition but before changing value, so this
    // passes the requested position while value() is still the old one.
    m_pCtrl->OnScroll(vertical, code, bar->sliderPosition());
    // The control has set the bar from the view; the slider keeps that position.
    bar->setSliderPosition(bar->value());
}

void CLumoraWnd::mousePressEvent(QMouseEvent* e)
{
    if (!m_pCtrl) return;
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) m_pCtrl->OnLButtonDown(p);
    // Tested again in case OnLButtonDown led to a Detach.
    if (m_pCtrl)
        m_pCtrl->FireStockMouse(lumora::eventid::MouseDown, platform::stockButtons(e->button()),
                                platform::stockShift(e->modifiers()), p);
}

void CLumoraWnd::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_pCtrl) return;
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) m_pCtrl->OnLButtonUp(p);
    if (e->button() == Qt::RightButton) m_pCtrl->OnRButtonUp(p);
    if (!m_pCtrl) return;
    m_pCtrl->FireStockMouse(lumora::eventid::MouseUp, platform::stockButtons(e->button()),
                            platform::stockShift(e->modifiers()), p);
    // A click needs the release inside the window; Qt also delivers releases outside it when the
    // press began here.
    if (e->button() == Qt::LeftButton && rect().contains(p)) m_pCtrl->FireClick();
}

void CLumoraWnd::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_pCtrl) return;
    const QPoint p = e->position().toPoint();
    m_pCtrl->OnMouseMove(p);
    m_pCtrl->OnSetCursor();
    // Uses buttons(), the set held down, because button() is empty for a move event.
    m_pCtrl->FireStockMouse(lumora::eventid::MouseMove, platform::stockButtons(e->buttons()),
                            platform::stockShift(e->modifiers()), p);
}

void CLumoraWnd::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends the double click in place of the second press, so the press is handled here first
    // and MouseDown comes before DblClick.
    mousePressEvent(e);
    if (m_pCtrl && e->button() == Qt::LeftButton) m_pCtrl->FireDblClick();
}

void CLumoraWnd::keyPressEvent(QKeyEvent* e)
{
    if (!m_pCtrl) return;
    std::int16_t key = static_cast<std::int16_t>(platform::virtualKey(e->key(), e->modifiers()));
    m_pCtrl->FireKeyDown(&key, platform::stockShift(e->modifiers()));
    const QString text = e->text();
    // Keys without text, such as the arrows, stop after KeyDown. Of longer text only the first
    // UTF-16 unit is passed on.
    if (!text.isEmpty() && m_pCtrl) {
        std::int16_t ch = static_cast<std::int16_t>(text.at(0).unicode());
        m_pCtrl->OnChar(ch);
        m_pCtrl->FireKeyPress(&ch);
    }
}

void CLumoraWnd::keyReleaseEvent(QKeyEvent* e)
{
    if (!m_pCtrl) return;
    std::int16_t key = static_cast<std::int16_t>(platform::virtualKey(e->key(), e->modifiers()));
    m_pCtrl->FireKeyUp(&key, platform::stockShift(e->modifiers()));
}

CLumoraWnd::~CLumoraWnd()
{
    // Skipped after Detach, when there is no control left to tell.
    if (m_pCtrl) m_pCtrl->FireDestroy();
}

void CLumoraWnd::SetScrollBarVisible(bool horizontal, bool show)
{
    bool& flag = horizontal ? m_bHBar : m_bVBar;
    if (flag == show) return;
    flag = show;
    LayoutBars();
}

QSize CLumoraWnd::ClientSize() const
{
    // With an extent of 16, a 400 × 300 window showing only its vertical bar has a client area of
    // 384 × 300. The result never goes below zero.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QSize(std::max(0, width() - (m_bVBar ? extent : 0)),
                 std::max(0, height() - (m_bHBar ? extent : 0)));
}

void CLumoraWnd::LayoutBars()
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize c = ClientSize();
    // A bar not made yet stays so while it is hidden.
    QScrollBar* h = m_bHBar ? Bar(false) : m_pHBar;
    QScrollBar* v = m_bVBar ? Bar(true) : m_pVBar;
    // The bars end where the client area ends, so with both visible a corner square stays free for
    // paintEvent to fill.
    if (h) h->setGeometry(0, c.height(), c.width(), extent);
    if (v) v->setGeometry(c.width(), 0, extent, c.height());
    if (h) h->setVisible(m_bHBar);
    if (v) v->setVisible(m_bVBar);
    // m_szClient starts as an invalid size, so the first layout is always reported. It is updated
    // before the call, so a nested layout of the same size does not report again.
    if (c != m_szClient) {
        m_szClient = c;
        if (m_pCtrl) m_pCtrl->WindowResized(c.width(), c.height());
    }
}

void CLumoraWnd::resizeEvent(QResizeEvent*)
{
    LayoutBars();
}

void CLumoraWnd::paintEvent(QPaintEvent*)
{
    // The control paints first, and its image is copied to the window afterwards.
    if (m_pCtrl) m_pCtrl->PaintWindow();
    QPainter p(this);
    if (m_pCtrl) p.drawImage(0, 0, m_pCtrl->ScreenImage());
    // The square between the two scroll bars belongs to neither; the picture stops at the bars.
    if (m_bHBar && m_bVBar) {
        const QSize c = ClientSize();
        p.fillRect(QRect(c.width(), c.height(), width() - c.width(), height() - c.height()), palette().window());
    }
}

bool CLumoraWnd::event(QEvent* e)
{
    // The window procedure of the control: an exception is shown here and goes no further.
    try {
        if (e->type() == platform::RenderEvent::eventType()) {
            auto* r = static_cast<platform::RenderEvent*>(e);
            if (m_pCtrl) m_pCtrl->RenderRequest(r->device(), r->target());
            // Accepted even when the control is gone, so the request counts as handled.
            e->accept();
            return true;
        }
        return QWidget::event(e);
    } catch (...) {
        // Exceptions must not travel through Qt's event loop. The event that failed then counts as
        // handled.
        lumora::ReportException(std::current_exception(), static_cast<int>(e->type()), 0, 0);
    }
    return true;
}
