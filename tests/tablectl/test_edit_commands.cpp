// Region edit commands of the table engine: delete, cut, fill and insert, with their records.
#include "FakeNesvik.h"

using namespace nesvik_test;

using EditCommands = EngineFixture;

TEST_F(EditCommands, DeleteRecordIsByteExact)
{
    // Four columns, of which the delete covers only 1 and 2, so no row is covered whole and the
    // rows stay.
    engine.AddStrCol(0, 1, "a", 5, kJustifyLeft, 10, "");
    engine.AddIntCol(1, 2, "n", 5, kJustifyRight, 0, 0, 100, kOrderNone);
    engine.AddStrCol(2, 3, "t", 5, kJustifyLeft, 10, "");
    engine.AddStrCol(3, 4, "z", 5, kJustifyLeft, 10, "");
    engine.SetRowCount(6);
    engine.SetCellInt(3, 1, 7);
    engine.SetCellString(3, 2, "ab");
    engine.SetCellString(4, 2, "cd");
    EXPECT_TRUE(engine.TDeleteRegion(3, 4, 1, 2));
    // S holds the first row and column, R the last. The cells follow column by column, each column
    // closed by C and the whole by T. F17 is the integer 7 and F0ab the text "ab", the digit after
    // F telling the type; E1 stands for the blank cell at row 4.
    EXPECT_EQ(engine.UndoRecord(), "S   3   1\r\nR   4   2\r\nF17\r\nE1\r\nC\r\nF0ab\r\nF0cd\r\nC\r\nT\r\n");
    EXPECT_TRUE(engine.IsCellBlank(3, 1));
    EXPECT_TRUE(engine.IsCellBlank(4, 2));
    EXPECT_FALSE(engine.CanRedo());

    EXPECT_TRUE(engine.TInsertRows(5, 2));
    // An insert has no cell values to keep. D names the first new row and how many rows undo must
    // take out.
    EXPECT_EQ(engine.UndoRecord(), "S   5   0\r\nR   6   3\r\nD   5   2\r\n");
}

TEST_F(EditCommands, DeleteRowsBlanksOrRemoves)
{
    // The cells hold 10 x row + column, so 22 belongs to row 2, column 2, and a moved row can be
    // recognised.
    IntTable(10, 4);
    engine.GetColumn(2)->SetReadOnly(true);
    // With this off, a delete over all columns blanks the cells and leaves the rows in place.
    engine.SetDeleteRowOnAllColumnsBlank(false);
    // TDelRows(2, 3) of the host: rows 1 .. 3 and one column beyond the table.
    EXPECT_TRUE(engine.TDeleteRegion(1, 3, 0, 4));
    EXPECT_EQ(engine.GetNumRows(), 10);
    EXPECT_EQ(Text(2, 1), "<blank>");
    EXPECT_EQ(Text(2, 2), "22");  // read-only columns keep their values
    // The read-only column 2 is recorded too, as F112 to F132, although its values were not
    // touched.
    EXPECT_EQ(Lines(engine.UndoRecord()),
              "S   1   0\nR   3   3\nF110\nF120\nF130\nC\nF111\nF121\nF131\nC\nF112\nF122\nF132\nC\n"
              "F113\nF123\nF133\nC\nT\n");
    EXPECT_TRUE(events.changes.empty());

    engine.SetDeleteRowOnAllColumnsBlank(true);
    EXPECT_TRUE(engine.TDeleteRegion(1, 3, 0, 4));
    // Removing whole rows is not held back by the read-only column.
    EXPECT_EQ(engine.GetNumRows(), 7);
    EXPECT_EQ(Text(1, 0), "40");
    const std::string start = "S   1   0\nR   3   3\nI   1   3\nE1\n";
    EXPECT_EQ(Lines(engine.UndoRecord()).substr(0, start.size()), start);
    EXPECT_EQ(events.changes, std::vector<int>{1});
}

