// One-level undo and redo of the table engine, and the record reader's handling of what it
// reads: values by their display text, wrong types, buffer room, wide row numbers.
#include "FakeNesvik.h"

#include "library/base/KvNumFormat.h"
#include "tablectl/engine/NesvikText.h"

using namespace nesvik_test;

using UndoRedo = EngineFixture;

TEST_F(UndoRedo, EmptyUndoDoesNothing)
{
    IntTable(3, 1);
    const int before = events.buttonStates;
    EXPECT_FALSE(engine.TUndo());
    EXPECT_FALSE(engine.TRedo());
    EXPECT_GT(events.buttonStates, before);
    EXPECT_TRUE(events.changes.empty());
}

TEST_F(UndoRedo, RoundTripsOfTheCommands)
{
    struct Row {
        const char* name;
        bool (*command)(CNesvikEngine&);
        int change;  // the command's own Change code
    };
    const Row rows[] = {
        {"delete cells", [](CNesvikEngine& e) { return e.TDeleteRegion(1, 2, 0, 1); }, -1},
        {"delete whole rows", [](CNesvikEngine& e) { return e.TDeleteRegion(1, 2, 0, 2); }, 1},
        {"cut", [](CNesvikEngine& e) { return e.TCutRegion(2, 3, 1, 2); }, 9},
        {"insert rows", [](CNesvikEngine& e) { return e.TInsertRows(1, 2); }, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNesvikEngine e;
        FakeEvents ev;
        FakeClipboard cb;
        e.SetEvents(&ev);
        e.SetClipboard(&cb);
        e.AddIntCol(0, 1, "n", 5, 0, 0, 0, 1000, 0);
        e.AddDblCol(1, 2, "x", 5, 0, 0, 0, 1000, false, 2, 0);
        e.AddOptCol(2, 3, "o", 5, 0, 0, {"a", "b", "c"});
        e.SetRowCount(5);
        for (int r = 0; r < 5; ++r) {
            e.SetCellInt(r, 0, r);
            e.SetCellDouble(r, 1, r + 0.25);
            e.SetCellOption(r, 2, r % 3);
        }
        e.SetCellBlank(2, 1);
        auto snapshot = [&e]() { return CellTexts(e); };
        const std::string before = snapshot();
        ev.Clear();
        ASSERT_TRUE(row.command(e));
        if (row.change >= 0)
            EXPECT_EQ(ev.changes.back(), row.change);
        else
            EXPECT_TRUE(ev.changes.empty());
        const std::string after = snapshot();
        EXPECT_NE(after, before);
        EXPECT_TRUE(e.CanUndo());
        EXPECT_FALSE(e.CanRedo());

        ev.Clear();
        EXPECT_TRUE(e.TUndo());
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(ev.changes.back(), 7);
        EXPECT_FALSE(e.CanUndo());
        EXPECT_TRUE(e.CanRedo());

        ev.Clear();
        EXPECT_TRUE(e.TRedo());
        EXPECT_EQ(snapshot(), after);
        EXPECT_EQ(ev.changes.back(), 8);
        EXPECT_TRUE(e.CanUndo());
        EXPECT_FALSE(e.CanRedo());

        EXPECT_TRUE(e.TUndo());  // and back once more from the redo's own record
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(UndoRedo, PasteFillAndCopyLeaveNothingToUndo)
{
    IntTable(6, 2);
    engine.TCopyRegion(0, 1, 0, 0);
    EXPECT_FALSE(engine.CanUndo());
    engine.TDeleteRegion(0, 0, 1, 1);
    engine.GotoCell(4, 0);
    EXPECT_TRUE(engine.TPaste());
    EXPECT_FALSE(engine.CanUndo());
    EXPECT_FALSE(engine.TIsButtonAllowed(5));
    engine.TDeleteRegion(0, 0, 1, 1);
    engine.TFillRegion(0, 5, 0, 0);
    EXPECT_FALSE(engine.CanUndo());
    EXPECT_FALSE(engine.CanRedo());
    engine.TDeleteRegion(0, 0, 1, 1);
    engine.ClearUndoRedo();
    EXPECT_FALSE(engine.CanUndo());
}

TEST_F(UndoRedo, RealsComeBackAsDisplayedAndOptionsByTheirLastText)
{
    engine.AddDblCol(0, 1, "x", 5, 0, 0, 0, 10, false, 2, 0);
    engine.AddOptCol(1, 2, "o", 5, 0, 0, {"p", "q", "p"});
    engine.AddIntCol(2, 3, "n", 5, 0, 0, 0, 10, 0);
    engine.SetRowCount(1);
    engine.SetCellDouble(0, 0, 1.23456);
    engine.SetCellOption(0, 1, 0);
    engine.TDeleteRegion(0, 0, 0, 1);
    ASSERT_TRUE(engine.TUndo());
    double x = 0;
    std::int32_t o = -1;
    engine.GetCellDouble(0, 0, x);
    engine.GetCellOption(0, 1, o);
    EXPECT_EQ(x, 1.23);
    EXPECT_EQ(o, 2);

    TDecimalSeparatorGuard comma(',');
    engine.SetCellDouble(0, 0, 2.5);
    engine.TDeleteRegion(0, 0, 0, 0);
    EXPECT_NE(engine.UndoRecord().find("F22,50"), std::string::npos);
    ASSERT_TRUE(engine.TUndo());
    engine.GetCellDouble(0, 0, x);
    EXPECT_EQ(x, 2.5);
}

TEST_F(UndoRedo, LineEndsInsideATextCannotSplitTheRecord)
{
    engine.AddStrCol(0, 1, "s", 5, 0, 20, "");
    engine.AddIntCol(1, 2, "n", 5, 0, 0, 0, 10, 0);
    engine.SetRowCount(2);
    engine.SetCellString(0, 0, "a\r\nF19");
    engine.SetCellInt(1, 1, 3);
    engine.TDeleteRegion(0, 0, 0, 0);
    EXPECT_EQ(engine.UndoRecord(), "S   0   0\r\nR   0   0\r\nF0a  F19\r\nC\r\nT\r\n");
    ASSERT_TRUE(engine.TUndo());
    EXPECT_EQ(Text(0, 0), "a  F19");
    EXPECT_EQ(Text(1, 1), "3");
}

TEST_F(UndoRedo, FullBufferKeepsTheClosingLines)
{
    engine.AddStrCol(0, 1, "s", 5, 0, 256, "");
    engine.AddStrCol(1, 2, "s", 5, 0, 256, "");
    engine.SetRowCount(200);
    for (int r = 0; r < 200; ++r)
        engine.SetCellString(r, 0, std::string(254, char('a' + r % 26)));
    EXPECT_TRUE(engine.TDeleteRegion(0, 199, 0, 0));
    const std::string record = engine.UndoRecord();
    EXPECT_LE(record.size(), std::size_t(kRecordBufferSize));
    EXPECT_EQ(record.size(), 22u + 116u * 258u + 6u);
    EXPECT_EQ(record.substr(record.size() - 6), "C\r\nT\r\n");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Undo Buffer full; full undo not possible anymore");
    EXPECT_EQ(messages.boxes[0].caption, "Nesvik Dialog");

    // The undo restores the cells that were written.
    ASSERT_TRUE(engine.TUndo());
    EXPECT_EQ(Text(115, 0), std::string(254, char('a' + 115 % 26)));
    EXPECT_EQ(Text(116, 0), "<blank>");
}

TEST_F(UndoRedo, ManyEmptyColumnsStayWithinTheBuffer)
{
    for (int c = 0; c < 12000; ++c)
        engine.AddBlnCol(c, c, "b", 1, 0, false, "j", "n");
    engine.SetRowCount(1);
    engine.SetDeleteRowOnAllColumnsBlank(false);
    EXPECT_TRUE(engine.TDeleteRegion(0, 0, 0, 11999));
    const std::string record = engine.UndoRecord();
    EXPECT_LE(record.size(), std::size_t(kRecordBufferSize));
    EXPECT_EQ(record.substr(record.size() - 6), "C\r\nT\r\n");
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(UndoRedo, ShorterRecordAfterALongerOneReadsOnlyItsOwnLines)
{
    IntTable(6, 2);
    engine.TDeleteRegion(0, 3, 0, 0);  // a long record
    engine.TInsertRows(2, 1);          // a shorter one over it
    ASSERT_TRUE(engine.TUndo());
    EXPECT_EQ(engine.GetNumRows(), 6);
    EXPECT_EQ(Text(4, 1), "41");
    EXPECT_EQ(Text(0, 0), "<blank>");
}

TEST_F(UndoRedo, RowNumbersBeyondFourDigitsReadBack)
{
    engine.SetMaxRows(30000);
    IntTable(12000, 2);
    engine.GotoCell(0, 0);
    EXPECT_TRUE(engine.TDeleteRegion(10005, 10006, 0, 1));  // whole rows
    EXPECT_EQ(engine.GetNumRows(), 11998);
    EXPECT_EQ(engine.UndoRecord().substr(0, 42), "S10005     0\r\nR10006     1\r\nI10005     2\r\n");
    ASSERT_TRUE(engine.TUndo());
    EXPECT_EQ(engine.GetNumRows(), 12000);
    EXPECT_EQ(Text(10005, 0), "100050");
    EXPECT_EQ(Text(10006, 1), "100061");
    EXPECT_EQ(Text(10007, 0), "100070");
}

TEST(RecordText, PlaceLines)
{
    struct Row {
        int a, b;
        const char* line;
    };
    const Row rows[] = {{3, 1, "S   3   1"}, {9999, 0, "S9999   0"}, {10000, 5, "S10000     5"}, {5, 123456, "S    5 123456"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(PlaceLine('S', row.a, row.b), row.line);
        std::int32_t a = -1, b = -1;
        EXPECT_TRUE(ReadPlaceLine(row.line, a, b));
        EXPECT_EQ(a, row.a);
        EXPECT_EQ(b, row.b);
    }
    for (const char* bad : {"S   3", "S   3  -1", "S  x3   1", "S   3   1 ", "S10000 55", "S", "S  99999999999"}) {
        SCOPED_TRACE(bad);
        std::int32_t a = 0, b = 0;
        EXPECT_FALSE(ReadPlaceLine(bad, a, b));
    }
}

TEST(RecordText, NumberPrefixes)
{
    std::int32_t i = -1;
    EXPECT_TRUE(ReadIntPrefix("  42abc", i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(ReadIntPrefix("abc", i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(ReadIntPrefix("-2147483648", i));
    EXPECT_EQ(i, -2147483648);
    EXPECT_FALSE(ReadIntPrefix("2147483648", i));
    EXPECT_FALSE(ReadIntPrefix("99999999999999999999999", i));

    double d = -1;
    EXPECT_TRUE(ReadRealPrefix("abc", d, '.'));
    EXPECT_EQ(d, 0.0);
    EXPECT_TRUE(ReadRealPrefix(" -1.5e2x", d, '.'));
    EXPECT_EQ(d, -150.0);
    EXPECT_TRUE(ReadRealPrefix("1,25", d, ','));
    EXPECT_EQ(d, 1.25);
    EXPECT_TRUE(ReadRealPrefix("1,25", d, '.'));
    EXPECT_EQ(d, 1.0);
    EXPECT_TRUE(ReadRealPrefix(".5e", d, '.'));
    EXPECT_EQ(d, 0.5);
    EXPECT_TRUE(ReadRealPrefix("1e-999", d, '.'));
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(ReadRealPrefix("1e999", d, '.'));
    EXPECT_TRUE(ReadRealPrefix("inf", d, '.'));
    EXPECT_EQ(d, 0.0);
}
