// The generic table dialog's rows (add, insert, delete with hooks, the blank row on leaving the
// grid), the index column, the tool buttons' states with the grid mode, and the sizing.
#include "tables/dialogs/TKvTableDlg.h"

#include "library/base/KvNumFormat.h"
#include "tables/dialogs/TKvTableTexts.h"

#include <QLayout>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// Adds, inserts and deletes rows, numbers the index column, sets the buttons and the grid mode,
// and fits the dialog and the table to each other. AddRow and InsertRowAt append a row at the end
// and fill rows with CopyRowCells, starting past the index column; the current row is set before
// AfterNewRow, which scrolls to it. TypeIntoInsertionRow keeps a new row only if the typed text
// passes its checks. SizeDialogToTable makes the dialog follow the column widths, while
// SizeTableToDialog gives spare width to the last visible column.
void CopyRowCells(TKvTableModel& table, int from, int to, int firstCol)
{
    for (int c = firstCol; c <= table.ColCount(); ++c)
        table.SetCellText(c, to, table.CellText(c, from));
}

}  // namespace

// ---- Rows ---------------------------------------------------------------------------------------

void TKvTableDlg::AddRow()
{
    const int remembered = FTable.CurrentRow();
    FTable.InsertRows(FTable.RowCount() + 1, 1);
    const int newRow = FTable.RowCount();
    FTable.SetCurrent(std::max(FTable.CurrentCol(), FirstColumnAfterIndex()), newRow);
    TableTopGrid->SetCellFocus();
    // With 5 rows and the insertion row current, remembered and newRow are both 6 and there is
    // nothing to copy. With row 2 current, row 6 starts with the texts of row 2.
    if (FTable.HasRow(remembered) && remembered != newRow)
        CopyRowCells(FTable, remembered, newRow, FirstColumnAfterIndex());
    if (newRow == 1 && FTable.RowCount() == 1)
        ApplyDefaults();
    AfterNewRow();
}

void TKvTableDlg::InsertRow()
{
    InsertRowAt(FTable.CurrentRow());
    TableTopGrid->SetCellFocus();
}

void TKvTableDlg::InsertRowAt(int row)
{
    if (row > 0) {
        // The table grows by one row; the rows from `row` down move one place, so that `row`
        // and the row below it hold the same texts.
        FTable.InsertRows(FTable.RowCount() + 1, 1);
        // From the bottom up, so that each row is read before it is overwritten: with 4 rows and
        // row 2, row 5 takes 4, 4 takes 3 and 3 takes 2. Downwards, the texts of row 2 would end
        // up in all of them.
        for (int r = FTable.RowCount(); r > row; --r)
            CopyRowCells(FTable, r - 1, r, FirstColumnAfterIndex());
        FTable.SetCurrent(FTable.CurrentCol(), row);
    }
    AfterNewRow();
}

void TKvTableDlg::DeleteRows()
{
    // A copy, because deleting rows can change the selection that s refers to.
    std::vector<int> rows;
    const TKvTableSelection& s = FTable.Selection();
    if (s.kind == TKvTableSelection::Kind::Rows)
        rows = s.Rows;
    else if (FTable.HasRow(FTable.CurrentRow()))
        rows.push_back(FTable.CurrentRow());
    if (rows.empty())
        return;
    // All rows are asked before one is deleted, so a refusal leaves the table as it was.
    for (int r : rows)
        if (!CanDeleteRow(r))
            throw EKvTableError(FRowDeleteErrorMessage);
    BeforeDeleteRows(rows);
    // Highest row first, so that the numbers still to come stay right: with 2 and 4, deleting 2
    // first would make the old row 5 number 4.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        FTable.DeleteRow(*it);
    AfterDeleteRows(rows);
}

void TKvTableDlg::BeforeDeleteRows(const std::vector<int>&) {}
void TKvTableDlg::AfterDeleteRows(const std::vector<int>&) {}
void TKvTableDlg::FillColumn(int, int) {}
void TKvTableDlg::DeleteRegion(const TGridRect&) {}
void TKvTableDlg::ApplyDefaults() {}

bool TKvTableDlg::CanDeleteRow(int row)
{
    // Filled in even though the answer is yes: DeleteRows throws this text when the answer is no.
    FRowDeleteErrorMessage = kvtable::Text(kvtable::tslCannotDeleteRow, {row});
    return true;
}

