// The program's report on the portal fixture: outline, section lines, number formats, page
// frame, and the first pages drawn.
#include "OswReportFixture.h"
#include "ReportExportWalk.h"

#include "library/base/KvNumFormat.h"
#include "tables/lists/OswListSelection.h"
#include "reports/engine/ReportPainter.h"

#include "reports/export/TKvRenderCSV.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace osw_report_test;

struct OswReport : ::testing::Test {
    PortalReport r;
    TConstruction& c = r.project.f.c;

    // Initializes the report and collects "id|numbering|new page" of every section.
    QStringList Outline()
    {
        r.report.Initialize();
        QStringList out;
        TKvReportSectionList& list = r.report.ReportSectionList();
        for (int i = 0; i < list.Count(); ++i) {
            const TKvReportSection* s = list.ReportSection(i);
            out << s->Id + QLatin1Char('|') + s->Numbering().Text() + (s->AlwaysStartOnNewPage ? "|new" : "");
        }
        return out;
    }
    // Header and content lines of one section of the initialized report.
    QStringList Lines(const QString& id, QStringList* header = nullptr, int* count = nullptr)
    {
        TKvReportSection* s = r.report.ReportSectionList().ReportSectionOnId(id);
        EXPECT_TRUE(s) << id.toStdString();
        if (!s)
            return {};
        int rows = -1;
        r.report.InitSection(*r.report.ReportDataModule(), *s, rows);
        if (header)
            *header = r.report.SectionHeader();
        if (count)
            *count = rows;
        return r.report.SectionContent();
    }
    // Only the given list kinds, for load case 1 and member 2, with cuts 0..sections; the
    // report initialized.
    void SelectMember2OfLoadCase1(std::initializer_list<int> kinds, int sections)
    {
        gabListKindSelected.fill(false);
        for (int kind : kinds)
            gabListKindSelected[kind] = true;
        gabListLoadingSelected.fill(false);
        gabListLoadingSelected[1] = true;
        gabListMemberSelected.fill(false);
        gabListMemberSelected[2] = true;
        ListSelectionsUpdate(c);
        c.SetNumSnedes(sections);
        Outline();
    }
    static QString Q(const std::string& s) { return QString::fromStdString(s); }
    QString F3(double v) { return Q(KvFormat("%.3f", {v})); }
};

TEST_F(OswReport, OutlineOfTheDefaultSelection)
{
    ASSERT_TRUE(c.CGetProjectCalculated());
    const QStringList expected = {
        "TableOfContentsId|1",
        "InputData|2",
        "Nodes|2.1",
        "Members|2.2",
        "Sections|2.3",
        "Supports|2.4",
        "PrescDisps|2.5",
        "NodeLoads|2.6",
        "MemberLoads|2.7",
        "LoadCombinations|2.8",
        "LoadCombinations01a|2.8.1",
        "LoadCombinations01b|2.8.1.1",
        "LoadCombinations01c|2.8.1.2",
        "Results|3",
        "ResultsLoadcase01|3.1",
        "MemForcesLocal01|3.1.1",
        "MemForcesGlobal01|3.1.2",
        "ExtremeFieldMoments01|3.1.3",
        "MinMaxMoments01|3.1.4",
        "SupportForces01|3.1.5",
        "PrescDispForces01|3.1.6",
        "NodeDisplacements01|3.1.7",
        "ResultsLoadcase02|3.2|new",
        "MemForcesLocal02|3.2.1",
        "MemForcesGlobal02|3.2.2",
        "MinMaxMoments02|3.2.3",
        "SupportForces02|3.2.4",
        "PrescDispForces02|3.2.5",
        "NodeDisplacements02|3.2.6",
        "ResultsLoadcase10|3.3|new",
        "MemForcesLocal10|3.3.1",
        "MemForcesGlobal10|3.3.2",
        "ExtremeFieldMoments10|3.3.3",
        "MinMaxMoments10|3.3.4",
        "SupportForces10|3.3.5",
        "PrescDispForces10|3.3.6",
        "NodeDisplacements10|3.3.7",
    };
    EXPECT_EQ(Outline(), expected);
    TKvReportSectionList& list = r.report.ReportSectionList();
    EXPECT_EQ(list.ReportSectionOnId("ResultsLoadcase10")->Title, "Belastingcombinatie 1: Uiterste grens");
    EXPECT_EQ(list.ReportSectionOnId("ResultsLoadcase02")->Title, "Belastinggeval 2: Wind");
    EXPECT_EQ(list.ReportSectionOnId("MemForcesGlobal02")->FormatId, "MemForcesLocal");
    EXPECT_EQ(list.ReportSectionOnId("Nodes")->MinLinesLeftOnPage, 6);
    EXPECT_EQ(list.ReportSectionOnId("InputData")->MinLinesLeftOnPage, 4);
    EXPECT_TRUE(r.report.ReportDataModule()->PrintFrontPage);
    EXPECT_EQ(r.report.ReportTitle1, "Lineair-elastische berekening van staaf constructies");
    r.report.Finalize();
}

