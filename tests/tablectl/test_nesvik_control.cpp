// The table control object with its windows: cell values across the boundary, 1-based host
// methods, range checks, index texts, and real keys, wheel and scroll bar on the cell grid.
#include "tablectl/CCellGrid.h"
#include "tablectl/CIndexGrid.h"
#include "tablectl/CPanelWnd.h"
#include "tablectl/CNesvikCtrl.h"
#include "tablectl/CNesvikWnd.h"
#include "tablectl/NesvikIds.h"
#include "NesvikControlFixture.h"
#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using nesvik_test::NesvikControl;
using platform::Variant;

// FillTable gives a text, an integer and a real column, in that order, and the requested number of
// rows. SetCell and GetCell return nonzero on success; GetCell also returns 0 for a blank cell,
// which is how a refused value is recognised.
TEST_F(NesvikControl, CellValuesAreConvertedByColumnType)
{
    FillTable(3);
    // Conversion goes by the type of the value and not by its content. The integer column takes a
    // byte or a long but refuses the double 2.0, although it is whole, and the text 12 is not
    // parsed. The real column does widen a short.
    const struct {
        const char* name;
        std::int16_t column;
        Variant value;
        bool stored;
    } cases[] = {
        {"text on a text column", 1, Variant(u"Ligger"), true},
        {"number on a text column", 1, Variant(std::int32_t(5)), false},
        {"text 12 on an integer column", 2, Variant(u"12"), false},
        {"long on an integer column", 2, Variant(std::int32_t(12)), true},
        {"byte on an integer column", 2, Variant(std::uint8_t(9)), true},
        {"double on an integer column", 2, Variant(2.0), false},
        {"2.5 on a real column", 3, Variant(2.5), true},
        {"short on a real column", 3, Variant(std::int16_t(4)), true},
        {"text on a real column", 3, Variant(u"2.5"), false},
    };
    for (const auto& c : cases) {
        // Blanks the row first. Otherwise the value stored by an earlier case would still be there
        // after a refusal, and GetCell would report success.
        ctrl->TInitRow(1, 1);
        EXPECT_EQ(ctrl->SetCell(1, c.column, c.value) != 0, c.stored) << c.name;
        Variant back;
        EXPECT_EQ(ctrl->GetCell(1, c.column, &back) != 0, c.stored) << c.name;
    }
    // The last case above was refused and left this cell blank, so the short is stored again to
    // see that it reads back as the real 4.0.
    ASSERT_TRUE(ctrl->SetCell(1, 3, Variant(std::int16_t(4))));
    Variant real;
    ASSERT_TRUE(ctrl->GetCell(1, 3, &real));
    double d = 0;
    ASSERT_TRUE(real.toR8(&d));
    EXPECT_EQ(d, 4.0);
    // Outside the table: refused, and the caller's value untouched.
    EXPECT_FALSE(ctrl->SetCell(0, 1, Variant(u"x")));
    // With three rows and three columns, row 4 here and column 4 below are the first ones past the
    // end.
    EXPECT_FALSE(ctrl->SetCell(4, 1, Variant(u"x")));
    Variant untouched(std::int32_t(77));
    EXPECT_FALSE(ctrl->GetCell(1, 4, &untouched));
    EXPECT_EQ(untouched.type(), platform::VarType::I4);
    // A text comes back as the caller's own copy.
    ASSERT_TRUE(ctrl->SetCell(2, 1, Variant(u"Kolom")));
    Variant text;
    ASSERT_TRUE(ctrl->GetCell(2, 1, &text));
    // Overwrites the cell while text still holds the earlier read. If the Variant pointed into the
    // table's storage, it would no longer read Kolom.
    ctrl->SetCell(2, 1, Variant(u"Other"));
    const char16_t* t = nullptr;
    int n = 0;
    ASSERT_TRUE(text.toText(&t, &n));
    EXPECT_EQ(QString::fromUtf16(t, n), "Kolom");
}

