// The drawing window: caption, load list, member field and zoom, overview lines and the value
// popup on a click.
#include "graphics/FrameView.h"
#include "graphics/output/TfrmGCOutput.h"
#include "graphics/OswZoom.h"
#include "graphics/dialogs/OswGInputForms.h"
#include "library/base/KvNumFormat.h"
#include "model/FakeMessages.h"
#include "model/OswCalculate.h"
#include "model/OswMirror.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

class DrawingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        ASSERT_TRUE(frameview::RegisterControl(LUMORA_LIBRARY_PATH));
        frameview::ShowEverything(c, true);
    }
    // Simply supported beam (0,0)-(6,0) under 10 kN/m down.
    void Beam()
    {
        b.Section(2.1e8, 5.38e-3, 3.69e-5, 3.89e-4, "HEA 200");
        b.Node(0, 0), b.Node(6, 0);
        b.Member(1, 2);
        b.Support(1, 3), b.Support(2, 2);
        b.Cases(1);
        b.MemberLoad(1, 1, 9, 0.0, -10, 1.0, -10);
        Finish();
    }
    // A portal (0,0)-(0,4)-(6,4)-(6,0), the beam hinged at its begin: case 1 10 kN/m down on the beam, case 2
    // 15 kN sideways at node 2, and one combination; returns the beam load's number.
    int Portal()
    {
        b.Section(2.1e8, 5.38e-3, 3.69e-5, 3.89e-4, "HEA 200");
        b.Node(0, 0), b.Node(0, 4), b.Node(6, 4), b.Node(6, 0);
        b.Member(1, 2), b.Member(2, 3, 2), b.Member(3, 4);
        b.Support(1, 4), b.Support(4, 3);
        b.Cases(2);
        const int q = b.MemberLoad(1, 2, 9, 0.0, -10, 1.0, -10);
        b.NodeLoad(2, 2, 1, 15);
        b.Combination({1.2, 1.5});
        Finish();
        return q;
    }
    void Finish()
    {
        TProbSpec h = c.GetProbSpec();
        h.dGInputLimitX1 = -2, h.dGInputLimitX2 = 14, h.dGInputLimitY1 = -4, h.dGInputLimitY2 = 4;
        c.CSetProbSpec(h);
        c.CSetProjectIsOpen(true);
        TRecordingMessages msg;
        Calculate(c, msg);
        ASSERT_TRUE(c.CGetProjectCalculated());
    }
    std::unique_ptr<TfrmGCOutput> Window(int kind)
    {
        auto w = std::make_unique<TfrmGCOutput>(&model);
        w->Open(1, kind);
        w->show();
        QApplication::processEvents();
        return w;
    }
    TFrameBuilder b;
    TConstruction& c = b.c;
    TConstruction* model = &b.c;
};

TEST_F(DrawingWindow, CaptionAndLoadList)
{
    Beam();
    auto w = Window(TfrmGCOutput::pkMoment);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tekenvenster 1: Momentenlijn"));
    EXPECT_EQ(w->Tag().nPlotKind, 4);
    // One load case: the list shows it but is disabled.
    EXPECT_FALSE(w->cbLoadcase->isEnabled());
    ASSERT_EQ(w->cbLoadcase->count(), 1);
    EXPECT_TRUE(w->cbLoadcase->itemText(0).startsWith(QStringLiteral("BG 1 : ")));
    // The heading of the frame drawings is no plot kind.
    w->SelectPlotKind(TfrmGCOutput::pkHeading);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tekenvenster 1: Momentenlijn"));

    c.CSetNum(ikLoadCase, 2);
    w->UpdateComboLoadcase();
    EXPECT_TRUE(w->cbLoadcase->isEnabled());
    EXPECT_EQ(w->cbLoadcase->count(), 2);
}

TEST_F(DrawingWindow, PaneLabelsTakeTheCanvasColourAlsoASystemColour)
{
    ganColor[11] = clWindow;
    Beam();
    auto w = Window(TfrmGCOutput::pkAll);
    const QImage pane = w->Pane(1)->Window()->grab().toImage();
    const QColor canvas = pane.pixelColor(pane.width() - 10, pane.height() - 10);
    for (QLabel* l : w->lblDraw) EXPECT_EQ(l->palette().color(QPalette::Window), canvas) << l->text().toStdString();
}

