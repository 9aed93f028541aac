// The generic table dialog's clipboard operations: the selected region in visible columns, copy
// with or without headings, cut, and paste at the selection or the current cell.
#include "tables/dialogs/TKvTableDlg.h"

#include "library/base/KvNumFormat.h"

#include <algorithm>

// Carries cell texts between the table and the clipboard through a TKvTransferGrid, which gets a
// region and callbacks into the dialog. Regions count columns as shown, from 1, so the callbacks
// turn a column into a real one before they touch FTable. Copy and cut take their region from
// DetermineSelection; paste takes only a start cell from it, or from the current cell. While
// pasting, HandleCellValueUpdate adds rows and checks texts cell by cell, and keeps the last row
// that did not fit in FLastRowNotPasted, which Paste reports once the rest is in.
TGridRect TKvTableDlg::DetermineSelection() const
{
    const TKvTableSelection& s = FTable.Selection();
    TGridRect region;
    switch (s.kind) {
    case TKvTableSelection::Kind::Columns:
        // front() and back() need a filled list in ascending order, for columns here and rows
        // below; PullSelection in the grid sorts both before it stores them.
        region.Left = FTable.RealColumn2VisibleColumnIndex(s.Columns.front());
        region.Right = FTable.RealColumn2VisibleColumnIndex(s.Columns.back());
        region.Top = 1;
        region.Bottom = FTable.RowCount();
        break;
    case TKvTableSelection::Kind::Rows:
        region.Left = 1;
        region.Right = FTable.VisibleColCount();
        region.Top = s.Rows.front();
        region.Bottom = s.Rows.back();
        break;
    case TKvTableSelection::Kind::Cells:
        region.Left = FTable.RealColumn2VisibleColumnIndex(s.Left);
        region.Right = FTable.RealColumn2VisibleColumnIndex(s.Right);
        region.Top = s.Top;
        region.Bottom = s.Bottom;
        break;
    case TKvTableSelection::Kind::None:
        break;
    }
    return region;
}

// With no selection the region keeps its default value, so comparing with a default TGridRect
// tells whether there is one.
bool TKvTableDlg::IsSelectionAvailable() const
{
    return !(DetermineSelection() == TGridRect{});
}

void TKvTableDlg::CopySelection(const TGridRect& region, bool includeHeaders)
{
    TKvTransferGrid transfer;
    transfer.UseRegion = true;
    transfer.RowStart = region.Top;
    transfer.RowEnd = region.Bottom;
    transfer.ColumnStart = region.Left;
    transfer.ColumnEnd = region.Right;
    transfer.IncludeHeaders = includeHeaders;
    transfer.OnHeaderRequest = [this](TKvTransferGrid& t, int col, QString& h) { HandleHeaderRequest(t, col, h); };
    transfer.OnCellValueRequest = [this](TKvTransferGrid& t, int row, int col, QString& v) {
        HandleCellValueRequest(t, row, col, v);
    };
    transfer.CopyToClipboard();
}

void TKvTableDlg::CopySelectedRegion(bool includeHeaders)
{
    CopySelection(DetermineSelection(), includeHeaders);
}

void TKvTableDlg::CutSelectedRegion()
{
    // Worked out once and used for both steps. The copy reads the cells through callbacks, so
    // clearing must wait until it is done.
    const TGridRect region = DetermineSelection();
    CopySelection(region, false);
    ClearSelection(region);
}

void TKvTableDlg::ClearSelection(const TGridRect& region)
{
    if (region == TGridRect{})
        return;
    for (int r = region.Top; r <= region.Bottom; ++r)
        for (int v = region.Left; v <= region.Right; ++v) {
            const int c = FTable.VisibleColumn2RealColumnIndex(v);
            // A read-only column inside the region is copied by a cut but keeps its texts.
            if (c > 0 && !FTable.Col(c).ReadOnly)
                FTable.SetCellText(c, r, QString());
        }
}

void TKvTableDlg::HandleHeaderRequest(TKvTransferGrid&, int col, QString& heading)
{
    const int c = FTable.VisibleColumn2RealColumnIndex(col);
    heading = c > 0 ? FTable.Col(c).Heading : QString();
}

void TKvTableDlg::HandleCellValueRequest(TKvTransferGrid&, int row, int col, QString& value)
{
    value = FTable.CellText(FTable.VisibleColumn2RealColumnIndex(col), row);
}

void TKvTableDlg::HandleColumnPropertiesRequest(TKvTransferGrid&, int col, TColumnProperties& properties)
{
    properties = 0;
    const int c = FTable.VisibleColumn2RealColumnIndex(col);
    if (c < 1)
        return;
    if (FTable.IsColumnSelected(c))
        properties |= unsigned(TColumnProperty::cpSelected);
    if (FTable.Col(c).ReadOnly)
        properties |= unsigned(TColumnProperty::cpReadOnly);
}