TEST_F(OswReport, SelectionShapesTheOutline)
{
    // Members 3 and 1 detailed for combination 1 only, the overview of member 2; no front page
    // and no contents.
    gabListKindSelected.fill(false);
    gabListLoadingSelected.fill(false);
    gabListMemberSelected.fill(false);
    gabListKindSelected[16] = gabListKindSelected[17] = true;
    gabListLoadingSelected[10] = true;
    gabListMemberSelected[1] = gabListMemberSelected[3] = true;
    ListSelectionsUpdate(c);
    EXPECT_EQ(Outline(), (QStringList{"Results|1", "ResultsLoadcase10|1.1", "MemDetailed10-0001-a|1.1.1",
                                      "MemDetailed10-0001-b|1.1.1.1", "MemDetailed10-0003-a|1.1.2",
                                      "MemDetailed10-0003-b|1.1.2.1", "MemOverview|1.2|new", "MemOverview01|1.2.1",
                                      "MemOverview03|1.2.2"}));
    EXPECT_FALSE(r.report.ReportDataModule()->PrintFrontPage);
    r.report.Finalize();

    // Only the front page and the contents: the contents section alone.
    gabListKindSelected.fill(false);
    gabListKindSelected[0] = gabListKindSelected[1] = true;
    ListSelectionsUpdate(c);
    EXPECT_EQ(Outline(), QStringList{"TableOfContentsId|1"});
    r.report.Finalize();
}

