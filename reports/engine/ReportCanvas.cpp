// The report canvas: positions, tab cells, fonts and word wrap, recorded as display lists.
#include "reports/engine/ReportCanvas.h"

#include <QStringList>

#include <cmath>

namespace report {

namespace {
// Records text, lines, shades and pictures as items on pages instead of painting them. Printed
// text first waits in FPending; FlushCell then places it at the current position or aligns it in
// the current tab cell, together with the cell's shade and borders. Methods that move the position
// or change the tab stops therefore flush first, or waiting text would land in the wrong place.
// With FDrawing off no items are recorded, though line feeds, tabs and page starts still move the
// position. The constant below absorbs rounding errors when checking whether something fits.
constexpr double kEps = 1e-9;
}

ReportCanvas::ReportCanvas(const TextMeasurer& measurer) : FMeasurer(measurer) {}

// The size is copied into a page when that page is created, so pages already begun keep theirs.
void ReportCanvas::SetPageSize(double widthInch, double heightInch)
{
    FPageWidth = widthInch;
    FPageHeight = heightInch;
}

void ReportCanvas::SetMargins(double left, double top, double right, double bottom)
{
    FLeftMargin = left;
    FTopMargin = top;
    FRightMargin = right;
    FBottomMargin = bottom;
}

void ReportCanvas::GotoXY(double x, double y)
{
    FlushCell();
    FXPos = x;
    FYPos = y;
    FTabIndex = -1;
}

void ReportCanvas::SetXPos(double x)
{
    // Unlike GotoXY and SetYPos this keeps the tab index, so inside a cell the next text is still
    // aligned by that cell.
    FlushCell();
    FXPos = x;
}

void ReportCanvas::SetYPos(double y)
{
    FlushCell();
    FYPos = y;
    FTabIndex = -1;
}

int ReportCanvas::LinesLeft() const
{
    const double lh = LineHeight();
    if (lh <= 0)
        return 0;
    // The tolerance makes a quotient of 4.9999999999 count as 5 lines. A position below the
    // section bottom gives 0, not a negative number.
    return std::max(0, int(std::floor((SectionBottom() - FYPos) / lh + kEps)));
}

void ReportCanvas::LineFeed()
{
    FlushCell();
    FTabIndex = -1;
    FYPos += LineHeight();
}

void ReportCanvas::NewLine(bool breakPage)
{
    LineFeed();
    FXPos = FLeftMargin;
    // Breaks when the next line would not fit. With the bottom at 10.0 and lines of 0.2, y = 9.8
    // still holds a line, while y = 9.9 starts a new page.
    if (breakPage && !FInNewPage && FYPos + LineHeight() > SectionBottom() + kEps)
        NewPage();
}

void ReportCanvas::NewPage()
{
    // Waiting text belongs to the old page, so it must be placed before the new one is added.
    FlushCell();
    if (FInNewPage)
        return;  // the page start itself overflowed: stay on the page
    // A page holds about as many items as the one before: room for them at once.
    const size_t expected = FDocument.pages.empty() ? 0 : FDocument.pages.back().items.size();
    FDocument.pages.push_back(DisplayPage{FPageWidth, FPageHeight, {}});
    FDocument.pages.back().items.reserve(expected);
    FXPos = FLeftMargin;
    FYPos = FTopMargin;
    FTabIndex = -1;
    if (OnNewPage) {
        // While the callback prints, the flag keeps NewLine and NewPage from starting another page
        // and calling it again. It is also cleared when the callback throws, or page breaks would
        // stay off afterwards.
        FInNewPage = true;
        try {
            OnNewPage();
        } catch (...) {
            FInNewPage = false;
            throw;
        }
        FInNewPage = false;
    }
}

DisplayPage& ReportCanvas::Page()
{
    // Drawing without a preceding NewPage creates the first page here; OnNewPage isn't called and
    // the position stays.
    if (FDocument.pages.empty())
        FDocument.pages.push_back(DisplayPage{FPageWidth, FPageHeight, {}});
    return FDocument.pages.back();
}

void ReportCanvas::SetFont(const FontSpec& font)
{
    if (font == FFont)
        return;
    FFont = font;
    // Drops the cached style but leaves waiting text alone: those pieces hold their own style, so
    // one cell can mix fonts.
    FStyle.reset();
}

void ReportCanvas::SaveFont(int slot)
{
    if (slot >= 1 && slot <= kFontSlotCount)
        FSlots[slot] = FFont;
}

void ReportCanvas::RestoreFont(int slot)
{
    // Slots count from 1. A slot out of range or never saved leaves the current font in place.
    if (slot < 1 || slot > kFontSlotCount || !FSlots[slot])
        return;
    FFont = *FSlots[slot];
    FSlot = slot;
    FStyle.reset();
}

// Built on first use and then shared by the items printed until the font changes.
const std::shared_ptr<const TextStyle>& ReportCanvas::Style()
{
    if (!FStyle)
        FStyle = std::make_shared<const TextStyle>(TextStyle{FFont, FSlot});
    return FStyle;
}

double ReportCanvas::LineTop() const
{
    // Outside Top alignment FYPos is the baseline: y = 2.0 with an ascent of 0.15 gives a top of
    // 1.85.
    return FFontAlign == FontAlign::Top ? FYPos : FYPos - FMeasurer.Ascent(FFont);
}

void ReportCanvas::EmitText(double x, const QString& text, const std::shared_ptr<const TextStyle>& style,
                            double width)
{
    if (text.isEmpty() || !FDrawing)
        return;
    TextItem item;
    item.x = x;
    // Uses the ascent of the piece's own font, so pieces of different sizes share a baseline, or a
    // top edge with Top alignment. The position isn't advanced here; callers do that.
    const double ascent = FMeasurer.Ascent(style->font);
    item.top = FFontAlign == FontAlign::Top ? FYPos : FYPos - ascent;
    item.baseline = item.top + ascent;
    item.width = width;
    item.text = text;
    item.style = style;
    Page().items.emplace_back(std::move(item));
}

// For "a\tb", "a" is queued, Tab places it and moves to the next cell, and "b" waits for the next
// flush. Widths are measured now, with the font in force at this moment.
void ReportCanvas::Print(const QString& text)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), start);
        const QString piece = text.mid(start, tab < 0 ? -1 : tab - start);
        if (!piece.isEmpty() && FDrawing)
            FPending.push_back({piece, Style(), FMeasurer.TextWidth(piece, FFont)});
        if (tab < 0)
            break;
        Tab();
        start = tab + 1;
    }
}

