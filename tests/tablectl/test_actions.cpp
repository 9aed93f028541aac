// The action dispatcher of the table engine: cursor moves, editing, selection queries and the
// commands of the host's buttons.
#include "FakeNesvik.h"

using namespace nesvik_test;

using Actions = EngineFixture;

TEST_F(Actions, PageMovesAreAsymmetric)
{
    IntTable(100, 2);
    // Ten rows are visible. Page up from row 5 would pass the top and stops at row 0. Page down
    // lands on 5 + 10 - 1 = 14, which makes 14 - 10 + 1 = 5 the top row.
    engine.SetVisibleWindow(10, 2);
    engine.GotoCell(5, 0);
    engine.DoAction(ACT_PAGE_UP);
    EXPECT_EQ(engine.GetCurrentRow(), 0);
    engine.GotoCell(5, 0);
    engine.DoAction(ACT_PAGE_DOWN);
    EXPECT_EQ(engine.GetCurrentRow(), 14);
    EXPECT_EQ(engine.GetTopRow(), 5);  // scrolled so that row 14 is the last visible one
    engine.DoAction(ACT_LAST_CELL);
    EXPECT_EQ(engine.GetCurrentRow(), 99);
    EXPECT_EQ(engine.GetCurrentColumn(), 1);
    engine.DoAction(ACT_TOP);
    EXPECT_EQ(engine.GetCurrentRow(), 0);
    EXPECT_EQ(engine.GetTopRow(), 0);
}

TEST_F(Actions, MoveDownAppendsOrBeeps)
{
    // Row 2 is the last of three, so moving down adds a fourth row and goes there. Once the
    // maximum is set to 4, the same move adds nothing, stays on row 3 and beeps once.
    IntTable(3, 1);
    engine.GotoCell(2, 0);
    engine.DoAction(ACT_MOVE_DOWN);
    EXPECT_EQ(engine.GetNumRows(), 4);
    EXPECT_EQ(engine.GetCurrentRow(), 3);
    engine.SetMaxRows(4);
    engine.DoAction(ACT_MOVE_DOWN);
    EXPECT_EQ(engine.GetNumRows(), 4);
    EXPECT_EQ(engine.GetCurrentRow(), 3);
    EXPECT_EQ(messages.beeps, 1);
}

TEST_F(Actions, NextWritableCell)
{
    IntTable(3, 3);
    engine.GetColumn(0)->SetReadOnly(true);
    engine.GetColumn(2)->SetReadOnly(true);
    // The search runs along the row and on into the next one: from (1,2) it passes the read-only
    // (2,0) and stops at (2,1).
    engine.GotoCell(1, 2);
    engine.DoAction(ACT_NEXT_WRITABLE_CELL);
    EXPECT_EQ(engine.GetCurrentRow(), 2);
    EXPECT_EQ(engine.GetCurrentColumn(), 1);

    // Every column read-only: the move ends after one pass.
    engine.GetColumn(1)->SetReadOnly(true);
    // With no writable cell the search takes as many steps as there are columns: (0,1), (0,2),
    // (1,0). It ends there instead of looping, and adds no row.
    engine.GotoCell(0, 0);
    engine.DoAction(ACT_NEXT_WRITABLE_CELL);
    EXPECT_EQ(engine.GetCurrentRow(), 1);
    EXPECT_EQ(engine.GetCurrentColumn(), 0);
    EXPECT_EQ(engine.GetNumRows(), 3);
}

TEST_F(Actions, ToggleBooleanAndStoreOption)
{
    engine.AddBlnCol(0, 1, "b", 3, 0, false, "ja", "nee");
    engine.AddStrCol(1, 2, "s", 3, 0, 10, "");
    engine.AddOptCol(2, 3, "o", 3, 0, 0, {"a", "b"});
    engine.SetRowCount(2);
    // Blanks a cell that the rest of the test does not use, just to put something in the undo
    // history. The toggles below must empty that history.
    engine.TDeleteRegion(1, 1, 1, 1);
    ASSERT_TRUE(engine.CanUndo());
    engine.DoAction(ACT_TOGGLE_BOOLEAN);
    EXPECT_EQ(Text(0, 0), "ja");  // a blank cell becomes true
    engine.DoAction(ACT_TOGGLE_BOOLEAN);
    EXPECT_EQ(Text(0, 0), "nee");
    EXPECT_FALSE(engine.CanUndo());

    engine.GotoCell(0, 1);
    engine.TDeleteRegion(1, 1, 1, 1);
    engine.DoAction(ACT_TOGGLE_BOOLEAN);  // not a Boolean column: only the history goes
    EXPECT_EQ(Text(0, 1), "<blank>");
    EXPECT_FALSE(engine.CanUndo());

    // The editor's option is an index, so 1 stands for "b". The first store is on the string
    // column and must change nothing; the second, on the option column, writes the text.
    view.editorValue.option = 1;
    engine.DoAction(ACT_STORE_OPTION);
    EXPECT_EQ(Text(0, 1), "<blank>");
    engine.GotoCell(0, 2);
    engine.DoAction(ACT_STORE_OPTION);
    EXPECT_EQ(Text(0, 2), "b");
}

