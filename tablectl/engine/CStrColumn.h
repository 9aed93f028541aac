// A text column: each cell holds a NUL-terminated text of at most data size - 1 bytes.
#pragma once

#include "tablectl/engine/CColumn.h"

namespace nesvik {

class CStrColumn : public CColumn {
public:
    // dataSize is kept within 1 .. 256 bytes.
    CStrColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
               std::int32_t dataSize, std::string defaultText);

    bool GetText(std::int32_t row, std::string& text) const override;
    void InitRow(std::int32_t row) override;
    // Stores text cut to data size - 1 bytes on a whole character (and at its first NUL).
    bool SetValue(std::int32_t row, const std::string& text);
    bool GetValue(std::int32_t row, std::string& text) const { return GetText(row, text); }

    const std::string& SetDefaultText(std::string text);
    const std::string& GetDefaultText() const { return defaultText_; }

private:
    std::string defaultText_;
};

}  // namespace nesvik
