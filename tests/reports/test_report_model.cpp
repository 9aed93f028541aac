// Report model: paragraph numbers, the section list and its selection, table formats and
// header merges, and the settings file.
#include "library/base/KvStrings.h"
#include "reports/framework/KvIniFile.h"
#include "reports/framework/ReportErrors.h"
#include "reports/framework/TKvReportFormat.h"
#include "reports/framework/TKvReportSection.h"
#include "reports/framework/TKvReportSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using N = TKvReportSectionNumbering;

// The level sets the depth of the result: deeper parts are dropped and the part at that level goes
// up by one, so "2.3.1" at level 2 gives "2.4". One level below the text's own depth appends a 1,
// but a larger jump does not fill in parts: "1" at level 3 comes back as "1".
TEST(ReportNumbering, NextNumberAtEachLevel)
{
    const struct {
        const char* text;
        int level;
        const char* next;
    } cases[] = {
        {"2.3.1", 1, "3"}, {"2.3.1", 2, "2.4"}, {"2.3.1", 3, "2.3.2"}, {"2.3.1", 4, "2.3.1.1"},
        {"", 1, "1"},      {"0", 1, "1"},       {"1", 3, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(N::NextNumberingText(c.text, c.level), c.next) << c.text << " level " << c.level;
}

// A part after the first may not begin with 0, while "10.2" and a leading "0.1" pass. Empty parts
// are accepted as well. In "2.0a" the zero is reported rather than the letter that follows it.
TEST(ReportNumbering, SetTextRefusesZeroPartsAndLettersAndKeepsTheOldText)
{
    const struct {
        const char* text;
        const TSL* error;  // null: accepted
    } cases[] = {
        {"1.05", &tslParagraphNumberZero}, {"10.2", nullptr}, {"0.1", nullptr},   {"", nullptr},
        {"1.2a", &tslParagraphNumberBadChar}, {" 3", &tslParagraphNumberBadChar}, {"1..2.3.4.5.6", nullptr},
        {"2.0a", &tslParagraphNumberZero},
    };
    for (const auto& c : cases) {
        N n;
        n.SetText(QStringLiteral("7"));
        if (!c.error) {
            EXPECT_NO_THROW(n.SetText(QString::fromUtf8(c.text))) << c.text;
            EXPECT_EQ(n.Text(), QString::fromUtf8(c.text));
            continue;
        }
        // A plain try block, since the message has to be compared too. ADD_FAILURE does not leave
        // the function, so the check of the old text below still runs.
        try {
            n.SetText(QString::fromUtf8(c.text));
            ADD_FAILURE() << c.text << " accepted";
        } catch (const EReportSectionNumberingError& e) {
            EXPECT_EQ(e.Message().toStdString(), SLInterface(*c.error)) << c.text;
        }
        EXPECT_EQ(n.Text(), QStringLiteral("7"));
    }
}

TEST(ReportNumbering, LevelsPartsAndOrder)
{
    // Reading a part does no validation: "1.05" gives 5 here although SetText refuses that same
    // text.
    EXPECT_EQ(N::GetNumberFromText(2, QStringLiteral("1.05")), 5);
    // Empty and over-long parts read as 0 rather than failing.
    EXPECT_EQ(N::GetNumberFromText(2, QStringLiteral("1..3")), 0);
    EXPECT_EQ(N::GetNumberFromText(3, QStringLiteral("1..3")), 3);
    EXPECT_EQ(N::GetNumberFromText(1, QStringLiteral("99999999999999.2")), 0);
    EXPECT_EQ(N::NextNumberingText(QStringLiteral("99999999999999"), 2), QStringLiteral("0.1"));

    N a, b, trailing;
    a.SetText(QStringLiteral("2"));
    b.SetText(QStringLiteral("2.1"));
    trailing.SetText(QStringLiteral("1."));
    // The sign runs opposite to strcmp: 1 means that this number comes before the argument, as "2"
    // does before "2.1".
    EXPECT_EQ(a.Compare(b), 1);
    EXPECT_EQ(b.Compare(a), -1);
    EXPECT_EQ(a.Compare(a), 0);
    EXPECT_EQ(trailing.GetLevel(), 2);
    a.TextStartNumbering(3);
    EXPECT_EQ(a.Text(), QStringLiteral("1.1.1"));
}

// The explicit FreeObjects in the destructor releases the sections that add() creates, so its
// returned pointers are valid only during the test.
struct SectionListFixture : ::testing::Test {
    TKvReportSectionList list;
    QStringList selection;
    ~SectionListFixture() override { list.FreeObjects(); }
    TKvReportSection* add(const char* number, const char* id, const char* title)
    {
        list.AddCopy(-1);
        TKvReportSection* s = list.ReportSection(list.Count() - 1);
        s->Numbering().SetText(QString::fromUtf8(number));
        s->Id = QString::fromUtf8(id);
        s->Title = QString::fromUtf8(title);
        return s;
    }
    // s is both input and output: each call replaces it with the section found. Every walk starts
    // again from the first section and so sees the selection as it is at that moment.
    QStringList visited() const
    {
        QStringList ids;
        TKvReportSection* s = nullptr;
        for (bool ok = list.FindFirstSection(s); ok; ok = list.FindNextSection(s))
            ids << s->Id;
        return ids;
    }
};

TEST_F(SectionListFixture, SortsNumbersAsIntegersPerLevelAndFindsDuplicates)
{
    for (const char* n : {"1.2", "1", "1.10", "1.9"})
        add(n, n, "t");
    // Numeric comparison per part puts 1.10 after 1.9; compared as text it would come before 1.2.
    list.SortOnNumbering();
    QStringList order;
    for (int i = 0; i < list.Count(); ++i)
        order << list.ReportSection(i)->Numbering().Text();
    EXPECT_EQ(order, (QStringList{"1", "1.2", "1.9", "1.10"}));
    EXPECT_TRUE(list.IsNumberingUnique());
    // Counted from the last section in the list, so 1.10 at level 1 gives 2.
    EXPECT_EQ(list.NextNumberingText(1), QStringLiteral("2"));
    add("1.9", "again", "t");
    // Sorting first brings the two 1.9 entries next to each other before uniqueness is tested.
    list.SortOnNumbering();
    EXPECT_FALSE(list.IsNumberingUnique());
    EXPECT_EQ(list.ReportSectionOnId(QStringLiteral("AGAIN"))->Numbering().Text(), QStringLiteral("1.9"));
    EXPECT_EQ(list.ReportSectionOnId(QStringLiteral("again"))->Identifier(), 4);
}

TEST_F(SectionListFixture, SelectionSkipsUnselectedSectionsAndCarriesUntitledBlocks)
{
    EXPECT_EQ(list.NextNumberingText(2), QStringLiteral("1.1"));
    add("1", "Input", "Input");
    add("2", "Members", "Members");
    add("2.1", "Nodes", "Nodes");
    add("2.1.1", "NodesTable", "");
    add("3", "Results", "Results");
    EXPECT_EQ(list.NextNumberingText(2), QStringLiteral("3.1"));
    list.SetSelectionList(&selection);
    // An empty selection list means no restriction, so each section is visited.
    EXPECT_EQ(visited(), (QStringList{"Input", "Members", "Nodes", "NodesTable", "Results"}));
    // The list kept the address, so a changed selection takes effect without another
    // SetSelectionList. NodesTable has no title and follows the selected Nodes, so it comes along
    // although its id is not listed.
    selection = QStringList{"nodes"};
    EXPECT_EQ(visited(), (QStringList{"Nodes", "NodesTable"}));
    // Selecting a parent does not select its children: Nodes has a title of its own and is left
    // out, and the untitled NodesTable goes with Nodes.
    selection = QStringList{"Members"};
    EXPECT_EQ(visited(), (QStringList{"Members"}));
    TKvReportSection* last = list.ReportSection(list.Count() - 1);
    EXPECT_FALSE(list.FindNextSection(last));
    EXPECT_EQ(last, nullptr);
}

TEST(ReportFormat, HeaderCellsOfEachHeaderLine)
{
    TKvReportFormat f;
    for (int i = 0; i < 4; ++i)
        f.AddTabFormat(i * 20.0, 20.0, 1.0, pjLeft, pjRight, 0, 0);
    f.SetHeaderColumnMergeCount(1);
    f.HeaderColumnMerges(0) = THeaderColumnMerge{1, 2, 0, 0, pjCenter};
    // DetermineMergedColumns rebuilds the cell list for one header line, so the cells must be read
    // before the next call for another line.
    auto cells = [&](int row) {
        f.DetermineMergedColumns(row);
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < f.MergedColumnCount(); ++i)
            out.emplace_back(f.MergedColumn(i).FirstColumn, f.MergedColumn(i).LastColumn);
        return out;
    };
    EXPECT_EQ(cells(0), (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {3, 3}}));
    EXPECT_EQ(f.MergedColumn(1).TabFormat.JustifyHeader, pjCenter);
    // The merged cell keeps the width of a single column, 20, not the 40 that both columns cover.
    EXPECT_EQ(f.MergedColumn(1).TabFormat.Width, 20.0);
    EXPECT_EQ(cells(1), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));

    TKvReportFormat copy;
    copy.Assign(f);
    EXPECT_EQ(copy.TabCount(), 4);
    EXPECT_EQ(copy.HeaderColumnMergeCount(), 1);
    // Assign copies the definitions but not the computed cells, so a copy needs its own
    // DetermineMergedColumns call.
    EXPECT_EQ(copy.MergedColumnCount(), 0);
}

