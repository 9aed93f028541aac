// Text column.
#include "tablectl/engine/CStrColumn.h"

#include "tablectl/engine/NesvikText.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace nesvik {

CStrColumn::CStrColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
                       std::int32_t dataSize, std::string defaultText)
    : CColumn(id, std::move(header), displaySize, justification, TColumnType::Text,
              std::clamp(dataSize, 1, kMaxTextDataSize)),
      defaultText_(std::move(defaultText))
{
}

bool CStrColumn::GetText(std::int32_t row, std::string& text) const
{
    if (IsBlank(row))
        return false;
    const char* cell = reinterpret_cast<const char*>(Cell(row));
    text.assign(cell, strnlen(cell, std::size_t(GetDataSize())));
    return true;
}

bool CStrColumn::SetValue(std::int32_t row, const std::string& text)
{
    std::vector<char> cell(std::size_t(GetDataSize()), '\0');
    const std::string_view untilNul(text.c_str());
    const std::string_view kept = CutText(untilNul, std::size_t(GetDataSize() - 1));
    std::copy(kept.begin(), kept.end(), cell.begin());
    return SetRawValue(row, cell.data());
}

void CStrColumn::InitRow(std::int32_t row)
{
    SetValue(row, defaultText_);
}

const std::string& CStrColumn::SetDefaultText(std::string text)
{
    defaultText_ = std::move(text);
    return defaultText_;
}

}  // namespace nesvik
