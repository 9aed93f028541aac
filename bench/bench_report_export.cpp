// Speed of writing report pages to PDF: our writer against QPdfWriter drawing the same pages
// (dense tables of right-aligned numbers with box lines and a shaded header, as in the report of
// the largest project). The ratio of the two is the figure that matters.
#include "reports/export/TKvPdfWriter.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

struct TextRun {
    double x, top;
    QString text;
    bool bold;
};
struct LineItem {
    double x1, y1, x2, y2;
};
struct PageModel {
    std::vector<TextRun> texts;
    std::vector<LineItem> lines;
    std::vector<QRectF> shades;
};

constexpr double kPageWidth = 8.27, kPageHeight = 11.69;

// One A4 page: a heading and a table of 8 columns by 60 rows of numbers, boxed and shaded.
PageModel MakePage(int pageNumber)
{
    PageModel page;
    const TKvExportFont content{TKvExportFontFace::Sans, 9};
    TKvExportFont bold = content;
    bold.bold = true;
    page.texts.push_back({0.79, 0.8, QStringLiteral("%1 Verplaatsingen van de knopen, belastingsgeval %2").arg(pageNumber).arg(pageNumber % 9 + 1), true});
    const double left = 0.79, width = 0.85, rowHeight = 0.15;
    const double top = 1.1;
    page.shades.push_back(QRectF(left, top, 8 * width, rowHeight));
    for (int row = 0; row <= 60; ++row) {
        const double y = top + row * rowHeight;
        page.lines.push_back({left, y, left + 8 * width, y});
        for (int col = 0; col < 8; ++col) {
            const QString text = row == 0 ? QStringLiteral("Kolom %1").arg(col + 1)
                                          : QString::number((pageNumber * 61 + row) * 0.0137 * (col + 1) - 3.5, 'f', 4);
            const double right = left + (col + 1) * width - 0.04;
            const TKvExportFont& font = row == 0 ? bold : content;
            page.texts.push_back({right - ExportTextWidthInch(text, font), y + 0.01, text, row == 0});
        }
    }
    const double bottom = top + 60 * rowHeight;
    page.lines.push_back({left, bottom + rowHeight, left + 8 * width, bottom + rowHeight});
    for (int col = 0; col <= 8; ++col)
        page.lines.push_back({left + col * width, top, left + col * width, bottom + rowHeight});
    return page;
}

const std::vector<PageModel>& Pages(int count)
{
    static std::vector<PageModel> pages;
    while (static_cast<int>(pages.size()) < count)
        pages.push_back(MakePage(static_cast<int>(pages.size()) + 1));
    return pages;
}

QString OutputFile(const char* name)
{
    return QDir::temp().filePath(QString::fromLatin1(name));
}

void BM_OwnPdfWriter(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<PageModel>& pages = Pages(count);
    TKvExportFont content{TKvExportFontFace::Sans, 9};
    TKvExportFont bold = content;
    bold.bold = true;
    const QString file = OutputFile("bench_own.pdf");
    for (auto _ : state) {
        TKvPdfWriter pdf(file);
        for (int p = 0; p < count; ++p) {
            const PageModel& page = pages[p];
            pdf.BeginPage(kPageWidth, kPageHeight);
            for (const QRectF& r : page.shades)
                pdf.FillRect(r, QColor(220, 220, 220));
            for (const LineItem& l : page.lines)
                pdf.Line(l.x1, l.y1, l.x2, l.y2, 0.007);
            for (const TextRun& t : page.texts)
                pdf.Text(t.x, t.top, t.text, t.bold ? bold : content);
            pdf.EndPage();
        }
        pdf.Finish();
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
    QFile::remove(file);
}

void BM_QPdfWriter(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<PageModel>& pages = Pages(count);
    const QString file = OutputFile("bench_qt.pdf");
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        const double dpi = writer.resolution();
        QPainter painter(&writer);
        QFont content(QStringLiteral("Arial"));
        content.setPointSizeF(9);
        QFont bold = content;
        bold.setBold(true);
        const double ascent = QFontMetricsF(content, &writer).ascent();
        const double boldAscent = QFontMetricsF(bold, &writer).ascent();
        painter.setPen(QPen(Qt::black, 0.007 * dpi));
        for (int p = 0; p < count; ++p) {
            if (p > 0)
                writer.newPage();
            const PageModel& page = pages[p];
            for (const QRectF& r : page.shades)
                painter.fillRect(QRectF(r.x() * dpi, r.y() * dpi, r.width() * dpi, r.height() * dpi), QColor(220, 220, 220));
            for (const LineItem& l : page.lines)
                painter.drawLine(QPointF(l.x1 * dpi, l.y1 * dpi), QPointF(l.x2 * dpi, l.y2 * dpi));
            for (const TextRun& t : page.texts) {
                painter.setFont(t.bold ? bold : content);
                painter.drawText(QPointF(t.x * dpi, t.top * dpi + (t.bold ? boldAscent : ascent)), t.text);
            }
        }
        painter.end();
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
    QFile::remove(file);
}

BENCHMARK(BM_OwnPdfWriter)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPdfWriter)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
