// The table control's view of its engine: layout of the child windows, header texts and
// styles, cell painting, the in-place editors, scrolling, keys and focus.
#include "tablectl/CNesvikCtrl.h"

#include "tablectl/CCellGrid.h"
#include "tablectl/CHeaderText.h"
#include "tablectl/CIndexGrid.h"
#include "tablectl/CNesvikWnd.h"
#include "tablectl/CPanelWnd.h"
#include "tablectl/NesvikEditors.h"
#include "tablectl/NesvikKeys.h"
#include "tablectl/engine/CBlnColumn.h"
#include "tablectl/engine/CDblColumn.h"
#include "tablectl/engine/CIntColumn.h"
#include "tablectl/engine/COptColumn.h"
#include "tablectl/engine/CStrColumn.h"
#include "library/base/KvNumFormat.h"
#include "platform/gui/VirtualKeys.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

using nesvik::CPanelStyle;
using nesvik::CPanelWnd;
using nesvik::FromUtf8;
using nesvik::TColumnType;
using nesvik::TGridRect;

namespace {
int TextHeight(const QFont& f) { return QFontMetrics(f).height(); }
}  // namespace

// ---- Layout ----

void CNesvikCtrl::LayoutChildren(const QRect& client)
{
    // The newest client area is stored before the check for a running layout, so that a nested
    // call still leaves its size for the next pass.
    m_rcClient = client;
    // A call that arrives during a layout just leaves a note. Running DoLayout inside itself would
    // move panels while the outer run is still placing them.
    if (m_bInLayout) {
        m_bRelayoutPending = true;
        return;
    }
    m_bInLayout = true;
    // A pass can change its own input: showing or hiding the horizontal bar alters the client area
    // and asks for another pass. Three passes are the limit, so a bar that switches on and off in
    // turn cannot loop forever.
    for (int pass = 0; pass < 3; ++pass) {
        m_bRelayoutPending = false;
        DoLayout(m_rcClient);
        if (!m_bRelayoutPending)
            break;
    }
    m_bInLayout = false;
}

void CNesvikCtrl::MeasureSizes()
{
    const QFont& h1 = m_ColumnHeaderStyle.GetFont1();
    const QFont& h2 = m_ColumnHeaderStyle.GetFont2();
    // The taller of the two header fonts sets the height of one line, because a header text can
    // use both.
    const int line = std::max(TextHeight(h1) + 4, TextHeight(h2) + 4);
    int lines = 1;
    for (std::int32_t i = 0; i < m_Engine.GetNumColumns(); ++i) {
        nesvik::CColumn* column = m_Engine.GetColumn(i);
        nesvik::CHeaderText text(FromUtf8(column->GetHeader()));
        lines = std::max(lines, text.LineCount());
        // Minimum widths are set before the attributes further down, since SetAttribute derives
        // the table's minimum width from the widest column.
        column->SetMinWidth(text.TextBlockWidth(h1, h2) + 2 * m_ColumnHeaderStyle.AttributeSum());
    }
    // The style's attribute sum is added once for the whole header, the line height once for each
    // line. Two lines of 20 with a sum of 3 give 43; the header with the most lines decides for
    // all columns.
    const int header = line + m_ColumnHeaderStyle.AttributeSum() + (lines - 1) * line;
    int row = TextHeight(m_RowHeaderStyle.GetFont1()) + 4 + m_RowHeaderStyle.AttributeSum();
    // A row must hold both its index text and its cells, so the larger need wins. The cell font
    // needs 11 pixels on top of its height: a font height of 16 asks for 27.
    row = std::max(row, TextHeight(m_CellStyle.GetFont1()) + 4 + 2 * 1 + 5);
    const int index = MeasureIndexColumn(m_RowHeaderStyle.GetFont1(), m_RowHeaderStyle.GetFont2()) +
                      2 * m_RowHeaderStyle.AttributeSum();
    SetAttribute(3, std::int16_t(header));
    SetAttribute(5, std::int16_t(row));
    SetAttribute(4, std::int16_t(index));
}

int CNesvikCtrl::MeasureIndexColumn(const QFont& font1, const QFont& font2)
{
    // Outside mode 2 the width comes from a fixed sample of four digits, so it does not depend on
    // the number of rows.
    if (m_IndexColumnMode != 2)
        return QFontMetrics(font1).horizontalAdvance(QStringLiteral(" 9999 "));
    int widest = 0;
    // All rows are measured, not just the visible ones. The column would otherwise change its
    // width while the user scrolls.
    for (std::int32_t r = 0; r < m_Engine.GetNumRows(); ++r) {
        nesvik::CHeaderText text(FromUtf8(GetIndexText(r)));
        widest = std::max(widest, text.TextBlockWidth(font1, font2));
    }
    return widest + QFontMetrics(font1).horizontalAdvance(QStringLiteral("  "));
}

