// Clipboard transfer of the table engine: the private block, paste rules and failures, and
// the reader's handling of clipboard data that did not come from a table.
#include "FakeNesvik.h"

using namespace nesvik_test;

namespace {
// A block must start with the format's name as a line of its own. The tests add the data lines
// after it.
const std::string kHeader = std::string(kClipboardFormat) + "\r\n";
}

using Clipboard = EngineFixture;

TEST_F(Clipboard, CopyWritesTheHeaderAndTheDump)
{
    IntTable(3, 2);
    // Row 2 is outside the copied region. The delete is there to fill the undo history, so that
    // the CanUndo check below shows the copy emptied it.
    engine.TDeleteRegion(2, 2, 0, 0);
    events.Clear();
    // The arguments are two rows, then two columns, and either pair may be reversed: this is rows
    // 0 to 1 of columns 0 to 1. The block goes column by column. "F110" is F, the type digit 1 and
    // the value 10; C closes a column and T the table.
    EXPECT_TRUE(engine.TCopyRegion(1, 0, 1, 0));
    EXPECT_EQ(clipboard.Block(), kHeader + "F10\r\nF110\r\nC\r\nF11\r\nF111\r\nC\r\nT\r\n");
    EXPECT_EQ(events.changes, std::vector<int>{10});
    EXPECT_FALSE(engine.CanUndo());  // a copy empties the undo history
    EXPECT_TRUE(engine.TIsButtonAllowed(9));
}

TEST_F(Clipboard, CopyFailuresWarn)
{
    IntTable(2, 1);
    engine.TSetCaptionOfDialogs("Table");
    clipboard.failOpen = true;
    EXPECT_FALSE(engine.TCopy());
    clipboard.failOpen = false;
    // This time the clipboard does open, so the engine has to close it again after the failure, or
    // it would stay open.
    clipboard.failEmpty = true;
    EXPECT_FALSE(engine.TCopy());
    EXPECT_FALSE(clipboard.open);  // closed again
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].text, "Warning: Cannot open the Clipboard");
    EXPECT_EQ(messages.boxes[1].text, "Warning: Cannot empty the Clipboard");
    EXPECT_EQ(messages.boxes[1].caption, "Table");
    EXPECT_TRUE(events.changes.empty());
}

TEST_F(Clipboard, PasteAtTheLastRowAppends)
{
    IntTable(4, 2);
    // Copies two rows and two columns. Pasted at row 3, the last of four, the first row overwrites
    // it and the second needs a new row, which makes five.
    engine.TCopyRegion(0, 1, 0, 1);
    engine.GotoCell(3, 0);
    events.Clear();
    EXPECT_TRUE(engine.TPaste());
    EXPECT_EQ(engine.GetNumRows(), 5);
    EXPECT_EQ(Dump(), "0|1/10|11/20|21/0|1/10|11/");
    EXPECT_EQ(events.beforePaste.front(), std::make_pair(3, 0));  // 0-based
    EXPECT_EQ(events.changes.back(), 11);
}

TEST_F(Clipboard, PasteSkipsReadOnlyColumnsAndOtherTypes)
{
    IntTable(3, 3);
    // The copy is made before the columns change, so the block holds integers for all three. On
    // pasting, column 0 takes the 0, read-only column 1 keeps 21, and the string column cannot
    // take an integer: its "old" goes blank. The paste reports failure, with change code 12,
    // although one cell was written.
    engine.TCopyRegion(0, 0, 0, 2);
    engine.GetColumn(1)->SetReadOnly(true);
    engine.DeleteColumnAt(2);
    engine.AddStrCol(2, 9, "s", 5, 0, 10, "");
    engine.SetCellString(2, 2, "old");
    engine.GotoCell(2, 0);
    events.Clear();
    EXPECT_FALSE(engine.TPaste());
    EXPECT_EQ(Dump(), "0|1|<blank>/10|11|<blank>/0|21|<blank>/");
    EXPECT_EQ(events.changes, std::vector<int>{12});
    EXPECT_EQ(events.log.front(), "BeforePaste");
}

TEST_F(Clipboard, PasteRefusals)
{
    IntTable(3, 2);
    engine.TCopyRegion(0, 0, 0, 0);

    // With a region selected the paste is refused at once, before BeforePaste, so the log stays
    // empty.
    bool on = true;
    engine.DoAction(ACT_SET_REGION_SELECTED, &on);
    events.Clear();
    EXPECT_FALSE(engine.TPaste());  // a region is selected
    EXPECT_TRUE(events.log.empty());
    EXPECT_FALSE(engine.TIsButtonAllowed(9));
    on = false;
    engine.DoAction(ACT_SET_REGION_SELECTED, &on);

    // With the table's own format absent, the paste starts and then fails: BeforePaste and
    // AfterPaste still come as a pair, followed by code 12.
    clipboard.data.clear();
    clipboard.data["text/plain"] = "12";
    engine.GotoCell(1, 1);
    events.Clear();
    EXPECT_FALSE(engine.TPaste());
    EXPECT_EQ(events.log, (std::vector<std::string>{"BeforePaste", "AfterPaste", "Change 12"}));
    EXPECT_EQ(events.beforePaste.front(), std::make_pair(1, 1));

    clipboard.failOpen = true;
    EXPECT_FALSE(engine.TPaste());
    EXPECT_EQ(messages.boxes.back().text, "Warning: Cannot open the Clipboard");
    // The pasting flag is static, shared by all engines, so it must be cleared on the failure path
    // too.
    EXPECT_FALSE(CNesvikEngine::IsPasting());
}

