// Yes/no column.
#include "tablectl/engine/CBlnColumn.h"

namespace nesvik {

CBlnColumn::CBlnColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
                       bool defaultValue, std::string trueText, std::string falseText)
    : CColumn(id, std::move(header), displaySize, justification, TColumnType::Bool, 1),
      default_(defaultValue), trueText_(std::move(trueText)), falseText_(std::move(falseText))
{
}

bool CBlnColumn::GetValue(std::int32_t row, bool& value) const
{
    unsigned char byte = 0;
    // Fails for a blank cell or an invalid row and leaves value untouched.
    if (!GetRawValue(row, &byte))
        return false;
    value = byte != 0;
    return true;
}

bool CBlnColumn::SetValue(std::int32_t row, bool value)
{
    const unsigned char byte = value ? 1 : 0;
    // Storing either value also clears the cell's blank mark, so false differs from blank.
    return SetRawValue(row, &byte);
}

bool CBlnColumn::GetText(std::int32_t row, std::string& text) const
{
    bool v = false;
    // A blank cell has no text, not the false text.
    if (!GetValue(row, v))
        return false;
    text = v ? trueText_ : falseText_;
    return true;
}

}  // namespace nesvik
