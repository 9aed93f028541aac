// The control object: dispatch by id, neutral results without a window, property stream,
// drawing cycle and Paint, inverted marks on the retained picture.
#include "FakeOwner.h"
#include "graphctl/CLumoraCtrl.h"
#include "graphctl/LumoraIds.h"
#include "graphctl/LumoraMembers.h"
#include "platform/gui/CursorShapes.h"
#include "platform/gui/QPainterDrawDevice.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/SysColor.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>

using platform::HRESULT;
using platform::InvokeKind;
using platform::Variant;

namespace {

// An event sink that counts events by id and can run a handler for Paint.
struct CountingSink : platform::IDispatch {
    // Reading an id that never fired creates its entry with 0, so tests can compare any count
    // without looking it up first.
    std::map<platform::DispId, int> counts;
    std::function<void()> onPaint;

    // Every interface asked for is answered with this same object, and no reference is counted.
    HRESULT QueryInterface(const platform::Guid&, void** out) override
    {
        *out = this;
        return platform::S_OK;
    }
    // Fixed counts: the sink is a member of the fixture, which alone decides how long it lives, so
    // Release never deletes it.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    HRESULT GetIdOfName(const char*, platform::DispId*) override { return platform::E_NOTIMPL; }
    HRESULT Invoke(platform::DispId id, InvokeKind, const Variant*, int, Variant*) override
    {
        // The count goes up before the handler runs, so a handler sees its own event counted. The
        // handler runs inside Invoke, that is, while the control is still in its paint pass.
        ++counts[id];
        if (id == lumora::eventid::Paint && onPaint) onPaint();
        return platform::S_OK;
    }
};

// A control object made directly (without the library), released at the end.
struct ControlFixture : ::testing::Test {
    CLumoraCtrl* ctrl = new CLumoraCtrl();
    CountingSink sink;
    std::uint32_t cookie = 0;
    QWidget host;

    ControlFixture() { ctrl->Advise(&sink, &cookie); }
    ~ControlFixture() override
    {
        // The sink is disconnected before the control is released. The destructor body runs before
        // the members are destroyed, so the host and the sink still exist at this point.
        ctrl->Unadvise(cookie);
        ctrl->Release();
    }
    // Makes the control's window as a child of the host; it stays hidden until a test shows the
    // host. No layout links the two, so both are resized. A failed assertion leaves only this
    // helper, and the calling test goes on.
    void CreateWindow(int w = 400, int h = 300)
    {
        QWidget* wnd = nullptr;
        ASSERT_EQ(ctrl->CreateControlWindow(&host, &wnd), platform::S_OK);
        host.resize(w, h);
        wnd->resize(w, h);
    }
    HRESULT Put(platform::DispId id, const Variant& v) { return ctrl->Invoke(id, InvokeKind::PropertyPut, &v, 1, nullptr); }
    Variant Get(platform::DispId id)
    {
        Variant r;
        EXPECT_EQ(ctrl->Invoke(id, InvokeKind::PropertyGet, nullptr, 0, &r), platform::S_OK);
        return r;
    }
    // Saves in two calls: the first, without a buffer, fails with E_OUTOFMEMORY but reports the
    // size needed, and the second fills a buffer of exactly that size.
    std::vector<std::uint8_t> SaveStream()
    {
        std::uint32_t size = 0;
        EXPECT_EQ(ctrl->Save(nullptr, 0, &size), platform::E_OUTOFMEMORY);
        std::vector<std::uint8_t> bytes(size);
        EXPECT_EQ(ctrl->Save(bytes.data(), size, &size), platform::S_OK);
        return bytes;
    }
};

// A value that cannot be converted is reported as a test failure and read as 0.
double R8(const Variant& v)
{
    double d = 0;
    EXPECT_TRUE(v.toR8(&d));
    return d;
}

}  // namespace

TEST_F(ControlFixture, NeutralResultsBeforeTheWindowExists)
{
    Variant r;
    ASSERT_EQ(ctrl->Invoke(lumora::dispid::GetVersion, InvokeKind::Method, nullptr, 0, &r), platform::S_OK);
    const char16_t* text = nullptr;
    ASSERT_TRUE(r.toText(&text, nullptr));
    EXPECT_EQ(QString::fromUtf16(text), "1.3.4.1");
    // Without a window, coordinates come back as 0, styles as -1 and a colour as all bits set;
    // setters may still report success.
    EXPECT_EQ(ctrl->WorldToScreenX(5.0), 0);
    EXPECT_EQ(ctrl->GetFillStyle(), -1);
    EXPECT_EQ(ctrl->GetHatchColor().value, 0xFFFFFFFFu);
    EXPECT_TRUE(ctrl->SetClipWorld(false));
    EXPECT_EQ(ctrl->SetRasterGridX(1, 1, 10), -1);
    EXPECT_FALSE(ctrl->IsZoomCanceled());
    // The drawing bracket is refused with 0, so no EndDraw follows.
    EXPECT_EQ(ctrl->BeginDraw(), 0);
    // A property set before the window only stores the value.
    EXPECT_EQ(Put(lumora::dispid::WViewRight, Variant(50.0)), platform::S_OK);
    EXPECT_DOUBLE_EQ(R8(Get(lumora::dispid::WViewRight)), 50.0);
}

