// Drawing device: GDI's pixel rules on the QPainter device, inversion, clipping, recording.
#include "platform/gui/QPainterDrawDevice.h"
#include "platform/gui/RecordingDrawDevice.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QImage White(int w = 40, int h = 40)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

bool Dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// The pixels of one row (or column) that are drawn, as a string of '#' and '.'.
QString Row(const QImage& img, int y, int from, int to)
{
    QString s;
    for (int x = from; x <= to; ++x) s += Dark(img, x, y) ? '#' : '.';
    return s;
}

}  // namespace

TEST(QPainterDrawDevice, LinesLeaveOutTheirEndPixel)
{
    QImage img = White();
    {
        QPainterDrawDevice dc(&img);
        dc.moveTo(2, 2);
        dc.lineTo(8, 2);
        dc.moveTo(2, 5);
        dc.lineTo(3, 5);  // a one-pixel line: just its start
        dc.moveTo(2, 8);
        dc.lineTo(2, 8);  // no length: nothing
        EXPECT_EQ(dc.currentPosition(), QPoint(2, 8));
    }
    EXPECT_EQ(Row(img, 2, 0, 10), "..######...");
    EXPECT_EQ(Row(img, 5, 0, 5), "..#...");
    EXPECT_EQ(Row(img, 8, 0, 5), "......");
}

TEST(QPainterDrawDevice, FiguresExcludeRightAndBottomEdges)
{
    QImage img = White();
    {
        QPainterDrawDevice dc(&img);
        dc.selectBrush(Brush{BS_NULL, 0, 0});
        dc.rectangle(2, 2, 8, 6);
        dc.fillRect(DevRect{20, 20, 24, 22}, Brush{BS_SOLID, rgb(0, 0, 0), 0});
    }
    EXPECT_EQ(Row(img, 2, 0, 9), "..######..");
    EXPECT_EQ(Row(img, 3, 0, 9), "..#....#..");
    EXPECT_EQ(Row(img, 5, 0, 9), "..######..");
    EXPECT_EQ(Row(img, 6, 0, 9), "..........");
    EXPECT_EQ(Row(img, 20, 18, 25), "..####..");
    EXPECT_EQ(Row(img, 22, 18, 25), "........");
}

TEST(QPainterDrawDevice, ArcsRunCounterClockwise)
{
    QImage img = White(60, 60);
    {
        QPainterDrawDevice dc(&img);
        // From the right (3 o'clock) to the top (12 o'clock): the upper right quarter only.
        dc.arc(10, 10, 51, 51, 60, 30, 30, 0);
    }
    int upperRight = 0, elsewhere = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (Dark(img, x, y)) (x >= 30 && y <= 30 ? upperRight : elsewhere)++;
    EXPECT_GT(upperRight, 20);
    EXPECT_LE(elsewhere, 2);
}

TEST(QPainterDrawDevice, RasterNotInvertsAndTwiceRestores)
{
    QImage img = White(60, 60);
    {
        QPainterDrawDevice dc(&img);
        dc.selectBrush(Brush{BS_SOLID, rgb(0, 128, 255), 0});
        dc.ellipse(5, 5, 40, 30);
        dc.textOut(10, 35, "Ab");
    }
    const QImage before = img.copy();
    {
        QPainterDrawDevice dc(&img);
        dc.setROP2(R2_NOT);
        dc.selectPen(Pen{PS_SOLID, 1, rgb(255, 0, 0)});
        dc.moveTo(0, 20);
        dc.lineTo(59, 20);
        dc.rectangle(3, 3, 50, 50);
        dc.invertRect(DevRect{10, 10, 30, 30});
        dc.drawFocusRect(DevRect{1, 1, 58, 58});
    }
    EXPECT_NE(img, before);
    EXPECT_EQ(img.pixel(0, 20), qRgb(0, 0, 0));  // white inverted, whatever the pen colour
    {
        QPainterDrawDevice dc(&img);
        dc.setROP2(R2_NOT);
        dc.moveTo(0, 20);
        dc.lineTo(59, 20);
        dc.rectangle(3, 3, 50, 50);
        dc.invertRect(DevRect{10, 10, 30, 30});
        dc.drawFocusRect(DevRect{1, 1, 58, 58});
    }
    EXPECT_EQ(img, before);
}

