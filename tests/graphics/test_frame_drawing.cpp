// Frame drawing on the graph control: arrow shafts and senses, mirrored arcs, the largest loads,
// node squares, members without nodes, distributed loads, the scale legend and title block.
// Pictures are recorded through the control's render request or taken from its window.
#include "graphics/FrameView.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswDrawLoads.h"
#include "graphics/OswFrameLegend.h"
#include "model/OswFrameLegendText.h"
#include "model/OswProjectFile.h"
#include "platform/core/Dispatch.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/RenderEvent.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using platform::DrawOp;

// Runs the drawing code against a real graph control and checks the primitives it emits rather
// than pixels. A test fills the model through the builder, calls Open to create the control with
// the wanted y direction, then passes a drawing call to Record and sorts the returned operations
// by name and pen colour. Open has to come before Record, because Record sends its render request
// to the control's window. The drawing colours and the shape tables are shared by the whole
// program, so SetUp resets the drawing settings before each test.
class DrawTest : public ::testing::Test {
protected:
    // Also called by hand inside a test that runs several frames on one fixture, so it must leave
    // an empty model whatever was there before.
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        c.CFrameInit();
        frameview::ShowEverything(c, false);
    }
    // Sets the y direction twice, in the model's drawing settings and in the control. Both have to
    // agree, or loads would be drawn for one direction on an axis that runs the other way. The
    // world is 0 to 10 both ways.
    void Open(bool yUp)
    {
        frameview::ShowEverything(c, yUp);
        ASSERT_TRUE(view.Open(LUMORA_LIBRARY_PATH, 400, 400, 0, 10, 0, 10, yUp));
    }
    // The primitives that draw() sends while the control renders itself as a printer drawing.
    std::vector<DrawOp> Record(const std::function<void()>& draw)
    {
        // The flag true makes this a printing device, which is what brings out the parts drawn on
        // paper only, such as the scale legend.
        platform::RecordingDrawDevice dev(400, 400, 96, 96, true);
        view.paint = draw;
        platform::RenderEvent e(&dev, {0, 0, 400, 400});
        // sendEvent delivers the event before it returns, so the recording is complete when the
        // operations are read below.
        QCoreApplication::sendEvent(view.ctrl->Window(), &e);
        // The callback usually captures locals of the test by reference. Clearing it keeps a later
        // repaint of the control from calling into variables that are gone.
        view.paint = nullptr;
        return dev.ops();
    }
    // Picks out line segments by pen colour, which is how the tests tell one kind of item from
    // another. The arguments of a LineTo are start x, start y, end x, end y, and the drawing order
    // is kept, so element 0 is the line drawn first.
    static std::vector<DrawOp> Lines(const std::vector<DrawOp>& ops, TColor color)
    {
        std::vector<DrawOp> r;
        for (const DrawOp& op : ops)
            if (op.name == "LineTo" && op.pen.color == color) r.push_back(op);
        return r;
    }

    TFrameBuilder b;
    // Refers to the builder's own model, so b must be declared before it.
    TConstruction& c = b.c;
    // Declared last and so destroyed first: the control goes before the model that its paint
    // callback may read.
    frameview::TFrameView view;
};

// The shaft is -80 units times the size of the value, its sign ignored: -0.25 gives -20. With the
// minimum switched on it is at least 32 units long, so 0.1 gives -32 instead of -8, and 0.0 still
// gives -32. Nothing caps it above: 1.5 gives -120.
TEST(LoadArrows, ShaftFollowsTheValueWithAMinimumForPointLoads)
{
    struct Row {
        double v;
        bool minLength;
        int shaft;
    } rows[] = {{0.1, true, -32}, {0.1, false, -8}, {0.0, false, 0}, {0.0, true, -32},
                {-1.0, true, -80}, {0.5, true, -40}, {-0.25, false, -20}, {1.5, false, -120}};
    for (const Row& r : rows)
        EXPECT_EQ(LoadArrowShaft(r.v, r.minLength), r.shaft) << r.v << " " << r.minLength;
}

