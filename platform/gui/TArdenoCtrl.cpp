// The frame control: page layout, title block, children through the render request, metafile
// and clipboard output.
#include "platform/gui/TArdenoCtrl.h"

#include "platform/core/Dispatch.h"
#include "platform/gui/QPainterDrawDevice.h"
#include "platform/gui/RenderEvent.h"
#include "platform/gui/WmfDrawDevice.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

using platform::DevRect;
using platform::DrawDevice;

namespace {

// A title-block cell: its name and its place as fractions of the block (x0, y0, x1, y1).
struct CellDef {
    const char* name;
    double x0, y0, x1, y1;
};

// Columns 0..0.5 (company and project), 0.5..0.75 and 0.75..1; rows of a third.
constexpr double kR = 1.0 / 3.0;
// The order is fixed: row i belongs to dispatch id FirstText + i and to m_asText[i], so moving a
// row gives its text another name and place. Adjoining cells repeat the same expression for their
// shared edge, which makes both round to the same pixel.
constexpr CellDef kCells[ardeno::kTextCount] = {
    {"Text11a", 0.0, 0.0, 0.3, kR / 4},       {"Text11b", 0.3, 0.0, 0.5, kR / 4},
    {"Text11c", 0.0, kR / 4, 0.5, kR / 2},    {"Text11d", 0.0, kR / 2, 0.5, 3 * kR / 4},
    {"Text11e1", 0.0, 3 * kR / 4, 0.1, kR},   {"Text11e2", 0.1, 3 * kR / 4, 0.25, kR},
    {"Text11f1", 0.25, 3 * kR / 4, 0.35, kR}, {"Text11f2", 0.35, 3 * kR / 4, 0.5, kR},
    {"Text12a", 0.5, 0.0, 0.75, kR / 2},      {"Text12b", 0.5, kR / 2, 0.75, kR},
    {"Text13a", 0.75, 0.0, 1.0, kR / 2},      {"Text13b", 0.75, kR / 2, 1.0, kR},
    {"Text21a", 0.0, kR, 0.5, 5 * kR / 3},    {"Text21b", 0.0, 5 * kR / 3, 0.5, 7 * kR / 3},
    {"Text21c", 0.0, 7 * kR / 3, 0.5, 1.0},   {"Text22a", 0.5, kR, 0.75, 2 * kR},
    {"Text23a", 0.75, kR, 1.0, 2 * kR},       {"Text32a", 0.5, 2 * kR, 0.75, 5 * kR / 2},
    {"Text32b", 0.5, 5 * kR / 2, 0.75, 1.0},  {"Text33a", 0.75, 2 * kR, 1.0, 5 * kR / 2},
    {"Text33b", 0.75, 5 * kR / 2, 1.0, 1.0},
};

// Title block 120 x 36 mm at most (at most 60% of the width, a third of the height); border line 0.5 mm, block lines 0.25 mm.
constexpr double kTitleWidthMM = 120.0;
constexpr double kTitleHeightMM = 36.0;
constexpr double kBorderPenMM = 0.5;
constexpr double kBlockPenMM = 0.25;
constexpr double kTextPadMM = 1.0;
// Page of the outputs without a reference device: A4 at 300 pixels per inch.
constexpr int kA4Width300 = 2480, kA4Height300 = 3508, kDefaultDpi = 300;
// Picture put on the clipboard next to the metafile: at most 150 pixels per inch.
constexpr int kClipboardDpi = 150;
// Screen size of the legend control when it has none.
constexpr int kLegendWidth = 177, kLegendHeight = 41;

// At 300 pixels per inch 0.5 mm is 5.9, so 6 pixels. Thin lines can round to 0 at low resolutions,
// which is why the pens are held to at least 1.
int mmToPx(double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / 25.4)); }
// Rims are in tenths of a millimetre, 254 to the inch: 100 tenths at 300 pixels per inch give 118
// pixels.
int tenthsToPx(std::int32_t tenths, int dpi) { return static_cast<int>(std::lround(tenths * dpi / 254.0)); }