TEST_F(OswReport, InputLinesAreTabLedAndFormatted)
{
    Outline();
    QStringList header;
    EXPECT_EQ(Lines("Nodes", &header),
              (QStringList{"\t1\t0.0000\t0.0000", "\t2\t0.0000\t4.0000", "\t3\t6.0000\t4.0000", "\t4\t6.0000\t0.0000"}));
    EXPECT_EQ(header, (QStringList{"\tKnoop\tX\tY", QString::fromUtf8("\tnummer\tcoördinaat\tcoördinaat"),
                                   "\t\t" + Q(c.GetUnitNameBraced(4)) + "\t" + Q(c.GetUnitNameBraced(4))}));
    const struct {
        const char* id;
        int row;
        QString line;
    } rows[] = {
        {"Members", 1, "\t2\t   2\t   3\t -----\t1\tHEA 200\t6.0000"},
        {"Supports", 0, "\t1\t   1\tInklemming"},
        {"Supports", 1, "\t2\t   4\tScharnier"},
        {"PrescDisps", 0, "\t1\t   4\t    uy\t" + Q(KvFormat("%.5f", {-0.005 * c.GetUnitFactor(10)}))},
        {"NodeLoads", 0, "\t1\t   2\t   2\t    Fx\t" + Q(KvFormat("%.4f", {5.0 * c.GetUnitFactor(12)}))},
        {"MemberLoads", 0,
         "\t1\t   1\t   2\tqyL/xL\t0.00000\t" + Q(KvFormat("%.4f", {-10.0 * c.GetUnitFactor(16)})) + "\t1.00000\t" +
             Q(KvFormat("%.4f", {-10.0 * c.GetUnitFactor(16)}))},
        {"LoadCombinations01b", 0, "Uiterste grens"},
        {"LoadCombinations01c", 1, "\t2\tWind\t1.50000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const QStringList lines = Lines(QString::fromLatin1(row.id));
        ASSERT_GT(lines.size(), row.row);
        EXPECT_EQ(lines[row.row], row.line);
    }
    // A specific mass that is not set shows as zero in exponent form.
    const QStringList sections = Lines("Sections");
    ASSERT_EQ(sections.size(), 1);
    const QStringList cells = sections[0].split(QLatin1Char('\t'));
    EXPECT_EQ(cells[3], "0.0000E+000");
    EXPECT_EQ(cells[2], Q(KvFormat("%.5e", {2.1e8 * c.GetUnitFactor(6)})));
    EXPECT_TRUE(cells[2].contains(QLatin1String("E+")));
    // A title section has no lines and counts none.
    int count = -1;
    EXPECT_TRUE(Lines("InputData", nullptr, &count).isEmpty());
    EXPECT_EQ(count, 0);
    r.report.Finalize();
}

TEST_F(OswReport, ResultLinesShowTheModelsValues)
{
    Outline();
    const double f22 = c.GetUnitFactor(22), f23 = c.GetUnitFactor(23), f19 = c.GetUnitFactor(19);
    EXPECT_EQ(Lines("SupportForces10")[0],
              "\t1\t   1\tInklemming\t" + F3(c.CGetSupportForceRX(10, 1) * f22) + "\t" +
                  F3(c.CGetSupportForceRY(10, 1) * f22) + "\t" + F3(c.CGetSupportForceRM(10, 1) * f23));
    const QStringList minMax = Lines("MinMaxMoments01");
    ASSERT_EQ(minMax.size(), 3);
    EXPECT_EQ(minMax[1].split('\t')[7], F3(c.CGetMaxMMinValue(1, 2) * f19));
    EXPECT_EQ(minMax[1].split('\t')[6], Q(KvFormat("%.6f", {c.CGetMaxMMinPlace(1, 2)})));
    // Only member 2 has its extreme inside the member.
    const QStringList field = Lines("ExtremeFieldMoments01");
    ASSERT_EQ(field.size(), 1);
    EXPECT_TRUE(field[0].startsWith("\t2\t   2\t   3\t"));
    // The column 1 -> 2 is vertical: local normal force is the global y force.
    const QStringList local = Lines("MemForcesLocal02"), global = Lines("MemForcesGlobal02");
    EXPECT_EQ(local[0].split('\t')[4], global[0].split('\t')[6]);
    EXPECT_EQ(global[0].split('\t')[8], local[0].split('\t')[8]);
    // Node 4 settles by the prescribed displacement in every loading.
    EXPECT_EQ(Lines("NodeDisplacements02")[3].split('\t')[3],
              Q(KvFormat("%.5f", {-0.005 * c.GetUnitFactor(20)})));
    r.report.Finalize();
}

TEST_F(OswReport, MemberDetailAndOverviewLines)
{
    SelectMember2OfLoadCase1({16, 17}, 4);
    const QStringList cuts = Lines("MemDetailed01-0002-a");
    ASSERT_EQ(cuts.size(), 5);
    EXPECT_TRUE(cuts[4].startsWith("\t5\t1.000000\t"));
    const QStringList info = Lines("MemDetailed01-0002-b");
    ASSERT_EQ(info.size(), 2);
    EXPECT_TRUE(info[0].startsWith("\tMax. spanning (M/W+N/A) in snede ")) << info[0].toStdString();
    EXPECT_TRUE(info[0].contains(" met W = ")) << info[0].toStdString();
    EXPECT_TRUE(info[1].startsWith("\tMax. doorbuiging (rel.) in snede ")) << info[1].toStdString();
    EXPECT_TRUE(info[1].contains(" * L met L= 6.00000 ")) << info[1].toStdString();
    // Every loading, selected or not.
    const QStringList overview = Lines("MemOverview02");
    ASSERT_EQ(overview.size(), 3);
    EXPECT_TRUE(overview[0].startsWith("\tBG 1\t"));
    EXPECT_TRUE(overview[2].startsWith("\tBC 1\t" + F3(c.CGetLMemForceN1(10, 2) * c.GetUnitFactor(17))));
    r.report.Finalize();
}

// The two lines under a member's detail name the rows of its table that hold the largest stress
// and the largest relative deflection, by the numbers the table gives its rows.
TEST_F(OswReport, MemberDetailLinesNameTheRowsOfTheirMaxima)
{
    SelectMember2OfLoadCase1({16}, 10);
    const QStringList rows = Lines("MemDetailed01-0002-a");
    ASSERT_EQ(rows.size(), 11);
    const QStringList info = Lines("MemDetailed01-0002-b");
    ASSERT_EQ(info.size(), 2);
    auto named = [](const QString& line) {
        const QRegularExpressionMatch m = QRegularExpression(" in snede (\\d+): ").match(line);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    // The row that holds the largest relative deflection ("relatief", a length in the table; the
    // line gives it as a fraction of L).
    int deflRow = 0;
    double largest = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const double v = std::fabs(rows[i].split('\t')[7].toDouble());
        if (v > largest) largest = v, deflRow = i;
    }
    ASSERT_GT(deflRow, 0);
    EXPECT_EQ(named(info[1]), rows[deflRow].split('\t')[1]) << info[1].toStdString();
    // The row that holds the largest stress |M|/W + |N|/A, found from the member's section values.
    const double w = c.CGetMemberW(2), a = c.CGetMemberA(2);
    ASSERT_GT(w, 0);
    ASSERT_GT(a, 0);
    int stressCut = 0;
    largest = -1;
    for (int k = 0; k <= 10; ++k) {
        const double v = std::fabs(c.CGetWSnede(k, 2)) / w + std::fabs(c.CGetWSnede(k, 6)) / a;
        if (v > largest) largest = v, stressCut = k;
    }
    const QString place = Q(KvFormat("%.6f", {c.CGetWSnede(stressCut, 0)}));
    const QStringList stressRow = rows.filter("\t" + place + "\t");
    ASSERT_EQ(stressRow.size(), 1) << place.toStdString();
    EXPECT_EQ(named(info[0]), stressRow[0].split('\t')[1]) << info[0].toStdString();
    r.report.Finalize();
}

// A table whose last line fills its page is not followed by a page that holds its header alone:
// the header of the node displacements prints once per loading.
TEST_F(OswReport, NoPageHoldsATableHeaderWithoutRows)
{
    QStringList lines;
    r.report.ReportLines([&lines](const QString& line) { lines << line; });
    const int loadings = c.CGetNum(ikLoadCase) + c.CGetNum(ikLoadCombination);
    EXPECT_EQ(lines.count(QStringLiteral("\tKnoop\tux\tuy\tphi-z")), loadings);
    // Every header line printed is followed by a row of its table or by the next header line.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == QStringLiteral("\tKnoop\tux\tuy\tphi-z")) {
            ASSERT_LT(i + 2, lines.size());
            EXPECT_TRUE(lines[i + 2].startsWith(QStringLiteral("\t1\t"))) << lines[i + 2].toStdString();
        }
}