TEST(LoadArrows, RotationRoundsHalvesToEven)
{
    struct Row {
        int x, y;
        double sn, cs;
        int ex, ey;
    } rows[] = {{10, 0, 1, 0, 0, 10},  {10, 0, 0, -1, -10, 0}, {1, 1, 0, 0.5, 0, 0},
                {3, 3, 0, 0.5, 2, 2},  {5, 0, 0.5, 0, 0, 2},   {17, 4, 0.6, 0.8, 11, 13}};
    for (const Row& r : rows) {
        int x = r.x, y = r.y;
        XYRotate(0, 0, x, r.sn, r.cs, y);
        EXPECT_EQ(x, r.ex) << r.x << "," << r.y;
        EXPECT_EQ(y, r.ey) << r.x << "," << r.y;
    }
    // The offset from the centre (10, 5) is (2, 2); a quarter turn makes it (-2, 2), which gives
    // (8, 7). Both coordinates are changed in place, so they are set anew for each call.
    int x = 12, y = 7;  // about another centre
    XYRotate(10, 5, x, 1, 0, y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 7);
}

// The arguments are the scale number times 0.0254: 1.27 / 0.0254 = 50 and 2.54 / 0.0254 = 100. In
// the last row the axes differ slightly, but 0.02541 / 0.0254 = 1.0004 also reads as 1, so one
// text is enough.
TEST(ScaleLegendText, OneTextOrBothAxes)
{
    EXPECT_EQ(ScaleLegendText(1.27, 1.27), "Schaal is 1:50.");
    EXPECT_EQ(ScaleLegendText(1.27, 2.54), "Schaal X is 1:50. Schaal Y is 1:100.");
    EXPECT_EQ(ScaleLegendText(0.0254, 0.02541), "Schaal is 1:1.");
}

// The results are the largest sizes of a single load, signs ignored, and not sums. A kind of load
// that does not occur gives 1 rather than 0. In a combination each load is first multiplied by the
// factor of its case.
TEST_F(DrawTest, FindMaxForcesByLoadNumber)
{
    b.Node(0, 0);
    b.Node(4, 0);
    b.Member(1, 2);
    c.CSetNum(ikLoadCase, 2);
    b.NodeLoad(1, 1, 1, -4);
    b.NodeLoad(1, 1, 2, 3);
    b.NodeLoad(1, 2, 3, 5);         // node moment
    b.MemberLoad(1, 1, 1, 0.5, -7);  // member moment
    b.MemberLoad(1, 1, 3, 0.5, 6);
    b.MemberLoad(1, 1, 8, 0, 2, 1, -9);
    b.NodeLoad(2, 1, 1, 20);
    b.MemberLoad(2, 1, 6, 0, 1, 1, 3);
    // The three combinations are asked for below as load numbers 10, 11 and 12. For number 12 the
    // factors are -2 and 1: the point loads give max(2 x 6, 1 x 20) = 20, the distributed loads
    // max(2 x 9, 1 x 3) = 18 and the moments 2 x 7 = 14.
    c.CSetNum(ikLoadCombination, 3);
    c.CSetLoadingCombinationFactor(1, 1, 0);
    c.CSetLoadingCombinationFactor(1, 2, 0.5);
    c.CSetLoadingCombinationFactor(2, 1, 1e-9);
    c.CSetLoadingCombinationFactor(3, 1, -2);
    c.CSetLoadingCombinationFactor(3, 2, 1);
    struct Row {
        const char* name;
        int load;
        double F, Q, M;
    } rows[] = {
        {"case 1", 1, 6, 9, 7},
        {"case 2 has no moments", 2, 20, 3, 1},
        {"combination factor 0.5", 10, 10, 1.5, 1},
        {"factor below 1e-8 counts as 0", 11, 1, 1, 1},
        {"combination of both", 12, 20, 18, 14},
        {"no loads", 0, 1, 1, 1},
    };
    for (const Row& r : rows) {
        // Starts from -1, a value that no row expects, so an output that is left unset shows up as
        // a failure.
        double F = -1, Q = -1, M = -1;
        FindMaxForces(c, r.load, F, Q, M);
        EXPECT_DOUBLE_EQ(F, r.F) << r.name;
        EXPECT_DOUBLE_EQ(Q, r.Q) << r.name;
        EXPECT_DOUBLE_EQ(M, r.M) << r.name;
    }
}

