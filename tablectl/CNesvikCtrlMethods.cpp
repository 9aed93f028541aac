// The table control's dispatch methods (1-based rows and columns at the interface), and its
// attributes, colours, host buttons and index texts.
#include "tablectl/CNesvikCtrl.h"

#include "tablectl/CCellGrid.h"
#include "tablectl/CHeaderText.h"
#include "tablectl/CIndexGrid.h"
#include "tablectl/CNesvikAboutDlg.h"
#include "tablectl/NesvikIds.h"
#include "tablectl/engine/CBlnColumn.h"
#include "tablectl/engine/CDblColumn.h"
#include "tablectl/engine/CIntColumn.h"
#include "tablectl/engine/COptColumn.h"
#include "tablectl/engine/CStrColumn.h"

#include <QFontMetrics>

#include <algorithm>

using nesvik::FromUtf8;
using nesvik::I2;
using nesvik::Utf8;
using nesvik::TColumnType;

namespace {
constexpr int kEdge = 2;  // the system's 3-D edge width and height
}  // namespace

// Turns the interface's 1-based column into the engine's 0-based one, so column 1 asks for index
// 0. Callers here test the result for null before they use it, which is how a bad column number
// ends in a default answer.
nesvik::CColumn* CNesvikCtrl::ColumnAt(int oneBased) const { return m_Engine.GetColumn(oneBased - 1); }

// ---- Columns ----

I2 CNesvikCtrl::AddStrCol(I2 theIndex, I2 theID, QString theHeader, I2 theDisplaySize, I2 theJustification,
                          I2 theDataSize, QString theDefaultValue)
{
    // Of the numbers, just the index is shifted to the engine's 0-based count. ID, display size
    // and justification pass through as they are, texts go over as UTF-8, and the engine's result
    // returns to the caller unshifted.
    return m_Engine.AddStrCol(theIndex - 1, theID, Utf8(theHeader), theDisplaySize, theJustification, theDataSize,
                              Utf8(theDefaultValue));
}

I2 CNesvikCtrl::AddIntCol(I2 theIndex, I2 theID, QString theHeader, I2 theDisplaySize, I2 theJustification,
                          std::int32_t theDefaultValue, std::int32_t theMinValue, std::int32_t theMaxValue, I2 theOrder)
{
    return m_Engine.AddIntCol(theIndex - 1, theID, Utf8(theHeader), theDisplaySize, theJustification, theDefaultValue,
                              theMinValue, theMaxValue, theOrder);
}

I2 CNesvikCtrl::AddDblCol(I2 theIndex, I2 theID, QString theHeader, I2 theDisplaySize, I2 theJustification,
                          double theDefaultValue, double theMinValue, double theMaxValue, bool theDoubleExponent,
                          I2 theDoubleDecimals, I2 theOrder)
{
    return m_Engine.AddDblCol(theIndex - 1, theID, Utf8(theHeader), theDisplaySize, theJustification, theDefaultValue,
                              theMinValue, theMaxValue, theDoubleExponent, theDoubleDecimals, theOrder);
}

I2 CNesvikCtrl::AddBlnCol(I2 theIndex, I2 theID, QString theHeader, I2 theDisplaySize, I2 theJustification,
                          bool theDefaultValue, QString theTrueText, QString theFalseText)
{
    return m_Engine.AddBlnCol(theIndex - 1, theID, Utf8(theHeader), theDisplaySize, theJustification, theDefaultValue,
                              Utf8(theTrueText), Utf8(theFalseText));
}

