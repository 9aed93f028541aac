// The report on the paper it is printed on: the two-storey sample printed on Letter, landscape
// Letter and A5 through the print dialog (its paper chosen there) holds every number of its A4
// export, and the preview's print lays the pages out again when another paper is chosen.
#include "OswReportFixture.h"

#include "model/OswProjectFile.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "reports/export/KvDisplayExport.h"
#include "reports/preview/TKvReportPreviewDlg.h"

#include <QApplication>
#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

namespace {

using namespace osw_report_test;

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// How often each number occurs in the text of the PDF file's pages (text off the paper is not
// read), less each page's own number once: the page numbers follow the paper.
std::map<QString, int> NumbersOf(const QString& pdf)
{
    static const QRegularExpression pagesLine(QStringLiteral("Pages:\\s+(\\d+)"));
    const int pages = pagesLine.match(RunTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?(?:E[-+]?\\d+)?"));
    std::map<QString, int> numbers;
    for (int k = 1; k <= pages; ++k) {
        const QString page = QString::number(k);
        const QString text = RunTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), page, QStringLiteral("-l"), page, pdf, QStringLiteral("-")});
        for (auto it = number.globalMatch(text); it.hasNext();)
            ++numbers[it.next().captured()];
        --numbers[page];
    }
    return numbers;
}

// Numbers of expected that the printout has fewer of ("number: expected count, printed count").
QStringList Missing(const std::map<QString, int>& expected, const std::map<QString, int>& printed)
{
    QStringList missing;
    for (const auto& [n, count] : expected) {
        const auto it = printed.find(n);
        const int got = it == printed.end() ? 0 : it->second;
        if (got < count) missing << QStringLiteral("%1: %2, %3").arg(n).arg(count).arg(got);
    }
    return missing;
}

int Total(const std::map<QString, int>& numbers)
{
    int total = 0;
    for (const auto& entry : numbers) total += entry.second;
    return total;
}

// The page size pdfinfo reports for the file, in points ("612 x 792").
QString PageSizeOf(const QString& pdf)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts")).match(info);
    return m.captured(1);
}

// The report of the two-storey sample, calculated, with its default print list.
struct SampleReport {
    ReportSettingsGuard guard;
    QTemporaryDir dir;
    TConstruction c;
    TKvReportSettings settings;
    TOswReportDumpFile report;
    bool loaded = false;

    SampleReport()
    {
        const QString sample = QStringLiteral(OSTRA_TEST_DATA_DIR "/../../graphics/data/TweeBouwlagen.OSW");
        QDir().mkpath(dir.filePath(QStringLiteral("werk")));
        loaded = OswLoadProjectFile(c, sample.toStdString(), dir.filePath(QStringLiteral("werk")).toStdString()) == 0;
        TRecordingMessages messages;
        if (loaded) Calculate(c, messages);
        loaded = loaded && c.CGetProjectCalculated();
        PrepareReport(report, c, settings);
    }
};

// The paper chosen in the print dialog, and where the built-in printer writes.
struct PaperScope {
    explicit PaperScope(const QString& pdf, int orientation)
    {
        platform::setPdfPrinterOutput(pdf);
        TOswReportDumpFile::PageSetupSource = [orientation] {
            TOswReportPageSetup page;
            page.Orientation = orientation;
            return page;
        };
    }
    ~PaperScope()
    {
        platform::setPrintDialogHandler(nullptr);
        platform::setPdfPrinterOutput({});
        TOswReportDumpFile::PageSetupSource = nullptr;
    }
    // The print dialog: the paper chosen under "Eigenschappen", then "Afdrukken".
    static void Choose(QPageSize::PageSizeId id)
    {
        platform::setPrintDialogHandler([id](QPrinter& printer, QWidget*) {
            printer.setPageSize(QPageSize(id));
            return true;
        });
    }
};

bool PrintsToFile() { return platform::defaultPrinterName() == QString::fromUtf8(platform::kPdfPrinterName); }

struct TPaperRow {
    const char* name;
    QPageSize::PageSizeId paper;
    int orientation;     // page setup 1: 0 portrait, 1 landscape
    const char* points;  // page size on paper as pdfinfo gives it
};