void TKvTableDlg::Paste()
{
    const TGridRect region = DetermineSelection();
    int col = 0;
    int row = 0;
    if (!(region == TGridRect{})) {
        col = std::min(region.Left, region.Right);
        row = std::min(region.Top, region.Bottom);
    } else {
        col = FTable.RealColumn2VisibleColumnIndex(FTable.CurrentCol());
        row = FTable.CurrentRow();
    }
    if (FHasIndexColumn) {
        // The dialog numbers the index column itself, so a paste that starts there begins one
        // further: col 1 sets the flag and becomes 2. The flag must be set before col is raised.
        FIndexColumnInPaste = col == 1;
        col = std::max(col, 2);
    } else {
        FIndexColumnInPaste = false;
        col = std::max(col, 1);
    }
    Paste(col, std::max(row, 1));
}

void TKvTableDlg::Paste(int col, int row)
{
    // The index column is numbered once, at the end, also when the paste fails.
    struct TResume {
        TKvTableDlg& dlg;
        ~TResume()
        {
            // Cleared first, because NumberIndexColumn returns at once while the flag is set.
            dlg.FSuspendIndexColumnUpdate = false;
            dlg.NumberIndexColumn();
        }
    } resume{*this};
    FSuspendIndexColumnUpdate = true;
    // Reset for each paste, or an earlier overflow would be reported again.
    FLastRowNotPasted = 0;
    TKvTransferGrid transfer;
    transfer.UseRegion = true;
    transfer.RowStart = row;
    transfer.ColumnStart = col;
    transfer.OnCellValueUpdate = [this](TKvTransferGrid& t, int r, int c, const QString& v) {
        HandleCellValueUpdate(t, r, c, v);
    };
    transfer.OnColumnPropertiesRequest = [this](TKvTransferGrid& t, int c, TColumnProperties& p) {
        HandleColumnPropertiesRequest(t, c, p);
    };
    transfer.CopyFromClipboard(FIndexColumnInPaste);
    if (FLastRowNotPasted > 0)
        throw EKvTableError(QStringLiteral("Deze tabel heeft ten hoogste %1 rijen; de rijen %2 tot en met %3 van de "
                                           "geplakte tekst zijn niet geplakt.")
                                .arg(FMaxRows)
                                .arg(FMaxRows - row + 2)
                                .arg(FLastRowNotPasted - row + 1));
}

void TKvTableDlg::HandleCellValueUpdate(TKvTransferGrid&, int row, int col, const QString& value)
{
    const int c = FTable.VisibleColumn2RealColumnIndex(col);
    if (c < 1)
        return;
    // Grows one row at a time, up to FMaxRows. The new row is made current before AfterNewRow,
    // which works on the current row.
    while (row > FTable.RowCount() && FTable.RowCount() < FMaxRows) {
        FTable.InsertRows(FTable.RowCount() + 1, 1);
        FTable.SetCurrent(c, FTable.RowCount());
        AfterNewRow();
    }
    if (!FTable.HasRow(row)) {
        FLastRowNotPasted = std::max(FLastRowNotPasted, row);
        return;
    }
    const QString before = FTable.CellText(c, row);
    const TKvControlType control = ResolveCellControlType(c, row);
    if (control == TKvControlType::Check) {
        std::int32_t v = 0;
        // A check cell stores only 1 or 0: a 3 with spaces around it becomes 1, an x becomes 0.
        FTable.SetCellText(c, row, TextToInt(value.trimmed().toStdString(), v) && v != 0 ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"));
    } else {
        FTable.SetCellText(c, row, value);
    }
    // A text that is not among the choices gives way to the first choice, up to its first tab.
    if (FTable.Col(c).ButtonType == TKvButtonType::Combo && IndexOfComboBoxInCell(c, row) == -1
        && !FTable.Col(c).Choices.isEmpty())
        FTable.SetCellText(c, row, FTable.Col(c).Choices.first().section(u'\t', 0, 0));
    if (control == TKvControlType::Text) {
        try {
            CheckStorableText(c, row);
            const TKvButtonType button = GetCellButtonType(c, row);
            if (button == TKvButtonType::Normal || button == TKvButtonType::None)
                ValidateCell(c, row, true);
            FormatCell(c, row);
        } catch (const EKvTableError&) {
            FTable.SetCellText(c, row, before);  // a pasted text that is no number is not kept
            throw;
        }
    }
}
