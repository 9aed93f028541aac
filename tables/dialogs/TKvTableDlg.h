// The generic table dialog: a form around one editable grid whose columns, rows and contents a
// descendant defines. It owns the per-column number formats and limits, the validation and
// re-formatting of edited cells, the index column, adding, inserting and deleting rows with hooks,
// the checks run before data is accepted, the tool buttons' states, sizing, and clipboard copy,
// cut and paste of cell regions. Descendants fill the grid in FillTableFromData and read it back
// in ReadDataFromTable.
#pragma once

#include "library/KvError.h"
#include "library/gui/TKvDialog.h"
#include "tables/dialogs/TKvTableGrid.h"
#include "tables/dialogs/TKvTableModel.h"
#include "tables/dialogs/TKvTransferGrid.h"

#include <array>
#include <vector>

class QTabBar;
class QToolButton;
class TKvParameters;

class EKvTableError : public EKvError {
    using EKvError::EKvError;
};

class TKvTableDlg : public TKvDialog {
    Q_OBJECT
public:
    static constexpr int kMaxColumns = 500;
    static constexpr int kHelpContext = 183;

    explicit TKvTableDlg(QWidget* owner = nullptr);
    ~TKvTableDlg() override;

    // The grid's data and its view.
    TKvTableModel& Table() { return FTable; }
    const TKvTableModel& Table() const { return FTable; }
    TKvTableGrid* TableTopGrid = nullptr;

    // Form components.
    QWidget* MainPanel = nullptr;
    QTabBar* TableTabControl = nullptr;
    QWidget* TablePanel = nullptr;
    QWidget* TableToolbar = nullptr;
    QToolButton* InsertRowToolButton = nullptr;
    QToolButton* AddRowToolButton = nullptr;
    QToolButton* DeleteRowToolButton = nullptr;
    QWidget* ToolColumnPanelSpacer = nullptr;
    QToolButton* FillToolButton = nullptr;
    QWidget* ToolEditPanelSpacer = nullptr;
    QToolButton* CutToolButton = nullptr;
    QToolButton* CopyToolButton = nullptr;
    QToolButton* CopyWithHeadersToolButton = nullptr;
    QToolButton* PasteToolButton = nullptr;

    // ---- Overridden form operations ----
    void SetStringsForLanguage() override;
    bool ValidateData() override;
    void SetIsDialog(bool value) override;
    // OK only when ValidateData passes; otherwise the dialog stays open.
    void accept() override;

    // ---- Own virtual operations ----
    virtual void CopySelection(const TGridRect& region, bool includeHeaders);
    virtual void SizeDialogToTable();
    virtual void SizeDialogHeightToTable();
    virtual void SizeTableToDialog();
    virtual void AddRow();
    virtual void InsertRowAt(int row);
    virtual void InsertRow();
    virtual void DeleteRows();
    virtual void BeforeDeleteRows(const std::vector<int>& rows);
    virtual void AfterDeleteRows(const std::vector<int>& rows);
    virtual void FillColumn(int col, int row);
    virtual void DeleteRegion(const TGridRect& region);
    virtual void SizeMainPanel();
    virtual void NumberIndexColumn();
    virtual void InitIndexColumn();
    virtual bool IsCheckColumnForEmptyCells(int col);
    virtual void HandleHeaderRequest(TKvTransferGrid& sender, int col, QString& heading);
    virtual void HandleCellValueRequest(TKvTransferGrid& sender, int row, int col, QString& value);
    virtual void HandleCellValueUpdate(TKvTransferGrid& sender, int row, int col, const QString& value);
    virtual void CheckNames();
    virtual void AfterNewRow();
    virtual void ApplyDefaults();
    virtual void Paste(int col, int row);
    virtual void Paste();
    virtual bool CanDeleteRow(int row);
    virtual int HighestNumberInTableColumn(int col);
    virtual void SetControlStates();
    virtual void FillTableFromData() = 0;
    // Runs the checks; raises EKvTableError on the first that fails.
    virtual void ReadDataFromTable();

    // ---- Creation and showing ----
    virtual void FormCreate();
    virtual void FormShow();

    // ---- Options ----
    void SetMaxRows(int n);
    void SetMinRows(int n);
    int MaxRows() const { return FMaxRows; }
    int MinRows() const { return FMinRows; }
    void SetTableReadOnly(bool value);
    bool TableReadOnly() const { return FTableReadOnly; }
    void SetTabControlVisible(bool value);
    void SetCurrentTab(int index);
    int CurrentTab() const;
    void SetTableEnabled(bool value);
    bool TableEnabled() const;
    void SetHasToolbar(bool value);
    void SetAllowCopyAndPaste(bool value);
    void SetToolRowPanelVisible(bool value);
    void SetToolColumnPanelVisible(bool value);
    void SetToolEditPanelVisible(bool value);
    void SetIsCopyWithHeadersAvailable(bool value);

