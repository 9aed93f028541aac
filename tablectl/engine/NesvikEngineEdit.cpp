// The table engine's regions and edit commands: delete, cut, fill and insert rows.
#include "tablectl/engine/CBlnColumn.h"
#include "tablectl/engine/CDblColumn.h"
#include "tablectl/engine/CIntColumn.h"
#include "tablectl/engine/CNesvikEngine.h"
#include "tablectl/engine/COptColumn.h"
#include "tablectl/engine/CStrColumn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace nesvik {

// Carries out commands on a rectangle of cells, the selected region or just the current cell:
// delete, cut, fill, and the insertion of rows. Commands without arguments pick the rectangle; for
// delete, copy and fill, NormalizeRegion then puts its corners in order and inside the table.
// Delete and insert write the reverse steps into undo_ before they change the table, because a
// dump has to read the old values and a row count has to be taken from the old size. A fill drops
// the histories instead.
void CNesvikEngine::NormalizeRegion(std::int32_t& firstRow, std::int32_t& lastRow, std::int32_t& firstColumn,
                                    std::int32_t& lastColumn) const
{
    if (firstRow > lastRow)
        std::swap(firstRow, lastRow);
    if (firstColumn > lastColumn)
        std::swap(firstColumn, lastColumn);
    firstRow = std::max(firstRow, 0);
    firstColumn = std::max(firstColumn, 0);
    // A region wholly outside the table comes out empty and is not moved inside: rows 12 to 15 of
    // a 10-row table become 12 to 9, and a loop over them does nothing.
    if (lastRow >= numRows_)
        lastRow = numRows_ - 1;
    if (lastColumn >= GetNumColumns())
        lastColumn = GetNumColumns() - 1;
}

// False only when both ends lie beyond the same side of the window, so a region larger than the
// window counts as visible. The ends may come in either order, and the 64-bit sums cannot
// overflow.
bool CNesvikEngine::IsRegionVisible(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                                    std::int32_t lastColumn) const
{
    const std::int64_t bottom = std::int64_t{topRow_} + visibleRows_;
    const std::int64_t right = std::int64_t{leftColumn_} + visibleColumns_;
    if (firstColumn >= right && lastColumn >= right)
        return false;
    if (firstRow >= bottom && lastRow >= bottom)
        return false;
    if (firstColumn < leftColumn_ && lastColumn < leftColumn_)
        return false;
    if (firstRow < topRow_ && lastRow < topRow_)
        return false;
    return true;
}

void CNesvikEngine::RepaintRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                                  std::int32_t lastColumn)
{
    if (!IsRegionVisible(firstRow, lastRow, firstColumn, lastColumn))
        return;
    // Clips to the window and then passes window coordinates: with topRow_ 10 and 5 visible rows,
    // rows 8 to 12 become 10 to 12 and go to the view as 0 to 2. The clipping expects first not to
    // exceed last.
    lastRow = std::min(lastRow, topRow_ + visibleRows_ - 1);
    lastColumn = std::min(lastColumn, leftColumn_ + visibleColumns_ - 1);
    firstRow = std::max(firstRow, topRow_);
    firstColumn = std::max(firstColumn, leftColumn_);
    view_->InvalidateCells(firstRow - topRow_, lastRow - topRow_, firstColumn - leftColumn_,
                           lastColumn - leftColumn_);
    view_->UpdateWindow();
}

void CNesvikEngine::CloseRegionCommand()
{
    DropSelection();
    GotoCell(curRow_, curColumn_);
    DoAction(ACT_SHOW_CURSOR);
    FireButtonStates();
}

bool CNesvikEngine::TDeleteRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                                  std::int32_t lastColumn)
{
    if (columns_.empty() || numRows_ <= 0)
        return false;
    NormalizeRegion(firstRow, lastRow, firstColumn, lastColumn);
    HideCursorCell();
    view_->InvalidateCursorCell();
    view_->UpdateWindow();

    EmptyHistories();
    // The record is built in the order in which ReplayRecord reads it: place lines, then the row
    // line, then the dump. Another order would end its place or row loop too early.
    AppendPlaceLine(undo_, 'S', firstRow, firstColumn);
    AppendPlaceLine(undo_, 'R', lastRow, lastColumn);
    const bool wholeRows = firstColumn == 0 && lastColumn == GetNumColumns() - 1 && deleteRowOnAllBlank_;
    if (wholeRows) {
        std::int32_t count = lastRow - firstRow + 1;
        if (numRows_ - count < minRows_)
            count = numRows_ - minRows_;
        if (count > 0)
            AppendPlaceLine(undo_, 'I', firstRow, count);
    }
    AppendDump(undo_, firstRow, lastRow, firstColumn, lastColumn);
    bool ok = undo_.count != 0;

    if (wholeRows) {
        ok = DeleteTableRows(firstRow, lastRow - firstRow + 1);
    } else {
        for (std::int32_t c = firstColumn; c <= lastColumn; ++c) {
            CColumn* column = GetColumn(c);
            if (column && !column->IsReadOnly())
                ok = column->BlankRows(firstRow, lastRow - firstRow + 1);
        }
    }
    DropSelection();
    if (!wholeRows)
        RepaintRegion(firstRow, lastRow, firstColumn, lastColumn);
    GotoCell(curRow_, curColumn_);
    DoAction(ACT_SHOW_CURSOR);
    FireButtonStates();
    return ok;
}