I2 CNesvikCtrl::AddOptCol(I2 theIndex, I2 theID, QString theHeader, I2 theDisplaySize, I2 theJustification,
                          I2 theDefaultValue, platform::Variant theOptions)
{
    // Collects the option texts in array order, since a cell of this column refers to its option
    // by number. A variant that is no array leaves the list empty, and the column is still
    // requested from the engine.
    std::vector<std::string> options;
    const platform::Variant* items = nullptr;
    int count = 0;
    if (theOptions.toArray(&items, &count, nullptr)) {
        for (int i = 0; i < count; ++i) {
            const char16_t* text = nullptr;
            int length = 0;
            // The empty test comes first so that a null element keeps its place in the list. An
            // element that is neither empty nor readable as text is left out, and the options
            // after it move up by one number.
            if (items[i].isEmpty())
                options.emplace_back();  // a null element is an empty text
            else if (items[i].toText(&text, &length))
                options.push_back(Utf8(QString::fromUtf16(text, length)));
        }
    }
    return m_Engine.AddOptCol(theIndex - 1, theID, Utf8(theHeader), theDisplaySize, theJustification, theDefaultValue,
                              std::move(options));
}

bool CNesvikCtrl::TDelCurrentColumn() { return m_Engine.DeleteCurrentColumn(); }
bool CNesvikCtrl::TDelColumn(I2 theColumn) { return m_Engine.DeleteColumnAt(theColumn - 1); }
// The shift back to 1-based also turns an engine result of -1 into 0, which is no valid column at
// the interface.
I2 CNesvikCtrl::TGetColumnIndexOnID(I2 theID) { return I2(m_Engine.GetColumnIndexOnID(theID) + 1); }

// ---- Cells ----

I2 CNesvikCtrl::SetCell(I2 Row, I2 Column, platform::Variant theValue)
{
    // Row and column are shifted once here, and everything below works with the 0-based pair. An
    // unknown column or a row outside 0 to row count - 1 returns 0 before the variant is looked
    // at.
    const int r = Row - 1, c = Column - 1;
    const nesvik::CColumn* column = m_Engine.GetColumn(c);
    if (!column || r < 0 || r >= m_Engine.GetNumRows())
        return 0;
    using platform::VarType;
    const VarType t = theValue.type();
    // The three integer variant types are treated alike. The type is tested before each
    // conversion, so a value of an unlisted type is refused, not converted: a real number offered
    // to an integer column gives 0 and no rounding takes place.
    const bool integral = t == VarType::I2 || t == VarType::I4 || t == VarType::UI1;
    bool ok = false;
    // The column's type, not the variant's, picks the engine setter. Each branch sets ok just when
    // the variant fits and the engine accepts the value; in all other cases ok stays false.
    switch (column->GetType()) {
    case TColumnType::Text: {
        const char16_t* text = nullptr;
        int length = 0;
        if (theValue.toText(&text, &length))
            ok = m_Engine.SetCellString(r, c, Utf8(QString::fromUtf16(text, length)));
        break;
    }
    case TColumnType::Int: {
        std::int32_t v = 0;
        if (integral && theValue.toI4(&v))
            ok = m_Engine.SetCellInt(r, c, v);
        break;
    }
    // A double column takes integers as well as both real types, so 5 and 5.0 are both accepted.
    // The reverse does not hold for integer columns.
    case TColumnType::Double: {
        double v = 0;
        if ((integral || t == VarType::R4 || t == VarType::R8) && theValue.toR8(&v))
            ok = m_Engine.SetCellDouble(r, c, v);
        break;
    }
    // The option number goes to the engine as given; it does not get the shift that rows and
    // columns get.
    case TColumnType::Option: {
        std::int32_t v = 0;
        if (integral && theValue.toI4(&v))
            ok = m_Engine.SetCellOption(r, c, v);
        break;
    }
    // Takes a true Boolean or an integer, where 0 means false and any other number means true.
    // This lets a caller write back the 0 or 1 that GetCell delivers for such a column.
    case TColumnType::Bool: {
        std::int32_t v = 0;
        bool b = false;
        if (t == VarType::Bool && theValue.toBool(&b))
            ok = m_Engine.SetCellBool(r, c, b);
        else if (integral && theValue.toI4(&v))
            ok = m_Engine.SetCellBool(r, c, v != 0);
        break;
    }
    }
    // The position is made relative to the top row and left column, as the visible cells are
    // counted from there. The repaint is requested even when the value was refused.
    InvalidateCells(r - m_Engine.GetTopRow(), r - m_Engine.GetTopRow(), c - m_Engine.GetLeftColumn(),
                    c - m_Engine.GetLeftColumn());
    return ok ? 1 : 0;
}