    // ---- Column formats ----
    // Formats a column from a parameter definition; raises EParameterError for an unknown name.
    void FormatColumnFromParameters(int col, const TKvParameters& parameters, const QString& parameterName,
                                    bool strictlyIncreasing = false, bool increasing = false,
                                    bool directionDecreasing = false, bool overrideCheckEmptyCells = false);
    void FormatColumn(int col, int width, int decimals, double min, double max, bool strictlyIncreasing = false,
                      bool increasing = false, bool directionDecreasing = false, bool overrideCheckEmptyCells = false);
    void FormatIntColumn(int col, int width, int min, int max, bool strictlyIncreasing = false, bool increasing = false,
                         bool directionDecreasing = false, bool overrideCheckEmptyCells = false);
    void FormatExpoColumn(int col, int width, int decimals, double min, double max, bool strictlyIncreasing = false,
                          bool increasing = false, bool directionDecreasing = false,
                          bool overrideCheckEmptyCells = false);
    void FormatStringColumn(int col, int width, bool strictlyIncreasing = false, bool increasing = false,
                            bool directionDecreasing = false, bool overrideCheckEmptyCells = false);
    bool ColumnFormatted(int col) const;
    bool ColumnIntFormatted(int col) const;
    bool ColumnExpoFormatted(int col) const;

    // ---- Cells ----
    // Re-writes a cell by its column's number format.
    void FormatCell(int col, int row);
    // Checks and clamps a cell; true when it needed no change. Raises EKvTableError for text that
    // is no number (no whole number in an integer column) and leaves the cell as it is.
    bool ValidateCell(int col, int row, bool silent);
    // Refuses a text that a Windows-1252 file would not keep as it stands (EKvTableError
    // naming the column).
    void CheckStorableText(int col, int row) const;
    // The column's heading on one line ("X coördinaat (m)"), as messages name the column.
    QString ColumnName(int col) const;
    // The cell as a number; 0 for text that is no number. Never fails.
    double GetCellValue(int col, int row) const;
    // The cell as a number, strict for visible columns (EConvertError).
    double GetTableCellValue(int col, int row);
    void SetTableCellValue(int col, int row, double value);
    TKvButtonType GetCellButtonType(int col, int row) const { return FTable.EffectiveButtonType(col, row); }
    TKvControlType ResolveCellControlType(int col, int row) const { return FTable.EffectiveControlType(col, row); }
    // 0-based position of the cell's text in its choice list, or -1.
    int IndexOfComboBoxInCell(int col, int row) const;
    int FirstColumnAfterIndex() const { return FHasIndexColumn ? 2 : 1; }
    bool IsColTextOnly(int col) const;
    void AddTextOnlyCol(int col) { FTextOnlyCols.push_back(col); }

    // ---- Checks ----
    void CheckAll();
    void CheckEmptyCells();
    void CheckIncreasingColumns();

    // ---- Rows and layout ----
    virtual void DeleteEmptyRow();
    int GetFullTableWidth() const;
    int GetFullTableHeight() const;

    // ---- Clipboard ----
    // Left, Top, Right, Bottom: visible columns and rows; all 0 without a selection.
    TGridRect DetermineSelection() const;
    bool IsSelectionAvailable() const;
    void CopySelectedRegion(bool includeHeaders);
    virtual void CutSelectedRegion();
    void ClearSelection(const TGridRect& region);
    void HandleColumnPropertiesRequest(TKvTransferGrid& sender, int col, TColumnProperties& properties);