// A focus frame far larger than the picture (the frame about a selection that reaches a node
// 10 000 km away) is dotted where the picture shows it, at once and with the same dots.
TEST(QPainterDrawDevice, AFocusFrameFarBeyondThePictureDrawsOnlyItsVisibleDots)
{
    QImage near = White(60, 60), far = White(60, 60);
    {
        QPainterDrawDevice dc(&near);
        dc.drawFocusRect(DevRect{7, 9, 70, 80});  // right and bottom edges just outside
    }
    QElapsedTimer timer;
    timer.start();
    {
        QPainterDrawDevice dc(&far);
        dc.drawFocusRect(DevRect{7, 9, 100000000, 100000000});
    }
    EXPECT_LT(timer.elapsed(), 5000);  // the whole frame's dots took seconds and gigabytes
    EXPECT_NE(near, White(60, 60));
    EXPECT_EQ(far, near);
}

TEST(QPainterDrawDevice, ClippingIntersectsAndJoins)
{
    QImage img = White();
    {
        QPainterDrawDevice dc(&img);
        EXPECT_EQ(dc.clipBox(), (DevRect{0, 0, 40, 40}));
        dc.combineClipRect(DevRect{5, 0, 10, 40}, RGN_AND);
        EXPECT_EQ(dc.clipBox(), (DevRect{5, 0, 10, 40}));
        dc.moveTo(0, 1);
        dc.lineTo(20, 1);
        dc.combineClipRect(DevRect{15, 0, 18, 40}, RGN_OR);
        dc.moveTo(0, 2);
        dc.lineTo(20, 2);
    }
    EXPECT_EQ(Row(img, 1, 0, 19), ".....#####..........");
    EXPECT_EQ(Row(img, 2, 0, 19), ".....#####.....###..");
}