TEST_F(NesvikControl, HostMethodsCountFromOne)
{
    // Without rows and columns there is no current cell, and 0 says so because real positions
    // start at 1.
    EXPECT_EQ(ctrl->TGetCurrentRow(), 0);
    EXPECT_EQ(ctrl->TGetCurrentColumn(), 0);
    FillTable(6);
    EXPECT_EQ(ctrl->TGetCurrentRow(), 1);
    EXPECT_FALSE(ctrl->TGotoCell(0, 1));
    EXPECT_TRUE(ctrl->TGotoCell(3, 2));
    EXPECT_EQ(ctrl->TGetCurrentRow(), 3);
    EXPECT_EQ(ctrl->TGetCurrentColumn(), 2);
    // Of six rows, 7 is the first invalid start; a count of 0 is refused as well, even from a
    // valid row.
    EXPECT_FALSE(ctrl->TDelRows(7, 1));
    EXPECT_FALSE(ctrl->TDelRows(1, 0));
    ASSERT_TRUE(ctrl->SetCell(2, 2, Variant(std::int32_t(5))));
    ASSERT_TRUE(ctrl->SetCell(3, 2, Variant(std::int32_t(6))));
    // Row 3 moves up into the deleted place. Had a blank row been left there, the GetCell below
    // would return 0.
    EXPECT_TRUE(ctrl->TDelRows(2, 1));
    Variant v;
    ASSERT_TRUE(ctrl->GetCell(2, 2, &v));
    EXPECT_EQ(v.type(), platform::VarType::I4);
    EXPECT_FALSE(ctrl->TInsertRows(0, 1));
    EXPECT_FALSE(ctrl->TInitRow(9, 1));
    EXPECT_EQ(ctrl->TGetTextHeader(3), "Lengte@N[m]");
    EXPECT_EQ(ctrl->TGetTextHeader(4), "");
    // The table has three columns, so setting a header on the fourth reports -1.
    EXPECT_EQ(ctrl->TSetTextHeader(4, "x"), -1);
    EXPECT_EQ(ctrl->TGetColumnWidth(0), 0);
}

// The accepted ranges differ between the tables: index 5 is already too high for a colour but
// valid for an attribute, where 6 is refused. A refused read shows its message and still returns a
// value, black for a colour and -1 for an attribute.
TEST_F(NesvikControl, IndexedTablesRefuseBadIndexesWithAMessage)
{
    ctrl->SetColor(5, QColor(1, 2, 3));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Error: SetColor(): range");
    EXPECT_EQ(ctrl->GetColor(-1), QColor(0, 0, 0));
    EXPECT_EQ(messages.boxes.back().text, "Error: GetColor(): range");
    EXPECT_EQ(ctrl->GetAttribute(6), -1);
    EXPECT_EQ(messages.boxes.back().text, "Error: GetAttribute(): range");
    ctrl->SetAttribute(5, 20);
    // The 20 stored under attribute 5 enters the minimum height as the third term, next to
    // attributes 3 and 2.
    EXPECT_EQ(ctrl->MinimumHeight(), ctrl->GetAttribute(3) + ctrl->GetAttribute(2) + 20);
}

TEST_F(NesvikControl, FillNeedsARegionOfThreeRows)
{
    FillTable(8);
    const struct {
        int anchor, end;
        bool allowed;
    } cases[] = {{2, 4, true}, {2, 3, false}, {4, 2, true}};  // visible rows 3-5, 3-4, 5 up to 3
    for (const auto& c : cases) {
        bool on = true;
        // The row is the second member here, whereas CellRect takes the row first. Both count from
        // 0 within the visible part.
        nesvik::TVisibleCell a{0, c.anchor}, e{0, c.end};
        ctrl->DoAction(nesvik::ACT_REGION_START, &a);
        ctrl->DoAction(nesvik::ACT_REGION_EXTEND, &e);
        // The region is built in three steps: the anchor, the far end, and then the flag that
        // makes it count as selected. With anchor 2 and end 3 it covers two rows and filling is
        // refused; 4 to 2 runs upwards but still covers three.
        ctrl->DoAction(nesvik::ACT_SET_REGION_SELECTED, &on);
        EXPECT_EQ(ctrl->TIsButtonAllowed(2), c.allowed) << c.anchor << ".." << c.end;
    }
    EXPECT_FALSE(ctrl->TIsButtonAllowed(13));
    EXPECT_FALSE(ctrl->TIsButtonAllowed(-1));
}

// The setter answers 0 when the text is stored whole, -2 when it is stored but cut, and -1 when
// the row does not exist.
TEST_F(NesvikControl, IndexTextsAreCutToTheirSlotsAndFollowTheRows)
{
    EXPECT_EQ(ctrl->TSetTextIndexColumn(1, "a"), -1);  // no rows yet
    FillTable(20);
    const QString fifty(50, QChar('x'));
    EXPECT_EQ(ctrl->TSetTextIndexColumn(1, fifty), -2);
    // A slot keeps 39 characters, so 11 of the 50 are lost.
    EXPECT_EQ(ctrl->TGetTextIndexColumn(1), QString(39, QChar('x')));
    EXPECT_EQ(ctrl->TSetTextIndexColumn(0, "a"), -1);
    EXPECT_EQ(ctrl->TSetTextIndexColumn(10, "tien"), 0);
    // Row 10 no longer exists with five rows, so its text cannot be read. The slot itself is not
    // cleared, and the text is back once the table has fifteen rows.
    ctrl->TSetNumRows(5);
    EXPECT_EQ(ctrl->TGetTextIndexColumn(10), "");
    ctrl->TSetNumRows(15);
    EXPECT_EQ(ctrl->TGetTextIndexColumn(10), "tien");
}

