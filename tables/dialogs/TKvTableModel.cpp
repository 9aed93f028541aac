// The widget-free data of the generic table dialog.
#include "tables/dialogs/TKvTableModel.h"

#include <algorithm>

// Holds the table's data and tells one optional observer about changes, so a view can follow
// without this class knowing any widget. Structural changes to rows, columns and mode are
// bracketed: a Before call while the old counts still hold, then the change, then the matching
// After call. This helper sends only the opening half of a reset, so its caller must finish with
// AfterReset. Numbers run from 1 and are turned into vector indices by subtracting 1; current row
// and column use 0 for none.
void TKvTableModel::Reset()
{
    if (FObserver)
        FObserver->BeforeReset();
}

void TKvTableModel::SetColCount(int count)
{
    count = std::max(count, 0);
    Reset();
    FColumns.resize(size_t(count));
    // Each row keeps exactly one cell per column, because Cell checks col against the column count
    // alone before indexing into the row.
    for (TKvTableRow& r : FRows)
        r.Cells.resize(size_t(count));
    if (FCurrentCol > count)
        FCurrentCol = count;
    // A stored selection may name columns that are gone, so it is dropped before the observer
    // rebuilds.
    FSelection = {};
    if (FObserver)
        FObserver->AfterReset();
}

// Changes made through the returned reference notify nobody; ColumnsChanged must follow them to
// have the view rebuilt. A number outside 1..ColCount() makes at() throw, 0 included, since it
// wraps to a huge index.
TKvTableColumn& TKvTableModel::EditCol(int col)
{
    return FColumns.at(size_t(col - 1));
}

void TKvTableModel::ColumnsChanged()
{
    Reset();
    if (FObserver)
        FObserver->AfterReset();
}

void TKvTableModel::SetColumnWidth(int col, int width)
{
    if (HasCol(col))
        FColumns[size_t(col - 1)].Width = width;
}

int TKvTableModel::VisibleColCount() const
{
    return int(std::count_if(FColumns.begin(), FColumns.end(), [](const TKvTableColumn& c) { return c.Visible; }));
}

// Counts the visible columns up to and including col. With column 2 of 3 hidden, columns 1, 2 and
// 3 give 1, 1 and 2, so a hidden column yields the index of its nearest visible neighbour on the
// left, or 0 without one.
int TKvTableModel::RealColumn2VisibleColumnIndex(int col) const
{
    int n = 0;
    for (int c = 1; c <= std::min(col, ColCount()); ++c)
        if (Col(c).Visible)
            ++n;
    return n;
}

int TKvTableModel::VisibleColumn2RealColumnIndex(int visibleCol) const
{
    int n = 0;
    // The counter advances only on visible columns, as && skips the increment for hidden ones.
    // With column 2 of 3 hidden, visible index 2 returns 3.
    for (int c = 1; c <= ColCount(); ++c)
        if (Col(c).Visible && ++n == visibleCol)
            return c;
    return -1;
}

void TKvTableModel::SetRowCount(int count)
{
    count = std::max(count, 0);
    if (count > RowCount()) {
        InsertRows(RowCount() + 1, count - RowCount());
        return;
    }
    // Shrinking removes rows from the end one at a time, so DeleteRow notifies the observer and
    // corrects the current row for each: from 5 rows to 3, row 5 goes first, then row 4.
    while (RowCount() > count)
        DeleteRow(RowCount());
}

void TKvTableModel::InsertRows(int at, int count)
{
    if (count <= 0)
        return;
    at = std::clamp(at, 1, RowCount() + 1);
    if (FObserver)
        FObserver->BeforeRowsInserted(at, count);
    // The blank row gets its cells before it is copied in, which keeps one cell per column.
    TKvTableRow blank;
    blank.Cells.resize(FColumns.size());
    FRows.insert(FRows.begin() + (at - 1), size_t(count), blank);
    // The current cell stays with its content: with row 3 current, inserting two rows at 2 makes
    // it 5. An append moves a current insertion row along too, so it remains the insertion row.
    if (FCurrentRow >= at)
        FCurrentRow += count;
    if (FObserver)
        FObserver->AfterRowsInserted();
}

void TKvTableModel::DeleteRow(int row)
{
    if (!HasRow(row))
        return;
    if (FObserver)
        FObserver->BeforeRowRemoved(row);
    FRows.erase(FRows.begin() + (row - 1));
    // A current row below the deleted one moves up with its content. If the current row itself
    // goes, its number stays and the next row takes over; only at the end of the table does it
    // step back, as when row 5 of 5 is deleted without an insertion row and 4 becomes current.
    if (FCurrentRow > row || FCurrentRow > RowCount() + InsertionRowCount())
        --FCurrentRow;
    if (FCurrentRow == 0 && RowCount() > 0)
        FCurrentRow = 1;
    if (FCurrentRow == 0)
        FCurrentCol = 0;
    FSelection = {};
    if (FObserver)
        FObserver->AfterRowRemoved();
}

void TKvTableModel::SetRowTypes(int row, TKvButtonType button, TKvControlType control)
{
    if (!HasRow(row))
        return;
    FRows[size_t(row - 1)].ButtonType = button;
    FRows[size_t(row - 1)].ControlType = control;
}

const TKvTableCell* TKvTableModel::Cell(int col, int row) const
{
    if (!HasCol(col) || !HasRow(row))
        return nullptr;
    return &FRows[size_t(row - 1)].Cells[size_t(col - 1)];
}

QString TKvTableModel::CellText(int col, int row) const
{
    const TKvTableCell* c = Cell(col, row);
    return c ? c->Text : QString();
}

