// The report renderer's body: the section walk, page breaks, headings, table headers with
// merged cells, rows with style codes and shortened cells, rich text, pictures, the front
// page and the closing line.
#include "reports/framework/TKvReportDataModule.h"

#include "library/TKvCompanyData.h"
#include "library/TKvProjectSettings.h"
#include "library/base/KvStrings.h"
#include "reports/framework/ReportErrors.h"

#include <QLocale>

#include <algorithm>

using namespace report;

// Walks the report's sections and draws them through FCanvas, the canvas of the running pass.
// ReportShell takes one section at a time: PrepareRows asks for its row count, and PrintSection
// settles the page break, numbers and prints the heading, sets the tab stops and prints the rows.
// The steps share the canvas's position, font and tab stops, so their order matters: a table's
// header puts its own stops in place before the body's replace them. Text may carry the style
// codes below, which are split off for printing and taken out for measuring.
const QStringList kReportStyleCodes = {QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<i>"),
                                       QStringLiteral("</i>"), QStringLiteral("<u>"), QStringLiteral("</u>"),
                                       QStringLiteral("<s>"), QStringLiteral("</s>")};

namespace {

// Tolerance in inches, so that sizes that are equal but for rounding count as fitting.
constexpr double kEps = 1e-9;

QString Output(const TSL& text)
{
    return QString::fromStdString(SLOutput(text));
}

// The output-language format with its one "%s" replaced by value.
QString FormatS(const TSL& format, const QString& value)
{
    QString text = Output(format);
    // Just the first "%s" is replaced, and a format without one comes back unchanged. Percent
    // signs inside value have no special meaning.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

// Leaves the text as it will be measured. Matching is exact, so any other "<" stays in as ordinary
// text.
QString StripCodes(QString text)
{
    for (const QString& code : kReportStyleCodes)
        text.remove(code);
    return text;
}

// Whether the text fits in the width in the canvas's font. A tab moves on to the next tab stop,
// at most one stop distance (the width of a tab alone) further, and splits the text's shaping, so
// the pieces between the tabs plus two stop distances per tab are at least the text's width: that
// bound, from the pieces that printing measures anyway, decides most lines of tabbed text (a
// contents line and its page number) without shaping the whole line.
bool Fits(const ReportCanvas& c, const QString& text, double width)
{
    double bound = 0;
    for (qsizetype start = 0;;) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), start);
        bound += c.TextWidth(text.mid(start, tab < 0 ? -1 : tab - start));
        if (tab < 0)
            break;
        bound += 2 * c.TextWidth(QStringLiteral("\t"));
        start = tab + 1;
    }
    // The whole line is shaped only when the bound is too wide. With pieces of 2 and 0.5 inch
    // around one tab 0.5 inch wide the bound is 3.5, so a width of 6 is accepted at once.
    return width >= bound - kEps || width >= c.TextWidth(text) - kEps;
}

}  // namespace

void TKvReportDataModule::ReportShell()
{
    FInReportShell = true;
    TKvReportSection* section = nullptr;
    // A report without a section to print ends here, before a page has been opened.
    if (!ReportSectionList || !ReportSectionList->FindFirstSection(section))
        throw EReportError(QString::fromStdString(SLInterface(tslNoReportContent)));
    FCurrentSection = section;
    PrepareRows(*section);
    ReportCanvas& c = *FCanvas;
    DetermineReportPrinterMargins();
    c.SetFontAlign(ReportCanvas::FontAlign::Top);
    // The slots must be filled before the first RestoreFont. Slot 6 is the body and table header
    // font, slots 3 to 5 are heading levels 1 to 3, and the closing line shares slot 3 with level
    // 1.
    SaveFontSlots();
    c.RestoreFont(6);
    c.NewPage();
    for (;;) {
        PrintSection(*section);
        // PrintSectionHeader raises this flag once a table's header is out, so it is set just
        // while that table's rows print. It must drop before the next section, whose heading may
        // open a new page.
        FPrintingTableContent = false;
        if (!ReportSectionList->FindNextSection(section))
            break;
        FCurrentSection = section;
        PrepareRows(*section);
    }
    ReportEnd();
}

