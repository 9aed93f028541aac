// The table engine's cursor, visible window, scrolling and in-place editing.
#include "tablectl/engine/CNesvikEngine.h"

#include <algorithm>

namespace nesvik {

// Moves the cell cursor, scrolls the window over the table, and opens and closes the in-place
// editor. The cursor is kept in table coordinates while the view gets it relative to topRow_ and
// leftColumn_, so a change on either side is followed by SetCursorCell. EnsureCursorVisible brings
// the window to the cursor, whereas ScrollTo moves the window first and lets KeepCursorInView pull
// the cursor after it. An edit belongs to the current cell, so it has to end before the cursor
// moves.
bool CNesvikEngine::SetCurrentRow(std::int32_t row)
{
    if (row == curRow_)
        return false;
    // With 10 rows a request for 12 becomes 9, and CursorMove gets 10, as it counts from 1. In an
    // empty table this gives -1, which the max below lifts to 0.
    if (row >= numRows_)
        row = numRows_ - 1;
    curRow_ = std::max(row, 0);
    view_->SetCursorCell(curRow_ - topRow_, curColumn_ - leftColumn_);
    events_->CursorMove(curRow_ + 1, curColumn_ + 1);
    return true;
}

bool CNesvikEngine::SetCurrentColumn(std::int32_t column)
{
    if (column == curColumn_)
        return false;
    if (column >= GetNumColumns())
        column = GetNumColumns() - 1;
    curColumn_ = std::max(column, 0);
    view_->SetCursorCell(curRow_ - topRow_, curColumn_ - leftColumn_);
    events_->CursorMove(curRow_ + 1, curColumn_ + 1);
    return true;
}

bool CNesvikEngine::GotoCell(std::int32_t row, std::int32_t column)
{
    if (!IsValidCell(row, column))
        return false;
    DropSelection();
    HideCursorCell();
    SetCurrentRow(row);
    SetCurrentColumn(column);
    EnsureCursorVisible();
    ShowCursorCell();
    return true;
}

void CNesvikEngine::EnsureCursorVisible()
{
    // An empty table keeps its cursor at 0 without events.
    if (numRows_ > 0 && curRow_ < 0)
        SetCurrentRow(0);
    else if (numRows_ > 0 && curRow_ >= numRows_)
        SetCurrentRow(numRows_ - 1);
    if (GetNumColumns() > 0 && curColumn_ < 0)
        SetCurrentColumn(0);
    else if (GetNumColumns() > 0 && curColumn_ >= GetNumColumns())
        SetCurrentColumn(GetNumColumns() - 1);

    const std::int32_t rows = std::max(visibleRows_, 1);
    // Rows scroll by the least needed: with topRow_ 10, 5 visible rows and the cursor on row 17,
    // top becomes 13 and the cursor sits on the last visible row.
    std::int32_t top = topRow_;
    if (curRow_ < topRow_)
        top = curRow_;
    else if (curRow_ >= topRow_ + rows)
        top = curRow_ - rows + 1;
    std::int32_t left = leftColumn_;
    // The last column of the window counts as outside, and a cursor there makes its column the
    // leftmost. With leftColumn_ 0, 4 visible columns and the cursor in column 3, left becomes 3;
    // in a table of 5 columns with rightEndFit_ 4 the check below pulls it back to 1.
    if (curColumn_ < leftColumn_ || curColumn_ >= leftColumn_ + visibleColumns_ - 1)
        left = curColumn_;
    // As SetLeftColumn: the columns that fit at the right end are never scrolled past.
    if (std::int64_t{left} + rightEndFit_ > GetNumColumns())
        left = std::max(GetNumColumns() - rightEndFit_, 0);
    if (top != topRow_) {
        const std::int32_t old = topRow_;
        topRow_ = top;
        view_->ScrollRows(old, top);
    }
    if (horzScrolling_ && left != leftColumn_) {
        const std::int32_t old = leftColumn_;
        leftColumn_ = left;
        view_->ScrollColumns(old, left);
    }
    HideCursorCell();
    view_->SetCursorCell(curRow_ - topRow_, curColumn_ - leftColumn_);
    ShowCursorCell();
    view_->UpdateWindow();
}

// Counts at least one row and one column, so a window of size zero still has a place for the
// cursor. With topRow_ 20 and 5 visible rows, row 3 becomes 20 and row 30 becomes 24.
void CNesvikEngine::KeepCursorInView()
{
    const std::int32_t rows = std::max(visibleRows_, 1);
    const std::int32_t columns = std::max(visibleColumns_, 1);
    if (curRow_ < topRow_)
        SetCurrentRow(topRow_);
    else if (curRow_ >= topRow_ + rows)
        SetCurrentRow(topRow_ + rows - 1);
    if (curColumn_ < leftColumn_)
        SetCurrentColumn(leftColumn_);
    else if (curColumn_ >= leftColumn_ + columns)
        SetCurrentColumn(leftColumn_ + columns - 1);
}

void CNesvikEngine::ShowCursorCell()
{
    if (numRows_ <= 0 || columns_.empty())
        return;
    cursorShown_ = true;
    if (IsValidCell(curRow_, curColumn_)) {
        view_->ShowCellCursor(columns_[std::size_t(curColumn_)]->GetType());
        view_->InvalidateCursorCell();
    }
}

void CNesvikEngine::HideCursorCell()
{
    if (numRows_ <= 0 || columns_.empty())
        return;
    cursorShown_ = false;
    view_->HideCellCursor();
    view_->InvalidateCursorCell();
}

void CNesvikEngine::SetVisibleWindow(std::int32_t visibleRows, std::int32_t visibleColumns)
{
    visibleRows_ = std::max(visibleRows, 0);
    visibleColumns_ = std::max(visibleColumns, 0);
    rightEndFit_ = visibleColumns_;
}

void CNesvikEngine::SetTopRow(std::int32_t row)
{
    // The 64-bit sum keeps a very large row from overflowing. With 100 rows and 20 visible, 95
    // becomes 80; a table shorter than the window gives a negative row, which ends as 0.
    if (std::int64_t{row} + visibleRows_ > numRows_)
        row = numRows_ - visibleRows_;
    ScrollTo(topRow_, std::max(row, 0), true);
}

void CNesvikEngine::SetLeftColumn(std::int32_t column)
{
    if (std::int64_t{column} + rightEndFit_ > GetNumColumns())
        column = GetNumColumns() - rightEndFit_;
    ScrollTo(leftColumn_, std::max(column, 0), false);
}

void CNesvikEngine::ScrollTo(std::int32_t& first, std::int32_t target, bool rows)
{
    if (target == first)
        return;
    // Stores the edit while the cursor is still on the edited cell. KeepCursorInView may move it
    // further down, and the value would then go into another cell.
    EndEdit(true);
    const bool wasShown = cursorShown_ && !regionSelected_;
    if (wasShown)
        HideCursorCell();
    const std::int32_t old = first;
    // first refers to topRow_ or leftColumn_ itself, so KeepCursorInView already works with the
    // new position.
    first = target;
    if (rows)
        view_->ScrollRows(old, target);
    else
        view_->ScrollColumns(old, target);
    view_->UpdateScrollBars();
    KeepCursorInView();
    view_->UpdateWindow();
    view_->SetCursorCell(curRow_ - topRow_, curColumn_ - leftColumn_);
    if (wasShown)
        ShowCursorCell();
}

void CNesvikEngine::DropSelection()
{
    if (!regionSelected_)
        return;
    regionSelected_ = false;
    DoAction(ACT_PAINT_REGION);
}

// ---- In-place editing --------------------------------------------------------------------------

void CNesvikEngine::BeginEdit(std::int32_t character)
{
    if (editing_)
        EndEdit(false);
    if (!IsValidCell(curRow_, curColumn_))
        return;
    CColumn& column = *columns_[std::size_t(curColumn_)];
    const TColumnType type = column.GetType();
    editing_ = true;
    editColumn_ = curColumn_;
    if (type == TColumnType::Option || type == TColumnType::Bool) {
        // A blank choice cell takes its default at once; a cancelled edit makes it blank again.
        cellWasBlank_ = column.IsBlank(curRow_);
        if (cellWasBlank_)
            column.InitRow(curRow_);
        if (type == TColumnType::Bool && cellWasBlank_)
            character = 0;
    }
    view_->OpenEditor(curRow_, curColumn_, type, character);
}

// Writes to the current cell, so the cursor must not have moved since BeginEdit. EndEdit calls
// this after CloseEditors, so ReadEditor has to deliver the value of an editor that is already
// closed.
void CNesvikEngine::StoreEditorValue(TColumnType type)
{
    TEditorValue v;
    view_->ReadEditor(type, v);
    switch (type) {
    case TColumnType::Text: SetCellString(curRow_, curColumn_, v.text); break;
    case TColumnType::Int: SetCellInt(curRow_, curColumn_, v.integer); break;
    case TColumnType::Double: SetCellDouble(curRow_, curColumn_, v.real); break;
    case TColumnType::Option: SetCellOption(curRow_, curColumn_, v.option); break;
    case TColumnType::Bool: SetCellBool(curRow_, curColumn_, v.boolean); break;
    }
}

void CNesvikEngine::EndEdit(bool store)
{
    caretEditing_ = false;
    if (!editing_)
        return;
    view_->CloseEditors();
    // Cleared before the value is stored and the change is announced, so an EndEdit made from
    // within those calls returns early instead of storing again.
    editing_ = false;
    if (IsValidCell(curRow_, curColumn_)) {
        const TColumnType type = columns_[std::size_t(curColumn_)]->GetType();
        if (store) {
            StoreEditorValue(type);
            FireChange(TChange::CellEdited);
        } else if ((type == TColumnType::Option || type == TColumnType::Bool) && cellWasBlank_) {
            SetCellBlank(curRow_, curColumn_);
        }
    }
    if (store)
        view_->InvalidateCursorCell();
    view_->UpdateWindow();
}

}  // namespace nesvik