// Keeps the device's drawing state across the frame control's drawing.
class StateGuard {
public:
    explicit StateGuard(DrawDevice* dc)
        : dc_(dc), pen_(dc->pen()), brush_(dc->brush()), font_(dc->font()), rop_(dc->rop2()),
          bkMode_(dc->bkMode()), textColor_(dc->textColor()), align_(dc->textAlign())
    {}
    // The clip is not among the saved values: it is cleared here, so a caller that had selected
    // one has to select it again.
    ~StateGuard()
    {
        dc_->selectPen(pen_);
        dc_->selectBrush(brush_);
        dc_->selectFont(font_);
        dc_->setROP2(rop_);
        dc_->setBkMode(bkMode_);
        dc_->setTextColor(textColor_);
        dc_->setTextAlign(align_);
        dc_->selectClipNone();
    }

private:
    DrawDevice* dc_;
    platform::Pen pen_;
    platform::Brush brush_;
    platform::LogFont font_;
    int rop_, bkMode_;
    platform::ColorRef textColor_;
    unsigned align_;
};

}  // namespace

// The null result doubles as the range check for SetText, Text and Invoke; kCells and m_asText may
// be indexed with an id only after it has passed.
const char* ardeno::TextName(int dispId)
{
    if (dispId < dispid::FirstText || dispId > dispid::LastText) return nullptr;
    return kCells[dispId - dispid::FirstText].name;
}

TArdenoCtrl::TArdenoCtrl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CtlFrDraw"));
    // A single blank counts as no text: DrawTitleBlock trims before it decides whether to draw.
    m_asText.fill(QStringLiteral(" "));
}

void TArdenoCtrl::SetOrientation(std::int16_t value)
{
    // Other values leave the orientation as it was, without telling the caller. 1 makes OutputPage
    // produce a landscape page, 0 a portrait one.
    if (value == 0 || value == 1) m_nOrientation = value;
}

bool TArdenoCtrl::SetText(int dispId, const QString& text)
{
    if (!ardeno::TextName(dispId)) return false;
    m_asText[static_cast<std::size_t>(dispId - ardeno::dispid::FirstText)] = text;
    return true;
}

QString TArdenoCtrl::Text(int dispId) const
{
    if (!ardeno::TextName(dispId)) return {};
    return m_asText[static_cast<std::size_t>(dispId - ardeno::dispid::FirstText)];
}

std::int16_t TArdenoCtrl::SetLegendHandle(std::int16_t index, QWidget* legend)
{
    // There is one legend slot, numbered 1. A null legend empties it: LayoutPage then reserves no
    // place and DrawPage draws none.
    if (index != 1) return ardeno::kBadArgument;
    m_pLegend = legend;
    return ardeno::kOk;
}

std::int16_t TArdenoCtrl::SetLegendAlign(std::int16_t horizontal, std::int16_t vertical)
{
    // 0 is left or top, 1 right or bottom, 2 centred, as LayoutPage reads them. Both are checked
    // before either is stored, so a refused call changes nothing.
    if (horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2) return ardeno::kBadArgument;
    m_nLegendAlignH = horizontal;
    m_nLegendAlignV = vertical;
    return ardeno::kOk;
}

// ---- Dispatch ----

namespace {
// Members reached by dispatch id besides the title-block texts.
struct NamedId {
    const char* name;
    int id;
};
constexpr NamedId kMembers[] = {
    {"RimTop", ardeno::dispid::RimTop},           {"RimBottom", ardeno::dispid::RimBottom},
    {"RimLeft", ardeno::dispid::RimLeft},         {"RimRight", ardeno::dispid::RimRight},
    {"Orientation", ardeno::dispid::Orientation}, {"SetPrintClientFixEnabled", ardeno::dispid::SetPrintClientFixEnabled},
    {"SetLegendAlign", ardeno::dispid::SetLegendAlign},
};
}  // namespace

platform::HRESULT TArdenoCtrl::QueryInterface(const platform::Guid& iid, void** out)
{
    if (!out) return platform::E_POINTER;
    *out = nullptr;
    // Both accepted ids give the same IDispatch pointer; on refusal the caller finds null in *out.
    if (iid != platform::IID_IUnknown && iid != platform::IID_IDispatch) return platform::E_NOINTERFACE;
    *out = static_cast<platform::IDispatch*>(this);
    return platform::S_OK;
}

