// The control's input and output: rubber-band zoom and scrolling with their event orders, the
// zoom stack, render requests into a printer-like image, printing, and the DXF export of the
// demo picture.
#include "common/ExternalReaders.h"
#include "graphctl/CLumoraCtrl.h"
#include "graphctl/CLumoraWnd.h"
#include "graphctl/LumoraMembers.h"
#include "graphctl/demo/DemoPicture.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "platform/gui/QPainterDrawDevice.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/RenderEvent.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

// gtest finds this overload by argument-dependent lookup. QString is a global type, so the
// function must stay in the global namespace; inside the unnamed one below it would not be found
// and a failed comparison would print less readably.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using platform::HRESULT;
using platform::InvokeKind;
using platform::Variant;

namespace {

// Maps event ids to names by expanding the LUMORA_EVENTS list, so an event added to that list gets
// its name here without an edit. The map is built at the first call and shared afterwards.
const std::map<platform::DispId, QString>& EventNames()
{
    static const std::map<platform::DispId, QString> names = {
#define E(id, name, params, args) {id, QStringLiteral(#name)},
        LUMORA_EVENTS(E)
#undef E
    };
    return names;
}

// Records the events in order and runs the host's Paint handler.
struct LogSink : platform::IDispatch {
    QStringList log;
    // Runs synchronously inside Invoke, so the locals it captures by reference must live as long
    // as the output pass that fires Paint. Empty by default, which makes Paint a logged event and
    // nothing more.
    std::function<void()> onPaint;

    // Answers whatever interface is asked for with the sink itself, without looking at the id.
    HRESULT QueryInterface(const platform::Guid&, void** out) override
    {
        *out = this;
        return platform::S_OK;
    }
    // The counts are constants because the sink is a member of the fixture: its lifetime follows
    // the fixture, and a Release by the control must not delete it.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    HRESULT GetIdOfName(const char*, platform::DispId*) override { return platform::E_NOTIMPL; }
    // Logs the name before running the handler, so a Paint handler that throws still leaves its
    // event in the log. The at() call throws for an id outside LUMORA_EVENTS instead of logging an
    // empty name.
    HRESULT Invoke(platform::DispId id, InvokeKind, const Variant*, int, Variant*) override
    {
        log << EventNames().at(id);
        if (id == lumora::eventid::Paint && onPaint) onPaint();
        return platform::S_OK;
    }
    // The events after the last one of the given name, without mouse moves.
    QStringList Since(const QString& name) const
    {
        QStringList out;
        for (int i = log.lastIndexOf(name) + 1; i < log.size(); ++i)
            if (log[i] != "MouseMove") out << log[i];
        return out;
    }
};

// Holds a control with the sink connected but no window yet; a test that needs the window calls
// Create first. The control is reference counted and is given up with Release, while sink and host
// are plain members.
struct IoFixture : ::testing::Test {
    CLumoraCtrl* ctrl = new CLumoraCtrl();
    LogSink sink;
    // Filled by Advise and handed back to Unadvise to end this one connection.
    std::uint32_t cookie = 0;
    QWidget host;
    // Null until Create succeeds. The host is the parent given to CreateControlWindow.
    CLumoraWnd* wnd = nullptr;

    IoFixture() { ctrl->Advise(&sink, &cookie); }
    // The body runs before the members are destroyed, so the control is disconnected while the
    // sink still exists.
    ~IoFixture() override
    {
        ctrl->Unadvise(cookie);
        ctrl->Release();
        // The printer settings are free functions, not fixture state, and would outlast the test.
        // Resetting them here also covers a test that was left early by a failed ASSERT.
        platform::setNoPrinterForTests(false);
        platform::setPrintDialogHandler(nullptr);
        platform::setPdfPrinterOutput({});
    }
    // Brings the control to a known start: a 440 × 340 window, limits 0 to 10 by 0 to 7, the whole
    // limits in view, an empty zoom stack and an empty log. A failed ASSERT returns from this
    // function but not from the calling test, and wnd then stays null.
    void Create(bool show = true)
    {
        QWidget* w = nullptr;
        ASSERT_EQ(ctrl->CreateControlWindow(&host, &w), platform::S_OK);
        wnd = static_cast<CLumoraWnd*>(w);
        host.resize(440, 340);
        wnd->setGeometry(0, 0, 440, 340);
        if (show) {
            host.show();
            // Delivers the pending show and resize events now, so the limits are set on a window
            // that has its final size.
            QApplication::processEvents();
        }
        ctrl->SetWLimitsLeft(0);
        ctrl->SetWLimitsTop(0);
        ctrl->SetWLimitsRight(10);
        ctrl->SetWLimitsBottom(7);
        ctrl->ZoomLimits();
        // Lets the tests count the stack depth from 0.
        ctrl->ZoomClearStack();
        QApplication::processEvents();
        // Must come last, after the events have been processed; otherwise the events of the set-up
        // would turn up in the exact log comparisons.
        sink.log.clear();
    }
    // Turns a fraction of the canvas into window pixels, cutting off the decimals. With a canvas
    // that starts at (40, 20) and measures 400 × 320, the fractions (0.2, 0.2) give (40 + 80, 20 +
    // 64) = (120, 84).
    QPoint CanvasPoint(double fx, double fy) const
    {
        const platform::DevRect k = ctrl->Canvas()->GetCanvasRect();
        return QPoint(k.left + static_cast<int>(fx * k.width()), k.top + static_cast<int>(fy * k.height()));
    }
};

}  // namespace

