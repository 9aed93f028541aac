// The table engine's columns, rows and cells: adding and deleting, row limits, typed access.
#include "FakeNesvik.h"

#include "tablectl/engine/CStrColumn.h"

using namespace nesvik_test;

using TableEngine = EngineFixture;

TEST_F(TableEngine, AddColumnInsertsOrAppends)
{
    struct Row {
        int index;
        int change;
        int position;
    };
    const Row rows[] = {{1 - 1, 6, 0}, {4 - 1, 5, 3}, {40 - 1, 5, 3}, {2 - 1, 6, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        CNesvikEngine e;
        FakeEvents ev;
        e.SetEvents(&ev);
        for (int c = 0; c < 3; ++c)
            e.AddStrCol(c, c, "s", 5, kJustifyLeft, 10, "");
        ev.Clear();
        ASSERT_TRUE(e.AddIntCol(row.index, 99, "n", 5, kJustifyRight, 0, 0, 10, kOrderNone));
        EXPECT_EQ(ev.changes, std::vector<int>{row.change});
        EXPECT_EQ(e.GetColumnIndexOnID(99), row.position);
        EXPECT_EQ(e.GetNumColumns(), 4);
    }
}

TEST_F(TableEngine, NewColumnGetsTheRowsBlankAndNumericColumnsMeasure)
{
    engine.SetRowCount(12);
    view.digitsWidth = 70;
    engine.AddIntCol(0, 5, "n", 10, kJustifyRight, 0, 0, 10, kOrderNone);
    const CColumn* c = engine.GetColumn(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetNumRows(), 12);
    EXPECT_EQ(c->GetWidth(), 78);
    EXPECT_EQ(engine.GetLargestColumnWidth(), 78);
    for (int r = 0; r < 12; ++r)
        EXPECT_TRUE(engine.IsCellBlank(r, 0));
    EXPECT_FALSE(engine.AddColumn(nullptr, 0));
}

TEST_F(TableEngine, ColumnIdsAndDeletion)
{
    engine.AddStrCol(0, 7, "a", 5, kJustifyLeft, 10, "");
    engine.AddStrCol(1, 7, "b", 5, kJustifyLeft, 10, "");
    engine.AddStrCol(2, 8, "c", 5, kJustifyLeft, 10, "");
    EXPECT_EQ(engine.GetColumnIndexOnID(7), 0);
    EXPECT_EQ(engine.GetColumnIndexOnID(3), -1);

    engine.SetRowCount(1);
    engine.GotoCell(0, 2);
    events.Clear();
    EXPECT_TRUE(engine.DeleteCurrentColumn());  // the cursor's column was the last one
    ASSERT_EQ(events.log.size(), 2u);
    EXPECT_EQ(events.log[0], "CursorMove 1,2");
    EXPECT_EQ(events.log[1], "Change 4");
    EXPECT_FALSE(engine.DeleteColumnAt(2));
    EXPECT_FALSE(engine.DeleteColumnAt(-1));
}

TEST_F(TableEngine, RowCountLimits)
{
    struct Row {
        const char* name;
        int minRows, maxRows, n, expected;
    };
    const Row rows[] = {
        {"above the default maximum", 0, kDefaultMaxRows, 20000, 10000},
        {"negative", 0, kDefaultMaxRows, -3, 0},
        {"below the minimum", 5, 50, 2, 5},
        {"within", 5, 50, 20, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNesvikEngine e;
        e.AddIntCol(0, 1, "n", 5, 0, 0, 0, 1, 0);
        e.SetMinRows(row.minRows);
        e.SetMaxRows(row.maxRows);
        EXPECT_EQ(e.SetRowCount(row.n), row.expected);
        EXPECT_EQ(e.GetNumRows(), row.expected);
        EXPECT_EQ(e.GetColumn(0)->GetNumRows(), row.expected);
    }
    engine.SetMinRows(8);
    EXPECT_EQ(engine.SetMaxRows(3), 8);
    EXPECT_EQ(engine.SetMinRows(-2), 0);
}

TEST_F(TableEngine, DeletingRowsKeepsTheMinimum)
{
    IntTable(10, 2);
    engine.SetMinRows(5);
    // Rows 0 .. 6: five go, and of the rows that must stay, the two that were asked for blank.
    EXPECT_TRUE(engine.DeleteTableRows(0, 7));
    EXPECT_EQ(engine.GetNumRows(), 5);
    EXPECT_EQ(Dump(), "<blank>|<blank>/<blank>|<blank>/70|71/80|81/90|91/");
    EXPECT_EQ(events.changes, std::vector<int>{1});

    events.Clear();
    engine.SetCellInt(3, 0, 5);
    EXPECT_FALSE(engine.DeleteTableRows(3, 1));  // at the floor: the row is blanked
    EXPECT_EQ(engine.GetNumRows(), 5);
    EXPECT_TRUE(engine.IsCellBlank(3, 0));
    EXPECT_TRUE(events.changes.empty());
}

TEST_F(TableEngine, InsertingRowsKeepsTheMaximum)
{
    IntTable(98, 1);
    engine.SetMaxRows(100);
    EXPECT_TRUE(engine.InsertTableRows(10, 5));
    EXPECT_EQ(engine.GetNumRows(), 100);
    EXPECT_TRUE(engine.IsCellBlank(10, 0));
    EXPECT_TRUE(engine.IsCellBlank(11, 0));
    EXPECT_EQ(Text(12, 0), "100");
    EXPECT_EQ(events.changes, std::vector<int>{3});
    EXPECT_FALSE(engine.InsertTableRows(0, 1));
    EXPECT_FALSE(engine.AppendRows(1));
    events.Clear();
    engine.SetMaxRows(200);
    EXPECT_TRUE(engine.AppendRows(2));
    EXPECT_EQ(events.changes, std::vector<int>{2});
}

TEST_F(TableEngine, TypedCellAccess)
{
    engine.AddStrCol(0, 1, "s", 5, kJustifyLeft, 256, "");
    engine.AddIntCol(1, 2, "i", 5, kJustifyLeft, 0, 0, 10, kOrderNone);
    engine.AddOptCol(2, 3, "o", 5, kJustifyLeft, 0, {std::string(300, 'o'), "b"});
    engine.SetRowCount(3);

    EXPECT_FALSE(engine.SetCellInt(0, 0, 5));  // another type: a message
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Error: SetCellValue(): wrong type");
    EXPECT_EQ(messages.boxes[0].caption, "");  // the application's box
    EXPECT_FALSE(engine.SetCellInt(-1, 1, 5));  // an invalid cell: silent
    EXPECT_FALSE(engine.SetCellInt(0, 3, 5));
    EXPECT_EQ(messages.boxes.size(), 1u);

    EXPECT_TRUE(engine.SetCellInt(0, 1, 99));  // no range check when storing
    std::int32_t i = 0;
    EXPECT_TRUE(engine.GetCellInt(0, 1, i));
    EXPECT_EQ(i, 99);
    double d = 0;
    EXPECT_FALSE(engine.GetCellDouble(0, 1, d));
    EXPECT_FALSE(engine.GetCellInt(1, 1, i));  // blank

    // Texts of 255 bytes and more show as 250 and "****"; 254 show whole.
    engine.SetCellString(0, 0, std::string(255, 'x'));
    engine.SetCellString(1, 0, std::string(254, 'y'));
    engine.SetCellOption(0, 2, 0);
    EXPECT_EQ(Text(0, 0), std::string(250, 'x') + "****");
    EXPECT_EQ(Text(1, 0), std::string(254, 'y'));
    EXPECT_EQ(Text(0, 2), std::string(250, 'o') + "****");
    std::string s;
    EXPECT_TRUE(engine.GetCellString(0, 0, s));
    EXPECT_EQ(s.size(), 255u);

    EXPECT_TRUE(engine.SetCellBlank(0, 1));
    EXPECT_TRUE(engine.IsCellBlank(0, 1));
    EXPECT_TRUE(engine.SetCellBlank(7, 7));
}

TEST_F(TableEngine, ClearRowsBlanksEveryColumn)
{
    IntTable(4, 2);
    EXPECT_TRUE(engine.ClearRows(2, 10));
    EXPECT_EQ(Dump(), "0|1/10|11/<blank>|<blank>/<blank>|<blank>/");
    EXPECT_TRUE(events.changes.empty());
}

TEST_F(TableEngine, ResetStartsAgainWithoutColumnsOrRows)
{
    IntTable(5, 2);
    engine.SetMinRows(2);
    engine.SetActionOnBlanks(kBlanksFillDefault);
    engine.TSetCaptionOfDialogs("Table");
    engine.TDeleteRegion(0, 0, 0, 0);
    engine.ResetEngine();
    EXPECT_EQ(engine.GetNumColumns(), 0);
    EXPECT_EQ(engine.GetNumRows(), 0);
    EXPECT_EQ(engine.GetMinRows(), 0);
    EXPECT_EQ(engine.GetMaxRows(), kDefaultMaxRows);
    EXPECT_EQ(engine.GetActionOnBlanks(), kBlanksReport);
    EXPECT_EQ(engine.TGetCaptionOfDialogs(), "Nesvik Dialog");
    EXPECT_TRUE(engine.GetDeleteRowOnAllColumnsBlank());
    EXPECT_FALSE(engine.CanUndo());
}