// The handler receives the count of the section before as its starting value, so it has to set its
// own, 0 for a section without rows. If it leaves the value alone after a section of 12 rows, this
// section runs 12 rows too.
void TKvReportDataModule::PrepareRows(TKvReportSection& section)
{
    int rows = FMaxDetailCount;
    if (section.IsTableOfContents) {
        if (OnInitTableOfContents)
            OnInitTableOfContents(*this, rows);
    } else if (OnInitSection) {
        OnInitSection(*this, section, rows);
    }
    FMaxDetailCount = rows;
}

// Succeeds only when the handler leaves valid set and supplies a picture that is not null. A
// proportional picture is fetched once in PrintSection to learn its height and again in PrintRow
// to draw it, so the handler must be able to deliver the same picture repeatedly.
bool TKvReportDataModule::FetchPicture(TKvReportSection& section, QImage& picture)
{
    bool valid = true;
    picture = QImage();
    if (OnGraphicContent)
        OnGraphicContent(*this, section, valid, picture);
    return valid && !picture.isNull();
}

void TKvReportDataModule::PictureBox(TKvReportSection& section, const QImage& picture, double& width,
                                     double& height) const
{
    width = section.PictureProperties.WidthInch;
    height = section.PictureProperties.HeightInch;
    // Without a picture the full box from the properties stands. The helper takes the picture's
    // height before its width, the reverse of the box's order.
    if (section.PictureProperties.Proportional && !picture.isNull())
        CalculatePictureProportionalSize(width, height, picture.height(), picture.width());
}

void TKvReportDataModule::PrintSection(TKvReportSection& section)
{
    ReportCanvas& c = *FCanvas;
    FCurrentDetail = 0;
    const int level = section.Numbering().GetLevel();
    // A chapter opens a new page only when at least 0.4 inch of this one is used, so the first
    // chapter does not leave an empty page behind it. With less used, the tests below still apply.
    // The chain breaks the page at most once.
    if (level == 1 && ChaptersOnNewPage && c.YPos() - c.SectionTop() >= 0.4 - kEps) {
        c.NewPage();
    } else if (section.AlwaysStartOnNewPage) {
        c.NewPage();
    } else if (section.DataType == sdGraphic) {
        QImage picture;
        // The picture itself is needed only for a proportional size; otherwise the properties
        // alone give the height.
        if (section.PictureProperties.Proportional)
            FetchPicture(section, picture);
        double width = 0, height = 0;
        PictureBox(section, picture, width, height);
        if (c.SectionBottom() - c.YPos() < height - kEps)
            c.NewPage();
    } else if (section.MinLinesLeftOnPage >= c.LinesLeft()) {
        // Breaks on equality too: a section that asks for 3 lines stays on the page only when at
        // least 4 are left.
        c.NewPage();
    }
    c.NewLine();
    PrintSectionTitle(section);
    // Taken after the title, so that a page break before or during the heading is counted, and
    // before the table header, which may move on to the next page. With StartPageNr 5, a
    // CurrentPage of 3 gives 7.
    section.PageNr = c.CurrentPage() + StartPageNr - 1;
    PrintSectionHeader(section);
    InitSectionBodyFormat(section);
    for (int row = 0; row < FMaxDetailCount; ++row) {
        FCurrentDetail = row;
        PrintRow(section, row);
    }
}

void TKvReportDataModule::PrintSectionTitle(TKvReportSection& section)
{
    ReportCanvas& c = *FCanvas;
    const int level = std::clamp(section.Numbering().GetLevel(), 1, TKvReportSectionNumbering::kMaxLevel);
    // The number advances before the title is tested, so a section without a title uses up a
    // number as well. An empty numbering text marks the first section of the run.
    if (FNumbering.Text().isEmpty())
        FNumbering.TextStartNumbering(level);
    else
        FNumbering.TextNextNumbering(level);
    if (section.Title.isEmpty())
        return;
    // The listener gets the number even when NumberingOn is off and the page shows the title
    // alone.
    if (OnOutputLine)
        OnOutputLine(FNumbering.Text() + QLatin1Char(' ') + section.Title);
    // Level 1 takes slot 3 and level 3 takes slot 5. Level 4 would land on the body's slot 6 and
    // deeper ones beyond it, so they keep the font that the canvas has.
    if (level <= 3)
        c.RestoreFont(2 + level);
    c.Print(NumberingOn ? FNumbering.Text() + QLatin1Char(' ') + section.Title : section.Title);
    c.NewLine();
    if (NewLineAfterSectionTitle)
        c.NewLine();
}

