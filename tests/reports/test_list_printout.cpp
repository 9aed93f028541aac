// The list tables at the printer's resolution, and the list printout of a project printed to
// the built-in PDF printer and checked with the PDF tools.
#include "FakePrinterDevice.h"

#include "library/base/KvNumFormat.h"
#include "model/OswProjectFile.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "reports/lists/OswList.h"
#include "reports/printing/OswPrinter.h"
#include "reports/printing/OswReport.h"
#include "reports/printing/OswReportFrame.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs the program to its end, waiting at most 60 seconds, and returns only its standard output,
// read as UTF-8 so that words such as "Knoopcoördinaten" compare correctly. A crashed program
// gives exit code -1, which the check for 0 rejects.
QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A project with one item of every input kind, drawn at 254 pixels per inch.
struct ListDrawFixture : ::testing::Test {
    TConstruction construction;
    // The initializer copies the global pointer before the constructor body redirects it, so the
    // destructor can put the earlier value back. Setting gpConstruction in an initializer above
    // this one would lose that value.
    TConstruction* previous = gpConstruction;
    platform::RecordingDrawDevice canvas{2100, 2970, 254, 254, true};
    TOswListTables tables;

    // The counts are set before the numbered setters that fill the items. Node 1 gets no
    // coordinates and stays at the origin, so nodes 1 and 2 are 4.0 apart, which the member tests
    // rely on.
    ListDrawFixture()
    {
        gpConstruction = &construction;
        ListSetLogPixelsXY(254, 254);
        construction.CSetNum(ikNode, 2);
        construction.CSetNodeX(2, 4.0);
        construction.CSetNum(ikLoadCase, 2);
        construction.CSetLoadingName(1, "Eigen gewicht");
        construction.CSetNum(ikLoadCombination, 1);
        construction.CSetLoadingCombinationFactor(1, 1, 1.35);
        construction.CSetLoadingCombinationFactor(1, 2, 1.5);
    }
    // gpConstruction and the list resolution are global and outlive the fixture. The pointer must
    // not keep pointing at the construction that is about to be destroyed, and 64 is the
    // resolution that the other list table tests also leave behind.
    ~ListDrawFixture() override
    {
        gpConstruction = previous;
        ListSetLogPixelsXY(64, 64);
    }
    // The texts drawn for an item over rows first..last.
    QStringList Draw(TPrintSelection kind, int first, int last, int par1 = 0, int par2 = 0, int par3 = 0)
    {
        // The layouts are made anew for each drawing because titles and headings depend on the
        // project: a combination that has been given a name since the last call needs a second
        // title line.
        tables.Layouts(canvas);
        // Clearing after the layouts are made, and not before, leaves only the drawing itself in
        // the recorded operations, so text output during measuring cannot satisfy a test.
        canvas.clear();
        TPrintListItem item;
        item.PrintSelection = kind;
        item.nPar1 = par1;
        item.nPar2 = par2;
        item.nPar3 = par3;
        // Load cases and combinations share one numbering, with combinations after the highest
        // load case number. par1 1 with par2 2 gives load 2; par1 2 with par2 1 gives
        // kMaxLoadCases + 1, the same index under which the tests store the name and results of
        // combination 1.
        const int load = par1 == 1 ? par2 : par1 == 2 ? kMaxLoadCases + par2 : 0;
        bottom = tables.Draw(canvas, item, load, first, last, 100, 2000, 100, 2800, 100);
        QStringList texts;
        // Each output becomes one trimmed list entry. QStringList::contains compares whole
        // entries, so a test for "2" is not met by "12.500", and a title must match completely.
        for (const platform::DrawOp& op : canvas.ops())
            if (op.name == "TextOut") texts << op.text.trimmed();
        return texts;
    }
    // Where the last drawing ended, as returned by tables.Draw. It is overwritten by each call of
    // Draw, so a test that compares two drawings must copy it in between.
    int bottom = 0;
};

}  // namespace