TEST_F(DrawTest, NodeForceArrowsPointTheRightWay)
{
    // (direction, value, y axis up) -> side of the tail seen from the tip, in screen pixels.
    struct Row {
        const char* name;
        int dir;
        double value;
        bool yUp;
        int sx, sy;
    } rows[] = {
        {"positive x", 1, 10, false, -1, 0},       {"negative x: tail right", 1, -10, false, 1, 0},
        {"positive y, y down", 2, 10, false, 0, -1}, {"positive y, y up: points up", 2, 10, true, 0, 1},
        {"negative y, y up: points down", 2, -10, true, 0, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        c.CFrameInit();
        // All rows share one fixture. A node load left from the previous row would add its own
        // three lines and break the count below.
        SetUp();
        const int n = b.Node(5, 5);
        b.NodeLoad(1, n, r.dir, r.value);
        Open(r.yUp);
        // The only load is also the largest one, so its ratio is 1 and the arrow gets its full
        // shaft. The shaft comes first, followed by the two head lines.
        const std::vector<DrawOp> arrow = Lines(Record([&] { CDraw(c, *view.ctrl, 1, false, false); }), ganColor[5]);
        ASSERT_EQ(arrow.size(), 3u);
        const DrawOp& shaft = arrow[0];
        for (const DrawOp& op : arrow) {  // every line starts at the tip
            EXPECT_EQ(op.args[0], shaft.args[0]);
            EXPECT_EQ(op.args[1], shaft.args[1]);
        }
        // The vector runs from the tip to the tail, so a force to the right gives a negative dx.
        // One of the two components is zero, which makes the sum of their sizes the shaft length.
        const int dx = shaft.args[2] - shaft.args[0], dy = shaft.args[3] - shaft.args[1];
        EXPECT_EQ((dx > 0) - (dx < 0), r.sx);
        EXPECT_EQ((dy > 0) - (dy < 0), r.sy);
        // A full-size force: the shaft is the whole 8 mm.
        EXPECT_EQ(std::abs(dx) + std::abs(dy), ganCanvasElementPixels[r.dir == 1 ? 7 : 17]);
    }
}

TEST_F(DrawTest, SmallPointLoadsKeepAMinimumShaftAndDistributedLoadsDoNot)
{
    Open(false);
    // Returns the horizontal length of the first line drawn, the shaft. An arrow that draws
    // nothing fails here, so the zero expected for the value 0.0 means a shaft of no length, not a
    // missing arrow.
    auto shaft = [&](auto draw) {
        const std::vector<DrawOp> lines = Lines(Record(draw), 0);
        EXPECT_FALSE(lines.empty());
        if (lines.empty()) return 0;
        return std::abs(lines[0].args[2] - lines[0].args[0]);
    };
    // Both shape colours become 0, the colour that the helper above filters on.
    ShapeSetColor(1, 0);
    ShapeSetColor(2, 0);
    const int e7 = ganCanvasElementPixels[7], e18 = ganCanvasElementPixels[18];
    // A full shaft of 80 units covers e7 pixels. The value 0.1 would give 8 units, but the point
    // load minimum raises that to 32, which is 0.4 of e7. The distributed load below keeps its 8
    // units, 0.1 of e18.
    EXPECT_EQ(shaft([&] { DrawLoadArrowHorizontal(*view.ctrl, false, true, 0.1, 5, 5, 0, 1); }),
              std::lrint(32.0 * e7 / 80));
    EXPECT_EQ(shaft([&] { DrawPLoadArrowHorizontal(*view.ctrl, false, false, 0.1, 5, 5, 0, 1); }),
              std::lrint(8.0 * e18 / 80));
    EXPECT_EQ(shaft([&] { DrawPLoadArrowHorizontal(*view.ctrl, false, false, 0.0, 5, 5, 0, 1); }), 0);
    // The shared table keeps its full shaft afterwards.
    EXPECT_EQ(ShapeLoadArrowX[3].nPar3, -80);
    EXPECT_EQ(ShapeLineLoadArrowX[3].nPar3, -80);
}

TEST_F(DrawTest, MirroringInYReversesTheSenseOfArcs)
{
    Open(false);
    for (const TShape* shape : {&ShapeMomentArrow, &ShapePrescDispRotation}) {
        auto ops = [&](bool mirror) {
            return Record([&] { ShapeWDraw(*view.ctrl, *shape, 60, 5, 5, 60, false, mirror); });
        };
        const std::vector<DrawOp> plain = ops(false), mirrored = ops(true);
        // The loop pairs the operations by index, so both drawings must have the same number of
        // them.
        ASSERT_EQ(plain.size(), mirrored.size());
        // These show that the loop really compared an arc and a sloping or vertical line; without
        // them a shape that drew neither would pass.
        bool anyArc = false, anyLine = false;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (plain[i].name == "Arc") {
                // The same half of the circle, its ends exchanged after mirroring: the same arc.
                auto normalised = [](std::vector<int> a) {
                    // Puts the first four values in rising order per axis, so (60, 90, 20, 50)
                    // becomes (20, 50, 60, 90). The values after them are compared as they stand.
                    // The vector is a copy, so the recording itself is not changed.
                    if (a[0] > a[2]) std::swap(a[0], a[2]);
                    if (a[1] > a[3]) std::swap(a[1], a[3]);
                    return a;
                };
                EXPECT_EQ(normalised(plain[i].args), normalised(mirrored[i].args));
                anyArc = true;
            } else if (plain[i].name == "LineTo" && plain[i].args[1] != plain[i].args[3]) {
                // The head lines are mirrored about the anchor: the arrow turns the other way.
                const int offset = mirrored[i].args[1] - plain[i].args[1];
                EXPECT_NE(offset, 0);
                anyLine = true;
            }
        }
        EXPECT_TRUE(anyArc);
        EXPECT_TRUE(anyLine);
    }
}