bool CNesvikEngine::TCutRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                               std::int32_t lastColumn)
{
    if (columns_.empty() || numRows_ <= 0)
        return false;
    // The copy has to come first: a failed copy then leaves the cells alone, and TCopyRegion
    // empties the histories, which would wipe the undo record of a delete made before it.
    bool ok = TCopyRegion(firstRow, lastRow, firstColumn, lastColumn);
    if (ok)
        ok = TDeleteRegion(firstRow, lastRow, firstColumn, lastColumn);
    CloseRegionCommand();
    if (ok)
        FireChange(TChange::Cut);
    return ok;
}

bool CNesvikEngine::TDelete()
{
    if (regionSelected_) {
        const bool ok = TDeleteRegion(anchorRow_, endRow_, anchorColumn_, endColumn_);
        if (ok)
            FireChange(TChange::RegionDeleted);
        return ok;
    }
    DoAction(ACT_INPUT_CANCEL);
    // In a table of one column with deleteRowOnAllBlank_ set, the current cell spans a whole row,
    // so TDeleteRegion removes the row and does not just blank the cell.
    const bool ok = TDeleteRegion(curRow_, curRow_, curColumn_, curColumn_);
    if (ok)
        FireChange(TChange::CellDeleted);
    return ok;
}

// Without a selection the current cell serves as a region of one by one. The corners go by value,
// so a command can reorder and clip them without changing anchorRow_ and the other members.
bool CNesvikEngine::OnSelectionOrCursor(bool (CNesvikEngine::*command)(std::int32_t, std::int32_t, std::int32_t,
                                                                       std::int32_t))
{
    if (columns_.empty() || numRows_ <= 0)
        return false;
    if (regionSelected_)
        return (this->*command)(anchorRow_, endRow_, anchorColumn_, endColumn_);
    return (this->*command)(curRow_, curRow_, curColumn_, curColumn_);
}

bool CNesvikEngine::TCut()
{
    return OnSelectionOrCursor(&CNesvikEngine::TCutRegion);
}

bool CNesvikEngine::TCopy()
{
    return OnSelectionOrCursor(&CNesvikEngine::TCopyRegion);
}

bool CNesvikEngine::TFill()
{
    return regionSelected_ && TFillRegion(anchorRow_, endRow_, anchorColumn_, endColumn_);
}

bool CNesvikEngine::TFillRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                                std::int32_t lastColumn)
{
    NormalizeRegion(firstRow, lastRow, firstColumn, lastColumn);
    // A fill needs at least one row between the two ends. The same test keeps span in FillColumn
    // at 2 or more, so its divisions never meet a zero.
    if (lastRow - firstRow >= 2) {
        for (std::int32_t c = firstColumn; c <= lastColumn; ++c)
            if (CColumn* column = GetColumn(c))
                FillColumn(*column, firstRow, lastRow);
        RepaintRegion(firstRow, lastRow, firstColumn, lastColumn);
    }
    EmptyHistories();
    CloseRegionCommand();
    // The host interface has always answered false here, also after a fill that changed cells.
    return false;
}

namespace {

// The value of a fill at fraction f of the span: a real interpolation, or for whole numbers
// the interpolation rounded half away from zero.
std::int32_t FillInt(std::int32_t a, std::int32_t b, double f)
{
    // A double holds the difference of two 32-bit values exactly, where an integer subtraction
    // could overflow.
    const double step = double(b) - double(a);
    // The half is added in the direction of the step before trunc cuts toward zero. From 10 to 20
    // at f 0.25 the step is 2.5, then 3.0, giving 13; from 20 to 10 it is -2.5, then -3.0, giving
    // 17. At f 0 the lone half is cut away and a comes back unchanged.
    const double v = double(a) + std::trunc(b > a ? step * f + 0.5 : step * f - 0.5);
    return static_cast<std::int32_t>(
        std::clamp(v, double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max())));
}