I2 CNesvikCtrl::GetCell(I2 Row, I2 Column, platform::Variant* theValue)
{
    const int r = Row - 1, c = Column - 1;
    const nesvik::CColumn* column = m_Engine.GetColumn(c);
    // A null target is refused together with a bad cell. On each path that returns 0, theValue
    // keeps what the caller had in it, so the result must be tested before the value is used.
    if (!theValue || !column || r < 0 || r >= m_Engine.GetNumRows())
        return 0;
    switch (column->GetType()) {
    case TColumnType::Text: {
        std::string s;
        if (!m_Engine.GetCellString(r, c, s))
            return 0;
        const QString q = FromUtf8(s);
        *theValue = platform::Variant(reinterpret_cast<const char16_t*>(q.utf16()), int(q.size()));
        return 1;
    }
    case TColumnType::Int: {
        std::int32_t v = 0;
        if (!m_Engine.GetCellInt(r, c, v))
            return 0;
        *theValue = platform::Variant(v);
        return 1;
    }
    case TColumnType::Double: {
        double v = 0;
        if (!m_Engine.GetCellDouble(r, c, v))
            return 0;
        *theValue = platform::Variant(v);
        return 1;
    }
    // An option comes back as a 16-bit number, while an integer cell comes back with 32 bits.
    // Callers that look at the variant's type can tell the two apart.
    case TColumnType::Option: {
        std::int32_t v = 0;
        if (!m_Engine.GetCellOption(r, c, v))
            return 0;
        *theValue = platform::Variant(std::int16_t(v));
        return 1;
    }
    // A Boolean comes back as the byte 1 or 0, not as a Boolean variant.
    case TColumnType::Bool: {
        bool v = false;
        if (!m_Engine.GetCellBool(r, c, v))
            return 0;
        *theValue = platform::Variant(std::uint8_t(v ? 1 : 0));
        return 1;
    }
    }
    return 0;
}

// ---- Rows ----

bool CNesvikCtrl::RowRangeOk(I2 row, I2 count) const { return count >= 1 && row >= 1 && row <= m_Engine.GetNumRows(); }

I2 CNesvikCtrl::TSetNumRows(I2 theRows)
{
    // The engine decides the resulting row count. The caller gets that count back, which need not
    // equal theRows, so it is the returned number that should be relied on.
    const std::int32_t n = m_Engine.SetRowCount(theRows);
    InvalidateControl();
    return I2(n);
}

bool CNesvikCtrl::TDelCurrentRow()
{
    const int row = m_Engine.GetCurrentRow();
    return m_Engine.TDeleteRegion(row, row, 0, m_Engine.GetNumColumns());
}

bool CNesvikCtrl::TInsertCurrentRow() { return m_Engine.TInsertCurrentRow(); }

bool CNesvikCtrl::TDelRows(I2 theRow, I2 theCount)
{
    // The last row is first + count - 1, and one more is taken off for the 0-based engine: row 3
    // with count 2 becomes 2 to 3. RowRangeOk runs first and requires a count of at least 1, so
    // the end cannot lie before the start.
    return RowRangeOk(theRow, theCount) &&
           m_Engine.TDeleteRegion(theRow - 1, theRow + theCount - 2, 0, m_Engine.GetNumColumns());
}

bool CNesvikCtrl::TInsertRows(I2 theRow, I2 theCount)
{
    // The start row must already exist, because RowRangeOk compares it with the current row count.
    // An empty table therefore refuses this call; TAddRows has no such test and hands its count
    // straight to the engine.
    return RowRangeOk(theRow, theCount) && m_Engine.TInsertRows(theRow - 1, theCount);
}