TEST_F(NesvikControl, EnterOpensTheEditorOnReleaseAndARangeErrorKeepsItOpen)
{
    FillTable(4);
    ASSERT_TRUE(ctrl->TGotoCell(1, 2));
    // The press and the release are sent apart because only the release may open the editor.
    QTest::keyPress(window, Qt::Key_Return);
    EXPECT_FALSE(ctrl->IsEditing());
    QTest::keyRelease(window, Qt::Key_Return);
    ASSERT_TRUE(ctrl->IsEditing());
    auto* editor = qobject_cast<QLineEdit*>(ctrl->OpenEditorWindow());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(ctrl->GetCaretEditing());
    QTest::keyClick(editor, Qt::Key_X);  // refused with a beep
    EXPECT_EQ(messages.beeps, 1);
    // The column's upper limit is 100. The first Enter on 150 beeps, replaces the text by 100 and
    // leaves the editor open, so the user sees the corrected value before it is stored.
    QTest::keyClicks(editor, "150");
    EXPECT_EQ(editor->text(), "150");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(messages.beeps, 2);
    ASSERT_TRUE(ctrl->IsEditing());
    // The editor is fetched again rather than reusing the pointer, so the check holds even if the
    // range error put a new widget in its place.
    editor = qobject_cast<QLineEdit*>(ctrl->OpenEditorWindow());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "100");
    // A second Enter takes 100 and moves on.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(ctrl->IsEditing());
    Variant v;
    ASSERT_TRUE(ctrl->GetCell(1, 2, &v));
    std::int32_t n = 0;
    ASSERT_TRUE(v.toI4(&n));
    EXPECT_EQ(n, 100);
    EXPECT_EQ(ctrl->TGetCurrentColumn(), 3);
    // Still the two beeps from the refused letter and the range error: taking the corrected value
    // is silent.
    EXPECT_EQ(messages.beeps, 2);
}

TEST_F(NesvikControl, PunctuationIsTypedNotTakenForANavigationKey)
{
    // Qt's codes of these characters equal the Windows codes of Page Up/Down, End, Home and the
    // arrow keys; they are text, in the grid and in the editor.
    FillTable(4);
    ASSERT_TRUE(ctrl->TGotoCell(2, 1));
    // The left parenthesis has code 0x28, which Windows uses for the Down key. Taken as navigation
    // it would move the cursor from row 2 to row 3; instead it opens the editor and becomes its
    // first character.
    QTest::keyClick(window, Qt::Key_ParenLeft, Qt::NoModifier);
    EXPECT_EQ(ctrl->TGetCurrentRow(), 2);
    ASSERT_TRUE(ctrl->IsEditing());
    auto* editor = qobject_cast<QLineEdit*>(ctrl->OpenEditorWindow());
    ASSERT_TRUE(editor);
    // These seven characters are the codes 0x21 to 0x27, from Page Up to the Right arrow. Any of
    // them handled as a key would change the text, the cursor or the open editor.
    QTest::keyClicks(editor, "!\"#$%&'");
    EXPECT_EQ(editor->text(), "(!\"#$%&'");
    EXPECT_TRUE(ctrl->IsEditing());
    EXPECT_EQ(ctrl->TGetCurrentRow(), 2);
    EXPECT_EQ(ctrl->TGetCurrentColumn(), 1);
}

// Extending the region leaves the cursor on its anchor. Three steps from row 2 select rows 2 to 5,
// and the plain Down afterwards goes to row 3, not to row 6.
TEST_F(NesvikControl, ShiftDownSelectsRowsAndAPlainKeyDropsTheRegion)
{
    FillTable(10);
    ASSERT_TRUE(ctrl->TGotoCell(2, 1));
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(ctrl->TIsRegionSelected());
    EXPECT_EQ(ctrl->TGetFirstRowOfRegion(), 2);
    EXPECT_EQ(ctrl->TGetLastRowOfRegion(), 5);
    EXPECT_EQ(ctrl->TGetFirstColumnOfRegion(), 1);
    EXPECT_EQ(ctrl->TGetLastColumnOfRegion(), 1);
    Key(Qt::Key_Down);
    EXPECT_FALSE(ctrl->TIsRegionSelected());
    EXPECT_EQ(ctrl->TGetCurrentRow(), 3);
}

