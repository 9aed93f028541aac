// Pagination of the print list and of text, page ranges, and the header and footer bands, on a
// recording canvas (text is as high as its font's pixel height) and fake list tables.
#include "FakePrinterDevice.h"

#include "library/gui/OswLib.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "reports/printing/OswReport.h"
#include "reports/printing/OswReportFrame.h"

#include <gtest/gtest.h>

namespace {

// Every table: title lines and a column header of 10 pixels each, 10 pixels a line, 10 below.
// A front page is one line of height 1.
struct FakeLists : IReportLists {
    // Points to the fixture's vector. The fixture's destructor takes this object out of use before
    // that vector goes away.
    std::vector<QString>* drawn;
    explicit FakeLists(std::vector<QString>* d) : drawn(d) {}
    void SetLogPixelsXY(int, int) override {}
    void Layouts(platform::DrawDevice&) override {}
    int AvailableLines(const TPrintListItem& item, int space, int t) override
    {
        if (item.PrintSelection == psFrontPage) return space >= 1 ? 1 : 0;
        // Takes off t title lines and one column header, then counts whole lines: a space of 100
        // with one title gives (100 - 20) / 10 = 8. The blank space below a table is not needed
        // for it to fit.
        return (space - 10 * (t + 1)) / 10;
    }
    int TableHeight(const TPrintListItem& item, int lines, bool withSpace, int t) override
    {
        if (item.PrintSelection == psFrontPage) return 1;
        // Eight lines under one title take 100, exactly the fixture's body, and 110 with the space
        // below. Keep this in step with AvailableLines, or the expected page breaks no longer
        // hold.
        return 10 * (t + 1 + lines) + (withSpace ? 10 : 0);
    }
    int Draw(platform::DrawDevice&, const TPrintListItem& item, int, int first, int last, int, int, int, int,
             int y) override
    {
        // Logs the kind of list and its line range, such as "1:9-10", so a test can see which part
        // of a list a page drew.
        drawn->push_back(QString("%1:%2-%3").arg(item.PrintSelection).arg(first).arg(last));
        return y + TableHeight(item, last - first + 1, true, 1);
    }
};

// The report code works on globals. The members copy the old values as they are initialised,
// before the constructor body overwrites them, and the destructor puts those copies back.
struct ReportListFixture : ::testing::Test {
    FakePrinterScope printer{FakePrinterDevice::A4()};
    platform::TScriptedMessageBoxes boxes;
    TConstruction construction;
    TConstruction* previous = gpConstruction;
    std::vector<QString> drawn;
    platform::RecordingDrawDevice canvas{2100, 2970, 254, 254, true};
    std::array<int, 3> visible = ganHeaderFooterVisible, rules = ganHeaderFooterLine;
    THeaderFooterInts elements = ganHeaderFooterElement, sizes = ganHeaderFooterSize;

    ReportListFixture()
    {
        gpConstruction = &construction;
        ReportSetLists(std::make_unique<FakeLists>(&drawn));
        ganHeaderFooterVisible = {0, 0, 0};
        // Type 2 prints the print list. The text test switches to type 1, which reads
        // gpReportLines instead.
        gnReportType = 2;
        gnBodyTop = 0;
        gnBodyBottom = 100;  // 8 lines of a one-title table
        gnClientLeft = 0;
        gnClientRight = 1000;
    }
    ~ReportListFixture() override
    {
        // Must happen here, because construction is destroyed right after this body and the global
        // would be left pointing at it.
        gpConstruction = previous;
        ReportSetLists(nullptr);
        ReportSetPrintDialog(nullptr);
        ReportSetPreview(nullptr);
        ganHeaderFooterVisible = visible;
        ganHeaderFooterLine = rules;
        ganHeaderFooterElement = elements;
        ganHeaderFooterSize = sizes;
    }
    // Items by kind; a list item has nNr 0 and the given last line.
    void Items(std::initializer_list<std::pair<TPrintSelection, int>> items)
    {
        TPrintList& list = *construction.GetPrintList();
        // Each call replaces the whole list, so a loop over cases starts afresh every time.
        list.FreeAllItems();
        for (auto [sel, last] : items) list.AddItem(sel, 0, 1, last, 0, 0, 0);
    }
    QStringList PageList()
    {
        QStringList out;
        TPageList& pages = *construction.GetPageList();
        for (int i = 0; i < pages.GetCount(); ++i) {
            const TPageListItem& p = *pages.GetItem(i);
            out << QString("%1.%2-%3.%4").arg(p.nStartPrintListNr).arg(p.nStartLine).arg(p.nEndPrintListNr).arg(p.nEndLine);
        }
        return out;
    }
};

}  // namespace

