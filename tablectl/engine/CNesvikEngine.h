// The table engine of the table control: the columns and rows, typed cell access, the cursor
// and the visible window, validation and blank processing, the region edit commands with their
// one-level undo and redo, clipboard transfer and the action dispatcher. It holds no window:
// what it shows, asks or tells goes through the services of NesvikServices.h.
//
// Rows and columns are 0-based here; the control's dispatch layer converts the host's 1-based
// numbers. Operations report failure by a false result or -1, never by an exception.
#pragma once

#include "tablectl/engine/CColumn.h"
#include "tablectl/engine/NesvikDefs.h"
#include "tablectl/engine/NesvikServices.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nesvik {

class CStrColumn;
class CIntColumn;
class CDblColumn;
class COptColumn;
class CBlnColumn;

class CNesvikEngine {
public:
    CNesvikEngine();
    virtual ~CNesvikEngine();
    CNesvikEngine(const CNesvikEngine&) = delete;
    CNesvikEngine& operator=(const CNesvikEngine&) = delete;

    // ---- Services (not owned; null means none) -------------------------------------------
    void SetView(INesvikView* view) { view_ = view ? view : &noView_; }
    void SetEvents(INesvikEvents* events) { events_ = events ? events : &noEvents_; }
    void SetClipboard(INesvikClipboard* clipboard) { clipboard_ = clipboard ? clipboard : &noClipboard_; }
    void SetMessages(INesvikMessages* messages) { messages_ = messages ? messages : &noMessages_; }

    // Back to the state of a new control: no columns, no rows, default limits and flags,
    // empty undo and redo, no selection, cursor at (0, 0).
    void ResetEngine();

    // ---- Messages and beep -----------------------------------------------------------------
    // An application message box with the kind's prefix.
    void ShowMessage(const std::string& text, std::int32_t kind);
    // A message box owned by the control, with its dialog caption and the kind's prefix.
    void ShowMessageFor(const std::string& text, std::int32_t kind);
    // A beep of 100 Hz for 100 ms.
    void ControlBeep();
    // Sets the dialog caption and returns the previous one.
    std::string TSetCaptionOfDialogs(std::string caption);
    const std::string& TGetCaptionOfDialogs() const { return caption_; }

    // ---- Columns ---------------------------------------------------------------------------
    // Adds a column before index (appends at index >= number of columns); the column gets the
    // table's rows, all blank. Fires Change 5 (appended) or 6 (inserted). False for no column.
    bool AddColumn(std::unique_ptr<CColumn> column, std::int32_t index);
    // Makes and adds the typed columns (numeric columns measure their digits in the view).
    bool AddStrCol(std::int32_t index, std::int32_t id, std::string header, std::int32_t displaySize,
                   std::int32_t justification, std::int32_t dataSize, std::string defaultText);
    bool AddIntCol(std::int32_t index, std::int32_t id, std::string header, std::int32_t displaySize,
                   std::int32_t justification, std::int32_t defaultValue, std::int32_t minimum, std::int32_t maximum,
                   std::int32_t order);
    bool AddDblCol(std::int32_t index, std::int32_t id, std::string header, std::int32_t displaySize,
                   std::int32_t justification, double defaultValue, double minimum, double maximum, bool exponent,
                   std::int32_t decimals, std::int32_t order);
    bool AddOptCol(std::int32_t index, std::int32_t id, std::string header, std::int32_t displaySize,
                   std::int32_t justification, std::int32_t defaultIndex, std::vector<std::string> options);
    bool AddBlnCol(std::int32_t index, std::int32_t id, std::string header, std::int32_t displaySize,
                   std::int32_t justification, bool defaultValue, std::string trueText, std::string falseText);
    CColumn* GetColumn(std::int32_t index) const;
    std::int32_t GetColumnIndexOnID(std::int32_t id) const;  // -1 when no column has it
    bool DeleteColumnAt(std::int32_t index);
    bool DeleteColumn(CColumn* column);  // fires Change 4
    bool DeleteCurrentColumn() { return DeleteColumnAt(curColumn_); }
    std::int32_t GetNumColumns() const { return static_cast<std::int32_t>(columns_.size()); }
    std::int32_t GetLargestColumnWidth() const { return largestWidth_; }

