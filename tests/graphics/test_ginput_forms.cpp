// The selection-mode strip, the display-settings dialog, the title-block texts dialog and the
// value popup.
#include "FrameView.h"
#include "graphics/OswGInput.h"
#include "graphics/dialogs/OswGInputForms.h"
#include "model/OswFrameLegendText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

#include <map>

namespace {

// Drives the input window's small helper forms by clicks, keys and direct handler calls, then
// checks what reached the window, the project and the host. The fixture gives the strip and
// settings tests a built frame and a shown window, whose host callbacks record status texts and
// the menu mode in the fixture. The title-block dialog works on the global legend texts instead,
// and the popup tests need only plain widgets. Forms that load their fields in FormShow must have
// it called before each round of edits, also after a cancel.
class GInputFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        ASSERT_TRUE(frameview::RegisterControl(LUMORA_LIBRARY_PATH));
        frameview::BuildTwoStoreyFrame(b);
        c.CSetProjectIsOpen(true);
        c.CSetProjectIsSaved(true);
        // Set before the window is made, so that the window finds its project from the start.
        gpConstruction = &c;
        w = std::make_unique<TfrmGInput>();
        w->host.SetStatusPanel = [this](int panel, const QString& text) { status[panel] = text; };
        w->host.SetMenuSelectionMode = [this](int mode) { menuMode = mode; };
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the global still points at the project and the members its
        // callbacks write to still exist.
        w.reset();
        gpConstruction = nullptr;
    }
    void SelectOne()
    {
        TDrawSelection s;
        s.SelectionType = 1;
        s.SelectionNr = 2;
        c.SelectionAdd(s);
    }

    TFrameBuilder b;
    // Bound to the builder's own project, so b has to be declared before it.
    TConstruction& c = b.c;
    std::unique_ptr<TfrmGInput> w;
    std::map<int, QString> status;
    // No mode has this value, so a callback that never came can be told from mode 0.
    int menuMode = -1;
};

TEST_F(GInputFormsTest, SelectionStripChoosesOrLeavesTheMode)
{
    TfrmMenuDrawTools strip(w.get());
    w->sbPutMembersClick();
    // Selected after the mode switch, because entering a mode clears the selection.
    SelectOne();
    // Escape: nothing changes.
    w->sbPointerSelectClick();
    ASSERT_TRUE(strip.isVisible());
    QTest::keyClick(&strip, Qt::Key_Escape);
    EXPECT_FALSE(strip.isVisible());
    // Still the member mode entered above: opening the strip alone must not switch to pointer
    // mode.
    EXPECT_EQ(gnGInputMode, 2);
    EXPECT_EQ(c.SelectionGetNum(), 1);
    EXPECT_EQ(menuMode, 0);  // as set at first show

    // "Selectie staven": pointer mode, selection cleared, members glyph, menu item checked.
    w->sbPointerSelectClick();
    strip.sbSelect[2]->click();
    EXPECT_FALSE(strip.isVisible());
    EXPECT_EQ(gnGInputMode, 0);
    EXPECT_EQ(c.SelectionGetNum(), 0);
    EXPECT_EQ(menuMode, 2);
    EXPECT_EQ(w->PointerSelection(), 2);
    EXPECT_TRUE(w->sbMode[0]->text().contains(QStringLiteral("\u2571")));

    // The same mode again, from the main window while the strip is hidden, still switches.
    w->sbPutNodesClick();
    SelectOne();
    strip.SelectClick(2);
    EXPECT_EQ(gnGInputMode, 0);
    EXPECT_EQ(c.SelectionGetNum(), 0);
}

TEST_F(GInputFormsTest, SettingsDialogAppliesOnOkOnly)
{
    TfrmGraphSettings dlg(w.get());
    int refreshed = 0;
    // Counts over both rounds, so the single call expected at the end also proves that Cancel
    // refreshed nothing.
    dlg.RefreshGOutputs = [&] { ++refreshed; };
    dlg.FormShow();
    EXPECT_TRUE(dlg.cbGrid->isChecked());
    EXPECT_FALSE(dlg.cbSnap->isChecked());
    EXPECT_TRUE(dlg.cbYReversed->isChecked());

    // Cancel leaves every flag.
    dlg.cbSnap->setChecked(true);
    dlg.btnCancelClick();
    EXPECT_FALSE(w->IsSnapOn());

    // Loads the boxes from the window again, dropping the tick that was cancelled.
    dlg.FormShow();
    dlg.cbSnap->setChecked(true);
    dlg.cbYReversed->setChecked(false);
    dlg.OKClick();
    EXPECT_TRUE(w->IsSnapOn());
    EXPECT_EQ(status[2], "Snap aan");
    EXPECT_FALSE(w->IsYReversed());
    EXPECT_FALSE(c.GetProbSpec().bDrawYAxisUp);
    // The flag has to arrive in three places: the window, the project's settings and the graph
    // control.
    EXPECT_FALSE(w->Graph()->IsYReversed());
    EXPECT_TRUE(c.CGetProjectIsSaved());  // no change of the project
    EXPECT_EQ(refreshed, 1);
    // Snap works in node mode only (members with automatic nodes too).
    w->sbPutNodesClick();
    EXPECT_TRUE(w->Graph()->IsSnapOn());
    w->sbPointerClick();
    EXPECT_FALSE(w->Graph()->IsSnapOn());
}

