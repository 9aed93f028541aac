// Repaint of a drawing window showing the moment diagram of the largest frame, beside bare
// QPainter drawing the same picture into an image of the same size: the member and diagram
// polylines alone, and the whole picture (frame, supports, loads, diagram and sign marks).
#include "BenchRatio.h"
#include "LargestFrame.h"
#include "graphctl/TLumoraCtrl.h"
#include "graphics/OswConstructionDraw.h"
#include "graphics/OswResultDraw.h"
#include "graphics/output/TfrmGCOutput.h"
#include "library/gui/OswLib.h"
#include "model/OswCalculate.h"
#include "model/OswMemberDetail.h"
#include "model/OswMessages.h"
#include "model/OswVar.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/RenderEvent.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Measures repaints of one window pane and compares them with plain QPainter work on an image of
// the same size. Bench() creates the application, the calculated model and the window on first
// use, and the benchmarks share them, so a benchmark that swaps the pane's paint handler has to
// put it back. For the polyline comparison SamePolylines supplies the geometry to both sides; for
// the whole picture PanePrimitives records what the pane draws and TBarePainter replays it. main
// either runs the benchmarks or saves both pictures.
constexpr int kLoadNr = 10;  // the first combination: every load case takes part

// Members are destroyed in reverse order, so the window goes before the model it shows, and the
// QApplication, which widgets need while they live, goes last.
struct TBench {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QTemporaryDir> config;
    std::unique_ptr<TConstruction> model;
    TConstruction* cell = nullptr;
    std::unique_ptr<TfrmGCOutput> window;
};

TBench& Bench()
{
    static TBench b = [] {
        TBench t;
        // The final 0 keeps a platform already set in the environment, whereas the 1 below
        // replaces any configuration folder with the temporary one. The platform must be set
        // before the QApplication is constructed, because it is read there.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        t.config = std::make_unique<QTemporaryDir>();
        setenv("QUENDAL_CONFIG_DIR", t.config->path().toLocal8Bit().constData(), 1);
        // QApplication keeps references to argc and argv for as long as it lives, so these must be
        // static rather than locals of the lambda.
        static int argc = 1;
        static char name[] = "bench_drawing_window";
        static char* argv[] = {name, nullptr};
        t.app = std::make_unique<QApplication>(argc, argv);
        OswVarSetDefaults();
        if (!platform::Succeeded(platform::registerServerLibrary(LUMORA_LIBRARY_PATH)))
            throw std::runtime_error("cannot register the graph control");
        t.model = std::make_unique<TConstruction>();
        largest::BuildLargestFrame(*t.model);
        // h is a copy, so the new grid steps reach the model only through CSetProbSpec.
        TProbSpec h = t.model->GetProbSpec();
        h.dGridXStep = h.dGridYStep = 1;
        t.model->CSetProbSpec(h);
        t.model->WorldFitConstruction();
        TOswNullMessages messages;
        Calculate(*t.model, messages);
        if (!t.model->CGetProjectCalculated()) throw std::runtime_error("the largest frame did not calculate");
        t.model->CSetProjectIsOpen(true);
        t.cell = t.model.get();
        t.window = std::make_unique<TfrmGCOutput>(&t.cell);
        t.window->resize(1200, 800);
        t.window->Open(1, TfrmGCOutput::pkMoment);
        // The minus 1 is there because QComboBox counts its entries from 0.
        t.window->cbLoadcase->setCurrentIndex(t.model->LoadNumToIndex(kLoadNr) - 1);
        t.window->show();
        // Handles the events of showing the window here, so that they do not fall into the first
        // measured repaint.
        QApplication::processEvents();
        return t;
    }();
    return b;
}

// Repaints the pane with another paint handler in place of the window's.
void RepaintWith(benchmark::State& state, TLumoraCtrl& pane, std::function<void()> paint)
{
    // The window is shared and paint usually refers to locals of the calling benchmark, so the old
    // handler must be back before that benchmark returns.
    auto saved = pane.OnPaint;
    pane.OnPaint = std::move(paint);
    for (auto _ : state) {
        pane.Refresh();
        QApplication::processEvents();
    }
    pane.OnPaint = saved;
}

void BM_RepaintMomentWindow(benchmark::State& state)
{
    TBench& b = Bench();
    TLumoraCtrl& pane = *b.window->Pane(1);
    for (auto _ : state) {
        pane.Refresh();
        QApplication::processEvents();
    }
    // Reported so that the size can be checked against the image size that the QPainter benchmark
    // reports.
    state.counters["width"] = pane.Window()->width();
    state.counters["height"] = pane.Window()->height();
}
BENCHMARK(BM_RepaintMomentWindow)->Unit(benchmark::kMillisecond);