void CNesvikCtrl::DoLayout(const QRect& client)
{
    if (!m_pCellGrid)
        return;
    // An open editor is ended first, because its rectangle belongs to the old cell positions.
    // m_bClosingEditors is raised for the length of that call.
    if (m_Engine.IsEditing()) {
        m_bClosingEditors = true;
        m_Engine.EndEdit(true);
        m_bClosingEditors = false;
    }
    // Without columns nothing is measured or moved. m_bLaidOut keeps its former value.
    if (m_Engine.GetNumColumns() == 0)
        return;
    // Measuring comes before the attributes are read, as header height, index width and row height
    // are its results. The lower limit of 2 keeps the division below valid and leaves a row at
    // least one pixel besides its line.
    MeasureSizes();
    const int header = m_Attributes[3], index = m_Attributes[4], rowHeight = std::max<int>(m_Attributes[5], 2);
    const bool indexShown = m_pIndexGrid->IsVisible();
    const TGridRect a{client.left() + 2, client.top() + 2, client.left() + client.width() - 2,
                      client.top() + client.height() - 2};
    // Column-header band and the visible columns.
    TGridRect band{a.left + (indexShown ? index : 0), a.top, a.right + 2, a.top + header};
    // The header band comes first: it settles the visible columns, and the scroll bar decision and
    // the width of the cell grid both depend on them.
    m_pHeaderGrid->SetGridRect(band);
    LayoutColumnHeaders(band);
    UpdateHorzScrollBar();
    // Index column and the visible rows, at most one per row-header panel.
    TGridRect rows{a.left, a.top + header, a.left + index, a.bottom};
    const int numRows = m_Engine.GetNumRows();
    // A partly visible row is not counted: 205 pixels at a row height of 20 give 10 rows. The
    // number of row panels is a further upper limit.
    int visibleRows = std::min(std::max(rows.height(), 0) / rowHeight, kRowPanels);
    const int visibleColumns = m_Engine.GetVisibleColumns();
    // When all rows fit, the table starts at row 0. Otherwise a top row too near the end is pulled
    // back so that no gap is left below: with 100 rows, 10 visible and top row 95, it becomes 90.
    if (visibleRows > numRows) {
        visibleRows = numRows;
        m_Engine.SetVisibleWindow(visibleRows, visibleColumns);
        m_Engine.SetTopRow(0);
    } else {
        m_Engine.SetVisibleWindow(visibleRows, visibleColumns);
        if (m_Engine.GetTopRow() + visibleRows > numRows)
            m_Engine.SetTopRow(numRows - visibleRows);
    }
    m_Engine.SetRightEndFit(m_nHeaderBandWidth);
    rows.bottom = rows.top + rowHeight * visibleRows;
    m_pIndexGrid->SetDimensions(1, 1, true);
    // The index grid keeps the height of at least one row, even for an empty table.
    // SetCellGridColumns reads its row heights later, so it must be set up before the cells.
    m_pIndexGrid->SetGridRect({rows.left, rows.top, rows.right, std::max(rows.bottom, rows.top + rowHeight)});
    m_pIndexGrid->SetDimensions(1, std::max(visibleRows, 1), false);
    m_pIndexGrid->SetColumnWidth(0, index);
    for (int i = 0; i < std::max(visibleRows, 1); ++i)
        m_pIndexGrid->SetRowHeight(i, rowHeight - 1);  // and its 1-pixel line
    m_pIndexGrid->SetCellSize(index, rowHeight);
    CPanelStyle rowStyle;
    rowStyle.ApplyTableStyle(m_RowHeaderStyle);
    for (int i = 0; i < kRowPanels; ++i) {
        CPanelWnd*& panel = m_RowPanels[std::size_t(i)];
        // Panels are made on first need and then reused. Those beyond the visible rows are hidden,
        // not destroyed, so a later enlargement just shows them again.
        if (i >= visibleRows) {
            if (panel)
                panel->SetVisible(false);
            continue;
        }
        // The rectangle is relative to the index grid, not to the control, which is why it starts
        // at 0.
        const TGridRect r{0, i * rowHeight, index, (i + 1) * rowHeight};
        if (!panel) {
            panel = new CPanelWnd(m_pIndexGrid, rowStyle);
            panel->CreatePanel(r, rowStyle, QString(), i);
        } else {
            panel->SetStyle(rowStyle);
            panel->SetVisible(true);
            panel->SetPanelRect(r);
        }
        panel->SetHorizontalAlignment(m_IndexColumnJustification);
        panel->SetEnabledLook(m_bTableEnabled);
        panel->show();
    }
    // The cells under the band and beside the index column.
    const TGridRect cells{band.left, rows.top, band.right, std::max(rows.bottom, rows.top + rowHeight)};
    // The cells start where the header band starts, so both share their left edge whether the
    // index column is shown or not.
    m_pCellGrid->SetGridRect(cells);
    SetCellGridColumns();
    // From here on PaintCells draws. The flag is set after the grid has its columns and rows,
    // since painting before that would use cell rectangles that do not exist yet.
    m_bLaidOut = true;
    SetColumnHeaderTexts();
    SetRowHeaderTexts();
    const TGridRect indexRect = m_pIndexGrid->WindowRect();
    m_pCorner->SetPanelRect({a.left, a.top, a.left + (indexShown ? indexRect.width() : 0), a.top + header});
    m_pCorner->SetVisible(indexShown);
    // The cursor may now lie outside the smaller window, and bringing it back can change the top
    // row or left column. The scroll positions are therefore computed after it.
    m_Engine.EnsureCursorVisible();
    UpdateScrollPositions();
    Refresh();
}