TEST_F(NesvikControl, WheelNotchAndScrollBarThumbMoveTheTopRow)
{
    FillTable(50);
    // Size the window for exactly ten visible rows.
    const int rows = ctrl->TGetRowHeight(), header = ctrl->TGetHeaderHeight();
    auto* wnd = static_cast<nesvik::CNesvikWnd*>(window);
    const int extra = window->height() - wnd->ClientRect().height();
    // The half row on top of the ten must not count as visible, and it keeps the result at ten if
    // the height is off by a few pixels. The extra term makes up for the difference between the
    // window and its client area.
    window->resize(window->width(), 4 + header + 10 * rows + rows / 2 + extra);
    QApplication::processEvents();
    ASSERT_EQ(ctrl->GetVisibleRows(), 10);
    const QPointF at(50, 50);
    // An angle delta of -360 is three notches of 120 in one event.
    QWheelEvent notch(at, window->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &notch);
    EXPECT_EQ(ctrl->Engine().GetTopRow(), 1);  // one row, whatever the amount
    QScrollBar* bar = wnd->VScrollBar();
    // The bar's value is not a row number: at 100 the top row is 40, the highest that still fills
    // ten rows out of fifty.
    bar->setSliderPosition(100);
    bar->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(ctrl->Engine().GetTopRow(), 40);
    EXPECT_EQ(bar->value(), 100);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    // A page is one row less than what is visible, so 40 goes back by 9 and the former top row
    // stays in view at the bottom.
    EXPECT_EQ(ctrl->Engine().GetTopRow(), 31);
}

TEST_F(NesvikControl, MouseClickOnACellOpensItsEditorAndTheIndexColumnSelectsRows)
{
    FillTable(6);
    auto* grid = ctrl->CellGrid();
    // CellRect counts from 0, so visible row 2 and column 0 are row 3 and column 1 for the host
    // methods.
    const nesvik::TGridRect cell = grid->CellRect(2, 0);
    const QPoint inside(cell.left + 5, cell.top + 5);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(ctrl->TGetCurrentRow(), 3);
    EXPECT_EQ(ctrl->TGetCurrentColumn(), 1);
    EXPECT_TRUE(ctrl->IsEditing());
    EXPECT_GE(sink.Count(-605), 1);  // the stock MouseDown
    // A click in the index column selects the whole row.
    QWidget* index = ctrl->IndexGrid();
    // The height is taken from the cell's rectangle, which works because the rows of the index
    // column line up with those of the grid. The click also closes the editor opened just before.
    QTest::mouseClick(index, Qt::LeftButton, Qt::NoModifier, QPoint(5, cell.top + 5));
    EXPECT_FALSE(ctrl->IsEditing());
    ASSERT_TRUE(ctrl->TIsRegionSelected());
    EXPECT_EQ(ctrl->TGetFirstRowOfRegion(), 3);
    EXPECT_EQ(ctrl->TGetLastRowOfRegion(), 3);
    EXPECT_EQ(ctrl->TGetFirstColumnOfRegion(), 1);
    EXPECT_EQ(ctrl->TGetLastColumnOfRegion(), 3);
    // A read-only column opens nothing.
    ctrl->TSetColumnReadOnly(1, true);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_FALSE(ctrl->IsEditing());
}

