// Real-number column.
#include "tablectl/engine/CDblColumn.h"

#include "library/base/KvNumFormat.h"
#include "tablectl/engine/NesvikText.h"

namespace nesvik {

// Passes sizeof(double) to the base as the cell size and turns stored doubles into display text;
// the range and order are only kept here, and GetText does not consult them.
CDblColumn::CDblColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
                       double defaultValue, double minimum, double maximum, bool exponent, std::int32_t decimals,
                       std::int32_t order)
    : CColumn(id, std::move(header), displaySize, justification, TColumnType::Double, sizeof(double)),
      default_(defaultValue), min_(minimum), max_(maximum), exponent_(exponent), decimals_(decimals), order_(order)
{
}

bool CDblColumn::GetText(std::int32_t row, std::string& text) const
{
    double v = 0.0;
    // A blank cell or a row outside the table stops here, before text is assigned, so the caller's
    // string stays as it was.
    if (!GetValue(row, v))
        return false;
    text = FormatReal(v, decimals_, exponent_, DecimalSeparator());
    return true;
}

}  // namespace nesvik