TEST_F(DrawTest, NodeSquareAndNumber)
{
    b.Node(5, 5);
    Open(false);
    const std::vector<DrawOp> ops = Record([&] { CDraw(c, *view.ctrl, 1, false, false); });
    const int w = OswLibGetLineWidth(1);
    // These point into ops, which has to stay alive and unchanged until the last check. If several
    // operations match, the last one counts.
    const DrawOp* rect = nullptr;
    const DrawOp* text = nullptr;
    for (const DrawOp& op : ops) {
        if (op.name == "Rectangle") rect = &op;
        if (op.name == "TextOut" && op.text == "1") text = &op;
    }
    ASSERT_TRUE(rect && text);
    // The square reaches 2w pixels to each side of the node's own pixel. With w = 1 it is 5 pixels
    // wide, the node lies 2 below the top edge and the number starts 3 below it.
    EXPECT_EQ(rect->args[2] - rect->args[0], 4 * w + 1);
    EXPECT_EQ(rect->args[3] - rect->args[1], 4 * w + 1);
    EXPECT_EQ(rect->pen.color, ganColor[2]);
    EXPECT_EQ(text->args[0], rect->args[2]);              // right of the square
    EXPECT_EQ(text->args[1], rect->args[1] + 2 * w + 1);  // one pixel below the node
}