// The member axes and the moment outlines in world coordinates.
std::vector<TWorldLine> SamePolylines(TConstruction& c, TLumoraCtrl& pane)
{
    std::vector<TWorldLine> lines;
    // dMax and H are taken once for the whole frame, so the outlines of different members share
    // one scale. H turns a height in pixels into world units and therefore depends on the pane's
    // current zoom.
    const double dMax = c.CGetAbsMaxM(kLoadNr);
    const double H = pane.ScreenToWorldDy(ganCanvasElementPixels[21]);
    const int n = ClampDrawSteps(gnDrawStepsPerMember);
    for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
        TLocalMemberData g;
        c.SetLocalMember(m, g);
        TWorldLine axis;
        axis.Add(g.dX1, g.dY1);
        axis.Add(g.dX2, g.dY2);
        lines.push_back(axis);
        double s = 0, r = 0;
        int ks = 0, kd = 0;
        // Must run before MemberDiagramOutline for the same member and with the same n: the
        // outline call receives no load number, so it depends on the results prepared here. The
        // four output values are not used.
        CalcMemberDetailed(&c, kLoadNr, m, n, s, r, ks, kd);
        // Adds an empty line that the next call fills through lines.back(), so the list alternates
        // axis and outline, 500 entries for 250 members.
        lines.emplace_back();
        MemberDiagramOutline(c, TDiagramKind::dkMoment, m, dMax, H, n, lines.back(), nullptr);
    }
    return lines;
}

// The same polylines drawn through the graph control's paint cycle, without the frame symbols,
// the loads and the result computation of the real window.
void BM_ControlSamePolylines(benchmark::State& state)
{
    TBench& b = Bench();
    TLumoraCtrl& pane = *b.window->Pane(1);
    // Computed before the timing starts; what is measured is drawing from world coordinates
    // through the control, not the making of the outlines.
    std::vector<TWorldLine> lines = SamePolylines(*b.model, pane);
    RepaintWith(state, pane, [&] {
        pane.SetLineWidth(1);
        for (TWorldLine& w : lines)
            WDrawWorldLine(pane, w);
    });
}
BENCHMARK(BM_ControlSamePolylines)->Unit(benchmark::kMillisecond);

// The member axes and moment outlines in the pane's pixels.
std::vector<QPolygon> ScreenPolylines(TBench& b, TLumoraCtrl& pane)
{
    std::vector<QPolygon> lines;
    // The conversion to pixels happens here, once and untimed, so PaintBare only has to draw
    // finished integer points.
    for (const TWorldLine& w : SamePolylines(*b.model, pane)) {
        QPolygon p;
        for (int i = 0; i < w.Size(); ++i)
            p << QPoint(pane.WorldToScreenX(w.x[static_cast<std::size_t>(i)]),
                        pane.WorldToScreenY(w.y[static_cast<std::size_t>(i)]));
        lines.push_back(p);
    }
    return lines;
}

// Bare QPainter: the polylines into an image of the pane's size.
void PaintBare(QImage& image, const std::vector<QPolygon>& lines)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 1));
    for (const QPolygon& p : lines)
        painter.drawPolyline(p);
    // Painting has to be finished before the image's pixels are handed to DoNotOptimize, which
    // keeps the drawing from being treated as unused work.
    painter.end();
    benchmark::DoNotOptimize(image.bits());
}

void BM_QPainterSamePolylines(benchmark::State& state)
{
    TBench& b = Bench();
    TLumoraCtrl& pane = *b.window->Pane(1);
    const std::vector<QPolygon> lines = ScreenPolylines(b, pane);
    QImage image(pane.Window()->size(), QImage::Format_RGB32);
    for (auto _ : state)
        PaintBare(image, lines);
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
}
BENCHMARK(BM_QPainterSamePolylines)->Unit(benchmark::kMillisecond);

// Everything the pane draws, as the drawing primitives of the graph control: the pane rendered
// into a recording device of its size (the control's render request, as the print frame asks)
// at the scale of the screen. The print adds the diagram's title and scale line.
std::vector<platform::DrawOp> PanePrimitives(TLumoraCtrl& pane)
{
    QWidget* w = pane.Window();
    const std::int16_t scaling = pane.GetPrintScaling();
    // Read before the scaling mode changes and set again after it, so that the recording is made
    // at the scale the pane had on entry.
    const double sx = pane.GetPrintScaleXm(), sy = pane.GetPrintScaleYm();
    pane.SetPrintScaling(3);
    pane.SetPrintScaleXm(sx);
    pane.SetPrintScaleYm(sy);
    // Size and resolution are those of the widget, so recorded coordinates and font sizes fit an
    // image of the pane's size.
    platform::RecordingDrawDevice dc(w->width(), w->height(), w->logicalDpiX(), w->logicalDpiY());
    platform::RenderEvent render(&dc, platform::DevRect{0, 0, w->width(), w->height()});
    // sendEvent delivers directly and returns when the handler is done, so render and dc may live
    // on the stack and the recording is complete before the mode is restored.
    QCoreApplication::sendEvent(w, &render);
    pane.SetPrintScaling(scaling);
    return dc.ops();
}

