// Blank processing, validation and the accept command of the table engine.
#include "tablectl/engine/CDblColumn.h"
#include "tablectl/engine/CIntColumn.h"
#include "tablectl/engine/CNesvikEngine.h"

#include "library/base/KvNumFormat.h"

#include <algorithm>
#include <optional>

namespace nesvik {

namespace {

// A numeric cell's value as a double, when it has one; the order code of its column.
std::optional<double> NumericValue(const CColumn& column, std::int32_t row)
{
    // A blank cell and a column of another type both give no value, so ValidateOrder skips them
    // alike.
    if (column.GetType() == TColumnType::Int) {
        std::int32_t v = 0;
        if (static_cast<const CIntColumn&>(column).GetValue(row, v))
            return double(v);
    } else if (column.GetType() == TColumnType::Double) {
        double v = 0.0;
        if (static_cast<const CDblColumn&>(column).GetValue(row, v))
            return v;
    }
    return std::nullopt;
}

std::int32_t OrderOf(const CColumn& column)
{
    if (column.GetType() == TColumnType::Int)
        return static_cast<const CIntColumn&>(column).GetOrder();
    if (column.GetType() == TColumnType::Double)
        return static_cast<const CDblColumn&>(column).GetOrder();
    return kOrderNone;
}

// Equal neighbours pass the plain orders and fail the strict ones. The tests are negated, so a
// NaN, which compares false with everything, passes here; the range test in ValidateCell turns it
// down.
bool InOrder(std::int32_t order, double previous, double value)
{
    switch (order) {
    case kOrderIncreasing: return !(value < previous);
    case kOrderStrictlyIncreasing: return !(value <= previous);
    case kOrderDecreasing: return !(value > previous);
    case kOrderStrictlyDecreasing: return !(value >= previous);
    default: return true;
    }
}

}  // namespace

// Both bounds belong to the range; a blank cell passes, and so do types that have no range. A
// column that does not exist gives false without touching the error fields, which then still hold
// older values.
bool CNesvikEngine::ValidateCell(std::int32_t row, std::int32_t column)
{
    const CColumn* c = GetColumn(column);
    if (!c)
        return false;
    bool ok = true;
    if (c->GetType() == TColumnType::Int) {
        const auto& ic = static_cast<const CIntColumn&>(*c);
        std::int32_t v = 0;
        ok = !ic.GetValue(row, v) || (ic.GetMin() <= v && v <= ic.GetMax());
    } else if (c->GetType() == TColumnType::Double) {
        const auto& dc = static_cast<const CDblColumn&>(*c);
        double v = 0.0;
        ok = !dc.GetValue(row, v) || (dc.GetMin() <= v && v <= dc.GetMax());
    }
    if (!ok) {
        errorNr_ = kErrorRange;
        errorColumn_ = column;
        errorRow_ = row;
    }
    return ok;
}

bool CNesvikEngine::ValidateRow(std::int32_t row)
{
    for (std::int32_t c = 0; c < GetNumColumns(); ++c)
        if (!ValidateCell(row, c))
            return false;
    return true;
}

bool CNesvikEngine::ValidateOrder(std::int32_t column)
{
    const CColumn& c = *columns_[std::size_t(column)];
    const std::int32_t order = OrderOf(c);
    // Relies on the four order codes being consecutive, from kOrderIncreasing to
    // kOrderStrictlyDecreasing; a new code has to keep to that.
    if (order < kOrderIncreasing || order > kOrderStrictlyDecreasing)
        return true;
    // Set ahead of the walk and left in place when the column passes, so the return value and not
    // errorNr_ tells whether the order is broken.
    errorNr_ = order;
    // Blank cells take no part: each value is compared with the last value above it.
    std::optional<double> previous;
    for (std::int32_t r = 0; r < numRows_; ++r) {
        const std::optional<double> value = NumericValue(c, r);
        if (!value)
            continue;
        // In an increasing column holding 1, blank, 5, 4, the last cell is compared with 5 and row
        // 3 is reported.
        if (previous && !InOrder(order, *previous, *value)) {
            errorColumn_ = column;
            errorRow_ = r;
            return false;
        }
        previous = value;
    }
    return true;
}

// Checks all ranges before any order, so a range error in the last column is reported ahead of an
// order error in the first. Within each pass the lowest column wins, then the lowest row.
bool CNesvikEngine::ValidateTable()
{
    errorNr_ = errorColumn_ = errorRow_ = 0;
    for (std::int32_t c = 0; c < GetNumColumns(); ++c)
        for (std::int32_t r = 0; r < numRows_; ++r)
            if (!ValidateCell(r, c))
                return false;
    for (std::int32_t c = 0; c < GetNumColumns(); ++c)
        if (!ValidateOrder(c))
            return false;
    return true;
}

// Answers false once a blank was met, even if it has been filled or its row deleted. Only the
// reporting mode sets errorNr_, and by that TAccept tells a blank to report from one already dealt
// with.
bool CNesvikEngine::ProcessBlanks()
{
    bool ok = true;
    switch (actionOnBlanks_) {
    case kBlanksFillDefault:
        for (const auto& c : columns_)
            for (std::int32_t r = 0; r < numRows_; ++r)
                if (c->IsBlank(r)) {
                    c->InitRow(r);
                    ok = false;
                }
        break;
    case kBlanksDeleteRow: {
        std::int32_t r = 0;
        while (r < numRows_) {
            const bool hasBlank = std::any_of(columns_.begin(), columns_.end(),
                                              [r](const std::unique_ptr<CColumn>& c) { return c->IsBlank(r); });
            if (hasBlank) {
                ok = false;
                // After a deletion r stays, as the next row has moved up into its place: blanks in
                // rows 3 and 4 are both removed at r 3. When minRows_ is reached or the deletion
                // is refused, the row is kept and r moves on, so the loop still ends.
                if (numRows_ > minRows_ && DeleteTableRows(r, 1))
                    continue;
            }
            ++r;
        }
        break;
    }
    case kBlanksReport:
        // The break below leaves only the row loop; the test of ok ends the column loop, so the
        // position of the first blank is not overwritten.
        for (std::int32_t c = 0; c < GetNumColumns() && ok; ++c)
            for (std::int32_t r = 0; r < numRows_; ++r)
                if (columns_[std::size_t(c)]->IsBlank(r)) {
                    errorNr_ = kErrorBlank;
                    errorColumn_ = c;
                    errorRow_ = r;
                    ok = false;
                    break;
                }
        break;
    default: break;
    }
    if (!ok) {
        view_->InvalidateGrid(0, false);
        view_->UpdateWindow();
    }
    return ok;
}

bool CNesvikEngine::TAccept()
{
    // Cleared here because the test after ProcessBlanks must not see a code left by an earlier
    // run.
    errorNr_ = 0;
    bool blankReported = false;
    bool ok = ProcessBlanks();
    const bool blanksFailed = !ok;
    if (!ok && errorNr_ != 0) {
        ShowMessageFor(KvFormat("Blank found in column %d row %d", {errorColumn_ + 1, errorRow_ + 1}), kMessagePlain);
        blankReported = true;
    }
    // After filling or deleting, the answer of ValidateTable replaces the false from
    // ProcessBlanks, so blanks that were dealt with do not fail the command, and filled-in
    // defaults are checked like other values. In the reporting mode a blank ends the checks.
    if (!(blanksFailed && actionOnBlanks_ == kBlanksReport))
        ok = ValidateTable();
    if (!ok && !blankReported) {
        const char* format = nullptr;
        switch (errorNr_) {
        case kOrderIncreasing: format = "Value not increasing in column %d row %d"; break;
        case kOrderStrictlyIncreasing: format = "Value not strictly increasing in column %d row %d"; break;
        case kOrderDecreasing: format = "Value not decreasing in column %d row %d"; break;
        case kOrderStrictlyDecreasing: format = "Value not strictly decreasing in column %d row %d"; break;
        case kErrorRange: format = "Value not in range in column %d row %d"; break;
        default: break;
        }
        const std::string text = format ? KvFormat(format, {errorColumn_ + 1, errorRow_ + 1})
                                        : KvFormat("Errornr %d, in column %d row %d",
                                                   {errorNr_, errorColumn_ + 1, errorRow_ + 1});
        // The cursor goes to the failing cell and the window follows before the message is shown.
        // Cells count from 0 here and from 1 in the text.
        SetCurrentColumn(errorColumn_);
        SetCurrentRow(errorRow_);
        EnsureCursorVisible();
        ShowMessageFor(text, kMessageError);
    }
    view_->RedrawCells(false);
    return ok;
}

}  // namespace nesvik
