// The frame control: holds graph controls on screen and composes the framed page of a drawing
// (rims, border, title block of 21 text cells, legend) into any drawing device, a placeable
// metafile or the clipboard. Children are drawn through the render request.
#pragma once

#include "platform/core/Component.h"
#include "platform/gui/DrawDevice.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

namespace ardeno {

// Dispatch ids of the frame control's members.
namespace dispid {
enum : int {
    RimTop = 1, RimBottom = 2, RimLeft = 3, RimRight = 4,
    FirstText = 9, LastText = 29,  // Text11a .. Text33b
    Orientation = 40, TextFont = 43, DrawPreview = 49, DrawPreviewExt1 = 50, EMFCopyToClipboard = 51,
    GetPrintArea = 54, SetLegendHandle = 59, SetLegendAlign = 60, EMFWriteAsPlaceable = 73,
    SetPrintClientFixEnabled = 80,
};
}  // namespace dispid

// The title-block cells: name and dispatch id (9 .. 29, in this order).
inline constexpr int kTextCount = 21;
const char* TextName(int dispId);  // "Text11a" .. "Text33b"; null for another id

// Result codes of the output members.
enum : std::int16_t { kOk = 0, kBadArgument = -1, kNoClipboard = -5, kClipboardRefused = -6 };

}  // namespace ardeno

// Its properties and settings are also reached through dispatch ids (the widget owns its life:
// the interface is not reference counted); the output members take devices and are called
// directly.
class TArdenoCtrl : public QWidget, public platform::IDispatch {
public:
    explicit TArdenoCtrl(QWidget* parent = nullptr);

    platform::HRESULT QueryInterface(const platform::Guid& iid, void** out) override;
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    platform::HRESULT Invoke(platform::DispId id, platform::InvokeKind kind, const platform::Variant* args,
                             int argCount, platform::Variant* result) override;
    platform::HRESULT GetIdOfName(const char* name, platform::DispId* id) override;

    // Page orientation: 0 portrait, 1 landscape; other values are ignored.
    std::int16_t Orientation() const { return m_nOrientation; }
    void SetOrientation(std::int16_t value);
    // Page rims (distances of the border from the paper edges) in tenths of a millimetre.
    std::int32_t RimTop() const { return m_aRim[0]; }
    std::int32_t RimBottom() const { return m_aRim[1]; }
    std::int32_t RimLeft() const { return m_aRim[2]; }
    std::int32_t RimRight() const { return m_aRim[3]; }
    void SetRimTop(std::int32_t v) { m_aRim[0] = std::max(v, 0); }
    void SetRimBottom(std::int32_t v) { m_aRim[1] = std::max(v, 0); }
    void SetRimLeft(std::int32_t v) { m_aRim[2] = std::max(v, 0); }
    void SetRimRight(std::int32_t v) { m_aRim[3] = std::max(v, 0); }
    // Font of the title-block texts.
    const QFont& TextFont() const { return m_TextFont; }
    void SetTextFont(const QFont& font) { m_TextFont = font; }
    // Title-block texts by dispatch id (9 .. 29); false for another id.
    bool SetText(int dispId, const QString& text);
    QString Text(int dispId) const;
    // On: the children fill the page's drawing area; off: they keep their screen proportions.
    void SetPrintClientFixEnabled(bool on) { m_bPrintClientFix = on; }
    bool PrintClientFixEnabled() const { return m_bPrintClientFix; }
    // The control drawn in the legend area (index 1 is the only legend); align: horizontal
    // 0 left, 1 right, 2 centre; vertical 0 top, 1 bottom, 2 centre of the area beside the title block.
    std::int16_t SetLegendHandle(std::int16_t index, QWidget* legend);
    std::int16_t SetLegendAlign(std::int16_t horizontal, std::int16_t vertical);

    // Draws the framed page into the device rectangle (device pixels).
    std::int16_t DrawPreview(platform::DrawDevice* dc, int left, int top, int right, int bottom);
    // Draws the page laid out for the reference device into dc: with scaleToDevice the
    // rectangle, in the reference's pixels, is converted to dc's resolution.
    std::int16_t DrawPreviewExt1(platform::DrawDevice* dc, platform::DrawDevice* reference, int left, int top,
                                 int right, int bottom, bool scaleToDevice);
    // Where a child is drawn on a page of the printer device (its whole surface).
    std::int16_t GetPrintArea(platform::DrawDevice* printer, QWidget* child, std::int32_t* x1, std::int32_t* y1,
                              std::int32_t* x2, std::int32_t* y2);
    // The framed drawing on the clipboard as a picture and a placeable metafile. The reference
    // (may be null) gives the paper; wholePage keeps the rims around the border, else the
    // picture ends at the border. Negative on failure.
    std::int16_t EMFCopyToClipboard(platform::DrawDevice* reference, bool wholePage);
    // The framed drawing as a placeable metafile file; a negative code on failure.
    std::int16_t EMFWriteAsPlaceable(platform::DrawDevice* reference, const QString& fileName, bool wholePage);

    // The parts of a page in device pixels.
    struct PageLayout {
        platform::DevRect page, border, drawing, titleBlock, legend;
        std::array<platform::DevRect, ardeno::kTextCount> cells;  // by dispatch id - 9
    };
    // withRims off: the border lies on the page's edge.
    PageLayout LayoutPage(const platform::DevRect& page, int dpiX, int dpiY, bool withRims = true) const;
    // A child shown on the screen only (a label, a text box, a tip): pages leave it out.
    static void SetScreenOnly(QWidget* child);
    // The children drawn on a page (the legend excluded) and their rectangles in the drawing area.
    QList<QWidget*> PrintedChildren() const;
    platform::DevRect ChildRect(QWidget* child, const platform::DevRect& drawing) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawPage(platform::DrawDevice* dc, const platform::DevRect& page, bool withRims);
    void DrawTitleBlock(platform::DrawDevice* dc, const PageLayout& layout);
    void RenderChild(QWidget* child, platform::DrawDevice* dc, const platform::DevRect& r);
    // Size and resolution of an output page for the reference device and the orientation.
    void OutputPage(platform::DrawDevice* reference, bool wholePage, int* width, int* height, int* dpi) const;

    std::int16_t m_nOrientation = 0;
    std::array<std::int32_t, 4> m_aRim{100, 100, 100, 100};  // top, bottom, left, right
    QFont m_TextFont{QStringLiteral("Arial"), 8};
    std::array<QString, ardeno::kTextCount> m_asText;
    bool m_bPrintClientFix = false;
    QPointer<QWidget> m_pLegend;
    std::int16_t m_nLegendAlignH = 0, m_nLegendAlignV = 0;
};
