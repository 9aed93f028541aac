// Whole-number column.
#include "tablectl/engine/CIntColumn.h"

namespace nesvik {

// Sets up cells of sizeof(std::int32_t) bytes in the base column and renders them as decimal text;
// minimum, maximum and order are stored without a check.
CIntColumn::CIntColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
                       std::int32_t defaultValue, std::int32_t minimum, std::int32_t maximum, std::int32_t order)
    : CColumn(id, std::move(header), displaySize, justification, TColumnType::Int, sizeof(std::int32_t)),
      default_(defaultValue), min_(minimum), max_(maximum), order_(order)
{
}

bool CIntColumn::GetText(std::int32_t row, std::string& text) const
{
    std::int32_t v = 0;
    if (!GetValue(row, v))
        return false;
    // Plain digits with no grouping or padding: -1200 gives "-1200".
    text = std::to_string(v);
    return true;
}

}  // namespace nesvik