TEST_F(ReportListFixture, PaginatesThePrintList)
{
    // A break belongs to the page it ends, hence "0.1-1.1". Twenty lines at eight a page split as
    // 8, 8 and 4. In the last case the first list takes 50 with its space and the second needs 40,
    // so both fit in 100; an empty list that took up a title and header would push the second one
    // to a new page.
    struct Case {
        const char* name;
        std::initializer_list<std::pair<TPrintSelection, int>> items;
        QStringList pages;
    } cases[] = {
        {"trailing break gives no empty page", {{psNodes, 3}, {psPageBreak, 1}}, {"0.1-1.1"}},
        {"two breaks in a row give no empty page", {{psNodes, 3}, {psPageBreak, 1}, {psPageBreak, 1}, {psMembers, 2}},
         {"0.1-1.1", "3.1-3.2"}},
        {"the contents draw nothing and take no page",
         {{psFrontPage, 1}, {psPageBreak, 1}, {psTableOfContents, 1}, {psPageBreak, 1}, {psNodes, 3}, {psPageBreak, 1}},
         {"0.1-1.1", "4.1-5.1"}},
        {"a page of empty lists is no page", {{psNodes, 3}, {psPageBreak, 1}, {psMinMaxMoments, 0}, {psPageBreak, 1}},
         {"0.1-1.1"}},
        {"nor at the end", {{psNodes, 3}, {psPageBreak, 1}, {psTableOfContents, 0}}, {"0.1-1.1"}},
        {"front page shares the page", {{psFrontPage, 1}, {psNodes, 5}}, {"0.1-1.5"}},
        {"a list is split where the page is full", {{psNodes, 20}}, {"0.1-0.8", "0.9-0.16", "0.17-0.20"}},
        {"exact fit ends the page", {{psNodes, 8}, {psMembers, 1}}, {"0.1-0.8", "1.1-1.1"}},
        {"an empty list takes no space", {{psNodes, 2}, {psMinMaxMoments, 0}, {psMembers, 2}}, {"0.1-2.2"}},
    };
    for (const Case& c : cases) {
        Items(c.items);
        // Whole lists are given their line ranges from the project: keep the fixed ranges here.
        for (int i = 0; i < construction.GetPrintList()->GetCount(); ++i) construction.GetPrintList()->GetItem(i)->nNr = 1;
        EXPECT_TRUE(ReportCalcPageBreaks(canvas)) << c.name;
        EXPECT_EQ(PageList(), c.pages) << c.name;
        EXPECT_EQ(ReportGetNumPages(), c.pages.size()) << c.name;
    }
}

TEST_F(ReportListFixture, ListThatCannotFitAnEmptyPageIsRefused)
{
    // AvailableLines gives (25 - 20) / 10 = 0 even on an empty page, so going on to another page
    // would never place a line.
    gnBodyBottom = 25;  // title and column header need 20, a line 10 more
    Items({{psNodes, 3}});
    construction.GetPrintList()->GetItem(0)->nNr = 1;
    EXPECT_FALSE(ReportCalcPageBreaks(canvas));
    EXPECT_EQ(ReportGetNumPages(), 0);
    // An empty print list is refused in the same way as one that cannot fit.
    Items({});
    EXPECT_FALSE(ReportCalcPageBreaks(canvas));
    // Only the contents, which a list printout does not draw: nothing to print.
    Items({{psTableOfContents, 0}, {psPageBreak, 1}});
    EXPECT_FALSE(ReportCalcPageBreaks(canvas));
    EXPECT_EQ(ReportGetNumPages(), 0);
}

