// The table record: writing region dumps and place lines into the undo and redo buffers,
// replaying records (undo, redo and paste), and the undo and redo commands.
//
// A record is lines ended by CR LF: place lines "S" (first row, column) and "R" (last row,
// column), row lines "I" (insert rows) and "D" (delete rows), then a dump of one cell line per
// row ("F<type><text>", or "E<type>" for a blank cell) and a "C" line per column, ended by "T".
#include "tablectl/engine/CBlnColumn.h"
#include "tablectl/engine/CNesvikEngine.h"
#include "tablectl/engine/COptColumn.h"
#include "tablectl/engine/NesvikText.h"

#include "library/base/KvNumFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace nesvik {

namespace {

constexpr std::int32_t kCellLineRoom = 259;  // longest cell line with CR LF, and one byte spare
constexpr std::int32_t kClosingRoom = 6;     // a "C" and the "T" line
constexpr const char* kBufferFullText = "Undo Buffer full; full undo not possible anymore";

// Copies a line and its CR LF into buffer at written when it fits the room.
bool PutLine(char* buffer, std::int32_t room, std::int32_t& written, std::string_view line)
{
    if (std::int64_t{written} + std::int64_t(line.size()) + 2 > room)
        return false;
    std::memcpy(buffer + written, line.data(), line.size());
    written += static_cast<std::int32_t>(line.size());
    buffer[written++] = '\r';
    buffer[written++] = '\n';
    return true;
}

// Reads a record line by line: each line up to its CR LF; the record ends at a NUL byte or at
// its length. A last line without CR LF is not handed out.
class TRecordReader {
public:
    TRecordReader(const char* data, std::int32_t length)
        : data_(data), size_(data && length > 0 ? std::size_t(length) : 0)
    {
        if (const void* nul = size_ ? std::memchr(data_, 0, size_) : nullptr)
            size_ = std::size_t(static_cast<const char*>(nul) - data_);
    }
    // The next line without its CR LF; false at the end.
    bool Peek(std::string_view& line) const
    {
        const std::string_view rest(data_ + pos_, size_ - pos_);
        const std::size_t end = rest.find("\r\n");
        if (end == std::string_view::npos)
            return false;
        line = rest.substr(0, end);
        return true;
    }
    void Next(std::string_view line) { pos_ += line.size() + 2; }
    // Whether bytes are left that do not make a whole line.
    bool HasPartialLine() const { return pos_ < size_; }

private:
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The text of a cell line: line ends inside a text would split the line, so they travel as
// blanks.
std::string RecordText(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return text;
}

}  // namespace

void CNesvikEngine::AppendPlaceLine(TRecordBuffer& buffer, char letter, std::int32_t first, std::int32_t second)
{
    PutLine(buffer.bytes.data(), kRecordBufferSize, buffer.count, PlaceLine(letter, first, second));
}

void CNesvikEngine::AppendDump(TRecordBuffer& buffer, std::int32_t firstRow, std::int32_t lastRow,
                               std::int32_t firstColumn, std::int32_t lastColumn)
{
    std::int32_t written = 0;
    if (DumpRegion(firstRow, lastRow, firstColumn, lastColumn, buffer.bytes.data() + buffer.count,
                   kRecordBufferSize - buffer.count, written))
        buffer.count += written;
    else
        buffer.count = 0;
}

bool CNesvikEngine::DumpRegion(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                               std::int32_t lastColumn, char* buffer, std::int32_t room, std::int32_t& written)
{
    if (!buffer)
        return false;
    NormalizeRegion(firstRow, lastRow, firstColumn, lastColumn);
    written = 0;
    bool full = false;
    // The closing lines are kept in reserve, so the dump always ends within its room.
    for (std::int32_t c = firstColumn; c <= lastColumn && !full; ++c) {
        if (const CColumn* column = GetColumn(c)) {
            const char type = static_cast<char>('0' + static_cast<int>(column->GetType()));
            for (std::int32_t r = firstRow; r <= lastRow; ++r) {
                if (room - written < kCellLineRoom + kClosingRoom) {
                    full = true;
                    break;
                }
                std::string text;
                const bool hasValue = GetCellText(r, c, text);
                std::string line(1, hasValue ? 'F' : 'E');
                line += type;
                if (hasValue)
                    line += RecordText(std::move(text));
                PutLine(buffer, room, written, line);
            }
        }
        if (!full && room - written < kClosingRoom) {
            full = true;
            break;
        }
        PutLine(buffer, room, written, "C");
    }
    if (full)
        ShowMessageFor(kBufferFullText, kMessagePlain);
    PutLine(buffer, room, written, "T");
    return true;
}

bool CNesvikEngine::StoreRecordCell(std::int32_t row, std::int32_t column, char kind, std::string_view line)
{
    if (!IsValidCell(row, column))
        return false;
    if (kind == 'E') {
        SetCellBlank(row, column);
        return true;
    }
    CColumn& target = *columns_[std::size_t(column)];
    const TColumnType type = target.GetType();
    if (line.size() < 2 || line[1] != static_cast<char>('0' + static_cast<int>(type))) {
        SetCellBlank(row, column);
        return false;
    }
    const std::string text(line.substr(2));
    switch (type) {
    case TColumnType::Text: return SetCellString(row, column, text);
    case TColumnType::Int: {
        std::int32_t v = 0;
        if (ReadIntPrefix(text, v))
            return SetCellInt(row, column, v);
        break;
    }
    case TColumnType::Double: {
        double v = 0.0;
        if (ReadRealPrefix(text, v, DecimalSeparator()))
            return SetCellDouble(row, column, v);
        break;
    }
    case TColumnType::Option: {
        const std::int32_t index = static_cast<COptColumn&>(target).FindOption(text);
        if (index >= 0)
            return SetCellOption(row, column, index);
        SetCellBlank(row, column);
        return true;
    }
    case TColumnType::Bool: {
        const auto& c = static_cast<CBlnColumn&>(target);
        if (text == c.GetTrueText() || text == c.GetFalseText())
            return SetCellBool(row, column, text == c.GetTrueText());
        SetCellBlank(row, column);
        return true;
    }
    }
    // A number that does not fit its cell is refused.
    SetCellBlank(row, column);
    return false;
}

bool CNesvikEngine::ReplayRecord(std::int32_t row, std::int32_t column, const char* record, std::int32_t length)
{
    TRecordBuffer* inverse = undoing_ ? &redo_ : redoing_ ? &undo_ : nullptr;
    TRecordReader reader(record, length);
    std::string_view line;
    std::int32_t startRow = row, startColumn = column, endRow = 0, endColumn = 0;

    // Place lines. A paste takes only a dump: place and row lines in clipboard data are refused
    // before anything changes, as are numbers that do not read.
    while (reader.Peek(line) && !line.empty() && (line[0] == 'S' || line[0] == 'R')) {
        std::int32_t a = 0, b = 0;
        if (IsPasting() || !ReadPlaceLine(line, a, b))
            return false;
        (line[0] == 'S' ? startRow : endRow) = a;
        (line[0] == 'S' ? startColumn : endColumn) = b;
        reader.Next(line);
    }
    if (inverse) {
        inverse->count = 0;
        AppendPlaceLine(*inverse, 'S', startRow, startColumn);
        AppendPlaceLine(*inverse, 'R', endRow, endColumn);
    }

    bool inserted = false, deleted = false;
    while (reader.Peek(line) && !line.empty() && (line[0] == 'I' || line[0] == 'D')) {
        std::int32_t first = 0, count = 0;
        if (IsPasting() || !ReadPlaceLine(line, first, count))
            return false;
        if (line[0] == 'I') {
            // The inverse deletes only the rows that the maximum lets in.
            const std::int32_t fits = std::min<std::int64_t>(count, std::int64_t{maxRows_} - numRows_);
            if (inverse && fits > 0)
                AppendPlaceLine(*inverse, 'D', first, fits);
            InsertTableRows(first, count);
            inserted = true;
        } else {
            std::int32_t removable = std::min<std::int64_t>(count, std::int64_t{numRows_} - first);
            removable = std::min(removable, numRows_ - minRows_);
            if (inverse) {
                if (removable > 0)
                    AppendPlaceLine(*inverse, 'I', first, removable);
                AppendDump(*inverse, startRow, endRow, startColumn, endColumn);
            }
            DeleteTableRows(first, count);
            deleted = inserted = true;
        }
        reader.Next(line);
    }

    bool result = true;
    std::int32_t blocks = 0;
    if (deleted) {
        result = inverse != nullptr && inverse->count != 0;
    } else {
        if (inverse && !inserted)
            AppendDump(*inverse, startRow, endRow, startColumn, endColumn);
        std::int32_t r = startRow;
        std::int32_t c = startColumn;
        bool ended = false;
        while (!ended && reader.Peek(line)) {
            reader.Next(line);
            const char kind = line.empty() ? '\0' : line[0];
            if (kind == 'T') {
                ended = true;
            } else if (kind == 'C') {
                ++c;
                ++blocks;
                r = startRow;
            } else if (kind == 'F' || kind == 'E') {
                if (r >= numRows_)
                    AppendRows(r - numRows_ + 1);
                const CColumn* target = GetColumn(c);
                const bool missing = !target || (IsPasting() && target->IsReadOnly());
                if (missing || !StoreRecordCell(r, c, kind, line))
                    result = false;
                endRow = std::max(endRow, r);
                if (r < std::numeric_limits<std::int32_t>::max())
                    ++r;
            }
        }
        // Bytes that do not end in a line end were cut off: the record was not applied whole.
        if (!ended && reader.HasPartialLine())
            result = false;
    }

    RepaintRegion(startRow, endRow, startColumn, startColumn + std::max(blocks, 1) - 1);
    ShowCursorCell();
    FireButtonStates();
    return result;
}

bool CNesvikEngine::ReplayUndoBuffer(TRecordBuffer& buffer, bool& flag, TChange change)
{
    EndEdit(false);
    flag = true;
    bool ok = false;
    if (buffer.count != 0) {
        ok = ReplayRecord(curRow_, curColumn_, buffer.bytes.data(), buffer.count);
        buffer.count = 0;
    }
    flag = false;
    FireButtonStates();
    if (ok)
        FireChange(change);
    return ok;
}

bool CNesvikEngine::TUndo()
{
    return ReplayUndoBuffer(undo_, undoing_, TChange::Undone);
}

bool CNesvikEngine::TRedo()
{
    return ReplayUndoBuffer(redo_, redoing_, TChange::Redone);
}

void CNesvikEngine::ClearUndoRedo()
{
    EmptyHistories();
    FireButtonStates();
}

}  // namespace nesvik
