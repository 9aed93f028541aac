// Report renderer on the fixed-metric measurer: page frame, page breaks, running numbers,
// header cells, style codes, shortened cells and pictures, checked on the display lists.
#include "reports/engine/ReportCanvas.h"
#include "library/TKvProjectSettings.h"
#include "library/base/KvStrings.h"
#include "reports/framework/ReportErrors.h"
#include "reports/framework/TKvReportDataModule.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using report::TextItem;

constexpr double kLine = 0.15;  // inch, the fixed measurer's line height

// Common setup for the tests: a page 8 in wide whose margins, rims, header and footer are switched
// off, so positions can be worked out by hand from 0.06 in per character and 0.15 in per line. The
// callbacks take their content from the fixture's own members, so a test sets up a report by
// filling those before it renders.
struct Renderer : ::testing::Test {
    report::FixedTextMeasurer measurer{0.06, kLine};
    TKvReportSectionList sections;
    TKvReportFormatList formats;
    QStringList selection;
    // Declared after the measurer, the lists and the selection it is given pointers to. Members
    // are destroyed in reverse order, so the module goes before the objects it points to.
    TKvReportDataModule m;
    // Rows of text sections by section Id.
    std::map<QString, QStringList> rows;
    QImage picture;

    Renderer()
    {
        m.SetMeasurer(&measurer);
        m.ReportSectionList = &sections;
        m.ReportFormatList = &formats;
        m.PrintFrontPage = false;
        m.PageHeaderEnabled = false;
        m.PageFooterEnabled = false;
        m.TopMargin = m.BottomMargin = m.LeftMargin = m.RightMargin = 0;
        m.TopRim = m.LeftRim = 0;
        m.PageWidth = 8 * 25.4;
        m.PageHeight = 20 * kLine * 25.4;  // a body of exactly 20 lines
        sections.SetSelectionList(&selection);
        // The row count is read when the report is rendered, so a test may change the rows after
        // adding the section. An Id without rows gets an empty entry and a count of 0.
        m.OnInitSection = [this](TKvReportDataModule&, TKvReportSection& s, int& count) {
            count = int(rows[s.Id].size());
        };
        m.OnRowContent = [this](TKvReportDataModule&, TKvReportSection& s, bool& valid, int row, QStringList& lines) {
            // value() gives an empty string for a row past the end, where indexing would assert.
            lines << rows[s.Id].value(row);
        };
        m.OnGraphicContent = [this](TKvReportDataModule&, TKvReportSection&, bool& valid, QImage& out) {
            out = picture;
        };
    }
    ~Renderer() override
    {
        // The tests create their formats with new and do not delete them; letting go of the
        // objects is left to the lists here.
        sections.FreeObjects();
        formats.FreeObjects();
    }
    // Appends a section and returns it for further changes; the list keeps it. The generated rows
    // are appended to those already stored under the Id, so using an Id again without clearing the
    // map would add up the rows.
    TKvReportSection* add(const char* number, const char* id, const char* title, TSectionDataType type = sdText,
                          int rowCount = 0)
    {
        sections.AddCopy(-1);
        TKvReportSection* s = sections.ReportSection(sections.Count() - 1);
        s->Numbering().SetText(QString::fromUtf8(number));
        s->Id = QString::fromUtf8(id);
        s->Title = QString::fromUtf8(title);
        s->DataType = type;
        for (int i = 0; i < rowCount; ++i)
            rows[s->Id] << QStringLiteral("line %1").arg(i);
        return s;
    }
    // Returns the first item whose whole text matches, or nullptr. Style codes and placeholders
    // are already resolved in the display list, so look for the printed form, such as "@5" for
    // "@@%PAGE%".
    static const TextItem* find(const report::DisplayPage& page, const QString& text)
    {
        for (const TextItem* t : report::textItems(page))
            if (t->text == text)
                return t;
        return nullptr;
    }
    static QStringList texts(const report::DisplayDocument& doc)
    {
        QStringList out;
        for (const auto& page : doc.pages)
            for (const TextItem* t : report::textItems(page))
                out << t->text;
        return out;
    }
};