void ReportCanvas::FlushCell()
{
    const bool inCell = FTabIndex >= 0 && FTabIndex < int(FTabs.size());
    if (!FDrawing) {
        FPending.clear();
        // Ends at the right edge of the cell as in the drawing case, so column positions agree.
        if (inCell)
            FXPos = FTabs[FTabIndex].position + FTabs[FTabIndex].width;
        return;
    }
    if (!inCell) {
        for (const Pending& p : FPending) {
            EmitText(FXPos, p.text, p.style, p.width);
            FXPos += p.width;
        }
        FPending.clear();
        return;
    }
    const TabStop& tab = FTabs[FTabIndex];
    const double top = LineTop();
    const double height = LineHeight();
    // Shade, borders and text are recorded in this order, so that the text comes last. A cell
    // without text still gets its shade and borders.
    if (tab.shade > 0)
        Shade(tab.position, top, tab.width, height, tab.shade);
    const double right = tab.position + tab.width;
    if (tab.boxLines & blLeft)
        Line(tab.position, top, tab.position, top + height);
    if (tab.boxLines & blRight)
        Line(right, top, right, top + height);
    if (tab.boxLines & blTop)
        Line(tab.position, top, right, top);
    if (tab.boxLines & blBottom)
        Line(tab.position, top + height, right, top + height);
    double total = 0;
    for (const Pending& p : FPending)
        total += p.width;
    // For a cell at 1.0 with width 2.0, margin 0.1 and text 0.5 wide, x is 1.1 on the left, 2.4 on
    // the right and 1.75 centred. Centring ignores the margin, and text that is too wide is not
    // clipped.
    double x = tab.position + tab.margin;
    if (tab.justify == pjRight)
        x = right - tab.margin - total;
    else if (tab.justify == pjCenter)
        x = tab.position + (tab.width - total) / 2;
    for (const Pending& p : FPending) {
        EmitText(x, p.text, p.style, p.width);
        x += p.width;
    }
    FPending.clear();
    FXPos = right;
}