void CNesvikCtrl::SetCellGridColumns()
{
    // At least one column and one row are kept even when the engine shows none. DrawCell skips
    // such a cell, as it does not belong to the table.
    const int columns = std::max(m_Engine.GetVisibleColumns(), 1);
    const int rows = std::max(m_Engine.GetVisibleRows(), 1);
    m_pCellGrid->SetDimensions(columns, rows, true);
    // Widths and heights are copied from the header and index grids, which keeps the lines of all
    // three aligned. Both must have their sizes before this runs.
    for (int i = 0; i < columns; ++i)
        m_pCellGrid->SetColumnWidth(i, m_pHeaderGrid->ColumnWidth(i));
    for (int i = 0; i < rows; ++i)
        m_pCellGrid->SetRowHeight(i, m_pIndexGrid->RowHeight(i));
}

void CNesvikCtrl::LayoutColumnHeaders(const TGridRect& band)
{
    // The band is remembered because ScrollColumns lays the headers out again without a new client
    // area.
    m_rcBand = band;
    const int available = band.width();
    const int numColumns = m_Engine.GetNumColumns();
    int total = 0, fit = 0;
    // Counts from the last column backwards until the band is filled, then drops the column that
    // filled it. With columns of 100 in a band of 350, four are counted and three remain.
    // Subtracted from the number of columns, this gives the leftmost position for the right end of
    // the table.
    for (int i = numColumns - 1; i >= 0 && total < available; --i) {
        total += m_Engine.GetColumn(i)->GetWidth();
        ++fit;
    }
    if (fit > 1)
        --fit;
    int visible = 0;
    total = 0;
    // The column that crosses the right edge is counted as visible, since part of it shows. In a
    // band of 350 with columns of 100 this gives four, one more than the fit above.
    for (int i = m_Engine.GetLeftColumn(); i < numColumns && total < available && visible < kColumnPanels; ++i) {
        total += m_Engine.GetColumn(i)->GetWidth();
        ++visible;
    }
    // Despite its name, the member holds the number of columns that fit at the right end, not
    // pixels. The scroll bar calculations use it as such.
    m_nHeaderBandWidth = fit;
    m_Engine.SetVisibleWindow(m_Engine.GetVisibleRows(), visible);
    m_Engine.SetRightEndFit(fit);
    m_pHeaderGrid->SetDimensions(std::max(visible, 1), 1, true);
    CPanelStyle style;
    style.ApplyTableStyle(m_ColumnHeaderStyle);
    const int header = m_Attributes[3];
    int x = 0;
    for (int i = 0; i < kColumnPanels; ++i) {
        CPanelWnd*& panel = m_ColumnPanels[std::size_t(i)];
        if (i >= visible) {
            if (panel)
                panel->SetVisible(false);
            continue;
        }
        // Panel i shows the column i places right of the left column. The panels stay in order and
        // get new texts and widths when the table scrolls.
        const nesvik::CColumn* column = m_Engine.GetColumn(m_Engine.GetLeftColumn() + i);
        const int w = column->GetWidth();
        m_pHeaderGrid->SetColumnWidth(i, w);
        const TGridRect r{x, 0, x + w, header};
        if (!panel) {
            panel = new CPanelWnd(m_pHeaderGrid, style);
            panel->CreatePanel(r, style, FromUtf8(column->GetHeader()), i);
        } else {
            panel->SetStyle(style);
            panel->SetVisible(true);
            panel->SetPanelRect(r);
            panel->SetPanelText(FromUtf8(column->GetHeader()));
        }
        panel->SetEnabledLook(m_bTableEnabled);
        panel->show();
        x += w;
    }
}

void CNesvikCtrl::SetColumnHeaderTexts()
{
    // Refreshes just the texts. Positions and widths stay, so this suffices when a header changes
    // without a new layout.
    for (int i = 0; i < std::min(m_Engine.GetVisibleColumns(), int(kColumnPanels)); ++i)
        if (CPanelWnd* p = m_ColumnPanels[std::size_t(i)])
            if (const nesvik::CColumn* c = m_Engine.GetColumn(m_Engine.GetLeftColumn() + i))
                p->SetPanelText(FromUtf8(c->GetHeader()));
}

void CNesvikCtrl::SetRowHeaderTexts()
{
    // In other modes the panels keep their present text. Mode 1 shows the row number counted from
    // 1, mode 2 the stored index text.
    if (m_IndexColumnMode != 1 && m_IndexColumnMode != 2)
        return;
    for (int i = 0; i < std::min(m_Engine.GetVisibleRows(), int(kRowPanels)); ++i) {
        CPanelWnd* p = m_RowPanels[std::size_t(i)];
        if (!p)
            continue;
        const int row = m_Engine.GetTopRow() + i;
        p->SetPanelText(m_IndexColumnMode == 1 ? QStringLiteral(" %1 ").arg(row + 1) : FromUtf8(GetIndexText(row)));
        p->SetHorizontalAlignment(m_IndexColumnJustification);
        p->SetEnabledLook(m_bTableEnabled);
    }
}