// The value spread over the blank cells: the first row's, else the last row's, else the
// default (which then goes into the last row).
template <class Column, class Value>
Value SpreadValue(Column& column, std::int32_t firstRow, std::int32_t lastRow)
{
    Value v{};
    if (!column.GetValue(firstRow, v) && !column.GetValue(lastRow, v)) {
        // Once the default is in the last row, that row is no longer blank, so the caller's loop
        // passes over it.
        column.InitRow(lastRow);
        column.GetValue(lastRow, v);
    }
    return v;
}

}  // namespace

// Numbers are interpolated from the first to the last row, and values in between are overwritten;
// the other types keep existing values and fill only blank cells. The casts rely on GetType naming
// the column's real class.
void CNesvikEngine::FillColumn(CColumn& column, std::int32_t firstRow, std::int32_t lastRow)
{
    const double span = double(lastRow) - double(firstRow);
    switch (column.GetType()) {
    case TColumnType::Int: {
        auto& c = static_cast<CIntColumn&>(column);
        std::int32_t a = 0, b = 0;
        c.GetValue(firstRow, a);
        c.GetValue(lastRow, b);
        for (std::int32_t r = firstRow; r <= lastRow; ++r)
            c.SetValue(r, FillInt(a, b, (r - firstRow) / span));
        break;
    }
    case TColumnType::Double: {
        auto& c = static_cast<CDblColumn&>(column);
        double a = 0.0, b = 0.0;
        c.GetValue(firstRow, a);
        c.GetValue(lastRow, b);
        // Over rows 2 to 6 with a 1.0 and b 3.0, row 3 lies at a quarter of the span and gets 1.5.
        for (std::int32_t r = firstRow; r <= lastRow; ++r)
            c.SetValue(r, a + (b - a) * ((r - firstRow) / span));
        break;
    }
    case TColumnType::Text: {
        auto& c = static_cast<CStrColumn&>(column);
        std::string text;
        if (!c.GetValue(firstRow, text) && !c.GetValue(lastRow, text))
            text = c.GetDefaultText();
        for (std::int32_t r = firstRow; r <= lastRow; ++r)
            if (c.IsBlank(r))
                c.SetValue(r, text);
        break;
    }
    case TColumnType::Option: {
        auto& c = static_cast<COptColumn&>(column);
        const std::int32_t index = SpreadValue<COptColumn, std::int32_t>(c, firstRow, lastRow);
        for (std::int32_t r = firstRow; r <= lastRow; ++r)
            if (c.IsBlank(r))
                c.SetValue(r, index);
        break;
    }
    case TColumnType::Bool: {
        auto& c = static_cast<CBlnColumn&>(column);
        const bool flag = SpreadValue<CBlnColumn, bool>(c, firstRow, lastRow);
        for (std::int32_t r = firstRow; r <= lastRow; ++r)
            if (c.IsBlank(r))
                c.SetValue(r, flag);
        break;
    }
    }
}

bool CNesvikEngine::TInsertRows(std::int32_t row, std::int32_t count)
{
    if (count <= 0)
        return false;
    EmptyHistories();
    // The record names the rows that will be inserted, so that an undo removes no others.
    const std::int32_t inserted = std::min<std::int64_t>(count, std::int64_t{maxRows_} - numRows_);
    if (inserted > 0) {
        AppendPlaceLine(undo_, 'S', row, 0);
        AppendPlaceLine(undo_, 'R', row + inserted - 1, GetNumColumns() - 1);
        // With maxRows_ 100 and 98 rows, a count of 5 gives inserted 2; a D line of 5 would make
        // the undo take rows that were there before.
        AppendPlaceLine(undo_, 'D', row, inserted);
    }
    const bool ok = InsertTableRows(row, count);
    // The record was written ahead of the insertion, so a failure has to discard it, or an undo
    // would delete rows that never came in.
    if (!ok)
        undo_.count = 0;
    return ok;
}

bool CNesvikEngine::TInsertCurrentRow()
{
    bool ok = false;
    if (regionSelected_) {
        regionSelected_ = false;
        DoAction(ACT_PAINT_REGION);
        // A selection can run upward, hence the abs: anchorRow_ 7 and endRow_ 4 give 4 rows.
        ok = TInsertRows(anchorRow_, std::abs(endRow_ - anchorRow_) + 1);
    } else {
        DoAction(ACT_INPUT_CANCEL);
        if (curRow_ < 0)
            curRow_ = 0;
        ok = TInsertRows(curRow_, 1);
    }
    DoAction(ACT_SHOW_CURSOR);
    return ok;
}

}  // namespace nesvik