TEST(FrameLegendDialog, LengthsLabelsAndTheDisabledText)
{
    const auto saved = gasFrameLegendText;
    SetFrameLegendText(9, "Datum   ");
    SetFrameLegendText(12, "AB");
    // Text 13 belongs to the disabled edit field; OK must leave it as it was.
    SetFrameLegendText(13, "Ostra vast");
    SetFrameLegendText(14, "Project  ");
    TfrmFrameLegend dlg;
    dlg.FormShow();
    EXPECT_FALSE(dlg.edtText21a->isEnabled());
    EXPECT_EQ(dlg.lblDate->text(), "Datum");
    EXPECT_EQ(dlg.edtText21b->text(), "Project");
    // The field starts with AB, so only the typed A and B still fit; C to G are refused.
    QTest::keyClicks(dlg.edtText13b, "ABCDEFG");
    EXPECT_EQ(dlg.edtText13b->text(), "ABAB");  // four characters at most
    dlg.edtText21c->setText("Onderdeel");
    dlg.OKClick();
    std::string t;
    GetFrameLegendText(13, t);
    EXPECT_EQ(t, "Ostra vast");
    GetFrameLegendText(15, t);
    EXPECT_EQ(t, "Onderdeel");
    GetFrameLegendText(12, t);
    EXPECT_EQ(t, "ABAB");

    // Cancel writes nothing.
    dlg.FormShow();
    dlg.edtText21c->setText("weg");
    dlg.btnCancelClick();
    GetFrameLegendText(15, t);
    EXPECT_EQ(t, "Onderdeel");
    gasFrameLegendText = saved;
}

TEST(PopupInfo, SizeAndPlaceOnTheScreen)
{
    TfrmPopupInfo popup;
    popup.gbPopupInfo->setTitle("Staaf 3");
    popup.mmoPopupInfo->setPlainText("M = 12.5 kNm\nx = 2.00 m");
    popup.AutoSize();
    const QFontMetrics fm(popup.font());
    // A line counts for at least 20 pixels: with a font 17 high, the two lines and the title make
    // 3 x 20 = 60.
    const int lineHeight = std::max(20, fm.height());
    EXPECT_EQ(popup.height(), 3 * lineHeight);  // two lines: three line heights
    EXPECT_GT(popup.width(), fm.horizontalAdvance("M = 12.5 kNm"));
    // Shown, its layout keeps that size (the memo and the group box ask for no more).
    popup.show();
    QApplication::processEvents();
    EXPECT_EQ(popup.height(), 3 * lineHeight);
    popup.hide();

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A place that fits is kept; near the corner the popup is pushed back to end at the screen
    // edge. QRect's right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a
    // popup 120 wide asked for at 1914 lands at 1800.
    const std::pair<QPoint, QPoint> cases[] = {
        {{10, 20}, {10, 20}},
        {{screen.right() - 5, screen.bottom() - 5},
         {screen.right() + 1 - popup.width(), screen.bottom() + 1 - popup.height()}},
    };
    for (const auto& [at, expected] : cases) {
        popup.Position(at.x(), at.y());
        EXPECT_EQ(popup.pos(), expected);
    }
    popup.show();
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
}

// The value popup lasts until the user does something else: a command key in the drawing
// (Ctrl+S saves), another window taking the focus, a click elsewhere; keys and clicks in the
// popup itself keep it.
TEST(PopupInfo, ClosesWhenTheUserGoesOnElsewhere)
{
    QWidget drawing, other;
    // Line edits stand in for the drawing and the tree because they can take the keyboard focus.
    auto* canvas = new QLineEdit(&drawing);
    auto* tree = new QLineEdit(&drawing);
    tree->move(0, 40);
    drawing.resize(300, 200);
    other.resize(200, 100);
    TfrmPopupInfo popup(&drawing);
    drawing.show();
    // Activated before setFocus, since a widget has the keyboard focus only while its window is
    // active.
    QApplication::setActiveWindow(&drawing);
    canvas->setFocus();
    QApplication::processEvents();
    // An ASSERT leaves only the function it stands in, so a popup that fails to show ends this
    // lambda and not the test.
    auto showPopup = [&] {
        popup.Show("Staaf 3", {"Plaats = 0.50000", "Moment = 12.500 kNm"}, drawing.mapToGlobal(QPoint(20, 20)));
        QApplication::processEvents();
        ASSERT_TRUE(popup.isVisible());
    };
    // One user action per row, with whether the popup must survive it.
    struct Row {
        const char* name;
        std::function<void()> act;
        bool stays;
    } rows[] = {
        {"a key in the popup", [&] { QTest::keyClick(popup.mmoPopupInfo, Qt::Key_Down); }, true},
        {"a click in the popup", [&] { QTest::mouseClick(popup.mmoPopupInfo, Qt::LeftButton); }, true},
        {"Ctrl+S in the drawing", [&] { QTest::keyClick(canvas, Qt::Key_S, Qt::ControlModifier); }, false},
        {"Ctrl+Tab in the drawing", [&] { QTest::keyClick(canvas, Qt::Key_Tab, Qt::ControlModifier); }, false},
        {"the drawing's window activated", [&] { QApplication::setActiveWindow(&drawing); }, false},
        {"another window", [&] {
             // A window has to be visible before it can be made active.
             other.show();
             QApplication::setActiveWindow(&other);
         }, false},
        {"a click elsewhere", [&] { QTest::mouseClick(tree, Qt::LeftButton); }, false},
        {"Escape", [&] { QTest::keyClick(popup.mmoPopupInfo, Qt::Key_Escape); }, false},
    };
    for (const Row& r : rows) {
        showPopup();
        r.act();
        // Focus and activation changes may arrive as queued events, so they are handled before the
        // popup is looked at.
        QApplication::processEvents();
        EXPECT_EQ(popup.isVisible(), r.stays) << r.name;
        // Puts back the starting state, with the popup and the other window hidden and the focus
        // in the canvas, so that no row depends on the one before it.
        popup.hide();
        other.hide();
        QApplication::setActiveWindow(&drawing);
        canvas->setFocus();
        QApplication::processEvents();
    }
}

}  // namespace