TEST_F(ListDrawFixture, InputListsShowTitlesAndScaledValues)
{
    construction.CSetNum(ikPrescDisp, 1);
    construction.CSetPrescDispNode(1, 2);
    construction.CSetPrescDispType(1, 3);
    construction.CSetPrescDispValue(1, 0.0125);
    construction.CSetNum(ikNodeLoad, 1);
    construction.CSetNodeLoadLCase(1, 2);
    construction.CSetNodeLoadNode(1, 2);
    construction.CSetNodeLoadType(1, 3);
    construction.CSetNodeLoadValue(1, -7.5);
    construction.CSetNum(ikMemberLoad, 2);
    construction.CSetMemberLoadType(1, 4);
    construction.CSetMemberLoadPlace1(1, 0.5);
    construction.CSetMemberLoadValue1(1, 3.0);
    construction.CSetMemberLoadType(2, 7);
    construction.CSetMemberLoadPlace1(2, 0.25);
    construction.CSetMemberLoadValue1(2, 2.0);
    construction.CSetMemberLoadPlace2(2, 0.75);
    construction.CSetMemberLoadValue2(2, 4.0);
    struct Case {
        TPrintSelection kind;
        int par1;
        std::vector<const char*> shown;
    } cases[] = {
        {psPrescDisps, 0, {"Voorgeschreven verplaatsingen", "Verplaatsings", "phi-z", "0.01250"}},
        {psNodeLoads, 0, {"Knoopbelastingen", "Kracht/Koppel", "Tz", "-7.5000"}},
        {psMemberLoads, 0, {"Staafbelastingen", "Begin rel.", "FxG", "3.0000", "qyL/xL", "0.25000", "0.75000", "4.0000"}},
        {psLoadCombinations, 1, {"Belastingcombinatie 1", "Vermenigvuldigings", "Eigen gewicht", "1.35000", "1.50000"}},
    };
    for (const Case& c : cases) {
        // The number of rows must fit the data: two member loads were entered, and a combination
        // has one row for each of the two load cases with its factor, 1.35000 and 1.50000. The
        // other kinds have one item.
        const int rows = c.kind == psMemberLoads || c.kind == psLoadCombinations ? 2 : 1;
        const QStringList texts = Draw(c.kind, 1, rows, c.par1);
        for (const char* s : c.shown) EXPECT_TRUE(texts.contains(QString::fromUtf8(s))) << c.kind << " " << s;
        // The drawing starts at 100, so a larger value shows that the table took up height.
        EXPECT_GT(bottom, 100) << c.kind;
    }
    // A unit name with a slash stays one heading line.
    const QString perMetre = QString::fromStdString(construction.GetUnitNameBraced(16));
    // Without a slash in the unit name the comparison below would pass without testing anything,
    // so the test stops here if the unit ever changes.
    ASSERT_TRUE(perMetre.contains('/'));
    EXPECT_EQ(gaListTableLayout[psMemberLoads].FsColTitle[8][3], perMetre);
    // A point load leaves its end place and end value empty.
    const QStringList point = Draw(psMemberLoads, 1, 1);
    EXPECT_TRUE(point.contains("0.50000"));
    // Two forms of zero are looked for because the columns differ in decimals: places have five,
    // as in 0.50000, and values have four, as in 3.0000. Only row 1 is drawn, as the distributed
    // load in row 2 does fill its end columns.
    EXPECT_FALSE(point.contains("0.00000"));
    EXPECT_FALSE(point.contains("0.0000"));

    // Numbers follow the program's decimal separator, fixed and scientific alike.
    TDecimalSeparatorGuard comma(',');
    // The guard lives until the end of the test, so this fixed notation and the scientific one
    // below are both drawn with the comma. The value is the same -7.5 that was shown with a point
    // above.
    EXPECT_TRUE(Draw(psNodeLoads, 1, 1).contains("-7,5000"));
    construction.CSetNum(ikSection, 1);
    construction.CSetSectionE(1, 2.1e8);
    const QStringList sections = Draw(psSections, 1, 1);
    // Only the start of the number is compared, which leaves the number of decimals and the way
    // the exponent is written free.
    EXPECT_TRUE(std::any_of(sections.begin(), sections.end(), [](const QString& t) { return t.startsWith("2,1"); }))
        << sections.join(' ').toStdString();
}