TEST_F(DrawTest, MembersWithoutBothNodesAreNotDrawn)
{
    b.Node(2, 2);
    b.Node(8, 2);
    b.Member(1, 2);
    // Node number 0 means that the member has no end node.
    const int bad = b.Member(1, 0);
    Open(false);
    EXPECT_EQ(CDrawMember(c, *view.ctrl, bad, true), -1);
    const std::vector<DrawOp> lines = Lines(Record([&] {
                                                CDrawMember(c, *view.ctrl, bad, true);
                                            }),
                                            ganColor[1]);
    EXPECT_TRUE(lines.empty());
    // The incomplete member is still in the model here: it must be passed over without stopping
    // the drawing of the good one.
    const std::vector<DrawOp> frame = Lines(Record([&] { CDraw(c, *view.ctrl, 1, false, false); }), ganColor[1]);
    ASSERT_FALSE(frame.empty());
    // One straight member line plus its two direction marks, all on the horizontal through y = 2.
    for (const DrawOp& op : frame)
        EXPECT_NEAR(op.args[1], frame[0].args[1], ganCanvasElementPixels[12]);
}

TEST_F(DrawTest, HingesDrawnAtTheHingedEnds)
{
    b.Node(2, 5);
    b.Node(8, 5);
    // The third argument is the hinge type: 1 for none, 2 at the begin, 3 at the end and 4 at
    // both. The members lie on top of each other, so each is drawn separately below.
    b.Member(1, 2, 1);
    b.Member(1, 2, 2);
    b.Member(1, 2, 3);
    b.Member(1, 2, 4);
    Open(false);
    int x1 = 0, x2 = 0;  // node pixels of the printed drawing
    struct Row {
        int member;
        bool atBegin, atEnd;
    } rows[] = {{1, false, false}, {2, true, false}, {3, false, true}, {4, true, true}};
    for (const Row& r : rows) {
        bool begin = false, end = false;
        const std::vector<DrawOp> ops = Record([&] {
            // Read inside the paint callback, so that the node positions belong to the same output
            // as the recorded ellipses.
            x1 = view.ctrl->WorldToScreenX(2);
            x2 = view.ctrl->WorldToScreenX(8);
            CDrawMember(c, *view.ctrl, r.member, false);
        });
        for (const DrawOp& op : ops) {
            if (op.name != "Ellipse") continue;
            // The ellipse is given by its left and right edges; their mean is its centre. The
            // nodes lie 6 of the 10 world units apart, far more than the 10 pixels allowed here.
            const int cx = (op.args[0] + op.args[2]) / 2;
            begin |= std::abs(cx - x1) < 10;
            end |= std::abs(cx - x2) < 10;
        }
        EXPECT_EQ(begin, r.atBegin) << r.member;
        EXPECT_EQ(end, r.atEnd) << r.member;
    }
}

TEST_F(DrawTest, DistributedLoadEdgeCases)
{
    Open(false);
    ShapeSetColor(1, 0);
    ShapeSetColor(2, 0);
    // Arrows, base line and load line all have colour 0 and are counted together. The shortest
    // drawn load therefore gives 2 x 3 + 1 + 1 = 8 lines.
    auto lineCount = [&](double x2) {
        return Lines(Record([&] { DrawPLoad(*view.ctrl, 9, false, 5, 5, x2, 5, 1, 1, 1); }), 0).size();
    };
    EXPECT_EQ(lineCount(5.0), 0u);  // coincident points
    // Shorter than 1.5 x 3 mm: two end arrows (3 lines each), base line and load line.
    EXPECT_EQ(lineCount(5.0 + view.ctrl->ScreenToWorldDx(ganCanvasElementPixels[8])), 8u);
    // Longer: inner arrows every 3 mm.
    EXPECT_GT(lineCount(7.0), 8u);
}

