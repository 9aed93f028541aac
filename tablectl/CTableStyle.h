// Style of one part of the table (cells, column headers or row headers): edge widths, eight
// colours and two fonts.
#pragma once

#include "platform/core/Component.h"

#include <QColor>
#include <QFont>

#include <array>
#include <cstdint>

namespace nesvik {

class CTableStyle {
public:
    CTableStyle();
    void SetStyleColor(int index, const QColor& colour);
    QColor GetStyleColor(int index) const;
    void SetStyleAttribute(int index, std::int16_t value);
    std::int16_t GetStyleAttribute(int index) const;
    void SetFont1(const QFont& font) { font1_ = font; }
    void SetFont2(const QFont& font) { font2_ = font; }
    const QFont& GetFont1() const { return font1_; }
    const QFont& GetFont2() const { return font2_; }
    int AttributeSum() const { return attributes_[0] + attributes_[1] + attributes_[2]; }

private:
    std::array<std::int16_t, 3> attributes_{1, 1, 1};
    std::array<QColor, 8> colours_;
    QFont font1_, font2_;
};

// A panel's style: twelve colours, three attributes and the two header fonts.
class CPanelStyle {
public:
    CPanelStyle();
    void SetPanelColor(int index, const QColor& colour);
    QColor PanelColor(int index) const;
    void SetPanelAttribute(int index, std::int16_t value);
    std::int16_t PanelAttribute(int index) const;
    const QFont& Font1() const { return font1_; }
    const QFont& Font2() const { return font2_; }
    void SetFont1(const QFont& font) { font1_ = font; }
    void SetFont2(const QFont& font) { font2_ = font; }
    // Takes the colours, attributes and fonts of a table style.
    void ApplyTableStyle(const CTableStyle& settings);

private:
    std::array<QColor, 12> colours_;
    std::array<std::int16_t, 3> attributes_{0, 1, 1};
    QFont font1_, font2_;
};

// A colour of the platform (0x00BBGGRR) or an automation colour (system colours resolved).
QColor ColorOf(std::uint32_t colorRef);
QColor ColorOf(platform::OleColor colour);
QColor SystemColor(int index);
QFont DefaultStyleFont();

}  // namespace nesvik