void TKvReportDataModule::PrintSectionHeader(TKvReportSection& section)
{
    if (section.DataType != sdTable)
        return;
    PrintTableHeader(section);
    FPrintingTableContent = true;
}

// Runs after the table header because it replaces the header's tab stops with those of the rows.
// When the format is not found, the stops already set stay in force; the body font is restored
// either way.
void TKvReportDataModule::InitSectionBodyFormat(TKvReportSection& section)
{
    TKvReportFormat* format = nullptr;
    if (ReportFormatList && ReportFormatList->FindReportFormat(section.FormatId, format)) {
        int box = 0;
        if (format->RowBoxed) {
            switch (format->GridLineStyle) {
            case rgNone:
                box = blNone;
                break;
            case rgVertical:
                box = blLeftRight;
                break;
            case rgHorizontal:
                box = blTopBottom;
                break;
            case rgAll:
                box = blAll;
                break;
            }
        }
        // The box passed here holds for the inner columns; SetTabsToFormat overrides it at the
        // outer ones for some grid styles.
        SetTabsToFormat(*format, FCurrentDetail, false, BoxLineSetting(box));
    }
    FCanvas->RestoreFont(6);
}

void TKvReportDataModule::SetTabsToFormat(const TKvReportFormat& format, int row, bool header, int boxLines)
{
    ReportCanvas& c = *FCanvas;
    c.ClearTabs();
    const int count = format.TabCount();
    for (int i = 0; i < count; ++i) {
        const TTabFormat& tab = format.TabFormats(i);
        TPrintJustify justify = header ? tab.JustifyHeader : tab.JustifyRow;
        int shade = header ? tab.HeaderShade : tab.ColumnShade;
        int box = header ? tab.BoxLines : boxLines;
        if (!header) {
            // Without vertical grid lines the outer columns still get the row's side edges. Three
            // columns under rgHorizontal receive blNoRight, the caller's box and blNoLeft, which
            // together frame the row with no lines between cells. A single column is handled as
            // the first, never as the last.
            if (i == 0 && format.GridLineStyle == rgNone)
                box = blLeft;
            else if (i == 0 && format.GridLineStyle == rgHorizontal)
                box = blNoRight;
            else if (i == count - 1 && count > 1 && format.GridLineStyle == rgNone)
                box = blRight;
            else if (i == count - 1 && count > 1 && format.GridLineStyle == rgHorizontal)
                box = blNoLeft;
        } else {
            // A special format for this header line and column replaces both justification and
            // box. When several match, the last one wins.
            for (int s = 0; s < format.TabSpecialCount(); ++s) {
                const TTabSpecialFormat& special = format.TabSpecialFormats(s);
                if (special.Row == row && special.Column == i) {
                    justify = special.Justify;
                    box = BoxLineSetting(special.BoxLines);
                }
            }
        }
        // Applied here so that the edges fixed above also vanish when box lines are switched off.
        // Values that already went through it are unchanged by a second pass.
        box = BoxLineSetting(box);
        shade = ShadeSetting(shade);
        // The marker for "after the previous column" must not be converted as if it were a length.
        // A real position is in millimetres from the left margin: 25.4 becomes the margin plus 1
        // inch.
        const double position =
            tab.Position == kTabPositionAfterPrevious ? kTabAfterPrevious : FCurrentMarginLeft + tab.Position * MM2Inch;
        // The width goes over in inches but the margin in hundredths of an inch: 25.4 mm of width
        // is 1.0, 2 mm of margin about 7.87.
        c.SetTab(position, justify, tab.Width * MM2Inch, tab.Margin * MM2Inch * 100, box, shade);
    }
}

void TKvReportDataModule::PrintTableHeader(TKvReportSection& section)
{
    ReportCanvas& c = *FCanvas;
    c.RestoreFont(6);
    TKvReportFormat* format = nullptr;
    if (!ReportFormatList || !ReportFormatList->FindReportFormat(section.FormatId, format))
        return;
    QStringList lines;
    if (OnHeaderContent)
        OnHeaderContent(*this, section, lines);
    // Keeps the header lines together: when they do not all fit on this page, they start on the
    // next.
    if (c.LinesLeft() < lines.size())
        c.NewPage();
    const int n = int(lines.size());
    for (int i = 0; i < n; ++i) {
        TKvReportFormat headerFormat;
        // Each header line gets its own tab stops, since cells may be merged differently from line
        // to line.
        CustomizeHeaderFormat(i, n, *format, headerFormat);
        SetTabsToFormat(headerFormat, i, true, 0);
        if (OnOutputLine)
            OnOutputLine(lines[i]);
        PrintFormatted(lines[i]);
        c.NewLine();
    }
}