TEST_F(NesvikControl, OptionAndBooleanEditors)
{
    const Variant options[] = {Variant(u"Staal"), Variant(u"Beton"), Variant(u"Hout")};
    // The options come as an array Variant, and the 1 before it is the index of the default,
    // Beton.
    ASSERT_TRUE(ctrl->AddOptCol(1, 1, "Materiaal", 8, 0, 1, Variant::array(options, 3)));
    ASSERT_TRUE(ctrl->AddBlnCol(2, 2, "Vast", 6, 1, false, "Ja", "Nee"));
    ctrl->TSetNumRows(3);
    ASSERT_TRUE(ctrl->TGotoCell(1, 1));
    Key(Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(ctrl->OpenEditorWindow());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 1);  // a blank cell takes the default
    // Clears the record so that the counts below belong to the one selection change.
    sink.ids.clear();
    combo->setCurrentIndex(2);  // stored at once
    Variant v;
    ASSERT_TRUE(ctrl->GetCell(1, 1, &v));
    std::int16_t index = 0;
    // An option cell holds the index of the choice and not its text, so Hout reads back as 2.
    ASSERT_TRUE(v.toI2(&index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(sink.Count(2), 1);  // Change
    EXPECT_EQ(sink.Count(6), 1);  // AfterOptionColumnChanged
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_FALSE(ctrl->IsEditing());
    // Space on a blank Boolean cell opens it with the default; on a filled one it toggles in place.
    ASSERT_TRUE(ctrl->TGotoCell(2, 2));
    Key(Qt::Key_Space);
    EXPECT_TRUE(ctrl->IsEditing());
    // The default is in the cell as soon as the editor opens, so false can be read while editing
    // is still on. The next Space turns it into true and ends the editing.
    ASSERT_TRUE(ctrl->GetCell(2, 2, &v));
    bool flag = true;
    ASSERT_TRUE(v.toBool(&flag));
    EXPECT_FALSE(flag);
    Key(Qt::Key_Space);
    EXPECT_FALSE(ctrl->IsEditing());
    ASSERT_TRUE(ctrl->GetCell(2, 2, &v));
    ASSERT_TRUE(v.toBool(&flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(ctrl->TGetCurrentRow(), 2);
}

// Columns belong to the window and go with it, while properties stay with the control: the new
// window starts with no columns and with the three rows that MinRows asks for.
TEST_F(NesvikControl, ARecreatedWindowStartsWithoutColumns)
{
    FillTable(5);
    ctrl->SetMinRows(3);
    ctrl->DestroyControlWindow();
    EXPECT_EQ(sink.Count(5), 1);  // Destroy
    QWidget* w = nullptr;
    ASSERT_EQ(ctrl->CreateControlWindow(&host, &w), platform::S_OK);
    window = w;
    EXPECT_EQ(sink.Count(4), 1);  // Create
    EXPECT_EQ(ctrl->TGetNumColumns(), 0);
    EXPECT_EQ(ctrl->TGetNumRows(), 3);
    // The message recorder is attached again, since the window was created anew after the fixture
    // had set it up.
    ctrl->Engine().SetMessages(&messages);
}

TEST_F(NesvikControl, TheCursorCellIsInvertedWholeWithFocusAndFramedWithout)
{
    FillTable(3);
    ctrl->SetColorCellBackground(platform::OleColor{0xFFFFFF});
    auto* grid = ctrl->CellGrid();
    ASSERT_TRUE(ctrl->TGotoCell(1, 1));
    const nesvik::TGridRect c = grid->CellRect(0, 0);
    // Two pixels tell the drawings apart: inverting the whole white cell turns both black, while a
    // frame blackens only the one on the left edge.
    const QPoint centre((c.left + c.right) / 2, (c.top + c.bottom) / 2), edge(c.left, (c.top + c.bottom) / 2);
    for (bool focused : {true, false}) {
        // Calling OnFocus directly keeps the outcome independent of whether the window system
        // really gives the window the focus.
        ctrl->OnFocus(focused);
        const QImage image = grid->grab().toImage();
        EXPECT_EQ(image.pixelColor(edge), QColor(0, 0, 0)) << focused;
        EXPECT_EQ(image.pixelColor(centre), focused ? QColor(0, 0, 0) : QColor(255, 255, 255)) << focused;
    }
}

// The window is made far larger than the panels can cover, so the visible counts must stop at
// kRowPanels and kColumnPanels. A higher count would index past the last panel.
TEST_F(NesvikControl, VisibleRowsAndColumnsStayWithinThePanelArrays)
{
    for (std::int16_t c = 1; c <= 30; ++c)
        ASSERT_TRUE(ctrl->AddIntCol(c, c, "n", 1, 2, 0, 0, 9, 0));
    ctrl->TSetNumRows(200);
    window->resize(4000, 2000);
    QApplication::processEvents();
    EXPECT_EQ(ctrl->GetVisibleRows(), CNesvikCtrl::kRowPanels);
    EXPECT_EQ(ctrl->GetVisibleColumns(), CNesvikCtrl::kColumnPanels);
    EXPECT_TRUE(ctrl->RowPanel(CNesvikCtrl::kRowPanels - 1)->isVisible());
    // Scrolling still reaches the last rows and columns.
    ctrl->TGotoCell(200, 30);
    // The top row counts from 0, so with this value the last panel shows row 200.
    EXPECT_EQ(ctrl->Engine().GetTopRow(), 200 - CNesvikCtrl::kRowPanels);
    EXPECT_EQ(ctrl->TGetCurrentColumn(), 30);
}

TEST_F(NesvikControl, HeadersAndRowNumbersFollowTheTable)
{
    FillTable(40);
    // Despite its name this is the height with a two-line header, since column 3 starts out as
    // Lengte@N[m].
    const int oneLine = ctrl->TGetHeaderHeight();
    ctrl->TSetTextHeader(1, "a@Nb@Nc");  // three lines: two more line heights than one
    // The tallest header sets the height for all columns. Column 3 has to be cut to one line here,
    // or its two lines would keep the height from dropping to one line further down.
    ctrl->TSetTextHeader(3, "Lengte");
    const int line = std::max(QFontMetrics(ctrl->ColumnHeaderStyle().GetFont1()).height(),
                              QFontMetrics(ctrl->ColumnHeaderStyle().GetFont2()).height()) + 4;
    EXPECT_EQ(ctrl->TGetHeaderHeight(), oneLine + line);  // the table had a two-line header
    ctrl->TSetTextHeader(1, "Naam");
    EXPECT_EQ(ctrl->TGetHeaderHeight(), oneLine - line);
    ctrl->Engine().SetTopRow(10);
    // The engine's top row counts from 0 and the numbers shown from 1, so top row 10 puts 11 in
    // the first panel.
    EXPECT_EQ(ctrl->RowPanel(0)->PanelText(), " 11 ");
    EXPECT_EQ(ctrl->ColumnPanel(0)->PanelText(), "Naam");
}

TEST_F(NesvikControl, DraggingBelowTheCellsAutoscrollsAndHighlightsUntilTheMouseIsBack)
{
    FillTable(60);
    auto* grid = ctrl->CellGrid();
    const nesvik::TGridRect cell = grid->CellRect(1, 0);
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, QPoint(cell.left + 4, cell.top + 4));
    QTest::mouseMove(grid, QPoint(cell.left + 4, grid->height() + 20));
    EXPECT_TRUE(grid->IsAutoScrolling());
    // Read after the mouse move, so that a scroll made by the move itself is not mixed up with the
    // three steps below.
    const int top = ctrl->Engine().GetTopRow();
    for (int i = 0; i < 3; ++i)
        grid->AutoScrollStep();  // three ticks of the timer
    EXPECT_EQ(ctrl->Engine().GetTopRow(), top + 3);
    // The region runs from the anchor to the last visible row (1-based at the interface).
    EXPECT_EQ(ctrl->TGetFirstRowOfRegion(), 2);
    // The top row counts from 0, so adding the visible rows gives the last visible row counted
    // from 1: top row 3 with ten visible rows ends at 13.
    EXPECT_EQ(ctrl->TGetLastRowOfRegion(), ctrl->Engine().GetTopRow() + ctrl->GetVisibleRows());
    const nesvik::TGridRect back = grid->CellRect(3, 0);
    QTest::mouseMove(grid, QPoint(back.left + 4, back.top + 4));
    EXPECT_FALSE(grid->IsAutoScrolling());
    // Releasing after a drag keeps the region and opens no editor, unlike a press and release on
    // one cell.
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, QPoint(back.left + 4, back.top + 4));
    EXPECT_TRUE(ctrl->TIsRegionSelected());
    EXPECT_FALSE(ctrl->IsEditing());
}

TEST_F(NesvikControl, AnExceptionOfAHandlerStaysInsideTheControl)
{
    FillTable(3);
    platform::TScriptedMessageBoxes boxes;
    sink.throws = true;
    // Changing the number of rows fires an event whose handler throws. The control must catch it,
    // show it in a message box and still finish the change, so the table has five rows afterwards.
    EXPECT_NO_THROW(ctrl->TSetNumRows(5));
    sink.throws = false;
    ASSERT_FALSE(boxes.Shown().empty());
    // rfind with position 0 can match only at the very start, so this checks the beginning of the
    // text and leaves the rest open.
    EXPECT_EQ(boxes.Shown()[0].text.rfind("MFC Exception: kapot MSG contents : message: ", 0), 0u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Nesvik");
    EXPECT_EQ(ctrl->TGetNumRows(), 5);
}

TEST_F(NesvikControl, HostButtonsAreEnabledWithTheTable)
{
    FillTable(3);
    QWidget undo(&host);
    ctrl->SetButton(5, &undo, 900);
    EXPECT_EQ(ctrl->GetButton(5), &undo);
    ctrl->SetEnabled(false);
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(ctrl->IsTableEnabled());
    ctrl->SetEnabled(true);
    EXPECT_TRUE(undo.isEnabled());
    ctrl->SetButton(13, &undo, 1);
    EXPECT_EQ(messages.boxes.back().text, "Error: SetButton(): range");

    // The second set holds references; visibility is never reported.
    ctrl->SetPButton(2, 0x1234, 900);
    // The value comes back exactly as it was given, so a plain number will do here where SetButton
    // needs a real widget.
    EXPECT_EQ(ctrl->GetPButton(2), 0x1234);
    EXPECT_EQ(ctrl->GetPButton(13), 0);
    EXPECT_EQ(messages.boxes.back().text, "Error: GetPButton(): range");
    EXPECT_FALSE(ctrl->IsButtonVisible(2));
    EXPECT_FALSE(ctrl->IsButtonVisible(2, true));
    EXPECT_FALSE(ctrl->IsButtonVisible(-1));
    EXPECT_EQ(messages.boxes.back().text, "Error: IsButtonVisible(): range");
}

TEST_F(NesvikControl, StockEventsFollowTheMouseAndTheKeys)
{
    using namespace nesvik::eventid;
    FillTable(4);
    auto* grid = ctrl->CellGrid();
    const nesvik::TGridRect cell = grid->CellRect(1, 1);
    const QPoint at(cell.left + 5, cell.top + 5);
    sink.ids.clear();
    QTest::mouseMove(grid, at);
    EXPECT_GE(sink.Count(MouseMove), 1);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(sink.Count(MouseDown), 1);
    EXPECT_EQ(sink.Count(MouseUp), 1);
    EXPECT_EQ(sink.Count(Click), 1);
    // A double click: one more press and release, and DblClick instead of a second Click.
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, at);
    // The double click delivers only its second press, so the release is sent separately. The
    // counts run on from the single click above, which makes two presses and two releases.
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(sink.Count(MouseDown), 2);
    EXPECT_EQ(sink.Count(MouseUp), 2);
    EXPECT_EQ(sink.Count(Click), 1);
    EXPECT_EQ(sink.Count(DblClick), 1);
    // Keys at the control's window: KeyPress for a character only.
    Key(Qt::Key_Escape);
    sink.ids.clear();
    Key(Qt::Key_Left);
    EXPECT_EQ(sink.Count(KeyDown), 1);
    EXPECT_EQ(sink.Count(KeyPress), 0);
    EXPECT_EQ(sink.Count(KeyUp), 1);
    QTest::keyClick(window, 'a');
    EXPECT_EQ(sink.Count(KeyPress), 1);
}

TEST_F(NesvikControl, TheBackgroundBelowTheRowsFiresTheStockMouseEvents)
{
    using namespace nesvik::eventid;
    FillTable(3);
    const QRect cells = ctrl->CellGrid()->geometry();
    const QPoint below(cells.left() + 20, cells.bottom() + 20);
    // No child window may cover this point, or the events would go to that child and not to the
    // background.
    ASSERT_EQ(window->childAt(below), nullptr);
    sink.ids.clear();
    QTest::mouseMove(window, below);
    EXPECT_EQ(sink.Count(MouseMove), 1);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(sink.Count(MouseDown), 1);
    EXPECT_EQ(sink.Count(MouseUp), 1);
    EXPECT_EQ(sink.Count(Click), 1);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, below);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(sink.Count(MouseDown), 2);
    EXPECT_EQ(sink.Count(MouseUp), 2);
    EXPECT_EQ(sink.Count(Click), 1);
    EXPECT_EQ(sink.Count(DblClick), 1);
    // The right button is reported as pressed and released but does not count as a Click, so that
    // total stays at 1.
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, below);
    EXPECT_EQ(sink.Count(MouseDown), 3);
    EXPECT_EQ(sink.Count(MouseUp), 3);
    EXPECT_EQ(sink.Count(Click), 1);
}

