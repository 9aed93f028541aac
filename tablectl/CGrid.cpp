// Grid windows of the table control: geometry, fitting and the drawing of background and lines.
#include "tablectl/CGrid.h"

#include "tablectl/CTableStyle.h"

#include "platform/gui/MessageBoxes.h"
#include "platform/gui/SysColor.h"
#include "tablectl/engine/NesvikServices.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace nesvik {

// Keeps the geometry of a window of visible rows and columns and paints its background and lines
// from it. InitGrid sets rectangles and counts and then shares the space out evenly; it has to
// come first, since SetGridRect does no more than move the window while a count is 0. Later
// changes either refit the cells to extent_ or keep their sizes and recompute extent_ from them.
// Painting, CellRect and hit testing read the same two size arrays, in which a column's width
// includes its line while a row's line takes one pixel on top of its height.
void ReportAssertion(const char* expression, const char* file, unsigned line)
{
    char text[512];
    std::snprintf(text, sizeof text, "Assertion failure at line %u in file %s: \"%s\"", line, file, expression);
    platform::TMessageBoxRequest request;
    request.text = ComposeMessage(text, kMessageError);
    request.flags = platform::kMbOk | platform::kMbIconError;
    platform::MessageBoxes().Show(request);
}

CGrid::CGrid(QWidget* parent) : QWidget(parent)
{
    background_ = SystemColor(platform::COLOR_WINDOW);
    line_ = SystemColor(6);  // window frame
    text_ = SystemColor(platform::COLOR_WINDOWTEXT);
    // Qt no longer clears the widget before paintEvent, so painting has to cover the window
    // itself: DrawGrid fills behind the columns and FillBeyondColumns the strip to their right.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGrid::SetGridRect(const TGridRect& rect)
{
    if (rowCount_ != 0 && columnCount_ != 0) {
        extent_ = windowRect_ = rect;
        clientRect_ = {0, 0, rect.width(), rect.height()};
        // Mode 0 keeps the counts and changes the cell size; other modes keep the cell size and
        // change the counts, so 600 pixels at a cell width of 75 ask for 8 columns.
        if (sizeMode_ == 0)
            SetCellSize(rect.width() / columnCount_, rect.height() / rowCount_);
        else if (cellWidth_ > 0 && cellHeight_ > 0)
            SetDimensions(rect.width() / cellWidth_, rect.height() / cellHeight_, true);
    }
    setGeometry(rect.toQRect());
}

void CGrid::SetDimensions(int columns, int rows, bool)
{
    // Clamping to 1..kMaxCells keeps loops over the counts inside the size arrays. Columns come
    // first here, whereas InitGrid takes rows first.
    rowCount_ = std::clamp(rows, 1, kMaxCells);
    columnCount_ = std::clamp(columns, 1, kMaxCells);
}

bool CGrid::SetVisible(bool visible)
{
    if (visible != visible_) {
        visible_ = visible;
        setVisible(visible);
    }
    return visible_;
}

void CGrid::DrawGrid(QPainter& painter, const QRect&)
{
    if (suppressed_ || !gridDrawing_ || rowCount_ == 0 || columnCount_ == 0)
        return;
    const TGridRect c = clientRect_;
    int total = 0;
    for (int i = 0; i < columnCount_; ++i)
        total += ColumnWidth(i);
    painter.fillRect(QRect(c.left, c.top, c.left + total - c.left, c.height()), background_);
    painter.setPen(QPen(line_, 1));
    int right = c.right;
    if (columnLines_) {
        int x = c.left;
        for (int i = 0; i < columnCount_; ++i) {
            // The line uses the last pixel of the column's own width: two columns of 100 get their
            // lines at x = 99 and 199.
            x += ColumnWidth(i) - 1;
            if (c.bottom - 2 >= c.top)
                painter.drawLine(x, c.top, x, c.bottom - 2);
            x += 1;
        }
        right = x;
    }
    if (rowLines_) {
        int y = c.top;
        for (int i = 0; i < rowCount_; ++i) {
            // The line lies below the row's height, so rows of 20 get lines at y = 20 and 41 and
            // repeat every 21 pixels, as CellRect and RowAtY count them.
            y += RowHeight(i);
            if (right - 2 >= c.left)
                painter.drawLine(c.left, y, right - 2, y);
            y += 1;
        }
    }
}

void CGrid::FillBeyondColumns(QPainter& painter)
{
    int right = 0;
    for (int i = 0; i < columnCount_; ++i)
        right += ColumnWidth(i);
    painter.fillRect(QRect(right, 0, width() - right, height()), SystemColor(15));  // the control's face
}

void CGrid::paintEvent(QPaintEvent* event)
{
    if (!CanPaint())
        return;
    QPainter painter(this);
    FillBeyondColumns(painter);
    DrawGrid(painter, event->rect());
}

void CGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    extent_.right = extent_.left + width();
    extent_.bottom = extent_.top + height();
    clientRect_.right = clientRect_.left + width();
    clientRect_.bottom = clientRect_.top + height();
    windowRect_.right = windowRect_.left + width();
    windowRect_.bottom = windowRect_.top + height();
}

