// What the table engine needs of the world around it: the windows that show the table, the
// host's event sink, the system clipboard and the message boxes with the beep. Each interface
// has do-nothing defaults, so an engine without windows (tests, fuzzing) runs as it is.
#pragma once

#include "tablectl/engine/NesvikDefs.h"

#include <cstdint>
#include <string>

namespace nesvik {

// The value an in-place editor holds, read when an edit is stored; only the member of the
// edited column's type is used.
struct TEditorValue {
    std::string text;
    std::int32_t integer = 0;
    double real = 0.0;
    std::int32_t option = 0;
    bool boolean = false;
};

// The windows of the control. Rows and columns marked "visible" are offsets from the top row
// and the left column of the visible window; all others are 0-based table indexes.
class INesvikView {
public:
    virtual ~INesvikView() = default;

    // Paints what is pending at once.
    virtual void UpdateWindow() {}
    // Repaints the cells of a visible block (inclusive).
    virtual void InvalidateCells(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                                 std::int32_t lastColumn) {}
    // Repaints the cell grid from a visible row down; with columns also the column headers.
    virtual void InvalidateGrid(std::int32_t fromRow, bool columns) {}
    // Repaints the cell area; regionOnly paints only the selection highlight.
    virtual void RedrawCells(bool regionOnly) {}
    // Places the grids again after rows or columns changed; may call SetVisibleWindow.
    virtual void Relayout() {}
    virtual void UpdateScrollBars() {}
    // The number of rows changed (the per-row index texts follow it).
    virtual void RowsChanged(std::int32_t numRows) {}
    // Moves the pixels of the grids after the top row or the left column changed.
    virtual void ScrollRows(std::int32_t oldTopRow, std::int32_t newTopRow) {}
    virtual void ScrollColumns(std::int32_t oldLeftColumn, std::int32_t newLeftColumn) {}

    // The cursor frame at a visible cell; the type of the cursor column.
    virtual void SetCursorCell(std::int32_t row, std::int32_t column) {}
    virtual void ShowCellCursor(TColumnType type) {}
    virtual void HideCellCursor() {}
    virtual void InvalidateCursorCell() {}

    // In-place editing of a cell: open the column's editor over it, typed first character
    // (0 for none); close every editor; read the open editor's value.
    virtual void OpenEditor(std::int32_t row, std::int32_t column, TColumnType type, std::int32_t character) {}
    virtual void CloseEditors() {}
    virtual void ReadEditor(TColumnType type, TEditorValue& value) {}
    // The numeric editor's range test: false when the typed number lay outside the column's
    // range (the editor has then put the nearer bound in, beeped and reported it).
    virtual bool EditorInRange(TColumnType type) { return true; }

    // Width in pixels of "0123456789" in the control's window; 0 when there is no window.
    virtual std::int32_t DigitsWidth() { return 0; }
};

// Events to the host. Rows and columns are as each event carries them: CursorMove 1-based,
// BeforePaste and AfterPaste 0-based.
class INesvikEvents {
public:
    virtual ~INesvikEvents() = default;
    virtual void Change(TChange code) {}
    virtual void CursorMove(std::int32_t row, std::int32_t column) {}
    virtual void SetButtonStates() {}
    virtual void BeforePaste(std::int32_t row, std::int32_t column) {}
    virtual void AfterPaste(std::int32_t row, std::int32_t column) {}
};

// The system clipboard, used open - empty - set - close as the system's own.
class INesvikClipboard {
public:
    virtual ~INesvikClipboard() = default;
    virtual bool Open() { return false; }
    virtual bool Empty() { return false; }
    // Hands a block of the named private format to the clipboard.
    virtual void SetData(const std::string& format, const std::string& bytes) {}
    // The block of the named format; false when the clipboard holds none.
    virtual bool GetData(const std::string& format, std::string& bytes) { return false; }
    virtual bool Close() { return true; }
    // Whether the clipboard offers the format (without opening it).
    virtual bool HasFormat(const std::string& format) { return false; }
};

// Modal message boxes with an OK button, and the beep.
class INesvikMessages {
public:
    virtual ~INesvikMessages() = default;
    // text is the composed text; an empty caption is the application's title.
    virtual void Show(const std::string& text, const std::string& caption) {}
    virtual void Beep(std::int32_t frequency, std::int32_t milliseconds) {}
};

// The text a message box shows: the kind's prefix ("Warning: ", "Error: ",
// "Assertion failure: ", none for other kinds) and the message, at most 255 bytes cut on a
// whole character.
std::string ComposeMessage(const std::string& text, std::int32_t kind);

}  // namespace nesvik
