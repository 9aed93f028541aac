// Row selection in the index column, and the passive column-header band.
#include "tablectl/CIndexGrid.h"

#include "tablectl/CNesvikCtrl.h"

#include <QMouseEvent>

namespace nesvik {

// Turns presses and drags in the index column into row selection, and lets the column-header band
// pass on little more than focus and right clicks. The index grid holds just the drag state;
// scrolling, selecting and repainting go to the control as action codes. A press captures the
// mouse and sets both ends of the selection, moves set pointerRow_ and the scroll direction, and
// RowSelectionStep, run by moves and by the timer, extends the selection until the release ends
// the drag.
CIndexGrid::CIndexGrid(CNesvikCtrl* control, QWidget* parent, const TGridRect& rect, int rows, int columns)
    : CVariableGrid(parent), control_(control)
{
    InitGrid(rect, rows, columns);
    bool off = false;
    Act(ACT_SET_REGION_SELECTED, &off);
    SetVisible(true);
    SetGridRect(rect);
    setFocusPolicy(Qt::NoFocus);
}

void CIndexGrid::Act(int code, void* argument) { control_->DoAction(code, argument); }

void CIndexGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        control_->FireStockMouse(-605, event, mapTo(control_->Window(), p));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (!buttonDown_)
        control_->TakeFocus();
    BeginDrag(buttonDown_);
    // Starts as true, so the press goes on unless the action clears it. Otherwise the drag begun
    // above is undone and the mouse released.
    bool valid = true;
    Act(ACT_QUERY_INPUT_VALID, &valid);
    if (!valid)
        return EndDrag(buttonDown_);
    bool off = false;
    Act(ACT_SET_REGION_SELECTED, &off);
    Act(ACT_PAINT_REGION);
    const int row = RowAtY(p.y());
    TVisibleCell cell{-1, row};
    Act(ACT_GOTO_VISIBLE_CELL, &cell);
    start_ = end_ = {ColumnAtX(p.x()), row};
    Act(ACT_ROWSEL_START, &start_);
    Act(ACT_ROWSEL_EXTEND, &end_);
    pointerRow_ = row;
    Act(ACT_HIDE_CURSOR);
    regionSelected_ = true;
    bool on = true;
    Act(ACT_SET_REGION_SELECTED, &on);
    Act(ACT_PAINT_REGION);
    firstDragPending_ = true;
    // Moves and releases that arrive while one is still being handled are dropped through these
    // flags, so each press starts with both cleared.
    inMouseMove_ = inButtonUp_ = false;
}

void CIndexGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!buttonDown_ || inMouseMove_ || inButtonUp_)
        return;
    inMouseMove_ = true;
    pointerRow_ = RowAtY(event->position().toPoint().y());
    vertDirection_ = pointerRow_ == -2 ? 2 : pointerRow_ == -1 ? 1 : 0;
    // The timer keeps the scrolling going every 100 ms while the mouse rests outside; a running
    // timer is not started twice.
    if (vertDirection_ && !timerId_)
        timerId_ = startTimer(100);
    else if (!vertDirection_)
        StopTimer();
    RowSelectionStep();
    inMouseMove_ = false;
}

void CIndexGrid::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timerId_)
        RowSelectionStep();
}

void CIndexGrid::RowSelectionStep()
{
    bool selected = false;
    Act(ACT_GET_REGION_SELECTED, &selected);
    if (!selected)
        return;
    std::int32_t n = 0;
    const int visible = std::min(control_->GetVisibleRows(), RowCount());
    if (vertDirection_ == 1) {
        n = -1;
        Act(ACT_SCROLL_ROWS, &n);
        pointerRow_ = 0;
    } else if (vertDirection_ == 2) {
        n = 1;
        Act(ACT_SCROLL_ROWS, &n);
        // The end row is pinned to the edge being scrolled to: with 10 visible rows it is 9. With
        // none it is -1 and the check below returns.
        pointerRow_ = visible - 1;
    }
    if (pointerRow_ < 0)
        return;
    // While scrolling, the end row stays the same visible row, so n has to trigger the extension
    // too.
    if (pointerRow_ != end_.row || n != 0) {
        if (firstDragPending_) {
            Act(ACT_HIDE_CURSOR);
            bool on = true;
            Act(ACT_SET_REGION_SELECTED, &on);
            firstDragPending_ = false;
        } else {
            // Sent while the old end row still holds, and again below once the new one is set.
            Act(ACT_PAINT_REGION);
        }
        end_.row = pointerRow_;
        Act(ACT_ROWSEL_EXTEND, &end_);
        Act(ACT_PAINT_REGION);
    }
}

void CIndexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    control_->TakeFocus();
    if (event->button() != Qt::LeftButton || !buttonDown_ || inMouseMove_ || inButtonUp_)
        return;
    inButtonUp_ = true;
    if (extendOnRelease_) {
        const int visible = std::min(control_->GetVisibleRows(), RowCount());
        const int row = RowAtY(event->position().toPoint().y());
        // A release outside the grid counts as its nearest visible row.
        pointerRow_ = row == -2 ? visible - 1 : row == -1 ? 0 : row;
        end_.row = pointerRow_;
        Act(ACT_ROWSEL_EXTEND, &end_);
        Act(ACT_PAINT_REGION);
    }
    EndDrag(buttonDown_);
    inButtonUp_ = false;
    vertDirection_ = 0;
    StopTimer();
}

CPassiveGrid::CPassiveGrid(CNesvikCtrl* control, QWidget* parent, const TGridRect& rect, int rows, int columns)
    : CVariableGrid(parent), control_(control)
{
    InitGrid(rect, rows, columns);
    SetVisible(true);
    SetGridRect(rect);
    setFocusPolicy(Qt::NoFocus);
}

// The empty body leaves the event accepted, whereas the QWidget default would pass it on to the
// parent.
void CPassiveGrid::mousePressEvent(QMouseEvent*) {}

void CPassiveGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Right clicks are reported on release here, but on press in the index column.
    if (event->button() == Qt::RightButton)
        control_->FireStockMouse(-605, event, mapTo(control_->Window(), event->position().toPoint()));
    else
        control_->TakeFocus();
}

}  // namespace nesvik
