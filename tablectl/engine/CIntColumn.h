// A whole-number column: 32-bit signed cells with a default, a range and an order.
#pragma once

#include "tablectl/engine/CColumn.h"

namespace nesvik {

// Gives typed access to the raw cells of the base column, which also holds the blank flags; writes
// are not checked against the range or order.
class CIntColumn : public CColumn {
public:
    CIntColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
               std::int32_t defaultValue, std::int32_t minimum, std::int32_t maximum, std::int32_t order);

    // The base works on data-size bytes at this address, so the value type must keep the size
    // passed to the base constructor.
    bool GetValue(std::int32_t row, std::int32_t& value) const { return GetRawValue(row, &value); }
    bool SetValue(std::int32_t row, std::int32_t value) { return SetRawValue(row, &value); }
    bool GetText(std::int32_t row, std::string& text) const override;  // "%ld"
    // The result of SetValue is dropped, so a row outside the table goes unreported.
    void InitRow(std::int32_t row) override { SetValue(row, default_); }

    // Reaches only later InitRow calls; cells already filled keep their value.
    void SetDefault(std::int32_t v) { default_ = v; }
    void SetMin(std::int32_t v) { min_ = v; }
    void SetMax(std::int32_t v) { max_ = v; }
    void SetOrder(std::int32_t v) { order_ = v; }
    std::int32_t GetDefault() const { return default_; }
    std::int32_t GetMin() const { return min_; }
    std::int32_t GetMax() const { return max_; }
    std::int32_t GetOrder() const { return order_; }

private:
    std::int32_t default_, min_, max_, order_;
};

}  // namespace nesvik