void CNesvikCtrl::SetColumnHeaderStyle()
{
    // Starts from the style of the first panel, so that settings which the table style does not
    // cover are carried over. Before any panel exists, a default style serves as the base for the
    // corner.
    CPanelStyle style = m_ColumnPanels[0] ? m_ColumnPanels[0]->Style() : CPanelStyle();
    style.ApplyTableStyle(m_ColumnHeaderStyle);
    for (CPanelWnd* p : m_ColumnPanels)
        if (p)
            p->SetStyle(style);
    if (m_pCorner)
        m_pCorner->SetStyle(style);
}

void CNesvikCtrl::SetRowHeaderStyle()
{
    // Row panels are made in ascending order, so a missing first panel means that there are none
    // to restyle.
    if (!m_RowPanels[0])
        return;
    CPanelStyle style = m_RowPanels[0]->Style();
    style.ApplyTableStyle(m_RowHeaderStyle);
    for (CPanelWnd* p : m_RowPanels)
        if (p)
            p->SetStyle(style);
}

bool CNesvikCtrl::EnableTable(bool on)
{
    // Region, editor and panels are touched just on a real change. The host buttons and the
    // repaint below follow on each call, even when the state is the same.
    if (on != m_bTableEnabled) {
        bool off = false;
        m_Engine.DoAction(nesvik::ACT_SET_REGION_SELECTED, &off);
        if (m_pWnd) {
            // The edit is ended while the table still has its old state; the flag changes
            // afterwards.
            m_bClosingEditors = true;
            m_Engine.EndEdit(false);
            m_bClosingEditors = false;
        }
        m_bTableEnabled = on;
        for (CPanelWnd* p : m_ColumnPanels)
            if (p)
                p->SetEnabledLook(on);
        for (CPanelWnd* p : m_RowPanels)
            if (p)
                p->SetEnabledLook(on);
        if (m_pCorner)
            m_pCorner->SetEnabledLook(on);
        if (on)
            m_Engine.ShowCursorCell();
    }
    // All host windows are switched alike. When enabling, the event that follows lets the host set
    // single buttons again, after this loop has turned them all on.
    for (int i = 0; i < nesvik::kHostButtonCount; ++i)
        IsButtonEnabled(i, on);
    if (on)
        FireTSetButtonStates();
    if (m_pCellGrid)
        m_pCellGrid->update();
    return m_bTableEnabled;
}

// ---- Cell painting ----

void CNesvikCtrl::PaintCells(QPainter& painter, const QRect& update)
{
    // Nothing is drawn before the first complete layout. The update rectangle is tested just for
    // being empty; otherwise all visible cells are drawn.
    if (!m_bLaidOut || update.isEmpty() || !m_pCellGrid)
        return;
    painter.save();
    painter.setFont(m_CellStyle.GetFont1());
    // The engine's window and the grid's dimensions are set at different moments. The smaller of
    // the two is used so that no rectangle is asked for outside the grid.
    const int columns = std::min(m_Engine.GetVisibleColumns(), m_pCellGrid->ColumnCount());
    const int rows = std::min(m_Engine.GetVisibleRows(), m_pCellGrid->RowCount());
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            DrawCell(painter, r, c, m_Engine.GetTopRow() + r, m_Engine.GetLeftColumn() + c);
    painter.restore();
}

void CNesvikCtrl::DrawCell(QPainter& painter, int visibleRow, int visibleColumn, int row, int column)
{
    // Filters out the spare cell that the grid keeps when the table has no rows.
    if (!m_Engine.IsValidCell(row, column))
        return;
    const TGridRect cell = m_pCellGrid->CellRect(visibleRow, visibleColumn);
    const QPoint margin = m_pCellGrid->CellMargin();
    const nesvik::CColumn* col = m_Engine.GetColumn(column);
    std::string text;
    m_Engine.GetCellText(row, column, text);
    // A Boolean cell in edit shows its editor's state.
    if (col->GetType() == TColumnType::Bool && row == m_Engine.GetCurrentRow() && column == m_Engine.GetEditColumn())
        if (const auto* editor = dynamic_cast<const nesvik::CBlnEdit*>(OpenEditorWindow())) {
            const auto* b = static_cast<const nesvik::CBlnColumn*>(col);
            text = editor->EditorValue() ? b->GetTrueText() : b->GetFalseText();
        }
    // The last pixel at the right and at the bottom is left free for the grid line.
    painter.fillRect(QRect(cell.left, cell.top, cell.width() - 1, cell.height() - 1), m_Colors[0]);
    // The text is set in by the cell margin and 8 more pixels on both sides: a cell of 100 with a
    // margin of 2 leaves 100 - 4 - 16 = 80. Narrow cells can get a width of 0 or less, and then no
    // text is drawn.
    const QRect textRect(cell.left + margin.x() + 8, cell.top + margin.y(), cell.width() - 2 * margin.x() - 16,
                         cell.height() - 2 * margin.y());
    const int j = col->GetJustification();
    const Qt::Alignment align = Qt::AlignVCenter | (j == 1 ? Qt::AlignHCenter : j == 2 ? Qt::AlignRight : Qt::AlignLeft);
    // The disabled colour wins over the read-only colour, and that one over the normal text
    // colour.
    painter.setPen(!m_bTableEnabled ? m_Colors[2] : col->IsReadOnly() ? m_Colors[3] : m_Colors[1]);
    if (!text.empty() && textRect.width() > 0)
        painter.drawText(textRect, int(align) | Qt::TextSingleLine, FromUtf8(text));
}

