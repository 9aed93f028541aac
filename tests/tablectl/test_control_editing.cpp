// Editing cells of the table control as a user does: real key presses (modifiers as keys of
// their own) and clicks, under the point and under the comma as decimal separator.
#include "tablectl/CCellGrid.h"
#include "tablectl/CNesvikCtrl.h"
#include "NesvikControlFixture.h"
#include "library/base/KvNumFormat.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using nesvik_test::NesvikControlBase;
using platform::Variant;

namespace {

class ControlEditing : public NesvikControlBase, public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        separator_ = std::make_unique<TDecimalSeparatorGuard>(GetParam());
        CreateControl();
        FillEveryType(6);
    }
    void TearDown() override { DestroyControl(); }
    // The text a cell shows (1-based as the host counts).
    std::string CellText(int row, int column)
    {
        std::string text;
        ctrl->Engine().GetCellText(row - 1, column - 1, text);
        return text;
    }
    double CellReal(int row, int column)
    {
        double v = -99.0;
        EXPECT_TRUE(ctrl->Engine().GetCellDouble(row - 1, column - 1, v));
        return v;
    }
    QLineEdit* LineEditor() { return qobject_cast<QLineEdit*>(ctrl->OpenEditorWindow()); }
    // "2.5" written with the separator in force.
    static QString Dec(QString text) { return text.replace('.', QChar(DecimalSeparator())); }
    // Paints the cells as the screen would.
    void Paint() { ctrl->CellGrid()->grab(); }

    std::unique_ptr<TDecimalSeparatorGuard> separator_;
};

constexpr int kText = 1, kInt = 2, kReal = 3, kOption = 4, kBool = 5;

}  // namespace

TEST_P(ControlEditing, MovingOnFromABooleanEditPaintsTheNextCellAsItself)
{
    const struct {
        const char* name;
        Qt::Key open;  // the key that edits the Boolean cell
        Qt::Key move;  // the key that moves on, none when open moves on itself
    } cases[] = {
        {"Enter toggles and moves on", Qt::Key_Return, Qt::Key_unknown},
        {"Space, then Left", Qt::Key_Space, Qt::Key_Left},
        {"Space twice, then Enter", Qt::Key_Space, Qt::Key_Return},
    };
    for (const auto& c : cases) {
        ctrl->SetCell(2, kText, Variant(u"Ligger"));
        ctrl->SetCell(2, kOption, Variant(std::int16_t(2)));
        ctrl->SetCell(2, kBool, Variant(false));
        ASSERT_TRUE(ctrl->TGotoCell(2, kBool)) << c.name;
        Press(c.open);
        Paint();
        if (c.move != Qt::Key_unknown) {
            if (c.open == Qt::Key_Space && c.move == Qt::Key_Return)
                Press(Qt::Key_Space);
            Press(c.move);
        }
        Paint();
        EXPECT_FALSE(ctrl->IsEditing() && ctrl->TGetCurrentColumn() != kBool) << c.name;
        EXPECT_NE(ctrl->TGetCurrentColumn(), kBool) << c.name;
        const QImage shown = ctrl->CellGrid()->grab().toImage();
        EXPECT_FALSE(shown.isNull()) << c.name;
        ctrl->TInitRow(2, 1);
    }
    // Holding Enter on a Boolean cell: repeated presses, one release.
    ctrl->SetCell(3, kBool, Variant(true));
    ASSERT_TRUE(ctrl->TGotoCell(3, kBool));
    for (int i = 0; i < 4; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), i > 0);
        QApplication::sendEvent(KeyTarget(), &press);
        Paint();
    }
    QTest::keyRelease(KeyTarget(), Qt::Key_Return);
    Paint();
    EXPECT_EQ(ctrl->TGetCurrentRow(), 4);
    EXPECT_EQ(ctrl->TGetCurrentColumn(), kText);
}

