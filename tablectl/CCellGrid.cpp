// The cell grid: keys, characters, mouse selection with autoscroll, and the state-driven
// highlight of the cursor cell and the selected region.
#include "tablectl/CCellGrid.h"

#include "tablectl/CNesvikCtrl.h"
#include "tablectl/NesvikKeys.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace nesvik {

namespace {
// Interval of the timer that runs while a drag is held beyond the visible cells; each tick makes
// one AutoScrollStep.
constexpr int kAutoScrollMs = 100;
// Compared with both cursorType_ and editorType_. In cells of this type OnChar accepts only a
// space, Enter passes its key code along, and a double click toggles the value.
constexpr int kTypeBool = 4;

// Inverts a rectangle of what is painted already.
void Invert(QPainter& painter, const QRect& r)
{
    if (r.isEmpty())
        return;
    // Save and restore keep the XOR mode from leaking into whatever is painted next.
    painter.save();
    // XOR with white flips every colour bit, so a second pass over the same pixels restores them:
    // 0x20 becomes 0xDF, then 0x20 again. The frames of the unfocused highlight depend on this.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(r, Qt::white);
    painter.restore();
}
}  // namespace

// The control must not be null and must be ready to take actions already, because the constructor
// body calls Act, which uses the pointer unchecked.
CCellGrid::CCellGrid(QWidget* parent, CNesvikCtrl* control, const TGridRect& rect, int rows, int columns)
    : CVariableGrid(parent), control_(control)
{
    InitGrid(rect, rows, columns);
    bool off = false;
    Act(ACT_SET_REGION_SELECTED, &off);
    SetVisible(true);
    SetGridRect(rect);
    // Moves must arrive with no button held too, so that mouseMoveEvent can show the forbidden
    // cursor over read-only columns.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

// The one channel for actions to the control. What the argument points to depends on the code (a
// bool, a 32-bit integer or a TVisibleCell), and it may carry a value in, an answer out, or both.
// Callers mostly pass the address of a local, which is valid only during the call.
void CCellGrid::Act(int code, void* argument) { control_->DoAction(code, argument); }

// Asks the control and refreshes the cached regionSelected_ as a side effect; TranslateKey calls
// it first for that reason.
bool CCellGrid::RegionSelected()
{
    bool on = false;
    Act(ACT_GET_REGION_SELECTED, &on);
    regionSelected_ = on;
    return on;
}

void CCellGrid::SetRegionSelected(bool on)
{
    regionSelected_ = on;
    Act(ACT_SET_REGION_SELECTED, &on);
}

bool CCellGrid::ReadOnly(int column)
{
    // One variable carries the column in and the answer out; any value but zero means read-only.
    std::int32_t v = column;
    Act(ACT_QUERY_READ_ONLY, &v);
    return v != 0;
}

// Like HideCellCursor, changes only the flag and returns its former value; it requests no repaint.
bool CCellGrid::ShowCellCursor()
{
    const bool was = cursorShown_;
    cursorShown_ = true;
    return was;
}

bool CCellGrid::HideCellCursor()
{
    const bool was = cursorShown_;
    cursorShown_ = false;
    return was;
}

// Stores the visible column as given, without clamping or repainting, and tells whether it
// changed. SetCursorRow does the same for rows.
bool CCellGrid::SetCursorColumn(int column)
{
    const bool changed = column != cursorColumn_;
    cursorColumn_ = column;
    return changed;
}

bool CCellGrid::SetCursorRow(int row)
{
    const bool changed = row != cursorRow_;
    cursorRow_ = row;
    return changed;
}

void CCellGrid::InvalidateCell(int row, int column)
{
    const TGridRect r = CellRect(row, column);
    if (!r.isEmpty())
        update(r.toQRect());
}

// ---- Painting ----

void CCellGrid::paintEvent(QPaintEvent* event)
{
    // With no rows or no columns there are no cells to lay out, so the whole widget gets the
    // background.
    if (!CanPaint() || control_->GetNumRows() <= 0 || control_->GetNumColumns() <= 0) {
        QPainter p(this);
        p.fillRect(rect(), background_);
        return;
    }
    QPainter painter(this);
    FillBeyondColumns(painter);
    DrawGrid(painter, event->rect());
    control_->PaintCells(painter, event->rect());
    // The highlight has to come after the cells, since it inverts what is already painted. A
    // selected region replaces the cursor highlight, and an open editor suppresses it unless the
    // editor is of the boolean type.
    if (control_->IsRegionSelected())
        InvertSelection(painter, event->rect());
    else if (!control_->IsEditing() || editorType_ == kTypeBool)
        InvertCursorCell(painter, event->rect());
}

void CCellGrid::InvertCell(QPainter& painter, const QRect& clip, int row, int column)
{
    if (!cursorShown_ || rowCount_ <= 0 || columnCount_ <= 0)
        return;
    const TGridRect c = CellRect(row, column);
    if (c.isEmpty())
        return;
    // One pixel less each way leaves the right and bottom edge of the cell alone: a cell 80 wide
    // and 20 high is inverted over 79 by 19.
    const QRect r = QRect(c.left, c.top, c.width() - 1, c.height() - 1).intersected(clip);
    Invert(painter, r);
    // Without focus only a frame two pixels thick remains, because the inside is inverted back.
    // For the 80 wide cell the first pass covers offsets 0 to 78 and this one 2 to 76.
    if (!focused_)
        Invert(painter, QRect(c.left + 2, c.top + 2, c.width() - 5, c.height() - 5).intersected(clip));
}

void CCellGrid::InvertRegion(QPainter& painter, const QRect& clip, int firstRow, int firstColumn, int lastRow,
                             int lastColumn)
{
    const TGridRect a = CellRect(firstRow, firstColumn), b = CellRect(lastRow, lastColumn);
    // The two corner cells may come in either order; the smallest and largest edges give the
    // rectangle around both.
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const int right = std::max(a.right, b.right) - 1, bottom = std::max(a.bottom, b.bottom) - 1;
    const QRect full(left, top, right - left, bottom - top);
    const QRect r = full.intersected(clip);
    Invert(painter, r);
    if (!focused_) {
        QRect inner = r;
        // Only a side that is the region's own border moves in by two pixels. A side cut off by
        // the clip is not a border, and insetting it would draw a frame line through the middle of
        // the region during a partial repaint.
        if (r.left() == full.left())
            inner.setLeft(r.left() + 2);
        if (r.top() == full.top())
            inner.setTop(r.top() + 2);
        if (r.right() == full.right())
            inner.setRight(r.right() - 2);
        if (r.bottom() == full.bottom())
            inner.setBottom(r.bottom() - 2);
        Invert(painter, inner);
    }
}

void CCellGrid::InvertSelection(QPainter& painter, const QRect& clip)
{
    TVisibleCell s, e;
    Act(ACT_GET_REGION_START, &s);
    Act(ACT_GET_REGION_END, &e);
    // The end lies before the start when the user selected upwards or to the left, so both axes
    // are sorted first.
    const int firstRow = std::min(s.row, e.row), lastRow = std::max(s.row, e.row);
    const int firstColumn = std::min(s.column, e.column), lastColumn = std::max(s.column, e.column);
    const int rows = std::min(control_->GetVisibleRows(), rowCount_);
    const int columns = std::min(control_->GetVisibleColumns(), columnCount_);
    // A region wholly above, left of, below or right of the visible cells has nothing to invert.
    if (lastColumn < 0 || lastRow < 0 || firstColumn >= columns || firstRow >= rows)
        return;
    // Only the visible part is inverted: with 10 visible rows, a region over rows -3 to 2 is drawn
    // over rows 0 to 2.
    InvertRegion(painter, clip, std::max(firstRow, 0), std::max(firstColumn, 0), std::min(lastRow, rows - 1),
                 std::min(lastColumn, columns - 1));
}

// ---- Keys ----

void CCellGrid::OnKeyDown(int key, int repeat, bool shift, bool ctrl)
{
    // OnKeyUp acts on Enter and F2 only when this is set, so releasing a key that was pressed
    // while the keys went elsewhere does nothing here.
    keyDownSeen_ = true;
    if (key == vk::Enter || key == vk::F2)
        return;  // these act on release
    if ((key == vk::Shift || key == vk::Control || key == vk::Menu) && control_->IsEditing())
        return;  // a modifier alone neither ends nor restarts an edit
    // A repeat count of zero still handles the key once.
    for (int i = 0; i < std::max(repeat, 1); ++i)
        TranslateKey(key, shift, ctrl);
    if (editorType_ == 3)
        InvalidateCursorCell();
}

void CCellGrid::OnKeyUp(int key, bool shift, bool ctrl)
{
    if ((key == vk::Enter || key == vk::F2) && keyDownSeen_) {
        TranslateKey(key, shift, ctrl);
        if (editorType_ == 3)
            InvalidateCursorCell();
    }
    keyDownSeen_ = false;
}

// Works in three stages: Shift with a navigation key extends the region and returns; other keys,
// with few exceptions, end an existing region; then the key is mapped to an action. Returns false
// for a key it has no action for, although the region may have been dropped by then.
bool CCellGrid::TranslateKey(int key, bool shift, bool ctrl)
{
    RegionSelected();
    const bool navigation =
        key == vk::Home || key == vk::End || key == vk::Left || key == vk::Right || key == vk::Up || key == vk::Down;
    if (shift && navigation) {
        // The first extension starts a region of one cell at the cursor. Later ones request a
        // region paint before the end moves, and line up with the second request after the move.
        if (!regionSelected_) {
            Act(ACT_HIDE_CURSOR);
            SetRegionSelected(true);
            anchor_ = end_ = {cursorColumn_, cursorRow_};
            Act(ACT_REGION_START, &anchor_);
            Act(ACT_REGION_EXTEND, &end_);
        } else {
            Act(ACT_PAINT_REGION);
        }
        // Kept because a scroll can change the grid's cursor fields; the branches below put the
        // position back from these copies.
        const int r = cursorRow_, c = cursorColumn_;
        const int visibleRows = control_->GetVisibleRows(), visibleColumns = control_->GetVisibleColumns();
        bool repaintAll = false;
        std::int32_t n = 0;
        switch (key) {
        case vk::End:
            // The control makes the jump; the new end is read from the cursor fields after the
            // switch. The table may have moved as a whole, hence the full update.
            Act(ACT_LAST_CELL);
            repaintAll = true;
            break;
        case vk::Home:
            Act(ACT_FIRST_CELL);
            repaintAll = true;
            break;
        case vk::Left:
            if (c == 0) {
                n = -1;
                Act(ACT_PAINT_REGION);
                Act(ACT_SCROLL_COLUMNS, &n);
                Act(ACT_PAINT_REGION);
                SetCursorRow(r);
                SetCursorColumn(0);
            } else {
                SetCursorColumn(c - 1);
            }
            break;
        case vk::Right:
            // With 6 visible columns, columns 0 to 3 step right by one; from column 4 the table
            // scrolls by 4 instead. With fewer than three visible columns it scrolls each time, by
            // one.
            if (c < visibleColumns - 2 && visibleColumns >= 3) {
                SetCursorColumn(c + 1);
            } else {
                n = std::max(1, visibleColumns - 2);
                Act(ACT_PAINT_REGION);
                Act(ACT_SCROLL_COLUMNS, &n);
                Act(ACT_PAINT_REGION);
                SetCursorRow(r);
                // The count is at least 1 going in, so the second choice applies only if the
                // scroll action wrote 0 back.
                SetCursorColumn(n != 0 ? 0 : c + 1);
            }
            break;
        case vk::Up:
            if (r == 0) {
                n = -1;
                Act(ACT_PAINT_REGION);
                Act(ACT_SCROLL_ROWS, &n);
                Act(ACT_PAINT_REGION);
                SetCursorRow(0);
                SetCursorColumn(c);
            } else {
                SetCursorRow(r - 1);
            }
            break;
        case vk::Down:
            // On the last visible row the table moves by one and the cursor stays: with 10 visible
            // rows, Down on row 9 scrolls and remains on row 9.
            if (r == visibleRows - 1) {
                n = 1;
                Act(ACT_PAINT_REGION);
                Act(ACT_SCROLL_ROWS, &n);
                Act(ACT_PAINT_REGION);
                SetCursorRow(r);
                SetCursorColumn(c);
            } else {
                SetCursorRow(r + 1);
            }
            break;
        default: break;
        }
        end_ = {cursorColumn_, cursorRow_};
        Act(ACT_REGION_EXTEND, &end_);
        Act(ACT_PAINT_REGION);
        if (repaintAll)
            update();
        return true;
    }
    // Delete still needs the region, and Shift alone must not drop it because it precedes the next
    // Shift with an arrow. Other keys return the cursor to the anchor, where the selection began.
    if (regionSelected_ && key != vk::Delete && key != vk::Shift) {
        SetRegionSelected(false);
        Act(ACT_PAINT_REGION);
        Act(ACT_GOTO_VISIBLE_CELL, &anchor_);
        Act(ACT_SHOW_CURSOR);
    }
    int code = 0;
    std::int32_t argument = 0;
    bool hasArgument = false, caretEditing = false;
    switch (key) {
    case vk::Enter:
    case vk::F2:
        code = ACT_INPUT_CLICK;
        if (cursorType_ == kTypeBool) {
            argument = key;
            hasArgument = true;
        } else {
            caretEditing = true;
        }
        break;
    case vk::Escape: code = ACT_INPUT_CANCEL; break;
    case vk::Prior: code = ctrl ? ACT_FIRST_ROW : ACT_PAGE_UP; break;
    case vk::Next: code = ctrl ? ACT_LAST_ROW : ACT_PAGE_DOWN; break;
    case vk::End:
    case vk::Home:
        Act(ACT_HIDE_CURSOR);
        Act(key == vk::End ? ACT_LAST_CELL : ACT_FIRST_CELL);
        code = ACT_SHOW_CURSOR;
        break;
    case vk::Left: code = ACT_MOVE_LEFT; break;
    case vk::Right: code = ACT_MOVE_RIGHT; break;
    case vk::Up: code = ACT_MOVE_UP; break;
    case vk::Down: code = ACT_MOVE_DOWN; break;
    case vk::Delete: code = RegionSelected() ? ACT_DELETE : ACT_INPUT_DELETE; break;
    default: return false;
    }
    const bool readOnly = ReadOnly(cursorColumn_);
    // Only opening an edit is checked against read-only here; the other codes go straight to the
    // control. Caret editing is switched on after the click action.
    if (code == ACT_INPUT_CLICK) {
        if (!readOnly) {
            Act(code, hasArgument ? &argument : nullptr);
            if (caretEditing)
                control_->SetCaretEditing(true);
        }
    } else {
        Act(code);
    }
    return true;
}

void CCellGrid::OnChar(QChar ch)
{
    // The flag holds for one character only: the next one is replaced by the control's keypad
    // decimal character.
    if (keypadDecimal_) {
        ch = control_->KeypadDecimalCharacter();
        keypadDecimal_ = false;
    }
    const char16_t u = ch.unicode();
    bool accepted = false;
    // Filters single characters by cell type and does not check the whole text, so type 1 lets
    // "1-+" through. Types not listed take no characters.
    switch (cursorType_) {
    case 0: accepted = u >= 32 && u <= 126; break;
    case 1: accepted = (u >= '0' && u <= '9') || u == '-' || u == '+'; break;
    case 2:
        accepted = (u >= '0' && u <= '9') || ch == control_->DecimalPoint() || u == 'e' || u == 'E' || u == '-' ||
                   u == '+';
        break;
    case 4: accepted = u == ' '; break;
    default: break;
    }
    if (accepted && !ReadOnly(cursorColumn_)) {
        std::int32_t c = u;
        Act(ACT_INPUT_CHAR, &c);
    }
}

// ---- Mouse ----

int CCellGrid::ClampRow(int row) const
{
    const int visible = std::min(control_->GetVisibleRows(), rowCount_);
    // -1 stands for a position before the first cell and -2 for one beyond the last: with 10
    // visible rows they become 0 and 9, while 4 stays 4.
    return row == -2 ? visible - 1 : row == -1 ? 0 : row;
}

int CCellGrid::ClampColumn(int column) const
{
    const int visible = std::min(control_->GetVisibleColumns(), columnCount_);
    return column == -2 ? visible - 1 : column == -1 ? 0 : column;
}

void CCellGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        control_->FireStockMouse(-605, event, mapTo(control_->Window(), p));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    StockButtonDown(event);
    control_->TakeFocus();
    BeginDrag(buttonDown_);
    // Starts as true, so input counts as valid unless the control says otherwise. If it is not
    // valid, the press ends here and the selection and cursor stay as they were.
    bool valid = true;
    Act(ACT_QUERY_INPUT_VALID, &valid);
    if (!valid)
        return EndDrag(buttonDown_);
    bool off = false;
    Act(ACT_SET_REGION_SELECTED, &off);
    regionSelected_ = false;
    Act(ACT_PAINT_REGION);
    anchor_ = end_ = {ColumnAtX(p.x()), RowAtY(p.y())};
    Act(ACT_GOTO_VISIBLE_CELL, &anchor_);
    HideCellCursor();
    Act(ACT_REGION_START, &anchor_);
    Act(ACT_REGION_EXTEND, &end_);
    SetCursorColumn(anchor_.column);
    SetCursorRow(anchor_.row);
    // A press alone selects no region; the first ExtendTo of the drag turns the selection on.
    firstDragPending_ = true;
    inMouseMove_ = inButtonUp_ = false;
}