// ---- In-place editors ----

QChar CNesvikCtrl::DecimalPoint() { return QChar::fromLatin1(DecimalSeparator()); }

QChar CNesvikCtrl::KeypadDecimalCharacter() const { return m_bKeypadDecimalLocal ? DecimalPoint() : QChar('.'); }

QWidget* CNesvikCtrl::OpenEditorWindow() const
{
    // An editor counts as open just while the engine is editing. The widget itself lives on in its
    // column, where HeldEditor finds it.
    return m_Engine.IsEditing() ? HeldEditor(m_Engine.GetEditColumn()) : nullptr;
}

QWidget* CNesvikCtrl::HeldEditor(int column) const
{
    const nesvik::CColumn* col = m_Engine.GetColumn(column);
    // The column stores its editor behind a general type. The cast gives null for a column without
    // an editor or with one of another kind.
    const auto* held = col ? dynamic_cast<const nesvik::TColumnEditor*>(col->GetEditor()) : nullptr;
    return held ? held->Editor() : nullptr;
}

QWidget* CNesvikCtrl::EditorOf(int column, TColumnType type)
{
    nesvik::CColumn* col = m_Engine.GetColumn(column);
    if (!col || !m_pCellGrid)
        return nullptr;
    // One editor is made per column and kept for later edits. Limits, decimals and options are
    // read from the column when the editor is made, so an editor that exists already keeps those
    // it was given.
    if (QWidget* held = HeldEditor(column))
        return held;
    QWidget* editor = nullptr;
    // The casts below rely on type being the column's own type, so a caller must not pass another
    // one.
    switch (type) {
    case TColumnType::Text: editor = new nesvik::CStrEdit(m_pCellGrid, col->GetDataSize()); break;
    case TColumnType::Int: {
        const auto* c = static_cast<const nesvik::CIntColumn*>(col);
        editor = new nesvik::CIntEdit(m_pCellGrid, c->GetDefault(), c->GetMin(), c->GetMax());
        break;
    }
    case TColumnType::Double: {
        const auto* c = static_cast<const nesvik::CDblColumn*>(col);
        editor = new nesvik::CDblEdit(m_pCellGrid, c->GetDefault(), c->GetMin(), c->GetMax(), c->GetDecimals(),
                                      c->GetExponent());
        break;
    }
    case TColumnType::Option: {
        auto* e = new nesvik::COptEdit(m_pCellGrid);
        for (const std::string& o : static_cast<const nesvik::COptColumn*>(col)->GetOptions())
            e->addItem(FromUtf8(o));
        e->setMaxVisibleItems(5);
        editor = e;
        break;
    }
    case TColumnType::Bool: editor = new nesvik::CBlnEdit(m_pCellGrid, false); break;
    }
    // A new editor is parked outside the grid and hidden, so it cannot flash at the wrong place
    // before OpenEditor positions it.
    editor->setGeometry(-20, -20, 1, 1);
    editor->hide();
    // The column takes over the wrapper around the editor. From now on HeldEditor returns this
    // widget.
    col->SetEditor(std::make_unique<nesvik::TColumnEditor>(editor));
    return editor;
}

