// A real-number column: double cells with a default, a range, a display format (decimals,
// fixed or exponent notation) and an order.
#pragma once

#include "tablectl/engine/CColumn.h"

namespace nesvik {

class CDblColumn : public CColumn {
public:
    CDblColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
               double defaultValue, double minimum, double maximum, bool exponent, std::int32_t decimals,
               std::int32_t order);

    bool GetValue(std::int32_t row, double& value) const { return GetRawValue(row, &value); }
    bool SetValue(std::int32_t row, double value) { return SetRawValue(row, &value); }
    // "%.Nf" or "%.Ne" with the program's decimal separator.
    bool GetText(std::int32_t row, std::string& text) const override;
    void InitRow(std::int32_t row) override { SetValue(row, default_); }

    void SetDefault(double v) { default_ = v; }
    void SetMin(double v) { min_ = v; }
    void SetMax(double v) { max_ = v; }
    void SetExponent(bool flag) { exponent_ = flag; }
    void SetDecimals(std::int32_t n) { decimals_ = n; }
    void SetOrder(std::int32_t v) { order_ = v; }
    double GetDefault() const { return default_; }
    double GetMin() const { return min_; }
    double GetMax() const { return max_; }
    bool GetExponent() const { return exponent_; }
    std::int32_t GetDecimals() const { return decimals_; }
    std::int32_t GetOrder() const { return order_; }

private:
    double default_, min_, max_;
    bool exponent_;
    std::int32_t decimals_, order_;
};

}  // namespace nesvik