TEST_F(EditCommands, WholeRowDeleteAtTheMinimumRecordsTheRowsThatGo)
{
    IntTable(10, 2);
    // Of 10 rows at least 8 must stay, so only 2 of the 5 chosen rows can go.
    engine.SetMinRows(8);
    EXPECT_TRUE(engine.TDeleteRegion(0, 4, 0, 1));
    EXPECT_EQ(Lines(engine.UndoRecord()).substr(0, 30), "S   0   0\nR   4   1\nI   0   2\n");
    EXPECT_EQ(engine.GetNumRows(), 8);
    // Rows 0 and 1 went, rows 2 .. 4 are blank, rows 5 .. 9 kept their values.
    EXPECT_EQ(Dump(), "<blank>|<blank>/<blank>|<blank>/<blank>|<blank>/50|51/60|61/70|71/80|81/90|91/");
    EXPECT_TRUE(engine.TUndo());
    EXPECT_EQ(engine.GetNumRows(), 10);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(Text(r, 1), std::to_string(10 * r + 1));
}

TEST_F(EditCommands, DeleteWithoutSelectionTakesTheCursorCell)
{
    IntTable(5, 4);
    engine.GotoCell(3, 2);
    // Cleared so that moving the cursor cannot add to the events checked for the delete.
    events.Clear();
    EXPECT_TRUE(engine.TDelete());
    EXPECT_EQ(engine.UndoRecord(), "S   3   2\r\nR   3   2\r\nF132\r\nC\r\nT\r\n");
    EXPECT_EQ(events.changes, std::vector<int>{13});
    EXPECT_TRUE(engine.IsCellBlank(3, 2));
    EXPECT_FALSE(engine.IsCellBlank(3, 1));
}