TEST_F(NesvikControl, OnlyTheVerticalWheelScrollsTheRows)
{
    FillTable(50);
    const QPointF at(50, 50);
    auto wheel = [&](QPoint delta) {
        QWheelEvent e(at, window->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(window, &e);
        // Qt passes a wheel event on to the parent unless it is accepted, so this tells whether
        // the host would get to see it.
        return e.isAccepted();
    };
    ASSERT_GT(ctrl->GetVisibleRows(), 0);
    // There must be more rows than fit, otherwise the top row could not move and the checks below
    // would fail.
    ASSERT_LT(ctrl->GetVisibleRows(), 50);
    EXPECT_TRUE(wheel(QPoint(0, -120)));
    EXPECT_EQ(ctrl->Engine().GetTopRow(), 1);
    // A sideways tilt either way is left to the host.
    EXPECT_FALSE(wheel(QPoint(120, 0)));
    EXPECT_FALSE(wheel(QPoint(-120, 0)));
    EXPECT_EQ(ctrl->Engine().GetTopRow(), 1);
    EXPECT_TRUE(wheel(QPoint(0, 120)));
    EXPECT_EQ(ctrl->Engine().GetTopRow(), 0);
}

// KeyDown and KeyUp carry the code of the key, KeyPress the character. An exclamation mark is thus
// key 1 with the character '!', and the keypad's period is 0x6E where the main one is 0xBE.
TEST_F(NesvikControl, KeyEventsCarryTheKeysWindowsCode)
{
    using namespace nesvik::eventid;
    FillTable(4);
    ASSERT_TRUE(ctrl->TGotoCell(1, 2));  // an integer column: punctuation opens no editor
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        char text;
        int code;
    } cases[] = {
        {"period", Qt::Key_Period, Qt::NoModifier, '.', 0xBE},
        {"comma", Qt::Key_Comma, Qt::NoModifier, ',', 0xBC},
        {"semicolon", Qt::Key_Semicolon, Qt::NoModifier, ';', 0xBA},
        {"slash", Qt::Key_Slash, Qt::NoModifier, '/', 0xBF},
        {"apostrophe", Qt::Key_Apostrophe, Qt::NoModifier, '\'', 0xDE},
        {"bracket", Qt::Key_BracketLeft, Qt::NoModifier, '[', 0xDB},
        {"exclamation mark", Qt::Key_Exclam, Qt::ShiftModifier, '!', '1'},
        {"keypad decimal", Qt::Key_Period, Qt::KeypadModifier, '.', 0x6E},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, '7', 0x67},
        {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, '-', 0x6D},
    };
    for (const auto& c : cases) {
        sink.keyCodes.clear();
        QTest::keyClick(window, c.key, c.modifiers);
        std::vector<std::pair<platform::DispId, int>> expected{{KeyDown, c.code}, {KeyPress, c.text}, {KeyUp, c.code}};
        if (c.modifiers & Qt::ShiftModifier) {  // the Shift key's own press and release
            // With Shift the expected list has five entries: Shift down, 1 down, the character
            // '!', 1 up, Shift up.
            expected.insert(expected.begin(), {KeyDown, 0x10});
            expected.push_back({KeyUp, 0x10});
        }
        EXPECT_EQ(sink.keyCodes, expected) << c.name;
        // A digit or a minus sign may open the editor of the integer column. It is closed again so
        // that the next case starts from the grid.
        if (ctrl->IsEditing())
            Press(Qt::Key_Escape);
    }
}