// Create is left out on purpose here: without a window the output members answer with -1, a null
// handle or false, and fire no event.
TEST_F(IoFixture, NeutralResultsOfOutputMembersBeforeTheWindow)
{
    EXPECT_EQ(ctrl->SetPrintScaleXm(50), -1.0);
    EXPECT_EQ(ctrl->GetPrintScaleYm(), -1.0);
    EXPECT_EQ(ctrl->SetPrintScaling(1), -1);
    EXPECT_EQ(ctrl->GetPrintScaling(), -1);
    double v[49];
    std::int16_t n = 0;
    EXPECT_EQ(ctrl->SetNiceScales(v, 3), -1);
    EXPECT_EQ(ctrl->GetNiceScales(v, &n), -1);
    EXPECT_EQ(ctrl->GetPrintScaleMinXm(platform::OleHandle{}, 0, 0, 10, 10, true), -1.0);
    EXPECT_EQ(ctrl->GetHDCCanvas().value, 0);
    EXPECT_FALSE(ctrl->IsDXFWriting());
    EXPECT_FALSE(ctrl->Print(false));
    QTemporaryDir dir;
    EXPECT_EQ(ctrl->DXFWriteFile(platform::OleHandle{}, dir.filePath("x.dxf")), -1);
    // The refusal must come before the file is created, so that no empty file stays behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.dxf")));
    EXPECT_TRUE(sink.log.isEmpty());
}

// Follows one zoom from arming to release, then the two variations: a band that is too small and a
// cancel with the right button. The depth carries over between the parts, so their order matters.
TEST_F(IoFixture, RubberBandZoomFiresViewChangedAfterZoomPaintMouseUp)
{
    Create();
    ctrl->SetHScrollBarState(2);  // no scroll bars: no resize events in between
    ctrl->SetVScrollBarState(2);
    const CWorldRect before = ctrl->Canvas()->GetView();
    ctrl->ZoomRect();
    // Arming alone already fires ViewChanged, although the view has not moved. That is why the
    // later parts clear the log after ZoomRect.
    EXPECT_EQ(sink.log, QStringList{"ViewChanged"});
    const QPoint a = CanvasPoint(0.2, 0.2), b = CanvasPoint(0.6, 0.5);
    QTest::mousePress(wnd, Qt::LeftButton, {}, a);
    QTest::mouseMove(wnd, b);
    EXPECT_TRUE(ctrl->GetIsMouseBusy());
    // Drops the events of press and move, so the comparison below covers the release alone.
    sink.log.clear();
    QTest::mouseRelease(wnd, Qt::LeftButton, {}, b);
    EXPECT_EQ(sink.log, (QStringList{"ViewChanged", "AfterZoom", "Paint", "MouseUp", "Click"}));
    // The release has pushed the earlier view, which is what lets ZoomOut bring x1 back and return
    // the depth to 0.
    EXPECT_EQ(ctrl->GetZoomStackDepth(), 1);
    EXPECT_FALSE(ctrl->GetIsMouseBusy());
    EXPECT_LT(ctrl->Canvas()->GetView().Width(), before.Width());
    ctrl->ZoomOut();
    EXPECT_DOUBLE_EQ(ctrl->Canvas()->GetView().x1, before.x1);
    EXPECT_EQ(ctrl->GetZoomStackDepth(), 0);

    // A band below 5 × 5 pixels still pushes and fires, and keeps the view.
    ctrl->ZoomRect();
    QTest::mousePress(wnd, Qt::LeftButton, {}, a);
    sink.log.clear();
    QTest::mouseRelease(wnd, Qt::LeftButton, {}, a + QPoint(2, 2));
    // Compares the first three events and leaves the mouse events after them out of it.
    EXPECT_EQ(sink.log.mid(0, 3), (QStringList{"ViewChanged", "AfterZoom", "Paint"}));
    EXPECT_EQ(ctrl->GetZoomStackDepth(), 1);
    EXPECT_DOUBLE_EQ(ctrl->Canvas()->GetView().x1, before.x1);

    // A right-button release cancels an armed zoom: AfterZoom, no push.
    ctrl->ZoomRect();
    sink.log.clear();
    QTest::mouseClick(wnd, Qt::RightButton, {}, a);
    EXPECT_EQ(sink.log, (QStringList{"MouseDown", "AfterZoom", "MouseUp"}));
    EXPECT_TRUE(ctrl->IsZoomCanceled());
    // Still the one entry pushed by the small band above; the cancelled zoom added none.
    EXPECT_EQ(ctrl->GetZoomStackDepth(), 1);
}

TEST_F(IoFixture, ZoomStackStopsAtTenAndZoomOutOnEmptyStackDoesNothing)
{
    Create();
    // Eleven zooms, each shifted by 0.1. The last has i = 10 and runs from x = 2 to 6, centre 4; a
    // view that had stayed at the tenth would have its centre at 3.9.
    for (int i = 0; i < 11; ++i) ctrl->ZoomInRect(1 + 0.1 * i, 1, 5 + 0.1 * i, 4);
    EXPECT_EQ(ctrl->GetZoomStackDepth(), 10);
    const CWorldRect v = ctrl->Canvas()->GetView();
    EXPECT_NEAR((v.x1 + v.x2) / 2, (2.0 + 6.0) / 2, 1e-9);  // the eleventh still shows its rectangle
    ctrl->ZoomClearStack();
    // Cleared after ZoomClearStack, so the empty log says something about ZoomOut alone.
    sink.log.clear();
    ctrl->ZoomOut();
    EXPECT_TRUE(sink.log.isEmpty());
    EXPECT_DOUBLE_EQ(ctrl->Canvas()->GetView().x1, v.x1);
}

