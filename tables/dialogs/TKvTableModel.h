// The data of the generic table dialog, without any widget: typed columns (heading, number mask,
// visibility, read-only state, button and control type, choice list, width), rows of cell texts
// with per-cell types, the grid mode with its insertion row, the selection and the current cell.
// Columns and rows are numbered from 1; a view follows the model through its observer.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

enum class TKvButtonType { Combo, Normal, None, Default, VertSpin, HorzSpin, DateTimeDropDown, DateTimePopup };
enum class TKvControlType { None, Text, Check, Picture, Memo, Default };
enum class TKvGridMode { Browse, Edit, EditInsert };
// The three number masks of a column; None holds text or choices and is never formatted.
enum class TKvNumberMask { None, Float, Int, Expo };
enum class TKvAlignment { Left, Right, Center };

struct TKvTableColumn {
    QString Heading;  // lines separated by CR
    TKvNumberMask Mask = TKvNumberMask::None;
    int MaxLength = 0;  // longest text that can be typed; 0 for no limit
    bool Visible = true;
    bool ReadOnly = false;
    bool Raised = false;  // drawn 3-D, as the index column
    bool ButtonFace = false;  // shaded in the button-face colour: a column the user cannot edit
    TKvButtonType ButtonType = TKvButtonType::None;
    TKvControlType ControlType = TKvControlType::Default;
    QStringList Choices;
    int Width = 128;
    TKvAlignment Alignment = TKvAlignment::Left;
};

struct TKvTableCell {
    QString Text;
    TKvButtonType ButtonType = TKvButtonType::Default;
    TKvControlType ControlType = TKvControlType::Default;
    QStringList Choices;
    bool ReadOnly = false;
};

struct TKvTableRow {
    std::vector<TKvTableCell> Cells;  // one per column
    TKvButtonType ButtonType = TKvButtonType::Default;
    TKvControlType ControlType = TKvControlType::Default;
};

// What is selected: whole columns, whole rows, or one range of cells (data column numbers).
struct TKvTableSelection {
    enum class Kind { None, Cells, Rows, Columns };
    Kind kind = Kind::None;
    std::vector<int> Rows;     // ascending, for Kind::Rows
    std::vector<int> Columns;  // ascending, for Kind::Columns
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // for Kind::Cells
};

// A rectangle of cells by its first and last column and row; all 0 for none.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

// Told about every change, so that a view can follow. Row numbers are data rows from 1.
class IKvTableObserver {
public:
    virtual ~IKvTableObserver() = default;
    virtual void BeforeRowsInserted(int first, int count) = 0;
    virtual void AfterRowsInserted() = 0;
    virtual void BeforeRowRemoved(int row) = 0;
    virtual void AfterRowRemoved() = 0;
    virtual void BeforeReset() = 0;
    virtual void AfterReset() = 0;
    virtual void CellChanged(int col, int row) = 0;
    virtual void SelectionChanged() = 0;
    virtual void CurrentChanged() = 0;
};

class TKvTableModel {
public:
    void SetObserver(IKvTableObserver* observer) { FObserver = observer; }

    // Columns.
    int ColCount() const { return int(FColumns.size()); }
    void SetColCount(int count);
    const TKvTableColumn& Col(int col) const { return FColumns.at(size_t(col - 1)); }
    // Changes a column's definition; the view is rebuilt.
    TKvTableColumn& EditCol(int col);
    void ColumnsChanged();
    bool HasCol(int col) const { return col >= 1 && col <= ColCount(); }
    void SetColumnWidth(int col, int width);  // the user resized it: no rebuild

    // Visible columns: 1 .. VisibleColCount, left to right over visible columns.
    int VisibleColCount() const;
    int RealColumn2VisibleColumnIndex(int col) const;
    int VisibleColumn2RealColumnIndex(int visibleCol) const;  // -1 when there is none

    // Rows.
    int RowCount() const { return int(FRows.size()); }
    void SetRowCount(int count);
    void InsertRows(int at, int count);  // before row `at`; at = RowCount() + 1 appends
    void DeleteRow(int row);
    bool HasRow(int row) const { return row >= 1 && row <= RowCount(); }
    TKvButtonType RowButtonType(int row) const { return FRows.at(size_t(row - 1)).ButtonType; }
    TKvControlType RowControlType(int row) const { return FRows.at(size_t(row - 1)).ControlType; }
    void SetRowTypes(int row, TKvButtonType button, TKvControlType control);
    // Whether a row's types take precedence over its columns'.
    bool RowsOnTop = false;

    // Cells; outside the table a cell reads as empty and writes do nothing.
    QString CellText(int col, int row) const;
    void SetCellText(int col, int row, const QString& text);
    const TKvTableCell* Cell(int col, int row) const;
    void SetCellTypes(int col, int row, TKvButtonType button, TKvControlType control);
    void SetCellChoices(int col, int row, const QStringList& choices);
    void SetCellReadOnly(int col, int row, bool readOnly);
    // Read-only column, read-only cell or a table in browse mode.
    bool CellReadOnly(int col, int row) const;
    // The cell's own button type; when default, the row's (rows on top) or else the column's.
    TKvButtonType EffectiveButtonType(int col, int row) const;
    // The cell's own control type; when default the column's, then the row's, then text.
    TKvControlType EffectiveControlType(int col, int row) const;
    // The choice list that applies to a cell: its own when only the cell is a combo, else the column's.
    const QStringList* ChoicesOf(int col, int row) const;

    // Grid mode: edit-insert shows an empty insertion row below the last row.
    TKvGridMode Mode() const { return FMode; }
    void SetMode(TKvGridMode mode);
    int InsertionRowCount() const { return FMode == TKvGridMode::EditInsert ? 1 : 0; }

    // Current cell; 0 when there is none. The insertion row is row RowCount() + 1.
    int CurrentCol() const { return FCurrentCol; }
    int CurrentRow() const { return FCurrentRow; }
    void SetCurrent(int col, int row);

    const TKvTableSelection& Selection() const { return FSelection; }
    void SetSelection(const TKvTableSelection& selection);
    void SelectCell(int col, int row);  // a one-cell range, made current
    void ClearSelectionMarks();
    bool IsColumnSelected(int col) const;

private:
    void Reset();

    std::vector<TKvTableColumn> FColumns;
    std::vector<TKvTableRow> FRows;
    TKvGridMode FMode = TKvGridMode::Edit;
    int FCurrentCol = 0;
    int FCurrentRow = 0;
    TKvTableSelection FSelection;
    IKvTableObserver* FObserver = nullptr;
};