void CCellGrid::StockButtonDown(QMouseEvent* event)
{
    // A double click can deliver two press events for one physical press; the flag lets only the
    // first one fire. The release clears it.
    if (pressFired_)
        return;
    pressFired_ = true;
    control_->FireStockMouse(-605, event, mapTo(control_->Window(), event->position().toPoint()));
}

void CCellGrid::ExtendTo()
{
    if (firstDragPending_) {
        Act(ACT_HIDE_CURSOR);
        SetRegionSelected(true);
        firstDragPending_ = false;
    } else {
        Act(ACT_PAINT_REGION);
    }
    end_ = {cursorColumn_, cursorRow_};
    Act(ACT_REGION_EXTEND, &end_);
    Act(ACT_PAINT_REGION);
}

void CCellGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    control_->FireStockMouse(-606, event, mapTo(control_->Window(), p));
    overReadOnly_ = false;
    // The two flags keep a move from being handled inside another move or inside the release,
    // should an action lead back here.
    if (buttonDown_ && !inMouseMove_ && !inButtonUp_) {
        inMouseMove_ = true;
        const int column = ColumnAtX(p.x()), row = RowAtY(p.y());
        // 1 means scroll back (left or up), 2 means scroll on (right or down), 0 means the pointer
        // is within the cells on that axis.
        horzDirection_ = column == -2 ? 2 : column == -1 ? 1 : 0;
        vertDirection_ = row == -2 ? 2 : row == -1 ? 1 : 0;
        SetCursorColumn(ClampColumn(column));
        SetCursorRow(ClampRow(row));
        if ((horzDirection_ || vertDirection_) && !timerId_) {
            timerId_ = startTimer(kAutoScrollMs);
            // AutoScrollStep does nothing without a region, so it is selected before the first
            // tick.
            SetRegionSelected(true);
        }
        if (!horzDirection_ && !vertDirection_)
            StopTimer();
        // While the timer runs, its ticks extend the region; a move does so only without it, and
        // only when the cell has changed.
        if (!timerId_ && (cursorColumn_ != end_.column || cursorRow_ != end_.row))
            ExtendTo();
        inMouseMove_ = false;
    } else if (!buttonDown_) {
        overReadOnly_ = ReadOnly(ColumnAtX(p.x()));
        setCursor(overReadOnly_ ? Qt::ForbiddenCursor : Qt::ArrowCursor);
    }
}