bool CNesvikCtrl::TInitRow(I2 theRow, I2 theCount)
{
    // Clears the contents of existing rows through the engine's ClearRows, in contrast to
    // TDelRows, which goes through TDeleteRegion. The range test is the same for both.
    return RowRangeOk(theRow, theCount) && m_Engine.ClearRows(theRow - 1, theCount);
}

bool CNesvikCtrl::TAddRows(I2 theCount) { return m_Engine.AppendRows(theCount); }

// ---- Commands ----

bool CNesvikCtrl::TAccept() { return m_Engine.TAccept(); }
bool CNesvikCtrl::TUndo() { return m_Engine.TUndo(); }
bool CNesvikCtrl::TRedo() { return m_Engine.TRedo(); }
bool CNesvikCtrl::TCancel() { return m_Engine.TCancel(); }
bool CNesvikCtrl::TPaste() { return m_Engine.TPaste(); }
bool CNesvikCtrl::TCopy() { return m_Engine.TCopy(); }
bool CNesvikCtrl::TCut() { return m_Engine.TCut(); }
bool CNesvikCtrl::TFill() { return m_Engine.TFill(); }
bool CNesvikCtrl::TDelete() { return m_Engine.TDelete(); }
// The four bounds are first row, last row, first column and last column, all 1-based and
// inclusive. The same order and the same shift apply to the cut, copy and fill variants below.
bool CNesvikCtrl::TDeleteRegion(I2 a, I2 b, I2 c, I2 d) { return m_Engine.TDeleteRegion(a - 1, b - 1, c - 1, d - 1); }
bool CNesvikCtrl::TCutRegion(I2 a, I2 b, I2 c, I2 d) { return m_Engine.TCutRegion(a - 1, b - 1, c - 1, d - 1); }
bool CNesvikCtrl::TCopyRegion(I2 a, I2 b, I2 c, I2 d) { return m_Engine.TCopyRegion(a - 1, b - 1, c - 1, d - 1); }
bool CNesvikCtrl::TFillRegion(I2 a, I2 b, I2 c, I2 d) { return m_Engine.TFillRegion(a - 1, b - 1, c - 1, d - 1); }
void CNesvikCtrl::ClearUndoRedo() { m_Engine.ClearUndoRedo(); }

// ---- Validation ----

I2 CNesvikCtrl::TGetErrorNr() { return I2(m_Engine.GetErrorNr()); }

// Either pointer may be null when the caller wants just one half of the location. Both halves are
// shifted back to 1-based, so an engine value of -1 is reported as 0.
void CNesvikCtrl::TGetErrorLocation(I2* theRow, I2* theColumn)
{
    if (theRow)
        *theRow = I2(m_Engine.GetErrorRow() + 1);
    if (theColumn)
        *theColumn = I2(m_Engine.GetErrorColumn() + 1);
}

bool CNesvikCtrl::TValidateCell(I2 theRow, I2 theColumn) { return m_Engine.ValidateCell(theRow - 1, theColumn - 1); }
bool CNesvikCtrl::TValidateRow(I2 theRow) { return m_Engine.ValidateRow(theRow - 1); }
bool CNesvikCtrl::TValidateTable() { return m_Engine.ValidateTable(); }
bool CNesvikCtrl::TProcessBlanks() { return m_Engine.ProcessBlanks(); }

// ---- Region and cursor ----

bool CNesvikCtrl::TIsButtonAllowed(I2 theSelection) { return m_Engine.TIsButtonAllowed(theSelection); }
// The region is reported by its anchor and its end as the engine holds them. No sorting takes
// place here, and the same goes for the three getters that follow.
I2 CNesvikCtrl::TGetFirstRowOfRegion() { return I2(m_Engine.GetRegionAnchorRow() + 1); }
I2 CNesvikCtrl::TGetLastRowOfRegion() { return I2(m_Engine.GetRegionEndRow() + 1); }
I2 CNesvikCtrl::TGetFirstColumnOfRegion() { return I2(m_Engine.GetRegionAnchorColumn() + 1); }
I2 CNesvikCtrl::TGetLastColumnOfRegion() { return I2(m_Engine.GetRegionEndColumn() + 1); }
bool CNesvikCtrl::TIsRegionSelected() { return m_Engine.IsRegionSelected(); }

