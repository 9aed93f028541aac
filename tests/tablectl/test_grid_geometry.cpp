// Grid geometry of the table control's windows and the header text markup.
#include "tablectl/CGrid.h"
#include "tablectl/CHeaderText.h"

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

using nesvik::CHeaderText;
using nesvik::CVariableGrid;
using nesvik::TGridRect;

TEST(VariableGrid, CellRectAndHitTestsFollowWidthsHeightsAndLines)
{
    QWidget parent;
    CVariableGrid grid(&parent);
    // The rectangle is left, top, right, bottom; the row count comes before the column count.
    grid.InitGrid({0, 0, 31, 23}, 2, 3);
    for (int i = 0; i < 3; ++i)
        grid.SetColumnWidth(i, 10);
    for (int i = 0; i < 2; ++i)
        grid.SetRowHeight(i, 10);
    // Columns follow each other every 10 pixels, so column 2 starts at 20. Rows take one pixel
    // more than their height, so row 1 starts at 11 and ends at 22.
    EXPECT_EQ(grid.CellRect(1, 2), (TGridRect{20, 11, 30, 22}));
    // Rows run from 0 to 1, so row 2 has no cell and gives an empty rectangle.
    EXPECT_EQ(grid.CellRect(2, 0), TGridRect{});
    const struct {
        int x, column;
    } columns[] = {{29, 2}, {-1, -1}, {0, 0}, {10, 1}, {31, -2}};
    // -1 means before the first column and -2 beyond the last; rows answer the same way.
    for (const auto& c : columns)
        EXPECT_EQ(grid.ColumnAtX(c.x), c.column) << c.x;
    const struct {
        int y, row;
    } rows[] = {{10, 0}, {11, 1}, {-1, -1}, {22, 1}, {23, -2}};
    for (const auto& r : rows)
        EXPECT_EQ(grid.RowAtY(r.y), r.row) << r.y;
    grid.SetColumnWidth(0, 1);  // the minimum width holds
    EXPECT_EQ(grid.ColumnWidth(0), 2);
}

TEST(VariableGrid, InitGridFitsCellsAndCountsStayWithinTheArrays)
{
    QWidget parent;
    CVariableGrid grid(&parent);
    grid.InitGrid({0, 0, 101, 51}, 10, 5);
    // The cells share the rectangle in whole pixels: 101 over 5 columns gives 20, 51 over 10 rows
    // gives 5.
    EXPECT_EQ(grid.CellWidth(), 20);
    EXPECT_EQ(grid.CellHeight(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grid.ColumnWidth(i), 20);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(grid.RowHeight(i), 5);
    // Widening keeps the present widths (the extent is taken from them first).
    grid.SetGridRect({0, 0, 201, 51});
    EXPECT_EQ(grid.ColumnWidth(4), 20);
    // A grid keeps at least one row and one column, even when asked for none.
    grid.SetDimensions(0, 0, true);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ColumnCount(), 1);
    // No count beyond what the width and height arrays hold, whatever is asked.
    grid.SetDimensions(5000, 300, false);
    EXPECT_EQ(grid.ColumnCount(), CVariableGrid::kMaxCells);
    EXPECT_EQ(grid.RowCount(), CVariableGrid::kMaxCells);
    EXPECT_FALSE(grid.CellRect(99, 99).isEmpty());
}

namespace {
// The parts of a header text with the font each is shown in (1 or 2) and its line.
struct Part {
    QString text;
    int font, line;
    // Lets EXPECT_EQ compare whole vectors of parts.
    friend bool operator==(const Part&, const Part&) = default;
};
// FirstPart and NextPart hand out a text and return the code that ends it: a line break, a font
// number or the end. The code therefore applies to the part after it, and each text is stored with
// the font and line in force before the code is looked at.
std::vector<Part> Parts(const QString& text)
{
    CHeaderText h(text);
    std::vector<Part> parts;
    QString part;
    int font = 1, line = 0;
    int code = h.FirstPart(part);
    for (;;) {
        // Markup at the start or two marks in a row give an empty part, which is left out. The end
        // is tested only afterwards, so the last text is not lost.
        if (!part.isEmpty())
            parts.push_back({part, font, line});
        if (code == CHeaderText::kEnd)
            break;
        if (code == CHeaderText::kNewLine)
            ++line;
        else
            font = code;
        code = h.NextPart(part);
    }
    return parts;
}
}  // namespace

TEST(HeaderText, MarkupBreaksLinesAndSwitchesFonts)
{
    EXPECT_EQ(CHeaderText("Force@N[kN]").LineCount(), 2);
    EXPECT_EQ(Parts("Force@N[kN]"), (std::vector<Part>{{"Force", 1, 0}, {"[kN]", 1, 1}}));
    // The font switch holds into the next line.
    EXPECT_EQ(Parts("A@F2b@NC"), (std::vector<Part>{{"A", 1, 0}, {"b", 2, 0}, {"C", 2, 1}}));
    // The first part is empty here, and its code switches to font 2 before any text is stored.
    EXPECT_EQ(Parts("@F2a"), (std::vector<Part>{{"a", 2, 0}}));
    // A lone '@' is text.
    EXPECT_EQ(CHeaderText("a@b").LineCount(), 1);
    EXPECT_EQ(Parts("a@b@Nc@"), (std::vector<Part>{{"a@b", 1, 0}, {"c@", 1, 1}}));
    EXPECT_EQ(Parts("Area@N@F2a@F1 [m2]"), (std::vector<Part>{{"Area", 1, 0}, {"a", 2, 1}, {" [m2]", 1, 1}}));
}

TEST(HeaderText, LineWidthsMeasureEachPartInItsFont)
{
    QFont f1("DejaVu Sans");
    f1.setPointSize(10);
    // The sizes differ, so a part measured in the wrong font would give another width.
    QFont f2("DejaVu Sans");
    f2.setPointSize(20);
    CHeaderText h("ab@Nc@F2dd");
    const int ab = QFontMetrics(f1).horizontalAdvance("ab");
    const int c = QFontMetrics(f1).horizontalAdvance("c");
    const int dd = QFontMetrics(f2).horizontalAdvance("dd");
    EXPECT_EQ(h.TextLineWidth(f1, f2, 0), ab);
    EXPECT_EQ(h.TextLineWidth(f1, f2, 1), c + dd);
    // The block is as wide as its widest line.
    EXPECT_EQ(h.TextBlockWidth(f1, f2), std::max(ab, c + dd));
}
