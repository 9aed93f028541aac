// Clipboard transfer of cell regions as TAB-separated text.
#include "tables/dialogs/TKvTransferGrid.h"

#include "library/base/KvStrings.h"
#include "library/gui/VekLibGui.h"
#include "platform/gui/TextClipboard.h"

#include <QStringList>

#include <algorithm>

namespace {

// Shows the hourglass for the length of one transfer, also when it fails.
class TWaitCursor {
public:
    // The cursor shown before the transfer is kept so that the destructor can put it back, also
    // while an exception such as the refusal of a long paste unwinds.
    TWaitCursor() : previous_(VekCursorWait()) {}
    ~TWaitCursor() { VekCursorSet(previous_); }
    // A copy would restore the cursor a second time, so copying is ruled out.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    int previous_;
};

const QString kLineEnd = QStringLiteral("\r\n");

}  // namespace

void TKvTransferGrid::DetermineRegion(int& firstRow, int& lastRow, int& firstCol, int& lastCol) const
{
    // The corners may be given in either order: RowStart 5 with RowEnd 2 yields rows 2 to 5. The
    // bounds are inclusive and are not limited to the table here.
    if (UseRegion) {
        firstRow = std::min(RowStart, RowEnd);
        lastRow = std::max(RowStart, RowEnd);
        firstCol = std::min(ColumnStart, ColumnEnd);
        lastCol = std::max(ColumnStart, ColumnEnd);
    } else {
        firstRow = 0;
        // An empty table gives -1 as last row, so the loops of CopyText do not run.
        lastRow = RowCount - 1;
        firstCol = 0;
        lastCol = ColumnCount - 1;
    }
}

void TKvTransferGrid::DetermineLocation(int& row, int& col) const
{
    // Only the start corner places a paste, with a negative start raised to 0; PasteText sets the
    // end corner itself.
    row = UseRegion ? std::max(RowStart, 0) : 0;
    col = UseRegion ? std::max(ColumnStart, 0) : 0;
}

QString TKvTransferGrid::DoHeaderRequest(int col)
{
    QString heading;
    if (OnHeaderRequest)
        OnHeaderRequest(*this, col, heading);
    // A carriage return separates the lines of a heading, so it becomes a space to keep the
    // heading on one clipboard line; CopyText does the same with line feeds.
    heading.replace(u'\r', u' ');
    return heading;
}

QString TKvTransferGrid::DoCellValueRequest(int row, int col)
{
    QString value;
    if (OnCellValueRequest)
        OnCellValueRequest(*this, row, col, value);
    return value;
}

void TKvTransferGrid::DoCellValueUpdate(int row, int col, const QString& value)
{
    if (OnCellValueUpdate)
        OnCellValueUpdate(*this, row, col, value);
}

TColumnProperties TKvTransferGrid::DoColumnPropertiesRequest(int col)
{
    // Without a handler no bits are set, so PasteText treats the column as writable.
    TColumnProperties properties = 0;
    if (OnColumnPropertiesRequest)
        OnColumnPropertiesRequest(*this, col, properties);
    return properties;
}

QString TKvTransferGrid::CopyText()
{
    int firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0;
    DetermineRegion(firstRow, lastRow, firstCol, lastCol);
    QString text;
    if (IncludeHeaders) {
        for (int c = firstCol; c <= lastCol; ++c) {
            if (c > firstCol)
                text += u'\t';
            text += DoHeaderRequest(c).replace(u'\n', u' ');
        }
        // The last line gets its line end too: headings A and B over one row 1 and 2 give A, TAB,
        // B, CR LF, 1, TAB, 2, CR LF.
        text += kLineEnd;
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            if (c > firstCol)
                text += u'\t';
            text += DoCellValueRequest(r, c);
        }
        text += kLineEnd;
    }
    return text;
}

void TKvTransferGrid::CopyToClipboard()
{
    TWaitCursor wait;
    const QString text = CopyText();
    platform::TextClipboard().SetText(text);
}

void TKvTransferGrid::CopyFromClipboard(bool indexColumnInPaste)
{
    TWaitCursor wait;
    const QString text = platform::TextClipboard().Text();
    // The length is tested before the first cell is updated, so a refused paste leaves the cells
    // as they were.
    if (text.size() > kMaxPasteLength)
        throw EKvTransferGridError(QString::fromStdString(SLInterface(tslCopyBufferTooSmall)));
    PasteText(text, indexColumnInPaste);
}

void TKvTransferGrid::PasteText(const QString& text, bool indexColumnInPaste)
{
    int row = 0, col = 0;
    DetermineLocation(row, col);
    int lastRow = row;
    int lastCol = col;
    qsizetype pos = 0;
    while (pos < text.size()) {
        // A line ends at CR LF; a lone LF (text from programs of this platform) ends one as well.
        qsizetype end = text.indexOf(u'\n', pos);
        qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        // The CR goes only when an LF follows it. In "a", CR LF, "b" the LF is at 2, so the line
        // ends at 1 and the next one starts at 3.
        if (end > pos && text.at(end - 1) == u'\r' && end < text.size())
            --end;
        QString line = text.mid(pos, end - pos);
        pos = next;
        // A blank line updates no cell but still uses up a row: pasted from row 3, "a", a blank
        // line and "b" land in rows 3 and 5.
        if (!line.isEmpty()) {
            if (indexColumnInPaste) {
                const qsizetype tab = line.indexOf(u'\t');
                // A line without a TAB has no separate index field and is kept whole.
                if (tab >= 0)
                    line.remove(0, tab + 1);
            }
            const QStringList fields = line.split(u'\t');
            int c = col;
            for (const QString& field : fields) {
                // The field for a read-only column is dropped, yet the column still counts, so the
                // fields after it stay in their own columns.
                if (!(DoColumnPropertiesRequest(c) & unsigned(TColumnProperty::cpReadOnly)))
                    DoCellValueUpdate(row, c, field);
                ++c;
            }
            lastCol = std::max(lastCol, c - 1);
        }
        lastRow = row;
        ++row;
    }
    // The end corner reports how far the paste reached, read-only columns included; an empty text
    // leaves it on the start cell.
    RowEnd = lastRow;
    ColumnEnd = lastCol;
}