TEST(ReportFormat, OverlappingMergesAreRefused)
{
    const struct {
        THeaderColumnMerge a, b;
        bool refused;
    } cases[] = {
        {{0, 1, 0, 0}, {1, 2, 0, 0}, true},
        {{0, 3, 0, 0}, {1, 2, 0, 0}, true},  // one inside the other
        {{2, 3, 0, 1}, {0, 2, 0, 0}, true},
        {{0, 1, 0, 0}, {2, 3, 0, 0}, false},
        {{0, 1, 0, 0}, {1, 2, 1, 1}, false},  // different header lines
    };
    for (const auto& c : cases) {
        TKvReportFormat f;
        f.SetTabCount(4);
        f.SetHeaderColumnMergeCount(2);
        f.HeaderColumnMerges(0) = c.a;
        f.HeaderColumnMerges(1) = c.b;
        if (c.refused)
            EXPECT_THROW(f.DetermineMergedColumns(0), EReportFormatError) << c.a.LastColumn << "/" << c.b.FirstColumn;
        else
            EXPECT_NO_THROW(f.DetermineMergedColumns(0));
    }
}

TEST(ReportFormat, GrowingKeepsColumnsAndListFindsInAnyCase)
{
    TKvReportFormat f;
    f.SetTabCount(1);
    f.SetTabFormats(0, TTabFormat{5.0, 33.0, 2.0, pjRight, pjRight, 1, 2, 15});
    f.SetTabCount(3);
    EXPECT_EQ(f.TabFormats(0).Width, 33.0);
    EXPECT_EQ(f.TabFormats(2).Width, 10.0);
    EXPECT_EQ(f.TabFormats(2).Margin, 1.0);
    f.SetTabSpecialCount(1);
    EXPECT_EQ(f.TabSpecialFormats(0).BoxLines, report::blAll);

    TKvReportFormatList list;
    list.AddCopy(-1);
    list.ReportFormat(0)->Id = QStringLiteral("TableOfContentsFormatId");
    TKvReportFormat* found = nullptr;
    EXPECT_TRUE(list.FindReportFormat(QStringLiteral("tableofcontentsformatid"), found));
    EXPECT_EQ(found, list.ReportFormat(0));
    EXPECT_FALSE(list.FindReportFormat(QStringLiteral("x"), found));
    list.FreeObjects();
}