TEST_F(ReportListFixture, PagesDrawTheirItemsWithHeadersExceptOnTheFrontPage)
{
    ganHeaderFooterVisible = {0, 1, 1};
    // Code 9 is the page number. The footer is switched on as well but has no elements, so the
    // header's text is the one TextOut expected on page 3.
    ganHeaderFooterElement[1] = {0, 9, 0, 0, 0, 0, 0, 0};
    ganHeaderFooterElement[2] = {0, 0, 0, 0, 0, 0, 0, 0};
    Items({{psFrontPage, 1}, {psPageBreak, 1}, {psNodes, 10}});
    for (int i = 0; i < 3; ++i) construction.GetPrintList()->GetItem(i)->nNr = 1;
    ASSERT_TRUE(ReportCalcPageBreaks(canvas));
    ASSERT_EQ(PageList(), (QStringList{"0.1-1.1", "2.1-2.8", "2.9-2.10"}));
    ReportPage(canvas, 1);
    // The header is visible, yet the page holding the front page item gets none.
    EXPECT_TRUE(canvas.list("TextOut").isEmpty());
    EXPECT_EQ(drawn, (std::vector<QString>{"0:1-1"}));
    // Drops the entry of page 1, so the next comparison sees page 3 alone.
    drawn.clear();
    ReportPage(canvas, 3);
    EXPECT_EQ(drawn, (std::vector<QString>{"1:9-10"}));
    ASSERT_EQ(canvas.list("TextOut").size(), 1);
    EXPECT_TRUE(canvas.list("TextOut")[0].endsWith("\"Blz. 3 \")"));
}

TEST(ReportRange, PagesChosenInTheDialogAreClampedToTheJob)
{
    // Pages 5 to 9 of a 3-page job become 3 to 3, and the reversed range 2 to 1 becomes 2 to 2.
    // Without a selection the numbers are ignored and the whole job, 1 to 3, is printed.
    struct Case {
        bool selection;
        int from, to, pages, first, last;
    } cases[] = {{true, 5, 9, 3, 3, 3}, {true, 2, 1, 3, 2, 2}, {true, 1, 2, 3, 1, 2}, {false, 2, 2, 3, 1, 3}};
    for (const Case& c : cases) {
        int a = 0, b = 0;
        ReportPrintRange({c.selection, c.from, c.to}, c.pages, a, b);
        EXPECT_EQ(a, c.first) << c.from << "-" << c.to;
        EXPECT_EQ(b, c.last) << c.from << "-" << c.to;
    }
}

