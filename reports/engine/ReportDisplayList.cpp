// Walking helpers of the recorded report pages.
#include "reports/engine/ReportDisplayList.h"

#include <algorithm>
#include <map>

namespace report {

// An item without a style hands out a reference to this font, so the object has to outlive the
// call.
const TextStyle TextItem::kDefaultStyle;

// The pointers refer into page.items, so they hold only while the page lives and its items are not
// added to or removed.
std::vector<const TextItem*> textItems(const DisplayPage& page)
{
    std::vector<const TextItem*> out;
    for (const DisplayItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item))
            out.push_back(text);
    return out;
}

double textRight(const DisplayDocument& document)
{
    double right = 0;
    for (const DisplayPage& page : document.pages)
        for (const DisplayItem& item : page.items)
            if (const auto* t = std::get_if<TextItem>(&item))
                right = std::max(right, t->x + t->width);
    return right;
}

void scaleDocument(DisplayDocument& document, double factor)
{
    // Runs share their style: each style is scaled once.
    std::map<const TextStyle*, std::shared_ptr<const TextStyle>> styles;
    // Maps an old style to its scaled copy, so runs that shared a style before share one
    // afterwards.
    const auto scaled = [&](const std::shared_ptr<const TextStyle>& style) {
        std::shared_ptr<const TextStyle>& out = styles[style.get()];
        // An item without a style gets a scaled copy of the default too; with factor 0.5 its 10 pt
        // font becomes 5 pt instead of staying at full size on a smaller page.
        if (!out) {
            TextStyle copy = style ? *style : TextStyle();
            copy.font.sizePt *= factor;
            // A new object is made because the old style is const and may have other owners.
            out = std::make_shared<const TextStyle>(std::move(copy));
        }
        return out;
    };
    for (DisplayPage& page : document.pages) {
        page.widthInch *= factor;
        page.heightInch *= factor;
        for (DisplayItem& item : page.items) {
            if (auto* t = std::get_if<TextItem>(&item)) {
                t->x *= factor, t->top *= factor, t->baseline *= factor, t->width *= factor;
                t->style = scaled(t->style);
            } else if (auto* l = std::get_if<LineItem>(&item)) {
                l->x1 *= factor, l->y1 *= factor, l->x2 *= factor, l->y2 *= factor, l->penWidth *= factor;
            } else if (auto* s = std::get_if<ShadeItem>(&item)) {
                // The shade is a percentage, so it stays as it is.
                s->x *= factor, s->y *= factor, s->width *= factor, s->height *= factor;
            } else if (auto* p = std::get_if<PictureItem>(&item)) {
                p->x *= factor, p->y *= factor, p->width *= factor, p->height *= factor;
            }
        }
    }
}

}  // namespace report
