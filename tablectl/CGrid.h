// Grid windows of the table control: CGrid knows a window of visible rows and columns, draws
// their background and lines and answers geometry questions; CVariableGrid gives every visible
// row and column its own size. At most kMaxCells rows and columns are visible.
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>

class QPainter;

namespace nesvik {

// A rectangle with exclusive right and bottom, as the grid geometry counts.
struct TGridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    QRect toQRect() const { return QRect(left, top, width(), height()); }
    static TGridRect fromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// Reports a failed internal check as an error message box and goes on.
void ReportAssertion(const char* expression, const char* file, unsigned line);

class CGrid : public QWidget {
public:
    static constexpr int kMaxCells = 100;

    explicit CGrid(QWidget* parent);

    // Draws background and lines into the painter (nothing while drawing is disabled).
    virtual void DrawGrid(QPainter& painter, const QRect& clip);
    void EnableGridDrawing() { gridDrawing_ = true; }
    void DisableGridDrawing() { gridDrawing_ = false; }
    bool IsGridDrawingEnabled() const { return gridDrawing_; }
    bool HasColumnLines() const { return columnLines_; }
    bool HasRowLines() const { return rowLines_; }
    void SetColumnLines(bool on) { columnLines_ = on; }
    void SetRowLines(bool on) { rowLines_ = on; }
    int RowCount() const { return rowCount_; }
    int ColumnCount() const { return columnCount_; }
    virtual TGridRect CellRect(int row, int column) const = 0;
    virtual int RowAtY(int y) const = 0;
    virtual int ColumnAtX(int x) const = 0;
    QColor BackgroundColor() const { return background_; }
    QColor TextColor() const { return text_; }
    QColor LineColor() const { return line_; }
    void SetBackgroundColor(const QColor& c) { background_ = c; }
    void SetTextColor(const QColor& c) { text_ = c; }
    void SetLineColor(const QColor& c) { line_ = c; }
    bool IsValidCell(int row, int column) const
    {
        return row >= 0 && row < rowCount_ && column >= 0 && column < columnCount_;
    }
    virtual void SetGridRect(const TGridRect& rect);
    virtual void SetCellSize(int width, int height) = 0;
    virtual void SetDimensions(int columns, int rows, bool keepSizes);
    virtual int ColumnWidth(int i) const = 0;
    virtual int RowHeight(int i) const = 0;
    int SizeMode() const { return sizeMode_; }
    void SetSizeMode(int mode) { sizeMode_ = mode; }
    void SetCellMargin(QPoint margin) { margin_ = margin; }
    QPoint CellMargin() const { return margin_; }
    TGridRect GridExtent() const { return extent_; }
    TGridRect WindowRect() const { return windowRect_; }
    TGridRect ClientRect() const { return clientRect_; }
    QPoint WindowOrigin() const { return {windowRect_.left, windowRect_.top}; }
    bool SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    void SetPaintingSuppressed(bool on) { suppressed_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Right of the last column the window shows the control's face, as an erased button does.
    void FillBeyondColumns(QPainter& painter);
    void StopTimer()
    {
        if (timerId_) {
            killTimer(timerId_);
            timerId_ = 0;
        }
    }
    // Starts a drag: the mouse is captured and a running autoscroll stopped.
    void BeginDrag(bool& buttonDown)
    {
        if (!buttonDown) {
            buttonDown = true;
            grabMouse();
            StopTimer();
        }
    }
    void EndDrag(bool& buttonDown)
    {
        buttonDown = false;
        releaseMouse();
    }
    bool CanPaint() const { return !suppressed_ && visible_ && rowCount_ > 0 && columnCount_ > 0; }

    int cellWidth_ = 0, cellHeight_ = 0;
    int rowCount_ = 0, columnCount_ = 0;
    int sizeMode_ = 0;
    bool columnLines_ = true, rowLines_ = true;
    bool gridDrawing_ = true;
    QPoint margin_;
    TGridRect extent_, windowRect_, clientRect_;
    QColor background_, line_, text_;
    bool visible_ = true;
    bool suppressed_ = false;
    int timerId_ = 0;                // running autoscroll timer, 0 when none
    int horzDirection_ = 0, vertDirection_ = 0;  // 0 none, 1 towards the start, 2 towards the end
};

class CVariableGrid : public CGrid {
public:
    explicit CVariableGrid(QWidget* parent) : CGrid(parent) {}

    // Places the window and gives it rows × columns cells fitted to the rectangle.
    bool InitGrid(const TGridRect& rect, int rows, int columns);
    bool Setup(bool ownerFlag, int ownerValue, bool gridDrawing, int sizeMode);
    TGridRect CellRect(int row, int column) const override;
    int RowAtY(int y) const override;
    int ColumnAtX(int x) const override;
    void SetGridRect(const TGridRect& rect) override;
    void SetCellSize(int width, int height) override;
    void SetDimensions(int columns, int rows, bool keepSizes) override;
    int ColumnWidth(int i) const override { return widths_[Index(i)]; }
    int RowHeight(int i) const override { return heights_[Index(i)]; }
    void SetColumnWidth(int i, int width);
    void SetRowHeight(int i, int height);
    void SetCellWidth(int width) { SetCellSize(width, cellHeight_); }
    void SetCellHeight(int height) { SetCellSize(cellWidth_, height); }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    void FitColumnWidths();
    void FitRowHeights();
    void RecalcExtent();
    void FitColumns() { FitColumnWidths(); }
    void FitRows() { FitRowHeights(); }
    void SetAutoFit(bool on) { autoFit_ = on; }
    bool AutoFit() const { return autoFit_; }
    void SetMinimumCellSize(int width, int height);
    void GetMinimumCellSize(int* width, int* height) const;

protected:
    int ColumnsFitting(int width) const;
    int RowsFitting(int height) const;
    static std::size_t Index(int i) { return std::size_t(i < 0 ? 0 : (i >= kMaxCells ? kMaxCells - 1 : i)); }

    std::array<int, kMaxCells> heights_{};
    std::array<int, kMaxCells> widths_{};
    bool autoFit_ = false;
    int minWidth_ = 2, minHeight_ = 2;
};

}  // namespace nesvik