// A member on a project profile shows its number, also when it still carries a library name.
TEST_F(ListDrawFixture, MemberListShowsTheProjectProfileNumber)
{
    construction.CSetNum(ikSection, 2);
    construction.CSetNum(ikMember, 2);
    for (int m : {1, 2}) {
        construction.CSetMemberStartNode(m, 1);
        construction.CSetMemberEndNode(m, 2);
        construction.CSetMemberProfileName(m, "HE 160B");
    }
    // Both members carry the library name, but only member 1 also refers to a project profile. The
    // two rows thus show the two cases side by side.
    construction.CSetMemberProfileNr(1, 2);
    const QStringList texts = Draw(psMembers, 1, 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("2"))) << texts.join(' ').toStdString();
    // Exactly one name is left, that of member 2. A count of two would mean that the name of
    // member 1 had won over its profile number.
    EXPECT_EQ(texts.count(QStringLiteral("HE 160B")), 1) << texts.join(' ').toStdString();
}

TEST_F(ListDrawFixture, CombinationTitleHasTheNameAsSecondLine)
{
    EXPECT_TRUE(Draw(psLoadCombinations, 1, 2, 1).contains("Belastingcombinatie 1"));
    // The title is centred over the table that starts at the left margin.
    const TListTableLayout& l = gaListTableLayout[psLoadCombinations];
    // A centred text of width w in a table of width W starts at 100 + (W - w) / 2. With W 800 and
    // w 300 that is 350, between the bounds 300 and 500. A title at the left margin would start at
    // 100 and fail the first bound; the bounds hold for titles narrower than half the table.
    for (const platform::DrawOp& op : canvas.ops())
        if (op.name == "TextOut" && op.text == "Belastingcombinatie 1") {
            EXPECT_GT(op.args[0], 100 + l.FnTableWidth / 4);
            EXPECT_LT(op.args[0], 100 + l.FnTableWidth / 2);
        }
    // The combination has no name yet, so its title takes one line. The name set next is stored
    // under kMaxLoadCases + 1, and the layouts made in the following Draw then count two lines.
    EXPECT_EQ(gaListTableLayout[psLoadCombinations].FnNumTitleLines, 1);
    construction.CSetLoadingName(kMaxLoadCases + 1, "Uiterste grens");
    EXPECT_TRUE(Draw(psLoadCombinations, 1, 2, 1).contains("Uiterste grens"));
    EXPECT_EQ(gaListTableLayout[psLoadCombinations].FnNumTitleLines, 2);
}

TEST_F(ListDrawFixture, FrontPageShowsProjectCountsAndMaterial)
{
    TProbSpec spec = construction.GetProbSpec();
    spec.sProject = "Loods Zuid";
    construction.CSetProbSpec(spec);
    construction.SetDefaultMaterialName("S235");
    construction.SetDefaultMaterialEMod(2.1e8);
    QStringList texts = Draw(psFrontPage, 1, 1);
    for (const char* s : {"Bestandsnaam", ": Loods Zuid", "Berekeningsresultaten van programma QUENDAL",
                          "Constructie specificatie", "2", "Knopen", "Belastingcombinaties", "Standaard materiaal: S235"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(s))) << s;
    // sOnderdeel has not been filled in, and then its label is left out as well, not just its
    // value. Both appear after the field is set below.
    EXPECT_FALSE(texts.contains("Onderdeel"));
    // The pattern asks for seven decimals but accepts an exponent of one or two digits, so
    // 2.1000000E+8 and 2.1000000E+08 both pass. The blank at the end requires something to follow
    // the number.
    EXPECT_TRUE(texts.filter(QRegularExpression("^E-Modulus: 2\\.\\d{7}E\\+0?8 ")).size() == 1) << texts.join('|').toStdString();
    spec.sOnderdeel = "Spant 3";
    // spec is a local copy, so the changed field reaches the front page only after it has been
    // handed back to the construction.
    construction.CSetProbSpec(spec);
    texts = Draw(psFrontPage, 1, 1);
    EXPECT_TRUE(texts.contains("Onderdeel"));
    EXPECT_TRUE(texts.contains(": Spant 3"));
}