void TKvReportDataModule::CustomizeHeaderFormat(int row, int rowCount, const TKvReportFormat& format,
                                                TKvReportFormat& out) const
{
    out.Assign(format);
    out.DetermineMergedColumns(row);
    std::vector<TTabFormat> columns;
    for (int m = 0; m < out.MergedColumnCount(); ++m) {
        const TMergedColumn& cell = out.MergedColumn(m);
        TTabFormat tab = cell.TabFormat;
        tab.Width = 0;
        // Widths come from the unmerged format. A cell over columns of 30 and 20 mm becomes 50 mm
        // wide, and column indexes outside the format are skipped.
        for (int col = std::max(0, cell.FirstColumn); col <= cell.LastColumn && col < format.TabCount(); ++col)
            tab.Width += format.TabFormats(col).Width;
        if (rowCount == 1)
            tab.BoxLines = blAll;
        else if (cell.FirstColumn < cell.LastColumn)
            tab.BoxLines = (row == cell.FirstRow && row == cell.LastRow) ? blAll
                           : row == cell.FirstRow                        ? blNoBottom
                           : row == cell.LastRow                         ? blNoTop
                                                                         : blLeftRight;
        else
            tab.BoxLines = row == 0 ? blNoBottom : row == rowCount - 1 ? blNoTop : blLeftRight;
        if (!format.HeaderBoxed)
            tab.BoxLines = blLeftRight;
        columns.push_back(tab);
    }
    // The columns are written back only after the loop, because the loop still reads the merged
    // cells from out.
    out.SetTabCount(int(columns.size()));
    for (int i = 0; i < int(columns.size()); ++i)
        out.SetTabFormats(i, columns[size_t(i)]);
}

// Cuts text at its earliest code: part receives what stood before it, text keeps what follows, and
// the code's index is returned. "ab<b>cd" gives part "ab", text "cd" and 0. With no code left,
// part takes everything, text becomes empty and the result is -1, which ends the callers' loops.
int TKvReportDataModule::FindNextReportFontStyleCode(QString& text, QString& part)
{
    int best = -1;
    qsizetype bestPos = -1;
    for (int i = 0; i < kReportStyleCodes.size(); ++i) {
        const qsizetype pos = text.indexOf(kReportStyleCodes[i]);
        if (pos >= 0 && (bestPos < 0 || pos < bestPos)) {
            best = i;
            bestPos = pos;
        }
    }
    if (best < 0) {
        part = text;
        text.clear();
        return -1;
    }
    part = text.left(bestPos);
    text = text.mid(bestPos + kReportStyleCodes[best].size());
    return best;
}

void TKvReportDataModule::PrintFormatted(const QString& text)
{
    ReportCanvas& c = *FCanvas;
    if (!text.contains(QLatin1Char('<'))) {
        c.Print(text);
        return;
    }
    QString rest = text;
    while (!rest.isEmpty()) {
        QString part;
        const int code = FindNextReportFontStyleCode(rest, part);
        c.Print(part);
        if (code < 0)
            break;
        // Starting from the current font lets styles combine, as in bold italic. A style stays on
        // until its closing code or the next font change, even past the end of the line.
        FontSpec font = c.Font();
        // Depends on the order of the code table: even indexes switch on, odd ones off, and half
        // the index picks the style. Index 5, "</u>", gives 2 and off.
        const bool on = code % 2 == 0;
        switch (code / 2) {
        case 0:
            font.bold = on;
            break;
        case 1:
            font.italic = on;
            break;
        case 2:
            font.underline = on;
            break;
        case 3:
            font.strikeOut = on;
            break;
        }
        c.SetFont(font);
    }
}