// Looks a name up without regard to case, first among the fixed members and then among the
// title-block texts. When nothing matches, *id is left untouched.
platform::HRESULT TArdenoCtrl::GetIdOfName(const char* name, platform::DispId* id)
{
    if (!name || !id) return platform::E_POINTER;
    const QString n = QString::fromLatin1(name);
    for (const NamedId& m : kMembers)
        if (n.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) return *id = m.id, platform::S_OK;
    for (int i = ardeno::dispid::FirstText; i <= ardeno::dispid::LastText; ++i)
        if (n.compare(QLatin1String(ardeno::TextName(i)), Qt::CaseInsensitive) == 0) return *id = i, platform::S_OK;
    return platform::DISP_E_MEMBERNOTFOUND;
}

// Routes a dispatch id in three steps: title-block texts by id range, the four rims by table, and
// the remaining members by the switch. A new member needs a row in kMembers to be found by name
// and a branch here to be reached by id.
platform::HRESULT TArdenoCtrl::Invoke(platform::DispId id, platform::InvokeKind kind, const platform::Variant* args,
                                      int argCount, platform::Variant* result)
{
    using platform::invokeProperty;
    using platform::PropNormal;
    namespace d = ardeno::dispid;
    if (ardeno::TextName(id))
        return invokeProperty<PropNormal, QString>(
            this, kind, args, argCount, result, [id](TArdenoCtrl* c) { return c->Text(id); },
            [id](TArdenoCtrl* c, const QString& v) { c->SetText(id, v); });
    using Get = std::int32_t (TArdenoCtrl::*)() const;
    using Set = void (TArdenoCtrl::*)(std::int32_t);
    // The rims share one getter and one setter signature, so a table of member pointers lets a
    // single invokeProperty call serve them.
    static const struct {
        int id;
        Get get;
        Set set;
    } rims[] = {{d::RimTop, &TArdenoCtrl::RimTop, &TArdenoCtrl::SetRimTop},
                {d::RimBottom, &TArdenoCtrl::RimBottom, &TArdenoCtrl::SetRimBottom},
                {d::RimLeft, &TArdenoCtrl::RimLeft, &TArdenoCtrl::SetRimLeft},
                {d::RimRight, &TArdenoCtrl::RimRight, &TArdenoCtrl::SetRimRight}};
    for (const auto& r : rims)
        if (r.id == id)
            return invokeProperty<PropNormal, std::int32_t>(this, kind, args, argCount, result, std::mem_fn(r.get),
                                                            std::mem_fn(r.set));
    switch (id) {
    case d::Orientation:
        return invokeProperty<PropNormal, std::int16_t>(this, kind, args, argCount, result,
                                                        std::mem_fn(&TArdenoCtrl::Orientation),
                                                        std::mem_fn(&TArdenoCtrl::SetOrientation));
    case d::SetPrintClientFixEnabled:
        return platform::invokeMember(this, &TArdenoCtrl::SetPrintClientFixEnabled, args, argCount, result);
    case d::SetLegendAlign:
        return platform::invokeMember(this, &TArdenoCtrl::SetLegendAlign, args, argCount, result);
    default: return platform::DISP_E_MEMBERNOTFOUND;
    }
}

// ---- Layout ----