TEST_F(ListDrawFixture, ResultListsShowTitlesAndValues)
{
    // Member 1 from node 1 (0,0) to node 2 (4,0), member 2 the other way round.
    construction.CSetNum(ikMember, 2);
    construction.CSetMemberStartNode(1, 1);
    construction.CSetMemberEndNode(1, 2);
    construction.CSetMemberStartNode(2, 2);
    construction.CSetMemberEndNode(2, 1);
    construction.CSetNum(ikPrescDisp, 1);
    construction.CSetPrescDispNode(1, 2);
    construction.CSetPrescDispType(1, 2);
    construction.CSetLoadingName(kMaxLoadCases + 1, "Uiterste grens");
    // The tests call CreateMemf after setting the counts and before writing any result, and stop
    // if it fails. Keep that order when adding results.
    ASSERT_TRUE(construction.CreateMemf());
    const int combination = kMaxLoadCases + 1;
    for (int m : {1, 2}) {
        construction.CSetLMemForceN1(combination, m, 3.0);
        construction.CSetLMemForceD1(combination, m, 5.0);
    }
    // Load cases 1 and 2 get different values, so the overview of member 2 shows whether each row
    // takes its force from its own load.
    construction.CSetLMemForceT1(1, 2, 42.0);
    construction.CSetLMemForceT1(2, 2, 43.0);
    construction.CSetMaxMMaxPlace(combination, 2, 0.4);
    construction.CSetMaxMMaxValue(combination, 2, 12.5);
    construction.CSetPrescDispForce(combination, 1, -8.25);

    // Global forces: the same as local for member 1, opposite for member 2.
    QStringList texts = Draw(psMemForcesGlobal, 1, 2, 2, 1);
    for (const char* s : {"Staafkrachten in globaal assenstelsel BELASTING COMBINATIE 1", "Uiterste grens", "3.000",
                          "5.000", "-3.000", "-5.000"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(s))) << s;
    // Member 1 runs along the global x axis, so 3.0 and 5.0 stay as they are. Member 2 runs the
    // other way, which turns its axes by 180 degrees and changes both signs. One of each shows
    // that exactly one member was turned.
    EXPECT_EQ(texts.count("3.000"), 1);
    EXPECT_EQ(texts.count("-3.000"), 1);

    // The meaning of par1 depends on the list: for the overview it is the member, here 2, and
    // three rows cover two load cases and a combination. In the list of extreme moments a row
    // number is not a member number: only member 2 was given a maximum, and it is expected in row
    // 1.
    struct Case {
        TPrintSelection kind;
        int par1, par2, par3, last;
        std::vector<const char*> shown;
    } cases[] = {
        {psMinMaxMoments, 2, 1, 0, 1, {"Extreme veldmomenten BELASTING COMBINATIE 1", "M-max", "2", "0.4000000", "12.500"}},
        {psPrescDispForces, 2, 1, 0, 1, {"Krachten bij voorg. verpl. BELASTING COMBINATIE 1", "Fy", "-8.2500"}},
        {psMemOverview, 2, 0, 0, 3, {"Staafkrachten in lokaal assenstelsel; staaf 2", "BG  1", "BG  2", "BC  1", "42.000", "43.000", "5.000"}},
    };
    for (const Case& c : cases) {
        texts = Draw(c.kind, 1, c.last, c.par1, c.par2, c.par3);
        for (const char* s : c.shown) EXPECT_TRUE(texts.contains(QString::fromUtf8(s))) << c.kind << " " << s;
    }
}