void CNesvikCtrl::OpenEditor(std::int32_t row, std::int32_t column, TColumnType type, std::int32_t character)
{
    QWidget* editor = EditorOf(column, type);
    if (!editor)
        return;
    const TGridRect c = m_pCellGrid->CellRect(row - m_Engine.GetTopRow(), column - m_Engine.GetLeftColumn());
    // The frame fills the cell except for its grid line. The edit rectangle is smaller and starts
    // 8 pixels in, which brings the edited text near the place where DrawCell puts it.
    const QRect frame(c.left, c.top, c.width() - 1, c.height() - 1);
    const QRect edit(c.left + 8, c.top + 5, c.width() - 17, c.height() - 6);
    m_pCellGrid->SetEditorType(int(type));
    editor->setFont(m_CellStyle.GetFont1());
    const nesvik::CColumn* col = m_Engine.GetColumn(column);
    switch (type) {
    case TColumnType::Text:
    case TColumnType::Int:
    case TColumnType::Double: {
        auto* e = static_cast<nesvik::CCellEdit*>(editor);
        e->SetControl(this);
        const int j = col->GetJustification();
        e->setAlignment(Qt::AlignVCenter | (j == 1 ? Qt::AlignHCenter : j == 2 ? Qt::AlignRight : Qt::AlignLeft));
        if (type == TColumnType::Text) {
            std::string text;
            // If the cell has no readable text, the column's default is offered. For numbers the
            // variable is preset with the default before the engine is asked.
            if (!m_Engine.GetCellString(row, column, text))
                text = static_cast<const nesvik::CStrColumn*>(col)->GetDefaultText();
            static_cast<nesvik::CStrEdit*>(e)->SetEditorText(FromUtf8(text));
        } else if (type == TColumnType::Int) {
            std::int32_t v = static_cast<const nesvik::CIntColumn*>(col)->GetDefault();
            m_Engine.GetCellInt(row, column, v);
            static_cast<nesvik::CIntEdit*>(e)->SetEditorValue(v);
        } else {
            double v = static_cast<const nesvik::CDblColumn*>(col)->GetDefault();
            m_Engine.GetCellDouble(row, column, v);
            static_cast<nesvik::CDblEdit*>(e)->SetEditorValue(v);
        }
        e->SetEditorRect(edit);
        e->show();
        e->FocusEditor();
        // The old content is selected before the first character is typed, so the key that opened
        // the editor replaces the content and is not added to it. With no character the selection
        // simply stays.
        e->selectAll();
        if (character > 0)
            e->TypeCharacter(QChar(char16_t(character)));
        break;
    }
    case TColumnType::Option: {
        auto* e = static_cast<nesvik::COptEdit*>(editor);
        e->SetControl(this);
        std::int32_t index = 0;
        m_Engine.GetCellOption(row, column, index);
        e->SetSelection(index);
        e->setGeometry(frame);
        e->show();
        e->setFocus(Qt::OtherFocusReason);
        m_pCellGrid->InvalidateCursorCell();
        break;
    }
    case TColumnType::Bool: {
        auto* e = static_cast<nesvik::CBlnEdit*>(editor);
        e->SetControl(this);
        // The Boolean editor gets its place but is not shown or focused here. It holds the value
        // being edited, while DrawCell paints its true or false text and the cell cursor remains
        // visible.
        e->setGeometry(frame);
        bool v = false;
        m_Engine.GetCellBool(row, column, v);
        e->SetEditorValue(v);
        m_pCellGrid->ShowCellCursor();
        m_pCellGrid->InvalidateCursorCell();
        // The key that opened the edit is passed on as an action, so that it already works on the
        // value loaded above.
        if (character != 0)
            e->KeyAction(character);
        break;
    }
    }
}

void CNesvikCtrl::CloseEditors()
{
    // The old flag is saved and put back at the end. When a caller has raised it already, as
    // DoLayout does, this method must not clear it too early.
    const bool closing = m_bClosingEditors;
    m_bClosingEditors = true;
    if (QWidget* e = OpenEditorWindow()) {
        // The focus is asked before hiding, because Qt takes the focus from a hidden widget. It
        // goes to the control's window just if the editor had it, so another window does not lose
        // it.
        const bool hadFocus = e->hasFocus();
        e->hide();
        e->setGeometry(-20, -20, 1, 1);
        if (hadFocus && m_pWnd)
            m_pWnd->setFocus(Qt::OtherFocusReason);
    }
    if (m_pCellGrid) {
        // -1 tells the grid that no editor is open; OpenEditor sets the column type in its place.
        m_pCellGrid->SetEditorType(-1);
        m_pCellGrid->update();
    }
    m_bClosingEditors = closing;
}

void CNesvikCtrl::ReadEditor(TColumnType type, nesvik::TEditorValue& value)
{
    // The editor of the last edit keeps its value after it closed.
    QWidget* e = HeldEditor(m_Engine.GetEditColumn());
    // If the held editor or the column does not match the asked type, value stays as the caller
    // filled it. The test also makes the casts below valid.
    const nesvik::CColumn* col = m_Engine.GetColumn(m_Engine.GetEditColumn());
    if (!e || !col || col->GetType() != type)
        return;
    switch (type) {
    case TColumnType::Text: value.text = nesvik::Utf8(static_cast<nesvik::CStrEdit*>(e)->EditorText()); break;
    case TColumnType::Int: {
        auto* i = static_cast<nesvik::CIntEdit*>(e);
        // The typed text is turned into the value first. Without this step, EditorValue could
        // return the number from before the last keystrokes. The double editor follows the same
        // order.
        i->CommitText();
        value.integer = i->EditorValue();
        break;
    }
    case TColumnType::Double: {
        auto* d = static_cast<nesvik::CDblEdit*>(e);
        d->CommitText();
        value.real = d->EditorValue();
        break;
    }
    case TColumnType::Option: value.option = static_cast<nesvik::COptEdit*>(e)->Selection(); break;
    case TColumnType::Bool: value.boolean = static_cast<nesvik::CBlnEdit*>(e)->EditorValue(); break;
    }
}

bool CNesvikCtrl::EditorInRange(TColumnType type)
{
    // Editors that are not text fields fail this cast, and then there is nothing to check. The
    // same answer, true, is given when no editor is open, so callers may ask at any time.
    auto* e = dynamic_cast<nesvik::CCellEdit*>(OpenEditorWindow());
    const nesvik::CColumn* col = m_Engine.GetColumn(m_Engine.GetEditColumn());
    if (!e || !col || col->GetType() != type)
        return true;
    // ValidateInput runs just when MayLeave agrees, because the second test is skipped after a
    // false first one.
    return e->MayLeave() && e->ValidateInput();
}

