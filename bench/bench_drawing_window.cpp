// Repaint of a drawing window showing the moment diagram of the largest frame, beside bare
// QPainter drawing the same member and diagram polylines into an image of the same size.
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

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kLoadNr = 10;  // the first combination: every load case takes part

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
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        t.config = std::make_unique<QTemporaryDir>();
        setenv("QUENDAL_CONFIG_DIR", t.config->path().toLocal8Bit().constData(), 1);
        static int argc = 1;
        static char name[] = "bench_drawing_window";
        static char* argv[] = {name, nullptr};
        t.app = std::make_unique<QApplication>(argc, argv);
        OswVarSetDefaults();
        if (!platform::Succeeded(platform::registerServerLibrary(LUMORA_LIBRARY_PATH)))
            throw std::runtime_error("cannot register the graph control");
        t.model = std::make_unique<TConstruction>();
        largest::BuildLargestFrame(*t.model);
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
        t.window->cbLoadcase->setCurrentIndex(t.model->LoadNumToIndex(kLoadNr) - 1);
        t.window->show();
        QApplication::processEvents();
        return t;
    }();
    return b;
}

// Repaints the pane with another paint handler in place of the window's.
void RepaintWith(benchmark::State& state, TLumoraCtrl& pane, std::function<void()> paint)
{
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
    state.counters["width"] = pane.Window()->width();
    state.counters["height"] = pane.Window()->height();
}
BENCHMARK(BM_RepaintMomentWindow)->Unit(benchmark::kMillisecond);

// The member axes and the moment outlines in world coordinates.
std::vector<TWorldLine> SamePolylines(TConstruction& c, TLumoraCtrl& pane)
{
    std::vector<TWorldLine> lines;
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
        CalcMemberDetailed(&c, kLoadNr, m, n, s, r, ks, kd);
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

// The full repaint against bare QPainter, alternately in one run: the ratio of the two.
void BM_RepaintAgainstBarePainter(benchmark::State& state)
{
    TBench& b = Bench();
    TLumoraCtrl& pane = *b.window->Pane(1);
    const std::vector<QPolygon> lines = ScreenPolylines(b, pane);
    QImage image(pane.Window()->size(), QImage::Format_RGB32);
    MeasureAgainstBaseline(
        state, "repaint", "qpainter",
        [&] {
            pane.Refresh();
            QApplication::processEvents();
            return true;
        },
        [&] {
            PaintBare(image, lines);
            return true;
        });
}
BENCHMARK(BM_RepaintAgainstBarePainter)->Unit(benchmark::kMillisecond);

// The frame with its loads alone, as the window draws it under the diagram.
void BM_RepaintFrameWithoutDiagram(benchmark::State& state)
{
    TBench& b = Bench();
    TLumoraCtrl& pane = *b.window->Pane(1);
    RepaintWith(state, pane, [&] { CDraw(*b.model, pane, kLoadNr, false, false); });
}
BENCHMARK(BM_RepaintFrameWithoutDiagram)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