TEST_F(ListDrawFixture, MemberDetailShowsSummaryUnderItsLastPart)
{
    construction.CSetNum(ikMember, 1);
    construction.CSetMemberStartNode(1, 1);
    construction.CSetMemberEndNode(1, 2);
    construction.CSetNum(ikSection, 1);
    construction.CSetSectionE(1, 2.1e8);
    construction.CSetMemberProfileNr(1, 1);
    // Four parts give five sections, at 0, 0.25, 0.5, 0.75 and 1. Rows 1 to 2 therefore end at
    // 0.250000, and rows 3 to 5 end at 1.000000.
    construction.SetNumSnedes(4);
    construction.CSetLoadingName(2, "Wind");
    ASSERT_TRUE(construction.CreateMemf());
    construction.CSetLMemForceT1(2, 1, 10.0);

    QStringList texts = Draw(psMemDetailed, 1, 2, 1, 2, 1);
    EXPECT_TRUE(texts.contains("Snedekrachten staaf 1 BELASTINGGEVAL 2"));
    EXPECT_TRUE(texts.contains("Wind"));
    EXPECT_TRUE(texts.contains("0.250000"));
    // The table is split as over two pages. The summary belongs after the last section only, so
    // the first part must not have any of its lines.
    EXPECT_TRUE(texts.filter("Max.").isEmpty());
    const int partBottom = bottom;

    texts = Draw(psMemDetailed, 3, 5, 1, 2, 1);
    EXPECT_TRUE(texts.contains("1.000000"));
    // The section has no area or section modulus: no stress, but the deflection line.
    EXPECT_TRUE(texts.contains("Max. spanning (M/W+N/A) niet bekend; Profielgegevens onvolledig"));
    // L is the distance between the nodes at x 0 and x 4.0. The section number is left open, as
    // the test does not fix where the largest deflection falls.
    EXPECT_EQ(texts.filter(QRegularExpression("^Max\\. doorbuiging \\(rel\\.\\) in snede \\d+: .* \\* L met L= 4\\.00000 ")).size(), 1)
        << texts.join('|').toStdString();
    // The second part has three rows against two in the first, which explains one line of the
    // difference. Anything beyond that must come from the summary, so its height is included in
    // the returned bottom.
    EXPECT_GT(bottom - partBottom, 2 * gaListTableLayout[psMemDetailed].FnHeightTableLine);
}

TEST(ListTables, LineWidthsAtThePrinterResolution)
{
    struct Case {
        int ppi, outer, header, columns;
    } cases[] = {{600, 3, 3, 1}, {64, 1, 1, 1}, {1200, 3, 3, 1}, {2400, 7, 7, 3}};
    for (const Case& c : cases) {
        // The resolution goes down as well as up between the cases, so widths kept from an earlier
        // call would show. The widths do not grow evenly: 600 and 1200 give the same ones, and at
        // 64 each line still has one pixel.
        ListSetLogPixelsXY(c.ppi, c.ppi);
        EXPECT_EQ(ganListLineWidthPixels[1], c.outer) << c.ppi;
        EXPECT_EQ(ganListLineWidthPixels[2], c.header) << c.ppi;
        EXPECT_EQ(ganListLineWidthPixels[3], c.columns) << c.ppi;
    }
    ListSetLogPixelsXY(64, 64);
}

TEST(ListTables, HeightsAndAvailableLinesAgree)
{
    TConstruction construction;
    TConstruction* previous = gpConstruction;
    gpConstruction = &construction;
    platform::RecordingDrawDevice canvas(2100, 2970, 254, 254, true);
    ListSetLogPixelsXY(254, 254);
    ListTLayouts(canvas);
    TPrintListItem nodes;
    nodes.PrintSelection = psNodes;
    const TListTableLayout& l = gaListTableLayout[psNodes];
    EXPECT_EQ(l.FnNumTitleLines, 1);
    EXPECT_EQ(l.FnNumHeaderLines, 3);
    EXPECT_EQ(l.FnNumColumns, 3);
    // The height without any rows is the base for the sums below, which add whole rows to it.
    const int empty = ListCalcTableHeight(nodes, 0, false, 0);
    const int row = l.FnHeightTableLine;
    ASSERT_GT(row, 0);
    for (int lines : {0, 1, 7}) {
        EXPECT_EQ(ListCalcTableAvailableLines(nodes, empty + lines * row, 0), lines);
        // A remainder smaller than a row must not count as a line. With an empty height of 200 and
        // rows of 40, both 480 and 519 leave room for 7 lines.
        EXPECT_EQ(ListCalcTableAvailableLines(nodes, empty + lines * row + row - 1, 0), lines);
    }
    // Compared with the empty table, these arguments together add two rows, one further row height
    // and one title line. With an empty height of 200, rows of 40 and a title line of 50 that
    // makes 370.
    EXPECT_EQ(ListCalcTableHeight(nodes, 2, true, 2), empty + 2 * row + row + l.FnHeightTitleLine);
    TPrintListItem front;
    // For this default item the line count and the available height play no part: five lines still
    // give height 1, and a height of 0 still leaves one line.
    EXPECT_EQ(ListCalcTableHeight(front, 5, true, 1), 1);
    EXPECT_EQ(ListCalcTableAvailableLines(front, 0, 1), 1);
    gpConstruction = previous;
    ListSetLogPixelsXY(64, 64);
}