void CCellGrid::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timerId_)
        AutoScrollStep();
}

void CCellGrid::AutoScrollStep()
{
    if (!RegionSelected())
        return;
    // The drag stays at its visible cell while the table moves under it (a scroll puts the
    // control's own cursor back into view and tells the grid).
    const int row = cursorRow_, column = cursorColumn_;
    std::int32_t n = 0;
    if (vertDirection_) {
        n = vertDirection_ == 1 ? -1 : 1;
        Act(ACT_SCROLL_ROWS, &n);
        SetCursorRow(row);
        SetCursorColumn(column);
    }
    if (horzDirection_ == 1) {
        n = -1;
        Act(ACT_SCROLL_COLUMNS, &n);
        SetCursorRow(row);
        SetCursorColumn(column);
    } else if (horzDirection_ == 2) {
        // Scrolls nearly a full view, 4 columns when 6 are visible, and then holds the drag at the
        // last visible column, here 5.
        n = std::max(1, control_->GetVisibleColumns() - 2);
        Act(ACT_SCROLL_COLUMNS, &n);
        SetCursorRow(row);
        SetCursorColumn(control_->GetVisibleColumns() - 1);
    }
    if (cursorColumn_ != end_.column || cursorRow_ != end_.row)
        ExtendTo();
    else {
        // The visible cell is the same, but after the scroll another table cell lies there, so the
        // end must be sent again.
        end_ = {cursorColumn_, cursorRow_};
        Act(ACT_REGION_EXTEND, &end_);
        Act(ACT_PAINT_REGION);
    }
}

void CCellGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    control_->FireStockMouse(-607, event, mapTo(control_->Window(), p));
    // A release outside the grid fires neither Click nor DblClick, yet the drag is still finished
    // below.
    if (rect().contains(p)) {
        if (doubleClicked_)
            control_->FireDblClick();
        else
            control_->FireClick();
    }
    pressFired_ = doubleClicked_ = false;
    ButtonUp(p);
}

void CCellGrid::ButtonUp(const QPoint& p)
{
    if (!buttonDown_ || inMouseMove_ || inButtonUp_)
        return;
    // Scrolling stops first, so no tick can move the table while the release is being handled.
    horzDirection_ = vertDirection_ = 0;
    StopTimer();
    inButtonUp_ = true;
    if (mouseEditing_) {
        SetCursorRow(ClampRow(RowAtY(p.y())));
        SetCursorColumn(ClampColumn(ColumnAtX(p.x())));
        // Released on the cell where it was pressed, this is a click: the current input ends, the
        // region is dropped, the cursor moves there and, if the column is writable, an edit opens.
        // Released elsewhere, it only sets the region's end.
        if (cursorRow_ == anchor_.row && cursorColumn_ == anchor_.column) {
            bool valid = true;
            Act(ACT_QUERY_INPUT_VALID, &valid);
            if (valid) {
                Act(ACT_INPUT_END);
                SetRegionSelected(false);
                TVisibleCell cell{cursorColumn_, cursorRow_};
                Act(ACT_GOTO_VISIBLE_CELL, &cell);
                if (!ReadOnly(ColumnAtX(p.x()))) {
                    Act(ACT_INPUT_CLICK);
                    control_->SetCaretEditing(true);
                }
                if (editorType_ == 3)
                    InvalidateCursorCell();
            }
        } else {
            end_ = {cursorColumn_, cursorRow_};
            Act(ACT_REGION_EXTEND, &end_);
        }
    }
    EndDrag(buttonDown_);
    inButtonUp_ = false;
}

void CCellGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click (Qt may send it as a press first): MouseDown once,
    // DblClick instead of Click at its release; the up handling runs now.
    if (event->button() != Qt::LeftButton)
        return;
    StockButtonDown(event);
    doubleClicked_ = true;
    ButtonUp(event->position().toPoint());
    if (cursorType_ == kTypeBool) {
        // The toggle is followed at once by the end of the input, so no edit stays open on the
        // cell.
        Act(ACT_TOGGLE_BOOLEAN);
        Act(ACT_INPUT_END);
    }
}

}  // namespace nesvik