// Without columns there is no current one, and 0 says so. The count is asked first because the
// engine's own index plus one could otherwise look like a valid column. TGetCurrentRow does the
// same for rows.
I2 CNesvikCtrl::TGetCurrentColumn()
{
    return m_Engine.GetNumColumns() > 0 ? I2(m_Engine.GetCurrentColumn() + 1) : I2(0);
}

I2 CNesvikCtrl::TGetCurrentRow() { return m_Engine.GetNumRows() > 0 ? I2(m_Engine.GetCurrentRow() + 1) : I2(0); }
I2 CNesvikCtrl::TGetNumColumns() { return I2(m_Engine.GetNumColumns()); }
I2 CNesvikCtrl::TGetNumRows() { return I2(m_Engine.GetNumRows()); }
bool CNesvikCtrl::TGotoCell(I2 theRow, I2 theColumn) { return m_Engine.GotoCell(theRow - 1, theColumn - 1); }

// ---- Geometry ----

std::int32_t CNesvikCtrl::TGetTableWidth()
{
    // The index column counts just while it is shown; the edge counts on both sides, 4 pixels in
    // all. With an index width of 50, attribute 1 at 16 and columns of 100 and 80, the result is
    // 250. Columns scrolled out of view are included.
    std::int32_t w = (m_pIndexGrid && m_pIndexGrid->IsVisible() ? m_Attributes[4] : 0) + m_Attributes[1] + 2 * kEdge;
    for (std::int32_t i = 0; i < m_Engine.GetNumColumns(); ++i)
        w += m_Engine.GetColumn(i)->GetWidth();
    return w;
}

std::int32_t CNesvikCtrl::TGetColumnWidth(I2 theColumn)
{
    const nesvik::CColumn* c = ColumnAt(theColumn);
    return c ? c->GetWidth() : 0;
}

bool CNesvikCtrl::TSetColumnReadOnly(I2 theColumn, bool isReadOnly)
{
    nesvik::CColumn* c = ColumnAt(theColumn);
    if (!c)
        return false;
    // The repaint is needed because DrawCell picks the text colour by the read-only state. Before
    // the cell grid exists, the state is simply kept in the column.
    c->SetReadOnly(isReadOnly);
    if (m_pCellGrid)
        m_pCellGrid->update();
    return true;
}

bool CNesvikCtrl::TIsColumnReadOnly(I2 theColumn)
{
    const nesvik::CColumn* c = ColumnAt(theColumn);
    return c && c->IsReadOnly();
}

void CNesvikCtrl::TSetAllColumnsReadOnly(bool bSet)
{
    // Counts 1-based because TSetColumnReadOnly does the shift itself; a 0-based loop would miss
    // the last column.
    for (I2 c = 1; c <= m_Engine.GetNumColumns(); ++c)
        TSetColumnReadOnly(c, bSet);
}

std::int32_t CNesvikCtrl::TGetRowHeight() { return m_Attributes[5]; }
std::int32_t CNesvikCtrl::TGetHeaderHeight() { return m_Attributes[3]; }
std::int32_t CNesvikCtrl::TGetIndexColumnWidth() { return m_Attributes[4]; }

std::int32_t CNesvikCtrl::TGetTableHeight()
{
    // Covers all rows, not just the visible ones: a header of 24, ten rows of 20 and the two edges
    // give 24 + 200 + 4 = 228.
    return m_Attributes[3] + m_Attributes[5] * m_Engine.GetNumRows() + 2 * kEdge;
}

// ---- Texts ----