// Outside the canvas the world position is reported as -1, which lies outside the limits 0 to 10
// and 0 to 7 and so can't be mistaken for a position in the picture.
TEST_F(IoFixture, ClickOutsideTheCanvasGivesMousePositionOutsideTheLimits)
{
    Create();
    QTest::mouseClick(wnd, Qt::LeftButton, {}, QPoint(5, 5));  // the ruler corner
    EXPECT_DOUBLE_EQ(ctrl->GetWMouseLocationX(), -1.0);
    EXPECT_DOUBLE_EQ(ctrl->GetWMouseLocationY(), -1.0);
    const QPoint p = CanvasPoint(0.5, 0.5);
    QTest::mouseClick(wnd, Qt::LeftButton, {}, p);
    const platform::DevRect k = ctrl->Canvas()->GetCanvasRect();
    // The screen position counts from the left edge of the canvas, not of the window, hence the
    // subtraction of k.left. ScreenToWorldX expects the same kind of coordinate.
    EXPECT_EQ(ctrl->GetSMouseLocationX(), p.x() - k.left);
    EXPECT_NEAR(ctrl->GetWMouseLocationX(), ctrl->ScreenToWorldX(p.x() - k.left), 1e-9);
}

TEST_F(IoFixture, ScrollNotificationsFireBeforeViewChangedAfter)
{
    Create();
    // The view must be smaller than the limits, or there would be nothing to scroll.
    ctrl->ZoomInRect(2, 2, 4, 3);
    for (auto action : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderPageStepSub,
                        QAbstractSlider::SliderMove}) {
        sink.log.clear();
        // Goes through the real scroll bar, so the connection from the bar to the control is
        // covered too, unlike the direct OnScroll calls below.
        wnd->VScrollBar()->triggerAction(action);
        EXPECT_EQ(sink.log, (QStringList{"BeforeScroll", "ViewChanged", "AfterScroll"})) << action;
    }
    sink.log.clear();
    ctrl->OnScroll(false, 8, 0);  // end of scrolling: nothing scrolled, same events
    EXPECT_EQ(sink.log, (QStringList{"BeforeScroll", "ViewChanged", "AfterScroll"}));
    // Read after the end-of-scrolling call, so the difference measured below comes from the one
    // line step. A step is 1 % of the height 7, thus 0.07.
    const double y1 = ctrl->Canvas()->GetView().y1;
    ctrl->OnScroll(true, 1, 0);  // one line down: +1 % of the limits height (y down)
    EXPECT_NEAR(ctrl->Canvas()->GetView().y1, y1 + 0.07, 1e-9);
}