TEST_F(Actions, EditingOpensAndStores)
{
    engine.AddIntCol(0, 1, "n", 3, 0, 4, 0, 10, 0);
    engine.AddOptCol(1, 2, "o", 3, 0, 1, {"a", "b"});
    engine.SetRowCount(2);
    // The action gets the character through a pointer. The editor opens at the current cell,
    // (0,0), and 55 is the code of '7'.
    std::int32_t key = '7';
    engine.DoAction(ACT_INPUT_CHAR, &key);
    ASSERT_EQ(view.opened.size(), 1u);
    EXPECT_EQ(view.opened[0], "0,0,55");
    EXPECT_TRUE(engine.IsEditing());

    bool valid = false;
    // The answer comes from the view's range check. The bool that was passed in is overwritten
    // with it, and the edit goes on.
    view.editorInRange = false;
    engine.DoAction(ACT_QUERY_INPUT_VALID, &valid);
    EXPECT_FALSE(valid);
    EXPECT_TRUE(engine.IsEditing());  // queries run with the editor open

    view.editorValue.integer = 7;
    events.Clear();
    // Code 0 must be the first change reported: the value 7 is stored in row 0 before the cursor
    // leaves for row 1. Moving first would put it in the wrong row.
    engine.DoAction(ACT_MOVE_DOWN);  // ends the edit and stores first
    EXPECT_EQ(Text(0, 0), "7");
    EXPECT_EQ(events.changes.front(), 0);
    EXPECT_EQ(engine.GetCurrentRow(), 1);

    // A blank option cell takes its default while edited; cancelling makes it blank again.
    engine.GotoCell(1, 1);
    // The default is index 1, so the cell reads "b" during the edit. Cancelling must bring back
    // the blank and not leave the default behind.
    engine.DoAction(ACT_INPUT_OPEN);
    EXPECT_EQ(Text(1, 1), "b");
    engine.DoAction(ACT_INPUT_CANCEL);
    EXPECT_EQ(Text(1, 1), "<blank>");
    EXPECT_FALSE(engine.IsEditing());
}

TEST_F(Actions, Queries)
{
    IntTable(20, 3);
    engine.SetVisibleWindow(10, 3);
    engine.GetColumn(1)->SetReadOnly(true);
    struct Row {
        int offset, answer;
    };
    // The value goes in as a column offset from the current column and comes back as 1 for
    // read-only or 0. From column 0, offset 1 is the read-only column; offsets 5 and -1 fall
    // outside the three columns and give 0.
    for (const Row& row : {Row{0, 0}, Row{1, 1}, Row{5, 0}, Row{-1, 0}}) {
        std::int32_t v = row.offset;
        engine.DoAction(ACT_QUERY_READ_ONLY, &v);
        EXPECT_EQ(v, row.answer) << row.offset;
    }
    // Starts as true, so the false must have been written by the engine: the cursor is in column 0
    // of three.
    bool last = true;
    engine.DoAction(ACT_QUERY_LAST_COLUMN, &last);
    EXPECT_FALSE(last);

    // Asks for 30 rows, but with 20 rows and 10 visible the top row can be 10 at most. The number
    // is replaced by 1 when the table scrolled and by 0 when it did not. The cursor moves from row
    // 0 to row 10 to stay in view.
    std::int32_t rows = 30;
    engine.DoAction(ACT_SCROLL_ROWS, &rows);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(engine.GetTopRow(), 10);
    EXPECT_EQ(engine.GetCurrentRow(), 10);  // kept inside the window
    rows = 3;
    engine.DoAction(ACT_SCROLL_ROWS, &rows);  // already at the end
    EXPECT_EQ(rows, 0);
    std::int32_t columns = 1;
    engine.DoAction(ACT_SCROLL_COLUMNS, &columns);  // no horizontal scrolling
    EXPECT_EQ(columns, 0);

    // The rows of these cells count from the top visible row, which is now 10, so the end row 4 is
    // table row 14. The start is returned in the same visible terms, as row 2 again.
    TVisibleCell a{1, 2}, b{2, 4}, out;
    engine.DoAction(ACT_REGION_START, &a);
    engine.DoAction(ACT_REGION_EXTEND, &b);
    engine.DoAction(ACT_GET_REGION_START, &out);
    EXPECT_EQ(out.column, 1);
    EXPECT_EQ(out.row, 2);
    EXPECT_EQ(engine.GetRegionEndRow(), 14);
    // A row selection spans columns 0 to 2 whatever column the starting cell names.
    engine.DoAction(ACT_ROWSEL_START, &a);
    EXPECT_EQ(engine.GetRegionAnchorColumn(), 0);
    EXPECT_EQ(engine.GetRegionEndColumn(), 2);
}