// ---- CVariableGrid ----

bool CVariableGrid::InitGrid(const TGridRect& rect, int rows, int columns)
{
    extent_ = windowRect_ = rect;
    clientRect_ = {0, 0, rect.width(), rect.height()};
    setGeometry(rect.toQRect());
    rowCount_ = std::clamp(rows, 1, kMaxCells);
    columnCount_ = std::clamp(columns, 1, kMaxCells);
    cellWidth_ = (extent_.width() - 1) / columnCount_;
    cellHeight_ = (extent_.height() - 1) / rowCount_;
    autoFit_ = false;
    minWidth_ = minHeight_ = 2;
    FitColumnWidths();
    FitRowHeights();
    return true;
}

bool CVariableGrid::Setup(bool, int, bool gridDrawing, int sizeMode)
{
    gridDrawing_ = gridDrawing;
    sizeMode_ = sizeMode;
    return true;
}

TGridRect CVariableGrid::CellRect(int row, int column) const
{
    if (!IsValidCell(row, column))
        return {};
    TGridRect r;
    for (int i = 0; i < column; ++i)
        r.left += widths_[std::size_t(i)];
    for (int i = 0; i < row; ++i)
        r.top += heights_[std::size_t(i)] + 1;
    r.right = r.left + widths_[std::size_t(column)];
    r.bottom = r.top + heights_[std::size_t(row)] + 1;
    return r;
}

int CVariableGrid::RowAtY(int y) const
{
    // -2 means beyond the end and -1 before the start; the drag code turns these two values into
    // scroll directions.
    if (y >= clientRect_.height())
        return -2;
    if (y < 0)
        return -1;
    // Stops at the first row starting below y: with heights of 20, y = 20 still gives row 0 and y
    // = 21 gives row 1. Space under the last row counts as the last row.
    int s = 0, row = 0;
    for (int i = 0; i < rowCount_ && y >= s; ++i) {
        row = i;
        s += heights_[std::size_t(i)] + 1;
    }
    return row;
}

int CVariableGrid::ColumnAtX(int x) const
{
    if (x >= clientRect_.width())
        return -2;
    if (x < 0)
        return -1;
    int s = 0, column = 0;
    for (int i = 0; i < columnCount_ && x >= s; ++i) {
        column = i;
        s += widths_[std::size_t(i)];
    }
    return column;
}

void CVariableGrid::SetGridRect(const TGridRect& rect)
{
    // SetCellSize and SetDimensions are virtual, so the base call already runs the versions of
    // this class, which recompute extent_.
    CGrid::SetGridRect(rect);
    if (sizeMode_ == 0) {
        FitColumnWidths();
        FitRowHeights();
    } else {
        SetDimensions(ColumnsFitting(rect.width()), RowsFitting(rect.height()), true);
    }
}