TEST_F(ReportListFixture, TextIsSplitIntoPagesOfWholeLines)
{
    gnReportType = 1;
    QFont font("Arial");
    font.setPointSize(9);  // 32 pixels high at 254 pixels per inch
    ReportSetFont(&font);
    // Has to match the canvas resolution, as the line height of 32 pixels depends on it.
    gnLogPixelsY = 254;
    QStringList lines;
    for (int i = 1; i <= 100; ++i) lines << QString("regel %1").arg(i);
    gpReportLines = &lines;
    // Room for 45 lines and one pixel short of a 46th. A hundred lines therefore start pages at 1,
    // 46 and 91.
    gnBodyBottom = 45 * 32 + 31;
    ASSERT_TRUE(ReportCalcPageBreaks(canvas));
    EXPECT_EQ(ganTextPageFirstLine, (std::vector<int>{1, 46, 91}));
    ReportPage(canvas, 3);
    const QStringList text = canvas.list("TextOut");
    ASSERT_EQ(text.size(), 10);
    EXPECT_EQ(text.first(), "TextOut(0,0,\"regel 91\")");
    // The last page holds ten lines, and the tenth starts at 9 x 32 = 288.
    EXPECT_EQ(text.last(), "TextOut(0,288,\"regel 100\")");

    // Past a thousand pages; a line taller than the body gives no pages at all.
    gnBodyBottom = 32;
    // gpReportLines still points to this list, so the new contents are seen without setting it
    // again. With a body of 32 pixels each line gets its own page.
    lines.clear();
    for (int i = 0; i < 1500; ++i) lines << "x";
    ASSERT_TRUE(ReportCalcPageBreaks(canvas));
    EXPECT_EQ(ReportGetNumPages(), 1500);
    EXPECT_EQ(ganTextPageFirstLine.back(), 1500);
    gnBodyBottom = 31;
    EXPECT_FALSE(ReportCalcPageBreaks(canvas));
    // Both globals point to locals of this test and must be cleared before those go out of scope.
    ReportSetFont(nullptr);
    gpReportLines = nullptr;
}

TEST_F(ReportListFixture, EmptyTextShowsNothingToPrint)
{
    if (!platform::hasPrinter()) GTEST_SKIP() << "no printer at all";
    QStringList none;
    QFont font("Arial");
    // Accepts the dialog, so the refusal comes from the empty text and not from a cancelled
    // dialog.
    ReportSetPrintDialog([](int, TReportPrintChoice&) { return true; });
    ReportSetFont(&font);
    for (int mode : {1, 2}) {
        // Without this the message of mode 1 could satisfy the check for mode 2.
        boxes.Clear();
        EXPECT_FALSE(Report(1, mode, &none)) << mode;
        ASSERT_FALSE(boxes.Shown().empty()) << mode;
        EXPECT_EQ(boxes.Last().text, "Geen pagina(s) om te printen") << mode;
    }
    ReportSetFont(nullptr);
}

TEST(ReportBands, ElementSizesTextsAndRules)
{
    struct Size {
        int base, code, points;
    } sizes[] = {{11, 2, 16}, {10, 0, 7}, {10, 1, 10}, {13, 2, 20}, {9, 2, 14}};
    // Code 1 keeps the base size and code 0 makes 7 of 10. The sizes for code 2 fit one and a half
    // times the base with halves going to the even number: 16.5 gives 16, but 19.5 gives 20.
    for (const Size& s : sizes) EXPECT_EQ(ReportHeaderElementSize(s.base, s.code), s.points) << s.base << "/" << s.code;

    EXPECT_EQ(ReportHeaderText(1, 9, 3), "Blz. 3 ");
    // Element code 11 prints the second free text of the band. Code 10, used for the footer in the
    // next test, prints the first.
    gasHeaderFooterText[2][2] = "vrij";
    EXPECT_EQ(ReportHeaderText(2, 11, 1), "vrij");
    EXPECT_EQ(ReportHeaderText(1, 7, 1), "");

    // Kind 4 is a double rule, set off from the centre by half the width rounded up: (5 + 1) / 2 =
    // 3 gives 97 and 103. Kind 3 is a single line on the centre, and kind 1 draws nothing.
    EXPECT_EQ(ReportRuleLines(4, 100, 5), (std::vector<int>{97, 103}));
    EXPECT_EQ(ReportRuleLines(3, 100, 5), (std::vector<int>{100}));
    EXPECT_TRUE(ReportRuleLines(1, 100, 5).empty());
}