TEST(ListPrintout, ProjectListsToPdf)
{
    // The report goes to the default printer, so the test runs only where that is the built-in PDF
    // printer.
    if (platform::defaultPrinterName() != QString::fromUtf8(platform::kPdfPrinterName))
        GTEST_SKIP() << "this machine has a printer; nothing is printed on paper";
    QTemporaryDir dir;
    // OSTRA_PDF_OUT keeps the printout for people to look at.
    const QString pdf = qEnvironmentVariable("OSTRA_PDF_OUT", dir.filePath("lijsten.pdf"));
    platform::setPdfPrinterOutput(pdf);
    platform::TScriptedMessageBoxes boxes;
    TConstruction construction;
    TConstruction* previous = gpConstruction;
    gpConstruction = &construction;
    construction.CSetNum(ikNode, 120);
    // The nodes zigzag between y 0 and 3.5, and the last one lies at x 0.25 * 120 = 30, the
    // 30.0000 looked for in the PDF. The 119 members join each node to the next.
    for (int n = 1; n <= 120; ++n) {
        construction.CSetNodeX(n, 0.25 * n);
        construction.CSetNodeY(n, n % 2 == 0 ? 3.5 : 0.0);
    }
    construction.CSetNum(ikMember, 119);
    for (int m = 1; m <= 119; ++m) {
        construction.CSetMemberStartNode(m, m);
        construction.CSetMemberEndNode(m, m + 1);
    }
    construction.CSetNum(ikSection, 1);
    construction.CSetSectionE(1, 2.1e8);
    construction.CSetSectionA(1, 0.01);
    construction.CSetSectionI(1, 1e-4);
    construction.CSetSectionW(1, 1e-3);
    for (int m = 1; m <= 119; ++m) construction.CSetMemberProfileNr(m, 1);
    construction.CSetNum(ikNodeLoad, 2);
    for (int l : {1, 2}) {
        construction.CSetNodeLoadLCase(l, l);
        construction.CSetNodeLoadNode(l, 60);
        construction.CSetNodeLoadType(l, l);
        construction.CSetNodeLoadValue(l, -10.0 * l);
    }
    construction.CSetNum(ikSupport, 2);
    construction.CSetSupportNode(1, 1);
    construction.CSetSupportType(1, 3);
    construction.CSetSupportNode(2, 120);
    construction.CSetSupportType(2, 4);
    // Two load cases with their results.
    construction.CSetNum(ikLoadCase, 2);
    construction.CSetLoadingName(2, "Wind links");
    construction.CSetNum(ikLoadCombination, 1);
    construction.CSetLoadingCombinationFactor(1, 1, 1.2);
    construction.CSetLoadingCombinationFactor(1, 2, 1.5);
    construction.CSetNum(ikPrescDisp, 1);
    construction.CSetPrescDispNode(1, 120);
    construction.CSetPrescDispType(1, 2);
    construction.CSetPrescDispValue(1, -0.02);
    construction.CSetNum(ikMemberLoad, 1);
    construction.CSetMemberLoadLCase(1, 1);
    construction.CSetMemberLoadMember(1, 5);
    construction.CSetMemberLoadType(1, 7);
    construction.CSetMemberLoadPlace2(1, 1.0);
    construction.CSetMemberLoadValue1(1, -6.5);
    construction.CSetMemberLoadValue2(1, -6.5);
    construction.SetNumSnedes(10);
    // OSTRA_PROJECT_OUT keeps the project for printing it from the program.
    if (qEnvironmentVariableIsSet("OSTRA_PROJECT_OUT") && QDir().mkpath(dir.filePath("werk")))
        OswSaveProjectFile(construction, qEnvironmentVariable("OSTRA_PROJECT_OUT").toStdString(), dir.filePath("werk").toStdString());
    ASSERT_TRUE(construction.CreateMemf());
    for (int load : {1, 2}) {
        for (int m = 1; m <= 119; ++m) {
            // Load and member both enter the value, so a number in the PDF points to one row: load
            // 2 and member 119 give 10 * 2 + 119 = 139.000. In the same way -1.5 * 2 gives -3.000.
            construction.CSetLMemForceN1(load, m, 10.0 * load + m);
            construction.CSetLMemForceT2(load, m, -1.5 * load);
        }
        // Displacements are numbered three to a node, and 3 * n - 1 is the second of them: 2 for
        // node 1 and 359 for node 120. The last node under load 2 gets -0.001 * 120 * 2 =
        // -0.24000.
        for (int n = 1; n <= 120; ++n) construction.CSetDisplacement(load, 3 * n - 1, -0.001 * n * load);
        construction.CSetSupportForceRY(load, 2, 12.5 * load);
        construction.CSetPrescDispForce(load, 1, 7.75 * load);
        construction.CSetMaxMMaxPlace(load, 5, 0.5);
        construction.CSetMaxMMaxValue(load, 5, 33.25);
    }
    TPrintList& list = *construction.GetPrintList();
    list.FreeAllItems();
    list.AddItem(psFrontPage, -1, 0, 0, 0, 0, 0);
    list.AddItem(psPageBreak, 0, 0, 0, 0, 0, 0);
    list.AddItem(psNodes, -1, 0, 0, 0, 0, 0);
    list.AddItem(psMembers, -1, 0, 0, 0, 0, 0);
    list.AddItem(psSupports, -1, 0, 0, 0, 0, 0);
    list.AddItem(psPrescDisps, -1, 0, 0, 0, 0, 0);
    list.AddItem(psNodeLoads, -1, 0, 0, 0, 0, 0);
    list.AddItem(psMemberLoads, -1, 0, 0, 0, 0, 0);
    list.AddItem(psLoadCombinations, -1, 0, 0, 1, 0, 0);
    for (int load : {1, 2}) {
        list.AddItem(psPageBreak, 0, 0, 0, 0, 0, 0);
        list.AddItem(psMemForcesLocal, -1, 0, 0, 1, load, 0);
        list.AddItem(psMemForcesGlobal, -1, 0, 0, 1, load, 0);
        list.AddItem(psMinMaxMoments, -1, 0, 0, 1, load, 0);
        list.AddItem(psPrescDispForces, -1, 0, 0, 1, load, 0);
        // The last three arguments match par1 to par3 of Draw: a load case, its number and member
        // 5. In the member overview at the end of the list, the 5 in the first of these places is
        // the member.
        list.AddItem(psMemDetailed, -1, 0, 0, 1, load, 5);
        list.AddItem(psNodeDisplacements, -1, 0, 0, 1, load, 0);
        list.AddItem(psSupportForces, -1, 0, 0, 1, load, 0);
    }
    list.AddItem(psPageBreak, 0, 0, 0, 0, 0, 0);
    list.AddItem(psMemOverview, -1, 0, 0, 5, 0, 0);
    ReportSetLists(std::make_unique<TOswListTables>());
    // Returning true accepts the dialog without showing it, and the choice is left as it came in,
    // so the whole report is printed.
    ReportSetPrintDialog([](int, TReportPrintChoice&) { return true; });

    // The preview's page count first, on the printer's page.
    gnReportType = 2;
    std::unique_ptr<platform::DrawDevice> info = ReportMeasureDevice();
    ASSERT_TRUE(info);
    ASSERT_TRUE(ReportPreviewReset(*info));
    // Kept in a variable because Report makes its own page count afterwards. Preview, print and
    // the PDF itself must agree on it.
    const int previewPages = ReportGetNumPages();
    EXPECT_GT(previewPages, 1);

    ASSERT_TRUE(Report(2, 2, nullptr));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "De afdruk staat in \"" + QDir::toNativeSeparators(pdf).toStdString() + "\".");
    EXPECT_EQ(ReportGetNumPages(), previewPages);

    int rc = -1;
    // qpdf ends with a code other than 0 for warnings as well as for errors, so a file it could
    // repair fails too.
    RunTool("qpdf", {"--check", pdf}, &rc);
    EXPECT_EQ(rc, 0);
    const QString info2 = RunTool("pdfinfo", {pdf});
    // The line end in the pattern keeps a count of 12 from matching 120, and the blanks before the
    // number may vary.
    EXPECT_TRUE(info2.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(previewPages)))) << info2.toStdString();
    // The final "-" sends the text to standard output, where RunTool reads it. The result is one
    // string, so the checks below find parts of a line, unlike the whole entries compared in the
    // drawing tests.
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    for (const char* s : {"Knoopcoördinaten", "Staafgegevens", "coördinaat", "30.0000", "119",
                          "Staafkrachten in lokaal assenstelsel BELASTINGGEVAL 1",
                          "Staafkrachten in lokaal assenstelsel BELASTINGGEVAL 2", "Wind links", "139.000", "-3.000",
                          "Verplaatsingen BELASTINGGEVAL 2", "-0.24000", "Opleggingen", "Inklemming",
                          "Oplegreacties in globaal assenstelsel BELASTINGGEVAL 2", "25.000",
                          "Berekeningsresultaten van programma QUENDAL", "Constructie specificatie",
                          "Voorgeschreven verplaatsingen", "-0.02000", "Knoopbelastingen", "Staafbelastingen",
                          "qyL/xL", "-6.5000", "Belastingcombinatie 1", "1.50000",
                          "Staafkrachten in globaal assenstelsel BELASTINGGEVAL 1", "Extreme veldmomenten BELASTINGGEVAL 2",
                          "33.250", "Krachten bij voorg. verpl. BELASTINGGEVAL 2", "15.5000",
                          "Snedekrachten staaf 5 BELASTINGGEVAL 1", "Max. doorbuiging (rel.)",
                          "Staafkrachten in lokaal assenstelsel; staaf 5"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;

    // The lists, the dialog function, the output path and the project pointer are global. They are
    // put back here so that a later test does not print with them, or use the construction after
    // it is gone.
    ReportSetLists(nullptr);
    ReportSetPrintDialog(nullptr);
    platform::setPdfPrinterOutput({});
    gpConstruction = previous;
}

TEST(ListPrintout, TextLinesToPdfWithPageNumbers)
{
    if (platform::defaultPrinterName() != QString::fromUtf8(platform::kPdfPrinterName))
        GTEST_SKIP() << "this machine has a printer; nothing is printed on paper";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("tekst.pdf");
    platform::setPdfPrinterOutput(pdf);
    platform::TScriptedMessageBoxes boxes;
    ReportSetPrintDialog([](int type, TReportPrintChoice& choice) {
        EXPECT_EQ(type, 1);
        // The upper page, 9, may lie beyond the end of the text; printing then stops at the last
        // page.
        choice = {true, 2, 9};  // pages 2 up to the last
        return true;
    });
    // These are copies, taken before the settings are changed, so that they can be put back at the
    // end.
    const auto visible = ganHeaderFooterVisible;
    const auto elements = ganHeaderFooterElement;
    ganHeaderFooterVisible = {0, 0, 1};
    ganHeaderFooterElement[2] = {0, 0, 0, 9, 0, 0, 0, 0};
    QStringList lines;
    for (int i = 1; i <= 150; ++i) lines << QString("melding %1").arg(i);
    QFont font("Courier New");
    font.setPointSize(10);
    ASSERT_TRUE(OswPrintTextLines(lines, font, nullptr));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "De afdruk staat in \"" + QDir::toNativeSeparators(pdf).toStdString() + "\".");
    // At least three pages are needed for the range to leave out the first and still print more
    // than one.
    ASSERT_GT(ReportGetNumPages(), 2);
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    // The line end matters: "melding 1" alone would also be found in "melding 10" and "melding
    // 150". This line stands on page 1, which is not printed.
    EXPECT_FALSE(text.contains("melding 1\n"));
    EXPECT_TRUE(text.contains("Blz. 2"));
    EXPECT_TRUE(text.contains("melding 150"));
    const QString info = RunTool("pdfinfo", {pdf});
    // ReportGetNumPages still counts the page that was left out. A text of 3 pages therefore gives
    // a PDF of 2, whose first page is numbered 2.
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(ReportGetNumPages() - 1))))
        << info.toStdString();
    ganHeaderFooterVisible = visible;
    ganHeaderFooterElement = elements;
    ReportSetPrintDialog(nullptr);
    platform::setPdfPrinterOutput({});
}
