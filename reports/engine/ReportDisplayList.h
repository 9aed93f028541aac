// The recorded pages of a report: a plain value type that the canvas writes, and that the
// painter replay and the file exporters walk. Every coordinate is in inches from the top-left
// corner of the page; y grows downward.
#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace report {

// A font as the report asks for it; the family is the one the report names ("Arial"), the
// measurer and the painter map it to an installed face.
struct FontSpec {
    QString name = QStringLiteral("Arial");
    double sizePt = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontSpec&) const = default;
};

// The font of text runs and the font slot it was last restored from (1..8), 0 when none:
// shared by the runs printed in it.
struct TextStyle {
    FontSpec font;
    int slot = 0;
};

// One run of text in one font. top is the top of the text line, baseline the y of the
// baseline, width the measured advance; underline and strike-out are drawn from the font.
struct TextItem {
    double x = 0;
    double top = 0;
    double baseline = 0;
    double width = 0;
    QString text;
    std::shared_ptr<const TextStyle> style;  // none: the default font, no slot

    const FontSpec& font() const { return (style ? *style : kDefaultStyle).font; }
    int slot() const { return style ? style->slot : 0; }

private:
    static const TextStyle kDefaultStyle;
};

// A straight line; penWidth in inches.
struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double penWidth = 0;
};

// A filled rectangle without outline: the shading of a table cell. shade is the percentage of
// black (0 white .. 100 black).
struct ShadeItem {
    double x = 0, y = 0, width = 0, height = 0;
    int shade = 0;
};

// A picture stretched into a rectangle.
struct PictureItem {
    double x = 0, y = 0, width = 0, height = 0;
    QImage image;
};

using DisplayItem = std::variant<TextItem, LineItem, ShadeItem, PictureItem>;

// One page in drawing order: later items are drawn over earlier ones.
struct DisplayPage {
    double widthInch = 0;
    double heightInch = 0;
    std::vector<DisplayItem> items;
};

struct DisplayDocument {
    QString title;  // print-job title
    std::vector<DisplayPage> pages;
};

// All text runs of a page in drawing order (for tests and text exports).
std::vector<const TextItem*> textItems(const DisplayPage& page);
// The right edge of the rightmost text on any page (inch); 0 without text.
double textRight(const DisplayDocument& document);
// Scales every page, position, size, pen and font by factor (the pages shrink with factor < 1).
void scaleDocument(DisplayDocument& document, double factor);

}  // namespace report
