// The frame layer kept under a result diagram: put back while nothing changed, drawn again after
// any change of the project, the load number, the settings, the view or the picture under it,
// and always the same picture as drawing the frame afresh.
#include "graphics/FrameView.h"
#include "graphics/OswResultDraw.h"
#include "model/FakeMessages.h"
#include "model/OswCalculate.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The control's own picture, without its scroll bars.
QImage Picture(frameview::TFrameView& view)
{
    view.Picture();
    QWidget* w = view.ctrl->Window();
    QImage image(w->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);  // what no widget paints (the corner between the scroll bars) stays defined
    w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

class FrameLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        frameview::BuildTwoStoreyFrame(b);
        TRecordingMessages msg;
        Calculate(b.c, msg);
        ASSERT_TRUE(b.c.CGetProjectCalculated());
        ASSERT_TRUE(kept.Open(LUMORA_LIBRARY_PATH, 500, 400, -2, 12, -2, 9, true));
        ASSERT_TRUE(fresh.Open(LUMORA_LIBRARY_PATH, 500, 400, -2, 12, -2, 9, true));
        kept.paint = [this] { CDrawDiagram(b.c, *kept.ctrl, nLoadNr, TDiagramKind::dkMoment, cache); };
        fresh.paint = [this] { CDrawDiagram(b.c, *fresh.ctrl, nLoadNr, TDiagramKind::dkMoment); };
    }
    void TearDown() override { frameview::ResetDrawingSettings(); }

    TFrameBuilder b;
    TConstruction& c = b.c;
    frameview::TFrameView kept, fresh;
    TDiagramCache cache;
    int nLoadNr = 1;
};

TEST_F(FrameLayer, KeptPictureEqualsAFreshDrawingAfterEveryChange)
{
    ASSERT_EQ(Picture(kept), Picture(fresh));
    ASSERT_EQ(Picture(kept), Picture(fresh));  // the state the previous pass left settles
    ASSERT_TRUE(cache.frame.bValid);
    // An unchanged repaint puts the kept layer back instead of drawing it again.
    const qint64 layer = cache.frame.after.cacheKey();
    ASSERT_EQ(Picture(kept), Picture(fresh));
    EXPECT_EQ(cache.frame.after.cacheKey(), layer);

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"node moved", [&] { c.CSetNodeX(7, 10.5); }},
        {"member load value", [&] { c.CSetMemberLoadValue1(6, -9); }},
        {"node numbers off",
         [&] {
             TProbSpec h = c.GetProbSpec();
             h.bDrawNodeNrs = false;
             c.CSetProbSpec(h);
         }},
        {"combination factor", [&] { c.CSetLoadingCombinationFactor(1, 2, 1.5); }},
        {"load number", [&] { nLoadNr = 10; }},
        {"load colour", [&] { ganColor[5] = RGBColor(0, 128, 255); }},
        {"line widths", [&] { frameview::SetDrawingSizes(144); }},
        {"zoom",
         [&] {
             kept.ctrl->ZoomInRect(0, 0, 8, 6);
             fresh.ctrl->ZoomInRect(0, 0, 8, 6);
         }},
        {"canvas background",
         [&] {
             kept.ctrl->SetColorCanvasBackground(platform::OleColor{0xE0FFFF});
             fresh.ctrl->SetColorCanvasBackground(platform::OleColor{0xE0FFFF});
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        cache.Clear();  // the outlines, as the window does on a refresh; the layer tells by itself
        const qint64 before = cache.frame.after.cacheKey();
        Picture(kept), Picture(fresh);  // layouts settle (scroll bars come with a zoom)
        const qint64 drawn = cache.frame.after.cacheKey();
        EXPECT_NE(drawn, before) << name << ": the layer was not drawn again";
        EXPECT_EQ(Picture(kept), Picture(fresh)) << name;
        EXPECT_EQ(cache.frame.after.cacheKey(), drawn) << name << ": the layer was not put back";
    }
}

TEST_F(FrameLayer, DxfExportWritesTheFrameEvenWhenAPictureIsKept)
{
    Picture(kept), Picture(kept), Picture(fresh);
    ASSERT_TRUE(cache.frame.bValid);
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("kept.dxf")), b2 = dir.filePath(QStringLiteral("fresh.dxf"));
    ASSERT_EQ(kept.ctrl->DXFWriteFile(platform::OleHandle{}, a), 0);
    ASSERT_EQ(fresh.ctrl->DXFWriteFile(platform::OleHandle{}, b2), 0);
    QFile fa(a), fb(b2);
    ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    const QByteArray kept = fa.readAll();
    EXPECT_EQ(kept, fb.readAll());
    EXPECT_GT(kept.count("LINE"), 50);
}

TEST_F(FrameLayer, PrintingAndTheOneShotDrawingKeepNoLayer)
{
    TDiagramCache once;
    once.bKeepFrame = false;
    kept.paint = [&] { CDrawDiagram(c, *kept.ctrl, 1, TDiagramKind::dkMoment, once); };
    Picture(kept);
    EXPECT_FALSE(once.frame.bValid);
    EXPECT_TRUE(once.frame.after.isNull());
}

}  // namespace