void ReportCanvas::Tab()
{
    FlushCell();
    ++FTabIndex;
    if (FTabIndex < int(FTabs.size()))
        FXPos = FTabs[FTabIndex].position;
    else
        FTabIndex = int(FTabs.size());  // past the last stop: text goes on at the position
}

void ReportCanvas::FinishTabBox()
{
    FlushCell();
}

void ReportCanvas::PrintJustified(const QString& text, double x, double width, TPrintJustify justify)
{
    FlushCell();
    if (!FDrawing)
        return;
    // Places the text within x to x + width, independent of the tab cells; tab characters in it
    // are not split. With x = 1, width 4 and text 1 wide, it starts at 2.5 centred and at 4 on the
    // right.
    const double w = TextWidth(text);
    double left = x;
    if (justify == pjRight)
        left = x + width - w;
    else if (justify == pjCenter)
        left = x + (width - w) / 2;
    EmitText(left, text, Style(), w);
    FXPos = left + w;
}

void ReportCanvas::PrintMemo(const QString& text, double x1, double x2)
{
    FlushCell();
    const double width = x2 - x1;
    QString normalized = text;
    // The pair must go first: replacing single carriage returns first would turn one line end into
    // two.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    auto emitLine = [&](const QString& line) {
        if (FDrawing)
            EmitText(x1, line, Style(), TextWidth(line));
        NewLine();
    };
    for (const QString& paragraph : paragraphs) {
        // Runs of spaces collapse to one. An empty paragraph has no words and still gives one
        // blank line through the last emitLine.
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString line;
        for (QString word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (TextWidth(candidate) <= width + kEps) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                emitLine(line);
            // A word wider than the column is broken where it no longer fits.
            while (TextWidth(word) > width + kEps && word.size() > 1) {
                // Takes at least one character per line, so the loop ends even in a column
                // narrower than a character. The rest of the word starts the next line, and
                // further words may join it.
                qsizetype n = 1;
                while (n < word.size() && TextWidth(word.left(n + 1)) <= width + kEps)
                    ++n;
                emitLine(word.left(n));
                word = word.mid(n);
            }
            line = word;
        }
        emitLine(line);
    }
}

void ReportCanvas::ClearTabs()
{
    // The waiting cell still needs its tab stop for alignment and borders, so it is flushed before
    // the stops go.
    FlushCell();
    FTabs.clear();
    FTabIndex = -1;
}

void ReportCanvas::SetTab(double position, TPrintJustify justify, double width, double marginHundredths,
                          int boxLines, int shade)
{
    TabStop tab;
    if (position == kTabAfterPrevious)
        tab.position = FTabs.empty() ? FLeftMargin : FTabs.back().position + FTabs.back().width;
    else
        tab.position = position;
    tab.width = width;
    tab.margin = marginHundredths / 100.0;
    tab.justify = justify;
    tab.boxLines = boxLines & blAll;
    tab.shade = std::clamp(shade, 0, 100);
    FTabs.push_back(tab);
}

// Must not flush, since FlushCell draws its borders through this method; the same holds for Shade.
void ReportCanvas::Line(double x1, double y1, double x2, double y2)
{
    if (!FDrawing)
        return;
    Page().items.emplace_back(LineItem{x1, y1, x2, y2, FPenWidth});
}

void ReportCanvas::Rectangle(double x, double y, double width, double height)
{
    Line(x, y, x + width, y);
    Line(x + width, y, x + width, y + height);
    Line(x + width, y + height, x, y + height);
    Line(x, y + height, x, y);
}

void ReportCanvas::Shade(double x, double y, double width, double height, int percent)
{
    if (!FDrawing)
        return;
    Page().items.emplace_back(ShadeItem{x, y, width, height, std::clamp(percent, 0, 100)});
}

void ReportCanvas::StretchDraw(double x, double y, double width, double height, const QImage& image)
{
    FlushCell();
    if (!FDrawing || image.isNull() || width <= 0 || height <= 0)
        return;
    Page().items.emplace_back(PictureItem{x, y, width, height, image});
}

DisplayDocument ReportCanvas::TakeDocument()
{
    // Brings the last waiting text into the document before it is handed over. The canvas goes on
    // with an empty document of the same title, while position, font and tab stops carry over.
    FlushCell();
    DisplayDocument out = std::move(FDocument);
    FDocument = DisplayDocument{};
    FDocument.title = out.title;
    return out;
}

}  // namespace report