// The window's scroll bars appear at its bottom and right edge when the view is smaller than the
// limits, take the place of the picture there, scroll the view when clicked, and go again.
TEST_F(IoFixture, ScrollBarsShowScrollAndHide)
{
    Create();
    // Counts the visible bars among the children of the window rather than asking the two known
    // ones, so a stray extra bar would be noticed.
    auto shown = [this] {
        int n = 0;
        for (const QScrollBar* b : wnd->findChildren<QScrollBar*>()) n += b->isVisible();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(ctrl->ScreenImage().size(), QSize(440, 340));
    ctrl->ZoomInRect(2, 2, 4, 3);
    QApplication::processEvents();
    ASSERT_EQ(shown(), 2);
    QScrollBar* h = wnd->HScrollBar();
    QScrollBar* v = wnd->VScrollBar();
    EXPECT_TRUE(h->isVisible());
    EXPECT_TRUE(v->isVisible());
    // The thickness depends on the widget style, so it is read from the bar. The expected
    // rectangles are then derived from it and the 440 × 340 window.
    const int extent = h->height();
    EXPECT_EQ(h->geometry(), QRect(0, 340 - extent, 440 - v->width(), extent));
    EXPECT_EQ(v->geometry(), QRect(440 - v->width(), 0, v->width(), 340 - extent));
    ctrl->PaintWindow();
    // The picture gives up the strips under the bars: its image shrinks by the width of one and
    // the height of the other.
    EXPECT_EQ(ctrl->ScreenImage().size(), QSize(440 - v->width(), 340 - extent));
    // The square between the bars shows the window's colour, not what the memory held.
    const QImage shot = wnd->grab().toImage();
    const QColor window = wnd->palette().color(QPalette::Window);
    // The two points are the first pixel of the square, where both bars end, and the last pixel of
    // the window.
    for (const QPoint corner : {QPoint(440 - v->width(), 340 - extent), QPoint(439, 339)})
        EXPECT_EQ(shot.pixelColor(corner), window) << corner.x() << "," << corner.y();

    struct Click {
        const char* name;
        bool vertical;
    } clicks[] = {{"right part of the horizontal bar", false}, {"lower part of the vertical bar", true}};
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        const CWorldRect before = ctrl->Canvas()->GetView();
        sink.log.clear();
        QScrollBar* bar = c.vertical ? v : h;
        // The zoomed rectangle ends before the middle of the limits, at 4 of 10 across and 3 of 7
        // down. A click at three quarters of the bar therefore lands beyond the thumb and must
        // raise the start of the view.
        const QPoint at = c.vertical ? QPoint(bar->width() / 2, bar->height() * 3 / 4)
                                     : QPoint(bar->width() * 3 / 4, bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        const CWorldRect after = ctrl->Canvas()->GetView();
        EXPECT_GT(c.vertical ? after.y1 : after.x1, c.vertical ? before.y1 : before.x1);
        EXPECT_TRUE(sink.log.contains("ViewChanged"));
    }
    // With the whole limits in view again there is nothing to scroll, so both bars must go.
    ctrl->ZoomLimits();
    QApplication::processEvents();
    EXPECT_EQ(shown(), 0);
}

TEST_F(IoFixture, ThumbAtZeroShowsTheTopOfTheLimits)
{
    Create();
    struct Row {
        const char* name;
        bool yUp;
    } rows[] = {{"y down: view at limits y1", false}, {"y up: view at limits y2", true}};
    for (const Row& r : rows) {
        // With y up the top of the limits is their y2 = 7, with y down their y1 = 0. The same
        // thumb position must lead to the top in both cases.
        ctrl->SetIsYReversed(r.yUp);
        // Zooms in anew for each row, so the view starts away from the top and the scroll has
        // something to do.
        ctrl->ZoomInRect(2, 2, 4, 3);
        ctrl->OnScroll(true, 5, 0);
        // The canvas scrolls by whole pixels.
        const CWorldRect v = ctrl->Canvas()->GetView();
        const double pixel = ctrl->ScreenToWorldDy(1);
        if (r.yUp)
            EXPECT_NEAR(v.y2, 7.0, pixel) << r.name;
        else
            EXPECT_NEAR(v.y1, 0.0, pixel) << r.name;
    }
}

// Sends a render request for a part of a page and looks at the canvas from inside Paint, since the
// output's origin and the printing state hold just for the duration of the pass.
TEST_F(IoFixture, RenderRequestPlacesRulersAndCanvasOnTheTarget)
{
    Create();
    QImage page(3000, 2500, QImage::Format_RGB32);
    page.fill(Qt::white);
    // 23622 per metre × 0.0254 gives 599.9988, which is 600 per inch when rounded and matches the
    // values given to the device below.
    page.setDotsPerMeterX(23622);  // 600 per inch
    page.setDotsPerMeterY(23622);
    platform::QPainterDrawDevice dc(&page, true, 600, 600);
    // Starts at (100, 50) and not at the page's corner, so an origin that ignored the target would
    // show. With rulers at the left and top, 165 pixels each, the canvas starts at (100 + 165, 50
    // + 165) = (265, 215).
    const platform::DevRect target{100, 50, 2900, 2450};
    struct Row {
        const char* name;
        std::int16_t placement;
        QPoint origin;
    } rows[] = {
        {"no rulers", 0, {100, 50}},
        {"left and top: 165 pixels each", 1, {265, 215}},
        {"left and bottom", 2, {265, 50}},
        {"top only", 4, {100, 215}},
    };
    for (const Row& r : rows) {
        ctrl->SetPrintRuler(r.placement);
        QPoint origin;
        bool printing = false;
        sink.onPaint = [&] {
            origin = ctrl->Canvas()->GetCanvasOrigin();
            printing = ctrl->IsPrinting();
        };
        sink.log.clear();
        platform::RenderEvent ev(&dc, target);
        // sendEvent delivers at once, so the pass is over and origin and printing are filled when
        // the next line runs.
        QApplication::sendEvent(wnd, &ev);
        EXPECT_EQ(sink.log, QStringList{"Paint"}) << r.name;
        EXPECT_EQ(origin, r.origin) << r.name;
        EXPECT_TRUE(printing) << r.name;
        EXPECT_FALSE(ctrl->IsPrinting()) << r.name;
    }
    // The screen state comes back.
    EXPECT_EQ(ctrl->Canvas()->GetResolutionX(), ctrl->WindowLogPixelsX());
    EXPECT_EQ(ctrl->Canvas()->GetCanvasRect(), (platform::DevRect{40, 20, ctrl->ClientRect().right, ctrl->ClientRect().bottom}));
}

TEST_F(IoFixture, PrintBehaviourAndInvalidLimits)
{
    // Hidden, so that the behaviour "only visible" has a reason to leave the picture out.
    Create(false);  // a hidden control
    platform::RecordingDrawDevice dc(2000, 2000, 600, 600, false);  // marked as a printer's for the request
    const platform::DevRect target{0, 0, 2000, 2000};
    struct Row {
        const char* name;
        std::int16_t behaviour;
        bool paint;
    } rows[] = {{"always", 0, true}, {"never", 1, false}, {"only visible", 2, false}};
    for (const Row& r : rows) {
        ctrl->SetPrintBehaviour(r.behaviour);
        sink.log.clear();
        ctrl->RenderRequest(&dc, target);
        EXPECT_EQ(sink.log.contains("Paint"), r.paint) << r.name;
    }
    ctrl->SetPrintBehaviour(0);
    // The right limit -5 now lies below the left limit 0. The request then fires no Paint, but
    // still fills and frames its area.
    ctrl->SetWLimitsRight(-5);  // right <= left
    sink.log.clear();
    // Throws away what the rows above recorded; their fills and frames could otherwise satisfy the
    // checks below.
    dc.clear();
    ctrl->RenderRequest(&dc, target);
    EXPECT_FALSE(sink.log.contains("Paint"));
    EXPECT_FALSE(dc.list("FillRect").isEmpty());
    EXPECT_FALSE(dc.list("FrameRect").isEmpty());
}

// Covers two ways in which Print gives up and returns false: no printer at all, and a print dialog
// that is cancelled.
TEST_F(IoFixture, PrintRefusesWithoutPrinterOrWhenCancelled)
{
    Create();
    platform::setNoPrinterForTests(true);
    EXPECT_FALSE(ctrl->Print(false));
    platform::setNoPrinterForTests(false);
    // Takes the place of the dialog; returning false stands for Cancel. Print(true) is needed to
    // reach it, since Print(false) asks nothing.
    platform::setPrintDialogHandler([](QPrinter&, QWidget*) { return false; });
    sink.log.clear();
    EXPECT_FALSE(ctrl->Print(true));
    EXPECT_FALSE(sink.log.contains("Paint"));
}

TEST_F(IoFixture, PrintToTheBuiltInPdfPrinter)
{
    // Print(false) uses the default printer. Where the system has its own, that need not be the
    // built-in one, and the page might really be printed.
    if (platform::printerNames() != QStringList{QString::fromUtf8(platform::kPdfPrinterName)})
        GTEST_SKIP() << "the system has printers of its own";
    Create();
    QTemporaryDir dir;
    platform::setPdfPrinterOutput(dir.filePath("page.pdf"));
    sink.onPaint = [&] { lumora::DrawDemoPicture(*ctrl); };
    ASSERT_TRUE(ctrl->Print(false));
    EXPECT_TRUE(sink.log.contains("Paint"));
    QFile f(dir.filePath("page.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file starts with these five characters, so a created but empty file does not pass.
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    f.close();

    // A print to a file never replaces one: without a dialog it takes a fresh name and says which.
    for (const char* name : {"page.pdf", "page (2).pdf"}) {
        // Occupies the first two names with known content. The next free name is then "page
        // (3).pdf", and an overwritten file would no longer read "keep".
        QFile keep(dir.filePath(name));
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly | QIODevice::Truncate));
        keep.write("keep");
    }
    // Must exist before Print is called, so that it receives the message about the fresh name.
    platform::TScriptedMessageBoxes boxes;
    ASSERT_TRUE(ctrl->Print(false));
    for (const char* name : {"page.pdf", "page (2).pdf"}) {
        QFile kept(dir.filePath(name));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("keep")) << name;
    }
    QFile fresh(dir.filePath("page (3).pdf"));
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fresh.read(5).startsWith("%PDF-"));
    // One message and no more, checked before the index [0] below is used.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("page (3).pdf"), std::string::npos);
}