    // ---- Rows ------------------------------------------------------------------------------
    // Sets the number of rows within MinRows .. MaxRows (new rows blank); no Change event.
    std::int32_t SetRowCount(std::int32_t n);
    std::int32_t GetNumRows() const { return numRows_; }
    std::int32_t SetMinRows(std::int32_t n);
    std::int32_t SetMaxRows(std::int32_t n);
    std::int32_t GetMinRows() const { return minRows_; }
    std::int32_t GetMaxRows() const { return maxRows_; }
    bool ClearRows(std::int32_t first, std::int32_t count);  // blanks the rows in every column
    // Deletes rows but keeps MinRows (the rows that must stay are blanked); fires Change 1.
    bool DeleteTableRows(std::int32_t first, std::int32_t count);
    bool DeleteCurrentRow() { return DeleteTableRows(curRow_, 1); }
    // Inserts blank rows up to MaxRows; fires Change 2 (appended) or 3 (inserted).
    bool InsertTableRows(std::int32_t first, std::int32_t count);
    bool InsertCurrentRow();
    bool AppendRows(std::int32_t count);

    // ---- Cells -----------------------------------------------------------------------------
    // The display text (texts of 255 bytes or more shortened to 250 and "****"); false for a
    // blank or invalid cell, whose text stays as passed in.
    bool GetCellText(std::int32_t row, std::int32_t column, std::string& text) const;
    // Typed reads: false for an invalid cell, another type or a blank cell.
    bool GetCellBool(std::int32_t row, std::int32_t column, bool& value) const;
    bool GetCellOption(std::int32_t row, std::int32_t column, std::int32_t& value) const;
    bool GetCellDouble(std::int32_t row, std::int32_t column, double& value) const;
    bool GetCellInt(std::int32_t row, std::int32_t column, std::int32_t& value) const;
    bool GetCellString(std::int32_t row, std::int32_t column, std::string& value) const;
    // Typed writes: false for an invalid cell; another type shows "SetCellValue(): wrong type".
    // No range or order check.
    bool SetCellBool(std::int32_t row, std::int32_t column, bool value);
    bool SetCellOption(std::int32_t row, std::int32_t column, std::int32_t value);
    bool SetCellDouble(std::int32_t row, std::int32_t column, double value);
    bool SetCellInt(std::int32_t row, std::int32_t column, std::int32_t value);
    bool SetCellString(std::int32_t row, std::int32_t column, const std::string& value);
    bool SetCellBlank(std::int32_t row, std::int32_t column);  // true also for an invalid cell
    bool IsCellBlank(std::int32_t row, std::int32_t column) const;
    bool IsValidCell(std::int32_t row, std::int32_t column) const
    {
        return row >= 0 && row < numRows_ && column >= 0 && column < GetNumColumns();
    }

    // ---- Cursor and visible window ------------------------------------------------------------
    std::int32_t GetCurrentRow() const { return curRow_; }
    std::int32_t GetCurrentColumn() const { return curColumn_; }
    // Each clamps to the table and fires CursorMove; false when the index is the cursor's.
    bool SetCurrentRow(std::int32_t row);
    bool SetCurrentColumn(std::int32_t column);
    // Moves to a cell of the table (drops a selection); false for a cell outside.
    bool GotoCell(std::int32_t row, std::int32_t column);
    // Keeps the cursor in the table and scrolls it into view.
    void EnsureCursorVisible();
    // After a scroll: moves the cursor into the visible window.
    void KeepCursorInView();
    void ShowCursorCell();
    void HideCursorCell();
    bool IsCursorShown() const { return cursorShown_; }
    // The layout's figures: visible rows and columns, the columns that fit at the right end,
    // horizontal scrolling.
    void SetVisibleWindow(std::int32_t visibleRows, std::int32_t visibleColumns);
    void SetRightEndFit(std::int32_t columns) { rightEndFit_ = columns; }
    void SetHorzScrolling(bool on) { horzScrolling_ = on; }
    std::int32_t GetTopRow() const { return topRow_; }
    std::int32_t GetLeftColumn() const { return leftColumn_; }
    std::int32_t GetVisibleRows() const { return visibleRows_; }
    std::int32_t GetVisibleColumns() const { return visibleColumns_; }
    bool GetHorzScrolling() const { return horzScrolling_; }
    // Scrolls to a new top row or left column (clamped); the cursor stays in view.
    void SetTopRow(std::int32_t row);
    void SetLeftColumn(std::int32_t column);