// A member load looks the same with the y axis up as with it down, when it points the same way
// on the screen: the block stands on the member from the side the load comes from. The axis-down
// twin of a frame is its mirror image (y becomes 10 - y, loads along y change sign).
TEST_F(DrawTest, MemberLoadsLookAlikeInBothYDirections)
{
    struct Row {
        const char* name;
        int kind;
        double x1, y1, x2, y2, q1, q2;  // with the y axis up
    } rows[] = {
        {"qyG/xG down on a beam", 11, 2, 5, 8, 5, -1, -1},
        {"qyG/xG up on a beam", 11, 2, 5, 8, 5, 1, 1},
        {"qyG/xG down on a sloped member", 11, 2, 3, 8, 6, -1, -0.5},
        {"qyG/xG of both signs", 11, 2, 3, 8, 6, -1, 0.5},
        {"qyG down on a sloped member", 9, 2, 3, 8, 6, -1, -0.5},
        {"qxG/yG on a sloped member", 10, 2, 3, 8, 6, -1, -1},
        {"qxG on a sloped member", 8, 2, 3, 8, 6, 1, 0.5},
    };
    // Gives the member loads a colour of their own, by which their lines are picked out of the
    // recording.
    ganColor[6] = RGBColor(0, 200, 0);
    for (const Row& r : rows) {
        std::vector<DrawOp> pictures[2];
        for (const bool yUp : {true, false}) {
            TFrameBuilder fb;
            // Kinds 9 and 11 act along y, so mirroring turns their sign; kinds 8 and 10 act along
            // x and keep it. The member (2, 3)-(8, 6) with qyG -1 thus becomes (2, 7)-(8, 4) with
            // +1, and on the screen both point down.
            const bool alongY = r.kind == 9 || r.kind == 11;
            const double sy = yUp || !alongY ? 1 : -1;
            auto y = [&](double v) { return yUp ? v : 10 - v; };
            fb.Node(r.x1, y(r.y1));
            fb.Node(r.x2, y(r.y2));
            fb.Section(2.1e8, 5.38e-3, 3.69e-5);
            fb.Member(1, 2);
            fb.Cases(1);
            fb.MemberLoad(1, 1, r.kind, 0, sy * r.q1, 1, sy * r.q2);
            frameview::ShowEverything(fb.c, yUp);
            frameview::TFrameView v;
            ASSERT_TRUE(v.Open(LUMORA_LIBRARY_PATH, 400, 400, 0, 10, 0, 10, yUp));
            platform::RecordingDrawDevice dev(400, 400, 96, 96, true);
            v.paint = [&] { DrawLoadP(fb.c, *v.ctrl, 1, 1); };
            platform::RenderEvent e(&dev, {0, 0, 400, 400});
            QCoreApplication::sendEvent(v.ctrl->Window(), &e);
            pictures[yUp ? 0 : 1] = Lines(dev.ops(), ganColor[6]);
        }
        // The same lines, give or take a pixel of rounding.
        const std::vector<DrawOp>& up = pictures[0];
        const std::vector<DrawOp>& down = pictures[1];
        // Asks for a real picture: two empty recordings would otherwise match each other.
        ASSERT_GT(up.size(), 10u) << r.name;
        ASSERT_EQ(up.size(), down.size()) << r.name;
        int unmatched = 0;
        // Looks for a partner of each line in any drawing order. The start and end must
        // correspond, so a line drawn from its other end does not match. Several lines may find
        // the same partner, which is why the equal counts are checked first.
        for (const DrawOp& a : up) {
            bool found = false;
            for (const DrawOp& b2 : down) {
                bool near = true;
                for (std::size_t i = 0; i < 4; ++i)
                    near = near && std::abs(a.args[i] - b2.args[i]) <= 1;
                found = found || near;
            }
            unmatched += !found;
        }
        EXPECT_EQ(unmatched, 0) << r.name << ": " << up.front().toString().toStdString() << " / "
                                << down.front().toString().toStdString();
    }
}

TEST_F(DrawTest, ScaleLegendOnlyOnPrintedOutput)
{
    b.Node(5, 5);
    Open(false);
    bool printed = false;
    for (const DrawOp& op : Record([&] { CDraw(c, *view.ctrl, 1, true, false); }))
        printed |= op.name == "TextOut" && op.text.startsWith("Schaal is 1:");
    EXPECT_TRUE(printed);
    bool onScreen = false;
    // No primitives are recorded on the screen, so this pass checks the control's printing state
    // while it paints.
    view.paint = [&] {
        CDraw(c, *view.ctrl, 1, true, false);
        onScreen |= view.ctrl->IsPrinting();
    };
    view.Picture();
    EXPECT_FALSE(onScreen);
}