I2 CNesvikCtrl::TSetTextIndexColumn(I2 nRow, QString sText)
{
    // The text is stored before measuring, so that the new width already takes it into account.
    // The result code of SetIndexText is kept and returned after the layout; a cut or refused text
    // does not stop the layout.
    const I2 result = SetIndexText(nRow - 1, Utf8(sText));
    if (m_pIndexGrid) {
        // The style's attribute sum is added once for each side of the text. A text of 60 pixels
        // and a sum of 3 make an index column of 66.
        const int width = MeasureIndexColumn(m_RowHeaderStyle.GetFont1(), m_RowHeaderStyle.GetFont2());
        SetAttribute(4, std::int16_t(width + 2 * m_RowHeaderStyle.AttributeSum()));
        LayoutChildren(m_rcClient);
        Refresh();
    }
    return result;
}

QString CNesvikCtrl::TGetTextIndexColumn(I2 nRow) { return FromUtf8(GetIndexText(nRow - 1)); }
void CNesvikCtrl::TSetDeleteRowOnAllColumnsBlank(bool bSet) { m_Engine.SetDeleteRowOnAllColumnsBlank(bSet); }
bool CNesvikCtrl::TGetDeleteRowOnAllColumnsBlank() { return m_Engine.GetDeleteRowOnAllColumnsBlank(); }

// An unknown column yields a null QString, which also tests as empty, so it cannot be told by
// isEmpty from a column without a header text.
QString CNesvikCtrl::TGetTextHeader(I2 theColumn)
{
    const nesvik::CColumn* c = ColumnAt(theColumn);
    return c ? FromUtf8(c->GetHeader()) : QString();
}

I2 CNesvikCtrl::TSetTextHeader(I2 theColumn, QString theHeader)
{
    nesvik::CColumn* c = ColumnAt(theColumn);
    if (!c)
        return -1;
    c->SetHeader(Utf8(theHeader));
    nesvik::CHeaderText text(theHeader);
    // The minimum width must follow the new text, or a longer header would not fit its panel. It
    // is set here as well as in MeasureSizes because the layout returns early while there is no
    // cell grid.
    const int width = text.TextBlockWidth(m_ColumnHeaderStyle.GetFont1(), m_ColumnHeaderStyle.GetFont2());
    c->SetMinWidth(width + 2 * m_ColumnHeaderStyle.AttributeSum());
    LayoutChildren(m_rcClient);
    Refresh();
    return 0;
}

QString CNesvikCtrl::TGetVersion() { return QString::fromLatin1(nesvik::kVersion); }
QString CNesvikCtrl::TGetCaptionOfDialogs() { return FromUtf8(m_Engine.TGetCaptionOfDialogs()); }

QString CNesvikCtrl::TSetCaptionOfDialogs(QString theCaption)
{
    return FromUtf8(m_Engine.TSetCaptionOfDialogs(Utf8(theCaption)));
}

// Stores the switch that KeypadDecimalCharacter reads and returns the old one, so that a caller
// can change it for a while and put it back.
bool CNesvikCtrl::SetKeypadDecimalLocal(bool bSet)
{
    const bool previous = m_bKeypadDecimalLocal;
    m_bKeypadDecimalLocal = bSet;
    return previous;
}

bool CNesvikCtrl::GetKeypadDecimalLocal() { return m_bKeypadDecimalLocal; }

void CNesvikCtrl::AboutBox()
{
    // The dialog is modal: exec returns when the user has closed it, and the dialog object ends
    // with this method.
    nesvik::CNesvikAboutDlg dlg(Window());
    dlg.exec();
}

// ---- Attributes and colours ----

void CNesvikCtrl::SetAttribute(int index, std::int16_t value)
{
    // A bad index is reported through the engine and changes nothing. The return hands on the
    // message call's void result, so nothing below runs.
    if (index < 0 || index >= kAttributes)
        return m_Engine.ShowMessage("SetAttribute(): range", nesvik::kMessageError);
    m_Attributes[std::size_t(index)] = value;
    // Both minimum sizes are derived from the attributes and recomputed on each change. The widest
    // column enters too, which is why MeasureSizes updates the column widths before it sets any
    // attribute.
    m_nMinWidth = m_Attributes[1] + m_Attributes[4] + m_Engine.GetLargestColumnWidth();
    m_nMinHeight = m_Attributes[3] + m_Attributes[2] + m_Attributes[5];
}