TEST_P(ControlEditing, TheRealEditorShowsAndStoresWhatTheCellHolds)
{
    ctrl->SetCell(1, kReal, Variant(-0.5));
    ctrl->SetCell(2, kReal, Variant(-1.75));
    // Opened and left with Enter: the value stays.
    ASSERT_TRUE(ctrl->TGotoCell(2, kReal));
    Press(Qt::Key_F2);
    ASSERT_TRUE(LineEditor());
    EXPECT_EQ(LineEditor()->text().toStdString(), CellText(2, kReal));
    EXPECT_EQ(LineEditor()->text(), Dec("-1.75"));
    Press(Qt::Key_Return);
    EXPECT_FALSE(ctrl->IsEditing());
    EXPECT_EQ(CellReal(2, kReal), -1.75);
    ASSERT_TRUE(ctrl->TGotoCell(1, kReal));
    Press(Qt::Key_Return);
    ASSERT_TRUE(LineEditor());
    EXPECT_EQ(LineEditor()->text(), Dec("-0.50"));
    Press(Qt::Key_Return);
    EXPECT_EQ(CellReal(1, kReal), -0.5);
    EXPECT_EQ(CellText(1, kReal), Dec("-0.50").toStdString());
    // Typed with the separator in force: stored as typed.
    ASSERT_TRUE(ctrl->TGotoCell(3, kReal));
    Type(Dec("2.5"));
    ASSERT_TRUE(LineEditor());
    EXPECT_EQ(LineEditor()->text(), Dec("2.5"));
    EXPECT_EQ(messages.beeps, 0);
    Press(Qt::Key_Return);
    EXPECT_EQ(CellReal(3, kReal), 2.5);
    EXPECT_EQ(CellText(3, kReal), Dec("2.50").toStdString());
    // The other separator is refused with a beep.
    ASSERT_TRUE(ctrl->TGotoCell(4, kReal));
    Type(DecimalSeparator() == ',' ? "7.5" : "7,5");
    EXPECT_EQ(messages.beeps, 1);
    Press(Qt::Key_Return);
    EXPECT_EQ(CellReal(4, kReal), 75.0);
    // The keypad's decimal key types the separator in force.
    ASSERT_TRUE(ctrl->TGotoCell(5, kReal));
    Type("3");
    QTest::keyClick(KeyTarget(), Qt::Key_Period, Qt::KeypadModifier);
    Type("25");
    Press(Qt::Key_Return);
    EXPECT_EQ(CellReal(5, kReal), 3.25);
}

TEST_P(ControlEditing, ModifierKeysNeitherEndNorRestartAnEdit)
{
    ctrl->SetCell(1, kText, Variant(u"Ab"));
    // Opened with F2, caret to the end: capitals and a Ctrl and an Alt press go on typing.
    ASSERT_TRUE(ctrl->TGotoCell(1, kText));
    Press(Qt::Key_F2);
    ASSERT_TRUE(LineEditor());
    Press(Qt::Key_End);
    Type("xYz");
    for (Qt::Key modifier : {Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift}) {
        QTest::keyPress(KeyTarget(), modifier);
        QTest::keyRelease(KeyTarget(), modifier);
    }
    EXPECT_TRUE(ctrl->IsEditing());
    Type("Q");
    Press(Qt::Key_Return);
    EXPECT_EQ(CellText(1, kText), "AbxYzQ");
    // Opened by typing a capital.
    ASSERT_TRUE(ctrl->TGotoCell(2, kText));
    Type("KoLom");
    Press(Qt::Key_Return);
    EXPECT_EQ(CellText(2, kText), "KoLom");
    // A number with a Shift press in between.
    ASSERT_TRUE(ctrl->TGotoCell(2, kInt));
    Type("4");
    QTest::keyPress(KeyTarget(), Qt::Key_Shift);
    QTest::keyRelease(KeyTarget(), Qt::Key_Shift, Qt::ShiftModifier);
    Type("2");
    Press(Qt::Key_Return);
    Variant v;
    std::int32_t n = 0;
    ASSERT_TRUE(ctrl->GetCell(2, kInt, &v));
    ASSERT_TRUE(v.toI4(&n));
    EXPECT_EQ(n, 42);
}

TEST_P(ControlEditing, EditsOpenedByTypingMoveOnWithLeftAfterACaretEdit)
{
    // An edit opened with F2 moves the caret with Left; it ends with Enter.
    ASSERT_TRUE(ctrl->TGotoCell(1, kInt));
    Press(Qt::Key_F2);
    Type("7");
    Press(Qt::Key_Left);
    EXPECT_TRUE(ctrl->IsEditing());
    EXPECT_EQ(ctrl->TGetCurrentColumn(), kInt);
    Press(Qt::Key_Return);
    EXPECT_FALSE(ctrl->IsEditing());
    // A later edit opened by typing stores and moves on with Left, as does one opened by a click.
    ASSERT_TRUE(ctrl->TGotoCell(2, kInt));
    Type("12");
    Press(Qt::Key_Left);
    EXPECT_FALSE(ctrl->IsEditing());
    EXPECT_EQ(ctrl->TGetCurrentColumn(), kText);
    Variant v;
    std::int32_t n = 0;
    ASSERT_TRUE(ctrl->GetCell(2, kInt, &v));
    ASSERT_TRUE(v.toI4(&n));
    EXPECT_EQ(n, 12);
    ASSERT_TRUE(ctrl->TGotoCell(3, kReal));
    Type(Dec("1.5"));
    Press(Qt::Key_Right);
    EXPECT_FALSE(ctrl->IsEditing());
    EXPECT_EQ(ctrl->TGetCurrentColumn(), kOption);
    EXPECT_EQ(CellReal(3, kReal), 1.5);
}

