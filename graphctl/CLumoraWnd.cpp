// The graph control's window.
#include "graphctl/CLumoraWnd.h"

#include "graphctl/CLumoraCtrl.h"
#include "platform/gui/RenderEvent.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

CLumoraWnd::CLumoraWnd(CLumoraCtrl* ctrl, QWidget* parent)
    : QWidget(parent), m_pCtrl(ctrl), m_pHBar(new QScrollBar(Qt::Horizontal, this)),
      m_pVBar(new QScrollBar(Qt::Vertical, this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_pHBar->hide();
    m_pVBar->hide();
}

CLumoraWnd::~CLumoraWnd()
{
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
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QSize(std::max(0, width() - (m_bVBar ? extent : 0)),
                 std::max(0, height() - (m_bHBar ? extent : 0)));
}

void CLumoraWnd::LayoutBars()
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize c = ClientSize();
    m_pHBar->setGeometry(0, c.height(), c.width(), extent);
    m_pVBar->setGeometry(c.width(), 0, extent, c.height());
    m_pHBar->setVisible(m_bHBar);
    m_pVBar->setVisible(m_bVBar);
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
    if (m_pCtrl) m_pCtrl->PaintWindow();
    QPainter p(this);
    if (m_pCtrl) p.drawImage(0, 0, m_pCtrl->ScreenImage());
}

bool CLumoraWnd::event(QEvent* e)
{
    if (e->type() == platform::RenderEvent::eventType()) {
        auto* r = static_cast<platform::RenderEvent*>(e);
        if (m_pCtrl) m_pCtrl->RenderRequest(r->device(), r->target());
        e->accept();
        return true;
    }
    return QWidget::event(e);
}