void TKvTableDlg::AfterNewRow()
{
    const int row = FTable.CurrentRow();
    const int col = std::max(FTable.CurrentCol(), 1);
    if (row > 0 && FTable.HasCol(col))
        TableTopGrid->scrollTo(TableTopGrid->ItemModel()->index(row - 1, col - 1));
}

void TKvTableDlg::DeleteEmptyRow()
{
    const int row = FTable.CurrentRow();
    if (!FTable.HasRow(row))
        return;
    // Spaces count as empty and hidden columns are not looked at, so a row with text only in a
    // hidden column is deleted too.
    for (int c = FirstColumnAfterIndex(); c <= FTable.ColCount(); ++c)
        if (FTable.Col(c).Visible && !FTable.CellText(c, row).trimmed().isEmpty())
            return;
    if (FTable.RowCount() > FMinRows)
        FTable.DeleteRow(row);
}

void TKvTableDlg::TableTopGridExit()
{
    DeleteEmptyRow();
}

void TKvTableDlg::TableTopGridInsertRow(int row, bool byUser)
{
    SetControlStates();
    FTable.SetCurrent(std::max(FTable.CurrentCol(), 1), row);
    if (byUser)
        AfterNewRow();
}

void TKvTableDlg::TypeIntoInsertionRow(int col, int row, const QString& text)
{
    TableTopGrid->ItemModel()->ConvertInsertionRow();
    FTable.SetCellText(col, row, text);
    QString checked;
    try {
        CheckStorableText(col, row);
        // The qualified name calls this class's own handler, even if a derived class has another.
        TKvTableDlg::TableTopGridEndCellEdit(col, row);
        checked = FTable.CellText(col, row);
    } catch (...) {
        FTable.DeleteRow(row);
        FTable.SetCurrent(col, row);
        throw;
    }
    // Emptied again so that the new-row step sees a blank row; the checked text then goes in as an
    // ordinary edit.
    FTable.SetCellText(col, row, QString());
    TableTopGridInsertRow(row, true);
    if (!FTable.HasRow(row))
        return;
    const QString before = FTable.CellText(col, row);
    FTable.SetCellText(col, row, checked);
    EndCellEdit(col, row, before);
}

int TKvTableDlg::HighestNumberInTableColumn(int col)
{
    // Starts at 1, so an empty column or one with only negative numbers gives 1; texts that are no
    // number are passed over.
    int highest = 1;
    for (int r = 1; r <= FTable.RowCount(); ++r) {
        std::int32_t v = 0;
        const QString text = FTable.CellText(col, r).trimmed();
        if (!text.isEmpty() && TextToInt(text.toStdString(), v))
            highest = std::max(highest, int(v));
    }
    return highest;
}

// ---- Index column -------------------------------------------------------------------------------

void TKvTableDlg::InitIndexColumn()
{
    if (!FHasIndexColumn || !FTable.HasCol(1))
        return;
    TKvTableColumn& c = FTable.EditCol(1);
    c.ReadOnly = true;
    c.Width = 33;
    c.Raised = true;
    c.Alignment = TKvAlignment::Right;
    FTable.ColumnsChanged();
}

void TKvTableDlg::NumberIndexColumn()
{
    if (!FHasIndexColumn || FSuspendIndexColumnUpdate || !FTable.HasCol(1))
        return;
    const int rows = FTable.RowCount();
    // Upwards, 4 rows get 4, 3, 2, 1; otherwise 1, 2, 3, 4.
    for (int i = 1; i <= rows; ++i)
        FTable.SetCellText(1, i, QString::number(FIndexUpwards ? rows - i + 1 : i));
}

// ---- Control states -----------------------------------------------------------------------------

