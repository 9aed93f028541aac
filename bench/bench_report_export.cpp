// Speed of the report: the program's report of the largest project from the command to a PDF
// file (layout and our PDF writer) against QPdfWriter drawing the same laid-out pages; its time
// per page with the member detail of every member and loading against the default report; the
// memory the preview leaves behind. Also the PDF writer alone on the recorded pages of a large
// report (tables of eight columns with box lines and a shaded header) against QPdfWriter.
#include "BenchRatio.h"
#include "LargestFrame.h"

#include "library/TKvGlobals.h"
#include "model/OswCalculate.h"
#include "model/OswMessages.h"
#include "model/OswVar.h"
#include "reports/content/TOswReportDumpFile.h"
#include "reports/engine/ReportPainter.h"
#include "reports/export/KvDisplayExport.h"
#include "reports/export/TKvPdfWriter.h"
#include "reports/framework/TKvReportDumpFile.h"
#include "reports/framework/TKvReportSettings.h"
#include "reports/preview/TKvReportPreviewDlg.h"
#include "tests/common/TestConfigDir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <unistd.h>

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

// The pages drawn by the painter replay into QPdfWriter (A4, 1200 dpi); false on failure.
bool WriteWithQPdfWriter(const report::DisplayDocument& document, const QString& file)
{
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
    return painter.end();
}

void BM_QPdfWriter(benchmark::State& state)
{
    const report::DisplayDocument& document = Document();
    const QString file = OutputFile("bench_qt.pdf");
    for (auto _ : state)
        WriteWithQPdfWriter(document, file);
    Count(state);
    QFile::remove(file);
}

// The program's report of the largest project, calculated, with the default print list, or
// with that list and the member detail ("Snedekrachten") of every member and loading.
class LargestReport {
public:
    explicit LargestReport(bool detail)
    {
        largest::BuildLargestFrame(FModel);
        FModel.CSetFilename("/tmp/largest.OSW");
        TOswNullMessages messages;
        Calculate(FModel, messages);
        TPrintList& list = *FModel.GetPrintList();
        list.DefaultSetting(FModel.CGetNum(ikLoadCase), FModel.CGetNum(ikLoadCombination));
        if (detail)
            for (int type = 1; type <= 2; ++type) {
                const int loadings = FModel.CGetNum(type == 1 ? ikLoadCase : ikLoadCombination);
                for (int nr = 1; nr <= loadings; ++nr)
                    for (int m = 1; m <= FModel.CGetNum(ikMember); ++m)
                        list.AddItem(psMemDetailed, -1, 0, 0, type, nr, m);
            }
        FReport.SetConstruction(&FModel);
        FReport.SetReportSettings(&FSettings);
    }
    TOswReportDumpFile& Report() { return FReport; }
    // Lays the report out, as the preview and every export do.
    report::DisplayDocument Render() { return FReport.ReportRender(); }

private:
    TConstruction FModel;
    TKvReportSettings FSettings;
    TOswReportDumpFile FReport;
};

LargestReport& DefaultReport()
{
    static LargestReport report(false);
    return report;
}

// Resident memory of the process (bytes).
double ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

// The preview of the largest project's report, shown with its first page drawn and closed again:
// the resident memory after it against the memory before it (runs first, on a fresh process).
void BM_ReportPreviewMemoryGrowth(benchmark::State& state)
{
    LargestReport& largest = DefaultReport();
    double before = 0, after = 0;
    {
        // The program has shown its windows before: so has this, to measure the report alone.
        TKvReportPreviewDlg empty;
        empty.show();
        empty.grab();
        empty.close();
    }
    for (auto _ : state) {
        before = ResidentBytes();
        QTimer::singleShot(0, [] {
            if (QWidget* preview = QApplication::activeModalWidget()) {
                preview->grab();
                preview->close();
            }
        });
        ReportPreview(largest.Report());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        after = ResidentBytes();
    }
    if (before <= 0)
        return state.SkipWithError("no memory figures");
    state.counters["before_MB"] = before / 1048576.0;
    state.counters["after_MB"] = after / 1048576.0;
    state.counters["ratio"] = after / before;
}

// From the command to the PDF file (layout and our writer), against QPdfWriter drawing the same
// laid-out pages.
void BM_ReportLargestAgainstQPdfWriter(benchmark::State& state)
{
    LargestReport& largest = DefaultReport();
    const report::DisplayDocument document = largest.Render();
    const QString own = OutputFile("bench_largest_own.pdf"), qt = OutputFile("bench_largest_qt.pdf");
    MeasureAgainstBaseline(
        state, "report", "qpdfwriter",
        [&] {
            ReportSaveToFile(largest.Report(), TExportFormat::efPDF, own, TKvPdfPictureOptions{});
            return QFile::exists(own);
        },
        [&] { return WriteWithQPdfWriter(document, qt); });
    state.counters["pages"] = double(document.pages.size());
    QFile::remove(own);
    QFile::remove(qt);
}

// Layout time per page of the report with the member detail of every member and loading,
// against the default report's.
void BM_ReportDetailPerPageAgainstDefault(benchmark::State& state)
{
    LargestReport& largest = DefaultReport();
    static LargestReport detail(true);
    // Each once first: a process's first run of a report also takes its memory from the system.
    detail.Render();
    largest.Render();
    MeasurePerUnitAgainstBaseline(
        state, "detail_page", "default_page", [&] { return detail.Render().pages.size(); },
        [&] { return largest.Render().pages.size(); });
}

BENCHMARK(BM_ReportPreviewMemoryGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportLargestAgainstQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportDetailPerPageAgainstDefault)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OwnPdfWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPdfWriter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ostra_test::makePrivateConfigDir();  // the benchmark never touches the user's settings
    QApplication app(argc, argv);
    CreateKvGlobals();
    gabPrintSelectDefault.fill(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeKvGlobals();
    return 0;
}