TEST_F(ControlFixture, DispatchRefusals)
{
    struct Row {
        const char* name;
        platform::DispId id;
        InvokeKind kind;
        std::vector<Variant> args;
        HRESULT expected;
    };
    // Each row fails at a different check: the access kind, the id, the argument count, the
    // argument type and the range of the number. In the last row 1.0e6 is far above 32767, the
    // largest value of the 16-bit integer used for the cursor type.
    const Row rows[] = {
        {"read-only property", lumora::dispid::ScaleX, InvokeKind::PropertyPut, {Variant(2.0)},
         platform::hr(0x800A017Fu)},  // set not supported: read-only property
        {"unknown id", 999, InvokeKind::Method, {}, platform::DISP_E_MEMBERNOTFOUND},
        {"too few arguments", lumora::dispid::ScreenToWorldX, InvokeKind::Method, {}, platform::DISP_E_BADPARAMCOUNT},
        {"text for a number", lumora::dispid::ScreenToWorldX, InvokeKind::Method, {Variant(u"x")},
         platform::DISP_E_TYPEMISMATCH},
        {"number out of range", lumora::dispid::CursorType, InvokeKind::PropertyPut, {Variant(1.0e6)},
         platform::DISP_E_TYPEMISMATCH},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Variant r;
        EXPECT_EQ(ctrl->Invoke(row.id, row.kind, row.args.data(), static_cast<int>(row.args.size()), &r),
                  row.expected);
    }
    platform::DispId id = 0;
    // The lower-case spelling shows that names are matched without regard to case.
    EXPECT_EQ(ctrl->GetIdOfName("getversion", &id), platform::S_OK);
    EXPECT_EQ(id, 109);
    EXPECT_EQ(ctrl->GetIdOfName("NoSuchMember", &id), platform::DISP_E_MEMBERNOTFOUND);
}

TEST_F(ControlFixture, BadGridStepKeepsTheOldStep)
{
    CreateWindow();
    ASSERT_EQ(Put(lumora::dispid::GridX, Variant(0.5)), platform::S_OK);
    // The result of Put is left open; the test asks only that the stored property and the canvas
    // both keep 0.5 for a zero, a negative and an infinite step. The canvas is why the window is
    // created first.
    for (double bad : {0.0, -2.0, std::numeric_limits<double>::infinity()}) {
        Put(lumora::dispid::GridX, Variant(bad));
        EXPECT_DOUBLE_EQ(R8(Get(lumora::dispid::GridX)), 0.5);
        EXPECT_DOUBLE_EQ(ctrl->Canvas()->GetGridX(), 0.5);
    }
}

TEST_F(ControlFixture, PropertyStreamRoundTripWithTheDefaultLength)
{
    const std::vector<std::uint8_t> defaults = SaveStream();
    EXPECT_EQ(defaults.size(), 258u);
    // Version, extent, stock mask 4 and the default stock font as a single 0xFF.
    EXPECT_EQ(defaults[0], 0x00);
    EXPECT_EQ(defaults[2], 0x01);
    // The mask starts at 12, after 4 bytes of version and two extents of 4 bytes each, and its low
    // byte comes first. The fonts begin at 16, after its 4 bytes.
    EXPECT_EQ(defaults[12], 4);
    EXPECT_EQ(defaults[16], 0xFF);
    EXPECT_EQ(defaults[17], 0x00);  // FontDraw written in full

    Put(lumora::dispid::WLimitsRight, Variant(42.5));
    Put(lumora::dispid::HRulerUnit, Variant(u"m"));
    Put(lumora::dispid::HasVRuler, Variant(false));
    Put(lumora::dispid::IsGridOn, Variant(false));
    const std::vector<std::uint8_t> changed = SaveStream();
    // The number and the flags take the same room whatever their value, so the one extra byte
    // comes from the unit text.
    EXPECT_EQ(changed.size(), 259u);

    CLumoraCtrl* other = new CLumoraCtrl();
    ASSERT_EQ(other->Load(changed.data(), static_cast<std::uint32_t>(changed.size())), platform::S_OK);
    EXPECT_DOUBLE_EQ(other->GetWLimitsRight(), 42.5);
    EXPECT_EQ(other->GetHRulerUnit(), "m");
    EXPECT_FALSE(other->GetHasVRuler());
    EXPECT_FALSE(other->GetIsGridOn());
    std::uint32_t size = 0;
    std::vector<std::uint8_t> again(changed.size());
    ASSERT_EQ(other->Save(again.data(), static_cast<std::uint32_t>(again.size()), &size), platform::S_OK);
    // Saving the loaded control gives the same bytes, which also covers the properties that are
    // not compared one by one above.
    EXPECT_EQ(again, changed);
    other->Release();
}