// One device drawing a run of figures with state changes in between paints what a fresh device
// per figure paints: state the painter keeps from one figure never leaks into the next.
TEST(QPainterDrawDevice, StateChangesBetweenFiguresReachThePainter)
{
    const Pen red{PS_SOLID, 1, rgb(255, 0, 0)}, wideBlue{PS_SOLID, 3, rgb(0, 0, 255)}, dash{PS_DASH, 1, 0};
    const Brush green{BS_SOLID, rgb(0, 160, 0), 0}, hatch{BS_HATCHED, rgb(90, 0, 90), HS_CROSS}, none{BS_NULL, 0, 0};
    LogFont bold;
    bold.weight = 700;
    bold.height = -15;
    struct Step {
        Pen pen;
        Brush brush;
        int rop;
        int bkMode;
        bool clip;
        LogFont font;
        std::function<void(QPainterDrawDevice&)> draw;
    };
    auto line = [](QPainterDrawDevice& d) { d.moveTo(3, 5), d.lineTo(70, 40); };
    auto rect = [](QPainterDrawDevice& d) { d.rectangle(10, 10, 50, 45); };
    auto text = [](QPainterDrawDevice& d) { d.textOut(12, 20, QStringLiteral("Wq 09")); };
    auto poly = [](QPainterDrawDevice& d) {
        const QPoint p[4] = {{5, 70}, {40, 50}, {60, 75}, {75, 55}};
        d.polyline(p, 4);
    };
    auto moreText = [](QPainterDrawDevice& d) { d.textOut(30, 60, QStringLiteral("Ab")); };
    auto upwards = [](QPainterDrawDevice& d) {
        LogFont f = d.font();
        f.escapement = 900;
        d.selectFont(f);
        d.textOut(70, 70, QStringLiteral("up"));
    };
    auto blueText = [](QPainterDrawDevice& d) {  // a text colour other than the pen's
        d.setTextColor(rgb(0, 0, 255));
        d.textOut(14, 40, QStringLiteral("Qb"));
    };
    auto direct = [](QPainterDrawDevice& d) {  // the painter's own pen, then text again
        d.painter().setPen(QPen(Qt::green, 5));
        d.painter().drawPoint(40, 40);
        d.textOut(8, 75, QStringLiteral("x"));
    };
    const std::vector<Step> steps = {
        {red, none, R2_COPYPEN, TRANSPARENT, false, {}, line},     {red, green, R2_COPYPEN, TRANSPARENT, false, {}, rect},
        {wideBlue, green, R2_COPYPEN, OPAQUE, false, bold, text},  {wideBlue, hatch, R2_COPYPEN, OPAQUE, true, {}, rect},
        {dash, hatch, R2_COPYPEN, OPAQUE, true, {}, line},         {red, none, R2_NOT, TRANSPARENT, false, {}, rect},
        {red, none, R2_COPYPEN, TRANSPARENT, false, bold, text},   {wideBlue, none, R2_WHITE, TRANSPARENT, true, {}, poly},
        {dash, green, R2_COPYPEN, TRANSPARENT, false, {}, poly},   {red, green, R2_COPYPEN, OPAQUE, false, {}, text},
        {red, green, R2_COPYPEN, TRANSPARENT, false, {}, rect},
        // Text after text of the same colour, then figures and text in turn.
        {red, none, R2_COPYPEN, TRANSPARENT, false, {}, text},     {red, none, R2_COPYPEN, TRANSPARENT, false, {}, moreText},
        {red, none, R2_COPYPEN, TRANSPARENT, false, {}, line},     {red, none, R2_COPYPEN, TRANSPARENT, false, {}, moreText},
        {wideBlue, none, R2_COPYPEN, TRANSPARENT, false, {}, upwards}, {wideBlue, none, R2_COPYPEN, TRANSPARENT, false, {}, text},
        {wideBlue, none, R2_COPYPEN, TRANSPARENT, false, {}, direct},  {red, none, R2_BLACK, TRANSPARENT, false, {}, text},
        {red, green, R2_COPYPEN, TRANSPARENT, false, {}, rect},    {red, green, R2_COPYPEN, OPAQUE, false, {}, moreText},
        {red, none, R2_COPYPEN, TRANSPARENT, false, {}, blueText}, {red, none, R2_COPYPEN, TRANSPARENT, false, {}, line},
        {red, none, R2_COPYPEN, TRANSPARENT, false, {}, blueText},
    };
    auto apply = [](QPainterDrawDevice& d, const Step& s) {
        d.selectPen(s.pen);
        d.selectBrush(s.brush);
        d.setROP2(s.rop);
        d.setBkMode(s.bkMode);
        d.setBkColor(rgb(255, 255, 0));
        d.setTextColor(s.pen.color);
        d.selectFont(s.font);
        if (s.clip) d.selectClipRect({20, 0, 60, 80});
        else d.selectClipNone();
        s.draw(d);
    };
    QImage one = White(80, 80), fresh = White(80, 80);
    {
        QPainterDrawDevice dc(&one);
        for (const Step& s : steps) {
            apply(dc, s);
            dc.setPixel(1, 1, rgb(0, 0, 0));
        }
    }
    for (const Step& s : steps) {
        QPainterDrawDevice dc(&fresh);
        apply(dc, s);
        dc.setPixel(1, 1, rgb(0, 0, 0));
    }
    EXPECT_EQ(one, fresh);
}