TEST_F(DrawingWindow, ZoomMemberShowsTheMemberWithMargins)
{
    b.Section(2.1e8, 5.38e-3, 3.69e-5, 3.89e-4, "HEA 200");
    b.Node(0, 0), b.Node(10, 0);
    b.Member(1, 2);
    b.Support(1, 4);
    b.Cases(1);
    b.NodeLoad(1, 2, 2, -5);
    Finish();
    auto w = Window(TfrmGCOutput::pkMember);
    w->ZoomMember(1);
    TLumoraCtrl& p = *w->Pane(1);
    EXPECT_DOUBLE_EQ(p.WLimitsLeft(), -6);
    EXPECT_DOUBLE_EQ(p.WLimitsRight(), 16);
    EXPECT_DOUBLE_EQ(p.WLimitsTop(), -6);
    EXPECT_DOUBLE_EQ(p.WLimitsBottom(), 6);
    // The final view shows the whole limits.
    EXPECT_LE(p.WViewLeft(), -6 + 1e-9);
    EXPECT_GE(p.WViewRight(), 16 - 1e-9);
}

TEST_F(DrawingWindow, MemberFieldIsClampedToTheMembers)
{
    b.Section(2.1e8, 5.38e-3, 3.69e-5, 3.89e-4, "HEA 200");
    for (int i = 0; i <= 12; ++i)
        b.Node(i, 0);
    for (int i = 1; i <= 12; ++i)
        b.Member(i, i + 1);
    b.Support(1, 4);
    b.Cases(1);
    b.NodeLoad(1, 13, 2, -5);
    b.NodeLoad(1, 13, 1, 20);
    Finish();
    auto w = Window(TfrmGCOutput::pkMember);
    struct Row {
        const char* text;
        int member;
    } rows[] = {{"abc", 1}, {"999", 12}, {"-3", 1}, {"7", 7}};
    for (const Row& r : rows) {
        w->edtMember->setText(QString::fromLatin1(r.text));
        w->MemberNrChange();
        EXPECT_EQ(w->mnMemberNr, r.member) << r.text;
        EXPECT_EQ(w->edtMember->text(), QString::number(r.member)) << r.text;
    }
    // The overview lines: the begin normal force is shown with its sign turned.
    const QString text = w->txtMemberValues->toPlainText();
    const double n1 = c.CGetLMemForceN1(1, 7) * c.GetUnitFactor(17);
    ASSERT_GT(std::fabs(n1), 1.0);
    EXPECT_TRUE(text.contains(QString::asprintf("N begin = %8.2f", -n1))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Beginknoop = 7; eindknoop = 8."))) << text.toStdString();
}

TEST_F(DrawingWindow, ClickOnAMemberShowsItsValue)
{
    Beam();
    auto w = Window(TfrmGCOutput::pkMoment);
    w->DisplayMemberValue(1, 3.0, 0.0, 10, 10);
    EXPECT_EQ(w->frmPopupInfo->Caption(), QStringLiteral("Staaf 1"));
    const QString expected = QStringLiteral("Plaats = 0.50000\nMoment = %1 ").arg(-10 * 36 / 8.0, 0, 'f', 3);
    EXPECT_TRUE(w->frmPopupInfo->Text().startsWith(expected)) << w->frmPopupInfo->Text().toStdString();

    // A real click near midspan ends in the same popup.
    w->frmPopupInfo->hide();
    TLumoraCtrl& p = *w->Pane(1);
    const QPoint at(p.WorldToScreenX(3.0), p.WorldToScreenY(0.0));
    QTest::mousePress(p.Window(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(p.Window(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_TRUE(w->frmPopupInfo->isVisible());
    EXPECT_TRUE(w->frmPopupInfo->Text().contains(QStringLiteral("Moment = -4"))) << w->frmPopupInfo->Text().toStdString();
}

}  // namespace

namespace {

// The moment picture of pane 1 stays the same however the window got to it: repaints reuse what
// they can, a load change or a new calculation must not show stale lines.
TEST_F(DrawingWindow, RepaintsShowTheCurrentResults)
{
    const int q = Portal();
    for (int m = 1; m <= 3; ++m)
        CSetDrawMemberDiagram(c, m, true);
    auto picture = [](TfrmGCOutput& w) {
        w.Pane(1)->Refresh();
        QApplication::processEvents();
        return w.Pane(1)->Window()->grab().toImage();
    };
    auto fresh = [&](int index) {
        auto w = Window(TfrmGCOutput::pkMoment);
        w->cbLoadcase->setCurrentIndex(index);
        return picture(*w);
    };
    const QImage case1 = fresh(0), case2 = fresh(1), combination = fresh(2);
    EXPECT_NE(case1, case2);
    EXPECT_NE(case1, combination);

    auto w = Window(TfrmGCOutput::pkMoment);
    EXPECT_EQ(picture(*w), case1);
    EXPECT_EQ(picture(*w), case1);
    for (int index : {1, 2, 0, 2}) {
        w->cbLoadcase->setCurrentIndex(index);
        EXPECT_EQ(picture(*w), (index == 0 ? case1 : index == 1 ? case2 : combination)) << index;
    }

    // A heavier load, calculated again: the main window refreshes its drawing windows.
    c.CSetMemberLoadValue1(q, -20);
    c.CSetMemberLoadValue2(q, -20);
    TRecordingMessages msg;
    Calculate(c, msg);
    ASSERT_TRUE(c.CGetProjectCalculated());
    w->UpdateComboLoadcase();
    w->RefreshFromModel(false);
    const QImage heavier = picture(*w);
    EXPECT_NE(heavier, combination);
    EXPECT_EQ(heavier, fresh(2));

    // A member switched off for diagrams.
    CSetDrawMemberDiagram(c, 3, false);
    w->RefreshPanes();
    const QImage without3 = picture(*w);
    EXPECT_NE(without3, heavier);
    EXPECT_EQ(without3, fresh(2));
    CSetDrawMemberDiagram(c, 3, true);
}

}  // namespace

namespace {

// A member overview refreshed with new results shows them: texts, load and zoom of the member panes.
TEST_F(DrawingWindow, MemberOverviewFollowsNewResults)
{
    Portal();
    auto w = Window(TfrmGCOutput::pkMember);
    auto expected = [&](int nLoadNum) {
        QStringList lines;
        for (const std::string& l : TfrmGCOutput::MemberValueLines(c, nLoadNum, 1)) lines << QString::fromStdString(l);
        return lines.join(QLatin1Char('\n'));
    };
    auto recalculate = [&] {
        TRecordingMessages msg;
        Calculate(c, msg);
        ASSERT_TRUE(c.CGetProjectCalculated());
        w->UpdateComboLoadcase();  // as the main window refreshes its drawing windows
        w->RefreshFromModel(false);
    };
    w->cbLoadcase->setCurrentIndex(2);
    ASSERT_EQ(w->mnLoadNum, 10);
    const QString before = w->txtMemberValues->toPlainText();
    EXPECT_EQ(before, expected(10));

    CToolsReverseX(c);
    recalculate();
    EXPECT_NE(expected(10), before);
    EXPECT_EQ(w->txtMemberValues->toPlainText(), expected(10));

    // No combination left: the window shows the last load case and its values.
    c.CSetNum(ikLoadCombination, 0);
    recalculate();
    EXPECT_EQ(w->mnLoadNum, 2);
    EXPECT_EQ(w->txtMemberValues->toPlainText(), expected(2));

    // Mirrored in y the member lies below the old view: the member panes zoom to it again.
    CToolsReverseY(c);
    recalculate();
    TLocalMemberData g;
    c.SetLocalMember(1, g);
    for (int n = 2; n <= TfrmGCOutput::kPanes; ++n) {
        TLumoraCtrl& p = *w->Pane(n);
        EXPECT_LE(p.WViewTop(), std::min(g.dY1, g.dY2)) << n;
        EXPECT_GE(p.WViewBottom(), std::max(g.dY1, g.dY2)) << n;
    }
}

}  // namespace

namespace {

// What a drawing window writes into the main window's status bar, and the zoom window, for one test.
class DrawingWindowOutput : public DrawingWindow {
protected:
    void SetUp() override
    {
        DrawingWindow::SetUp();
        saved = TfrmGCOutput::Hooks;
        TfrmGCOutput::Hooks.StatusText = [this](int panel, const QString& text) { panels[panel] = text; };
        TfrmGCOutput::Hooks.InputDeformOn = [] { return true; };
    }
    void TearDown() override
    {
        TfrmGCOutput::Hooks = saved;
        delete frmZoom;
        frmZoom = nullptr;
    }
    TGCOutputHooks saved;
    std::map<int, QString> panels;
};

// The mouse position goes to status panels 0 and 1 from every pane, and the position and value in
// the popup are written, as every other number, with the program's decimal separator.
TEST_F(DrawingWindowOutput, NumbersWithTheProgramsSeparator)
{
    Beam();
    for (const char separator : {',', '.'}) {
        const TDecimalSeparatorGuard guard(separator);
        for (int kind : {TfrmGCOutput::pkMoment, TfrmGCOutput::pkAll}) {
            auto w = Window(kind);
            for (int n = 1; n <= (kind == TfrmGCOutput::pkAll ? 4 : 1); ++n) {
                TLumoraCtrl& p = *w->Pane(n);
                panels.clear();
                QTest::mouseMove(p.Window(), QPoint(p.WorldToScreenX(2.5), p.WorldToScreenY(0.5)));
                const QString x = QString::fromStdString(FormatFixed(p.WMouseLocationX(), 2));
                const QString y = QString::fromStdString(FormatFixed(p.WMouseLocationY(), 2));
                EXPECT_EQ(panels[0], QStringLiteral("x: ") + x) << kind << " pane " << n;
                EXPECT_EQ(panels[1], QStringLiteral("y:") + y) << kind << " pane " << n;
                EXPECT_TRUE(x.contains(QLatin1Char(separator))) << x.toStdString();
            }
        }
        auto w = Window(TfrmGCOutput::pkMoment);
        w->DisplayMemberValue(1, 3.0, 0.0, 10, 10);
        const QString expected = QStringLiteral("Plaats = 0#50000\nMoment = -45#000 ").replace(QLatin1Char('#'), QLatin1Char(separator));
        EXPECT_TRUE(w->frmPopupInfo->Text().startsWith(expected)) << w->frmPopupInfo->Text().toStdString();
    }
}

// The popup closes on a click elsewhere; the panes print at the program's nice scales, take the
// input window's deform setting, and the zoom window's marker follows pane 1's zooms.
TEST_F(DrawingWindowOutput, PopupScalesDeformAndZoomWindow)
{
    Beam();
    auto w = Window(TfrmGCOutput::pkMoment);
    TLumoraCtrl& p = *w->Pane(1);
    w->DisplayMemberValue(1, 3.0, 0.0, 10, 10);
    ASSERT_TRUE(w->frmPopupInfo->isVisible());
    // A press elsewhere as a window system delivers it that does not move the activation.
    QWidget* elsewhere = w->tvPlot->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), elsewhere->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(elsewhere, &press);
    EXPECT_FALSE(w->frmPopupInfo->isVisible());

    double scales[49] = {};
    std::int16_t count = 0;
    p.GetNiceScales(scales, &count);
    ASSERT_EQ(count, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(scales[i], gadNiceScales[static_cast<std::size_t>(i + 1)]) << i;
    EXPECT_TRUE(p.IsDeformOn());

    frmZoom = new TfrmZoom;
    frmZoom->SetTarget([&w] { return w->Pane(1); });
    frmZoom->show();
    frmZoom->UpdateZoomCanvas();
    QApplication::processEvents();
    auto marker = [] {
        QApplication::processEvents();
        return frmZoom->Graph()->Window()->grab().toImage();
    };
    const QImage whole = marker();
    p.ZoomInRect(1, -1, 3, 1);
    const QImage zoomed = marker();
    EXPECT_NE(zoomed, whole) << "the marker moved with the zoom";
    p.ZoomOut();
    EXPECT_EQ(marker(), whole) << "and back with the zoom back";
}

}  // namespace
