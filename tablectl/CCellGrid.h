// The cell grid of the table control: draws lines, the cursor and the selected region, turns
// keys, characters and mouse gestures into action codes, selects regions and autoscrolls while
// the mouse is dragged outside it. Positions are visible coordinates.
#pragma once

#include "tablectl/CGrid.h"
#include "tablectl/engine/NesvikDefs.h"

class CNesvikCtrl;

namespace nesvik {

class CCellGrid : public CVariableGrid {
public:
    CCellGrid(QWidget* parent, CNesvikCtrl* control, const TGridRect& rect, int rows, int columns);

    void SetCursorCell(int row, int column)
    {
        SetCursorRow(row);
        SetCursorColumn(column);
    }
    int CursorRow() const { return cursorRow_; }
    int CursorColumn() const { return cursorColumn_; }
    bool ShowCellCursor();
    bool HideCellCursor();
    void SetCursorColumnType(int type) { cursorType_ = type; }
    int CursorColumnType() const { return cursorType_; }
    bool IsCellCursorShown() const { return cursorShown_; }
    void SetMouseEditing(bool on) { mouseEditing_ = on; }
    bool MouseEditing() const { return mouseEditing_; }
    void InvertCell(QPainter& painter, const QRect& clip, int row, int column);
    void InvertCursorCell(QPainter& painter, const QRect& clip) { InvertCell(painter, clip, cursorRow_, cursorColumn_); }
    void InvertRegion(QPainter& painter, const QRect& clip, int firstRow, int firstColumn, int lastRow, int lastColumn);
    void InvertSelection(QPainter& painter, const QRect& clip);
    void InvalidateCell(int row, int column);
    void AutoScrollStep();
    void InvalidateCursorCell() { InvalidateCell(cursorRow_, cursorColumn_); }
    void InvalidateSelection() { update(); }
    void SetEditorType(int type) { editorType_ = type; }
    int EditorType() const { return editorType_; }
    bool SetCursorColumn(int column);
    bool SetCursorRow(int row);
    bool TranslateKey(int key, bool shift, bool ctrl);
    void SetFocused(bool on) { focused_ = on; }
    bool IsFocused() const { return focused_; }
    bool IsAutoScrolling() const { return timerId_ != 0; }

    // Messages the control hands on (Windows key codes).
    void OnKeyDown(int key, int repeat, bool shift, bool ctrl);
    void OnKeyUp(int key, bool shift, bool ctrl);
    void OnChar(QChar character);
    void SetKeypadDecimal(bool on) { keypadDecimal_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Act(int code, void* argument = nullptr);
    bool RegionSelected();
    void SetRegionSelected(bool on);
    bool ReadOnly(int column);
    void ExtendTo();
    // The left-button-up handling of a click or the end of a drag, at a point of the grid.
    void ButtonUp(const QPoint& p);
    // The stock MouseDown of a left press, once per press.
    void StockButtonDown(QMouseEvent* event);
    int ClampRow(int row) const;
    int ClampColumn(int column) const;

    CNesvikCtrl* control_;
    bool focused_ = false;
    int cursorRow_ = 0, cursorColumn_ = 0;
    int cursorType_ = 0;
    TVisibleCell anchor_, end_;
    bool buttonDown_ = false;
    bool inMouseMove_ = false, inButtonUp_ = false;
    bool cursorShown_ = true;
    bool firstDragPending_ = false;
    bool pressFired_ = false;    // the stock MouseDown of the press in progress went out
    bool doubleClicked_ = false;  // the press in progress is the second of a double click
    bool regionSelected_ = false;
    bool mouseEditing_ = false;
    bool keyDownSeen_ = false;
    bool overReadOnly_ = false;
    int editorType_ = -1;
    bool keypadDecimal_ = false;
};

}  // namespace nesvik