void TKvTableDlg::SetControlStates()
{
    const bool enabled = TableTopGrid->isEnabled();
    const int rows = FTable.RowCount();
    const bool base = enabled && (FTable.InsertionRowCount() == 1 || FTable.CurrentRow() == rows);
    AddRowToolButton->setEnabled(base && rows < FMaxRows);
    InsertRowToolButton->setEnabled(base && 0 < rows && rows < FMaxRows);
    const TKvTableSelection& s = FTable.Selection();
    // The button is off when a deletion would go below FMinRows: with 5 rows, a minimum of 2 and 3
    // rows selected, 5 - 3 = 2 is still enough.
    if (s.kind == TKvTableSelection::Kind::Rows)
        DeleteRowToolButton->setEnabled(enabled && rows - int(s.Rows.size()) >= FMinRows);
    else
        DeleteRowToolButton->setEnabled(enabled && rows > FMinRows);
    const bool selection = IsSelectionAvailable();
    CutToolButton->setEnabled(selection && !FTableReadOnly);
    CopyToolButton->setEnabled(selection);
    CopyWithHeadersToolButton->setEnabled(selection);
    PasteToolButton->setEnabled(enabled && !FTableReadOnly);
    if (FTableReadOnly) {
        FTable.SetMode(TKvGridMode::Browse);
    } else {
        // Only in EditInsert does the insertion row accept typing, so a full table gets Edit.
        FTable.SetMode(rows < FMaxRows ? TKvGridMode::EditInsert : TKvGridMode::Edit);
        SetToolRowPanelVisible(FMaxRows != FMinRows || FMaxRows < 0);
    }
}

// ---- Sizing -------------------------------------------------------------------------------------

int TKvTableDlg::GetFullTableWidth() const
{
    int width = FTabControlVisible ? 12 : 5;
    width += TableTopGrid->RowBarWidth();
    if (TableTopGrid->VertScrollBarShown() || FReserveSpaceForVertScrollBar)
        width += TableTopGrid->VertScrollBarWidth();
    for (int c = 1; c <= FTable.ColCount(); ++c)
        if (FTable.Col(c).Visible)
            width += FTable.Col(c).Width;
    return width;
}

int TKvTableDlg::GetFullTableHeight() const
{
    const int rows = FTable.RowCount() + FTable.InsertionRowCount();
    return TableTopGrid->HeadingHeight() + rows * TableTopGrid->DefaultRowHeight();
}

void TKvTableDlg::SizeDialogToTable()
{
    if (!FAutoSizing)
        return;
    int w = GetFullTableWidth() + FDialogDiffWidth;
    if (GetIsDialog())
        w = std::max(w, AlignPanel()->width());
    resize(w, height());
}

void TKvTableDlg::SizeDialogHeightToTable()
{
    FDialogDiffHeight = height() - TableTopGrid->viewport()->height();
    resize(width(), GetFullTableHeight() + FDialogDiffHeight);
}

void TKvTableDlg::SizeTableToDialog()
{
    if (!FAutoGridSizing || FTable.VisibleColCount() == 0)
        return;
    const int last = FTable.VisibleColumn2RealColumnIndex(FTable.VisibleColCount());
    // A dialog of 600, FDialogDiffWidth 20, a table of 500 and a last column of 100 give 100 + 80
    // = 180. At a dialog width of 480 the result is 60, and the column stays as it is.
    const int newWidth = FTable.Col(last).Width + (width() - FDialogDiffWidth - GetFullTableWidth());
    if (newWidth > 80) {
        FTable.SetColumnWidth(last, newWidth);
        // SyncColumns works with FSyncing set, so this raises no ColResized, which would size the
        // dialog in turn.
        TableTopGrid->SyncColumns();
    }
}

void TKvTableDlg::SizeMainPanel()
{
    if (!GetIsDialog())
        return;
    ClientArea()->layout()->setContentsMargins(8, 8, 8, 8);
}

void TKvTableDlg::SetIsDialog(bool value)
{
    TKvDialog::SetIsDialog(value);
    if (value)
        SizeMainPanel();
    else
        ClientArea()->layout()->setContentsMargins(0, 0, 0, 0);
}

void TKvTableDlg::FormResize()
{
    if (GetIsDialog() && width() < AlignPanel()->width())
        resize(AlignPanel()->width(), height());
    SizeMainPanel();
    SizeTableToDialog();
}

void TKvTableDlg::resizeEvent(QResizeEvent* event)
{
    TKvDialog::resizeEvent(event);
    if (FShown)
        FormResize();
}

void TKvTableDlg::TableTopGridColResized(int)
{
    // Widths that change while the dialog is still being shown do not change its size.
    if (FormShowFinished())
        SizeDialogToTable();
}