TEST_F(ControlFixture, IsGridOnIsExchangedTwiceAndResetLeavesItTrue)
{
    std::vector<std::uint8_t> bytes = SaveStream();
    // The flags begin at 16 + 1 + 33 = 50. IsGridOn is stored at 50 and again at 52; both are 1 by
    // default, and as the stream is read in order, the later one overwrites the earlier.
    const std::size_t first = 16 + 1 + 33;  // after header, stock font flag and FontDraw
    ASSERT_EQ(bytes[first], 1);
    ASSERT_EQ(bytes[first + 2], 1);
    bytes[first] = 1;
    bytes[first + 2] = 0;  // the second copy wins
    ASSERT_EQ(ctrl->Load(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
    EXPECT_FALSE(ctrl->GetIsGridOn());
    // The false just loaded must not survive a reset to the defaults.
    ctrl->InitNew();
    EXPECT_TRUE(ctrl->GetIsGridOn());
}

TEST_F(ControlFixture, DamagedStreamsAreRefusedAndLeaveThePropertiesAsTheyWere)
{
    // The stream is saved with 42.5 and the control is then set to 7.0. A refused load must leave
    // 7.0; a load that stored values before it noticed the damage would show 42.5.
    Put(lumora::dispid::WLimitsRight, Variant(42.5));
    std::vector<std::uint8_t> good = SaveStream();
    Put(lumora::dispid::WLimitsRight, Variant(7.0));

    struct Row {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // This comes to 124: fonts end at 50, ten flags at 60, the zoom factor at 68 and the four view
    // values at 100. The limits follow as top, left, bottom, right, so the right one is 24 bytes
    // further on.
    const std::size_t limitsRight = 16 + 1 + 33 + 10 + 8 + 4 * 8 + 3 * 8;
    const Row rows[] = {
        {"truncated", [](auto& b) { b.resize(100); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"unknown stock property", [](auto& b) { b[12] = 0x05; }},
        {"font of another class", [](auto& b) { b[18] ^= 0xFF; }},
        {"not a number", [&](auto& b) {
             // The bytes are copied with memcpy because offset 124 is not a multiple of 8, so the
             // place need not be aligned for a double.
             const double nan = std::numeric_limits<double>::quiet_NaN();
             std::memcpy(b.data() + limitsRight, &nan, 8);
         }},
        {"text longer than the stream", [](auto& b) { b[b.size() - 2] = 200; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row damages a fresh copy, so no damage carries over to the next. The truncated
        // stream ends at byte 100, just where the limits begin, so its view values are complete
        // when the reading fails.
        std::vector<std::uint8_t> bad = good;
        row.damage(bad);
        EXPECT_EQ(ctrl->Load(bad.data(), static_cast<std::uint32_t>(bad.size())), platform::STG_E_READFAULT);
        EXPECT_DOUBLE_EQ(ctrl->GetWLimitsRight(), 7.0);
    }
    // The undamaged stream still loads after all the refusals, so the damage was their cause and
    // the control remains usable.
    ASSERT_EQ(ctrl->Load(good.data(), static_cast<std::uint32_t>(good.size())), platform::S_OK);
    EXPECT_DOUBLE_EQ(ctrl->GetWLimitsRight(), 42.5);
}

TEST_F(ControlFixture, AbsurdValuesOfAStreamAreRefusedLikeThoseOfTheDispatchInterface)
{
    // Offsets in the default stream: the extent after the version, the view and limits (top,
    // left, bottom, right) after the header, the fonts, ten flags and the zoom factor.
    const std::size_t extentX = 4, extentY = 8, viewLeft = 16 + 1 + 33 + 10 + 8 + 8, limitsLeft = viewLeft + 4 * 8;
    const std::vector<std::uint8_t> good = SaveStream();
    // Both helpers return a changed copy and leave the good stream alone. The places written are 4
    // and 8 for the extent, 16 + 1 + 33 + 10 + 8 + 8 = 76 for the left of the view and 76 + 32 =
    // 108 for the left limit.
    auto withLong = [&](std::size_t at, std::int32_t v) {
        std::vector<std::uint8_t> b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    auto withDouble = [&](std::size_t at, double v) {
        std::vector<std::uint8_t> b = good;
        std::memcpy(b.data() + at, &v, 8);
        return b;
    };
    struct Row {
        const char* name;
        std::vector<std::uint8_t> stream;
        platform::DispId id;  // the same value through the dispatch interface, or 0
        double value;
    };
    const Row rows[] = {
        {"extent of 2 GB pixels", withLong(extentX, 0x7FFFFFFF), 0, 0.0},
        {"negative extent", withLong(extentY, -5), 0, 0.0},
        {"absurd limit", withDouble(limitsLeft, -5.49e305), lumora::dispid::WLimitsLeft, -5.49e305},
        {"absurd view", withDouble(viewLeft, 1.0e300), lumora::dispid::WViewLeft, 1.0e300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLumoraCtrl* other = new CLumoraCtrl();
        // Unlike a damaged stream, one that is well formed but holds an absurd value loads with
        // S_OK; only the value is not taken over.
        ASSERT_EQ(other->Load(row.stream.data(), static_cast<std::uint32_t>(row.stream.size())), platform::S_OK);
        if (row.id) {
            Variant v(row.value);
            // The dispatch interface also answers S_OK for such a value, so the outcome has to be
            // read from the properties below.
            EXPECT_EQ(other->Invoke(row.id, InvokeKind::PropertyPut, &v, 1, nullptr), platform::S_OK);
        }
        // The window opens at a sane size and its picture exists; the view and limits are the
        // defaults, and the scroll bars stand where the view is.
        QWidget parent;
        QWidget* wnd = nullptr;
        ASSERT_EQ(other->CreateControlWindow(&parent, &wnd), platform::S_OK);
        EXPECT_EQ(wnd->size(), QSize(200, 100));
        EXPECT_FALSE(other->ScreenImage().isNull());
        EXPECT_DOUBLE_EQ(other->GetWLimitsLeft(), 0.0);
        EXPECT_DOUBLE_EQ(other->GetWLimitsRight(), 200.0);
        EXPECT_GE(other->GetWViewLeft(), -1.0e3);
        EXPECT_LE(other->GetWViewLeft(), 1.0e3);
        std::uint32_t size = 0;
        std::vector<std::uint8_t> again(good.size());
        ASSERT_EQ(other->Save(again.data(), static_cast<std::uint32_t>(again.size()), &size), platform::S_OK);
        // The extent is read back from a new save, to show that the absurd value is not passed on
        // to the next stream.
        std::int32_t ex = 0;
        std::memcpy(&ex, again.data() + extentX, 4);
        EXPECT_GT(ex, 0);
        EXPECT_LT(ex, 0x7FFFFFFF);
        // A QWidget deletes its children, so the control takes its window down itself before the
        // parent goes at the end of the loop body.
        other->DestroyControlWindow();
        other->Release();
    }
}

TEST_F(ControlFixture, PaintFiresOnlyWithValidLimitsAndAVisibleWindow)
{
    CreateWindow();
    platform::RecordingDrawDevice dc(400, 300);
    const platform::DevRect all{0, 0, 400, 300};
    auto paints = [&] { return sink.counts[lumora::eventid::Paint]; };

    ctrl->OnDraw(&dc, all, all);  // hidden window
    EXPECT_EQ(paints(), 0);
    // A hidden window gets no drawing at all, not merely no Paint event.
    EXPECT_TRUE(dc.ops().empty());

    host.show();
    ASSERT_TRUE(ctrl->Window()->isVisible());
    // Showing the host may already have caused a paint, so the count is taken afterwards and only
    // the growth is compared.
    const int before = paints();
    ctrl->OnDraw(&dc, all, all);
    EXPECT_EQ(paints(), before + 1);

    // Clearing the device drops what the valid pass drew, so the list below holds the invalid pass
    // alone.
    dc.clear();
    // The left limit is 0 by default, so -5 puts the right one before it. The control then only
    // fills and frames the client area and does not ask its owner to paint.
    Put(lumora::dispid::WLimitsRight, Variant(-5.0));  // right <= left
    ctrl->OnDraw(&dc, all, all);
    EXPECT_EQ(paints(), before + 1);
    const QStringList ops = dc.list();
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0], "FillRect(0,0,400,300)");
    EXPECT_EQ(dc.ops()[0].brush.color, platform::sysColor(platform::COLOR_SCROLLBAR));
    EXPECT_EQ(ops[1], "FrameRect(0,0,400,300)");
    EXPECT_EQ(dc.ops()[1].brush.color, platform::rgb(0, 0, 0));
}

TEST_F(ControlFixture, PaintCanDrawAndColourChangesDoNotOutliveThePass)
{
    CreateWindow();
    host.show();
    platform::RecordingDrawDevice dc(400, 300);
    const platform::DevRect all{0, 0, 400, 300};
    const platform::OleColor before = ctrl->GetColorCanvasForeground();
    // Starts as true so that the test fails if the handler never runs.
    bool nested = true;
    // The handler changes the foreground colour, draws a line with it and then asks for another
    // drawing while the outer one is still running. The inner device must stay empty.
    sink.onPaint = [&] {
        ctrl->SetColorCanvasForeground(platform::OleColor{platform::rgb(255, 0, 0)});
        ctrl->WDrawSetPos(0.0, 0.0);
        ctrl->WDrawLine(100.0, 50.0);
        // A repaint asked for inside Paint draws nothing.
        platform::RecordingDrawDevice inner(400, 300);
        ctrl->OnDraw(&inner, all, all);
        nested = !inner.ops().empty();
    };
    ctrl->OnDraw(&dc, all, all);
    EXPECT_FALSE(nested);
    bool red = false;
    for (const auto& op : dc.ops())
        if (op.name == "LineTo" && op.pen.color == platform::rgb(255, 0, 0)) red = true;
    EXPECT_TRUE(red);
    // The colour is checked in both places that hold it: the control's property, and the canvas,
    // which keeps it translated to a plain colour.
    EXPECT_EQ(ctrl->GetColorCanvasForeground(), before);
    EXPECT_EQ(ctrl->Canvas()->GetColorForeground(), platform::translateColor(before));
}

// A cursor handle other than the control's own is the host's: its resolver gives the shape.
TEST_F(ControlFixture, NormalCursorShowsTheHostsShapeForItsHandle)
{
    CreateWindow();
    QWidget* wnd = host.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(wnd, nullptr);
    // ChangeCursor sets the handle, and OnSetCursor then puts the shape on the window, where it
    // can be read.
    auto shape = [&](int handle) {
        ctrl->ChangeCursor(0, handle);
        ctrl->OnSetCursor();
        return wnd->cursor().shape();
    };
    // The resolver is shared by the whole program, so it is cleared before the first check and
    // again at the end, and no other test sees this one.
    platform::setCursorResolver(nullptr);
    EXPECT_EQ(shape(-26), Qt::ArrowCursor);  // no host resolver
    platform::setCursorResolver([](int handle) -> std::optional<QCursor> {
        if (handle == -26) return QCursor(Qt::CrossCursor);
        if (handle == -25) return QCursor(Qt::ForbiddenCursor);
        return std::nullopt;
    });
    EXPECT_EQ(shape(-26), Qt::CrossCursor);
    EXPECT_EQ(shape(-25), Qt::ForbiddenCursor);
    // The resolver has no shape for -99, and the arrow takes its place.
    EXPECT_EQ(shape(-99), Qt::ArrowCursor);
    EXPECT_EQ(shape(lumora::kCursorCanvas), Qt::ArrowCursor);
    EXPECT_EQ(shape(lumora::kCursorZoom), Qt::CrossCursor);
    platform::setCursorResolver(nullptr);
}

TEST_F(ControlFixture, BothBandsHiddenGiveTheCanvasTheWholeClientArea)
{
    CreateWindow(400, 300);
    host.show();
    QApplication::processEvents();
    Put(lumora::dispid::HasHRuler, Variant(false));
    Put(lumora::dispid::HasVRuler, Variant(false));
    const platform::DevRect c = ctrl->ClientRect();
    const platform::DevRect k = ctrl->Canvas()->GetCanvasRect();
    EXPECT_EQ(k, c);
    // The vertical band takes 40 pixels on the left, so the canvas and the screen view both begin
    // at 40 instead of at the client edge.
    Put(lumora::dispid::HasVRuler, Variant(true));
    EXPECT_EQ(ctrl->Canvas()->GetCanvasRect().left, 40);
    EXPECT_EQ(ctrl->GetSViewLeft(), 40);
}

TEST_F(ControlFixture, AutomaticScrollBarsFollowTheViewSize)
{
    CreateWindow(400, 300);
    host.show();
    QApplication::processEvents();
    // With the view equal to the limits there is nothing to scroll to, so both bars go.
    ctrl->ZoomLimits();
    EXPECT_FALSE(ctrl->GetHasHScrollBar());
    EXPECT_FALSE(ctrl->GetHasVScrollBar());
    // A view of 20 by 10 is smaller than the limits in both directions, so both bars return.
    ctrl->ZoomInRect(0.0, 0.0, 20.0, 10.0);
    EXPECT_TRUE(ctrl->GetHasHScrollBar());
    EXPECT_TRUE(ctrl->GetHasVScrollBar());
    // State 2 keeps the horizontal bar away although the view is still smaller than the limits.
    // The change is checked after UpdateScrollBars has applied it.
    ctrl->SetHScrollBarState(2);
    ctrl->UpdateScrollBars();
    EXPECT_FALSE(ctrl->GetHasHScrollBar());
}

TEST_F(ControlFixture, InvertedMarksDrawnTwiceLeaveThePictureAsItWas)
{
    CreateWindow(400, 300);
    host.show();
    QApplication::processEvents();
    ctrl->PaintWindow();
    // A deep copy is needed, as the drawing below changes the control's own picture.
    const QImage before = ctrl->ScreenImage().copy();
    ASSERT_FALSE(before.isNull());

    ASSERT_EQ(ctrl->BeginDraw(), 1);
    // R2_NOT inverts what is there: white becomes black, and black white again. Where shapes
    // overlap, each of them still inverts a pixel an even number of times over the two rounds, so
    // the order of the shapes does not matter.
    ctrl->SetROP2(platform::R2_NOT);
    for (int i = 0; i < 2; ++i) {
        ctrl->DrawRect(10, 10, 120, 80);
        ctrl->WDrawOval(20.0, 20.0, 60.0, 50.0);
        ctrl->DrawFocusRect(30, 30, 90, 70);
        ctrl->DrawDragRect(3, 5, 5, 50, 50, 0, 0, 0, 0);
    }
    ctrl->SetROP2(platform::R2_COPYPEN);
    ASSERT_EQ(ctrl->EndDraw(), 1);
    EXPECT_EQ(ctrl->ScreenImage(), before);

    // The cross-hair and the ruler markers: drawn twice on the picture.
    Put(lumora::dispid::CursorType, Variant(std::int16_t(1)));
    // The cross-hair is now part of the picture, so this copy is the new reference. One toggle
    // must change it and a second must bring it back.
    const QImage withCross = ctrl->ScreenImage().copy();
    ctrl->Canvas()->ToggleCrossHair();
    EXPECT_NE(ctrl->ScreenImage(), withCross);
    ctrl->Canvas()->ToggleCrossHair();
    EXPECT_EQ(ctrl->ScreenImage(), withCross);
    // The device is borrowed and has to be given back with ReleaseWindowDC. Both markers go to the
    // same point, so the second removes the first.
    platform::DrawDevice* dc = ctrl->GetWindowDC();
    ctrl->HRuler()->DrawMarker(dc, QPoint(200, 10));
    ctrl->HRuler()->DrawMarker(dc, QPoint(200, 10));
    ctrl->ReleaseWindowDC(dc);
    EXPECT_EQ(ctrl->ScreenImage(), withCross);
}

// A picture of several MiB (kept in huge pages where the system offers them) follows the window's
// size and is drawn on like a small one; a copy taken of it keeps what it was, also while later
// pictures take the memory of those given up.
TEST_F(ControlFixture, ALargePictureFollowsTheWindowAndIsDrawnOn)
{
    CreateWindow(1200, 900);
    host.show();
    QImage firstShared, firstCopy;
    // At 4 bytes a pixel, 1200 x 900 takes 4,320,000 bytes, 1500 x 1000 takes 6,000,000 and 700 x
    // 500 takes 1,400,000. The first size comes back after a smaller one, so memory given up
    // earlier can be used again.
    const QSize sizes[] = {{1200, 900}, {1500, 1000}, {700, 500}, {1200, 900}, {1300, 950}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        host.resize(size);
        ctrl->Window()->resize(size);
        QApplication::processEvents();
        ctrl->PaintWindow();
        ASSERT_EQ(ctrl->ScreenImage().size(), ctrl->Window()->ClientSize());
        EXPECT_EQ(ctrl->ScreenImage().format(), QImage::Format_RGB32);
        const QImage before = ctrl->ScreenImage().copy();
        // QImage shares its pixels until one side is written to, so this second image refers to
        // the control's own memory, while the copy above it has its own. Drawing on the control
        // must leave the shared image as it was.
        const QImage shared = ctrl->ScreenImage();
        ASSERT_EQ(ctrl->BeginDraw(), 1);
        ctrl->SetROP2(platform::R2_NOT);
        ctrl->DrawRect(10, 10, size.width() - 300, size.height() - 200);
        EXPECT_NE(ctrl->ScreenImage(), before);
        EXPECT_EQ(shared, before);
        // The same rectangle inverted a second time restores the picture, as the comparison after
        // EndDraw shows.
        ctrl->DrawRect(10, 10, size.width() - 300, size.height() - 200);
        ctrl->SetROP2(platform::R2_COPYPEN);
        ASSERT_EQ(ctrl->EndDraw(), 1);
        EXPECT_EQ(ctrl->ScreenImage(), before);
        // Only the first round fills these two. The shared image then outlives four changes of
        // size and is compared with its deep copy at the end.
        if (firstShared.isNull()) {
            firstShared = ctrl->ScreenImage();
            firstCopy = firstShared.copy();
        }
    }
    EXPECT_EQ(firstShared, firstCopy);
}

// A stream whose grid step is a few 1e-308 over a view 100 units from the grid origin: its
// dots once ran far outside the window, tens of millions of them, before the picture appeared.
TEST_F(ControlFixture, AStreamWithATinyGridStepDrawsNoMoreThanTheWindowHolds)
{
    QFile f(QStringLiteral(OSTRA_TEST_DATA_DIR "/graph-control-stream-grid.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The stream is loaded before the window exists, so the tiny step is already in force at the
    // first paint.
    ASSERT_EQ(ctrl->Load(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::uint32_t>(bytes.size())),
              platform::S_OK);
    CreateWindow(240, 180);
    host.show();
    QApplication::processEvents();
    // These two conditions give the test its meaning: with the grid off, or the step replaced by
    // an ordinary one, the count below would be small anyway.
    ASSERT_TRUE(ctrl->Canvas()->GetGridOn());
    ASSERT_LT(ctrl->Canvas()->GetGridX(), 1e-300);
    CountingDevice dc(240, 180);
    const platform::DevRect all{0, 0, 240, 180};
    ctrl->OnDraw(&dc, all, all);
    // The lower bound shows that something was drawn. The upper one is (60 + 4) * (45 + 4) + 1000
    // = 4136 lines.
    EXPECT_GT(dc.lines, 100);
    // Dots at least 4 pixels apart on 240 x 180 pixels, ruler ticks and the cross-hair besides.
    EXPECT_LT(dc.lines, (240 / 4 + 4) * (180 / 4 + 4) + 1000);
}

// A new control whose cursor is not the cross-hair has nothing on its picture before its first
// paint: there is no cross-hair there to remove.
TEST(ControlPaints, ANewPictureHasNoCrossHairBeforeItsPaint)
{
    for (const std::int16_t cursor : {0, 2}) {
        SCOPED_TRACE(cursor);
        CLumoraCtrl* ctrl = new CLumoraCtrl();
        {
            QWidget host;
            // The cursor is set before the window is created, so the window never has a cross-hair
            // to begin with.
            ctrl->SetCursorType(cursor);
            QWidget* wnd = nullptr;
            ASSERT_EQ(ctrl->CreateControlWindow(&host, &wnd), platform::S_OK);
            EXPECT_FALSE(ctrl->Canvas()->GetCrossHair());
            // The bracket gives access to the picture without a paint pass, and the host is never
            // shown, so nothing else paints it either.
            ASSERT_EQ(ctrl->BeginDraw(), 1);
            const QImage picture = ctrl->ScreenImage().copy();
            ASSERT_EQ(ctrl->EndDraw(), 1);
            // The reference has the same size and format as the picture, so the comparison comes
            // down to the pixels.
            QImage white(picture.size(), picture.format());
            white.fill(Qt::white);
            EXPECT_EQ(picture, white);
            ctrl->DestroyControlWindow();
        }
        ctrl->Release();
    }
}

// A resized picture is white wherever no paint pass has drawn: drawn on before its paint (the
// marks inverted on white), painted while the window is hidden (nothing drawn in run mode), or
// shown while a drawing bracket holds it; also where an earlier, larger picture left its memory.
TEST_F(ControlFixture, AResizedPictureIsWhiteUntilAPassDrawsIt)
{
    enum class Step { DrawBeforePaint, PaintHidden, ShowInBracket };
    const struct {
        const char* name;
        Step step;
    } cases[] = {{"shown inside a drawing bracket", Step::ShowInBracket},
                 {"drawn on before its paint", Step::DrawBeforePaint},
                 {"painted while hidden", Step::PaintHidden}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLumoraCtrl* other = new CLumoraCtrl();
        {
            QWidget host;
            QWidget* wnd = nullptr;
            ASSERT_EQ(other->CreateControlWindow(&host, &wnd), platform::S_OK);
            // A large picture painted in colour, given up for a smaller one of the same memory.
            other->SetColorRulerBackground(platform::OleColor{platform::rgb(200, 30, 30)});
            // Neither background is white, so any pixel left over from the large picture would
            // show in the count.
            other->SetColorCanvasBackground(platform::OleColor{platform::rgb(20, 30, 200)});
            host.resize(1200, 900);
            wnd->resize(1200, 900);
            host.show();
            QApplication::processEvents();
            other->PaintWindow();
            // Makes sure that the colour really reached the large picture; without it, finding
            // white later would prove little.
            ASSERT_EQ(other->ScreenImage().pixel(600, 450), qRgb(20, 30, 200));
            // No events are processed after this, so no paint comes between the resize and the
            // step under test. The new picture needs 1100 * 850 * 4 = 3,740,000 bytes and would
            // fit in the 4,320,000 of the old one.
            wnd->resize(1100, 850);
            if (c.step == Step::PaintHidden) host.hide();
            // Points to the picture to be checked: a copy taken inside the bracket, before
            // EndDraw, or the control's own picture for the hidden window.
            const QImage* seen = nullptr;
            QImage shown;
            switch (c.step) {
            case Step::DrawBeforePaint: {
                ASSERT_EQ(other->BeginDraw(), 1);
                other->SetROP2(platform::R2_NOT);
                other->DrawRect(10, 10, 200, 150);
                shown = other->ScreenImage().copy();
                ASSERT_EQ(other->EndDraw(), 1);
                seen = &shown;
                break;
            }
            case Step::PaintHidden:
                other->PaintWindow();
                seen = &other->ScreenImage();
                break;
            case Step::ShowInBracket:
                ASSERT_EQ(other->BeginDraw(), 1);
                shown = other->ScreenImage().copy();
                ASSERT_EQ(other->EndDraw(), 1);
                seen = &shown;
                break;
            }
            ASSERT_EQ(seen->size(), QSize(1100, 850));
            // White, and black only where the filled rectangle was inverted (near the canvas's
            // top left corner).
            const QRect box(0, 0, 300, 220);
            // Each comparison adds 0 or 1. When a rectangle was drawn, pixels within the box count
            // only if black; in the other cases the whole picture counts for white.
            int whiteOutside = 0, blackInside = 0;
            for (int y = 0; y < seen->height(); ++y)
                for (int x = 0; x < seen->width(); ++x) {
                    const QRgb p = seen->pixel(x, y);
                    if (!box.contains(x, y)) whiteOutside += p == qRgb(255, 255, 255);
                    else if (c.step == Step::DrawBeforePaint) blackInside += p == qRgb(0, 0, 0);
                    else whiteOutside += p == qRgb(255, 255, 255);
                }
            if (c.step == Step::DrawBeforePaint) {
                // That is 935,000 - 66,000 = 869,000 white pixels. The rectangle from 10,10 to
                // 200,150 covers 190 * 140 = 26,600, and the bound of 23,400 below leaves room for
                // its edges.
                EXPECT_EQ(whiteOutside, 1100 * 850 - box.width() * box.height());
                EXPECT_GT(blackInside, 180 * 130);
            } else {
                EXPECT_EQ(whiteOutside, 1100 * 850);
            }
            other->DestroyControlWindow();
        }
        other->Release();
    }
}

// Around the canvas and the rulers, the picture has the rulers' background, inside its black
// frame; the canvas has its own background: with both rulers, one, or none.
TEST_F(ControlFixture, PictureAroundCanvasAndRulersHasTheRulerBackground)
{
    CreateWindow(400, 300);
    host.show();
    QApplication::processEvents();
    const platform::ColorRef band = platform::rgb(10, 150, 60), canvas = platform::rgb(250, 240, 200);
    ctrl->SetColorRulerBackground(platform::OleColor{band});
    ctrl->SetColorCanvasBackground(platform::OleColor{canvas});
    // Grid dots would lie within the canvas and be counted as wrong pixels.
    ctrl->SetIsGridOn(false);
    for (const auto& [h, v] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
        SCOPED_TRACE(testing::Message() << "rulers " << h << v);
        ctrl->SetHasHRuler(h);
        ctrl->SetHasVRuler(v);
        // Colours and rulers have changed, so the whole window is marked for drawing and then
        // painted at once, without waiting for the event loop.
        ctrl->InvalidateWindow(true);
        ctrl->PaintWindow();
        const QImage& img = ctrl->ScreenImage();
        const platform::DevRect k = ctrl->Canvas()->GetCanvasRectStored();
        // The right and bottom edges are outside, so neighbouring rectangles do not claim the same
        // pixel.
        auto inside = [](const platform::DevRect& r, int x, int y) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        };
        int aroundPixels = 0, wrong = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // Each ruler is left out with one more pixel on every side, for its frame, and
                // only while it is shown.
                if ((h && inside(ctrl->HRuler()->GetRulerRect().inflated(1), x, y)) ||
                    (v && inside(ctrl->VRuler()->GetRulerRect().inflated(1), x, y)))
                    continue;
                const QRgb p = img.pixel(x, y);
                // The canvas is tested before the outer frame because without rulers it fills the
                // whole client area, and its border then lies on the picture's edge.
                if (inside(k.inflated(-1), x, y)) {
                    wrong += p != platform::toQColor(canvas).rgb();
                } else if (inside(k, x, y)) {
                    continue;  // the canvas border
                } else if (x == 0 || y == 0 || x == img.width() - 1 || y == img.height() - 1) {
                    wrong += p != qRgb(0, 0, 0);
                } else {
                    ++aroundPixels;
                    wrong += p != platform::toQColor(band).rgb();
                }
            }
        EXPECT_EQ(wrong, 0);
        // Only with both rulers is there sure to be an area around them. The count shows that the
        // loop really compared such pixels.
        if (h && v) {
            EXPECT_GT(aroundPixels, 100);  // the corner between the rulers
        }
    }
}

// Each ruler band of the painted picture is what the ruler draws over it again on its own (band,
// frame, ticks, labels, then the marker): at window sizes, with colours that tell the fills
// apart, with one ruler or both.
TEST_F(ControlFixture, RulerBandsOfThePictureAreTheRulersOwnDrawing)
{
    const struct {
        const char* name;
        QSize size;
        bool h, v;
        platform::ColorRef band, ticks;
    } cases[] = {
        {"both rulers", {400, 300}, true, true, platform::rgb(10, 150, 60), platform::rgb(250, 250, 0)},
        {"large window", {1100, 760}, true, true, platform::rgb(200, 200, 200), platform::rgb(0, 0, 0)},
        {"horizontal ruler alone", {520, 330}, true, false, platform::rgb(90, 10, 160), platform::rgb(255, 255, 255)},
        {"vertical ruler alone", {330, 520}, false, true, platform::rgb(255, 0, 0), platform::rgb(0, 0, 255)},
        {"narrow window", {60, 47}, true, true, platform::rgb(30, 30, 30), platform::rgb(240, 128, 0)},
    };
    CreateWindow(400, 300);
    host.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One window goes through all the cases, so each also follows from the state the last one
        // left. In the narrow case the vertical band's 40 pixels leave only 20 of the 60 for the
        // canvas.
        host.resize(c.size);
        ctrl->Window()->resize(c.size);
        QApplication::processEvents();
        ctrl->SetColorRulerBackground(platform::OleColor{c.band});
        ctrl->SetColorRulerForeground(platform::OleColor{c.ticks});
        ctrl->SetHasHRuler(c.h);
        ctrl->SetHasVRuler(c.v);
        ctrl->InvalidateWindow(true);
        ctrl->PaintWindow();
        const QImage painted = ctrl->ScreenImage().copy();
        QImage redrawn = painted.copy();
        {
            // The device lives in its own block, so it has finished with the image before the two
            // pictures are compared.
            platform::QPainterDrawDevice dc(&redrawn, false, 96, 96);
            const QPoint ch = ctrl->Canvas()->GetCrossHairPos();
            for (CRuler* r : {c.h ? ctrl->HRuler() : nullptr, c.v ? ctrl->VRuler() : nullptr}) {
                if (!r) continue;
                // The band is drawn first and covers the marker already in the copy. The marker
                // inverts what lies under it, so on a band that was not fully redrawn it would
                // remove itself and the images would differ.
                r->DrawRuler(&dc);
                r->DrawMarker(&dc, ch);
            }
        }
        EXPECT_EQ(painted, redrawn);
    }
}

// A host that changes the control while it paints its own window, just before the control's
// window (its child) is painted in the same pass, sees the change in that pass and no second
// paint; a change after the paint is painted again.
TEST(ControlPaints, ChangedWhileTheHostPaintsIsPaintedOnceInThatPass)
{
    struct Host : QWidget {
        std::function<void()> onPaint;
        void paintEvent(QPaintEvent*) override
        {
            if (onPaint) onPaint();
        }
    };
    // Counts the paint events sent to the control's window. Returning false lets each event go on
    // to the window, so the counting does not change what is painted.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    };
    CLumoraCtrl* ctrl = new CLumoraCtrl();
    {
        Host host;
        QWidget* wnd = nullptr;
        ASSERT_EQ(ctrl->CreateControlWindow(&host, &wnd), platform::S_OK);
        host.resize(500, 400);  // the host paints around the control
        wnd->resize(400, 300);
        PaintCounter counter;
        wnd->installEventFilter(&counter);
        // The handler works once: its last statement clears the function that holds it, so later
        // paints of the host leave the control alone. Nothing may follow that statement, as it
        // destroys the running lambda.
        host.onPaint = [&] {
            ctrl->SetIsYReversed(true);
            ctrl->ZoomLimits();
            host.onPaint = nullptr;
        };
        host.show();
        // Several rounds give a repaint requested during the first one time to arrive, so an
        // unwanted second paint would be counted.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(counter.paints, 1);
        EXPECT_TRUE(ctrl->VRuler()->GetRulerReversed());

        const QImage before = ctrl->ScreenImage().copy();
        // The change comes after the paint, so exactly one more paint is due, which brings the
        // total to 2.
        ctrl->SetIsYReversed(false);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(counter.paints, 2);
        EXPECT_NE(ctrl->ScreenImage(), before);  // the vertical ruler's labels run the other way
        ctrl->DestroyControlWindow();
    }
    ctrl->Release();
}

TEST_F(ControlFixture, EventsOfWindowCreationAndDestruction)
{
    CreateWindow();
    // The fixture connects the sink in its constructor, before any window exists, so the Create
    // event can be counted. ViewChanged has only a lower bound, because resizing the window may
    // fire it too.
    EXPECT_EQ(sink.counts[lumora::eventid::Create], 1);
    EXPECT_GE(sink.counts[lumora::eventid::ViewChanged], 1);
    EXPECT_EQ(ctrl->DestroyControlWindow(), platform::S_OK);
    EXPECT_EQ(sink.counts[lumora::eventid::Destroy], 1);
    // Destroying a window that is already gone is no error; S_FALSE says that there was nothing to
    // do.
    EXPECT_EQ(ctrl->DestroyControlWindow(), platform::S_FALSE);
}

TEST_F(ControlFixture, ZoomStackStopsAtItsLimit)
{
    CreateWindow();
    // Eleven zooms with widths of 100, 99 and so on down to 90. The stack stops at ten entries,
    // but the eleventh zoom still takes effect, which the view's width of about 90 shows.
    for (int i = 0; i < 11; ++i) ctrl->ZoomInRect(0.0, 0.0, 100.0 - i, 50.0);
    EXPECT_EQ(ctrl->GetZoomStackDepth(), 10);
    EXPECT_NEAR(ctrl->GetWViewRight() - ctrl->GetWViewLeft(), 90.0, 1.0);
    const int zooms = sink.counts[lumora::eventid::AfterZoom];
    // With the stack emptied there is no view to return to, so ZoomOut must not fire AfterZoom.
    ctrl->ZoomClearStack();
    ctrl->ZoomOut();  // empty: nothing happens
    EXPECT_EQ(sink.counts[lumora::eventid::AfterZoom], zooms);
}