// Segments drawn in one call give the picture, the records and the current position of the same
// segments drawn one by one with moveTo and lineTo: with each pen, raster operation, clip and
// picture format.
TEST(QPainterDrawDevice, SegmentsInOneCallDrawAsMoveToAndLineTo)
{
    // Crossing and overlapping, one pixel long, without length, diagonal, in both directions
    // along each axis, leaving the picture on each side, and far away.
    const std::vector<QLine> segments = {
        {2, 2, 30, 2},    {10, 0, 10, 30},  {5, 5, 6, 5},    {7, 7, 7, 7},      {0, 39, 39, 0},
        {3, 2, 20, 2},    {12, 12, 12, 12}, {-5, 20, 50, 25}, {30, 9, 4, 9},    {33, 30, 33, 3},
        {6, 36, 6, 37},   {-7, 14, 12, 14}, {28, 16, 55, 16}, {17, -9, 17, 11}, {22, 45, 22, 31},
        {45, 3, 30, 3},   {-1, 0, -1, 39},  {0, 40, 39, 40},  {-90000, 26, 15, 26}, {20, 35, 20, 10}};
    const Pen pens[] = {{PS_SOLID, 1, rgb(200, 0, 0)}, {PS_SOLID, 0, rgb(0, 0, 0)}, {PS_DASH, 1, rgb(0, 0, 255)},
                        {PS_SOLID, 3, rgb(0, 120, 0)}, {PS_NULL, 1, 0}};
    const int rops[] = {R2_COPYPEN, R2_NOT, R2_XORPEN, R2_WHITE, R2_BLACK, R2_NOP};
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const Pen& pen : pens)
            for (const int rop : rops)
                for (const int clip : {0, 1, 2, 3}) {
                    SCOPED_TRACE(testing::Message() << "format " << format << " pen " << pen.style << "/" << pen.width
                                                    << " rop " << rop << " clip " << clip);
                    auto setUp = [&](DrawDevice& d) {
                        d.selectPen(pen);
                        d.setROP2(rop);
                        if (clip > 0) d.selectClipRect({4, 0, 25, 30});
                        if (clip == 2) d.combineClipRect({8, 20, 36, 38}, RGN_OR);
                        if (clip == 3) d.combineClipRect({30, 0, 40, 40}, RGN_AND);  // nothing left
                    };
                    // A picture of many colours, for the inverting and xor operations.
                    QImage one(40, 40, format);
                    for (int y = 0; y < 40; ++y)
                        for (int x = 0; x < 40; ++x) one.setPixel(x, y, qRgb(x * 6, y * 6, (x + y) * 3));
                    QImage each = one.copy();
                    {
                        QPainterDrawDevice dc(&one);
                        setUp(dc);
                        dc.lineSegments(segments.data(), static_cast<int>(segments.size()));
                        EXPECT_EQ(dc.currentPosition(), QPoint(20, 10));
                    }
                    {
                        QPainterDrawDevice dc(&each);
                        setUp(dc);
                        for (const QLine& l : segments) {
                            dc.moveTo(l.x1(), l.y1());
                            dc.lineTo(l.x2(), l.y2());
                        }
                    }
                    EXPECT_TRUE(one == each);
                }
    RecordingDrawDevice one(40, 40), each(40, 40);
    one.lineSegments(segments.data(), 3);
    for (int i = 0; i < 3; ++i) {
        each.moveTo(segments[i].x1(), segments[i].y1());
        each.lineTo(segments[i].x2(), segments[i].y2());
    }
    EXPECT_EQ(one.list(), each.list());
    EXPECT_EQ(one.currentPosition(), QPoint(6, 5));
}

// A solid fill copied onto a picture sets the pixels the painter's filled rectangle sets, and a
// rectangle with a solid one-pixel outline those of the painter's outlined one: inside, across
// each edge, far away, reversed, one pixel, thin, empty and large rectangles, with each clip and
// format.
TEST(QPainterDrawDevice, SolidFillsSetThePixelsOfThePaintersRectangle)
{
    const DevRect rects[] = {{3, 4, 20, 11},   {-5, 30, 8, 45},      {35, -3, 60, 6},   {12, 12, 13, 13},
                             {25, 25, 25, 30}, {30, 20, 22, 14},     {0, 0, 40, 40},    {-90000, 5, 90000, 7},
                             {2, 36, 38, 60},  {39, 0, 41, 40},    {-100, -100, 200, 200}, {5, 5, 35, 35},
                             {6, 2, 9, 5},     {10, 30, 13, 38},     {20, 1, 24, 3},    {1, 20, 3, 27}};
    auto colour = [](std::size_t i) { return rgb(int(i) * 20, 100, 255 - int(i) * 20); };
    auto edgeColour = [](std::size_t i) { return rgb(250 - int(i) * 15, int(i) * 9, 40); };
    for (const bool outlined : {false, true})
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const int clip : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "outlined " << outlined << " format " << format << " clip " << clip);
            QRegion region;
            if (clip > 0) region = QRegion(4, 0, 21, 30);
            if (clip == 2) region = region.united(QRegion(8, 20, 28, 18));
            if (clip == 3) region = region.intersected(QRegion(30, 0, 10, 40));  // nothing left
            QImage device = White().convertToFormat(format), painter = device.copy();
            {
                QPainterDrawDevice dc(&device);
                if (clip > 0) dc.selectClipRect({4, 0, 25, 30});
                if (clip == 2) dc.combineClipRect({8, 20, 36, 38}, RGN_OR);
                if (clip == 3) dc.combineClipRect({30, 0, 40, 40}, RGN_AND);
                for (std::size_t i = 0; i < std::size(rects); ++i) {
                    if (!outlined) {
                        dc.fillRect(rects[i], Brush{BS_SOLID, colour(i), 0});
                        continue;
                    }
                    dc.selectPen(Pen{PS_SOLID, int(i % 2), edgeColour(i)});
                    dc.selectBrush(Brush{BS_SOLID, colour(i), 0});
                    dc.rectangle(rects[i].left, rects[i].top, rects[i].right, rects[i].bottom);
                }
            }
            {
                QPainter p(&painter);
                p.setPen(Qt::NoPen);
                if (clip > 0) p.setClipRegion(region);
                for (std::size_t i = 0; i < std::size(rects); ++i) {
                    p.setBrush(toQColor(colour(i)));
                    const DevRect d = rects[i].normalized();
                    if (d.isEmpty()) continue;
                    if (!outlined) {
                        p.drawRect(QRect(d.left, d.top, d.width(), d.height()));
                        continue;
                    }
                    QPen pen(toQColor(edgeColour(i)), 0);
                    pen.setCapStyle(Qt::FlatCap);
                    pen.setJoinStyle(Qt::MiterJoin);
                    p.setPen(pen);
                    p.drawRect(QRect(d.left, d.top, d.width() - 1, d.height() - 1));
                }
            }
            EXPECT_TRUE(device == painter);
        }
}