void TKvReportDataModule::SaveReportStyleCodes(QString& text, std::vector<TReportStyleCodeInfo>& codes)
{
    codes.clear();
    QString rest = text, plain, part;
    for (;;) {
        const int code = FindNextReportFontStyleCode(rest, part);
        plain += part;
        if (code < 0)
            break;
        // Pos counts in the plain text gathered so far. "ab<b>cd</b>" yields "abcd" with positions
        // 3 and 5, the latter one past the end.
        codes.push_back(TReportStyleCodeInfo{code, int(plain.size()) + 1});
    }
    text = plain;
}

void TKvReportDataModule::RestoreReportStyleCodes(QString& text, const std::vector<TReportStyleCodeInfo>& codes)
{
    // Works from the last code to the first, so an insertion does not shift the positions still to
    // come, and codes at the same position keep their order. Positions beyond a shortened text are
    // moved to its end, so closing codes survive the cut.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        const qsizetype at = std::min<qsizetype>(it->Pos - 1, text.size());
        text.insert(std::max<qsizetype>(0, at), kReportStyleCodes[it->Code]);
    }
}

void TKvReportDataModule::TruncateColumnContent(const QString& formatId, QString& line) const
{
    TKvReportFormat* format = nullptr;
    if (!ReportFormatList || !ReportFormatList->FindReportFormat(formatId, format))
        return;
    // Outside a running pass there is no canvas, and the content font stands in for its font.
    const FontSpec font = FCanvas ? FCanvas->Font() : FontContent;
    auto widthMM = [&](const QString& s) { return Inch2MM(FCachedMeasurer->TextWidth(s, font)); };
    QStringList parts = line.split(QLatin1Char('\t'));
    bool shortened = false;
    // The text before the first tab belongs to no column, so part j is measured against column j -
    // 1. Parts beyond the last column are left alone.
    for (int j = 1; j < parts.size() && j - 1 < format->TabCount(); ++j) {
        const TTabFormat& tab = format->TabFormats(j - 1);
        // The margin counts on both sides: a 20 mm column with a margin of 1 mm leaves 18 mm.
        double available = tab.Width - 2 * tab.Margin;
        std::vector<TReportStyleCodeInfo> codes;
        QString cell = parts[j];
        if (cell.contains(QLatin1Char('<')))
            SaveReportStyleCodes(cell, codes);
        double width = widthMM(cell);
        if (width <= available)
            continue;  // fits: the cell stays as it is, codes and all
        // The blanks that pad a formatted field ("%6s") go before any character does.
        qsizetype pad = 0;
        while (pad < cell.size() && cell[pad] == QLatin1Char(' '))
            ++pad;
        if (pad > 0) {
            cell.remove(0, pad);
            // Codes move along with the text. In three blanks, "12", "<b>" and "3" the code goes
            // from position 6 to 3, and a code within the blanks lands on 1.
            for (TReportStyleCodeInfo& code : codes)
                code.Pos = std::max(1, code.Pos - int(pad));
            width = widthMM(cell);
        }
        if (width > available) {
            // Room for the dots is set aside first. With 18 mm available and dots of 2 mm, the
            // text is cut to 16 mm or less; in a very narrow column just the dots remain.
            available -= widthMM(QStringLiteral("..."));
            while (!cell.isEmpty() && widthMM(cell) > available)
                cell.chop(1);
            cell += QLatin1String("...");
        }
        RestoreReportStyleCodes(cell, codes);
        parts[j] = cell;
        shortened = true;
    }
    if (shortened)
        line = parts.join(QLatin1Char('\t'));
}

// Takes the box in width and height and returns the largest size of the picture's shape inside it,
// so one side is kept. In a box 4 wide and 3 high, a picture of 1600 by 800 becomes 4 by 2 and one
// of 800 by 1600 becomes 1.5 by 3. A width of zero counts as ratio 1, which avoids the division.
void TKvReportDataModule::CalculatePictureProportionalSize(double& width, double& height, double pictureHeight,
                                                           double pictureWidth)
{
    const double boxRatio = width == 0 ? 1.0 : height / width;
    const double pictureRatio = pictureWidth == 0 ? 1.0 : pictureHeight / pictureWidth;
    if (boxRatio > pictureRatio)
        height = width * pictureRatio;
    else
        width = height / pictureRatio;
}

QStringList TKvReportDataModule::FetchRows(TKvReportSection& section, int row)
{
    QStringList lines;
    bool valid = true;
    if (OnRowContent)
        OnRowContent(*this, section, valid, row, lines);
    return lines;
}