// The header band has a minimum of 10 mm: two lines need 7.62 mm and are raised to 10, three need
// 11.43 mm and keep it. The single footer line stays at 3.81 mm, so that minimum does not apply to
// the footer.
TEST_F(Renderer, HeaderAndFooterBandsFollowTheLineCount)
{
    report::ReportCanvas canvas(measurer);
    m.PageHeaderEnabled = m.PageFooterEnabled = true;
    m.PageFooterText = QStringList{"f"};
    const struct {
        int lines;
        double headerMM;
    } cases[] = {{3, 11.43}, {2, 10.0}, {0, 10.0}};
    for (const auto& c : cases) {
        m.PageHeaderText = QStringList();
        for (int i = 0; i < c.lines; ++i)
            m.PageHeaderText << QStringLiteral("h");
        m.DeterminePageMargins(canvas);
        EXPECT_NEAR(m.PageHeaderHeight, c.headerMM, 1e-9) << c.lines;
        EXPECT_NEAR(m.PageFooterHeight, 3.81, 1e-9);
    }
}

// A header or footer line is split at @C and @R into left, centre and right parts. Two chapters
// give a front and a back page, which shows that the parts and margins are mirrored.
TEST_F(Renderer, HeaderPartsPlaceholdersAndDuplexBackPages)
{
    QString l, c, r;
    // With no @C the centre part stays empty. The doubled @ is not taken as a marker and passes
    // through unchanged; it becomes a single @ only in the printed text, as "@5" below shows.
    TKvReportDataModule::LineParser(QStringLiteral("%TITLE1%@R@@%PAGE%"), l, c, r);
    EXPECT_EQ(l, QStringLiteral("%TITLE1%"));
    EXPECT_EQ(c, QString());
    EXPECT_EQ(r, QStringLiteral("@@%PAGE%"));

    TKvProjectSettings project;
    project.ProjectTitle1 = QStringLiteral("Hall");
    m.ProjectSettings = &project;
    m.PageHeaderEnabled = m.PageFooterEnabled = true;
    m.PageHeaderText = QStringList{"A@CB@RC"};
    m.PageFooterText = QStringList{"%TITLE1%@R@@%PAGE%"};
    m.LeftMargin = 20;
    m.RightMargin = 10;
    m.IsDuplexPrinting = true;
    m.StartPageNr = 5;
    m.PageHeight = 60 * kLine * 25.4;
    // Both sections are top-level chapters, so the second starts a new page although the first has
    // just one row.
    add("1", "one", "One", sdText, 1);
    add("2", "two", "Two", sdText, 1);
    const report::DisplayDocument doc = m.RenderReport();
    ASSERT_EQ(doc.pages.size(), 2u);  // pages numbered 5 and 6; 6 is a back page
    // The margins are 0.787 in and 0.394 in, which leaves a body about 6.819 in wide. Swapping the
    // margins moves the body but keeps its width, so the same value serves both pages.
    const double left = 20 * MM2Inch, right = 10 * MM2Inch, bodyWidth = 8 - left - right;
    const auto& front = doc.pages[0];
    const auto& back = doc.pages[1];
    EXPECT_NEAR(find(front, "A")->x, left, 1e-6);
    EXPECT_NEAR(find(front, "C")->x + find(front, "C")->width, left + bodyWidth, 1e-6);
    EXPECT_NEAR(find(front, "@5")->x + find(front, "@5")->width, left + bodyWidth, 1e-6);
    EXPECT_NEAR(find(front, "Hall")->x, left, 1e-6);
    // The back page swaps the margins and the left and right parts.
    EXPECT_NEAR(find(back, "C")->x, right, 1e-6);
    EXPECT_NEAR(find(back, "A")->x + find(back, "A")->width, right + bodyWidth, 1e-6);
    EXPECT_NEAR(find(back, "B")->x + find(back, "B")->width / 2, right + bodyWidth / 2, 1e-6);
    EXPECT_NEAR(find(back, "@6")->x, right, 1e-6);
    EXPECT_NEAR(find(back, "2 Two")->x, right, 1e-6);
    // The last header line sits 0.1 in above the body, the footer a line and 0.1 in below it.
    const double bodyTop = 10 * MM2Inch, bodyBottom = m.PageHeight * MM2Inch - 3.81 * MM2Inch;
    // One header line needs 3.81 mm, so the 10 mm minimum band sets the body top.
    EXPECT_NEAR(find(back, "A")->baseline, bodyTop - 0.1, 1e-6);
    EXPECT_NEAR(find(back, "@6")->baseline, bodyBottom + 0.1 + kLine, 1e-6);
}