// A device on a picture the painter cannot draw on (none, or the painter ended) draws nothing
// and does not fail.
TEST(QPainterDrawDevice, APictureThePainterCannotDrawOnGetsNothing)
{
    QImage none;
    QImage img = White();
    const QLine segments[] = {{1, 1, 9, 1}, {2, 2, 2, 9}};
    for (QImage* target : {&none, &img}) {
        QPainterDrawDevice dc(target);
        if (target == &img) dc.painter().end();
        dc.lineSegments(segments, 2);
        dc.fillRect({0, 0, 5, 5}, Brush{BS_SOLID, rgb(0, 0, 0), 0});
        dc.setROP2(R2_NOT);
        dc.lineSegments(segments, 2);
    }
    EXPECT_TRUE(img == White());
}

TEST(QPainterDrawDevice, CopyToTargetIsAPlainBlockCopyCutToTheImage)
{
    QImage img = White();
    QImage block(6, 4, QImage::Format_RGB32);
    block.fill(Qt::black);
    {
        QPainterDrawDevice dc(&img);
        dc.selectClipRect({0, 0, 5, 5});  // the clip and the raster operation do not apply
        dc.setROP2(R2_NOT);
        EXPECT_TRUE(dc.copyToTarget(36, 2, block));  // cut at the right edge
        dc.moveTo(0, 3);
        dc.lineTo(4, 3);  // the painter goes on drawing on the same picture
        QImage other(2, 2, QImage::Format_ARGB32);
        EXPECT_FALSE(dc.copyToTarget(0, 0, other));  // another format: nothing
        EXPECT_EQ(dc.targetImage(), &img);
    }
    EXPECT_EQ(Row(img, 2, 33, 39), "...####");
    EXPECT_EQ(Row(img, 5, 33, 39), "...####");
    EXPECT_EQ(Row(img, 6, 33, 39), ".......");
    EXPECT_EQ(Row(img, 3, 0, 5), "####..");
    RecordingDrawDevice rec(40, 40);
    EXPECT_EQ(rec.targetImage(), nullptr);
    EXPECT_FALSE(rec.copyToTarget(0, 0, block));
}

TEST(RecordingDrawDevice, RecordsCallsWithTheirState)
{
    RecordingDrawDevice dc(100, 100);
    dc.selectPen(Pen{PS_DASH, 2, rgb(1, 2, 3)});
    dc.setROP2(R2_NOT);
    dc.moveTo(1, 2);
    dc.lineTo(3, 4);
    dc.setTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.textOut(5, 6, "x");
    ASSERT_EQ(dc.list(), QStringList({"LineTo(1,2,3,4)", "TextOut(5,6,\"x\")"}));
    EXPECT_EQ(dc.ops()[0].pen.style, PS_DASH);
    EXPECT_EQ(dc.ops()[0].rop2, R2_NOT);
    EXPECT_EQ(dc.ops()[1].textAlign, TA_RIGHT | TA_BOTTOM);
    EXPECT_EQ(dc.textExtent("abc"), QSize(18, 13));
}