void TKvReportDataModule::PrintRow(TKvReportSection& section, int row)
{
    ReportCanvas& c = *FCanvas;
    const double bodyRight = FCurrentMarginLeft + FPageBodyWidthInch;
    switch (section.DataType) {
    case sdTitle:
        break;
    case sdText: {
        for (const QString& line : FetchRows(section, row)) {
            if (OnOutputLine)
                OnOutputLine(line);
            int k = 0;
            while (k < line.size() && line[k] == QLatin1Char('\t'))
                ++k;
            // The number of leading tabs selects the stop where the line starts: two tabs mean the
            // second stop. With none, or more than there are stops, it starts at the left margin.
            const double x = (k >= 1 && k <= c.TabCount()) ? c.TabAt(k - 1).position : FCurrentMarginLeft;
            const QString body = line.mid(k);
            // The indent is taken off the body width, and codes do not count as text. A line that
            // fits prints with its tabs; a longer one goes to PrintMemo without the leading tabs,
            // since x already holds the indent.
            if (Fits(c, StripCodes(body), FPageBodyWidthInch - (x - FCurrentMarginLeft))) {
                PrintFormatted(line);
                c.NewLine();
            } else {
                c.PrintMemo(body, x, bodyRight);
            }
        }
        break;
    }
    case sdTable: {
        const QStringList lines = FetchRows(section, row);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            if (OnOutputLine)
                OnOutputLine(line);
            // Needed only for drawing: a table line takes one printed line whatever its length, so
            // page breaks do not depend on shortening. OnOutputLine has already received the full
            // text.
            if (TruncateColumnContentEnabled && c.Drawing())
                TruncateColumnContent(section.FormatId, line);
            PrintFormatted(line);
            // After the table's last line the page breaks only when more is printed (and the
            // table has ended): a page that this line fills is not followed by one that holds
            // the table's header alone, or nothing.
            c.NewLine(!(row + 1 == FMaxDetailCount && i + 1 == lines.size()));
        }
        if (row + 1 == FMaxDetailCount)
            c.FinishTabBox();
        break;
    }
    case sdRichText: {
        QString text;
        bool valid = true;
        if (OnRichTextContent)
            OnRichTextContent(*this, section, valid, row, text);
        if (!valid)
            break;
        const double x = c.TabCount() >= 1 ? c.TabAt(0).position : FCurrentMarginLeft;
        c.PrintMemo(text, x, bodyRight);
        break;
    }
    case sdGraphic: {
        QImage picture;
        if (!FetchPicture(section, picture))
            break;
        double width = 0, height = 0;
        PictureBox(section, picture, width, height);
        const double y = c.YPos();
        c.StretchDraw(FCurrentMarginLeft, y, width, height, picture);
        // Moves below the picture by hand, so that whatever follows does not print over it.
        c.SetYPos(y + height);
        break;
    }
    }
}

void TKvReportDataModule::ReportEnd()
{
    ReportCanvas& c = *FCanvas;
    // Stands in as the current section while the closing line prints, so a page break here does
    // not see the last table. It is local, which is why FCurrentSection is cleared before
    // returning.
    TKvReportSection closing;
    closing.DataType = sdTitle;
    FCurrentSection = &closing;
    // Two lines are needed, one for the line feed and one for the closing text.
    if (c.LinesLeft() <= 1)
        c.NewPage();
    c.NewLine();
    c.RestoreFont(3);
    c.Print(Output(tslEndOfReport));
    c.FinishTabBox();
    FCurrentSection = nullptr;
}