std::int32_t CNesvikCtrl::DigitsWidth()
{
    if (!m_pWnd)
        return 0;
    return QFontMetrics(m_CellStyle.GetFont1()).horizontalAdvance(QStringLiteral("0123456789"));
}

// ---- Repaints ----

void CNesvikCtrl::InvalidateCells(std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    // The cell range is not used: the whole grid is marked. Qt gathers several such requests into
    // one paint, so repeated calls in a loop stay cheap.
    if (m_pCellGrid)
        m_pCellGrid->update();
}

void CNesvikCtrl::InvalidateGrid(std::int32_t, bool columns)
{
    if (m_pCellGrid)
        m_pCellGrid->update();
    if (columns)
        SetColumnHeaderTexts();
}

void CNesvikCtrl::RedrawCells(bool)
{
    if (m_pCellGrid)
        m_pCellGrid->update();
}

void CNesvikCtrl::Relayout() { LayoutChildren(m_rcClient); }

void CNesvikCtrl::SetCursorCell(std::int32_t row, std::int32_t column)
{
    if (!m_pCellGrid)
        return;
    m_pCellGrid->SetCursorCell(row, column);
    m_pCellGrid->update();
}

void CNesvikCtrl::ShowCellCursor(TColumnType type)
{
    if (!m_pCellGrid)
        return;
    m_pCellGrid->SetCursorColumnType(int(type));
    m_pCellGrid->ShowCellCursor();
    m_pCellGrid->update();
}

void CNesvikCtrl::HideCellCursor()
{
    if (!m_pCellGrid)
        return;
    m_pCellGrid->HideCellCursor();
    m_pCellGrid->update();
}

void CNesvikCtrl::InvalidateCursorCell()
{
    if (m_pCellGrid)
        m_pCellGrid->update();
}

// ---- Scrolling ----

void CNesvikCtrl::ScrollRows(std::int32_t, std::int32_t)
{
    // Row panels stay in place when scrolling, because all rows have the same height. Just their
    // texts change.
    SetRowHeaderTexts();
    if (m_pCellGrid)
        m_pCellGrid->update();
}

void CNesvikCtrl::ScrollColumns(std::int32_t, std::int32_t)
{
    if (!m_pCellGrid)
        return;
    // Columns differ in width, so panels and visible count must be worked out again for the new
    // left column. The cell grid follows afterwards, since it copies the header widths.
    LayoutColumnHeaders(m_rcBand);
    SetCellGridColumns();
    SetColumnHeaderTexts();
    m_pCellGrid->update();
}

void CNesvikCtrl::UpdateScrollBars() { UpdateScrollPositions(); }

void CNesvikCtrl::UpdateScrollPositions()
{
    if (!m_pWnd)
        return;
    const int columns = m_Engine.GetNumColumns(), rows = m_Engine.GetNumRows();
    const int fit = m_nHeaderBandWidth;
    // The bar works in percent of the largest left column, which is columns - fit. With 10
    // columns, a fit of 3 and left column 2, it stands at 28; at column 7 it reaches 100. The
    // tests before the division rule out a zero divisor.
    const int h = columns > m_Engine.GetVisibleColumns() && columns - fit > 0
                      ? int(double(m_Engine.GetLeftColumn()) / double(columns - fit) * 100.0)
                      : 0;
    // For rows the largest top row is rows - visible: 100 rows with 10 visible and top row 45 put
    // the bar at 50.
    const int v = rows > m_Engine.GetVisibleRows()
                      ? int(double(m_Engine.GetTopRow()) / double(rows - m_Engine.GetVisibleRows()) * 100.0)
                      : 0;
    m_pWnd->HScrollBar()->setValue(h);
    m_pWnd->VScrollBar()->setValue(v);
}

void CNesvikCtrl::UpdateHorzScrollBar()
{
    int total = 0;
    for (std::int32_t i = 0; i < m_Engine.GetNumColumns(); ++i)
        total += m_Engine.GetColumn(i)->GetWidth();
    // The bar is needless just if the table starts at its first column, all columns are counted as
    // visible and their full width fits. The width test is needed because a column cut off at the
    // edge also counts as visible.
    const bool fits = m_Engine.GetLeftColumn() == 0 && m_Engine.GetVisibleColumns() == m_Engine.GetNumColumns() &&
                      total <= m_rcBand.width();
    ShowHorzScrollBar(!fits);
    m_Engine.SetHorzScrolling(!fits);
}

void CNesvikCtrl::ShowHorzScrollBar(bool show)
{
    if (show == m_bHorzBarShown)
        return;
    // The state is recorded even without a window. The early return above stops an unchanged state
    // from asking for further layout passes.
    m_bHorzBarShown = show;
    if (m_pWnd) {
        m_pWnd->SetHScrollBarVisible(show);
        // The bar takes part of the client area, so the size is read again after the switch. The
        // pending flag makes LayoutChildren run another pass with it.
        m_rcClient = m_pWnd->ClientRect();
        m_bRelayoutPending = true;
    }
}

