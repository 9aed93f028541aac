// The table engine's columns, rows and typed cell access.
#include "tablectl/engine/CNesvikEngine.h"

#include "tablectl/engine/CBlnColumn.h"
#include "tablectl/engine/CDblColumn.h"
#include "tablectl/engine/CIntColumn.h"
#include "tablectl/engine/COptColumn.h"
#include "tablectl/engine/CStrColumn.h"
#include "tablectl/engine/NesvikText.h"

#include <algorithm>

namespace nesvik {

CNesvikEngine::CNesvikEngine() = default;
CNesvikEngine::~CNesvikEngine() = default;

void CNesvikEngine::ResetEngine()
{
    columns_.clear();
    numRows_ = 0;
    minRows_ = 0;
    maxRows_ = kDefaultMaxRows;
    largestWidth_ = 0;
    curRow_ = curColumn_ = topRow_ = leftColumn_ = 0;
    cursorShown_ = editing_ = cellWasBlank_ = caretEditing_ = false;
    editColumn_ = -1;
    anchorRow_ = endRow_ = anchorColumn_ = endColumn_ = 0;
    regionSelected_ = false;
    deleteRowOnAllBlank_ = true;
    EmptyHistories();
    actionOnBlanks_ = kDefaultActionOnBlanks;
    errorNr_ = errorRow_ = errorColumn_ = 0;
    caption_ = kDefaultDialogCaption;
    buttons_ = {};
}

// ---- Columns ---------------------------------------------------------------------------------

bool CNesvikEngine::AddColumn(std::unique_ptr<CColumn> column, std::int32_t index)
{
    return AddMadeColumn(std::move(column), index, false);
}

bool CNesvikEngine::AddMadeColumn(std::unique_ptr<CColumn> column, std::int32_t index, bool measure)
{
    const bool appending = index >= GetNumColumns();
    if (!column || !column->SetNumRows(numRows_)) {
        view_->UpdateScrollBars();
        FireButtonStates();
        return false;
    }
    if (measure)
        column->MeasureDigits(view_->DigitsWidth());
    EndEdit(false);
    index = std::clamp(index, 0, GetNumColumns());
    largestWidth_ = std::max(largestWidth_, column->GetWidth());
    columns_.insert(columns_.begin() + index, std::move(column));

    EnsureCursorVisible();
    view_->Relayout();
    view_->InvalidateGrid(0, true);
    view_->UpdateWindow();
    ShowCursorCell();
    FireChange(appending ? TChange::ColumnAppended : TChange::ColumnInserted);
    FireButtonStates();
    view_->UpdateScrollBars();
    return true;
}

bool CNesvikEngine::AddStrCol(std::int32_t index, std::int32_t id, std::string header, std::int32_t displaySize,
                              std::int32_t justification, std::int32_t dataSize, std::string defaultText)
{
    return AddMadeColumn(std::make_unique<CStrColumn>(id, std::move(header), displaySize, justification, dataSize,
                                                      std::move(defaultText)),
                         index, false);
}

bool CNesvikEngine::AddIntCol(std::int32_t index, std::int32_t id, std::string header, std::int32_t displaySize,
                              std::int32_t justification, std::int32_t defaultValue, std::int32_t minimum,
                              std::int32_t maximum, std::int32_t order)
{
    return AddMadeColumn(std::make_unique<CIntColumn>(id, std::move(header), displaySize, justification, defaultValue,
                                                      minimum, maximum, order),
                         index, true);
}

bool CNesvikEngine::AddDblCol(std::int32_t index, std::int32_t id, std::string header, std::int32_t displaySize,
                              std::int32_t justification, double defaultValue, double minimum, double maximum,
                              bool exponent, std::int32_t decimals, std::int32_t order)
{
    return AddMadeColumn(std::make_unique<CDblColumn>(id, std::move(header), displaySize, justification, defaultValue,
                                                      minimum, maximum, exponent, decimals, order),
                         index, true);
}

bool CNesvikEngine::AddOptCol(std::int32_t index, std::int32_t id, std::string header, std::int32_t displaySize,
                              std::int32_t justification, std::int32_t defaultIndex, std::vector<std::string> options)
{
    return AddMadeColumn(std::make_unique<COptColumn>(id, std::move(header), displaySize, justification, defaultIndex,
                                                      std::move(options)),
                         index, false);
}

bool CNesvikEngine::AddBlnCol(std::int32_t index, std::int32_t id, std::string header, std::int32_t displaySize,
                              std::int32_t justification, bool defaultValue, std::string trueText,
                              std::string falseText)
{
    return AddMadeColumn(std::make_unique<CBlnColumn>(id, std::move(header), displaySize, justification, defaultValue,
                                                      std::move(trueText), std::move(falseText)),
                         index, false);
}

CColumn* CNesvikEngine::GetColumn(std::int32_t index) const
{
    if (index < 0 || index >= GetNumColumns())
        return nullptr;
    return columns_[std::size_t(index)].get();
}

std::int32_t CNesvikEngine::GetColumnIndexOnID(std::int32_t id) const
{
    for (std::int32_t i = 0; i < GetNumColumns(); ++i)
        if (columns_[std::size_t(i)]->GetID() == id)
            return i;
    return -1;
}

bool CNesvikEngine::DeleteColumnAt(std::int32_t index)
{
    CColumn* column = GetColumn(index);
    return column && DeleteColumn(column);
}

bool CNesvikEngine::DeleteColumn(CColumn* column)
{
    if (columns_.empty()) {
        view_->UpdateScrollBars();
        FireButtonStates();
        return false;
    }
    EndEdit(false);
    std::unique_ptr<CColumn> removed;
    const auto it = std::find_if(columns_.begin(), columns_.end(),
                                 [column](const std::unique_ptr<CColumn>& c) { return c.get() == column; });
    const bool found = it != columns_.end();
    if (found) {
        removed = std::move(*it);
        columns_.erase(it);
    }
    if (curColumn_ >= GetNumColumns())
        SetCurrentColumn(GetNumColumns() - 1);
    EnsureCursorVisible();
    view_->Relayout();
    view_->InvalidateGrid(0, true);
    view_->UpdateWindow();
    largestWidth_ = 0;
    for (const auto& c : columns_)
        largestWidth_ = std::max(largestWidth_, c->GetWidth());
    if (found) {
        FireChange(TChange::ColumnDeleted);
        removed.reset();
    }
    view_->UpdateScrollBars();
    FireButtonStates();
    return found;
}

// ---- Rows ------------------------------------------------------------------------------------

std::int32_t CNesvikEngine::SetRowCount(std::int32_t n)
{
    if (n > maxRows_)
        n = maxRows_;
    if (n < minRows_)
        n = minRows_;
    const std::int32_t old = numRows_;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!columns_[i]->SetNumRows(n)) {
            for (std::size_t k = 0; k < i; ++k)
                columns_[k]->SetNumRows(old);
            return numRows_;
        }
    }
    numRows_ = n;
    view_->RowsChanged(numRows_);
    if (n > old)
        ClearRows(old, n - old);
    view_->Relayout();
    view_->InvalidateGrid(0, false);
    view_->UpdateScrollBars();
    FireButtonStates();
    return n;
}