std::int16_t CNesvikCtrl::GetAttribute(int index)
{
    if (index < 0 || index >= kAttributes) {
        m_Engine.ShowMessage("GetAttribute(): range", nesvik::kMessageError);
        // -1 marks the error, but an attribute may hold that value as well; the message is the
        // clear sign of a bad index.
        return -1;
    }
    return m_Attributes[std::size_t(index)];
}

void CNesvikCtrl::SetColor(int index, const QColor& colour)
{
    if (index < 0 || index >= kColors)
        return m_Engine.ShowMessage("SetColor(): range", nesvik::kMessageError);
    // The colour is kept even before the cell grid exists. In that case the method ends below, and
    // neither the grid nor the cell style gets the colour from this call.
    m_Colors[std::size_t(index)] = colour;
    if (!m_pCellGrid)
        return;
    // Indexes 0, 1 and 4 are also pushed to the grid as background, text and line colour. Indexes
    // 2 and 3 need no push, since DrawCell reads them from m_Colors for disabled and read-only
    // text.
    if (index == 0) {
        m_pCellGrid->SetBackgroundColor(colour);
        m_CellStyle.SetStyleColor(0, colour);
    } else if (index == 1) {
        m_pCellGrid->SetTextColor(colour);
        m_CellStyle.SetStyleColor(1, colour);
    } else if (index == 4) {
        m_pCellGrid->SetLineColor(colour);
    }
    m_pCellGrid->update();
}

QColor CNesvikCtrl::GetColor(int index)
{
    if (index < 0 || index >= kColors) {
        m_Engine.ShowMessage("GetColor(): range", nesvik::kMessageError);
        return QColor(0, 0, 0);
    }
    return m_Colors[std::size_t(index)];
}

// ---- Host buttons (the window half; the engine keeps the command codes) ----

void CNesvikCtrl::SetButton(int index, QWidget* window, std::int32_t command)
{
    if (index < 0 || index >= nesvik::kHostButtonCount)
        return m_Engine.ShowMessage("SetButton(): range", nesvik::kMessageError);
    // The window is stored before the engine is told, because that call fires an event and a
    // handler may ask for this button through GetButton. A null window takes the button out: the
    // engine is then told that none is present.
    m_HostWindows[std::size_t(index)] = window;
    m_Engine.SetHostButton(0, index, window != nullptr, command);  // fires TSetButtonStates
}

QWidget* CNesvikCtrl::GetButton(int index)
{
    if (index < 0 || index >= nesvik::kHostButtonCount) {
        m_Engine.ShowMessage("GetButton(): range", nesvik::kMessageError);
        return nullptr;
    }
    return m_HostWindows[std::size_t(index)];
}

void CNesvikCtrl::SetPButton(int index, std::intptr_t reference, std::int32_t command)
{
    if (index < 0 || index >= nesvik::kHostButtonCount)
        return m_Engine.ShowMessage("SetPButton(): range", nesvik::kMessageError);
    // These references live in an array of their own and are registered with the engine under
    // group 1, while the windows of SetButton use group 0. The same index can thus be in use in
    // both. Zero means no button.
    m_HostReferences[std::size_t(index)] = reference;
    m_Engine.SetHostButton(1, index, reference != 0, command);  // fires TSetButtonStates
}

std::intptr_t CNesvikCtrl::GetPButton(int index)
{
    if (index < 0 || index >= nesvik::kHostButtonCount) {
        m_Engine.ShowMessage("GetPButton(): range", nesvik::kMessageError);
        return 0;
    }
    return m_HostReferences[std::size_t(index)];
}