void CNesvikCtrl::OnScroll(bool vertical, int code, int position)
{
    if (m_Engine.GetVisibleColumns() <= 0 || !m_pWnd)
        return;
    if (vertical) {
        const int top = m_Engine.GetTopRow(), visible = m_Engine.GetVisibleRows(), rows = m_Engine.GetNumRows();
        int target = top;
        switch (code) {
        case 0: target = top - 1; break;
        case 1: target = top + 1; break;
        // Paging keeps one row of the old view: from top row 20 with 10 visible, page down goes to
        // 29 and page up to 11.
        case 2: target = top - visible + 1; break;
        case 3: target = top + visible - 1; break;
        case 4:
        // The position is a percentage. With 100 rows and 10 visible, position 50 gives int(91.5 *
        // 0.5) = 45. The extra 1.5 makes up for the cut fraction, so that the last row can be
        // reached.
        case 5: target = int((rows - visible + 1.5) * position * 0.01); break;
        default: break;
        }
        m_Engine.SetTopRow(target);
        const int d = rows - visible;
        // The bar is set from the top row the engine reports, not from the target, because the
        // engine may have settled on another row.
        m_pWnd->VScrollBar()->setValue(d > 0 ? int(double(m_Engine.GetTopRow()) / d * 100.0) : 50);
    } else {
        const int left = m_Engine.GetLeftColumn(), visible = m_Engine.GetVisibleColumns();
        const int columns = m_Engine.GetNumColumns(), fit = m_nHeaderBandWidth;
        int target = left;
        switch (code) {
        case 0: target = left - 1; break;
        case 1: target = left + 1; break;
        case 2: target = left - 2; break;
        case 3: target = left + visible - 1; break;
        case 4:
        // One is added to the position so that 99 already leads to the end: with 10 columns and a
        // fit of 3, 7 * 100 * 0.01 gives column 7.
        case 5: target = int((columns - fit) * (position + 1) * 0.01); break;
        default: break;
        }
        m_Engine.SetLeftColumn(target);
        const int d = columns - fit;
        m_pWnd->HScrollBar()->setValue(d > 0 ? int(double(m_Engine.GetLeftColumn()) / d * 100.0) : 50);
    }
}

// Each call moves one row, however large delta is; a positive delta moves towards the first row.
void CNesvikCtrl::OnWheel(int delta) { m_Engine.SetTopRow(m_Engine.GetTopRow() + (delta > 0 ? -1 : 1)); }

void CNesvikCtrl::OnSize(int width, int height)
{
    if (m_pCorner)
        m_pCorner->move(0, 0);
    LayoutChildren(QRect(0, 0, width, height));
}

// ---- Keys and focus ----

void CNesvikCtrl::OnKeyDown(int qtKey, Qt::KeyboardModifiers modifiers, bool, const QString& text)
{
    const int vk = platform::virtualKey(qtKey, modifiers);
    const bool shift = modifiers & Qt::ShiftModifier, ctrl = modifiers & Qt::ControlModifier;
    if (m_pCellGrid) {
        // The grid learns before the key itself whether it came from the keypad's decimal key. The
        // flag is set anew for each key, so it cannot stay on from an earlier one.
        m_pCellGrid->SetKeypadDecimal(vk == nesvik::vk::Decimal);
        if (vk)
            m_pCellGrid->OnKeyDown(vk, 1, shift, ctrl);
        // Just printable text without Ctrl reaches the grid as a character; control codes below 32
        // are left to the key handling above.
        if (!text.isEmpty() && text[0].unicode() >= 32 && !ctrl)
            m_pCellGrid->OnChar(text[0]);
    }
    // The host's events come after the grid has dealt with the key. A handler can change the code
    // through the pointer, but the changed value is not read again.
    std::int16_t code = std::int16_t(vk), state = platform::stockShift(modifiers);
    FireKeyDown(&code, state);
    // The host's key press event also gets the control characters that the grid does not receive.
    // Just the first UTF-16 unit of the text is passed.
    if (!text.isEmpty()) {
        std::int16_t character = std::int16_t(text[0].unicode());
        FireKeyPress(&character);
    }
}

void CNesvikCtrl::OnKeyUp(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // A held key produces release events for its repeats. They are dropped, so grid and host see
    // one release when the key really goes up.
    if (autoRepeat)
        return;
    const int vk = platform::virtualKey(qtKey, modifiers);
    const bool shift = modifiers & Qt::ShiftModifier, ctrl = modifiers & Qt::ControlModifier;
    if (m_pCellGrid && vk)
        m_pCellGrid->OnKeyUp(vk, shift, ctrl);
    std::int16_t code = std::int16_t(vk), state = platform::stockShift(modifiers);
    FireKeyUp(&code, state);
}

void CNesvikCtrl::OnFocus(bool in)
{
    if (!m_pCellGrid)
        return;
    m_pCellGrid->SetFocused(in);
    m_pCellGrid->update();
}

void CNesvikCtrl::TakeFocus()
{
    if (m_pWnd)
        m_pWnd->setFocus(Qt::MouseFocusReason);
}