std::int32_t CNesvikEngine::SetMinRows(std::int32_t n)
{
    minRows_ = std::max(n, 0);
    return minRows_;
}

std::int32_t CNesvikEngine::SetMaxRows(std::int32_t n)
{
    maxRows_ = std::max({n, minRows_, 0});
    return maxRows_;
}

bool CNesvikEngine::ClearRows(std::int32_t first, std::int32_t count)
{
    EndEdit(false);
    if (std::int64_t{first} + count > numRows_)
        count = numRows_ - first;
    bool ok = true;
    for (const auto& c : columns_) {
        if (!(ok = c->BlankRows(first, count)))
            break;
    }
    EnsureCursorVisible();
    view_->Relayout();
    view_->InvalidateGrid(std::max(first - topRow_, 0), false);
    ShowCursorCell();
    return ok;
}

bool CNesvikEngine::DeleteTableRows(std::int32_t first, std::int32_t count)
{
    DropSelection();
    EndEdit(false);
    if (std::int64_t{first} + count > numRows_)
        count = numRows_ - first;
    const std::int32_t remove = std::min(count, numRows_ - minRows_);
    bool ok = remove >= 1 && first >= 0 && first < numRows_;
    for (const auto& c : columns_) {
        if (!ok)
            break;
        ok = c->DeleteRows(first, remove);
    }
    if (ok)
        numRows_ -= remove;
    // The rows that had to stay are blanked: as many as were asked for but not deleted, so
    // that no row outside the request loses its values.
    const std::int32_t removed = ok ? remove : 0;
    if (removed < count && first >= 0 && first < numRows_)
        ClearRows(first, count - removed);
    SetCurrentRow(first);
    if (curRow_ >= numRows_)
        SetCurrentRow(numRows_ - 1);
    EnsureCursorVisible();
    view_->Relayout();
    view_->InvalidateGrid(std::max(curRow_ - topRow_, 0), false);
    view_->UpdateWindow();
    ShowCursorCell();
    view_->UpdateScrollBars();
    FireButtonStates();
    if (removed > 0) {
        view_->RowsChanged(numRows_);
        FireChange(TChange::RowsDeleted);
    }
    return ok;
}

