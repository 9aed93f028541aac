// Recording fakes of the table engine's services, and a small fixture with an engine on them.
#pragma once

#include "tablectl/engine/CNesvikEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace nesvik_test {

using namespace nesvik;

// Keeps the events twice: per kind with their arguments, and in one log that shows the order
// between kinds. SetButtonStates raises a counter and adds nothing to the log, so a test can
// compare the log with an exact sequence such as BeforePaste, AfterPaste, Change 12.
struct FakeEvents : INesvikEvents {
    std::vector<int> changes;
    std::vector<std::pair<int, int>> cursorMoves;
    std::vector<std::pair<int, int>> beforePaste, afterPaste;
    int buttonStates = 0;
    std::vector<std::string> log;  // every event in order

    void Change(TChange code) override
    {
        changes.push_back(int(code));
        log.push_back("Change " + std::to_string(int(code)));
    }
    void CursorMove(std::int32_t row, std::int32_t column) override
    {
        cursorMoves.emplace_back(row, column);
        log.push_back("CursorMove " + std::to_string(row) + "," + std::to_string(column));
    }
    void SetButtonStates() override { ++buttonStates; }
    void BeforePaste(std::int32_t row, std::int32_t column) override
    {
        beforePaste.emplace_back(row, column);
        log.push_back("BeforePaste");
    }
    void AfterPaste(std::int32_t row, std::int32_t column) override
    {
        afterPaste.emplace_back(row, column);
        log.push_back("AfterPaste");
    }
    // Assigns a fresh object, which also resets fields added later. The address stays the same, so
    // the engine's pointer to these events remains valid.
    void Clear() { *this = FakeEvents(); }
};

struct FakeMessages : INesvikMessages {
    struct Box {
        std::string text, caption;
    };
    std::vector<Box> boxes;
    int beeps = 0;
    void Show(const std::string& text, const std::string& caption) override { boxes.push_back({text, caption}); }
    void Beep(std::int32_t frequency, std::int32_t milliseconds) override
    {
        // The pitch and length are checked inside the fake, so a beep with other values fails
        // whichever test caused it.
        EXPECT_EQ(frequency, 100);
        EXPECT_EQ(milliseconds, 100);
        ++beeps;
    }
};

// A clipboard in memory; each step can be made to fail.
struct FakeClipboard : INesvikClipboard {
    // Holds the bytes by format name. Closing leaves them in place, so tests can read a block
    // after the engine is done, or put one in beforehand without opening.
    std::map<std::string, std::string> data;
    bool failOpen = false, failEmpty = false;
    bool open = false;
    // The assignment is intended: a failed open also records that the clipboard is not open.
    bool Open() override { return open = !failOpen; }
    bool Empty() override
    {
        // A failed empty keeps the old data, as nothing has been cleared yet.
        if (failEmpty)
            return false;
        data.clear();
        return true;
    }
    void SetData(const std::string& format, const std::string& bytes) override { data[format] = bytes; }
    bool GetData(const std::string& format, std::string& bytes) override
    {
        const auto it = data.find(format);
        if (it == data.end())
            return false;
        bytes = it->second;
        return true;
    }
    bool Close() override
    {
        // Returns whether it was open, so a second Close in a row gives false.
        const bool was = open;
        open = false;
        return was;
    }
    bool HasFormat(const std::string& format) override { return data.count(format) != 0; }
    // Reads the table's own format without opening the clipboard. An absent block and an empty one
    // both give an empty string.
    std::string Block() const
    {
        const auto it = data.find(kClipboardFormat);
        return it == data.end() ? std::string() : it->second;
    }
};

