// The graph control's window input: mouse buttons and moves with the mouse-location properties
// and ruler markers, characters, cursors, and scrolling from the window scroll bars.
#include "graphctl/CLumoraCtrl.h"

#include "graphctl/CLumoraWnd.h"

#include <QScrollBar>

namespace {
// Scroll-bar notification codes.
enum : int { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
             // The values index into the two switches of OnScroll. Codes 6 and 7 have cases in the
             // horizontal switch alone; a vertical bar sending them falls to the default and moves
             // nothing.
             SB_THUMBTRACK = 5, SB_LEFT = 6, SB_RIGHT = 7 };
}  // namespace

void CLumoraCtrl::FireStockMouse(platform::DispId id, int button, int shift, const QPoint& p)
{
    FireEventArgs(id, static_cast<std::int16_t>(button), static_cast<std::int16_t>(shift),
                  static_cast<std::int32_t>(p.x()), static_cast<std::int32_t>(p.y()));
}

void CLumoraCtrl::OnLButtonDown(const QPoint& p)
{
    // The handlers do nothing before the canvas exists.
    if (!m_pCanvas) return;
    if (m_pCanvas->IsInCanvas(p.x(), p.y())) {
        // m_ptMouse is stored in window coordinates; the screen properties below subtract the
        // canvas corner, so a click at x 130 with the canvas starting at 30 gives 100.
        m_ptMouse = p;
        m_pCanvas->ButtonDown(p, 0);
        const CWorldPoint w = m_pCanvas->GetMouseWorld();
        const platform::DevRect k = m_pCanvas->GetCanvasRect();
        m_WMouseLocationX = w.x;
        m_WMouseLocationY = w.y;
        m_SMouseLocationX = m_ptMouse.x() - k.left;
        m_SMouseLocationY = m_ptMouse.y() - k.top;
        m_IsMouseBusy = m_pCanvas->IsZoomPending();
    } else {
        // A press outside the canvas is reported as a point one unit below the left and top
        // limits: with limits starting at 0 both properties read -1. The screen location keeps its
        // previous values.
        m_WMouseLocationX = m_WLimitsLeft - 1.0;
        m_WMouseLocationY = m_WLimitsTop - 1.0;
    }
}

void CLumoraCtrl::OnLButtonUp(const QPoint& p)
{
    if (!m_pCanvas) return;
    if (!m_pCanvas->IsInCanvas(p.x(), p.y())) {
        m_WMouseLocationX = m_WLimitsLeft - 1.0;
        m_WMouseLocationY = m_WLimitsTop - 1.0;
        return;
    }
    // The view is pushed before ButtonUp, whose result 1 means that the zoom was carried out;
    // pushed afterwards, it might no longer be the view from before the zoom.
    if (m_pCanvas->GetZoomMode() == 1) PushZoomView(false);
    const int r = m_pCanvas->ButtonUp(p, 0);
    const CWorldPoint w = m_pCanvas->GetMouseWorld();
    const platform::DevRect k = m_pCanvas->GetCanvasRect();
    m_WMouseLocationX = w.x;
    m_WMouseLocationY = w.y;
    m_SMouseLocationX = m_ptMouse.x() - k.left;
    m_SMouseLocationY = m_ptMouse.y() - k.top;
    // The view is recomputed and clamped first, then layout and view properties follow, so a
    // handler of the after-zoom event already reads the new view. The repaint comes last and so
    // includes what that handler changed.
    if (r == 1) {
        m_pCanvas->RecomputeView();
        m_pCanvas->ClampView();
        LayoutControl(m_rcClient);
        UpdateViewProperties();
        FireAfterZoom();
        RepaintNow();
    }
    m_IsMouseBusy = m_pCanvas->IsZoomPending();
}

void CLumoraCtrl::OnRButtonUp(const QPoint& p)
{
    if (!m_pCanvas) return;
    if (m_pCanvas->ButtonUp(p, 1) == 1) FireAfterZoom();
    m_IsMouseBusy = m_pCanvas->IsZoomPending();
}

void CLumoraCtrl::OnMouseMove(const QPoint& p)
{
    if (!m_pCanvas || !m_pCanvas->IsInCanvas(p.x(), p.y())) return;
    DrawDevice* dc = GetWindowDC();
    // With no zoom pending, the old markers are taken to stand at the cross hair position, which
    // replaces m_ptMouse before the first markers() call.
    if (!m_pCanvas->IsZoomPending()) m_ptMouse = m_pCanvas->GetCrossHairPos();
    // The lambda reads m_ptMouse when it is called, so the same code erases at the old point and
    // draws at the new one. m_ptMouse must therefore change between the two calls, not before the
    // first.
    auto markers = [&] {
        if (!dc) return;
        if (m_bHRulerShown) m_pHRuler->DrawMarker(dc, m_ptMouse);
        if (m_bVRulerShown) m_pVRuler->DrawMarker(dc, m_ptMouse);
    };
    markers();  // removes the old markers (inverting)
    m_pCanvas->MouseMove(p);
    m_ptMouse = p;
    markers();
    if (dc) ReleaseWindowDC(dc);
    const CWorldPoint w = m_pCanvas->GetMouseWorld();
    const platform::DevRect k = m_pCanvas->GetCanvasRect();
    m_WMouseLocationX = w.x;
    m_WMouseLocationY = w.y;
    m_SMouseLocationX = m_ptMouse.x() - k.left;
    m_SMouseLocationY = m_ptMouse.y() - k.top;
    m_IsMouseBusy = m_pCanvas->IsZoomPending();
}