// The profile table shows every digit of its numbers and ends within the page body (its
// format is wider than the body of a portrait page).
TEST_F(OswReport, ProfileTableKeepsEveryDigitWithinTheBody)
{
    double rightMM = 0;
    const report::DisplayDocument doc =
        r.report.ReportRender([&rightMM](TKvReportDataModule& m) { rightMM = m.RightMargin + m.LeftRim; });
    const QString modulus = Q(KvFormat("%.5e", {c.CGetSectionE(1) * c.GetUnitFactor(6)}));
    const report::DisplayPage* table = nullptr;
    for (const report::DisplayPage& page : doc.pages)
        for (const report::TextItem* t : report::textItems(page)) {
            EXPECT_FALSE(t->text.contains(QStringLiteral("E+0..."))) << t->text.toStdString();
            if (t->text == modulus)
                table = &page;
        }
    ASSERT_NE(table, nullptr) << modulus.toStdString();
    const double bodyRight = table->widthInch - rightMM * MM2Inch;
    for (const report::DisplayItem& item : table->items) {
        if (const auto* line = std::get_if<report::LineItem>(&item)) {
            EXPECT_LE(std::max(line->x1, line->x2), bodyRight + 1e-9);
        }
    }
}

TEST_F(OswReport, PageFrameFromTheListSettings)
{
    const struct {
        int kind;
        const char* text;
    } codes[] = {{0, "%NONE%"},  {1, "%TIME%"},   {2, "%DATE%"}, {3, "%DATETIME%"}, {4, "%FILENAME%"},
                 {5, "%TITLE1%"}, {6, "%TITLE2%"}, {7, ""},       {9, "%PAGE%"},     {13, ""}};
    for (const auto& code : codes)
        EXPECT_EQ(TOswReportDumpFile::HeaderFooterCode(1, code.kind), code.text) << code.kind;
    gasHeaderFooterText[2][2] = "Tweede voettekst";
    EXPECT_EQ(TOswReportDumpFile::HeaderFooterCode(2, 11), "Tweede voettekst");
    gasHeaderFooterText[2][2].clear();
    const std::pair<int, THeaderFooterLineType> styles[] = {{1, hlNone}, {2, hlSingle}, {3, hlThick}, {4, hlDouble},
                                                            {5, hlNone}};
    for (const auto& [code, style] : styles)
        EXPECT_EQ(TOswReportDumpFile::HeaderFooterCodeLineStyle(code), style) << code;

    Outline();
    const TKvReportDataModule& m = *r.report.ReportDataModule();
    EXPECT_EQ(m.PageHeaderText, QStringList{"%FILENAME%@C%NONE%@R%PAGE%"});
    EXPECT_EQ(m.PageFooterText, QStringList{"@C%TITLE1%"});
    EXPECT_EQ(m.DevelopmentCompany, "Tarvok");
    r.report.Finalize();

    // Rendered: the file name without extension left and the page number right on every page but the
    // front page, the first project title in the footer; the pages count from the project's first
    // page number.
    TProbSpec spec;
    c.CGetProbSpec(spec);
    spec.nStartPageNr = 7;
    c.CSetProbSpec(spec);
    const report::DisplayDocument doc = r.report.ReportRender();
    ASSERT_GE(doc.pages.size(), 4u);
    int headers = 0;
    for (size_t p = 1; p < doc.pages.size(); ++p) {
        bool name = false, page = false, title = false;
        for (const report::TextItem* t : report::textItems(doc.pages[p])) {
            name = name || t->text == "/tmp/portaal";
            page = page || t->text == QString::number(7 + int(p));
            title = title || t->text == "Loods Oost";
        }
        headers += name && page && title;

    }
    EXPECT_EQ(headers, int(doc.pages.size()) - 1);

    // The first pages as pictures, to look at.
    const QString folder = QDir::temp().filePath("osw_report_pages");
    QDir().mkpath(folder);
    for (size_t p = 0; p < 3; ++p)
        report::renderPage(doc.pages[p], 100).save(folder + QStringLiteral("/page%1.png").arg(p + 1));
}

