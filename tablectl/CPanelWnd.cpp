// Header panel painting: box, frame, raised edge and the marked-up text.
#include "tablectl/CPanelWnd.h"

#include "tablectl/CHeaderText.h"

#include <QFontMetrics>
#include <QPainter>

namespace nesvik {

// Keeps the text, style, alignment and visibility of one raised header panel and paints the panel
// from them. Both create calls go through InitPanel, which resets that state, and then set the
// geometry and show the widget. paintEvent reads the stored values afresh each time, so a setter
// whose value is painted has to store it and then ask for a repaint. The colours and fonts come
// from the panel's own copy of the style, so a caller changes them through SetStyle.
CPanelWnd::CPanelWnd(QWidget* parent, const CPanelStyle& style) : QWidget(parent), style_(style)
{
    // Clicks pass through to the widget underneath, so the panel never takes the mouse from it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool CPanelWnd::CreatePanel(const TGridRect& rect, const CPanelStyle& style, const QString& text, int number)
{
    InitPanel(number, text, style, true, 0);
    SetPanelRect(rect);
    show();
    return true;
}

bool CPanelWnd::CreatePlainPanel(const TGridRect& rect)
{
    // Passing style_ back in assigns it to itself, so a plain panel keeps the style it already
    // has.
    InitPanel(0, QString(), style_, true, 0);
    SetPanelRect(rect);
    show();
    return true;
}

void CPanelWnd::InitPanel(int number, const QString& text, const CPanelStyle& style, bool enabledLook, int placement)
{
    style_ = style;
    number_ = number;
    text_ = text;
    enabledLook_ = enabledLook;
    placement_ = placement;
    visible_ = true;
    // paintEvent reads 3 as top, 4 as middle and other values as bottom, so a placement other than
    // 0 starts with bottom alignment.
    vertical_ = placement == 0 ? 4 : 5;
    horizontal_ = 1;
}

void CPanelWnd::SetPanelText(const QString& text)
{
    if (text != text_) {
        text_ = text;
        update();
    }
}

void CPanelWnd::SetEnabledLook(bool on)
{
    if (on != enabledLook_) {
        enabledLook_ = on;
        update();
    }
}

bool CPanelWnd::SetVisible(bool visible)
{
    if (visible != visible_) {
        visible_ = visible;
        setVisible(visible);
    }
    return visible_;
}

void CPanelWnd::SetPanelRect(const TGridRect& rect) { setGeometry(rect.toQRect()); }

void CPanelWnd::paintEvent(QPaintEvent*)
{
    if (!visible_)
        return;
    QPainter p(this);
    // Slots 0, 2 and 3 hold text, background and frame for the enabled look; the same roles for
    // the disabled look lie six slots higher.
    const QColor text = style_.PanelColor(enabledLook_ ? 0 : 6);
    const QColor back = style_.PanelColor(enabledLook_ ? 2 : 8);
    const QColor frame = style_.PanelColor(enabledLook_ ? 3 : 9);
    const int w = width(), h = height();
    p.fillRect(1, 1, w - 2, h - 2, back);
    if (style_.PanelAttribute(0) > 0) {
        p.setPen(frame);
        p.setBrush(back);
        p.drawRect(0, 0, w - 1, h - 1);
    }
    // Raised edge: light top and left, shadow bottom and right.
    p.setPen(SystemColor(20));
    p.drawLine(0, 0, w - 2, 0);
    p.drawLine(0, 0, 0, h - 2);
    p.setPen(SystemColor(21));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.setPen(SystemColor(16));
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
    if (placement_ == 1 || text_.isEmpty())
        return;
    CHeaderText header(text_);
    const QFont& f1 = style_.Font1();
    const QFont& f2 = style_.Font2();
    const int lineHeight = QFontMetrics(f1).height();
    const int rw = w - 2, rh = h - 2;
    const int block = lineHeight * header.LineCount();
    const int W = header.TextBlockWidth(f1, f2);
    // With w = 102, h = 42 and two lines of 15, rh is 40 and block is 30, so the middle case gives
    // (40 - 30) / 2 + 2 = 7.
    const int y0 = vertical_ == 3 ? 2 : vertical_ == 4 ? (rh - block) / 2 + 2 : rh - block;
    const int x0 = horizontal_ == 0 ? 2 : horizontal_ == 1 ? rw / 2 - W / 2 + 2 : rw - W;
    p.setPen(text);
    header.Draw(p, f1, f2, x0, y0, lineHeight);
}

}  // namespace nesvik