bool CNesvikEngine::InsertTableRows(std::int32_t first, std::int32_t count)
{
    const bool appending = first >= numRows_;
    DropSelection();
    EndEdit(false);
    if (std::int64_t{numRows_} + count > maxRows_)
        count = maxRows_ - numRows_;
    if (count <= 0 || first < 0 || first > numRows_) {
        view_->UpdateScrollBars();
        FireButtonStates();
        return false;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!columns_[i]->InsertRows(first, count)) {
            for (std::size_t k = 0; k < i; ++k)
                columns_[k]->DeleteRows(first, count);
            view_->UpdateScrollBars();
            FireButtonStates();
            return false;
        }
    }
    numRows_ += count;
    view_->RowsChanged(numRows_);
    EnsureCursorVisible();
    ShowCursorCell();
    view_->Relayout();
    view_->InvalidateGrid(std::max(first - topRow_, 0), false);
    view_->UpdateWindow();
    FireButtonStates();
    FireChange(appending ? TChange::RowsAppended : TChange::RowsInserted);
    view_->UpdateScrollBars();
    FireButtonStates();
    return true;
}

bool CNesvikEngine::InsertCurrentRow()
{
    return !regionSelected_ && InsertTableRows(curRow_, 1);
}

bool CNesvikEngine::AppendRows(std::int32_t count)
{
    const bool ok = InsertTableRows(numRows_, count);
    FireButtonStates();
    view_->UpdateScrollBars();
    return ok;
}

// ---- Cells -----------------------------------------------------------------------------------

bool CNesvikEngine::GetCellText(std::int32_t row, std::int32_t column, std::string& text) const
{
    bool ok = false;
    if (IsValidCell(row, column))
        ok = columns_[std::size_t(column)]->GetText(row, text);
    text = ShortenCellText(std::move(text));
    return ok;
}

CColumn* CNesvikEngine::ColumnOfType(std::int32_t row, std::int32_t column, TColumnType type, bool complain) const
{
    if (!IsValidCell(row, column))
        return nullptr;
    CColumn* c = columns_[std::size_t(column)].get();
    if (c->GetType() != type) {
        if (complain)
            const_cast<CNesvikEngine*>(this)->ShowMessage("SetCellValue(): wrong type", kMessageError);
        return nullptr;
    }
    return c;
}

bool CNesvikEngine::GetCellBool(std::int32_t row, std::int32_t column, bool& value) const
{
    const auto* c = static_cast<CBlnColumn*>(ColumnOfType(row, column, TColumnType::Bool, false));
    return c && c->GetValue(row, value);
}

bool CNesvikEngine::GetCellOption(std::int32_t row, std::int32_t column, std::int32_t& value) const
{
    const auto* c = static_cast<COptColumn*>(ColumnOfType(row, column, TColumnType::Option, false));
    return c && c->GetValue(row, value);
}

bool CNesvikEngine::GetCellDouble(std::int32_t row, std::int32_t column, double& value) const
{
    const auto* c = static_cast<CDblColumn*>(ColumnOfType(row, column, TColumnType::Double, false));
    return c && c->GetValue(row, value);
}

bool CNesvikEngine::GetCellInt(std::int32_t row, std::int32_t column, std::int32_t& value) const
{
    const auto* c = static_cast<CIntColumn*>(ColumnOfType(row, column, TColumnType::Int, false));
    return c && c->GetValue(row, value);
}

bool CNesvikEngine::GetCellString(std::int32_t row, std::int32_t column, std::string& value) const
{
    const auto* c = static_cast<CStrColumn*>(ColumnOfType(row, column, TColumnType::Text, false));
    return c && c->GetValue(row, value);
}

bool CNesvikEngine::SetCellBool(std::int32_t row, std::int32_t column, bool value)
{
    auto* c = static_cast<CBlnColumn*>(ColumnOfType(row, column, TColumnType::Bool, true));
    return c && c->SetValue(row, value);
}

bool CNesvikEngine::SetCellOption(std::int32_t row, std::int32_t column, std::int32_t value)
{
    auto* c = static_cast<COptColumn*>(ColumnOfType(row, column, TColumnType::Option, true));
    return c && c->SetValue(row, value);
}

bool CNesvikEngine::SetCellDouble(std::int32_t row, std::int32_t column, double value)
{
    auto* c = static_cast<CDblColumn*>(ColumnOfType(row, column, TColumnType::Double, true));
    return c && c->SetValue(row, value);
}

bool CNesvikEngine::SetCellInt(std::int32_t row, std::int32_t column, std::int32_t value)
{
    auto* c = static_cast<CIntColumn*>(ColumnOfType(row, column, TColumnType::Int, true));
    return c && c->SetValue(row, value);
}

bool CNesvikEngine::SetCellString(std::int32_t row, std::int32_t column, const std::string& value)
{
    auto* c = static_cast<CStrColumn*>(ColumnOfType(row, column, TColumnType::Text, true));
    return c && c->SetValue(row, value);
}

bool CNesvikEngine::SetCellBlank(std::int32_t row, std::int32_t column)
{
    if (IsValidCell(row, column))
        columns_[std::size_t(column)]->SetBlank(row, true);
    return true;
}

bool CNesvikEngine::IsCellBlank(std::int32_t row, std::int32_t column) const
{
    return !IsValidCell(row, column) || columns_[std::size_t(column)]->IsBlank(row);
}

}  // namespace nesvik
