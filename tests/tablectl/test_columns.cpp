// Table columns: storage growth, row operations, widths and cell texts.
#include "library/base/KvNumFormat.h"
#include "tablectl/engine/CBlnColumn.h"
#include "tablectl/engine/CDblColumn.h"
#include "tablectl/engine/CIntColumn.h"
#include "tablectl/engine/COptColumn.h"
#include "tablectl/engine/CStrColumn.h"

#include <gtest/gtest.h>

using namespace nesvik;

namespace {

// The 10 is the display size in characters, and the 0 and 100 near the end are the bounds given to
// the column.
CIntColumn IntColumn() { return CIntColumn(1, "n", 10, kJustifyRight, 0, 0, 100, kOrderNone); }

// Values of all rows ("-" for blank).
std::string Cells(const CIntColumn& c)
{
    // Each cell is followed by a space, the last one too, so an expected string must end with one.
    std::string out;
    for (int r = 0; r < c.GetNumRows(); ++r) {
        std::int32_t v = 0;
        // GetValue returns false for a blank cell, so a stored 0 prints as "0" and cannot be
        // mistaken for a blank.
        out += c.GetValue(r, v) ? std::to_string(v) : "-";
        out += ' ';
    }
    return out;
}

}  // namespace

TEST(Column, StorageGrowsInTensAndNewCellsAreBlank)
{
    // before is a first resize, left out when it is 0. n is the resize under test, and capacity
    // and rows are what must hold after it.
    struct Row {
        const char* name;
        int before, n;
        int capacity, rows;
    };
    // Capacity goes up to the next multiple of ten, so 25 rows need 30 and 11 need 20. Shrinking
    // from 25 to 3 keeps those 30, but going to 0 rows falls back to the first block of 10.
    const Row rows[] = {
        {"25 rows", 0, 25, 30, 25},
        {"10 fits the first block", 0, 10, 10, 10},
        {"11 needs the next", 0, 11, 20, 11},
        {"0 gives the first block", 25, 0, 10, 0},
        {"shrinking keeps the storage", 25, 3, 30, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CIntColumn c = IntColumn();
        EXPECT_EQ(c.GetCapacity(), 10);
        if (row.before) {
            ASSERT_TRUE(c.SetNumRows(row.before));
        }
        ASSERT_TRUE(c.SetNumRows(row.n));
        EXPECT_EQ(c.GetCapacity(), row.capacity);
        EXPECT_EQ(c.GetNumRows(), row.rows);
        // Only rows below the row count are asked; spare capacity holds no rows.
        for (int r = 0; r < row.rows; ++r)
            EXPECT_TRUE(c.IsBlank(r));
    }
}

TEST(Column, DeleteInsertAndBlankRows)
{
    CIntColumn c = IntColumn();
    c.SetNumRows(5);
    // Each value equals its row number, so the printed cells show which rows moved or went.
    for (int r = 0; r < 5; ++r)
        c.SetValue(r, r);
    EXPECT_TRUE(c.DeleteRows(3, 100));  // cut to the rows that exist
    EXPECT_EQ(Cells(c), "0 1 2 ");
    EXPECT_EQ(c.GetCapacity(), 10);

    EXPECT_TRUE(c.InsertRows(3, 2));  // at the end: appends
    EXPECT_EQ(Cells(c), "0 1 2 - - ");
    // With 5 rows, row 6 lies past the append position and is refused.
    EXPECT_FALSE(c.InsertRows(6, 1));
    // Inserting no rows counts as success, whereas deleting or blanking no rows fails further
    // down.
    EXPECT_TRUE(c.InsertRows(1, 0));
    // 5 + 10 rows make 15, which takes a capacity of 20. The old rows 1 to 4 move to 11 to 14.
    EXPECT_TRUE(c.InsertRows(1, 10));  // beyond the capacity: the storage grows
    EXPECT_EQ(c.GetNumRows(), 15);
    EXPECT_EQ(c.GetCapacity(), 20);
    EXPECT_EQ(Cells(c), "0 - - - - - - - - - - 1 2 - - ");

    EXPECT_FALSE(c.DeleteRows(0, 0));
    // Row 15 is the first one past the end of 15 rows.
    EXPECT_FALSE(c.DeleteRows(15, 1));
    EXPECT_FALSE(c.BlankRows(0, 0));
    EXPECT_FALSE(c.BlankRows(-1, 2));
    // The count is cut to rows 11 to 14. The row count stays at 15, unlike after a delete.
    EXPECT_TRUE(c.BlankRows(11, 100));
    EXPECT_EQ(Cells(c), "0 - - - - - - - - - - - - - - ");
}

TEST(Column, RawCellsAndBlankFlags)
{
    CIntColumn c = IntColumn();
    c.SetNumRows(2);
    std::int32_t v = 7;
    EXPECT_TRUE(c.SetRawValue(1, &v));
    EXPECT_FALSE(c.SetRawValue(2, &v));  // outside: refused, nothing written
    c.SetBlank(1, true);
    std::int32_t out = 0;
    // A blank cell yields no raw value, even though bytes are stored in it.
    EXPECT_FALSE(c.GetRawValue(1, &out));
    c.SetBlank(1, false);  // the bytes stayed
    EXPECT_TRUE(c.GetRawValue(1, &out));
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(c.GetRawValue(-1, &out));
}

TEST(Column, Widths)
{
    CIntColumn numeric(1, "n", 10, kJustifyRight, 0, 0, 1, kOrderNone);
    EXPECT_EQ(numeric.GetWidth(), 88);  // 8 per character before measuring
    numeric.MeasureDigits(70);
    EXPECT_EQ(numeric.GetCharWidth(), 7);
    // 10 characters of 7 plus 8 make 78, just as 10 of 8 plus 8 made 88 before.
    EXPECT_EQ(numeric.GetWidth(), 78);

    CStrColumn one(1, "t", 1, kJustifyLeft, 10, "");
    EXPECT_EQ(one.GetWidth(), 16);
    CStrColumn none(1, "t", 0, kJustifyLeft, 10, "");
    EXPECT_EQ(none.GetWidth(), 10);
    // An empty display size leaves the width at the minimum, so raising the minimum raises the
    // width.
    none.SetMinWidth(30);
    EXPECT_EQ(none.GetWidth(), 30);
    one.SetCharWidth(5);  // display size x character width + 1, at least the minimum
    EXPECT_EQ(one.GetWidth(), 10);
    one.SetDisplaySize(4);
    // Four characters of 5 plus 8 make 28.
    EXPECT_EQ(one.GetWidth(), 28);
}

TEST(Column, TextCellsHoldDataSizeLessOneBytesOnWholeCharacters)
{
    // A data size of 11 leaves 10 bytes for text, and the default text is cut like any other
    // value.
    CStrColumn c(1, "t", 10, kJustifyLeft, 11, "defaulttext123");
    c.SetNumRows(3);
    c.InitRow(0);
    std::string t;
    ASSERT_TRUE(c.GetText(0, t));
    EXPECT_EQ(t, "defaulttex");
    c.SetValue(1, "abcdefghijklmnop");
    c.GetText(1, t);
    EXPECT_EQ(t, "abcdefghij");
    c.SetValue(2, "abcdefghi\xC3\xA9");  // "é" would end at byte 11: it goes whole
    c.GetText(2, t);
    EXPECT_EQ(t, "abcdefghi");
    // The preset text shows that a failing GetText leaves the caller's string alone.
    t = "kept";
    c.SetBlank(2, true);
    EXPECT_FALSE(c.GetText(2, t));
    EXPECT_EQ(t, "kept");

    CStrColumn clamped(1, "t", 10, kJustifyLeft, 1000, "");
    EXPECT_EQ(clamped.GetDataSize(), 256);
}

TEST(Column, DisplayTexts)
{
    CDblColumn fixed(1, "x", 8, kJustifyRight, 0.0, -10, 10, false, 3, kOrderNone);
    CDblColumn expo(1, "x", 8, kJustifyRight, 0.0, -10, 10, true, 3, kOrderNone);
    COptColumn opt(1, "o", 8, kJustifyLeft, 0, {"a", "b"});
    CBlnColumn bln(1, "b", 8, kJustifyLeft, false, "ja", "nee");
    CIntColumn in = IntColumn();
    // The columns share the CColumn base, so one loop gives each its two rows before values are
    // stored.
    for (CColumn* c : std::initializer_list<CColumn*>{&fixed, &expo, &opt, &bln, &in})
        c->SetNumRows(2);
    fixed.SetValue(0, 1.5);
    expo.SetValue(0, 1.5);
    opt.SetValue(0, 1);
    // Index 5 has no text among the two given, yet it is stored and the cell is not blank.
    opt.SetValue(1, 5);
    bln.SetValue(0, true);
    bln.SetValue(1, false);
    // -42 lies below the column's lower bound of 0; SetValue stores it all the same.
    in.SetValue(0, -42);

    std::string t;
    fixed.GetText(0, t);
    EXPECT_EQ(t, "1.500");
    expo.GetText(0, t);
    EXPECT_EQ(t, "1.500e+00");
    {
        // The block limits the comma to this one reading of the text.
        TDecimalSeparatorGuard comma(',');
        fixed.GetText(0, t);
        EXPECT_EQ(t, "1,500");
    }
    opt.GetText(0, t);
    EXPECT_EQ(t, "b");
    t = "caller";
    EXPECT_TRUE(opt.GetText(1, t));  // an index without a text keeps the caller's text
    EXPECT_EQ(t, "caller");
    bln.GetText(0, t);
    EXPECT_EQ(t, "ja");
    bln.GetText(1, t);
    EXPECT_EQ(t, "nee");
    in.GetText(0, t);
    EXPECT_EQ(t, "-42");
    // Row 1 never received a value, so it is blank and has no text.
    EXPECT_FALSE(in.GetText(1, t));
}
