// Speed of writing a report to PDF: the recorded pages of a large report (tables of eight
// columns of numbers with box lines and a shaded header, as the report of the largest project
// has them) through our PDF writer, against QPdfWriter drawing the same pages by the painter
// replay. The pages are laid out once; the ratio of the two is the figure that matters.
#include "reports/engine/ReportPainter.h"
#include "reports/export/KvDisplayExport.h"
#include "reports/export/TKvPdfWriter.h"
#include "reports/framework/TKvReportDumpFile.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Nine load cases of 150 node displacements and 250 member forces.
class LargeReport : public TKvReportDumpFile {
public:
    void Initialize() override
    {
        TKvReportDumpFile::Initialize();
        auto* format = new TKvReportFormat();
        FReportFormatList.Add(format);
        format->Id = QStringLiteral("Results");
        format->AddTabFormat(0, 14, 1, pjCenter, pjRight, 10, 0);
        for (int c = 1; c < 8; ++c)
            format->AddTabFormat(kTabPositionAfterPrevious, 22, 1, pjCenter, pjRight, 10, 0);
        for (int lc = 1; lc <= 9; ++lc)
            for (const char* what : {"Verplaatsingen", "Krachten"}) {
                auto* s = new TKvReportSection();
                s->Numbering().SetText(FReportSectionList.NextNumberingText(1));
                FReportSectionList.Add(s);
                s->Id = QStringLiteral("%1%2").arg(QLatin1String(what)).arg(lc);
                s->Title = QStringLiteral("%1, belastingsgeval %2").arg(QLatin1String(what)).arg(lc);
                s->DataType = sdTable;
                s->FormatId = format->Id;
            }
    }
    void InitSection(TKvReportDataModule&, TKvReportSection& section, int& rowCount) override
    {
        FSectionHeader = QStringList{QStringLiteral("\tNr\tKolom 1\tKolom 2\tKolom 3\tKolom 4\tKolom 5\tKolom 6\tKolom 7")};
        FSectionContent.clear();
        const int rows = section.Id.startsWith(QLatin1String("Verpl")) ? 150 : 250;
        for (int r = 1; r <= rows; ++r) {
            QString line = QStringLiteral("\t%1").arg(r);
            for (int c = 1; c < 8; ++c)
                line += QLatin1Char('\t') + QString::number((r * 61 + c) * 0.0137 * c - 3.5, 'f', 4);
            FSectionContent << line;
        }
        rowCount = int(FSectionContent.size());
    }
};

const report::DisplayDocument& Document()
{
    static const report::DisplayDocument document = [] {
        LargeReport report;
        return report.ReportRender();
    }();
    return document;
}

QString OutputFile(const char* name)
{
    return QDir::temp().filePath(QString::fromLatin1(name));
}

void Count(benchmark::State& state)
{
    state.counters["pages"] = double(Document().pages.size());
    state.counters["pages/s"] =
        benchmark::Counter(double(Document().pages.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OwnPdfWriter(benchmark::State& state)
{
    const report::DisplayDocument& document = Document();
    const QString file = OutputFile("bench_own.pdf");
    for (auto _ : state) {
        TKvPdfWriter pdf(file);
        ExportDisplayDocument(document, pdf);
        pdf.Finish();
    }
    Count(state);
    QFile::remove(file);
}

void BM_QPdfWriter(benchmark::State& state)
{
    const report::DisplayDocument& document = Document();
    const QString file = OutputFile("bench_qt.pdf");
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        QPainter painter(&writer);
        for (size_t p = 0; p < document.pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            report::paintPage(painter, document.pages[p], writer.resolution());
        }
        painter.end();
    }
    Count(state);
    QFile::remove(file);
}

BENCHMARK(BM_OwnPdfWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPdfWriter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