// The file's text equals the golden file of the name (written instead when
// OSTRA_UPDATE_GOLDEN is set).
void ExpectGolden(const QString& fileName, const QString& goldenName)
{
    QFile produced(fileName);
    ASSERT_TRUE(produced.open(QIODevice::ReadOnly));
    const QByteArray bytes = produced.readAll();
    const QString golden = QStringLiteral(OSTRA_TEST_DATA_DIR "/") + goldenName;
    if (qEnvironmentVariableIsSet("OSTRA_UPDATE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return;
    }
    QFile expected(golden);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(bytes.toStdString(), expected.readAll().toStdString()) << goldenName.toStdString();
}

TEST_F(OswReport, ExportedFilesHoldTheModelsValues)
{
    QTemporaryDir dir;
    const report::DisplayDocument doc = r.report.ReportRender();

    const QString pdf = dir.filePath("portaal.pdf");
    WriteDocumentForTest(doc, 0, pdf);
    QProcess check;
    check.start("qpdf", {"--check", pdf});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    const double f22 = c.GetUnitFactor(22), f19 = c.GetUnitFactor(19), f4 = c.GetUnitFactor(4);
    const QString expected[] = {
        Q(KvFormat("%.4f", {c.CGetNodeX(3) * f4})),
        Q(KvFormat("%.4f", {c.CGetNodeY(3) * f4})),
        F3(c.CGetSupportForceRY(1, 1) * f22),
        F3(c.CGetSupportForceRY(1, 2) * f22),
        F3(c.CGetSupportForceRX(10, 2) * f22),
        F3(c.CGetMaxMMinValue(1, 2) * f19),
        F3(c.CGetMaxMMaxValue(10, 2) * f19),
        "Oplegreacties",
        "Minimum/maximum momenten",
        QString::fromUtf8("Knoopcoördinaten"),
    };
    for (const QString& value : expected)
        EXPECT_TRUE(shown.contains(value)) << value.toStdString();
    // Kept beside the page pictures, to look at.
    const QString keep = QDir::temp().filePath("osw_report_pages/portaal.pdf");
    QDir().mkpath(QFileInfo(keep).path());
    QFile::remove(keep);
    QFile::copy(pdf, keep);

    const QString txt = dir.filePath("portaal.txt");
    WriteDocumentForTest(doc, 4, txt);
    ExpectGolden(txt, "portaal.txt");

    // The report lines of every section through the CSV renderer.
    TKvRenderCSV csv;
    csv.SetOutputFileName(dir.filePath("portaal.csv"));
    csv.Initialize();
    r.report.Initialize();
    TKvReportSectionList& list = r.report.ReportSectionList();
    for (int i = 0; i < list.Count(); ++i) {
        int rows = 0;
        r.report.InitSection(*r.report.ReportDataModule(), *list.ReportSection(i), rows);
        csv.AddLines(r.report.SectionHeader());
        csv.AddLines(r.report.SectionContent());
    }
    r.report.Finalize();
    csv.Finalize();
    ExpectGolden(csv.OutputFileName(), "portaal.csv");
}

}  // namespace