// A view that only remembers what the editors and the layout are asked.
struct FakeView : INesvikView {
    std::int32_t digitsWidth = 0;
    // A test fills this in before the action that ends an edit; ReadEditor then hands it over as
    // if the user had entered it.
    TEditorValue editorValue;
    std::vector<std::string> opened;  // "row,col,char"
    bool editorInRange = true;
    int redrawRegion = 0;
    std::int32_t DigitsWidth() override { return digitsWidth; }
    void OpenEditor(std::int32_t row, std::int32_t column, TColumnType, std::int32_t character) override
    {
        // The character is written as its decimal code: '7' typed in the first cell gives
        // "0,0,55".
        opened.push_back(std::to_string(row) + "," + std::to_string(column) + "," + std::to_string(character));
    }
    void ReadEditor(TColumnType, TEditorValue& value) override { value = editorValue; }
    bool EditorInRange(TColumnType) override { return editorInRange; }
    // Counts just the redraws limited to the region; a full redraw leaves the counter alone.
    void RedrawCells(bool regionOnly) override { redrawRegion += regionOnly ? 1 : 0; }
};

// Every cell's text, row by row ("|" between cells, "/" after each row, "<blank>" for blanks).
inline std::string CellTexts(const CNesvikEngine& e)
{
    std::string out;
    for (int r = 0; r < e.GetNumRows(); ++r) {
        for (int c = 0; c < e.GetNumColumns(); ++c) {
            // Preset because GetCellText leaves the string as it was for a blank cell. It is
            // declared inside the loop so that the text of one cell cannot show up in the next.
            // Two rows of two columns read "0|1/10|11/".
            std::string t = "<blank>";
            e.GetCellText(r, c, t);
            if (c)
                out += '|';
            out += t;
        }
        out += "/";
    }
    return out;
}

// An engine wired to the fakes.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture()
    {
        engine.SetView(&view);
        engine.SetEvents(&events);
        engine.SetClipboard(&clipboard);
        engine.SetMessages(&messages);
    }

    // Adds integer columns (range 0 .. 1000) and sets the rows; cell (r, c) holds 10 * r + c.
    void IntTable(int rows, int columns)
    {
        // The columns come first, then the rows, then the values, since a cell needs both to
        // exist. The largest table used with it, 100 rows by 2 columns, ends with 10 * 99 + 1 =
        // 991, still inside the range.
        for (int c = 0; c < columns; ++c)
            engine.AddIntCol(c, c + 1, "I", 5, kJustifyRight, 0, 0, 1000, kOrderNone);
        engine.SetRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                engine.SetCellInt(r, c, 10 * r + c);
        // Drops the events of the set-up, so a test sees those of its own actions. Recorded
        // messages are not cleared.
        events.Clear();
    }

    std::string Text(int row, int column) const
    {
        std::string t = "<blank>";
        engine.GetCellText(row, column, t);
        return t;
    }

    std::string Dump() const { return CellTexts(engine); }

    // Selects the region between two cells as the grid does: start, extend, mark selected.
    void SelectRegion(std::int32_t anchorRow, std::int32_t anchorColumn, std::int32_t endRow, std::int32_t endColumn)
    {
        bool on = true;
        // TVisibleCell has the column first, the reverse of this method's arguments. Its row
        // counts from the top visible row, so the arguments equal table rows while the table is
        // not scrolled. The end may lie above the anchor.
        TVisibleCell from{anchorColumn, anchorRow}, to{endColumn, endRow};
        engine.DoAction(ACT_REGION_START, &from);
        engine.DoAction(ACT_REGION_EXTEND, &to);
        engine.DoAction(ACT_SET_REGION_SELECTED, &on);
    }

    // Turns CR LF into "\n" so records read as lines.
    static std::string Lines(std::string record)
    {
        std::string out;
        for (std::size_t i = 0; i < record.size(); ++i) {
            // A CR without an LF after it, also one at the very end, is copied unchanged; the
            // length test keeps the look-ahead inside the string.
            if (record[i] == '\r' && i + 1 < record.size() && record[i + 1] == '\n') {
                out += '\n';
                ++i;
            } else {
                out += record[i];
            }
        }
        return out;
    }

    FakeView view;
    FakeEvents events;
    FakeClipboard clipboard;
    FakeMessages messages;
    // Declared after the fakes, so it is destroyed first and its pointers to them stay valid
    // throughout its life.
    CNesvikEngine engine;
};

}  // namespace nesvik_test
