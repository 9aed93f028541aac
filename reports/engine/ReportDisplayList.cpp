// Walking helpers of the recorded report pages.
#include "reports/engine/ReportDisplayList.h"

namespace report {

const TextStyle TextItem::kDefaultStyle;

std::vector<const TextItem*> textItems(const DisplayPage& page)
{
    std::vector<const TextItem*> out;
    for (const DisplayItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item))
            out.push_back(text);
    return out;
}

}  // namespace report