TEST_F(EditCommands, RegionsAreOrderedAndClamped)
{
    IntTable(8, 5);
    engine.SetDeleteRowOnAllColumnsBlank(false);
    // Both pairs come in reversed: rows 5 to 2 and columns 3 to 1 become 2 to 5 and 1 to 3.
    EXPECT_TRUE(engine.TDeleteRegion(5, 2, 3, 1));
    EXPECT_EQ(engine.UndoRecord().substr(0, 22), "S   2   1\r\nR   5   3\r\n");
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(engine.IsCellBlank(r, c), r >= 2 && r <= 5 && c >= 1 && c <= 3) << r << "," << c;

    // The first pair is rows, the second columns. Rows -4 to 99 are clamped to 0 to 7; columns 7
    // to -1 are swapped and clamped to 0 to 4.
    std::int32_t a = -4, b = 99, c = 7, d = -1;
    engine.NormalizeRegion(a, b, c, d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(d, 4);

    CNesvikEngine empty;
    EXPECT_FALSE(empty.TDeleteRegion(0, 0, 0, 0));
    EXPECT_FALSE(empty.TCut());
    EXPECT_FALSE(empty.TCopy());
}

TEST_F(EditCommands, FillInterpolatesNumbersAndSpreadsOtherValues)
{
    struct Row {
        const char* name;
        int first, last;
        std::vector<int> ends;  // values at the first and last row
        std::string expected;
    };
    // The offset from the first value is rounded, not the sum. From 10 down to 0 the second row is
    // 10 + round(-2.5) = 10 - 3 = 7, and the fourth 10 + round(-7.5) = 2. From 1 to 4 the middle
    // is 1 + round(1.5) = 3.
    const Row rows[] = {
        {"three rows", 0, 2, {1, 4}, "1 3 4 "},
        {"going down, halves away from zero", 0, 4, {10, 0}, "10 7 5 2 0 "},
        {"two rows change nothing", 0, 1, {1, 4}, "1 4 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNesvikEngine e;
        e.AddIntCol(0, 1, "n", 5, 0, 0, -100, 100, 0);
        // The delete below covers the only column. With removal on, it would take row 0 out and
        // shift the last value.
        e.SetDeleteRowOnAllColumnsBlank(false);
        e.SetRowCount(row.last + 1);
        e.SetCellInt(row.first, 0, row.ends[0]);
        e.SetCellInt(row.last, 0, row.ends[1]);
        // This delete exists only to leave an undo record, so that the fill can be seen to discard
        // it. The blanked value is put back next.
        e.TDeleteRegion(0, 0, 0, 0);
        e.SetCellInt(0, 0, row.ends[0]);
        ASSERT_TRUE(e.CanUndo());
        EXPECT_FALSE(e.TFillRegion(row.first, row.last, 0, 0));  // false in every case
        EXPECT_FALSE(e.CanUndo());
        std::string got;
        for (int r = 0; r <= row.last; ++r) {
            std::string t;
            e.GetCellText(r, 0, t);
            got += t + " ";
        }
        EXPECT_EQ(got, row.expected);
    }

    engine.AddDblCol(0, 1, "x", 5, 0, 0, -100, 100, false, 3, 0);
    engine.AddStrCol(1, 2, "s", 5, 0, 10, "dflt");
    engine.AddOptCol(2, 3, "o", 5, 0, 1, {"a", "b", "c"});
    engine.AddBlnCol(3, 4, "b", 5, 0, true, "ja", "nee");
    engine.AddStrCol(4, 5, "s", 5, 0, 10, "dflt");
    engine.SetRowCount(4);
    engine.SetCellDouble(3, 0, 3.0);  // the first row is blank: it counts as 0
    engine.SetCellString(1, 1, "keep");
    engine.SetCellString(3, 1, "x");
    engine.SetCellBool(0, 3, false);
    engine.TFillRegion(0, 3, 0, 4);
    // In column 1 the blank cells take the last row's "x", as the first row is blank, and "keep"
    // stays. The Boolean column spreads the first row's false over its default of true. Columns
    // with no value at all get their defaults.
    EXPECT_EQ(Dump(), "0.000|x|b|nee|dflt/1.000|keep|b|nee|dflt/2.000|x|b|nee|dflt/3.000|x|b|nee|dflt/");
}

TEST_F(EditCommands, FillNeedsASelection)
{
    IntTable(5, 1);
    engine.SetCellBlank(2, 0);
    EXPECT_FALSE(engine.TFill());
    EXPECT_TRUE(engine.IsCellBlank(2, 0));
    SelectRegion(0, 0, 4, 0);
    // The result is false here as well, though the fill is done: row 2 gets 20, halfway from 0 to
    // 40. Callers cannot tell success from it.
    EXPECT_FALSE(engine.TFill());
    EXPECT_EQ(Text(2, 0), "20");
    EXPECT_FALSE(engine.IsRegionSelected());
    EXPECT_TRUE(events.changes.empty());
}

TEST_F(EditCommands, InsertCurrentRowBySelection)
{
    IntTable(10, 2);
    // Selected upwards, from row 7 to row 5. The three rows give the count, and row 7, where the
    // selection began, gives the place.
    SelectRegion(7, 0, 5, 0);
    EXPECT_TRUE(engine.TInsertCurrentRow());
    EXPECT_EQ(engine.GetNumRows(), 13);
    EXPECT_EQ(Text(6, 0), "60");
    EXPECT_TRUE(engine.IsCellBlank(7, 0));
    EXPECT_TRUE(engine.IsCellBlank(9, 0));
    EXPECT_EQ(Text(10, 0), "70");
    EXPECT_FALSE(engine.IsRegionSelected());
    // The first 22 characters are the S and R lines, 11 each with their line ends.
    EXPECT_EQ(engine.UndoRecord().substr(22), "D   7   3\r\n");
}

TEST_F(EditCommands, InsertAtTheMaximumUndoesOnlyTheInsertedRows)
{
    IntTable(98, 1);
    engine.SetMaxRows(100);
    // Only 2 of the 5 rows fit below the maximum of 100. The record must hold that 2, since
    // undoing 5 would take 3 old rows along.
    EXPECT_TRUE(engine.TInsertRows(10, 5));
    EXPECT_EQ(engine.GetNumRows(), 100);
    EXPECT_EQ(engine.UndoRecord(), "S  10   0\r\nR  11   0\r\nD  10   2\r\n");
    EXPECT_TRUE(engine.TUndo());
    EXPECT_EQ(engine.GetNumRows(), 98);
    for (int r = 0; r < 98; ++r)
        ASSERT_EQ(Text(r, 0), std::to_string(10 * r));
    // Unlike InsertRows of a single column, the engine refuses to insert zero rows.
    EXPECT_FALSE(engine.TInsertRows(0, 0));
}