    // ---- In-place editing ----------------------------------------------------------------------
    // Opens the editor on the cursor cell; character is the key that started it (0: none).
    void BeginEdit(std::int32_t character);
    // Closes the editor; with store its value goes into the cell and Change 0 is fired.
    void EndEdit(bool store);
    bool IsEditing() const { return editing_; }
    // The column whose editor the last edit opened (-1 before any): the editor that is open
    // while IsEditing(), and whose value EndEdit stores.
    std::int32_t GetEditColumn() const { return editColumn_; }
    // Caret editing: Left and Right move the caret in the open editor instead of the cursor.
    // Set by the cell grid after it opened an edit with Enter, F2 or a click; every EndEdit
    // clears it.
    void SetCaretEditing(bool on) { caretEditing_ = on; }
    bool GetCaretEditing() const { return caretEditing_; }

    // ---- Selected region -------------------------------------------------------------------------
    bool IsRegionSelected() const { return regionSelected_; }
    std::int32_t GetRegionAnchorRow() const { return anchorRow_; }
    std::int32_t GetRegionEndRow() const { return endRow_; }
    std::int32_t GetRegionAnchorColumn() const { return anchorColumn_; }
    std::int32_t GetRegionEndColumn() const { return endColumn_; }
    // Orders the corners and clamps them to the table.
    void NormalizeRegion(std::int32_t& firstRow, std::int32_t& lastRow, std::int32_t& firstColumn,
                         std::int32_t& lastColumn) const;
    bool IsRegionVisible(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                         std::int32_t lastColumn) const;

    // ---- Edit commands ---------------------------------------------------------------------------
    bool TDeleteRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn, std::int32_t lastColumn);
    bool TCutRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn, std::int32_t lastColumn);
    bool TCopyRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn, std::int32_t lastColumn);
    // Interpolates numbers and spreads texts, options and flags over blank cells of each column
    // of a region of three rows or more. Returns false in every case, as the host interface
    // has always answered; the fill cannot be undone.
    bool TFillRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn, std::int32_t lastColumn);
    bool TDelete();
    bool TCut();
    bool TCopy();
    bool TFill();
    bool TPaste();
    bool PasteAt(std::int32_t row, std::int32_t column);
    bool TInsertRows(std::int32_t row, std::int32_t count);
    bool TInsertCurrentRow();
    void SetDeleteRowOnAllColumnsBlank(bool flag) { deleteRowOnAllBlank_ = flag; }
    bool GetDeleteRowOnAllColumnsBlank() const { return deleteRowOnAllBlank_; }

    // ---- Undo and redo --------------------------------------------------------------------------
    bool TUndo();
    bool TRedo();
    void ClearUndoRedo();  // empties both and fires TSetButtonStates
    bool CanUndo() const { return undo_.count != 0; }
    bool CanRedo() const { return redo_.count != 0; }
    // The records in the buffers (for the control's tests and diagnostics).
    std::string UndoRecord() const { return std::string(undo_.bytes.data(), std::size_t(undo_.count)); }
    std::string RedoRecord() const { return std::string(redo_.bytes.data(), std::size_t(redo_.count)); }
    // Appends the cell dump of a region at buffer, writing at most room bytes; false only
    // without a buffer.
    bool DumpRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn, std::int32_t lastColumn,
                    char* buffer, std::int32_t room, std::int32_t& written);
    // Applies a record at a cell (an S line replaces it); reads at most length bytes.
    bool ReplayRecord(std::int32_t row, std::int32_t column, const char* record, std::int32_t length);

    // ---- Validation and accept -----------------------------------------------------------------
    void SetActionOnBlanks(std::int32_t value) { actionOnBlanks_ = value; }
    std::int32_t GetActionOnBlanks() const { return actionOnBlanks_; }
    // A cell of a column that does not exist is false and leaves the error state alone.
    bool ValidateCell(std::int32_t row, std::int32_t column);
    bool ValidateRow(std::int32_t row);
    // Range of every cell, then the order of ordered numeric columns (blank cells skipped).
    bool ValidateTable();
    bool ProcessBlanks();
    std::int32_t GetErrorNr() const { return errorNr_; }
    std::int32_t GetErrorRow() const { return errorRow_; }
    std::int32_t GetErrorColumn() const { return errorColumn_; }
    bool TAccept();
    bool TCancel() { return false; }

    // ---- Actions and host buttons ---------------------------------------------------------------
    // Runs an action code (603 .. 647) or the commands of the host buttons whose command code
    // it is. argument points to what the code takes (see the codes in NesvikDefs.h); null for none.
    void DoAction(std::int32_t code, void* argument = nullptr);
    // The two sets of host-button entries: set 0 (windows) and set 1 (references); a present
    // entry runs its index's command when an action code equals its command code.
    bool SetHostButton(std::int32_t set, std::int32_t index, bool present, std::int32_t command);
    bool IsHostButtonPresent(std::int32_t set, std::int32_t index) const;
    // Whether the command of a button index is possible now.
    bool TIsButtonAllowed(std::int32_t index);
    // True while a paste runs in any table of the process.
    static bool IsPasting();

