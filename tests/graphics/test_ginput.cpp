// The graphical input window: load list, own-weight button, display settings, world steps,
// pending zoom, status texts and the exported metafile.
#include "FrameView.h"
#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswGInput.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/RenderEvent.h"
#include "platform/gui/TArdenoCtrl.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class GInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        ASSERT_TRUE(frameview::RegisterControl(LUMORA_LIBRARY_PATH));
        c.CFrameInit();
        c.CSetProjectIsOpen(true);
        gpConstruction = &c;
        w = std::make_unique<TfrmGInput>();
        w->host.SetStatusPanel = [this](int panel, const QString& text) { status[panel] = text; };
        w->host.Output.ReferenceDevice = [] {
            return std::make_unique<platform::RecordingDrawDevice>(3508, 2480, 300, 300, true);
        };
        w->resize(900, 700);
    }
    void TearDown() override
    {
        w.reset();
        gpConstruction = nullptr;
    }
    void Show()
    {
        w->show();
        w->UpdateComboLoadcase(true);
        w->ResetLimits();
        QApplication::processEvents();
        w->Repaint();
        QApplication::processEvents();
    }
    bool Changed() const { return !c.CGetProjectIsSaved(); }

    TFrameBuilder b;
    TConstruction& c = b.c;
    std::unique_ptr<TfrmGInput> w;
    std::map<int, QString> status;
};

TEST_F(GInputTest, LoadListAndOwnWeightButton)
{
    b.Node(0, 0);
    b.Cases(1);
    c.CSetLoadingName(1, "Permanent");
    Show();
    ASSERT_EQ(w->cbLoadcase->count(), 1);
    EXPECT_EQ(w->cbLoadcase->itemText(0), "BG 1 : Permanent");
    EXPECT_FALSE(w->cbLoadcase->isEnabled());

    // Two cases and a combination: enabled; the combination hides the own-weight button, also
    // after the next view change.
    b.Cases(2);
    c.CSetLoadingName(2, "Wind");
    b.Combination({1.0, 0.5});
    c.CSetLoadingName(10, "Uiterst");
    w->UpdateComboLoadcase(true);
    EXPECT_TRUE(w->cbLoadcase->isEnabled());
    EXPECT_EQ(w->cbLoadcase->itemText(1), "BG 2 : Wind");
    EXPECT_EQ(w->cbLoadcase->itemText(2), "BC 1 : Uiterst");
    w->cbLoadcaseChange(2);
    EXPECT_EQ(gnGInputLoadNum, 10);
    EXPECT_FALSE(w->CalculateOwnWeightButton->isVisibleTo(w.get()));
    w->ButtonsEnable();
    EXPECT_FALSE(w->CalculateOwnWeightButton->isVisibleTo(w.get()));
    w->cbLoadcaseChange(0);
    EXPECT_TRUE(w->CalculateOwnWeightButton->isVisibleTo(w.get()));

    // Fewer loads than the shown one: the last item becomes the shown load.
    w->cbLoadcaseChange(2);
    c.CSetNum(ikLoadCombination, 0);
    w->UpdateComboLoadcase(true);
    EXPECT_EQ(w->cbLoadcase->currentIndex(), 1);
    EXPECT_EQ(gnGInputLoadNum, 2);
}

TEST_F(GInputTest, YToggleIsNoChangeAndWorldStepIs)
{
    frameview::BuildTwoStoreyFrame(b);
    c.CSetProjectIsSaved(true);
    Show();
    ASSERT_TRUE(w->Graph());
    EXPECT_TRUE(c.GetProbSpec().bDrawYAxisUp);
    w->sbYReversedClick();
    EXPECT_FALSE(c.GetProbSpec().bDrawYAxisUp);
    EXPECT_FALSE(w->Graph()->IsYReversed());
    EXPECT_FALSE(Changed());

    const double x2 = c.CGetLimitsX2();
    w->WorldStep(1, 1);
    EXPECT_GT(c.CGetLimitsX2(), x2);
    EXPECT_TRUE(Changed());
    // A step that ends where it started still marks the project changed.
    c.CSetProjectIsSaved(true);
    w->WorldStep(1, -1);
    EXPECT_TRUE(Changed());

    w->sbSnapClick();
    EXPECT_EQ(status[2], "Snap aan");
    EXPECT_EQ(w->msStatus2, "Snap aan");
}