TArdenoCtrl::PageLayout TArdenoCtrl::LayoutPage(const DevRect& page, int dpiX, int dpiY, bool withRims) const
{
    PageLayout L;
    // Callers may pass swapped corners; the arithmetic below relies on left being less than right
    // and top less than bottom.
    L.page = page.normalized();
    if (withRims)
        L.border = {L.page.left + tenthsToPx(RimLeft(), dpiX), L.page.top + tenthsToPx(RimTop(), dpiY),
                    L.page.right - tenthsToPx(RimRight(), dpiX), L.page.bottom - tenthsToPx(RimBottom(), dpiY)};
    else  // the border line stays inside the page
        L.border = L.page.inflated(-(mmToPx(kBorderPenMM, dpiX) / 2 + 1));
    // Rims can use up a small page. The empty border tells DrawPage to draw nothing, and the empty
    // drawing area makes ChildRect return an empty rectangle.
    if (L.border.isEmpty()) {
        L.border = L.drawing = {};
        return L;
    }
    // On a border 2480 pixels wide at 300 pixels per inch, 120 mm is 1417 pixels, below the 1488
    // of three fifths, so 1417 stands. A border 1000 pixels wide at that resolution gives 600
    // instead.
    const int w = std::min(mmToPx(kTitleWidthMM, dpiX), L.border.width() * 3 / 5);
    const int h = std::min(mmToPx(kTitleHeightMM, dpiY), L.border.height() / 3);
    L.titleBlock = {L.border.right - w, L.border.bottom - h, L.border.right, L.border.bottom};
    for (int i = 0; i < ardeno::kTextCount; ++i) {
        const CellDef& c = kCells[i];
        // Both edges are rounded from the block's corner rather than by adding up cell widths, so
        // rounding errors do not pile up and the last column ends exactly at the block's right
        // edge.
        L.cells[static_cast<std::size_t>(i)] = {L.titleBlock.left + static_cast<int>(std::lround(c.x0 * w)),
                                                L.titleBlock.top + static_cast<int>(std::lround(c.y0 * h)),
                                                L.titleBlock.left + static_cast<int>(std::lround(c.x1 * w)),
                                                L.titleBlock.top + static_cast<int>(std::lround(c.y1 * h))};
    }
    const int pen = mmToPx(kBorderPenMM, dpiX);
    // Children get the full width above the title block, set in by one pen width so that they stay
    // clear of the border and the dividing line.
    L.drawing = {L.border.left + pen, L.border.top + pen, L.border.right - pen, L.titleBlock.top - pen};

    // Legend: beside the title block, at the legend control's physical screen size (smaller
    // when the area is).
    const int pad = mmToPx(kTextPadMM, dpiX);
    // The legend may use the strip to the left of the title block, with padding on its four sides.
    const DevRect area{L.border.left + pad, L.titleBlock.top + pad, L.titleBlock.left - pad, L.border.bottom - pad};
    if (!area.isEmpty() && m_pLegend) {
        // A legend that has not been sized yet would give zero widths, and the fit below divides
        // by them.
        const QSize s = m_pLegend->size().isEmpty() ? QSize(kLegendWidth, kLegendHeight) : m_pLegend->size();
        const double screenDpiX = m_pLegend->logicalDpiX() > 0 ? m_pLegend->logicalDpiX() : 96.0;
        const double screenDpiY = m_pLegend->logicalDpiY() > 0 ? m_pLegend->logicalDpiY() : 96.0;
        // Keeps the physical size: 177 by 41 pixels at 96 per inch become 553 by 128 at 300 per
        // inch.
        double lw = s.width() * dpiX / screenDpiX, lh = s.height() * dpiY / screenDpiY;
        // The cap of 1.0 means the legend may shrink but not grow, and one factor for both
        // directions keeps its proportions.
        const double fit = std::min({1.0, area.width() / lw, area.height() / lh});
        lw *= fit;
        lh *= fit;
        const int w = static_cast<int>(std::lround(lw)), h = static_cast<int>(std::lround(lh));
        const int x = m_nLegendAlignH == 0 ? area.left
                      : m_nLegendAlignH == 1 ? area.right - w
                                             : area.left + (area.width() - w) / 2;
        const int y = m_nLegendAlignV == 0 ? area.top
                      : m_nLegendAlignV == 1 ? area.bottom - h
                                             : area.top + (area.height() - h) / 2;
        L.legend = {x, y, x + w, y + h};
    }
    return L;
}

namespace {
// Shared by SetScreenOnly, which writes the mark, and PrintedChildren, which reads it.
constexpr char kScreenOnly[] = "ardenoScreenOnly";
}  // namespace

