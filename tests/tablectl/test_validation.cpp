// Validation, blank processing and the accept command of the table engine.
#include "FakeNesvik.h"

using namespace nesvik_test;

namespace {

// One integer column with the order and the values given ("" for a blank cell).
void OrderedColumn(CNesvikEngine& e, int order, std::vector<const char*> values)
{
    e.AddIntCol(e.GetNumColumns(), 1, "n", 5, kJustifyRight, 0, -1000, 1000, order);
    e.SetRowCount(static_cast<int>(values.size()));
    const int c = e.GetNumColumns() - 1;
    for (int r = 0; r < static_cast<int>(values.size()); ++r)
        if (*values[r])
            e.SetCellInt(r, c, std::atoi(values[r]));
}

}  // namespace

using Validation = EngineFixture;

TEST_F(Validation, RangeOfCells)
{
    engine.AddIntCol(0, 1, "n", 5, kJustifyRight, 0, 0, 10, kOrderNone);
    engine.AddDblCol(1, 2, "x", 5, kJustifyRight, 0, -1.5, 1.5, false, 2, kOrderNone);
    engine.AddStrCol(2, 3, "s", 5, kJustifyLeft, 10, "");
    engine.SetRowCount(3);
    engine.SetCellInt(0, 0, 10);
    engine.SetCellInt(1, 0, 11);
    engine.SetCellDouble(0, 1, -1.5);
    engine.SetCellDouble(1, 1, 1.5000001);
    EXPECT_TRUE(engine.ValidateCell(0, 0));
    EXPECT_TRUE(engine.ValidateCell(2, 0));  // blank
    EXPECT_TRUE(engine.ValidateCell(0, 1));
    EXPECT_TRUE(engine.ValidateCell(1, 2));
    EXPECT_EQ(engine.GetErrorNr(), 0);
    EXPECT_FALSE(engine.ValidateCell(1, 1));
    EXPECT_EQ(engine.GetErrorNr(), kErrorRange);
    EXPECT_FALSE(engine.ValidateRow(1));  // stops at the first column
    EXPECT_EQ(engine.GetErrorColumn(), 0);
    EXPECT_EQ(engine.GetErrorRow(), 1);

    // A column that does not exist: false, and the error state stays.
    EXPECT_FALSE(engine.ValidateCell(0, 3));
    EXPECT_FALSE(engine.ValidateCell(0, -1));
    EXPECT_EQ(engine.GetErrorColumn(), 0);
    EXPECT_EQ(engine.GetErrorRow(), 1);
}

