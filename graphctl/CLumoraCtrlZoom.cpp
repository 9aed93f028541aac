// The graph control's zoom members and its stack of earlier views.
#include "graphctl/CLumoraCtrl.h"

// Moves the canvas between world rectangles and keeps earlier views so that they can be restored.
// Methods that call PushZoomView do so before they change the canvas, because it records the view
// current at that moment; ZoomOut takes the newest one back. m_ZoomStackDepth mirrors the size of
// the stack and is rewritten after a push, a pop or a clear. Without a canvas the zoom operations
// have no effect.
void CLumoraCtrl::PushZoomView(bool withLimit)
{
    if (!m_pCanvas) return;
    if (withLimit && static_cast<int>(m_ZoomStack.size()) >= m_Metrics[6]) return;  // nothing evicted
    m_ZoomStack.push_back(m_pCanvas->GetView());
    m_ZoomStackDepth = static_cast<std::int16_t>(m_ZoomStack.size());
}

void CLumoraCtrl::ZoomRect()
{
    if (!m_pCanvas) return;
    m_pCanvas->ZoomRect();
    UpdateViewProperties();
}

void CLumoraCtrl::ZoomPoint()
{
    if (!m_pCanvas) return;
    PushZoomView(true);
    m_pCanvas->ZoomPoint();
    UpdateViewProperties();
}

void CLumoraCtrl::ZoomOut()
{
    if (!m_pCanvas || m_ZoomStack.empty()) return;
    // Copied before pop_back, which destroys the element that back() refers to.
    const CWorldRect v = m_ZoomStack.back();
    m_ZoomStack.pop_back();
    m_ZoomStackDepth = static_cast<std::int16_t>(m_ZoomStack.size());
    for (int round = 0; round < 2; ++round) {  // the second settles scroll bars that came or went
        m_pCanvas->SetView(v);
        UpdateScrollBars();
        LayoutControl(m_rcClient);
    }
    RepaintNow();
    UpdateViewProperties();
    FireAfterZoom();
}

void CLumoraCtrl::ZoomInRect(double x1, double y1, double x2, double y2)
{
    if (!m_pCanvas) return;
    PushZoomView(true);
    m_pCanvas->SetView(CWorldRect(x1, y1, x2, y2));
    UpdateScrollBars();
    LayoutControl(m_rcClient);
    InvalidateWindow(true);
    UpdateViewProperties();
    FireAfterZoom();
}

void CLumoraCtrl::ZoomInPoint(double x, double y)
{
    if (!m_pCanvas) return;
    PushZoomView(true);
    CWorldRect v = m_pCanvas->GetView();
    const double f = m_pCanvas->GetZoomFactor();
    // One factor scales both sides. With f = 0.5, a view 10 wide and x = 4, w is 5 and the new
    // view runs from 1.5 to 6.5.
    const double h = v.Height() * f, w = v.Width() * f;
    v.x1 = x - w / 2.0;
    v.y1 = y - h / 2.0;
    v.x2 = v.x1 + w;
    v.y2 = v.y1 + h;
    m_pCanvas->SetView(v);
    UpdateScrollBars();
    LayoutControl(m_rcClient);
    RepaintNow();
    UpdateViewProperties();
    FireAfterZoom();
}

// Saves the old view and fires the event as ZoomInRect does, but leaves scroll bars, layout,
// repainting and view properties to the caller.
void CLumoraCtrl::ZoomInRectNoUpdate(double x1, double y1, double x2, double y2)
{
    if (!m_pCanvas) return;
    PushZoomView(true);
    m_pCanvas->SetView(CWorldRect(x1, y1, x2, y2));
    FireAfterZoom();
}

void CLumoraCtrl::ZoomLimits()
{
    if (!m_pCanvas) return;
    m_bAutoScrollBars = false;
    const bool show = m_nHScrollState == 1;
    ShowHScrollBar(show);
    ShowVScrollBar(show);
    LayoutControl(m_rcClient);
    // Back on before ZoomInRect, whose UpdateScrollBars call then runs with the automatic mode
    // set.
    m_bAutoScrollBars = true;
    ZoomInRect(m_WLimitsLeft, m_WLimitsTop, m_WLimitsRight, m_WLimitsBottom);
}

void CLumoraCtrl::ZoomClearStack()
{
    m_ZoomStack.clear();
    m_ZoomStackDepth = 0;
}

void CLumoraCtrl::ZoomCancel()
{
    if (m_pCanvas) m_pCanvas->ZoomCancel();
}

bool CLumoraCtrl::IsZoomCanceled() { return m_pCanvas ? m_pCanvas->IsZoomCanceled() : false; }
