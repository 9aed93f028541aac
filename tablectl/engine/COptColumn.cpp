// Option column.
#include "tablectl/engine/COptColumn.h"

namespace nesvik {

// Keeps each cell as a 0-based index into the option list and translates between index and text;
// the default index is not checked against the list.
COptColumn::COptColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
                       std::int32_t defaultIndex, std::vector<std::string> options)
    : CColumn(id, std::move(header), displaySize, justification, TColumnType::Option, sizeof(std::int32_t)),
      default_(defaultIndex), options_(std::move(options))
{
}

bool COptColumn::GetText(std::int32_t row, std::string& text) const
{
    std::int32_t index = 0;
    if (!GetValue(row, index))
        return false;
    // An index outside the list, such as 3 with three options, leaves text as passed in, and the
    // result is still true.
    if (index >= 0 && std::size_t(index) < options_.size())
        text = options_[std::size_t(index)];
    return true;
}

std::int32_t COptColumn::FindOption(const std::string& text) const
{
    // Searching from the end makes the last duplicate win: "A" in {"A", "B", "A"} gives 2. Testing
    // before the decrement ends the unsigned loop correctly, even for an empty list.
    for (std::size_t i = options_.size(); i-- > 0;)
        if (options_[i] == text)
            return static_cast<std::int32_t>(i);
    return -1;
}

}  // namespace nesvik