bool CNesvikCtrl::IsButtonVisible(int index, std::optional<bool> /*flag*/)
{
    // Visibility is not kept: the answer is always false.
    if (index < 0 || index >= nesvik::kHostButtonCount)
        m_Engine.ShowMessage("IsButtonVisible(): range", nesvik::kMessageError);
    return false;
}

bool CNesvikCtrl::IsButtonEnabled(int index)
{
    if (index < 0 || index >= nesvik::kHostButtonCount) {
        m_Engine.ShowMessage("IsButtonEnabled(): range", nesvik::kMessageError);
        return false;
    }
    // An index without a window answers false, the same as a disabled window does.
    QWidget* w = m_HostWindows[std::size_t(index)];
    return w && w->isEnabled();
}

bool CNesvikCtrl::IsButtonEnabled(int index, bool enable)
{
    if (index < 0 || index >= nesvik::kHostButtonCount) {
        m_Engine.ShowMessage("IsButtonEnabled(): range", nesvik::kMessageError);
        return false;
    }
    QWidget* w = m_HostWindows[std::size_t(index)];
    if (!w)
        return false;
    // The state is read back because Qt keeps a child disabled while its parent is disabled. The
    // answer can therefore be false even after enabling.
    w->setEnabled(enable);
    return w->isEnabled();
}

// ---- Index texts ----

bool CNesvikCtrl::SetIndexTextCount(int n)
{
    const int capacity = int(m_IndexTexts.size());
    // When the slots suffice, just the count changes. Texts above a smaller count stay in memory
    // and are visible again if the count grows back within the capacity. A count of 0 does not
    // take this path.
    if (capacity >= n && n >= 1) {
        m_nIndexTextCount = n;
        return true;
    }
    // Capacity grows in steps of ten, so adding single rows seldom reallocates: 10 rows need 10
    // slots, 11 rows need 10 * (10 / 10 + 1) = 20. Counts of 1 or less get 10.
    const int newCapacity = n <= 1 ? 10 : 10 * ((n - 1) / 10 + 1);
    m_IndexTexts.resize(std::size_t(newCapacity));
    // Slots from the old count upward are emptied, since they may still hold texts of rows that
    // were removed earlier. Texts below the old count survive the resize.
    for (int i = std::min(m_nIndexTextCount, newCapacity); i < newCapacity; ++i)
        m_IndexTexts[std::size_t(i)].clear();
    m_nIndexTextCount = n;
    return true;
}

std::int16_t CNesvikCtrl::SetIndexText(int row, const std::string& text)
{
    QString q = FromUtf8(text);
    // The length is measured in UTF-16 units after decoding, not in UTF-8 bytes. One unit less
    // than the slot size is allowed.
    const bool cut = q.size() > kIndexTextSlot - 1;
    if (cut)
        q.truncate(kIndexTextSlot - 1);
    // The row must exist in the engine and have a slot; RowsChanged keeps the two in step. This
    // refusal takes precedence over the report of a cut.
    if (row < 0 || row >= m_Engine.GetNumRows() || row >= int(m_IndexTexts.size()))
        return -1;
    m_IndexTexts[std::size_t(row)] = Utf8(q);
    if (m_pIndexGrid)
        SetRowHeaderTexts();
    // A cut text has been stored all the same, so -2 is a notice and not a failure. Just -1 means
    // that nothing was kept.
    return cut ? -2 : 0;
}

std::string CNesvikCtrl::GetIndexText(int row) const
{
    // The text count is tested in addition to the slots, because slots above the count can hold
    // texts of former rows. Any row out of range reads as an empty text.
    if (row < 0 || row >= m_Engine.GetNumRows() || row >= m_nIndexTextCount || row >= int(m_IndexTexts.size()))
        return {};
    return m_IndexTexts[std::size_t(row)];
}

// Keeps the index texts in step with the engine's rows. Without it, SetIndexText would refuse rows
// that lie beyond the old capacity.
void CNesvikCtrl::RowsChanged(std::int32_t numRows) { SetIndexTextCount(numRows); }