TEST(ValidationOrder, OrderMatrix)
{
    struct Row {
        const char* name;
        int order;
        std::vector<const char*> values;
        bool ok;
        int errorRow;
    };
    const Row rows[] = {
        {"strictly increasing with a repeat", kOrderStrictlyIncreasing, {"1", "2", "2"}, false, 2},
        {"increasing with a repeat", kOrderIncreasing, {"1", "2", "2"}, true, 0},
        {"increasing going down", kOrderIncreasing, {"1", "3", "2"}, false, 2},
        {"decreasing with a repeat", kOrderDecreasing, {"5", "5", "4"}, true, 0},
        {"strictly decreasing with a repeat", kOrderStrictlyDecreasing, {"5", "5", "4"}, false, 1},
        {"decreasing going up", kOrderDecreasing, {"5", "6"}, false, 1},
        {"one row", kOrderStrictlyIncreasing, {"3"}, true, 0},
        {"blank cells are skipped", kOrderStrictlyIncreasing, {"1", "", "2", "", "3"}, true, 0},
        {"a blank does not hide a fall", kOrderIncreasing, {"4", "", "3"}, false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNesvikEngine e;
        OrderedColumn(e, row.order, row.values);
        EXPECT_EQ(e.ValidateTable(), row.ok);
        EXPECT_EQ(e.GetErrorNr(), row.order);  // also after success: the last order checked
        if (!row.ok) {
            EXPECT_EQ(e.GetErrorRow(), row.errorRow);
            EXPECT_EQ(e.GetErrorColumn(), 0);
        }
    }
}

TEST_F(Validation, RangePhaseRunsBeforeOrderPhase)
{
    OrderedColumn(engine, kOrderIncreasing, {"5", "3", "6", "7", "8"});
    engine.AddIntCol(1, 2, "n", 5, kJustifyRight, 0, 0, 10, kOrderNone);
    engine.AddIntCol(2, 3, "n", 5, kJustifyRight, 0, 0, 10, kOrderNone);
    engine.SetCellInt(4, 2, 50);
    EXPECT_FALSE(engine.ValidateTable());
    EXPECT_EQ(engine.GetErrorNr(), kErrorRange);
    EXPECT_EQ(engine.GetErrorColumn(), 2);
    EXPECT_EQ(engine.GetErrorRow(), 4);
}

TEST_F(Validation, ProcessBlanksByAction)
{
    // Report: the search runs down the first column before the second.
    engine.AddIntCol(0, 1, "a", 5, kJustifyRight, 7, 0, 10, kOrderNone);
    engine.AddStrCol(1, 2, "b", 5, kJustifyLeft, 10, "d");
    engine.SetRowCount(4);
    for (int r = 0; r < 4; ++r) {
        engine.SetCellInt(r, 0, r);
        engine.SetCellString(r, 1, "x");
    }
    engine.SetCellBlank(3, 0);
    engine.SetCellBlank(1, 1);
    EXPECT_FALSE(engine.ProcessBlanks());
    EXPECT_EQ(engine.GetErrorNr(), kErrorBlank);
    EXPECT_EQ(engine.GetErrorColumn(), 0);
    EXPECT_EQ(engine.GetErrorRow(), 3);

    // Fill with the defaults: false once, then true.
    engine.SetActionOnBlanks(kBlanksFillDefault);
    EXPECT_FALSE(engine.ProcessBlanks());
    EXPECT_EQ(Text(3, 0), "7");
    EXPECT_EQ(Text(1, 1), "d");
    EXPECT_TRUE(engine.ProcessBlanks());

    engine.SetActionOnBlanks(9);
    engine.SetCellBlank(0, 0);
    EXPECT_TRUE(engine.ProcessBlanks());
}

TEST_F(Validation, ProcessBlanksDeletesRowsDownToTheMinimum)
{
    IntTable(6, 2);
    engine.SetMinRows(2);
    engine.SetActionOnBlanks(kBlanksDeleteRow);
    for (int r : {0, 1, 3, 4, 5})
        engine.SetCellBlank(r, r % 2);
    EXPECT_FALSE(engine.ProcessBlanks());
    EXPECT_EQ(engine.GetNumRows(), 2);
    // Rows 0 and 1 went first, then 3 and 4; row 5 stays at the minimum, blank and all.
    EXPECT_EQ(Dump(), "20|21/50|<blank>/");
    EXPECT_EQ(events.changes, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(Validation, AcceptReportsTheFirstProblem)
{
    struct Row {
        const char* name;
        int action;
        int blankRow;  // -1: none
        int badRow;    // -1: the order holds
        std::string message;
        bool ok;
        int cursorRow;
    };
    const Row rows[] = {
        {"order error", kBlanksReport, -1, 4, "Error: Value not increasing in column 2 row 5", false, 4},
        {"blank found", kBlanksReport, 2, 4, "Blank found in column 1 row 3", false, 0},
        {"blank filled, valid", kBlanksFillDefault, 2, -1, "", true, 0},
        {"all good", kBlanksReport, -1, -1, "", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNesvikEngine e;
        FakeMessages m;
        FakeEvents ev;
        e.SetMessages(&m);
        e.SetEvents(&ev);
        e.TSetCaptionOfDialogs("Table");
        e.AddIntCol(0, 1, "a", 5, kJustifyRight, 1, 0, 10, kOrderNone);
        e.AddIntCol(1, 2, "b", 5, kJustifyRight, 0, 0, 10, kOrderIncreasing);
        e.SetRowCount(6);
        for (int r = 0; r < 6; ++r) {
            e.SetCellInt(r, 0, 1);
            e.SetCellInt(r, 1, r);
        }
        if (row.badRow >= 0) {
            e.SetCellInt(row.badRow - 1, 1, 5);
            e.SetCellInt(row.badRow, 1, 3);
        }
        if (row.blankRow >= 0)
            e.SetCellBlank(row.blankRow, 0);
        e.SetActionOnBlanks(row.action);
        ev.Clear();
        EXPECT_EQ(e.TAccept(), row.ok);
        if (row.message.empty()) {
            EXPECT_TRUE(m.boxes.empty());
        } else {
            ASSERT_EQ(m.boxes.size(), 1u);
            EXPECT_EQ(m.boxes[0].text, row.message);
            EXPECT_EQ(m.boxes[0].caption, "Table");
        }
        EXPECT_EQ(e.GetCurrentRow(), row.cursorRow);
        if (row.badRow >= 0 && row.blankRow < 0) {
            // The cursor stands on the cell before the message shows.
            ASSERT_FALSE(ev.cursorMoves.empty());
            EXPECT_EQ(ev.cursorMoves.back(), std::make_pair(row.badRow + 1, 2));
        }
    }
    EXPECT_FALSE(engine.TCancel());
}