// The mark is a dynamic property on the child itself, so the control has no list to update when a
// child is destroyed.
void TArdenoCtrl::SetScreenOnly(QWidget* child)
{
    if (child) child->setProperty(kScreenOnly, true);
}

QList<QWidget*> TArdenoCtrl::PrintedChildren() const
{
    QList<QWidget*> out;
    // isHidden is used instead of isVisible because a child counts as not visible while its parent
    // is not shown, and a control that is not on screen must still print its children. The legend
    // is left out because DrawPage places it separately.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != m_pLegend && !w->isHidden() && !w->isWindow() && !w->property(kScreenOnly).toBool()) out << w;
    return out;
}

// Maps the rectangle that encloses the printed children onto the drawing area. Take two children
// of 100 by 50 side by side and an area of 400 by 400 at the origin. With m_bPrintClientFix the
// scales are 2 and 8, and the second child gets (200, 0, 400, 400). Without it both scales are 2
// and the picture is centred, giving (200, 150, 400, 250).
DevRect TArdenoCtrl::ChildRect(QWidget* child, const DevRect& drawing) const
{
    const QList<QWidget*> children = PrintedChildren();
    // A child that is not printed, a null one included, gets an empty rectangle, which
    // GetPrintArea reports as a bad argument.
    if (!children.contains(child) || drawing.isEmpty()) return {};
    QRect all;
    for (QWidget* w : children) all = all.united(w->geometry());
    // Children without any size yet leave nothing to scale by, so the whole area is used.
    if (all.isEmpty()) return drawing;
    double sx = double(drawing.width()) / all.width(), sy = double(drawing.height()) / all.height();
    int ox = drawing.left, oy = drawing.top;
    if (!m_bPrintClientFix) {  // one scale, centred
        sx = sy = std::min(sx, sy);
        ox += static_cast<int>(std::lround((drawing.width() - sx * all.width()) / 2));
        oy += static_cast<int>(std::lround((drawing.height() - sy * all.height()) / 2));
    }
    const QRect g = child->geometry().translated(-all.topLeft());
    // Left plus width is used because QRect::right() is one less than that; with it neighbouring
    // children would be separated by a scaled pixel.
    return {ox + static_cast<int>(std::lround(g.left() * sx)), oy + static_cast<int>(std::lround(g.top() * sy)),
            ox + static_cast<int>(std::lround((g.left() + g.width()) * sx)),
            oy + static_cast<int>(std::lround((g.top() + g.height()) * sy))};
}

// ---- Drawing ----

void TArdenoCtrl::RenderChild(QWidget* child, DrawDevice* dc, const DevRect& r)
{
    if (!child || r.isEmpty()) return;
    // The event only borrows the device. That is enough because sendEvent returns after the child
    // has handled it.
    platform::RenderEvent ev(dc, r);
    if (!QCoreApplication::sendEvent(child, &ev)) {  // a widget that cannot render: its picture
        const QImage img = child->grab().toImage().scaled(r.width(), r.height());
        dc->drawImage(r, img);
    }
    // A child may leave its own clip selected, which would cut off whatever is drawn next.
    dc->selectClipNone();
}