    // ---- Column settings (data column 1..500) ----
    double ColumnMin(int col) const { return FColumnMin[Slot(col)]; }
    double ColumnMax(int col) const { return FColumnMax[Slot(col)]; }
    void SetColumnMin(int col, double v) { FColumnMin[Slot(col)] = v; }
    void SetColumnMax(int col, double v) { FColumnMax[Slot(col)] = v; }
    bool ColumnIncreasing(int col) const { return FColumnIncreasing[Slot(col)]; }
    bool ColumnStrictlyIncreasing(int col) const { return FColumnStrictlyIncreasing[Slot(col)]; }
    bool ColumnDirectionDecreasing(int col) const { return FColumnDirectionDecreasing[Slot(col)]; }
    bool ColumnOverrideCheckEmptyCells(int col) const { return FColumnOverrideCheckEmptyCells[Slot(col)]; }
    void SetColumnIncreasing(int col, bool v) { FColumnIncreasing[Slot(col)] = v; }
    void SetColumnStrictlyIncreasing(int col, bool v) { FColumnStrictlyIncreasing[Slot(col)] = v; }
    void SetColumnDirectionDecreasing(int col, bool v) { FColumnDirectionDecreasing[Slot(col)] = v; }
    void SetColumnOverrideCheckEmptyCells(int col, bool v) { FColumnOverrideCheckEmptyCells[Slot(col)] = v; }
    int Precision(int col) const { return FPrecision[Slot(col)]; }
    int Digits(int col) const { return FDigits[Slot(col)]; }

    // Beeps of clamped user edits so far.
    int BeepCount() const { return FBeepCount; }

    // ---- Published fields ----
    bool FIsCopyWithHeadersAvailable = false;
    bool FTabControlVisible = false;
    bool FAutoSizing = true;
    bool FToolColumnPanelVisible = false;
    bool FToolRowPanelVisible = true;
    bool FToolEditPanelVisible = false;
    bool FSkipLastRowCheckEmptyCells = false;
    bool FAllowCopy = false;
    bool FReserveSpaceForVertScrollBar = false;
    bool FAutoGridSizing = true;
    bool FHasIndexColumn = false;
    bool FEmptyCellsNotAllowed = false;
    bool FIndexUpwards = false;
    bool FAllowCopyAndPaste = false;
    int FCheckNameOnCol = -1;
    int FDialogDiffWidth = 0;
    int FDialogDiffHeight = 0;
    int FPanelDiffWidth = 0;
    bool FCheckEmptyButtonCells = true;
    bool FSuspendIndexColumnUpdate = false;
    int FDefaultTab = -1;
    QString FRowDeleteErrorMessage;
    bool FIndexColumnInPaste = false;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool PreviewKeyPress(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Tool buttons and grid events; descendants add their step after the inherited one.
    virtual void InsertRowToolButtonClick();
    virtual void AddRowToolButtonClick();
    virtual void DeleteRowToolButtonClick();
    virtual void TableTopGridCellChanged();
    virtual void TableTopGridEndCellEdit(int col, int row);
    // A committed edit of the grid: TableTopGridEndCellEdit, and on a refused text the cell's
    // text from before the edit back.
    void EndCellEdit(int col, int row, const QString& before);
    virtual void TableTopGridInsertRow(int row, bool byUser);
    // A text typed into the insertion row: checked in a blank row of its own first, so that a text
    // the column refuses leaves the table as it was; a text it takes makes a new row (first values
    // as any new row gets them) with the text in its cell, as an edit of that cell.
    void TypeIntoInsertionRow(int col, int row, const QString& text);
    virtual void TableTopGridColResized(int col);
    virtual void TableTopGridExit();
    void TableTabControlChange(int index);
    void FormResize();

    // Runs a command of the user; a failure is shown in a message box.
    void RunCommand(const std::function<void()>& command);

    bool FTableReadOnly = false;
    int FMinRows = 0;
    int FMaxRows = -1;

private:
    static size_t Slot(int col);
    void SetNumberFormat(int col, TKvNumberMask mask, int precision, int digits, double min, double max);
    void SetColumnFlags(int col, bool strictlyIncreasing, bool increasing, bool directionDecreasing,
                        bool overrideCheckEmptyCells);
    void BuildForm();
    void UpdateToolGroups();
    // Shows a failure of a committed edit as the program shows other failures.
    void ShowFailure(const std::exception& e);
    void Beep();

    TKvTableModel FTable;
    std::array<int, kMaxColumns> FPrecision{};
    std::array<int, kMaxColumns> FDigits{};
    std::array<double, kMaxColumns> FColumnMin{};
    std::array<double, kMaxColumns> FColumnMax{};
    std::array<bool, kMaxColumns> FColumnIncreasing{};
    std::array<bool, kMaxColumns> FColumnStrictlyIncreasing{};
    std::array<bool, kMaxColumns> FColumnDirectionDecreasing{};
    std::array<bool, kMaxColumns> FColumnOverrideCheckEmptyCells{};
    std::vector<int> FTextOnlyCols;
    bool FShown = false;
    int FLastTab = 0;
    int FBeepCount = 0;
    int FLastRowNotPasted = 0;  // the last table row a paste had no room for, 0 when none
};
