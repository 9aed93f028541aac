// The report canvas: a page in inches with margins, a current position, line height, tab
// stops with justification, box lines and shading, eight font slots, measured and
// word-wrapped text, lines and stretched pictures. Each page is recorded as a display list.
#pragma once

#include "reports/engine/ReportDisplayList.h"
#include "reports/engine/ReportTabTypes.h"
#include "reports/engine/ReportTextMeasurer.h"

#include <array>
#include <functional>
#include <optional>

namespace report {

inline constexpr int kFontSlotCount = 8;
// Pen of box lines, rules and outlines: half a point.
inline constexpr double kDefaultPenWidth = 1.0 / 144.0;

struct TabStop {
    double position = 0;  // left edge, inch from the page's left edge
    double width = 0;     // inch
    double margin = 0;    // inner margin on each side, inch
    TPrintJustify justify = pjLeft;
    int boxLines = 0;
    int shade = 0;  // percent
};

class ReportCanvas {
public:
    enum class FontAlign { Top, Baseline };

    explicit ReportCanvas(const TextMeasurer& measurer);

    const TextMeasurer& Measurer() const { return FMeasurer; }

    // Page size and margins (inch). The margins are distances from the page edges; the body
    // (section) is the rectangle inside them.
    void SetPageSize(double widthInch, double heightInch);
    double PageWidth() const { return FPageWidth; }
    double PageHeight() const { return FPageHeight; }
    void SetMargins(double left, double top, double right, double bottom);
    double LeftMargin() const { return FLeftMargin; }
    double RightMargin() const { return FRightMargin; }
    double TopMargin() const { return FTopMargin; }
    double BottomMargin() const { return FBottomMargin; }
    double SectionTop() const { return FTopMargin; }
    double SectionBottom() const { return FPageHeight - FBottomMargin; }
    double SectionLeft() const { return FLeftMargin; }
    double SectionRight() const { return FPageWidth - FRightMargin; }

    // Position: x of the next text, y of the current line (its top, or its baseline with
    // FontAlign::Baseline).
    double XPos() const { return FXPos; }
    double YPos() const { return FYPos; }
    void GotoXY(double x, double y);
    void SetXPos(double x);
    void SetYPos(double y);
    void SetFontAlign(FontAlign align) { FFontAlign = align; }
    FontAlign GetFontAlign() const { return FFontAlign; }

    double LineHeight() const { return FMeasurer.LineHeight(FFont); }
    // Whole lines of the current height that fit from the position to the body's bottom.
    int LinesLeft() const;
    // Ends the line, back to the left margin, one line down; starts a new page when the next
    // line would not fit on this one (unless breakPage is false: then the next line end or
    // section start breaks the page).
    void NewLine(bool breakPage = true);
    // One line down, x unchanged; no page break.
    void LineFeed();
    // Ends the page (if any) and starts the next: position at the body's top-left corner,
    // then the page-start handler runs.
    void NewPage();
    int CurrentPage() const { return int(FDocument.pages.size()); }
    std::function<void()> OnNewPage;

    // Fonts. SetFont changes the current font (a style switch keeps the slot it came from).
    const FontSpec& Font() const { return FFont; }
    void SetFont(const FontSpec& font);
    void SaveFont(int slot);
    // Makes the slot's font current; a slot never saved changes nothing.
    void RestoreFont(int slot);

    // With drawing off the canvas follows lines and pages only, for a run that needs nothing but
    // the page breaks: nothing is recorded and nothing is measured to be placed (word wrap still
    // measures), so x positions after text are not kept.
    void SetDrawing(bool on) { FDrawing = on; }
    bool Drawing() const { return FDrawing; }

    double TextWidth(const QString& text) const { return FMeasurer.TextWidth(text, FFont); }
    // Prints at the position; a TAB ends the current cell and moves to the next tab stop. A
    // cell's text, in whatever fonts it was printed, is justified in its tab stop as one run
    // when the cell ends (next TAB, new line, new page or another positioning call).
    void Print(const QString& text);
    // Prints text justified in [x, x + width] (left at x, centred on the middle, right at the
    // end), without margin, and leaves the position after it.
    void PrintJustified(const QString& text, double x, double width, TPrintJustify justify);
    // Word-wraps text into [x1, x2] line by line from the position, breaking pages as needed;
    // the position ends on the line after the text. Line breaks in the text are kept.
    void PrintMemo(const QString& text, double x1, double x2);

    // Tab stops, in the order set. position kTabAfterPrevious follows the previous stop;
    // marginHundredths is in hundredths of an inch.
    void ClearTabs();
    void SetTab(double position, TPrintJustify justify, double width, double marginHundredths, int boxLines,
                int shade);
    int TabCount() const { return int(FTabs.size()); }
    const TabStop& TabAt(int index) const { return FTabs.at(index); }
    // Ends the current cell and moves to the next tab stop.
    void Tab();
    // Ends the current cell of the line (its box is drawn whole with every cell).
    void FinishTabBox();

    double PenWidth() const { return FPenWidth; }
    void SetPenWidth(double width) { FPenWidth = width; }
    void Line(double x1, double y1, double x2, double y2);
    void Rectangle(double x, double y, double width, double height);
    void Shade(double x, double y, double width, double height, int percent);
    void StretchDraw(double x, double y, double width, double height, const QImage& image);

    void SetTitle(const QString& title) { FDocument.title = title; }
    // The pages recorded so far; the canvas starts empty again.
    DisplayDocument TakeDocument();
    const DisplayDocument& Document() const { return FDocument; }

private:
    struct Pending {
        QString text;
        std::shared_ptr<const TextStyle> style;
        double width;
    };
    void FlushCell();
    // The style of the current font and slot, made when first asked after either changed.
    const std::shared_ptr<const TextStyle>& Style();
    void EmitText(double x, const QString& text, const std::shared_ptr<const TextStyle>& style, double width);
    double LineTop() const;
    DisplayPage& Page();

    const TextMeasurer& FMeasurer;
    DisplayDocument FDocument;
    double FPageWidth = 8.5, FPageHeight = 11.0;
    double FLeftMargin = 0, FTopMargin = 0, FRightMargin = 0, FBottomMargin = 0;
    double FXPos = 0, FYPos = 0;
    FontAlign FFontAlign = FontAlign::Top;
    FontSpec FFont;
    int FSlot = 0;
    std::shared_ptr<const TextStyle> FStyle;
    std::array<std::optional<FontSpec>, kFontSlotCount + 1> FSlots;
    std::vector<TabStop> FTabs;
    int FTabIndex = -1;  // tab stop of the current cell; -1 before the first TAB of a line
    std::vector<Pending> FPending;
    double FPenWidth = kDefaultPenWidth;
    bool FInNewPage = false;
    bool FDrawing = true;
};

}  // namespace report