// Checks both sides of the limit for starting a section low on a page: with five free lines
// section 1.1 still starts on page 1, with four it moves to page 2.
TEST_F(Renderer, KeepTogetherAndChapterBreaks)
{
    // A body of 20 lines: the page start takes one, the heading two, so 13 rows leave 4 lines
    // and 12 rows leave 5.
    const struct {
        int rows;
        int pageOfNext;
    } cases[] = {{13, 2}, {12, 1}};
    for (const auto& c : cases) {
        // Sections and rows must both be emptied, because add() appends to each. Pointers from the
        // previous pass must not be used after this, so both sections are fetched anew.
        sections.FreeObjects();
        rows.clear();
        TKvReportSection* chapter = add("1", "chapter", "Chapter", sdText, c.rows);
        TKvReportSection* next = add("1.1", "next", "Next", sdText, 1);
        m.RenderReport();
        EXPECT_EQ(chapter->PageNr, 1) << "a chapter at the top of a page adds no empty page";
        EXPECT_EQ(next->PageNr, c.pageOfNext) << c.rows << " rows";
    }
}

TEST_F(Renderer, HeadingsAreNumberedConsecutivelyOverTheSelectedSections)
{
    for (const char* n : {"1", "2", "2.1", "3", "4", "5"})
        add(n, n, QStringLiteral("S%1").arg(n).toUtf8().constData(), sdTitle);
    // The list was handed over by pointer in the constructor, so assigning to it here is enough.
    // The other tests that render leave it empty, which prints all their sections.
    selection = QStringList{"2", "2.1", "5"};
    const QStringList printed = texts(m.RenderReport());
    EXPECT_EQ(printed, (QStringList{"1 S2", "1.1 S2.1", "2 S5", QString::fromStdString(SLOutput(tslEndOfReport))}));
    m.NumberingOn = false;
    EXPECT_EQ(texts(m.RenderReport()).first(), QStringLiteral("S2"));
}

// Codes are recognised in lower case only: "<B>" is printed as text, while the unmatched "</i>" is
// swallowed without effect.
TEST_F(Renderer, StyleCodesSwitchFontsUntilTheNextSlotRestore)
{
    add("1", "t", "T", sdText);
    rows["t"] = QStringList{"<b>on", "</b>off <B>lit</i>", "<i><u><s>all"};
    // The row before this section leaves italic, underline and strike-out open. The plain row
    // shows that italic does not carry over into the next section.
    add("1.1", "u", "", sdText);
    rows["u"] = QStringList{"plain"};
    const report::DisplayDocument doc = m.RenderReport();
    const auto& page = doc.pages[0];
    ASSERT_TRUE(find(page, "on") && find(page, "off <B>lit") && find(page, "all") && find(page, "plain"));
    EXPECT_TRUE(find(page, "on")->font().bold);
    EXPECT_FALSE(find(page, "off <B>lit")->font().bold);
    const report::FontSpec all = find(page, "all")->font();
    EXPECT_TRUE(all.italic && all.underline && all.strikeOut);
    EXPECT_FALSE(find(page, "plain")->font().italic);
    EXPECT_EQ(find(page, "plain")->slot(), 6);
}

