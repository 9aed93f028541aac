// Table and panel styles with their range-checked colours and attributes.
#include "tablectl/CTableStyle.h"

#include "platform/gui/SysColor.h"
#include "tablectl/CGrid.h"

namespace nesvik {

namespace {
// System colour indexes the styles use.
constexpr int kBtnFace = 15, kBtnText = 18, kGrayText = 17, kBtnHighlight = 20, kDkShadow = 21, kLight = 22,
              kBtnShadow = 16;
}  // namespace

// The lowest byte is red and the top byte is ignored: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ColorOf(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

QColor ColorOf(platform::OleColor colour) { return ColorOf(platform::translateColor(colour)); }

QColor SystemColor(int index) { return ColorOf(platform::sysColor(index)); }

QFont DefaultStyleFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10.0);
    return f;
}

CTableStyle::CTableStyle() : font1_(DefaultStyleFont()), font2_(DefaultStyleFont())
{
    // The system colours are looked up once, here. A later change of the system's colours does not
    // reach a style that already exists.
    const int defaults[8] = {kBtnFace, kBtnText, kBtnFace, kGrayText, kBtnFace, kGrayText, kBtnHighlight, kDkShadow};
    for (int i = 0; i < 8; ++i)
        colours_[std::size_t(i)] = SystemColor(defaults[i]);
}

void CTableStyle::SetStyleColor(int index, const QColor& colour)
{
    // A bad index is reported and the value dropped, so the style stays as it was.
    if (index < 0 || index >= 8)
        return ReportAssertion("FALSE", __FILE__, __LINE__);
    colours_[std::size_t(index)] = colour;
}

QColor CTableStyle::GetStyleColor(int index) const
{
    // A bad index still has to return something: here it is colour 0, while
    // CPanelStyle::PanelColor returns black.
    if (index < 0 || index >= 8) {
        ReportAssertion("FALSE", __FILE__, __LINE__);
        return colours_[0];
    }
    return colours_[std::size_t(index)];
}

void CTableStyle::SetStyleAttribute(int index, std::int16_t value)
{
    if (index < 0 || index >= 3)
        return ReportAssertion("FALSE", __FILE__, __LINE__);
    attributes_[std::size_t(index)] = value;
}

std::int16_t CTableStyle::GetStyleAttribute(int index) const
{
    // The -1 for a bad index is not a reserved value, because the setter stores any 16-bit number,
    // including -1.
    if (index < 0 || index >= 3) {
        ReportAssertion("FALSE", __FILE__, __LINE__);
        return -1;
    }
    return attributes_[std::size_t(index)];
}

CPanelStyle::CPanelStyle()
{
    // The first row is the enabled look and the second the disabled look, six slots apart as
    // CPanelWnd::paintEvent expects. The fonts are not set here, so they stay default-constructed
    // until SetFont1 and SetFont2 or ApplyTableStyle replace them.
    const int defaults[12] = {kBtnText, kBtnText, kBtnFace, kBtnText, kBtnHighlight, kDkShadow,
                              kGrayText, kGrayText, kBtnFace, kGrayText, kLight, kBtnShadow};
    for (int i = 0; i < 12; ++i)
        colours_[std::size_t(i)] = SystemColor(defaults[i]);
}

void CPanelStyle::SetPanelColor(int index, const QColor& colour)
{
    if (index < 0 || index >= 12)
        return ReportAssertion("FALSE", __FILE__, __LINE__);
    colours_[std::size_t(index)] = colour;
}

QColor CPanelStyle::PanelColor(int index) const
{
    if (index < 0 || index >= 12) {
        ReportAssertion("FALSE", __FILE__, __LINE__);
        return QColor(0, 0, 0);
    }
    return colours_[std::size_t(index)];
}

void CPanelStyle::SetPanelAttribute(int index, std::int16_t value)
{
    if (index < 0 || index >= 3)
        return ReportAssertion("FALSE", __FILE__, __LINE__);
    attributes_[std::size_t(index)] = value;
}

std::int16_t CPanelStyle::PanelAttribute(int index) const
{
    // CPanelWnd draws its frame only when attribute 0 is above 0, so neither the default 0 nor
    // this -1 draws one.
    if (index < 0 || index >= 3) {
        ReportAssertion("FALSE", __FILE__, __LINE__);
        return -1;
    }
    return attributes_[std::size_t(index)];
}

void CPanelStyle::ApplyTableStyle(const CTableStyle& s)
{
    // Panel colour slot <- settings colour; slots 3, 9, 10 and 11 keep theirs.
    const int map[][2] = {{0, 1}, {1, 1}, {2, 0}, {4, 6}, {5, 7}, {6, 3}, {7, 3}, {8, 2}};
    // Each pair is {panel slot, table slot}: {2, 0} copies table colour 0 into the panel
    // background, and table colour 3 fills both slots 6 and 7.
    for (const auto& m : map)
        colours_[std::size_t(m[0])] = s.GetStyleColor(m[1]);
    // Attribute 0 starts at 1 in a table style but at 0 in a panel style, so applying an untouched
    // table style turns the panel's frame on.
    for (int i = 0; i < 3; ++i)
        attributes_[std::size_t(i)] = s.GetStyleAttribute(i);
    font1_ = s.GetFont1();
    font2_ = s.GetFont2();
}

}  // namespace nesvik