TEST_F(ReportListFixture, BandsMeasureTheirRowsAndPlaceTheirText)
{
    // The fixture does not keep the fonts, so this test saves them and puts them back at its end.
    const auto fonts = gaFont;
    gaFont[6].Size = 10;  // heights at 254 ppi: small 7 pt 25, normal 35, large 15 pt 53
    gaFont[7].Size = 10;
    ganHeaderFooterVisible = {0, 1, 1};
    ganHeaderFooterLine = {0, 4, 1};
    ganHeaderFooterElement[1] = {0, 9, 0, 0, 0, 0, 0, 0};
    ganHeaderFooterSize[1] = {0, 2, 0, 0, 0, 0, 0, 0};
    ganHeaderFooterElement[2] = {0, 0, 0, 0, 0, 0, 0, 10};
    ganHeaderFooterSize[2] = {0, 1, 1, 1, 1, 1, 1, 1};
    gnLogPixelsY = 254;
    gnClientTop = 100;
    gnClientBottom = 2000;
    // One large row of 53 plus three gaps of 12 gives 89. The gap comes from the band's font, not
    // from the size of the row.
    EXPECT_EQ(ReportHeaderHeight(canvas, 1), 53 + 3 * 12);
    EXPECT_EQ(ReportHeaderHeight(canvas, 2), 35 + 3 * 12);  // only row 3
    EXPECT_EQ(ganBandLineHeight[2][1], 0);
    // The bands are placed from these edges, so they must agree with the heights just measured: 89
    // for the header and 35 + 36 = 71 for the footer.
    gnBodyTop = gnClientTop + 53 + 36;
    gnBodyBottom = gnClientBottom - 71;
    gasHeaderFooterText[2][1] = "voet";
    canvas.clear();
    ReportHeader(canvas, 1, 2);
    ReportHeader(canvas, 2, 2);
    // The rule's centre lies two gaps above the body: 189 - 24 = 165. That is one gap below the
    // text, which runs from 100 to 153.
    const int yr = gnBodyTop - 24;
    OswLibCalcLineWidthPixel(254, ganLineWidth, ganLineWidthPixels);
    // The rule is at least 3 pixels wide, and half of that, rounded up, sets the two lines of the
    // double rule apart from yr.
    const int half = (std::max(3, ganLineWidthPixels[6]) + 1) / 2;
    const QStringList lines = canvas.list("LineTo");
    ASSERT_EQ(lines.size(), 2);  // the footer has no rule
    EXPECT_TRUE(lines[0].contains(QString(",%1,").arg(yr - half))) << lines.join(" ").toStdString();
    EXPECT_TRUE(lines[1].contains(QString(",%1,").arg(yr + half))) << lines.join(" ").toStdString();
    const QStringList text = canvas.list("TextOut");
    ASSERT_EQ(text.size(), 2);
    EXPECT_EQ(text[0], "TextOut(0,100,\"Blz. 2 \")");
    // The footer text is centred on 500, the middle of the client area, so it starts half of its
    // four 17-pixel characters to the left. It begins 36 below the body, at 1965, and with its
    // height of 35 ends at the client bottom.
    EXPECT_TRUE(text[1].startsWith(QString("TextOut(%1,%2,").arg(500 - 2 * 17).arg(gnBodyBottom + 36))) << text[1].toStdString();

    // A larger footer font leaves the header's rule where the header's own height put it.
    gaFont[7].Size = 20;
    const int header = ReportHeaderHeight(canvas, 1);
    // The footer is measured after the header and before anything is drawn. If the two bands
    // shared one gap, this call would replace the header's and move its rule.
    ASSERT_GT(ReportHeaderHeight(canvas, 2), 0);
    ASSERT_GT(ganBandGap[2], ganBandGap[1]);
    gnBodyTop = gnClientTop + header;
    canvas.clear();
    ReportHeader(canvas, 1, 2);
    const QStringList rules = canvas.list("LineTo");
    ASSERT_EQ(rules.size(), 2);
    EXPECT_TRUE(rules[0].contains(QString(",%1,").arg(gnBodyTop - 2 * ganBandGap[1] - half))) << rules.join(" ").toStdString();
    gaFont = fonts;
}