// Shortening counts visible characters and keeps the codes. In the first case the cell has 12
// visible characters; five remain, AB and 123, followed by the dots, with the bold codes still
// around AB.
TEST_F(Renderer, TruncationKeepsTheStyleCodesOfACell)
{
    auto* f = new TKvReportFormat();
    formats.Add(f);
    f->Id = QStringLiteral("F");
    f->AddTabFormat(0, 15, 1, pjLeft, pjLeft, 0, 0);
    f->AddTabFormat(kTabPositionAfterPrevious, 40, 1, pjLeft, pjLeft, 0, 0);
    // 0.06 in = 1.524 mm per character: 13 mm minus "..." leaves room for 5.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"\t<b>AB</b>1234567890\tshort", "\t<b>AB</b>123...\tshort"},
        {"\t<b>1234567890</b>", "\t<b>12345...</b>"},
        {"\t12345678\tx\textra cell beyond the format", "\t12345678\tx\textra cell beyond the format"},
        // Padding blanks go first: a field that fits without them is shown whole.
        {"\t   12345678", "\t12345678"},
        {"\t  <b>1234567890</b>", "\t<b>12345...</b>"},
        {"\t  1234", "\t  1234"},  // it fits: left alone
    };
    for (const auto& c : cases) {
        QString line = QString::fromUtf8(c.in);
        // The format's Id is "F" and the lookup uses "f", so the match must ignore case.
        m.TruncateColumnContent(QStringLiteral("f"), line);
        EXPECT_EQ(line, QString::fromUtf8(c.out));
    }
    // Thirteen characters would be cut in the 15 mm column; without a matching format the line
    // stays as it is.
    QString unknown = QStringLiteral("\t1234567890123");
    m.TruncateColumnContent(QStringLiteral("none"), unknown);
    EXPECT_EQ(unknown, QStringLiteral("\t1234567890123"));
}

// The expected box values depend on the header row: a single row has 15, the first of several
// lacks 8, the last lacks 4, and a middle row lacks both, which leaves 3.
TEST_F(Renderer, HeaderCellsAreBoxedOverAllHeaderLines)
{
    TKvReportFormat f;
    for (int i = 0; i < 4; ++i)
        f.AddTabFormat(i * 10.0, 10.0, 1, pjLeft, pjLeft, 0, 0);
    // Captures f by reference, so the merge and the boxing switch set further down affect the
    // later calls.
    auto boxes = [&](int row, int rowCount) {
        TKvReportFormat out;
        m.CustomizeHeaderFormat(row, rowCount, f, out);
        std::vector<std::pair<double, int>> cells;
        for (int i = 0; i < out.TabCount(); ++i)
            cells.emplace_back(out.TabFormats(i).Width, out.TabFormats(i).BoxLines);
        return cells;
    };
    using Cells = std::vector<std::pair<double, int>>;
    EXPECT_EQ(boxes(0, 1), (Cells{{10, 15}, {10, 15}, {10, 15}, {10, 15}}));
    EXPECT_EQ(boxes(0, 2), (Cells{{10, 7}, {10, 7}, {10, 7}, {10, 7}}));
    EXPECT_EQ(boxes(1, 2), (Cells{{10, 11}, {10, 11}, {10, 11}, {10, 11}}));
    EXPECT_EQ(boxes(1, 3), (Cells{{10, 3}, {10, 3}, {10, 3}, {10, 3}}));
    f.SetHeaderColumnMergeCount(1);
    // Merges columns 1 to 3 in header row 0 into one cell of 3 x 10 = 30 mm. That cell is closed
    // with 15, while its unmerged neighbour keeps 7; row 1 still has four cells.
    f.HeaderColumnMerges(0) = THeaderColumnMerge{1, 3, 0, 0, pjCenter};
    EXPECT_EQ(boxes(0, 2), (Cells{{10, 7}, {30, 15}}));
    EXPECT_EQ(boxes(1, 2), (Cells{{10, 11}, {10, 11}, {10, 11}, {10, 11}}));
    f.HeaderBoxed = false;
    EXPECT_EQ(boxes(0, 2), (Cells{{10, 3}, {30, 3}}));
}