struct SettingsFile : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("report.set")); }
    QString contents() const
    {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    // WriteOnly truncates, so a second write replaces the whole file.
    void write(const QByteArray& text) const
    {
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
};

TEST_F(SettingsFile, WritesTheKeysInOrderAndTheSelectionOnlyWhenPartial)
{
    write("[Other]\nKeep=1\n[Report]\nStale=x\nSelection0005=old\n");
    TKvReportSettings s;
    // Three ids are set, yet no Selection keys are expected while IsTotalContentSelected is true.
    s.SelectionList = QStringList{"A", "B", "C"};
    s.StartPageNumber = 3;
    s.PageText = QStringLiteral("Blad");
    s.WriteToSetFile(QStringLiteral("Report"), path());
    EXPECT_EQ(contents(), QStringLiteral("[Other]\nKeep=1\n\n[Report]\nPDFPictureQuality=0\nPDFImageResolution=300\n"
                                         "PDFImageQuality=100\nHasTOCPageNumbers=1\nIsTotalContentSelected=1\n"
                                         "StartPageNumber=3\nPageText=Blad\n"));
    TKvReportSettings back;
    // A leftover entry shows that reading a full selection empties the list.
    back.SelectionList = QStringList{"X"};
    back.ReadFromSetFile(QStringLiteral("Report"), path());
    EXPECT_TRUE(back.SelectionList.isEmpty());
    EXPECT_EQ(back.StartPageNumber, 3);
    EXPECT_EQ(back.PageText, QStringLiteral("Blad"));

    s.IsTotalContentSelected = false;
    s.WriteToSetFile(QStringLiteral("Report"), path());
    // A partial selection is stored one id per key, with a four-digit index counting from 0000.
    EXPECT_TRUE(contents().endsWith(QStringLiteral("Selection0000=A\nSelection0001=B\nSelection0002=C\n")));
    back.ReadFromSetFile(QStringLiteral("Report"), path());
    EXPECT_EQ(back.SelectionList, (QStringList{"A", "B", "C"}));
}

TEST_F(SettingsFile, ReadingFillsGapsWithDefaultsAndClampsValues)
{
    // Selection0001 is absent, so reading stops there and Members under 0002 is not picked up. The
    // three PDF values lie outside their ranges: 9, 0 and -20.
    write("[Report]\nIsTotalContentSelected=0\nSelection0000=Nodes\nSelection0002=Members\n"
          "PDFPictureQuality=9\nPDFImageQuality=0\nPDFImageResolution=-20\nHasTOCPageNumbers=0\n");
    TKvReportSettings s;
    // Non-default values beforehand show that a missing key resets the field to its default
    // instead of leaving it alone.
    s.StartPageNumber = 5;
    s.PageText = QStringLiteral("Blz.");
    s.ReadFromSetFile(QStringLiteral("Report"), path());
    EXPECT_EQ(s.SelectionList, QStringList{"Nodes"});
    EXPECT_EQ(s.StartPageNumber, 1);
    EXPECT_EQ(s.PageText, QString::fromStdString(SLOutput(tslPage)));
    EXPECT_EQ(s.PDFPictureQuality, pqUserDefined);
    EXPECT_EQ(s.PDFImageQuality, 1);
    EXPECT_EQ(s.PDFImageResolution, 1);
    EXPECT_FALSE(s.HasTOCPageNumbers);

    write("[Report]\nPDFPictureQuality=-1\nPDFImageQuality=250\nPDFImageResolution=abc\n");
    // The section name is given in lower case and still matches [Report].
    s.ReadFromSetFile(QStringLiteral("report"), path());
    EXPECT_EQ(s.PDFPictureQuality, pqHigh);
    EXPECT_EQ(s.PDFImageQuality, 100);
    EXPECT_EQ(s.PDFImageResolution, 1);  // unreadable: the current value stays

    TKvReportSettings missing;
    missing.ReadFromSetFile(QStringLiteral("Report"), dir.filePath(QStringLiteral("none.set")));
    EXPECT_EQ(missing.PDFImageResolution, 300);
    EXPECT_TRUE(missing.IsTotalContentSelected);
}

}  // namespace