TEST_F(Actions, HostButtons)
{
    IntTable(5, 2);
    // Index 12 is the last one, so 13 and -1 are just outside. The message names a different
    // function for the first set than for the second.
    EXPECT_FALSE(engine.SetHostButton(0, 13, true, 700));
    EXPECT_EQ(messages.boxes.back().text, "Error: SetButton(): range");
    EXPECT_FALSE(engine.SetHostButton(1, -1, true, 700));
    EXPECT_EQ(messages.boxes.back().text, "Error: SetPButton(): range");

    // A second-set delete runs TDelete and no button-state event of its own.
    engine.SetHostButton(1, 4, true, 900);
    engine.GotoCell(1, 1);
    events.Clear();
    engine.DoAction(900);
    EXPECT_TRUE(engine.IsCellBlank(1, 1));
    // Kept as the base count: the same delete from the first set must raise exactly one
    // button-state event more.
    const int secondSet = events.buttonStates;

    engine.SetHostButton(0, 4, true, 901);
    engine.GotoCell(2, 1);
    events.Clear();
    engine.DoAction(901);
    EXPECT_TRUE(engine.IsCellBlank(2, 1));
    EXPECT_EQ(events.buttonStates, secondSet + 1);

    // Both sets run on one code, the first set's first; indexes 10 .. 12 run nothing.
    engine.SetHostButton(0, 5, true, 902);  // undo
    engine.SetHostButton(1, 6, true, 902);  // redo
    engine.SetHostButton(0, 10, true, 903);
    events.Clear();
    engine.DoAction(902);
    EXPECT_EQ(events.changes, (std::vector<int>{7, 8}));
    EXPECT_TRUE(engine.IsCellBlank(2, 1));
    engine.DoAction(903);
    // A code that no button was given is ignored.
    engine.DoAction(12345);
    EXPECT_EQ(engine.GetNumRows(), 5);
}

TEST_F(Actions, ButtonsAllowed)
{
    // The engine has no columns or rows yet. The indexes 13 and -1 must be answered with false,
    // not looked up.
    EXPECT_TRUE(engine.TIsButtonAllowed(0));
    EXPECT_TRUE(engine.TIsButtonAllowed(1));
    EXPECT_FALSE(engine.TIsButtonAllowed(4));
    EXPECT_FALSE(engine.TIsButtonAllowed(13));
    EXPECT_FALSE(engine.TIsButtonAllowed(-1));
    IntTable(10, 1);
    // Rows 3 to 4 are two rows, too few for button 2; rows 5 up to 3 are three rows and enough.
    SelectRegion(3, 0, 4, 0);
    EXPECT_FALSE(engine.TIsButtonAllowed(2));
    SelectRegion(5, 0, 3, 0);  // upwards counts the same
    EXPECT_TRUE(engine.TIsButtonAllowed(2));
    EXPECT_FALSE(engine.TIsButtonAllowed(3));
    // The table now has exactly its minimum of ten rows, which rules out both buttons.
    engine.SetMinRows(10);
    EXPECT_FALSE(engine.TIsButtonAllowed(11));
    EXPECT_FALSE(engine.TIsButtonAllowed(12));
}

TEST(Messages, KindsAndCaption)
{
    struct Row {
        int kind;
        const char* shown;
    };
    // Kinds 1 to 3 add a prefix; 0 and an unknown kind such as 7 give the bare text.
    for (const Row& row : {Row{0, "Cannot open the Clipboard"}, Row{1, "Warning: Cannot open the Clipboard"},
                           Row{2, "Error: Cannot open the Clipboard"},
                           Row{3, "Assertion failure: Cannot open the Clipboard"}, Row{7, "Cannot open the Clipboard"}})
        EXPECT_EQ(ComposeMessage("Cannot open the Clipboard", row.kind), row.shown) << row.kind;
    // "Error: " and 300 characters make 307, so the end is cut to leave 255.
    EXPECT_EQ(ComposeMessage(std::string(300, 'x'), 2).size(), 255u);

    CNesvikEngine e;
    FakeMessages m;
    e.SetMessages(&m);
    // Setting the caption returns the one before it, here the engine's default. ShowMessageFor
    // uses the new caption, while ShowMessage passes an empty one.
    EXPECT_EQ(e.TSetCaptionOfDialogs("Table"), "Nesvik Dialog");
    e.ShowMessageFor("Cannot open the Clipboard", 1);
    e.ShowMessage("SetColor(): range", 2);
    e.ControlBeep();
    ASSERT_EQ(m.boxes.size(), 2u);
    EXPECT_EQ(m.boxes[0].caption, "Table");
    EXPECT_EQ(m.boxes[1].text, "Error: SetColor(): range");
    EXPECT_EQ(m.boxes[1].caption, "");
    EXPECT_EQ(m.beeps, 1);
}