TEST_F(DrawTest, TwoStoreyFixtureDrawsEveryItemKindInItsColour)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    TConstruction file;
    ASSERT_EQ(OswLoadProjectFile(file, OSTRA_TEST_DATA_DIR "/TweeBouwlagen.OSW", work.path().toStdString()), 0);
    // The same frame built in code serves as the reference for the loaded file: the number of
    // items of every kind from nodes to load combinations must agree.
    TFrameBuilder built;
    frameview::BuildTwoStoreyFrame(built);
    for (TItemKind k = ikNode; k <= ikLoadCombination; ++k)
        EXPECT_EQ(file.CGetNum(k), built.c.CGetNum(k)) << k;
    ASSERT_TRUE(view.Open(LUMORA_LIBRARY_PATH, 600, 500, -2, 12, -2, 9, true));
    // Each item kind gets its own shade, for example (30, 0, 0) for item 3, so that the lines can
    // be counted per kind by pen colour.
    for (int item = 1; item <= 6; ++item)
        ganColor[static_cast<std::size_t>(item)] = RGBColor(10 * item, 0, 0);
    std::map<TColor, int> lines;
    int ellipses = 0, arcs = 0;
    for (const DrawOp& op : Record([&] { EXPECT_EQ(CDraw(file, *view.ctrl, 1, false, false), 0); })) {
        if (op.name == "LineTo") ++lines[op.pen.color];
        ellipses += op.name == "Ellipse";
        arcs += op.name == "Arc";
    }
    // Members, supports, prescribed displacements, node loads, member loads (nodes are squares).
    for (int item : {1, 3, 4, 5, 6})
        EXPECT_GT(lines[ganColor[static_cast<std::size_t>(item)]], 0) << "colour item " << item;
    EXPECT_GT(ellipses, 0);  // hinges
    EXPECT_GT(arcs, 0);      // moments and the prescribed rotation
}

// A frame control stand-in that keeps the texts put into its properties.
struct FakeFrame : platform::IDispatch {
    // Keyed by the dispatch id of the property, so the test sees which field got which text.
    std::map<platform::DispId, QString> texts;
    platform::HRESULT QueryInterface(const platform::Guid&, void** out) override
    {
        *out = this;
        return platform::S_OK;
    }
    // The object lives on the test's stack. Fixed counts are enough, as it must never delete
    // itself.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    // Names are not resolved, so texts only arrive through fixed dispatch ids.
    platform::HRESULT GetIdOfName(const char*, platform::DispId*) override { return platform::E_NOTIMPL; }
    platform::HRESULT Invoke(platform::DispId id, platform::InvokeKind kind, const platform::Variant* args, int n,
                             platform::Variant*) override
    {
        // Accepts just a property put with exactly one argument that reads as a string. Anything
        // else is refused and leaves no entry.
        QString s;
        if (kind != platform::InvokeKind::PropertyPut || n != 1 || !platform::DispArg<QString>::get(args[0], &s))
            return platform::DISP_E_MEMBERNOTFOUND;
        texts[id] = s;
        return platform::S_OK;
    }
};

TEST(FrameLegend, TextsGoToTheTitleBlockWithEmptyOnesAsABlank)
{
    OswVarSetDefaults();
    for (int i = 1; i <= 21; ++i)
        SetFrameLegendText(i, "");
    // The first and the last text mark the ends of the range: number 1 arrives at id 9 and number
    // 21 at id 29.
    SetFrameLegendText(1, "Quendal");
    SetFrameLegendText(21, "A4");
    FakeFrame frame;
    EXPECT_EQ(SetFrameLegend(&frame), 21);
    EXPECT_EQ(frame.texts[9], "Quendal");   // Text11a
    EXPECT_EQ(frame.texts[29], "A4");       // Text33b
    EXPECT_EQ(frame.texts[18], " ");        // Text12b, empty
    // The ids just outside 9 to 29 must stay untouched. This uses count because reading with []
    // would itself create an entry.
    EXPECT_EQ(frame.texts.count(8), 0u);
    EXPECT_EQ(frame.texts.count(30), 0u);
}

}  // namespace