TEST_F(NesvikControl, LoadedPropertiesReachTheEngineAndTheIndexColumn)
{
    FillTable(4);
    // A stream saved by another control with other row limits, blank action and index mode.
    auto* other = new CNesvikCtrl();
    other->SetUserMode(false);
    other->SetMaxRows(6);
    other->SetActionOnBlanks(0);
    other->SetIndexColumnMode(0);
    std::vector<std::uint8_t> stream(4096);
    std::uint32_t size = 0;
    ASSERT_EQ(other->Save(stream.data(), std::uint32_t(stream.size()), &size), platform::S_OK);
    other->Release();
    // Only the size reported by Save is handed over, not the whole 4096-byte buffer.
    ASSERT_EQ(ctrl->Load(stream.data(), size), platform::S_OK);
    EXPECT_EQ(ctrl->GetMaxRows(), 6);
    // The limits exist both as a property of the control and inside the engine, so loading has to
    // update the two together. Asking for 20 rows then gives 6.
    EXPECT_EQ(ctrl->Engine().GetMaxRows(), 6);
    EXPECT_EQ(ctrl->Engine().GetActionOnBlanks(), 0);
    EXPECT_EQ(ctrl->TSetNumRows(20), 6);
    // Index mode 0 hides the index column; its visibility is looked at after a repaint and a round
    // of events.
    window->repaint();
    QApplication::processEvents();
    EXPECT_FALSE(ctrl->IndexGrid()->isVisible());
}