// The primitives drawn with plain QPainter calls: pen, brush and font set where they change.
class TBarePainter {
public:
    explicit TBarePainter(std::vector<platform::DrawOp> ops) : ops_(std::move(ops)) {}

    // Replays the operations in recorded order; one whose name matches no branch draws nothing.
    // pen, brush and font point at the values last applied, inside ops_, and start as null so that
    // the first use sets them. The tests compare by value, so equal pens from different operations
    // cause no new setPen.
    void Paint(QImage& image) const
    {
        image.fill(Qt::white);
        QPainter p(&image);
        const platform::Pen* pen = nullptr;
        const platform::Brush* brush = nullptr;
        const platform::LogFont* font = nullptr;
        QFontMetrics metrics(p.font());
        auto usePen = [&](const platform::DrawOp& op) {
            if (pen && *pen == op.pen)
                return;
            pen = &op.pen;
            if (op.pen.style == platform::PS_NULL) {
                p.setPen(Qt::NoPen);
                return;
            }
            // Width 0 is Qt's cosmetic pen, one pixel wide under any transformation. Wider pens
            // keep their width and get round ends; a style other than null or solid is drawn
            // dashed.
            const int w = op.pen.width <= 1 ? 0 : op.pen.width;
            QPen q(platform::toQColor(op.pen.color), w, op.pen.style == platform::PS_SOLID ? Qt::SolidLine : Qt::DashLine);
            q.setCapStyle(w == 0 ? Qt::FlatCap : Qt::RoundCap);
            p.setPen(q);
        };
        auto useBrush = [&](const platform::Brush& b) {
            if (brush && *brush == b)
                return;
            brush = &b;
            p.setBrush(b.style == platform::BS_NULL ? QBrush(Qt::NoBrush) : QBrush(platform::toQColor(b.color)));
        };
        auto points = [](const platform::DrawOp& op) {
            QPolygon poly;
            // The arguments are x and y in turn: 0, 0, 10, 5 gives the points (0,0) and (10,5).
            // The bound i + 1 ignores a last value without a partner.
            for (std::size_t i = 0; i + 1 < op.args.size(); i += 2)
                poly << QPoint(op.args[i], op.args[i + 1]);
            return poly;
        };
        for (const platform::DrawOp& op : ops_) {
            const std::vector<int>& a = op.args;
            if (op.name == QLatin1String("LineTo")) {
                usePen(op);
                p.drawLine(a[0], a[1], a[2], a[3]);
            } else if (op.name == QLatin1String("Polyline")) {
                usePen(op);
                p.drawPolyline(points(op));
            } else if (op.name == QLatin1String("Polygon")) {
                usePen(op);
                useBrush(op.brush);
                p.drawPolygon(points(op), Qt::OddEvenFill);
            } else if (op.name == QLatin1String("Rectangle") || op.name == QLatin1String("Ellipse")) {
                usePen(op);
                useBrush(op.brush);
                // Right and bottom are exclusive, while drawRect with a thin pen covers one pixel
                // more than the width. For 10 to 20 the width becomes 9 and the outline covers
                // pixels 10 to 19.
                const QRect r(a[0], a[1], a[2] - a[0] - 1, a[3] - a[1] - 1);
                if (op.name == QLatin1String("Rectangle"))
                    p.drawRect(r);
                else
                    p.drawEllipse(r);
            } else if (op.name == QLatin1String("FillRect")) {
                // A fill without an outline covers exactly its width, so here nothing is
                // subtracted: 10 to 20 fills pixels 10 to 19.
                p.fillRect(QRect(a[0], a[1], a[2] - a[0], a[3] - a[1]), platform::toQColor(op.brush.color));
            } else if (op.name == QLatin1String("FrameRect")) {
                // save and restore bring back the pen and brush that the cached pointers describe;
                // otherwise the next operation with an equal pen would skip setPen and draw in
                // this colour.
                p.save();
                p.setPen(platform::toQColor(op.brush.color));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRect(a[0], a[1], a[2] - a[0] - 1, a[3] - a[1] - 1));
                p.restore();
            } else if (op.name == QLatin1String("Arc") || op.name == QLatin1String("Pie")) {
                usePen(op);
                const QRect r(a[0], a[1], a[2] - a[0], a[3] - a[1]);
                // Qt counts angles in sixteenths of a degree, so 360 * 16 is a full turn.
                if (op.name == QLatin1String("Arc"))
                    p.drawArc(r, 0, 360 * 16);
                else
                    p.drawPie(r, 0, 360 * 16);
            } else if (op.name == QLatin1String("SetPixel")) {
                p.save();
                p.setPen(platform::toQColor(op.pen.color));
                p.drawPoint(a[0], a[1]);
                p.restore();
            } else if (op.name == QLatin1String("TextOut")) {
                if (!font || !(*font == op.font)) {
                    // The metrics must change together with the font, because the alignment below
                    // is computed from them.
                    font = &op.font;
                    p.setFont(platform::toQFont(op.font));
                    metrics = QFontMetrics(p.font());
                }
                // The text colour replaces the painter's pen without save and restore, so the
                // cache is emptied to make the next usePen set its pen again, even if it equals
                // the one before the text.
                pen = nullptr;
                p.setPen(platform::toQColor(op.textColor));
                int x = a[0];
                // The two bits are compared as a whole because the Windows value of TA_CENTER
                // includes the bit of TA_RIGHT. With x 100 and a text 40 wide, right alignment
                // starts at 60 and centred text at 80.
                if ((op.textAlign & 6u) == platform::TA_RIGHT)
                    x -= metrics.horizontalAdvance(op.text);
                else if ((op.textAlign & 6u) == platform::TA_CENTER)
                    x -= metrics.horizontalAdvance(op.text) / 2;
                // drawText expects the baseline. For y 50, ascent 12 and descent 3 that is 62 for
                // top, 50 for baseline and 47 for bottom alignment. Baseline is tested before
                // bottom because its Windows value contains the bottom bit.
                int y = a[1] + metrics.ascent();
                if ((op.textAlign & platform::TA_BASELINE) == platform::TA_BASELINE)
                    y = a[1];
                else if (op.textAlign & platform::TA_BOTTOM)
                    y = a[1] - metrics.descent();
                p.drawText(x, y, op.text);
            }
        }
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }

private:
    // Must not change while Paint runs, since its cached pointers refer to elements of this
    // vector.
    std::vector<platform::DrawOp> ops_;
};

// The full repaint against bare QPainter drawing the whole picture, alternately in one run: the
// ratio of the two.
void BM_RepaintAgainstBarePainter(benchmark::State& state)
{
    TBench& b = Bench();
    TLumoraCtrl& pane = *b.window->Pane(1);
    // Recorded once before the timing, so the baseline only replays a finished picture, whereas
    // each repaint runs the window's own paint handler again.
    const TBarePainter bare(PanePrimitives(pane));
    QImage image(pane.Window()->size(), QImage::Format_RGB32);
    MeasureAgainstBaseline(
        state, "repaint", "qpainter",
        [&] {
            pane.Refresh();
            // Inside the task, so that painting which Refresh leaves in the event queue is counted
            // too.
            QApplication::processEvents();
            return true;
        },
        [&] {
            bare.Paint(image);
            return true;
        });
}
BENCHMARK(BM_RepaintAgainstBarePainter)->Unit(benchmark::kMillisecond);

// The pictures of the repaint and of its bare baseline as PNG files, to look at side by side.
void SavePictures(const char* folder)
{
    TBench& b = Bench();
    TLumoraCtrl& pane = *b.window->Pane(1);
    pane.Refresh();
    QApplication::processEvents();
    // The folder must already exist, as save does not create it.
    pane.Window()->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/repaint.png"));
    QImage image(pane.Window()->size(), QImage::Format_RGB32);
    TBarePainter(PanePrimitives(pane)).Paint(image);
    image.save(QString::fromLocal8Bit(folder) + QStringLiteral("/qpainter.png"));
}

// The frame with its loads alone, as the window draws it under the diagram.
void BM_RepaintFrameWithoutDiagram(benchmark::State& state)
{
    TBench& b = Bench();
    TLumoraCtrl& pane = *b.window->Pane(1);
    RepaintWith(state, pane, [&] { CDraw(*b.model, pane, kLoadNr, false, false); });
}
BENCHMARK(BM_RepaintFrameWithoutDiagram)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // --save-pictures=FOLDER writes the two pictures instead of measuring.
    constexpr char kSave[] = "--save-pictures=";
    // sizeof counts the terminating zero, so minus 1 compares just the prefix, and the same offset
    // leads to the folder name behind it. Only the first argument is looked at, before the
    // benchmark library reads the command line.
    if (argc > 1 && std::strncmp(argv[1], kSave, sizeof kSave - 1) == 0) {
        SavePictures(argv[1] + sizeof kSave - 1);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