TEST_P(ControlEditing, AClickElsewhereLeavesAnOutOfRangeNumberInItsEditor)
{
    ctrl->SetCell(2, kInt, Variant(std::int32_t(5)));
    ASSERT_TRUE(ctrl->TGotoCell(2, kInt));
    Type("150");
    ASSERT_TRUE(LineEditor());
    auto* grid = ctrl->CellGrid();
    const nesvik::TGridRect other = grid->CellRect(4, 0);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(other.left + 5, other.top + 5));
    EXPECT_TRUE(ctrl->IsEditing());
    EXPECT_EQ(ctrl->TGetCurrentRow(), 2);
    EXPECT_EQ(ctrl->TGetCurrentColumn(), kInt);
    ASSERT_TRUE(LineEditor());
    EXPECT_EQ(LineEditor()->text(), "100");
    EXPECT_EQ(CellText(2, kInt), "5");
    EXPECT_GE(messages.beeps, 1);
    EXPECT_EQ(sink.Count(9), 1);  // CellRangeError
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The bound is taken with Enter.
    Press(Qt::Key_Return);
    EXPECT_FALSE(ctrl->IsEditing());
    EXPECT_EQ(CellText(2, kInt), "100");
}

TEST_P(ControlEditing, EscapeInAnOptionEditRestoresTheOptionShownWhenItBegan)
{
    const struct {
        const char* name;
        std::vector<Qt::Key> choose;  // keys at the open list before Escape
        const char* stored;           // what the cell holds before Escape
    } cases[] = {
        {"one other option", {Qt::Key_Down}, "Hout"},
        {"two other options", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}, "Staal"},
        {"back to the first", {Qt::Key_Down, Qt::Key_Up}, "Beton"},
        {"none", {}, "Beton"},
    };
    for (const auto& c : cases) {
        ctrl->SetCell(2, kOption, Variant(std::int16_t(1)));
        ASSERT_TRUE(ctrl->TGotoCell(2, kOption));
        Press(Qt::Key_F2);
        ASSERT_TRUE(qobject_cast<QComboBox*>(ctrl->OpenEditorWindow())) << c.name;
        for (Qt::Key k : c.choose)
            Press(k);
        EXPECT_EQ(CellText(2, kOption), c.stored) << c.name << ": a choice is stored at once";
        sink.ids.clear();
        Press(Qt::Key_Escape);
        EXPECT_FALSE(ctrl->IsEditing()) << c.name;
        EXPECT_EQ(CellText(2, kOption), "Beton") << c.name;
        // The host hears of the option put back as of any choice.
        const int told = std::string(c.stored) == "Beton" ? 0 : 1;
        EXPECT_EQ(sink.Count(2), told) << c.name;  // Change
        EXPECT_EQ(sink.Count(6), told) << c.name;  // AfterOptionColumnChanged
    }
}

TEST_P(ControlEditing, TheFirstClickOnTheArrowOfAnOptionEditOpensTheList)
{
    ctrl->SetCell(2, kOption, Variant(std::int16_t(1)));
    auto* grid = ctrl->CellGrid();
    ASSERT_TRUE(ctrl->TGotoCell(2, kOption));
    const nesvik::TGridRect cell = grid->CellRect(1, kOption - 1);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(cell.left + 5, cell.top + 5));
    auto* combo = qobject_cast<QComboBox*>(ctrl->OpenEditorWindow());
    ASSERT_TRUE(combo);
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, QPoint(combo->width() - 5, combo->height() / 2));
    QWidget* list = combo->view()->window();
    ASSERT_TRUE(list->isVisible());
    // A window system without a window manager gives the list that opens for the first time the
    // keyboard: the edit goes on.
    combo->view()->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(ctrl->IsEditing());
    EXPECT_TRUE(list->isVisible());
    // Choosing an option in the list stores it; the edit goes on until the next cell.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(ctrl->IsEditing());
    EXPECT_EQ(CellText(2, kOption), "Hout");
    Press(Qt::Key_Return);
    EXPECT_FALSE(ctrl->IsEditing());
    EXPECT_EQ(CellText(2, kOption), "Hout");
}

INSTANTIATE_TEST_SUITE_P(Separators, ControlEditing, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return std::string(info.param == ',' ? "Comma" : "Point");
                         });