TEST_F(NesvikControl, EndOnAWideTableFillsTheBandWithTheLastColumns)
{
    for (std::int16_t c = 1; c <= 30; ++c)
        ASSERT_TRUE(ctrl->AddIntCol(c, c, "n", 6, 2, 0, 0, 9, 0));
    ctrl->TSetNumRows(10);
    ASSERT_TRUE(ctrl->TGotoCell(1, 1));
    const int visible = ctrl->GetVisibleColumns();
    ASSERT_GT(visible, 3);
    Key(Qt::Key_End);
    EXPECT_EQ(ctrl->TGetCurrentColumn(), 30);
    // One column fewer than before is allowed, because a different set of columns may fit the
    // width differently.
    EXPECT_GE(ctrl->GetVisibleColumns(), visible - 1);
    // The left column counts from 0, so with 25 there and five visible columns the band ends
    // exactly at column 30. A left column of 29 would show the last column alone.
    EXPECT_GE(ctrl->Engine().GetLeftColumn() + ctrl->GetVisibleColumns(), 30);
    EXPECT_LT(ctrl->Engine().GetLeftColumn(), 29);
}

TEST_F(NesvikControl, OffersItsPropertyPagesToTheHost)
{
    void* out = nullptr;
    ASSERT_EQ(ctrl->QueryInterface(platform::IID_ISpecifyPropertyPages, &out), platform::S_OK);
    auto* specify = static_cast<platform::ISpecifyPropertyPages*>(out);
    int count = 0;
    // The first call passes no array and asks only for the count, which then sizes the array for
    // the second call.
    ASSERT_EQ(specify->GetPages(nullptr, 0, &count), platform::S_OK);
    ASSERT_EQ(count, 3);
    platform::Guid pages[3];
    ASSERT_EQ(specify->GetPages(pages, 3, &count), platform::S_OK);
    EXPECT_EQ(pages[0], nesvik::CLSID_NesvikPropPage);
    EXPECT_EQ(pages[1], nesvik::CLSID_StockFontPage);
    EXPECT_EQ(pages[2], nesvik::CLSID_StockColorPage);
    // Gives back the reference that QueryInterface handed out.
    specify->Release();
}
