// The zoom window: members without numbers, the header untouched, panning by the dragged
// world distance, nothing without a target.
#include "FrameView.h"
#include "graphics/OswZoom.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/RenderEvent.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// The fixture links a zoom window to a target control that shows part of a two-storey frame. Tests
// send mouse events to the zoom canvas at world positions and read the effect from the target's
// view edges.
class ZoomWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        frameview::BuildTwoStoreyFrame(b);
        c.CSetProjectIsOpen(true);
        // The zoom window is given no construction, so the global is set before it is created and
        // cleared after it is destroyed.
        gpConstruction = &c;
        ASSERT_TRUE(target.Open(LUMORA_LIBRARY_PATH, 600, 500, -2, 12, -2, 9, true));
        // The target shows a part of the world.
        target.ctrl->ZoomInRect(2, 2, 6, 5);
        QApplication::processEvents();
        zoom = std::make_unique<TfrmZoom>();
        zoom->SetTarget([this] { return target.ctrl.get(); });
        zoom->resize(400, 340);
        zoom->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        zoom.reset();
        gpConstruction = nullptr;
    }
    // A mouse event at the zoom canvas pixel of a world point.
    void Mouse(QEvent::Type type, double wx, double wy)
    {
        // Graph() is dereferenced unchecked, so each test asserts it before sending events.
        TLumoraCtrl& g = *zoom->Graph();
        const QPointF p(g.WorldToScreenX(wx), g.WorldToScreenY(wy));
        // Follows Qt's convention: a move has no causing button but reports the left one as held,
        // and a release names the button but no longer holds it.
        QMouseEvent e(type, p, g.Window()->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.Window(), &e);
    }
    struct View {
        double l, r, t, b;
    };
    View TargetView() const
    {
        TLumoraCtrl& t = *target.ctrl;
        return {t.WViewLeft(), t.WViewRight(), t.WViewTop(), t.WViewBottom()};
    }

    TFrameBuilder b;
    TConstruction& c = b.c;
    frameview::TFrameView target;
    std::unique_ptr<TfrmZoom> zoom;
};

TEST_F(ZoomWindowTest, PaintsMembersWithoutNumbersAndLeavesTheHeader)
{
    ASSERT_TRUE(zoom->Graph());
    const TProbSpec before = c.GetProbSpec();
    ASSERT_TRUE(before.bDrawMemberNrs);
    // Set to saved first, so that the last check notices a paint that marks the project as
    // changed.
    c.CSetProjectIsSaved(true);
    platform::RecordingDrawDevice dev(400, 300, 96, 96, true);
    platform::RenderEvent e(&dev, {0, 0, 400, 300});
    QCoreApplication::sendEvent(zoom->Graph()->Window(), &e);
    int lines = 0;
    for (const platform::DrawOp& op : dev.ops()) {
        lines += op.name == "LineTo";
        EXPECT_NE(op.name, "TextOut") << op.text.toStdString();  // no member numbers
    }
    EXPECT_GT(lines, 8);
    // The numbers are absent from the picture while the project's own switch must still be on
    // after painting.
    EXPECT_TRUE(c.GetProbSpec().bDrawMemberNrs);
    EXPECT_TRUE(c.CGetProjectIsSaved());
}

TEST_F(ZoomWindowTest, DragInsideTheMarkPansTheTargetByTheWorldDistance)
{
    ASSERT_TRUE(zoom->Graph());
    const View v0 = TargetView();
    const TProbSpec header = c.GetProbSpec();
    // A press outside the mark starts nothing.
    Mouse(QEvent::MouseButtonPress, 11, 8);
    EXPECT_FALSE(zoom->Dragging());
    Mouse(QEvent::MouseButtonRelease, 11, 8);

    const double cx = (v0.l + v0.r) / 2, cy = (v0.t + v0.b) / 2;
    Mouse(QEvent::MouseButtonPress, cx, cy);
    ASSERT_TRUE(zoom->Dragging());
    // Events land on whole pixels, so the start is read back from the control instead of taken as
    // cx, cy. The drag is then only roughly 3, within 0.2, but the target must follow the measured
    // distance to 1e-9.
    const double x0 = zoom->Graph()->WMouseLocationX(), y0 = zoom->Graph()->WMouseLocationY();
    Mouse(QEvent::MouseMove, cx + 3, cy - 2);
    const double dx = zoom->Graph()->WMouseLocationX() - x0, dy = zoom->Graph()->WMouseLocationY() - y0;
    Mouse(QEvent::MouseButtonRelease, cx + 3, cy - 2);
    EXPECT_FALSE(zoom->Dragging());
    EXPECT_NEAR(dx, 3, 0.2);
    const View v1 = TargetView();
    // The same shift on all four edges means that the view moved without changing its size.
    EXPECT_NEAR(v1.l - v0.l, dx, 1e-9);
    EXPECT_NEAR(v1.r - v0.r, dx, 1e-9);
    EXPECT_NEAR(v1.t - v0.t, dy, 1e-9);
    EXPECT_NEAR(v1.b - v0.b, dy, 1e-9);
    EXPECT_EQ(c.GetProbSpec().bDrawMemberNrs, header.bDrawMemberNrs);
    EXPECT_FALSE(target.ctrl->IsDeformOn());

    // Without a target a drag does nothing.
    zoom->SetTarget(nullptr);
    Mouse(QEvent::MouseButtonPress, cx + 3, cy - 2);
    EXPECT_FALSE(zoom->Dragging());
    // Updating and repainting must also get through without a target to mark.
    zoom->UpdateZoomCanvas();
    QApplication::processEvents();
}

}  // namespace
