// The program's report in every file format stays what it was, byte for byte, while its layout
// gets faster: checksums of the exported files against golden ones, the CSV of a run that only
// follows the page breaks against the lines of a full layout, and one measurement per text.
#include "OswReportFixture.h"

#include "reports/export/KvDisplayExport.h"
#include "reports/export/TKvRenderCSV.h"

#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace osw_report_test;

// The portal's report with every list, the member detail and overview of every member and
// loading, and a combination name too long for its column.
struct FullPortalReport : PortalReport {
    FullPortalReport()
    {
        TConstruction& c = project.f.c;
        c.CSetLoadingName(10, "Uiterste grenstoestand, permanent en wind samen, fundamentele combinatie");
        TPrintList& list = *c.GetPrintList();
        for (int type = 1; type <= 2; ++type) {
            const int loadings = c.CGetNum(type == 1 ? ikLoadCase : ikLoadCombination);
            for (int nr = 1; nr <= loadings; ++nr)
                for (int m = 1; m <= c.CGetNum(ikMember); ++m)
                    list.AddItem(psMemDetailed, -1, 0, 0, type, nr, m);
        }
        for (int m = 1; m <= c.CGetNum(ikMember); ++m)
            list.AddItem(psMemOverview, -1, 0, 0, m, 0, 0);
    }
};

// Measures like the real fonts and remembers what it was asked.
struct CountingMeasurer : report::TextMeasurer {
    report::LiberationTextMeasurer fonts;
    mutable std::map<std::pair<QString, QString>, int> widths;  // (font, text) -> calls
    static QString Key(const report::FontSpec& f)
    {
        return QStringLiteral("%1 %2 %3%4%5%6").arg(f.name).arg(f.sizePt).arg(f.bold).arg(f.italic).arg(f.underline).arg(f.strikeOut);
    }
    double TextWidth(const QString& text, const report::FontSpec& font) const override
    {
        ++widths[{Key(font), text}];
        return fonts.TextWidth(text, font);
    }
    double LineHeight(const report::FontSpec& font) const override { return fonts.LineHeight(font); }
    double Ascent(const report::FontSpec& font) const override { return fonts.Ascent(font); }
};

QByteArray Sha256(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

TEST(ReportBytes, EveryFormatKeepsItsBytes)
{
    FullPortalReport r;
    QTemporaryDir dir;
    const std::pair<TExportFormat, const char*> formats[] = {{TExportFormat::efPDF, "pdf"},
                                                             {TExportFormat::efHTML, "html"},
                                                             {TExportFormat::efRTF, "rtf"},
                                                             {TExportFormat::efText, "txt"},
                                                             {TExportFormat::efCSV, "csv"}};
    QByteArray sums;
    for (const auto& [format, extension] : formats) {
        const QString file = dir.filePath(QStringLiteral("portaal.") + QLatin1String(extension));
        ReportSaveToFile(r.report, format, file, TKvPdfPictureOptions{});
        sums += QByteArray(extension) + ' ' + Sha256(file) + '\n';
    }
    const QString golden = QStringLiteral(OSTRA_TEST_DATA_DIR "/portaal_full.sha256");
    if (qEnvironmentVariableIsSet("OSTRA_UPDATE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(sums);
        return;
    }
    QFile expected(golden);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(sums.toStdString(), expected.readAll().toStdString());
}

TEST(ReportBytes, CsvHasTheLinesOfTheLaidOutPagesWithoutMeasuringCells)
{
    FullPortalReport r;
    // The lines as a full layout prints them, table headers repeated on new pages included.
    TKvRenderCSV laidOut;
    laidOut.SetCsvSeparator(QLatin1Char(';'));
    const report::DisplayDocument document = r.report.ReportRender([&laidOut](TKvReportDataModule& m) {
        m.OnOutputLine = [&laidOut](const QString& line) { laidOut.AddLine(line); };
    });
    ASSERT_GT(document.pages.size(), 5u);
    // The member detail's table header prints once more where a table goes on on a new page.
    const TConstruction& c = r.project.f.c;
    const int detailTables = c.CGetNum(ikMember) * (c.CGetNum(ikLoadCase) + c.CGetNum(ikLoadCombination));
    EXPECT_GT(laidOut.CsvLines().count(QStringLiteral(";Snede;Plaats;N;V;M;phi-z;Doorbuiging;Doorbuiging")),
              detailTables);

    CountingMeasurer measurer;
    r.report.SetMeasurer(&measurer);
    const QStringList csv = ReportCsvLines(r.report);
    r.report.SetMeasurer(nullptr);
    EXPECT_EQ(csv, laidOut.CsvLines());
    // Only text rows that might wrap are measured: no cell of a table.
    for (const auto& [key, calls] : measurer.widths)
        EXPECT_TRUE(key.second != QLatin1String("Snede") && key.second != QLatin1String("Doorbuiging"))
            << key.second.toStdString();
}

TEST(ReportBytes, EachTextIsMeasuredOncePerFont)
{
    FullPortalReport r;
    CountingMeasurer measurer;
    r.report.SetMeasurer(&measurer);
    const report::DisplayDocument document = r.report.ReportRender();
    r.report.SetMeasurer(nullptr);
    ASSERT_GT(document.pages.size(), 5u);
    for (const auto& [key, calls] : measurer.widths)
        EXPECT_EQ(calls, 1) << key.second.toStdString() << " in " << key.first.toStdString();
}

TEST(ReportBytes, NumbersMeasureAsTheShaperMeasuresThem)
{
    report::LiberationTextMeasurer measurer;
    report::FontSpec regular, bold, large;
    regular.sizePt = 9;
    bold.sizePt = 9;
    bold.bold = true;
    large.sizePt = 12;
    const char* const texts[] = {"1", "11", "111", "1111.11", "-11.011", "  135", "0.000", "-0.00011",
                                 "1.1600E-03", "2.10E+08", "1,25", "-1,1", " ", "7 1", "+1", "E1", "19.1147"};
    for (const report::FontSpec& font : {regular, bold, large}) {
        const QFontMetricsF shaper(report::qtFont(font));
        for (const char* text : texts)
            EXPECT_EQ(measurer.TextWidth(QLatin1String(text), font),
                      shaper.horizontalAdvance(QLatin1String(text)) / report::kFontUnitsPerInch)
                << text << " at " << font.sizePt << (font.bold ? " bold" : "");
    }
}

// The fit check of a text line bounds a tabbed text's width by its pieces and two tab stop
// distances per tab (a tab alone is one distance wide).
TEST(ReportBytes, TabbedTextIsNoWiderThanItsPiecesAndTwoTabsPerTab)
{
    report::LiberationTextMeasurer measurer;
    report::FontSpec regular, bold;
    regular.sizePt = 9;
    bold.sizePt = 10;
    bold.bold = true;
    const QString prefix = QStringLiteral("        3.7.213 Snedekrachten staaf 208, AVATAR W.Y.");
    for (const report::FontSpec& font : {regular, bold})
        for (qsizetype n = 0; n <= prefix.size(); ++n)
            for (const QString& rest : {QStringLiteral("\t12"), QStringLiteral("\tVA"), QStringLiteral("\t\t7\t.T")}) {
                const QString text = prefix.left(n) + rest;
                double bound = 0;
                for (const QString& piece : text.split(QLatin1Char('\t')))
                    bound += measurer.TextWidth(piece, font) + 2 * measurer.TextWidth(QStringLiteral("\t"), font);
                bound -= 2 * measurer.TextWidth(QStringLiteral("\t"), font);
                EXPECT_LE(measurer.TextWidth(text, font), bound) << text.toStdString();
            }
}

}  // namespace
