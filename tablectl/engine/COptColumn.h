// An option column: each cell holds a 0-based index into the column's list of option texts.
#pragma once

#include "tablectl/engine/CColumn.h"

#include <vector>

namespace nesvik {

class COptColumn : public CColumn {
public:
    COptColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
               std::int32_t defaultIndex, std::vector<std::string> options);

    bool GetValue(std::int32_t row, std::int32_t& index) const { return GetRawValue(row, &index); }
    bool SetValue(std::int32_t row, std::int32_t index) { return SetRawValue(row, &index); }
    // The option text at the stored index; an index without a text leaves text unchanged
    // (and is still true).
    bool GetText(std::int32_t row, std::string& text) const override;
    void InitRow(std::int32_t row) override { SetValue(row, default_); }

    void SetOptions(std::vector<std::string> options) { options_ = std::move(options); }
    const std::vector<std::string>& GetOptions() const { return options_; }
    // The last index whose text equals text exactly, or -1.
    std::int32_t FindOption(const std::string& text) const;
    void SetDefault(std::int32_t index) { default_ = index; }
    std::int32_t GetDefault() const { return default_; }

private:
    std::int32_t default_;
    std::vector<std::string> options_;
};

}  // namespace nesvik