TEST_F(Clipboard, ForeignDataIsCheckedLineByLine)
{
    struct Row {
        const char* name;
        std::string block;
        bool ok;
        std::string cells;  // the table after the paste at (0, 0)
    };
    const std::string original = "0|1|<blank>/10|11|<blank>/";
    // A rejected header leaves the table as it was, but a failure further on keeps the cells
    // written before it. "F17" puts 7 in an integer cell. A value that cannot be read, such as
    // 99999999999 after its type digit, blanks the cell and makes the paste fail. Reading ends at
    // T or at a NUL, so "F16" after T has no effect.
    const Row rows[] = {
        {"no line end after the header", std::string(kClipboardFormat), false, original},
        {"another first line", "NESVIK CLIPBOARD TABLE DATA2\r\nF17\r\nT\r\n", false, original},
        {"place lines are refused", kHeader + "S   1   1\r\nF17\r\nC\r\nT\r\n", false, original},
        {"row lines are refused", kHeader + "D   0   2\r\nT\r\n", false, original},
        {"a last line without its end", kHeader + "F17\r\nF18", false, "7|1|<blank>/10|11|<blank>/"},
        {"nothing after a NUL byte", kHeader + "F17\r\n" + std::string(1, '\0') + "F18\r\nT\r\n", true,
         "7|1|<blank>/10|11|<blank>/"},
        {"a number too large", kHeader + "F199999999999\r\nT\r\n", false, "<blank>|1|<blank>/10|11|<blank>/"},
        {"an unknown type digit", kHeader + "F9x\r\nT\r\n", false, "<blank>|1|<blank>/10|11|<blank>/"},
        {"a long text cut to the cell", kHeader + "C\r\nC\r\nF0" + std::string(5000, 'w') + "\r\nT\r\n", true,
         "0|1|wwwwwwwww/10|11|<blank>/"},
        {"unknown lines are skipped", kHeader + "X\r\n\r\nF15\r\nT\r\nF16\r\n", true, "5|1|<blank>/10|11|<blank>/"},
        {"columns beyond the table", kHeader + "C\r\nC\r\nC\r\nF17\r\nT\r\n", false, original},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new engine and clipboard for each case, as a failed paste may leave changed cells
        // behind. The string column is not filled, which is why it shows as blank in the original.
        CNesvikEngine e;
        FakeClipboard cb;
        e.SetClipboard(&cb);
        e.AddIntCol(0, 1, "n", 5, 0, 0, 0, 10, 0);
        e.AddIntCol(1, 2, "n", 5, 0, 0, 0, 10, 0);
        e.AddStrCol(2, 3, "s", 5, 0, 10, "");
        e.SetRowCount(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                e.SetCellInt(r, c, 10 * r + c);
        cb.data[kClipboardFormat] = row.block;
        EXPECT_EQ(e.TPaste(), row.ok);
        EXPECT_EQ(CellTexts(e), row.cells);
    }
}

TEST_F(Clipboard, OversizedBlocksAreCutAndRowsStopAtTheMaximum)
{
    engine.AddIntCol(0, 1, "n", 5, 0, 0, 0, 10, 0);
    engine.SetMaxRows(50);
    engine.SetRowCount(1);
    std::string block = kHeader;
    // Adds 5 bytes per row up to 100000, close to 20,000 rows against a maximum of 50. The paste
    // must fill the table to row 49 and still return false.
    while (block.size() < 100000)
        block += "F13\r\n";
    clipboard.data[kClipboardFormat] = block;
    EXPECT_FALSE(engine.TPaste());  // more rows than the maximum
    EXPECT_EQ(engine.GetNumRows(), 50);
    EXPECT_EQ(Text(49, 0), "3");
}

TEST_F(Clipboard, CutCanBeUndone)
{
    IntTable(4, 2);
    // The cut blanks both columns of rows 1 and 2. With this setting off the blank rows stay in
    // the table, so cell (2,1) can be checked.
    engine.SetDeleteRowOnAllColumnsBlank(false);
    SelectRegion(1, 0, 2, 1);
    events.Clear();
    EXPECT_TRUE(engine.TCut());
    EXPECT_EQ(events.changes.back(), 9);
    EXPECT_TRUE(engine.IsCellBlank(2, 1));
    // "F121" is the type digit 1 and the value 21 of cell (2,1), so the block was written before
    // the cells were blanked.
    EXPECT_NE(clipboard.Block().find("F121"), std::string::npos);
    // Unlike a plain copy, a cut must leave an undo step, and one undo brings back all four cells.
    EXPECT_TRUE(engine.TUndo());
    EXPECT_EQ(Dump(), "0|1/10|11/20|21/30|31/");
}
