// Drawing work is bounded by what the output can show: the two-storey sample with a coordinate
// of 1e7 m on paper, on the screen, in the input window and in a DXF export, and the arrows of a
// member far longer than the window kept where the window shows them.
#include "FrameView.h"
#include "common/CountingDevice.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswDrawLoads.h"
#include "graphics/OswGInput.h"
#include "model/OswProjectFile.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/RenderEvent.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

constexpr double kMistypedX = 10000000;  // node 7's X typed without its decimal comma
constexpr qint64 kGenerousMs = 30000;    // the unbounded drawing took minutes

class DrawingBound : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        ASSERT_TRUE(work.isValid());
        ASSERT_EQ(OswLoadProjectFile(c, OSTRA_TEST_DATA_DIR "/TweeBouwlagen.OSW", work.path().toStdString()), 0);
        ASSERT_GT(c.CGetNum(ikMemberLoad), 0);
    }
    void Open()
    {
        ASSERT_TRUE(view.Open(LUMORA_LIBRARY_PATH, 400, 400, c.CGetLimitsX1(), c.CGetLimitsX2(), c.CGetLimitsY1(),
                              c.CGetLimitsY2(), c.GetProbSpec().bDrawYAxisUp));
        view.paint = [this] { CDraw(c, *view.ctrl, 1, true, false); };
    }
    // Line segments of the frame drawn as a printed page through a render request.
    long long PrintedLines()
    {
        CountingDevice dev(400, 400, 96, 96, true);
        platform::RenderEvent e(&dev, {0, 0, 400, 400});
        QCoreApplication::sendEvent(view.ctrl->Window(), &e);
        return dev.lines;
    }
    qint64 DxfSize(const QString& name)
    {
        const QString path = work.filePath(name);
        EXPECT_EQ(view.ctrl->DXFWriteFile(platform::OleHandle{}, path), 0);
        return QFileInfo(path).size();
    }

    QTemporaryDir work;
    TConstruction c;
    frameview::TFrameView view;
};

TEST_F(DrawingBound, AMistypedCoordinateCostsNoMoreThanTheSampleOnPaperScreenAndDxf)
{
    Open();
    const long long lines = PrintedLines();
    const qint64 dxf = DxfSize("sample.dxf");
    ASSERT_GT(lines, 100);
    ASSERT_GT(dxf, 1000);

    c.CSetNodeX(7, kMistypedX);  // members 7, 8 and 9 with their loads reach 10 000 km
    ASSERT_LT(PrintedLines(), 3 * lines);
    QElapsedTimer timer;
    timer.start();
    view.Picture();
    EXPECT_LT(timer.elapsed(), kGenerousMs);
    // The file holds the world of the drawing: the loads within the limits, not 10 000 km of them.
    EXPECT_LT(DxfSize("mistyped.dxf"), 3 * dxf);
}

TEST_F(DrawingBound, TheInputWindowAnswersAtOnceAfterAMistypedCoordinate)
{
    ASSERT_TRUE(frameview::RegisterControl(LUMORA_LIBRARY_PATH));
    c.CSetProjectIsOpen(true);
    gpConstruction = &c;
    {
        TfrmGInput w;
        w.resize(900, 700);
        w.show();
        w.UpdateComboLoadcase(true);
        w.ResetLimits();
        QApplication::processEvents();
        c.CSetNodeX(7, kMistypedX);
        QElapsedTimer timer;
        timer.start();
        w.Repaint();
        QApplication::processEvents();
        EXPECT_LT(timer.elapsed(), kGenerousMs);
    }
    gpConstruction = nullptr;
}

// The arrows of a distributed load along a member far longer than the window: those the window
// shows are the ones of the whole member (every 3 mm from its start), no more and no fewer.
TEST_F(DrawingBound, ArrowsInsideTheWindowAreThoseOfTheWholeMember)
{
    struct Row {
        const char* name;
        int kind;
        bool yUp;
        double x1, y1, x2, y2;
    } rows[] = {
        {"global y on a horizontal member, y down", 9, false, -200, 5, 200, 5},
        {"local y on a sloped member, y up", 7, true, -300, -220, 300, 230},
        {"global x on a steep member, y up", 8, true, 4, -500, 6, 500},
    };
    for (const Row& r : rows) {
        frameview::TFrameView v;
        ASSERT_TRUE(v.Open(LUMORA_LIBRARY_PATH, 400, 400, 0, 10, 0, 10, r.yUp));
        ShapeSetColor(1, 0);
        ShapeSetColor(2, 0);
        std::set<std::pair<int, int>> expected;
        v.paint = [&] {
            DrawPLoad(*v.ctrl, r.kind, r.yUp, r.x1, r.y1, r.x2, r.y2, -1, -0.5, 1);
            TLumoraCtrl& g = *v.ctrl;
            const double dx = r.x2 - r.x1, dy = r.y2 - r.y1, L = std::hypot(dx, dy);
            const bool steep = std::fabs(g.WorldToScreenDy(dy)) > std::fabs(g.WorldToScreenDx(dx));
            const int k = static_cast<int>(
                std::lrint((steep ? g.WorldToScreenDy(L) : g.WorldToScreenDx(L)) / double(ganCanvasElementPixels[8])));
            for (int i = 0; i <= k; ++i) {
                const int x = g.WorldToScreenX(r.x1 + i * dx / k), y = g.WorldToScreenY(r.y1 + i * dy / k);
                if (x >= 0 && x < 400 && y >= 0 && y < 400) expected.insert({x, y});
            }
        };
        platform::RecordingDrawDevice dev(400, 400, 96, 96, true);
        platform::RenderEvent e(&dev, {0, 0, 400, 400});
        QCoreApplication::sendEvent(v.ctrl->Window(), &e);
        // Every arrow's lines start at its tip; the base and load lines start far outside.
        std::set<std::pair<int, int>> tips;
        for (const platform::DrawOp& op : dev.ops())
            if (op.name == "LineTo" && op.args[0] >= 0 && op.args[0] < 400 && op.args[1] >= 0 && op.args[1] < 400)
                tips.insert({op.args[0], op.args[1]});
        EXPECT_GT(expected.size(), 20u) << r.name;
        EXPECT_EQ(tips, expected) << r.name;
        EXPECT_LT(dev.ops().size(), 4 * expected.size() + 20) << r.name;
    }
}

}  // namespace