namespace {

// Lines of one entity of a DXF file (from its 0 line to the next 0 line), by handle.
QStringList EntityByHandle(const QStringList& lines, const QString& handle)
{
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == "  5" && lines[i + 1] == handle) {
            // The pair just before the handle is the 0 line with the entity's type, hence i - 2.
            // From there the end moves in steps of two, from code to code, so a value that happens
            // to read "  0" does not end the entity. A handle at i = 2 gives start 0 and a first
            // end of 4.
            int start = i - 2, end = i + 2;
            while (end + 1 < lines.size() && lines[end] != "  0") end += 2;
            return lines.mid(start, end - start);
        }
    }
    return {};
}

}  // namespace

// Exports the demo picture and compares chosen entities line by line. They are looked up by fixed
// handles, so a change in what the picture draws, or in which order, can require new handles in
// the table.
TEST_F(IoFixture, DemoPictureAsDxf)
{
    Create();
    ctrl->SetIsYReversed(true);
    QTemporaryDir dir;
    const QString path = dir.filePath("demo.dxf");
    int paints = 0;
    bool writing = false;
    double textHeight = 0;
    sink.onPaint = [&] {
        ++paints;
        writing = ctrl->IsDXFWriting();
        // Measured inside the pass, with the font then in force; the text entity below must carry
        // this same height.
        textHeight = ctrl->WGetTextHeight("F = 10 kN");
        lumora::DrawDemoPicture(*ctrl);
    };
    ASSERT_EQ(ctrl->DXFWriteFile(platform::OleHandle{}, path), 0);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(writing);
    EXPECT_FALSE(ctrl->IsDXFWriting());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file ends with a line break, so the split leaves one empty string at the end, which the
    // check of the last five lines expects.
    QStringList lines = QString::fromLatin1(f.readAll()).split("\r\n");
    // The lines that the compared entities share after their handle. It ends with group code 62,
    // the colour, so the first string each row adds after it is the colour number.
    const QStringList head = {"100", "AcDbEntity", "  8", "LAYER_1", " 62"};
    struct Row {
        const char* name;
        const char* handle;
        QStringList expected;
    } rows[] = {
        {"first line, blue", "C8",
         QStringList{"  0", "LINE", "  5", "C8"} + head +
             QStringList{"172", "100", "AcDbLine", " 10", "2.000000", " 20", "1.000000", " 30", "0.000000", " 11",
                         "2.000000", " 21", "5.000000", " 31", "0.000000"}},
        {"support triangle, green", "CB",
         QStringList{"  0", "POLYLINE", "  5", "CB"} + head + QStringList{"94", "100", "AcDb2dPolyline", " 66", "1", "70", "9"}},
        {"moment arc: end angle first", "D8",
         QStringList{"  0", "ELLIPSE", "  5", "D8"} + head +
             QStringList{"12", "100", "AcDbEllipse", " 10", "8.000000", " 20", "5.000000", " 30", "0.000000", " 11",
                         "0.600000", " 21", "0.000000", " 31", "0.000000", "40", "1.00000000", "41", "1.57079633",
                         "42", "0.00000000"}},
        {"pie radial to the centre", "DA",
         QStringList{"  0", "LINE", "  5", "DA"} + head +
             QStringList{"214", "100", "AcDbLine", " 10", "1.600000", " 20", "5.800000", " 30", "0.000000", " 11",
                         "1.000000", " 21", "5.800000", " 31", "0.000000"}},
        {"circle", "DC",
         QStringList{"  0", "CIRCLE", "  5", "DC"} + head +
             QStringList{"214", "100", "AcDbCircle", " 10", "5.000000", " 20", "3.000000", " 30", "0.000000", "40",
                         "0.500000"}},
        {"rectangle as lines", "DD",
         QStringList{"  0", "LINE", "  5", "DD"} + head +
             QStringList{"214", "100", "AcDbLine", " 10", "8.800000", " 20", "0.500000", " 30", "0.000000", " 11",
                         "8.800000", " 21", "1.500000", " 31", "0.000000"}},
        {"text centred at its top", "E6",
         QStringList{"  0", "TEXT", "  5", "E6"} + head +
             QStringList{"0", "100", "AcDbText", " 10", "5.000000", " 20", "6.950000", " 30", "0.000000", " 11",
                         "5.000000", " 21", "6.950000", " 31", "0.000000", "1", "F = 10 kN", "40",
                         QString::number(textHeight, 'f', 6), "41", "0.500000", "50",
                         "0.000000", "72", "1", "73", "3"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(EntityByHandle(lines, r.handle).join('|').toStdString(), r.expected.join('|').toStdString()) << r.name;
    // Sized points are points at the pixel they were drawn at.
    const QStringList point = EntityByHandle(lines, "E1");
    ASSERT_GE(point.size(), 16);
    EXPECT_EQ(point[1], "POINT");
    // The point went through whole pixels on its way to the file, so x may be off by up to one
    // pixel in world units.
    EXPECT_NEAR(point[13].toDouble(), 2.0, ctrl->ScreenToWorldDx(1));
    EXPECT_EQ(lines.mid(lines.size() - 5), (QStringList{"  0", "ENDSEC", "  0", "EOF", ""}));

    // An uncreatable file: -1 and no Paint.
    paints = 0;
    EXPECT_EQ(ctrl->DXFWriteFile(platform::OleHandle{}, dir.filePath("no/such/folder.dxf")), -1);
    EXPECT_EQ(paints, 0);
}

// Has an independent reader judge the file, which covers the structure as a whole where the test
// above compares single entities. It is skipped where that reader is not installed.
TEST_F(IoFixture, DemoDxfPassesTheAuditOfEzdxf)
{
    if (readers::PythonWithEzdxf().isEmpty()) GTEST_SKIP() << "python3-ezdxf is not installed";
    Create();
    ctrl->SetIsYReversed(true);
    QTemporaryDir dir;
    const QString path = dir.filePath("demo.dxf");
    sink.onPaint = [&] {
        lumora::DrawDemoPicture(*ctrl);
        // The pixel forms and the sound cases as well.
        ctrl->DrawArc(10, 10, 60, 90, 60, 50, 35, 10);
        ctrl->DrawRoundedRect(100, 100, 200, 160, 20, 10);
        // Shapes without an area: this oval has no width, the next has neither width nor height.
        // The file must stay valid with them.
        ctrl->WDrawOval(1, 1, 1, 3);
        ctrl->WDrawOval(3, 3, 3, 3);
        ctrl->WDrawArc(4, 1, 5, 3, 5, 2, 4.5, 3);
        ctrl->WDrawArrow(1, 1, 2, 0.5, 0.3, 0.4, 7, QStringLiteral("pijl"));
    };
    ASSERT_EQ(ctrl->DXFWriteFile(platform::OleHandle{}, path), 0);
    const auto audit = readers::AuditDxf(path);
    // Covers both a missing result and one that reports an error; the message text is read just
    // when there is a result.
    ASSERT_TRUE(audit && audit->error.isEmpty()) << (audit ? audit->error.toStdString() : std::string());
    EXPECT_EQ(audit->errors, 0) << "audit errors";
    // Something the reader had to repair counts as a failure too, even if it reports no error.
    EXPECT_EQ(audit->fixes, 0) << "audit fixes";
    // Keeps a nearly empty file, which would have nothing to complain about, from passing.
    EXPECT_GT(audit->entities, 30);
}

// The handle is non-zero while a pass is open and zero outside it, both for a pass run by Refresh
// and for one that the host opens itself with BeginDraw.
TEST_F(IoFixture, DrawingHandleOnlyDuringAPass)
{
    Create();
    EXPECT_EQ(ctrl->GetHDCCanvas().value, 0);
    std::intptr_t during = 0;
    sink.onPaint = [&] { during = ctrl->GetHDCCanvas().value; };
    ctrl->Refresh();
    EXPECT_NE(during, 0);
    EXPECT_EQ(ctrl->GetHDCCanvas().value, 0);
    // Opens a pass outside a Paint handler; the handle stays available until the matching EndDraw.
    ASSERT_EQ(ctrl->BeginDraw(), 1);
    EXPECT_NE(ctrl->GetHDCCanvas().value, 0);
    ctrl->EndDraw();
    EXPECT_EQ(ctrl->GetHDCCanvas().value, 0);
}

// Drawing an arrow with a text changes the control's alignment, and the change remains after the
// pass. In these rows an arrow to the left contributes 2 and one downwards 8, so -2.0 radians,
// which is both, gives 10. The last row adds a full turn to 0.3 and must give the same 0.
TEST_F(IoFixture, ArrowTextSetsTheTextAlignmentForGood)
{
    Create();
    struct Row {
        const char* name;
        double angle;
        int align;
    } rows[] = {{"right", 0.3, 0}, {"up left", 2.0, 2}, {"down right", -0.5, 8}, {"down left", -2.0, 10},
                {"beyond a turn", 0.3 + 6.283185308, 0}};
    for (const Row& r : rows) {
        sink.onPaint = [&] { ctrl->WDrawArrow(5, 3, 2, r.angle, 0.3, 0.5, 1, QStringLiteral("q")); };
        ctrl->Refresh();
        EXPECT_EQ(ctrl->GetTextAlign(), r.align) << r.name;
    }
    // Without a text the alignment stays.
    ctrl->SetTextAlign(6);
    sink.onPaint = [&] { ctrl->WDrawArrow(5, 3, 2, 2.0, 0.3, 0.5, 1, QString()); };
    ctrl->Refresh();
    EXPECT_EQ(ctrl->GetTextAlign(), 6);
}

TEST_F(IoFixture, ArrowHeadsAsPolygonsOrLines)
{
    Create();
    QTemporaryDir dir;
    const QString path = dir.filePath("a.dxf");
    struct Row {
        const char* name;
        int type;
        // The shaft is one line. An open head adds two lines, a filled one a single polyline; two
        // open heads thus give 1 + 2 + 2 = 5 lines.
        int lines, polylines;
    } rows[] = {{"open head", 1, 3, 0}, {"filled head", 3, 1, 1}, {"two filled heads", 7, 1, 2}, {"two open heads", 5, 5, 0}};
    for (const Row& r : rows) {
        sink.onPaint = [&] { ctrl->WDrawArrow(1, 1, 4, 0, 0.5, 0.5, r.type, QString()); };
        // Writes to the same path in each round, so the counts also depend on an export replacing
        // the earlier file.
        ASSERT_EQ(ctrl->DXFWriteFile(platform::OleHandle{}, path), 0);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(f.readAll()).split("\r\n");
        // Counts list entries that equal the word completely, so "POLYLINE" and "AcDbLine" are not
        // taken for a LINE.
        EXPECT_EQ(lines.count("LINE"), r.lines) << r.name;
        EXPECT_EQ(lines.count("POLYLINE"), r.polylines) << r.name;
    }
}

// A typed character disarms the zoom silently, whereas the right mouse button in the earlier test
// fires AfterZoom.
TEST_F(IoFixture, CharacterCancelsAnArmedZoomWithoutAfterZoom)
{
    Create();
    ctrl->ZoomRect();
    EXPECT_TRUE(ctrl->Canvas()->IsZoomPending());
    sink.log.clear();
    QTest::keyClick(wnd, Qt::Key_A);
    EXPECT_FALSE(ctrl->Canvas()->IsZoomPending());
    EXPECT_EQ(sink.log, (QStringList{"KeyDown", "KeyPress", "KeyUp"}));
}

TEST_F(IoFixture, PrintAreaOfTheDefaultPrinterOrNone)
{
    Create();
    // The value -7 marks the outputs as untouched, so the checks can tell that a refused call
    // wrote nothing to them.
    std::int32_t x1 = -7, y1 = -7, x2 = -7, y2 = -7;
    platform::setNoPrinterForTests(true);
    EXPECT_EQ(ctrl->GetPrintArea(platform::OleHandle{}, &x1, &y1, &x2, &y2), -1);
    EXPECT_EQ(x1, -7);
    EXPECT_EQ(y2, -7);
    EXPECT_EQ(ctrl->GetPrintScaleMinXm(platform::OleHandle{}, 0, 0, 100, 100, false), -1.0);
    platform::setNoPrinterForTests(false);
    platform::RecordingDrawDevice dc(4800, 6600, 600, 600, true);
    dc.setPhysicalOffset(QPoint(100, 150));  // the printer's unprintable margin
    platform::OleHandle h = dc.handle();
    EXPECT_EQ(ctrl->GetPrintArea(h, &x1, &y1, &x2, &y2), 0);
    // The area starts at the offset and loses it twice in each direction: 4800 - 2 × 100 = 4600
    // and 6600 - 2 × 150 = 6300.
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{100, 150, 4600, 6300}));
    // Limits 10 wide over 600 pixels (1 inch) at 600 per inch: 1:393.7, nicely 1:500.
    EXPECT_NEAR(ctrl->GetPrintScaleMinXm(h, 0, 0, 600, 600, false), 10 / 0.0254, 1e-6);
    EXPECT_DOUBLE_EQ(ctrl->GetPrintScaleMinXm(h, 0, 0, 600, 600, true), 500);
}

// A handle comes from the host and may outlive its device. Such a handle must be refused with -1,
// outputs left alone and no file made.
TEST_F(IoFixture, HandlesOfNoLivingDeviceAreRefused)
{
    Create();
    QTemporaryDir dir;
    platform::OleHandle stale;
    {
        // The inner block ends the device's life while the copy of its handle lives on.
        platform::RecordingDrawDevice gone(4800, 6600, 600, 600, true);
        stale = gone.handle();
    }
    // A value that was not obtained from a device here, next to the one that was valid once.
    const platform::OleHandle bogus{0x5a5a5a50};
    for (const platform::OleHandle h : {stale, bogus}) {
        std::int32_t x1 = -7, y1 = -7, x2 = -7, y2 = -7;
        EXPECT_EQ(ctrl->GetPrintArea(h, &x1, &y1, &x2, &y2), -1);
        EXPECT_EQ(x1, -7);
        EXPECT_EQ(ctrl->GetPrintScaleMinXm(h, 0, 0, 600, 600, false), -1.0);
        EXPECT_EQ(ctrl->GetPrintScaleMinYm(h, 0, 0, 600, 600, false), -1.0);
        EXPECT_EQ(ctrl->DXFWriteFile(h, dir.filePath("x.dxf")), -1);
        EXPECT_FALSE(QFile::exists(dir.filePath("x.dxf")));
    }
    // A living device of the host still works, also after the refusals.
    platform::RecordingDrawDevice dc(4800, 6600, 600, 600, true);
    EXPECT_EQ(ctrl->DXFWriteFile(dc.handle(), dir.filePath("y.dxf")), 0);
}

// A handler that throws during Paint must not let the exception out through Invoke: the user gets
// a message box and the host gets S_OK.
TEST_F(IoFixture, AnExceptionOfAHandlerStaysInsideTheControl)
{
    Create();
    platform::TScriptedMessageBoxes boxes;
    sink.onPaint = [] { throw std::runtime_error("kapot"); };
    QTemporaryDir dir;
    const QString path = dir.filePath("x.dxf");
    // The arguments stand in the order of the method's parameters, handle first and path second.
    Variant args[2] = {Variant(platform::OleHandle{}), Variant(path.toStdU16String().c_str())};
    Variant result;
    // Preset to a failure, so S_OK below can come from the call alone.
    HRESULT hr = platform::E_FAIL;
    EXPECT_NO_THROW(hr = ctrl->Invoke(lumora::dispid::DXFWriteFile, InvokeKind::Method, args, 2, &result));
    EXPECT_EQ(hr, platform::S_OK);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // rfind with position 0 looks at the start of the string and nowhere else, so this checks the
    // prefix and leaves the rest of the message open.
    EXPECT_EQ(boxes.Shown()[0].text.rfind("MFC Exception: kapot MSG contents : message: ", 0), 0u);
    // The export ran to its end and the control is ready for the next one.
    EXPECT_FALSE(ctrl->IsDXFWriting());
    sink.onPaint = nullptr;
    EXPECT_EQ(ctrl->DXFWriteFile(platform::OleHandle{}, dir.filePath("y.dxf")), 0);
}

// A font chosen inside an output pass (as the drawing routines do) prints at its point size:
// it is kept in screen pixels like any other and scaled to the output once.
TEST_F(IoFixture, FontChosenDuringAnOutputKeepsItsPointSize)
{
    Create();
    sink.onPaint = [&] {
        platform::FontDesc desc;
        desc.name = QStringLiteral("Liberation Sans");
        desc.sizeCy = 100000;  // 10 pt
        platform::FontObject* font = platform::FontObject::create(desc);
        ctrl->SetFontDraw(font);
        // Gives up the reference that create returned. The text is drawn after this, so the font
        // has to live on through what the control keeps.
        font->Release();
        ctrl->WDrawText(1, 1, QStringLiteral("Tekst"));
    };
    platform::RecordingDrawDevice dc(2480, 3508, 300, 300, true);
    ctrl->RenderRequest(&dc, {100, 100, 2300, 3300});
    const auto text = std::find_if(dc.ops().begin(), dc.ops().end(),
                                   [](const platform::DrawOp& op) { return op.text == QStringLiteral("Tekst"); });
    // Must be an ASSERT, since the iterator is dereferenced next.
    ASSERT_NE(text, dc.ops().end());
    // The exact height is 10 × 300 / 72 = 41.7 pixels. On a screen of 96 per inch the font is kept
    // as 13 pixels, which scale to 40.6, within the tolerance; scaling a second time would give
    // well over 100.
    EXPECT_NEAR(text->font.height, -10.0 * 300 / 72, 2.5);  // within the rounding of screen pixels
}

TEST_F(IoFixture, FontDrawObjectAndItsChangeNotice)
{
    Create();
    platform::FontDesc desc;
    desc.name = QStringLiteral("Liberation Serif");
    desc.sizeCy = 200000;
    platform::FontObject* font = platform::FontObject::create(desc);
    Variant v(static_cast<platform::IUnknown*>(font));
    ASSERT_EQ(ctrl->Invoke(lumora::dispid::FontDraw, InvokeKind::PropertyPut, &v, 1, nullptr), platform::S_OK);
    // The control must hold the font on its own account by now, because the checks and the later
    // PropertyGet come after this Release.
    font->Release();
    EXPECT_EQ(ctrl->Canvas()->GetDrawFont().face, "Liberation Serif");
    // The sign is negative as usual for a character height. At 96 per inch, 20 points are 26.67
    // pixels and the result is -27.
    EXPECT_EQ(ctrl->Canvas()->GetDrawFont().height, -std::lround(20.0 * ctrl->Canvas()->GetResolutionY() / 72.0));
    // The control's own font object tells the control when the host changes it.
    Variant got;
    ASSERT_EQ(ctrl->Invoke(lumora::dispid::FontDraw, InvokeKind::PropertyGet, nullptr, 0, &got), platform::S_OK);
    platform::IUnknown* unk = nullptr;
    ASSERT_TRUE(got.toUnknown(&unk));
    platform::IFontDisp* held = nullptr;
    ASSERT_EQ(unk->QueryInterface(platform::IID_IFontDisp, reinterpret_cast<void**>(&held)), platform::S_OK);
    desc.name = QStringLiteral("Liberation Mono");
    // Changes the object itself, with no new PropertyPut. The canvas can show the new face below
    // just because the object notifies the control.
    held->SetFont(desc);
    // Returns the reference obtained from QueryInterface above.
    held->Release();
    EXPECT_EQ(ctrl->Canvas()->GetDrawFont().face, "Liberation Mono");
}
