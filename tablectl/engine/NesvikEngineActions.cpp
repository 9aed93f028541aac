// The action dispatcher of the table engine: cursor moves, editing, selection and region
// queries by action code, and the commands of the host's buttons.
#include "tablectl/engine/CBlnColumn.h"
#include "tablectl/engine/CNesvikEngine.h"

#include <cstdlib>

namespace nesvik {

namespace {

// Codes that run while the in-place editor stays open.
bool KeepsEditorOpen(std::int32_t code)
{
    return code == ACT_INPUT_CANCEL || code == ACT_QUERY_INPUT_VALID || code == ACT_STORE_OPTION ||
           code == ACT_QUERY_READ_ONLY;
}

template <class T>
T* Arg(void* argument)
{
    return static_cast<T*>(argument);
}

}  // namespace

void CNesvikEngine::MoveCursor(std::int32_t row, std::int32_t column)
{
    HideCursorCell();
    SetCurrentRow(row);
    SetCurrentColumn(column);
    EnsureCursorVisible();
    ShowCursorCell();
}

void CNesvikEngine::NextWritableCell()
{
    // One pass over the columns at most: with every column read-only the move ends there.
    const std::int32_t columns = GetNumColumns();
    for (std::int32_t step = 0; step < columns; ++step) {
        HideCursorCell();
        if (curColumn_ == columns - 1) {
            SetCurrentColumn(0);
            if (curRow_ == numRows_ - 1 || (numRows_ == 0 && maxRows_ > 0))
                AppendRows(1);
            HideCursorCell();
            SetCurrentRow(curRow_ + 1);
            EnsureCursorVisible();
            ShowCursorCell();
        } else {
            SetCurrentColumn(curColumn_ + 1);
            EnsureCursorVisible();
        }
        ShowCursorCell();
        const CColumn* column = GetColumn(curColumn_);
        if (!column || !column->IsReadOnly())
            return;
    }
}

void CNesvikEngine::SetRegionCorner(bool end, const TVisibleCell& cell, bool wholeRows)
{
    (end ? endRow_ : anchorRow_) = topRow_ + cell.row;
    if (wholeRows) {
        anchorColumn_ = 0;
        endColumn_ = GetNumColumns() - 1;
    } else {
        (end ? endColumn_ : anchorColumn_) = leftColumn_ + cell.column;
    }
}

void CNesvikEngine::DoAction(std::int32_t code, void* argument)
{
    view_->UpdateWindow();
    if (!KeepsEditorOpen(code))
        EndEdit(true);
    const CColumn* cursorColumn = GetColumn(curColumn_);
    const TColumnType cursorType = cursorColumn ? cursorColumn->GetType() : TColumnType::Text;

    switch (code) {
    case ACT_TOGGLE_BOOLEAN:
        if (cursorColumn && cursorType == TColumnType::Bool) {
            bool value = false;
            GetCellBool(curRow_, curColumn_, value);  // a blank cell becomes true
            SetCellBool(curRow_, curColumn_, !value);
            view_->InvalidateCursorCell();
        }
        EmptyHistories();
        FireButtonStates();
        break;
    case ACT_INPUT_CLICK:
    case ACT_INPUT_OPEN:
    case ACT_INPUT_CHAR:
        HideCursorCell();
        BeginEdit(argument ? *Arg<std::int32_t>(argument) : 0);
        break;
    case ACT_INPUT_END:
        ShowCursorCell();
        EmptyHistories();
        FireButtonStates();
        break;
    case ACT_INPUT_CANCEL:
        EndEdit(false);
        ShowCursorCell();
        break;
    case ACT_MOVE_LEFT: MoveCursor(curRow_, curColumn_ - 1); break;
    case ACT_MOVE_RIGHT: MoveCursor(curRow_, curColumn_ + 1); break;
    case ACT_MOVE_UP: MoveCursor(curRow_ - 1, curColumn_); break;
    case ACT_MOVE_DOWN:
        if (curRow_ == numRows_ - 1 || (numRows_ == 0 && maxRows_ > 0)) {
            if (!AppendRows(1))
                ControlBeep();
        }
        MoveCursor(curRow_ + 1, curColumn_);
        break;
    case ACT_PAGE_UP: MoveCursor(curRow_ - (visibleRows_ + 1), curColumn_); break;
    case ACT_PAGE_DOWN: MoveCursor(curRow_ + (visibleRows_ - 1), curColumn_); break;
    case ACT_FIRST_ROW:
    case ACT_TOP: MoveCursor(0, curColumn_); break;
    case ACT_LAST_ROW:
    case ACT_BOTTOM: MoveCursor(numRows_ - 1, curColumn_); break;
    case ACT_FIRST_CELL: MoveCursor(0, 0); break;
    case ACT_LAST_CELL: MoveCursor(numRows_ - 1, GetNumColumns() - 1); break;
    case ACT_FIRST_COLUMN: MoveCursor(curRow_, 0); break;
    case ACT_LAST_COLUMN: MoveCursor(curRow_, GetNumColumns() - 1); break;
    case ACT_GOTO_VISIBLE_CELL:
        if (const auto* cell = Arg<TVisibleCell>(argument)) {
            HideCursorCell();
            if (cell->row >= 0)
                SetCurrentRow(topRow_ + cell->row);
            if (cell->column >= 0)
                SetCurrentColumn(leftColumn_ + cell->column);
            view_->SetCursorCell(curRow_ - topRow_, curColumn_ - leftColumn_);
            ShowCursorCell();
        }
        break;
    case ACT_QUERY_INPUT_VALID:
        if (auto* valid = Arg<bool>(argument)) {
            *valid = true;
            if (editing_ && cursorColumn && (cursorType == TColumnType::Int || cursorType == TColumnType::Double))
                *valid = view_->EditorInRange(cursorType);
        }
        break;
    case ACT_STORE_INPUT:
        if (cursorColumn && IsValidCell(curRow_, curColumn_))
            StoreEditorValue(cursorType);
        HideCursorCell();
        break;
    case ACT_STORE_OPTION:
        if (cursorColumn && cursorType == TColumnType::Option)
            StoreEditorValue(TColumnType::Option);
        break;
    case ACT_INPUT_DELETE:
    case ACT_DELETE: TDelete(); break;
    case ACT_CUT: TCut(); break;
    case ACT_COPY: TCopy(); break;
    case ACT_PASTE: TPaste(); break;
    case ACT_SCROLL_ROWS:
        if (auto* count = Arg<std::int32_t>(argument)) {
            const std::int32_t old = topRow_;
            SetTopRow(topRow_ + *count);
            *count = topRow_ != old ? 1 : 0;
        }
        break;
    case ACT_SCROLL_COLUMNS:
        if (auto* count = Arg<std::int32_t>(argument)) {
            const std::int32_t old = leftColumn_;
            if (horzScrolling_)
                SetLeftColumn(leftColumn_ + *count);
            *count = leftColumn_ != old ? 1 : 0;
        }
        break;
    case ACT_ROWSEL_START:
        if (const auto* cell = Arg<TVisibleCell>(argument))
            SetRegionCorner(false, *cell, true);
        break;
    case ACT_ROWSEL_EXTEND:
        if (const auto* cell = Arg<TVisibleCell>(argument)) {
            SetRegionCorner(true, *cell, true);
            FireButtonStates();
        }
        break;
    case ACT_REGION_START:
        if (const auto* cell = Arg<TVisibleCell>(argument))
            SetRegionCorner(false, *cell, false);
        break;
    case ACT_REGION_EXTEND:
        if (const auto* cell = Arg<TVisibleCell>(argument)) {
            SetRegionCorner(true, *cell, false);
            FireButtonStates();
        }
        break;
    case ACT_GET_REGION_START:
        if (auto* cell = Arg<TVisibleCell>(argument)) {
            cell->column = anchorColumn_ - leftColumn_;
            cell->row = anchorRow_ - topRow_;
        }
        break;
    case ACT_GET_REGION_END:
        if (auto* cell = Arg<TVisibleCell>(argument)) {
            cell->column = endColumn_ - leftColumn_;
            cell->row = endRow_ - topRow_;
        }
        break;
    case ACT_SET_REGION_SELECTED:
        if (const auto* flag = Arg<bool>(argument)) {
            regionSelected_ = *flag;
            FireButtonStates();
        }
        break;
    case ACT_GET_REGION_SELECTED:
        if (auto* flag = Arg<bool>(argument))
            *flag = regionSelected_;
        break;
    case ACT_SHOW_CURSOR: ShowCursorCell(); break;
    case ACT_HIDE_CURSOR: HideCursorCell(); break;
    case ACT_PAINT_REGION:
        if (IsRegionVisible(anchorRow_, endRow_, anchorColumn_, endColumn_))
            view_->RedrawCells(true);
        break;
    case ACT_QUERY_READ_ONLY:
        if (auto* offset = Arg<std::int32_t>(argument)) {
            const CColumn* column = GetColumn(leftColumn_ + *offset);
            *offset = column && column->IsReadOnly() ? 1 : 0;
        }
        break;
    case ACT_QUERY_LAST_COLUMN:
        if (auto* flag = Arg<bool>(argument))
            *flag = curColumn_ == GetNumColumns() - 1;
        break;
    case ACT_NEXT_WRITABLE_CELL: NextWritableCell(); break;
    default:
        for (std::int32_t set = 0; set < 2; ++set)
            for (std::int32_t i = 0; i < kHostButtonCount; ++i) {
                const THostButton& b = buttons_[std::size_t(set)][std::size_t(i)];
                if (b.present && b.command == code && i <= static_cast<std::int32_t>(THostCommand::Paste))
                    RunHostCommand(set, i);
            }
        break;
    }
}

void CNesvikEngine::RunHostCommand(std::int32_t set, std::int32_t index)
{
    const bool firstSet = set == 0;
    switch (static_cast<THostCommand>(index)) {
    case THostCommand::Accept:
        TAccept();
        EmptyHistories();
        FireButtonStates();
        break;
    case THostCommand::Cancel: TCancel(); break;
    case THostCommand::Fill:
        TFill();
        EmptyHistories();
        FireButtonStates();
        break;
    case THostCommand::InsertCurrentRow:
        TInsertCurrentRow();
        FireButtonStates();
        break;
    case THostCommand::Delete:
        TDelete();
        if (firstSet)
            FireButtonStates();
        break;
    case THostCommand::Undo:
        TUndo();
        if (firstSet)
            FireButtonStates();
        break;
    case THostCommand::Redo:
        TRedo();
        if (firstSet)
            FireButtonStates();
        break;
    case THostCommand::Cut:
        TCut();
        if (firstSet)
            FireButtonStates();
        break;
    case THostCommand::Copy: TCopy(); break;
    case THostCommand::Paste: TPaste(); break;
    }
}

bool CNesvikEngine::SetHostButton(std::int32_t set, std::int32_t index, bool present, std::int32_t command)
{
    if (set < 0 || set > 1 || index < 0 || index >= kHostButtonCount) {
        ShowMessage(set == 1 ? "SetPButton(): range" : "SetButton(): range", kMessageError);
        return false;
    }
    buttons_[std::size_t(set)][std::size_t(index)] = {present, command};
    FireButtonStates();
    return true;
}

bool CNesvikEngine::IsHostButtonPresent(std::int32_t set, std::int32_t index) const
{
    return set >= 0 && set <= 1 && index >= 0 && index < kHostButtonCount &&
           buttons_[std::size_t(set)][std::size_t(index)].present;
}

bool CNesvikEngine::TIsButtonAllowed(std::int32_t index)
{
    const bool empty = columns_.empty() || numRows_ <= 0;
    switch (index) {
    case 0:
    case 1: return true;
    case 2: return regionSelected_ && !empty && std::abs(anchorRow_ - endRow_) >= 2;
    case 3: return numRows_ < maxRows_ && !regionSelected_;
    case 4:
    case 7:
    case 8: return !empty;
    case 5: return CanUndo();
    case 6: return CanRedo();
    case 9: return clipboard_->HasFormat(kClipboardFormat) && !regionSelected_;
    case 10: return numRows_ < maxRows_;
    case 11: return numRows_ > minRows_ && !empty;
    case 12: return GetNumColumns() > 1;
    default: return false;
    }
}

}  // namespace nesvik