void TArdenoCtrl::DrawTitleBlock(DrawDevice* dc, const PageLayout& L)
{
    const DevRect& t = L.titleBlock;
    if (t.isEmpty()) return;
    // The null brush leaves the inside unfilled, so the rectangle is an outline over the
    // background already there.
    dc->selectBrush({platform::BS_NULL, 0, 0});
    dc->selectPen({platform::PS_SOLID, std::max(1, mmToPx(kBlockPenMM, dc->logPixelsX())), 0});
    dc->rectangle(t.left, t.top, t.right, t.bottom);
    // Block lines: columns at half and three quarters, rows at thirds (the first column's
    // lower two rows are one block).
    const int xh = t.left + t.width() / 2, xq = t.left + t.width() * 3 / 4;
    const int y1 = t.top + t.height() / 3, y2 = t.top + t.height() * 2 / 3;
    auto line = [dc](int xa, int ya, int xb, int yb) {
        dc->moveTo(xa, ya);
        dc->lineTo(xb, yb);
    };
    line(xh, t.top, xh, t.bottom);
    line(xq, t.top, xq, t.bottom);
    line(t.left, y1, t.right, y1);
    line(xh, y2, t.right, y2);

    platform::LogFont f;
    f.face = m_TextFont.family();
    // Qt reports -1 for a font whose size was set in pixels; 8 points are used then.
    const double pt = m_TextFont.pointSizeF() > 0 ? m_TextFont.pointSizeF() : 8.0;
    const int cellHeight = t.height() / 12;
    // A negative height asks for character height instead of line height. It is capped at four
    // fifths of the smallest row, a twelfth of the block: 8 points at 300 pixels per inch are 33
    // pixels, but a block 425 high has rows of 35, so the result is -28.
    f.height = -std::max(1, std::min(static_cast<int>(std::lround(pt * dc->logPixelsY() / 72.0)), cellHeight * 4 / 5));
    f.weight = m_TextFont.bold() ? 700 : 400;
    f.italic = m_TextFont.italic();
    dc->selectFont(f);
    dc->setTextAlign(platform::TA_LEFT | platform::TA_TOP);
    dc->setBkMode(platform::TRANSPARENT);
    dc->setTextColor(0);
    const int pad = mmToPx(kTextPadMM, dc->logPixelsX());
    for (int i = 0; i < ardeno::kTextCount; ++i) {
        const DevRect& c = L.cells[static_cast<std::size_t>(i)];
        const QString& text = m_asText[static_cast<std::size_t>(i)];
        if (text.trimmed().isEmpty() || c.isEmpty()) continue;
        // Measured after selectFont, since the extent depends on the selected font; the height
        // centres the text vertically.
        const int th = dc->textExtent(text).height();
        // Text wider than its cell is cut at the cell's edge instead of running into the next one.
        dc->selectClipRect(c);
        dc->textOut(c.left + pad, c.top + (c.height() - th) / 2, text);
        dc->selectClipNone();
    }
}

// The one drawing path behind the preview, the metafile and the clipboard picture: layout first,
// then border and title block, then the legend and the children. Pass withRims as false when the
// page has already been reduced by the rims, or they are taken off twice.
void TArdenoCtrl::DrawPage(DrawDevice* dc, const DevRect& page, bool withRims)
{
    const PageLayout L = LayoutPage(page, dc->logPixelsX(), dc->logPixelsY(), withRims);
    if (L.border.isEmpty()) return;
    {
        // The block ends before the children are rendered, so the pen, font and other settings
        // used for the frame do not carry over into their drawing.
        StateGuard guard(dc);
        dc->setROP2(platform::R2_COPYPEN);
        dc->selectBrush({platform::BS_NULL, 0, 0});
        dc->selectPen({platform::PS_SOLID, std::max(1, mmToPx(kBorderPenMM, dc->logPixelsX())), 0});
        dc->rectangle(L.border.left, L.border.top, L.border.right, L.border.bottom);
        // Extends the title block's upper edge over the whole border width, closing off the
        // drawing area from the strip that holds the legend.
        dc->moveTo(L.border.left, L.titleBlock.top);
        dc->lineTo(L.border.right, L.titleBlock.top);
        DrawTitleBlock(dc, L);
    }
    if (m_pLegend) RenderChild(m_pLegend, dc, L.legend);
    for (QWidget* child : PrintedChildren()) RenderChild(child, dc, ChildRect(child, L.drawing));
}

std::int16_t TArdenoCtrl::DrawPreview(DrawDevice* dc, int left, int top, int right, int bottom)
{
    const DevRect page = DevRect{left, top, right, bottom}.normalized();
    if (!dc || page.isEmpty()) return ardeno::kBadArgument;
    DrawPage(dc, page, true);
    return ardeno::kOk;
}