void CLumoraCtrl::OnChar(int)
{
    if (!m_pCanvas) return;
    m_pCanvas->CharTyped();
    m_IsMouseBusy = m_pCanvas->IsZoomPending();
}

bool CLumoraCtrl::OnSetCursor()
{
    if (!m_pCanvas) return false;
    m_pCanvas->UpdateCursor();
    return true;
}

// code: the scroll-bar notification; position: the thumb position of codes 4 and 5.
void CLumoraCtrl::OnScroll(bool vertical, int code, int position)
{
    // Both scroll events fire even without a canvas or for a code that moves nothing.
    FireBeforeScroll();
    if (m_pCanvas) {
        int lo = 0, hi = 999;
        if (m_pWnd) {
            const QScrollBar* bar = vertical ? m_pWnd->VScrollBar() : m_pWnd->HScrollBar();
            lo = bar->minimum();
            hi = bar->maximum();
        }
        // Factor from thumb position to a fraction of the scroll range: 1/999 for the default
        // range 0 to 999. An empty range would divide by zero and uses 0.01 instead.
        const double f = hi > lo ? 1.0 / (hi - lo) : 0.01;
        // The cross hair is switched off while the view moves; the saved state keeps one that was
        // off from being switched on afterwards.
        const bool crossHair = m_pCanvas->GetCrossHair();
        m_pCanvas->SetCrossHair(false);
        const CWorldRect l = m_pCanvas->GetLimits(), v = m_pCanvas->GetView();
        if (vertical) {
            const double H = l.Height();
            // A line step is 1% of the limits but at least one screen pixel, so that a step stays
            // visible when the limits cover few pixels.
            const double line = std::max(0.01 * H, m_pCanvas->ScreenToWorldDy(1));
            const double page = 0.1 * H;
            // Up: towards smaller y, or larger y when y grows upwards on the screen.
            const double up = m_pCanvas->GetYReversed() ? 1.0 : -1.0;
            bool scrolled = true;
            switch (code) {
            case SB_LINEUP: m_pCanvas->ScrollByY(up * line); break;
            case SB_LINEDOWN: m_pCanvas->ScrollByY(-up * line); break;
            case SB_PAGEUP: m_pCanvas->ScrollByY(up * page); break;
            case SB_PAGEDOWN: m_pCanvas->ScrollByY(-up * page); break;
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK: {
                // With reversed y the thumb runs against world y: for a maximum of 999, position 0
                // becomes 999 and scrolls to the high end.
                const int p = m_pCanvas->GetYReversed() ? hi - position : position;
                m_pCanvas->ScrollToY(l.y1 + (H - v.Height()) * p * f);
                break;
            }
            default: scrolled = false; break;
            }
            if (scrolled) RedrawVRuler();
        } else {
            const double W = l.Width();
            const double line = std::max(0.01 * W, m_pCanvas->ScreenToWorldDx(1));
            const double page = 0.1 * W;
            bool scrolled = true;
            switch (code) {
            case SB_LINEUP: m_pCanvas->ScrollByX(-line); break;
            case SB_LINEDOWN: m_pCanvas->ScrollByX(line); break;
            case SB_PAGEUP: m_pCanvas->ScrollByX(-page); break;
            case SB_PAGEDOWN: m_pCanvas->ScrollByX(page); break;
            case SB_LEFT: m_pCanvas->ScrollToX(l.x1); break;
            case SB_RIGHT: m_pCanvas->ScrollToX(l.x2 - v.Width()); break;
            case SB_THUMBPOSITION:
            // The thumb spans the limits less the visible width, so its last position puts the
            // view's right edge on the limit. Limits 0 to 100, a view 20 wide and position 500 of
            // 999 give 80 * 500 / 999, about 40.
            case SB_THUMBTRACK: m_pCanvas->ScrollToX(l.x1 + (W - v.Width()) * position * f); break;
            default: scrolled = false; break;
            }
            if (scrolled) RedrawHRuler();
        }
        m_pCanvas->SetCrossHair(crossHair);
        UpdateViewProperties();
    }
    FireAfterScroll();
}