void TKvTableModel::SetCellText(int col, int row, const QString& text)
{
    if (!HasCol(col) || !HasRow(row))
        return;
    QString& t = FRows[size_t(row - 1)].Cells[size_t(col - 1)].Text;
    // Writing the same text again sends no notification.
    if (t == text)
        return;
    t = text;
    if (FObserver)
        FObserver->CellChanged(col, row);
}

void TKvTableModel::SetCellTypes(int col, int row, TKvButtonType button, TKvControlType control)
{
    if (!HasCol(col) || !HasRow(row))
        return;
    TKvTableCell& c = FRows[size_t(row - 1)].Cells[size_t(col - 1)];
    c.ButtonType = button;
    c.ControlType = control;
    if (FObserver)
        FObserver->CellChanged(col, row);
}

void TKvTableModel::SetCellChoices(int col, int row, const QStringList& choices)
{
    if (HasCol(col) && HasRow(row))
        FRows[size_t(row - 1)].Cells[size_t(col - 1)].Choices = choices;
}

void TKvTableModel::SetCellReadOnly(int col, int row, bool readOnly)
{
    if (!HasCol(col) || !HasRow(row))
        return;
    FRows[size_t(row - 1)].Cells[size_t(col - 1)].ReadOnly = readOnly;
    if (FObserver)
        FObserver->CellChanged(col, row);
}

bool TKvTableModel::CellReadOnly(int col, int row) const
{
    if (FMode == TKvGridMode::Browse || !HasCol(col))
        return true;
    if (Col(col).ReadOnly)
        return true;
    // The insertion row has no stored cell, so there only the mode and the column decide.
    const TKvTableCell* c = Cell(col, row);
    return c && c->ReadOnly;
}

TKvButtonType TKvTableModel::EffectiveButtonType(int col, int row) const
{
    if (!HasCol(col))
        return TKvButtonType::Default;
    const TKvTableCell* c = Cell(col, row);
    if (c && c->ButtonType != TKvButtonType::Default)
        return c->ButtonType;
    if (RowsOnTop && HasRow(row))
        return RowButtonType(row);
    return Col(col).ButtonType;
}

TKvControlType TKvTableModel::EffectiveControlType(int col, int row) const
{
    if (!HasCol(col))
        return TKvControlType::Text;
    const TKvTableCell* c = Cell(col, row);
    if (c && c->ControlType != TKvControlType::Default)
        return c->ControlType;
    if (Col(col).ControlType != TKvControlType::Default)
        return Col(col).ControlType;
    if (HasRow(row) && RowControlType(row) != TKvControlType::Default)
        return RowControlType(row);
    return TKvControlType::Text;
}

const QStringList* TKvTableModel::ChoicesOf(int col, int row) const
{
    if (!HasCol(col))
        return nullptr;
    // The column is asked first: in a combo column its list applies even to cells that have
    // choices of their own.
    if (Col(col).ButtonType == TKvButtonType::Combo)
        return &Col(col).Choices;
    const TKvTableCell* c = Cell(col, row);
    if (c && c->ButtonType == TKvButtonType::Combo)
        return &c->Choices;
    return nullptr;
}

void TKvTableModel::SetMode(TKvGridMode mode)
{
    if (mode == FMode)
        return;
    const bool wasShown = InsertionRowCount() == 1;
    const bool shown = mode == TKvGridMode::EditInsert;
    // Browse and Edit both lack the insertion row, so switching between them leaves the row count
    // alone.
    if (wasShown == shown || !FObserver) {
        // Only the editability changes: the view is rebuilt.
        Reset();
        FMode = mode;
        if (FObserver)
            FObserver->AfterReset();
        return;
    }
    // The insertion row is announced as an ordinary row after the last one. FMode changes between
    // the two calls because InsertionRowCount is derived from it.
    if (shown) {
        FObserver->BeforeRowsInserted(RowCount() + 1, 1);
        FMode = mode;
        FObserver->AfterRowsInserted();
    } else {
        FObserver->BeforeRowRemoved(RowCount() + 1);
        FMode = mode;
        // A current cell on the vanishing insertion row falls back to the last data row.
        if (FCurrentRow > RowCount())
            FCurrentRow = RowCount();
        FObserver->AfterRowRemoved();
    }
}

void TKvTableModel::SetCurrent(int col, int row)
{
    FCurrentCol = std::clamp(col, 0, ColCount());
    // The insertion row counts as a valid position: with 4 rows in edit-insert mode, row 9 becomes
    // 5.
    FCurrentRow = std::clamp(row, 0, RowCount() + InsertionRowCount());
    // Row and column are either both set or both 0, so a request for column 0 in row 5 clears the
    // current cell.
    if (FCurrentRow == 0 || FCurrentCol == 0)
        FCurrentRow = FCurrentCol = 0;
    if (FObserver)
        FObserver->CurrentChanged();
}

void TKvTableModel::SetSelection(const TKvTableSelection& selection)
{
    FSelection = selection;
    if (FObserver)
        FObserver->SelectionChanged();
}

void TKvTableModel::SelectCell(int col, int row)
{
    TKvTableSelection s;
    s.kind = TKvTableSelection::Kind::Cells;
    s.Left = s.Right = col;
    s.Top = s.Bottom = row;
    // The observer hears of the new selection while the previous cell is still current; SetCurrent
    // then sends the second notification.
    FSelection = s;
    if (FObserver)
        FObserver->SelectionChanged();
    SetCurrent(col, row);
}

void TKvTableModel::ClearSelectionMarks()
{
    SetSelection({});
}

// The binary search relies on Columns being ascending; SetSelection stores the list as given, so
// its caller must sort it.
bool TKvTableModel::IsColumnSelected(int col) const
{
    return FSelection.kind == TKvTableSelection::Kind::Columns
           && std::binary_search(FSelection.Columns.begin(), FSelection.Columns.end(), col);
}