std::int16_t TArdenoCtrl::DrawPreviewExt1(DrawDevice* dc, DrawDevice* reference, int left, int top, int right,
                                          int bottom, bool scaleToDevice)
{
    if (!dc) return ardeno::kBadArgument;
    // Converts coordinates given in the reference's pixels: 4960 at 600 per inch become 794 on a
    // device with 96. Without a usable reference they are taken as the device's own pixels.
    if (scaleToDevice && reference && reference->logPixelsX() > 0 && reference->logPixelsY() > 0) {
        const double sx = double(dc->logPixelsX()) / reference->logPixelsX();
        const double sy = double(dc->logPixelsY()) / reference->logPixelsY();
        left = static_cast<int>(std::lround(left * sx));
        right = static_cast<int>(std::lround(right * sx));
        top = static_cast<int>(std::lround(top * sy));
        bottom = static_cast<int>(std::lround(bottom * sy));
    }
    return DrawPreview(dc, left, top, right, bottom);
}

// Uses the same LayoutPage and ChildRect as DrawPage. The four results are written only on
// success, so a failed call leaves the caller's values alone.
std::int16_t TArdenoCtrl::GetPrintArea(DrawDevice* printer, QWidget* child, std::int32_t* x1, std::int32_t* y1,
                                       std::int32_t* x2, std::int32_t* y2)
{
    if (!printer || !x1 || !y1 || !x2 || !y2) return ardeno::kBadArgument;
    const PageLayout L = LayoutPage(printer->bounds(), printer->logPixelsX(), printer->logPixelsY());
    const DevRect r = ChildRect(child, L.drawing);
    if (r.isEmpty()) return ardeno::kBadArgument;
    *x1 = r.left;
    *y1 = r.top;
    *x2 = r.right;
    *y2 = r.bottom;
    return ardeno::kOk;
}

// ---- Metafile and clipboard ----

void TArdenoCtrl::OutputPage(DrawDevice* reference, bool wholePage, int* width, int* height, int* dpi) const
{
    int w = kA4Width300, h = kA4Height300, d = kDefaultDpi;
    if (reference && !reference->bounds().isEmpty() && reference->logPixelsX() > 0) {
        w = reference->bounds().width();
        h = reference->bounds().height();
        d = reference->logPixelsX();
    }
    // The control's orientation overrides the reference's: A4 at 2480 by 3508 becomes 3508 by 2480
    // when it is 1. This comes before the rims are taken off, so left and right refer to the
    // turned page.
    if ((m_nOrientation == 1) != (w > h)) std::swap(w, h);
    if (!wholePage) {  // the paper without the rims
        // Rims larger than the paper would give a negative size; at least one pixel remains.
        w = std::max(1, w - tenthsToPx(RimLeft(), d) - tenthsToPx(RimRight(), d));
        h = std::max(1, h - tenthsToPx(RimTop(), d) - tenthsToPx(RimBottom(), d));
    }
    // The metafile's coordinates are 16-bit: lower the resolution of a large page.
    const int longest = std::max(w, h);
    // The limit stays below the signed 16-bit maximum of 32767. Size and resolution shrink
    // together to keep the physical size: 64000 by 40000 at 2400 per inch becomes 32000 by 20000
    // at 1200.
    if (longest > 32000) {
        const double s = 32000.0 / longest;
        w = static_cast<int>(w * s);
        h = static_cast<int>(h * s);
        d = std::max(1, static_cast<int>(d * s));
    }
    *width = w;
    *height = h;
    *dpi = d;
}

std::int16_t TArdenoCtrl::EMFWriteAsPlaceable(DrawDevice* reference, const QString& fileName, bool wholePage)
{
    if (fileName.isEmpty()) return platform::kWmfNoFileName;
    int w = 0, h = 0, dpi = 0;
    OutputPage(reference, wholePage, &w, &h, &dpi);
    platform::WmfDrawDevice dc(w, h, dpi, dpi);
    // DrawPage paints no background of its own, so the page is made white first.
    dc.fillRect({0, 0, w, h}, platform::Brush{platform::BS_SOLID, platform::rgb(255, 255, 255), 0});
    // The same flag serves as withRims: a whole page still contains its rims, while otherwise
    // OutputPage has already removed them.
    DrawPage(&dc, {0, 0, w, h}, wholePage);
    return static_cast<std::int16_t>(dc.save(fileName));
}