TEST_F(GInputTest, ReleaseAfterZoomInPlacesNothing)
{
    b.Node(0, 0);
    Show();
    int placed = 0;
    w->ModeHandlers[1].MouseUp = [&](int, int, int, int) { ++placed; };
    w->sbPutNodesClick();
    EXPECT_EQ(status[3], "Knoop plaatsen. Klik de plaats aan waar de knoop geplaatst moet worden.");
    w->sbZoomInClick();
    EXPECT_EQ(status[3], "Klik met de muis op het punt waarop ingezoomd moet worden");
    w->Graph()->ZoomCancel();
    w->CtlGrDrawMouseUp(1, 0, 100, 100);
    EXPECT_EQ(placed, 0);
    EXPECT_FALSE(gbGInputZoomPending);
    EXPECT_EQ(status[3], "Knoop plaatsen. Klik de plaats aan waar de knoop geplaatst moet worden.");
    w->CtlGrDrawMouseUp(1, 0, 100, 100);
    EXPECT_EQ(placed, 1);
}

// The zoom buttons follow the view: the first show draws the whole world with no view to go
// back to (the back button never comes on meanwhile); a zoom made with the mouse can be undone,
// and then not again.
TEST_F(GInputTest, TheZoomButtonsFollowTheView)
{
    b.Node(0, 0);
    std::vector<std::string> calls;  // extents, rect, in, out, back
    w->host.EnableZoomButtons = [&calls](bool a, bool r, bool i, bool o, bool back) {
        std::string s;
        for (bool on : {a, r, i, o, back})
            s += on ? '+' : '-';
        calls.push_back(s);
    };
    Show();
    ASSERT_FALSE(calls.empty());
    for (const std::string& s : calls)
        EXPECT_EQ(s, "++++-");

    calls.clear();
    w->sbZoomInClick();
    QWidget* canvas = w->Graph()->Window();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->rect().center());
    QApplication::processEvents();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "+++++");

    w->sbZoomBackClick();
    QApplication::processEvents();
    EXPECT_EQ(calls.back(), "++++-");
}

TEST_F(GInputTest, StatusTexts)
{
    Show();
    const std::pair<int, const char*> drags[] = {
        {1, "Knoop 3 geselecteerd. Sleep naar nieuwe plaats."},
        {7, "Staafbelasting 3 geselecteerd. Sleep belasting naar andere staaf."},
        {3, ""},
    };
    for (const auto& [kind, text] : drags) {
        w->ShowStatusDrag(kind, 3);
        EXPECT_EQ(status[3], QString::fromUtf8(text)) << kind;
    }
    w->ShowStatusMultipleSelect();
    EXPECT_EQ(status[3], "Meerdere objecten geselecteerd");
}

// The selection is inverted over the drawing in pointer mode only, and never on output.
TEST_F(GInputTest, SelectionHighlightInPointerModeOnly)
{
    frameview::BuildTwoStoreyFrame(b);
    Show();
    TDrawSelection sel;
    sel.SelectionType = 1;
    sel.SelectionNr = 3;
    sel.SelectionWRect = {-0.2, 0.2, 3.7, 3.3};
    auto inverted = [&] {
        platform::RecordingDrawDevice dev(600, 500, 96, 96, false);
        platform::RenderEvent e(&dev, {0, 0, 600, 500});
        QCoreApplication::sendEvent(w->Graph()->Window(), &e);
        int n = 0;
        for (const platform::DrawOp& op : dev.ops()) n += op.rop2 == platform::R2_NOT;
        return n;
    };
    // Entering a mode clears the selection.
    w->sbPointerClick();
    c.SelectionAdd(sel);
    EXPECT_GT(inverted(), 0);
    w->mbPrinting = true;
    EXPECT_EQ(inverted(), 0);
    w->mbPrinting = false;
    w->sbPutNodesClick();
    EXPECT_EQ(c.SelectionGetNum(), 0);
    c.SelectionAdd(sel);
    EXPECT_EQ(inverted(), 0);
}

// The framed drawing of the window opens in libwmf's converter and shows the frame's members.
TEST_F(GInputTest, ExportedMetafileOpensInARealReader)
{
    frameview::BuildTwoStoreyFrame(b);
    Show();
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("OSTRA_WMF_OUT");  // to look at the picture
    const QString path = keep.isEmpty() ? dir.filePath("invoer.wmf") : keep;
    ASSERT_EQ(w->ExportWMF(path.toStdString(), true), 0);
    EXPECT_FALSE(w->mbPrinting);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("d7cdc69a")));
    EXPECT_LT(w->ExportWMF(dir.filePath("no/such/folder/x.wmf").toStdString(), true), 0);

    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (wmf2svg.isEmpty()) GTEST_SKIP() << "wmf2svg (Debian libwmf-bin) is not installed";
    QProcess p;
    p.start(wmf2svg, {QStringLiteral("-o"), dir.filePath("invoer.svg"), path});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile svg(dir.filePath("invoer.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray s = svg.readAll();
    EXPECT_TRUE(s.contains("<line") || s.contains("<path") || s.contains("<polyline"));
    EXPECT_TRUE(s.contains("Schaal is 1:"));  // the printed scale text
    EXPECT_TRUE(s.contains("BG 1: Permanent."));  // the legend
}

}  // namespace