const TPaperRow kPapers[] = {
    {"Letter", QPageSize::Letter, 0, "612 x 792"},
    {"LetterLandscape", QPageSize::Letter, 1, "792 x 612"},
    {"A5", QPageSize::A5, 0, "420 x 595"},
};

class ReportPaper : public ::testing::TestWithParam<TPaperRow> {};

}  // namespace

TEST_P(ReportPaper, ThePrintoutHoldsEveryNumberOfTheA4Export)
{
    if (!PrintsToFile()) GTEST_SKIP() << "this machine has a printer; nothing is printed on paper";
    const TPaperRow& row = GetParam();
    SampleReport r;
    ASSERT_TRUE(r.loaded);
    const QString a4 = r.dir.filePath(QStringLiteral("a4.pdf"));
    const QString printed = r.dir.filePath(QStringLiteral("afdruk.pdf"));
    PaperScope scope(printed, row.orientation);
    // The contents page lists pages, which follow the paper.
    r.settings.HasTOCPageNumbers = false;
    ReportSaveToFile(r.report, TExportFormat::efPDF, a4, TKvPdfPictureOptions{});
    const std::map<QString, int> expected = NumbersOf(a4);
    ASSERT_GT(Total(expected), 500);

    platform::TScriptedMessageBoxes boxes;
    PaperScope::Choose(row.paper);
    r.report.ReportPrint(nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "De afdruk staat in \"" + QDir::toNativeSeparators(printed).toStdString() + "\".");
    EXPECT_EQ(PageSizeOf(printed).toStdString(), row.points);
    const QStringList missing = Missing(expected, NumbersOf(printed));
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << Total(expected) << " numbers lost: "
                                   << missing.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Papers, ReportPaper, ::testing::ValuesIn(kPapers),
                         [](const ::testing::TestParamInfo<TPaperRow>& info) { return std::string(info.param.name); });

// The preview shows the paper the printer prints on (here chosen for the session in a printer
// dialog), and a print from the preview on other paper lays the pages out on that paper, shows
// them and prints every number.
TEST(ReportPaperPreview, ShowsThePrintersPaperAndLaysOutAgainForAnotherPaper)
{
    if (!PrintsToFile()) GTEST_SKIP() << "this machine has a printer; nothing is printed on paper";
    SampleReport r;
    ASSERT_TRUE(r.loaded);
    r.settings.HasTOCPageNumbers = false;
    const QString a4 = r.dir.filePath(QStringLiteral("a4.pdf"));
    const QString printed = r.dir.filePath(QStringLiteral("afdruk.pdf"));
    PaperScope scope(printed, 0);
    ReportSaveToFile(r.report, TExportFormat::efPDF, a4, TKvPdfPictureOptions{});

    // Letter chosen under "Bestand > Printer instellingen".
    QPrinter letter;
    letter.setPageSize(QPageSize(QPageSize::Letter));
    platform::adoptPrinterChoice(letter);
    const struct Restore {
        ~Restore()
        {
            QPrinter a4;
            a4.setPageSize(QPageSize(QPageSize::A4));
            platform::adoptPrinterChoice(a4);
        }
    } restore;

    platform::TScriptedMessageBoxes boxes;
    PaperScope::Choose(QPageSize::A5);
    QSizeF shown, afterPrint;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TKvReportPreviewDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        const report::DisplayPage& page = preview->PreviewScrollBox()->Document()->pages.front();
        shown = QSizeF(page.widthInch * 72, page.heightInch * 72);
        preview->PrintAction()->trigger();
        const report::DisplayPage& now = preview->PreviewScrollBox()->Document()->pages.front();
        afterPrint = QSizeF(now.widthInch * 72, now.heightInch * 72);
        preview->close();
    });
    ReportPreview(r.report);
    EXPECT_NEAR(shown.width(), 612, 0.1);
    EXPECT_NEAR(shown.height(), 792, 0.1);
    EXPECT_NEAR(afterPrint.width(), 419.5, 0.1);
    EXPECT_NEAR(afterPrint.height(), 595.3, 0.1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(PageSizeOf(printed).toStdString(), "420 x 595");
    const QStringList missing = Missing(NumbersOf(a4), NumbersOf(printed));
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral("; ")).toStdString();
}
