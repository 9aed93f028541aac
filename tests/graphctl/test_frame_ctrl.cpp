// The frame control holding a real graph control: one printer paint per output into the right
// rectangle, the title block, the legend, and metafiles that a real reader opens.
#include "graphctl/CLumoraCtrl.h"
#include "graphctl/CLumoraWnd.h"
#include "graphctl/LumoraMembers.h"
#include "graphctl/demo/DemoPicture.h"
#include "platform/gui/QPainterDrawDevice.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/RenderEvent.h"
#include "platform/gui/TArdenoCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::DevRect;

namespace {

// Runs the demo picture on Paint and notes what the control saw.
struct PaintSink : platform::IDispatch {
    CLumoraCtrl* ctrl = nullptr;
    struct Seen {
        bool printing;
        DevRect canvas;
    };
    std::vector<Seen> paints;

    platform::HRESULT QueryInterface(const platform::Guid&, void** out) override
    {
        *out = this;
        return platform::S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    platform::HRESULT GetIdOfName(const char*, platform::DispId*) override { return platform::E_NOTIMPL; }
    platform::HRESULT Invoke(platform::DispId id, platform::InvokeKind, const platform::Variant*, int,
                             platform::Variant*) override
    {
        if (id == lumora::eventid::Paint) {
            paints.push_back({ctrl->IsPrinting(), ctrl->Canvas()->GetCanvasRect()});
            lumora::DrawDemoPicture(*ctrl);
        }
        return platform::S_OK;
    }
};

// A legend stand-in that notes its render requests.
struct LegendProbe : QWidget {
    std::vector<DevRect> targets;
    using QWidget::QWidget;
    bool event(QEvent* e) override
    {
        if (e->type() != platform::RenderEvent::eventType()) return QWidget::event(e);
        targets.push_back(static_cast<platform::RenderEvent*>(e)->target());
        return true;
    }
};

struct FrameFixture : ::testing::Test {
    QWidget host;
    TArdenoCtrl* frame = new TArdenoCtrl(&host);
    LegendProbe* legend = new LegendProbe(&host);
    CLumoraCtrl* ctrl = new CLumoraCtrl();
    PaintSink sink;
    std::uint32_t cookie = 0;