std::int16_t TArdenoCtrl::EMFCopyToClipboard(DrawDevice* reference, bool wholePage)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return ardeno::kNoClipboard;
    int w = 0, h = 0, dpi = 0;
    OutputPage(reference, wholePage, &w, &h, &dpi);
    platform::WmfDrawDevice wmf(w, h, dpi, dpi);
    wmf.fillRect({0, 0, w, h}, platform::Brush{platform::BS_SOLID, platform::rgb(255, 255, 255), 0});
    DrawPage(&wmf, {0, 0, w, h}, wholePage);

    // The picture at screen-like resolution.
    const double s = std::min(1.0, double(kClipboardDpi) / dpi);
    const int pw = std::max(1, static_cast<int>(w * s)), ph = std::max(1, static_cast<int>(h * s));
    const int pdpi = std::max(1, static_cast<int>(std::lround(dpi * s)));
    QImage image(pw, ph, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The image carries its resolution, 5906 dots per metre for 150 per inch, so that its physical
    // size can be worked out from it.
    image.setDotsPerMeterX(static_cast<int>(std::lround(pdpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(pdpi / 0.0254)));
    {
        // The block ends the device's painter before the image is saved and shared.
        platform::QPainterDrawDevice dc(&image, true, pdpi, pdpi);
        DrawPage(&dc, {0, 0, pw, ph}, wholePage);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    // The clipboard takes ownership in setMimeData, so this object must not be deleted here.
    auto* mime = new QMimeData;
    mime->setImageData(image);
    mime->setData(QStringLiteral("image/png"), png);
    mime->setData(QStringLiteral("image/x-wmf"), wmf.bytes());
    clipboard->setMimeData(mime);
    // setMimeData returns nothing, so reading the clipboard back is how a refusal is noticed.
    const QMimeData* now = clipboard->mimeData();
    if (!now || !now->hasFormat(QStringLiteral("image/x-wmf"))) return ardeno::kClipboardRefused;
    return ardeno::kOk;
}

// ---- Screen ----

void TArdenoCtrl::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor window = palette().color(QPalette::Window);
    const QColor edge = palette().color(QPalette::Dark);
    // The strips below count on one logical pixel being one device pixel and on an interior of at
    // least one pixel; other cases take this plain path.
    if (r.width() < 3 || r.height() < 3 || p.device()->devicePixelRatio() != 1) {
        p.fillRect(r, window);
        p.setPen(edge);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // The painter is clipped to the event's region, which leaves out opaque children (the graph
    // control's window covers all but the edge). The window colour goes only there, and inside an
    // opaque edge, which covers it anyway. Each rectangle is filled under a clip of its own: the
    // region's part of it is one rectangle, filled row by row without clipping each row to the
    // region's pieces.
    const auto fill = [&p](const QRect& part, const QColor& color) {
        p.setClipRect(part);
        p.fillRect(part, color);
    };
    // A translucent edge blends with what lies beneath it, so in that case the window colour has
    // to reach under the edge too.
    const QRegion inside = edge.alpha() == 255 ? e->region() & r.adjusted(1, 1, -1, -1) : e->region() & r;
    for (const QRect& part : inside) fill(part, window);
    // Unscaled, the one-pixel edge as four strips, each pixel once: the pixels of the outlined
    // rectangle, filled by spans instead of the line stroker.
    fill(QRect(r.left(), r.top(), r.width(), 1), edge);
    fill(QRect(r.left(), r.bottom(), r.width(), 1), edge);
    // The side strips leave out the corners, which the top and bottom strips have covered; a
    // translucent colour would come out darker where it is applied twice.
    fill(QRect(r.left(), r.top() + 1, 1, r.height() - 2), edge);
    fill(QRect(r.right(), r.top() + 1, 1, r.height() - 2), edge);
}

// One child alone fills the control inside a one-pixel edge; several are placed by their host.
void TArdenoCtrl::resizeEvent(QResizeEvent*)
{
    // The legend, hidden children and those marked screen-only are not counted, so a lone graph
    // still fills the control beside them.
    const QList<QWidget*> children = PrintedChildren();
    if (children.size() == 1) children.front()->setGeometry(rect().adjusted(1, 1, -1, -1));
}