void TKvReportDataModule::PrintFrontPageShell()
{
    ReportCanvas& c = *FCanvas;
    DetermineReportPrinterMargins();
    c.SetFont(FontFrontPageLarge);
    c.SaveFont(1);
    c.SetFont(FontFrontPageNormal);
    c.SaveFont(2);
    c.NewPage();
    const double left = FCurrentMarginLeft;
    const double width = c.PageWidth() - left - FEngineRight;
    // Labels fill a column 1.4 inches wide and the values start right behind it.
    const double valueX = left + 1.4;
    auto centred = [&](const QString& text) {
        c.PrintJustified(text, left, width, pjCenter);
        c.NewLine();
    };
    // Does not end the line; the caller follows with NewLine.
    auto labelled = [&](const TSL& label, const QString& value) {
        c.PrintJustified(Output(label), left, 1.4, pjLeft);
        c.PrintJustified(value, valueX, width - 1.4, pjLeft);
    };
    c.GotoXY(left, c.SectionTop());
    c.RestoreFont(1);
    c.NewLine();
    c.NewLine();
    centred(FormatS(tslReportFor, ReportProductName() + QLatin1Char(' ') + ReportProductVersion()));
    c.RestoreFont(2);
    if (!ReportTitle1.trimmed().isEmpty())
        centred(ReportTitle1);
    if (!ReportTitle2.trimmed().isEmpty())
        centred(ReportTitle2);
    centred(FormatS(tslDevelopedBy, DevelopmentCompany));
    c.NewLine();
    PrintLogo(pjCenter, 1.0, c.YPos() + 1.0, left + width / 2);
    // The logo's inch of height is skipped whether or not a logo was drawn, so the lines below
    // keep their place.
    c.SetYPos(c.YPos() + 1.0);
    c.NewLine();
    c.NewLine();
    const QString company1 = KvCompanyData ? QString::fromStdString(KvCompanyData->CompanyName1()) : QString();
    const QString company2 = KvCompanyData ? QString::fromStdString(KvCompanyData->CompanyName2()) : QString();
    if (!company1.trimmed().isEmpty() || !company2.trimmed().isEmpty()) {
        // The label is printed without a line feed, so the first name that is not blank stands
        // beside it, even if that is the second one.
        c.PrintJustified(Output(tslCompanyLabel), left, 1.4, pjLeft);
        if (!company1.trimmed().isEmpty()) {
            c.PrintJustified(company1, valueX, width - 1.4, pjLeft);
            c.NewLine();
        }
        if (!company2.trimmed().isEmpty()) {
            c.PrintJustified(company2, valueX, width - 1.4, pjLeft);
            c.NewLine();
        }
    }
    const QLocale locale = QLocale::system();
    // Read once, so that the date and the time printed below belong to the same moment.
    const QDateTime now = Now();
    c.NewLine();
    labelled(tslReportDateLabel, locale.toString(now.date(), QLocale::ShortFormat));
    c.NewLine();
    labelled(tslReportTimeLabel, ReportTimeText(locale, now.time()));
    c.NewLine();
    if (!CalculationDateString.trimmed().isEmpty() || !CalculationTimeString.trimmed().isEmpty()) {
        c.NewLine();
        if (!CalculationDateString.trimmed().isEmpty()) {
            labelled(tslCalculationDateLabel, CalculationDateString);
            c.NewLine();
        }
        if (!CalculationTimeString.trimmed().isEmpty()) {
            labelled(tslCalculationTimeLabel, CalculationTimeString);
            c.NewLine();
        }
    }
    c.NewLine();
    labelled(tslFileNameLabel, ReportBasisFileName(70));
    c.NewLine();
    c.NewLine();
    // One filled title is enough to print the block, and then all three lines are used, blank ones
    // included.
    if (ProjectSettings && !(ProjectSettings->ProjectTitle1.trimmed().isEmpty() &&
                             ProjectSettings->ProjectTitle2.trimmed().isEmpty() &&
                             ProjectSettings->ProjectTitle3.trimmed().isEmpty())) {
        labelled(tslProjectLabel, ProjectSettings->ProjectTitle1);
        c.NewLine();
        c.PrintJustified(ProjectSettings->ProjectTitle2, valueX, width - 1.4, pjLeft);
        c.NewLine();
        c.PrintJustified(ProjectSettings->ProjectTitle3, valueX, width - 1.4, pjLeft);
        c.NewLine();
    }
    c.NewLine();
    c.NewLine();
    QStringList extra;
    if (OnFrontPageExtra)
        OnFrontPageExtra(*this, extra);
    TKvReportFormat* format = nullptr;
    // When this format is not in the list, the extra lines print with the tab stops the canvas
    // already has.
    if (ReportFormatList && ReportFormatList->FindReportFormat(QStringLiteral("FrontPageExtraFormatId"), format))
        SetTabsToFormat(*format, 0, false, 0);
    for (const QString& line : extra) {
        c.Print(line);
        c.NewLine();
    }
}