    FrameFixture()
    {
        sink.ctrl = ctrl;
        ctrl->Advise(&sink, &cookie);
        QWidget* w = nullptr;
        ctrl->CreateControlWindow(frame, &w);
        legend->resize(177, 41);
        legend->hide();
        frame->setGeometry(0, 0, 600, 420);
        host.resize(600, 420);
        host.show();
        QApplication::processEvents();
        ctrl->SetWLimitsLeft(0);
        ctrl->SetWLimitsTop(0);
        ctrl->SetWLimitsRight(10);
        ctrl->SetWLimitsBottom(7);
        ctrl->ZoomLimits();
        frame->SetPrintClientFixEnabled(true);
        frame->SetLegendHandle(1, legend);
        frame->SetLegendAlign(1, 1);
        for (int id = ardeno::dispid::FirstText; id <= ardeno::dispid::LastText; ++id)
            frame->SetText(id, QStringLiteral("T%1").arg(id - 8));
        QApplication::processEvents();
        sink.paints.clear();
    }
    ~FrameFixture() override
    {
        ctrl->Unadvise(cookie);
        ctrl->Release();
    }
};

}  // namespace

TEST_F(FrameFixture, ChildPaintsOncePerOutputAsPrinterIntoItsRectangle)
{
    frame->SetRimLeft(200);
    frame->SetRimTop(120);
    // A printer page of A4 at 300 pixels per inch, a preview page at 100 with the printer as reference.
    platform::RecordingDrawDevice printer(2480, 3508, 300, 300, true);
    const TArdenoCtrl::PageLayout onPrinter = frame->LayoutPage(printer.bounds(), 300, 300);
    ASSERT_EQ(frame->DrawPreview(&printer, 0, 0, 2480, 3508), ardeno::kOk);
    ASSERT_EQ(sink.paints.size(), 1u);
    EXPECT_TRUE(sink.paints[0].printing);
    EXPECT_EQ(sink.paints[0].canvas, onPrinter.drawing);
    EXPECT_EQ(onPrinter.border.left, 236);  // 20 mm
    EXPECT_EQ(onPrinter.border.top, 142);   // 12 mm
    EXPECT_FALSE(ctrl->IsPrinting());

    QImage page(827, 1170, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        platform::QPainterDrawDevice preview(&page, false, 100, 100);
        sink.paints.clear();
        ASSERT_EQ(frame->DrawPreviewExt1(&preview, &printer, 0, 0, 2480, 3508, true), ardeno::kOk);
    }
    ASSERT_EQ(sink.paints.size(), 1u);
    EXPECT_TRUE(sink.paints[0].printing);
    EXPECT_EQ(sink.paints[0].canvas, frame->LayoutPage({0, 0, 827, 1169}, 100, 100).drawing);

    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_EQ(frame->GetPrintArea(&printer, ctrl->Window(), &x1, &y1, &x2, &y2), ardeno::kOk);
    EXPECT_EQ((DevRect{x1, y1, x2, y2}), onPrinter.drawing);
    EXPECT_EQ(frame->GetPrintArea(&printer, &host, &x1, &y1, &x2, &y2), ardeno::kBadArgument);

    QTemporaryDir dir;
    sink.paints.clear();
    EXPECT_EQ(frame->EMFWriteAsPlaceable(&printer, dir.filePath("a.wmf"), true), ardeno::kOk);
    ASSERT_EQ(sink.paints.size(), 1u);
    EXPECT_TRUE(sink.paints[0].printing);
    // The legend is drawn beside the title block on every framed output.
    EXPECT_EQ(legend->targets.size(), 3u);
    EXPECT_EQ(legend->targets.front().right, onPrinter.legend.right);
    EXPECT_LE(onPrinter.legend.right, onPrinter.titleBlock.left);
}

TEST_F(FrameFixture, TitleTextsLandInTheirCells)
{
    const char* names[] = {"Text11a", "Text11b", "Text11c", "Text11d", "Text11e1", "Text11e2", "Text11f1",
                           "Text11f2", "Text12a", "Text12b", "Text13a", "Text13b", "Text21a", "Text21b",
                           "Text21c", "Text22a", "Text23a", "Text32a", "Text32b", "Text33a", "Text33b"};
    platform::RecordingDrawDevice printer(3508, 2480, 300, 300, true);
    frame->DrawPreview(&printer, 0, 0, 3508, 2480);
    const TArdenoCtrl::PageLayout L = frame->LayoutPage(printer.bounds(), 300, 300);
    for (int i = 1; i <= 21; ++i) {
        EXPECT_STREQ(ardeno::TextName(8 + i), names[i - 1]);
        const QString text = QStringLiteral("T%1").arg(i);
        bool found = false;
        for (const platform::DrawOp& op : printer.ops())
            if (op.name == "TextOut" && op.text == text) {
                const DevRect& c = L.cells[static_cast<std::size_t>(i - 1)];
                found = true;
                EXPECT_TRUE(op.args[0] > c.left && op.args[0] < c.right && op.args[1] >= c.top &&
                            op.args[1] < c.bottom)
                    << names[i - 1];
                EXPECT_EQ(op.clip, c) << names[i - 1];
            }
        EXPECT_TRUE(found) << names[i - 1];
    }
    EXPECT_FALSE(frame->SetText(8, "x"));
    EXPECT_FALSE(frame->SetText(30, "x"));
    EXPECT_EQ(ardeno::TextName(30), nullptr);
}

TEST_F(FrameFixture, MetafileAndClipboardFollowTheOrientation)
{
    QTemporaryDir dir;
    platform::RecordingDrawDevice printer(2480, 3508, 300, 300, true);
    for (std::int16_t o : {0, 1}) {
        frame->SetOrientation(o);
        const QString path = dir.filePath(QStringLiteral("o%1.wmf").arg(o));
        ASSERT_EQ(frame->EMFWriteAsPlaceable(&printer, path, true), ardeno::kOk);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        ASSERT_GE(b.size(), 40);
        const int w = static_cast<unsigned char>(b[10]) | (static_cast<unsigned char>(b[11]) << 8);
        const int h = static_cast<unsigned char>(b[12]) | (static_cast<unsigned char>(b[13]) << 8);
        EXPECT_EQ(w > h, o == 1);
    }
    frame->SetOrientation(7);  // ignored
    EXPECT_EQ(frame->Orientation(), 1);

    // The copy option leaves the rims off: the picture ends at the border. The clipboard gets
    // both forms, and the title block is in the picture.
    frame->SetRimLeft(200);
    frame->SetRimRight(100);
    sink.paints.clear();
    ASSERT_EQ(frame->EMFCopyToClipboard(&printer, false), ardeno::kOk);
    EXPECT_EQ(sink.paints.size(), 2u);  // the metafile and the picture
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    const QByteArray wmf = mime->data("image/x-wmf");
    EXPECT_TRUE(wmf.startsWith(QByteArray::fromHex("d7cdc69a")));
    ASSERT_GE(wmf.size(), 22);
    EXPECT_EQ(static_cast<unsigned char>(wmf[10]) | (static_cast<unsigned char>(wmf[11]) << 8), 3508 - 236 - 118);
    EXPECT_TRUE(wmf.contains("T13"));
    EXPECT_TRUE(mime->data("image/png").startsWith("\x89PNG"));
    EXPECT_FALSE(qvariant_cast<QImage>(mime->imageData()).isNull());

    EXPECT_LT(frame->EMFWriteAsPlaceable(&printer, dir.filePath("no/such/folder/x.wmf"), true), 0);
    EXPECT_LT(frame->EMFWriteAsPlaceable(&printer, QString(), true), 0);
}

// The framed drawing opens in libwmf's converter; the SVG holds the texts and the lines.
TEST_F(FrameFixture, MetafileOpensInARealReader)
{
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (wmf2svg.isEmpty()) GTEST_SKIP() << "wmf2svg (Debian libwmf-bin) is not installed";
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("OSTRA_WMF_OUT");
    const QString path = keep.isEmpty() ? dir.filePath("frame.wmf") : keep;
    platform::RecordingDrawDevice printer(3508, 2480, 300, 300, true);
    frame->SetOrientation(1);
    ASSERT_EQ(frame->EMFWriteAsPlaceable(&printer, path, true), ardeno::kOk);
    QProcess p;
    p.start(wmf2svg, {QStringLiteral("-o"), dir.filePath("frame.svg"), path});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile svg(dir.filePath("frame.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray s = svg.readAll();
    EXPECT_TRUE(s.contains("Lumora"));
    EXPECT_TRUE(s.contains("F = 10 kN"));
    EXPECT_TRUE(s.contains("T13"));
    EXPECT_TRUE(s.contains("<line") || s.contains("<path") || s.contains("<polyline"));
    if (!keep.isEmpty()) {  // the same page drawn by Qt, to compare with the reader's picture
        QImage page(1169, 827, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            platform::QPainterDrawDevice dc(&page, true, 100, 100);
            frame->DrawPreview(&dc, 0, 0, 1169, 827);
        }
        page.save(keep + QStringLiteral(".png"));
    }
}

// On screen the control is its window colour inside a one-pixel edge of the dark colour: the
// pixels of an outlined rectangle, at every size.
TEST(FrameCtrlScreen, EdgeIsTheOutlinedRectangle)
{
    const QSize sizes[] = {{1, 1}, {2, 9}, {3, 3}, {57, 41}, {640, 23}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        TArdenoCtrl frame;
        frame.resize(size);
        const QImage shown = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage expected(size, QImage::Format_RGB32);
        {
            QPainter p(&expected);
            p.fillRect(expected.rect(), frame.palette().color(QPalette::Window));
            p.setPen(frame.palette().color(QPalette::Dark));
            p.drawRect(expected.rect().adjusted(0, 0, -1, -1));
        }
        EXPECT_EQ(shown, expected);
    }
}

namespace {

// A child that paints every pixel of its own in one colour.
class SolidChild : public QWidget {
public:
    SolidChild(QWidget* parent, QColor color, bool opaque) : QWidget(parent), color_(color)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

}  // namespace

// With children the control still shows its window colour wherever they leave it uncovered (a
// child that does not paint itself opaque, a hidden one, the room between placed ones) and the
// edge around them, whatever colours the palette has.
TEST(FrameCtrlScreen, WindowColourAroundChildren)
{
    struct Child {
        QRect place;  // empty: the control places it inside the edge
        bool opaque;
        bool shown;
    };
    struct Case {
        const char* name;
        QColor window, edge;
        std::vector<Child> children;
    };
    const QColor grey(212, 208, 200), dark(128, 128, 128);
    const Case cases[] = {
        {"opaque child covering the inside", grey, dark, {{{}, true, true}}},
        {"child painting without the opaque attribute", grey, dark, {{{}, false, true}}},
        {"hidden child", grey, dark, {{{}, true, false}}},
        {"two placed children", grey, dark, {{{5, 4, 30, 20}, true, true}, {{0, 30, 80, 40}, true, true}}},
        {"translucent edge", QColor(10, 200, 30), QColor(200, 0, 0, 100), {{{}, true, true}}},
        {"translucent window colour", QColor(10, 200, 30, 90), dark, {{{3, 3, 20, 20}, true, true}}},
    };
    const QColor childColour(20, 40, 250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TArdenoCtrl frame;
        QPalette pal = frame.palette();
        pal.setColor(QPalette::Window, c.window);
        pal.setColor(QPalette::Dark, c.edge);
        frame.setPalette(pal);
        std::vector<SolidChild*> made;
        for (const Child& ch : c.children) {
            auto* w = new SolidChild(&frame, childColour, ch.opaque);
            if (!ch.place.isEmpty()) w->setGeometry(ch.place);
            w->setVisible(ch.shown);
            made.push_back(w);
        }
        frame.resize(97, 71);
        // Drawn on black without a background of Qt's: each pixel is the control's or a child's.
        QImage shown(frame.size(), QImage::Format_RGB32);
        shown.fill(Qt::black);
        frame.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        // The same pixels painted whole, back to front.
        QImage expected(frame.size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        {
            QPainter p(&expected);
            p.fillRect(expected.rect(), c.window);
            p.setPen(c.edge);
            p.drawRect(expected.rect().adjusted(0, 0, -1, -1));
            for (SolidChild* w : made)
                if (w->isVisibleTo(&frame)) p.fillRect(w->geometry(), childColour);
        }
        EXPECT_EQ(shown, expected);
    }
}