// The tighter side decides the scale: a 400 x 200 picture in a 6 x 2 box is limited by the height
// and becomes 4 x 2. With both widths zero the result is a square of the box height.
TEST_F(Renderer, PicturesKeepTheirAspectRatioInTheirBox)
{
    const struct {
        double w, h, pw, ph, outW, outH;
    } cases[] = {
        {6, 6, 400, 200, 6, 3}, {6, 6, 200, 400, 3, 6}, {6, 2, 400, 200, 4, 2}, {0, 6, 0, 100, 6, 6},
    };
    for (const auto& c : cases) {
        double w = c.w, h = c.h;
        // The picture's height is passed before its width. The box size goes in through w and h
        // and is overwritten with the result, hence the copies of the constant case values.
        TKvReportDataModule::CalculatePictureProportionalSize(w, h, c.ph, c.pw);
        EXPECT_NEAR(w, c.outW, 1e-12);
        EXPECT_NEAR(h, c.outH, 1e-12);
    }
    // The picture ends up 3 in high, as much as the fixture's whole 20-line body, and starts three
    // lines down, so the page is made 12 in high.
    m.PageHeight = 80 * kLine * 25.4;
    picture = QImage(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    add("1", "p", "Picture", sdGraphic, 1);
    const report::DisplayDocument doc = m.RenderReport();
    const report::PictureItem* drawn = nullptr;
    for (const auto& item : doc.pages[0].items)
        if (const auto* p = std::get_if<report::PictureItem>(&item))
            drawn = p;
    ASSERT_TRUE(drawn);
    EXPECT_NEAR(drawn->width, 6.0, 1e-12);
    EXPECT_NEAR(drawn->height, 3.0, 1e-12);
    EXPECT_NEAR(drawn->y, 3 * kLine, 1e-9);  // below the page start's line, the line down and the heading
}

// Thirty rows overflow a 20-line body, so the table runs onto a second page, and the next chapter
// takes the third.
TEST_F(Renderer, TableHeaderRepeatsOnEveryPageOfItsRows)
{
    auto* f = new TKvReportFormat();
    formats.Add(f);
    f->Id = QStringLiteral("F");
    f->AddTabFormat(0, 30, 1, pjLeft, pjRight, 0, 0);
    TKvReportSection* table = add("1", "t", "Table", sdTable, 30);
    table->FormatId = QStringLiteral("F");
    m.OnHeaderContent = [](TKvReportDataModule&, TKvReportSection&, QStringList& lines) { lines << "\tHead"; };
    // A tab opens a cell, so the generated rows need one in front to land in the format's column.
    for (QString& row : rows["t"])
        row.prepend(QLatin1Char('\t'));
    add("2", "after", "After", sdText, 1);
    const report::DisplayDocument doc = m.RenderReport();
    ASSERT_EQ(doc.pages.size(), 3u);
    // Page 2 of the table: the header on the first body line, the rows below it.
    const auto page2 = report::textItems(doc.pages[1]);
    ASSERT_GE(page2.size(), 2u);
    EXPECT_EQ(page2[0]->text, QStringLiteral("Head"));
    // The first body line is used up by the page start, so the header's top is at 0.15 in and the
    // first row's at 0.30 in.
    EXPECT_NEAR(page2[0]->top, kLine, 1e-9);
    EXPECT_EQ(page2[1]->top, 2 * kLine);
    // The next chapter's page has no table header.
    EXPECT_EQ(report::textItems(doc.pages[2]).front()->text, QStringLiteral("2 After"));
}

TEST_F(Renderer, RulesUnderTheHeaderAndOverTheFooter)
{
    m.PageHeaderEnabled = m.PageFooterEnabled = true;
    m.PageHeaderText = QStringList{"h"};
    m.PageFooterText = QStringList{"f"};
    add("1", "a", "A", sdText, 1);
    const struct {
        THeaderFooterLineType type;
        std::vector<double> offsets;  // inch below the body top
        double pen;
    } cases[] = {{hlNone, {}, 0}, {hlSingle, {0}, 1}, {hlDouble, {0, 0.0196850395}, 1}, {hlThick, {0}, 4}};
    for (const auto& c : cases) {
        m.PageHeaderLine = c.type;
        const report::DisplayDocument doc = m.RenderReport();
        const double top = 10 * MM2Inch;  // the 10 mm minimum header band
        std::vector<double> offsets;
        // Collects each line item on the page, wherever it stands, so an unexpected rule elsewhere
        // would also fail the count.
        for (const auto& item : doc.pages[0].items)
            if (const auto* line = std::get_if<report::LineItem>(&item)) {
                offsets.push_back(line->y1 - top);
                EXPECT_NEAR(line->penWidth, c.pen * report::kDefaultPenWidth, 1e-12);
            }
        // Must stop the test on a mismatch, because the loop below indexes both vectors by the
        // same counter.
        ASSERT_EQ(offsets.size(), c.offsets.size()) << c.type;
        for (size_t i = 0; i < offsets.size(); ++i)
            EXPECT_NEAR(offsets[i], c.offsets[i], 1e-6);
    }
}

// From the tab stop at 20 mm, 3.21 in of the body remain, room for 53 characters. Four coded words
// take 47 and a fifth would make 59, so twelve words fill three lines. The rich text breaks before
// "kappa", which would bring 49 characters to 55.
TEST_F(Renderer, TooWideTextAndRichTextWrapFromTheirTabStop)
{
    auto* f = new TKvReportFormat();
    formats.Add(f);
    f->Id = QStringLiteral("F");
    // The cell would end at 120 mm, beyond the 101.6 mm body, so the body's edge is what limits
    // the text.
    f->AddTabFormat(20, 100, 1, pjLeft, pjLeft, 0, 0);
    m.PageWidth = 4 * 25.4;  // a body 4 in wide: 66 characters
    const QString words = QStringLiteral("<b>word</b> ").repeated(12);  // 60 characters without codes
    TKvReportSection* text = add("1", "t", "", sdText);
    text->FormatId = QStringLiteral("F");
    rows["t"] = QStringList{QLatin1Char('\t') + words, QStringLiteral("\tfits <b>bold</b>")};
    TKvReportSection* rich = add("1.1", "r", "", sdRichText, 1);
    rich->FormatId = QStringLiteral("F");
    m.OnRichTextContent = [&](TKvReportDataModule&, TKvReportSection&, bool&, int, QString& out) {
        out = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda");
    };
    const report::DisplayDocument doc = m.RenderReport();
    const double x = 20 * MM2Inch;
    const auto items = report::textItems(doc.pages[0]);
    QStringList lines;
    for (const TextItem* t : items)
        lines << t->text;
    // Items 0 to 2 are the wrapped row and 5 and 6 the rich text. Items 3 and 4 are the row that
    // fits, split in two where the font changes.
    for (int i : {0, 1, 2, 5, 6}) {
        EXPECT_NEAR(items[size_t(i)]->x, x, 1e-6) << i;
        EXPECT_LE(items[size_t(i)]->x + items[size_t(i)]->width, 4 + 1e-9) << i;
    }
    // Text in a cell starts 1 mm inside the tab stop, whereas wrapped lines start exactly on it.
    EXPECT_NEAR(items[3]->x, x + 1 * MM2Inch, 1e-6);  // a line that fits goes into the tab cell
    // Too wide for the rest of the body: wrapped from the tab stop, codes printed as text.
    const QString four = QStringLiteral("<b>word</b> <b>word</b> <b>word</b> <b>word</b>");
    EXPECT_EQ(lines.mid(0, 4), (QStringList{four, four, four, "fits "}));
    EXPECT_EQ(lines.mid(5, 2), (QStringList{"alpha beta gamma delta epsilon zeta eta theta iota", "kappa lambda"}));
}

// A selection that matches no section throws, unlike an empty selection, which prints the whole
// report. The section is added so that the selection alone causes the error.
TEST_F(Renderer, NoSelectedSectionIsAnError)
{
    add("1", "a", "A");
    selection = QStringList{"missing"};
    EXPECT_THROW(m.RenderReport(), EReportError);
}

}  // namespace
