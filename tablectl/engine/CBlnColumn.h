// A yes/no column: each cell holds one byte, shown as the column's true or false text.
#pragma once

#include "tablectl/engine/CColumn.h"

namespace nesvik {

// The cells store only the flag and the texts belong to the column, so one pair of texts serves
// all its rows.
class CBlnColumn : public CColumn {
public:
    CBlnColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
               bool defaultValue, std::string trueText, std::string falseText);

    bool GetValue(std::int32_t row, bool& value) const;
    bool SetValue(std::int32_t row, bool value);
    bool GetText(std::int32_t row, std::string& text) const override;
    // Writes the default as a real value, so the cell is no longer blank afterwards.
    void InitRow(std::int32_t row) override { SetValue(row, default_); }

    // Applies to later InitRow calls; cells already filled keep their value.
    void SetDefault(bool flag) { default_ = flag; }
    bool GetDefault() const { return default_; }
    // Cells that hold true show the new text at the next GetText, without being rewritten.
    const std::string& SetTrueText(std::string text) { return trueText_ = std::move(text); }
    const std::string& SetFalseText(std::string text) { return falseText_ = std::move(text); }
    const std::string& GetTrueText() const { return trueText_; }
    const std::string& GetFalseText() const { return falseText_; }

private:
    bool default_;
    std::string trueText_, falseText_;
};

}  // namespace nesvik