protected:
    INesvikView& View() { return *view_; }
    INesvikEvents& Events() { return *events_; }
    void FireChange(TChange code) { events_->Change(code); }
    void FireButtonStates() { events_->SetButtonStates(); }

private:
    struct TRecordBuffer {
        std::array<char, kRecordBufferSize> bytes{};
        std::int32_t count = 0;
    };
    struct THostButton {
        bool present = false;
        std::int32_t command = 0;
    };

    bool AddMadeColumn(std::unique_ptr<CColumn> column, std::int32_t index, bool measure);
    CColumn* ColumnOfType(std::int32_t row, std::int32_t column, TColumnType type, bool complain) const;
    void DropSelection();
    void RepaintRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn, std::int32_t lastColumn);
    void CloseRegionCommand();
    void EmptyHistories() { undo_.count = 0; redo_.count = 0; }
    void AppendPlaceLine(TRecordBuffer& buffer, char letter, std::int32_t first, std::int32_t second);
    void AppendDump(TRecordBuffer& buffer, std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                    std::int32_t lastColumn);
    bool StoreRecordCell(std::int32_t row, std::int32_t column, char kind, std::string_view line);
    bool ReplayUndoBuffer(TRecordBuffer& buffer, bool& flag, TChange change);
    void ScrollTo(std::int32_t& first, std::int32_t target, bool rows);
    void StoreEditorValue(TColumnType type);
    bool OnSelectionOrCursor(bool (CNesvikEngine::*command)(std::int32_t, std::int32_t, std::int32_t, std::int32_t));
    void MoveCursor(std::int32_t row, std::int32_t column);
    void NextWritableCell();
    void RunHostCommand(std::int32_t set, std::int32_t index);
    void SetRegionCorner(bool end, const TVisibleCell& cell, bool wholeRows);
    void FillColumn(CColumn& column, std::int32_t firstRow, std::int32_t lastRow);
    bool ValidateOrder(std::int32_t column);

    INesvikView noView_;
    INesvikEvents noEvents_;
    INesvikClipboard noClipboard_;
    INesvikMessages noMessages_;
    INesvikView* view_ = &noView_;
    INesvikEvents* events_ = &noEvents_;
    INesvikClipboard* clipboard_ = &noClipboard_;
    INesvikMessages* messages_ = &noMessages_;

    std::string caption_ = kDefaultDialogCaption;

    std::vector<std::unique_ptr<CColumn>> columns_;
    std::int32_t numRows_ = 0;
    std::int32_t minRows_ = 0;
    std::int32_t maxRows_ = kDefaultMaxRows;
    std::int32_t largestWidth_ = 0;

    std::int32_t curRow_ = 0, curColumn_ = 0;
    std::int32_t topRow_ = 0, leftColumn_ = 0;
    std::int32_t visibleRows_ = 0, visibleColumns_ = 0, rightEndFit_ = 0;
    bool horzScrolling_ = false;
    bool cursorShown_ = false;
    bool editing_ = false;
    bool cellWasBlank_ = false;
    bool caretEditing_ = false;
    std::int32_t editColumn_ = -1;

    std::int32_t anchorRow_ = 0, endRow_ = 0, anchorColumn_ = 0, endColumn_ = 0;
    bool regionSelected_ = false;
    bool deleteRowOnAllBlank_ = true;

    TRecordBuffer undo_;
    TRecordBuffer redo_;
    bool undoing_ = false;
    bool redoing_ = false;

    std::int32_t actionOnBlanks_ = kDefaultActionOnBlanks;
    std::int32_t errorNr_ = 0, errorRow_ = 0, errorColumn_ = 0;

    std::array<std::array<THostButton, kHostButtonCount>, 2> buttons_{};
};

}  // namespace nesvik