void CVariableGrid::SetCellSize(int width, int height)
{
    cellWidth_ = width;
    cellHeight_ = height;
    RecalcExtent();
}

void CVariableGrid::SetDimensions(int columns, int rows, bool keepSizes)
{
    CGrid::SetDimensions(columns, rows, keepSizes);
    if (keepSizes) {
        RecalcExtent();
    } else {
        FitColumnWidths();
        FitRowHeights();
    }
}

void CVariableGrid::SetColumnWidth(int i, int width)
{
    // Index clamps i, so a number out of range changes the first or last slot. With auto-fit on,
    // the refit then makes all columns equal again.
    widths_[Index(i)] = std::max(width, minWidth_);
    if (autoFit_)
        FitColumnWidths();
    else
        RecalcExtent();
}

void CVariableGrid::SetRowHeight(int i, int height)
{
    heights_[Index(i)] = std::max(height, minHeight_);
    if (autoFit_)
        FitRowHeights();
    else
        RecalcExtent();
}

void CVariableGrid::RecalcExtent()
{
    int h = 0, w = 0;
    for (int i = 0; i < rowCount_; ++i)
        h += heights_[std::size_t(i)];
    for (int i = 0; i < columnCount_; ++i)
        w += widths_[std::size_t(i)];
    // The extra pixel is the one the fitting functions subtract: four columns of 100 give a width
    // of 401, which refits to 100 each.
    extent_.bottom = extent_.top + 1 + h;
    extent_.right = extent_.left + 1 + w;
}

void CVariableGrid::FitColumnWidths()
{
    // The fraction is dropped, so 302 pixels for 4 columns give 75 each and the rest stays free on
    // the right. The minimum can also push the total past the window.
    const int w = int(double(extent_.right - extent_.left - 1) / std::max(columnCount_, 1));
    cellWidth_ = std::max(w, minWidth_);
    // Fills all slots, not just the visible ones, so columns that appear when the count grows
    // already have a size.
    widths_.fill(cellWidth_);
}

void CVariableGrid::FitRowHeights()
{
    const int h = int(double(extent_.bottom - extent_.top - 1) / std::max(rowCount_, 1));
    cellHeight_ = std::max(h, minHeight_);
    heights_.fill(cellHeight_);
}

void CVariableGrid::SetMinimumCellSize(int width, int height)
{
    minWidth_ = width;
    if (cellWidth_ < width)
        FitColumnWidths();
    minHeight_ = height;
    if (cellHeight_ < height)
        FitRowHeights();
}

void CVariableGrid::GetMinimumCellSize(int* width, int* height) const
{
    if (width)
        *width = minWidth_;
    if (height)
        *height = minHeight_;
}

int CVariableGrid::ColumnsFitting(int width) const
{
    // Narrower than the extent: counts columns that end before the width. With columns of 100, a
    // width of 250 gives 2, as the third would reach 301. The result is at least 1.
    if (width < extent_.width()) {
        int total = 1;
        for (int i = 0; i < columnCount_; ++i) {
            total += widths_[std::size_t(i)];
            if (total >= width)
                return std::max(i, 1);
        }
        return std::max(columnCount_, 1);
    }
    // Wider: extra columns are assumed to have the common cell width, so 4 columns with an extent
    // of 401 become 6 at a width of 650.
    return columnCount_ + (cellWidth_ > 0 ? (width - extent_.width()) / cellWidth_ : 0);
}

int CVariableGrid::RowsFitting(int height) const
{
    if (height < extent_.height()) {
        int total = 1;
        for (int i = 0; i < rowCount_; ++i) {
            total += heights_[std::size_t(i)];
            if (total >= height)
                return std::max(i, 1);
        }
        return std::max(rowCount_, 1);
    }
    return rowCount_ + (cellHeight_ > 0 ? (height - extent_.height()) / cellHeight_ : 0);
}

}  // namespace nesvik
