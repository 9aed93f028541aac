// RTF writer of report pages.
#include "reports/export/TKvRtfWriter.h"

#include <QBuffer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <stdexcept>

namespace {

// Collects the texts, pictures, lines and fills of a page and turns them into flowing RTF when the
// page ends. EndPage sorts the items into rows by their top: a row whose lines or fills give at
// least two cell edges goes through WriteTableRow, and the others become a picture paragraph or a
// paragraph with tab stops. Positions come in inches from the page's corner and are written in
// twips, mostly relative to the margin. The body grows in FBody while ColourIndex gathers the
// colours, so Finish can write the header with its colour table only after the last page has
// ended.
long Twips(double inch)
{
    return std::lround(inch * 1440.0);
}

// Positions closer than this (inch) are one: cell edges, the tops of a row's lines and texts.
constexpr double kSame = 1e-4;

bool Near(double a, double b)
{
    return std::abs(a - b) <= kSame;
}

// Printable ASCII passes as it is, and characters with a WinAnsi byte become a hex escape. A '?'
// from ExportWinAnsiByte counts as having no such byte, which is unambiguous because a real
// question mark was taken by the ASCII branch. Control characters other than tab and line ends are
// dropped.
void AppendEscaped(std::string& out, const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t' || u == '\r' || u == '\n') {
            out += ' ';
        } else if (u >= 32 && u < 128) {
            out += static_cast<char>(u);
        } else if (const unsigned char b = ExportWinAnsiByte(c); b != '?' && b >= 32) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\'%02x", b);
            out += esc;
        } else if (u >= 32) {
            out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
        }
    }
}

}  // namespace

TKvRtfWriter::TKvRtfWriter(const QString& fileName) : FFile(fileName) {}

void TKvRtfWriter::BeginPage(double widthInch, double heightInch)
{
    if (FInPage)
        EndPage();
    FInPage = true;
    // The paper size is written once for the whole document, so the first page decides it; later
    // sizes are not kept.
    if (FPageCount == 0) {
        FPageWidth = widthInch;
        FPageHeight = heightInch;
    }
    FItems.clear();
    FLines.clear();
    FFills.clear();
}

void TKvRtfWriter::Text(double x, double top, const QString& text, const TKvExportFont& font, TKvTextAnchor anchor)
{
    if (!FInPage)
        throw std::logic_error("RTF output outside a page");
    if (text.isEmpty() || !std::isfinite(x) || !std::isfinite(top))
        return;
    FItems.push_back({top, x, ExportTextHeightInch(font), anchor, text, font, QImage(), 0});
}

void TKvRtfWriter::Picture(const QRectF& rect, const QImage& image)
{
    if (!FInPage)
        throw std::logic_error("RTF output outside a page");
    const QRectF r = rect.normalized();
    if (image.isNull() || r.isEmpty() || !std::isfinite(r.left()) || !std::isfinite(r.top()))
        return;
    FItems.push_back({r.top(), r.left(), r.height(), TKvTextAnchor::Left, QString(), TKvExportFont(), image,
                      r.width()});
}

void TKvRtfWriter::Line(double x1, double y1, double x2, double y2, double width, const QColor& colour)
{
    if (!FInPage)
        throw std::logic_error("RTF output outside a page");
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    // The ends are sorted so that x1 is the left and y1 the top, which the row and edge tests in
    // EndPage and WriteTableRow rely on.
    FLines.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), width, colour.rgb()});
}

void TKvRtfWriter::FillRect(const QRectF& rect, const QColor& colour)
{
    if (!FInPage)
        throw std::logic_error("RTF output outside a page");
    const QRectF r = rect.normalized();
    if (r.isEmpty() || !std::isfinite(r.left()) || !std::isfinite(r.top()))
        return;
    FFills.push_back({r, colour.rgb()});
}

// Returns the position in the colour table that Finish writes: 0 is its empty first entry, 1 is
// black, and FColours[0] is 2. An unknown colour is appended, so indexes already used in the body
// stay valid.
int TKvRtfWriter::ColourIndex(QRgb rgb)
{
    if (qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)) == qRgb(0, 0, 0))
        return 1;
    auto at = std::find(FColours.begin(), FColours.end(), rgb);
    if (at == FColours.end())
        at = FColours.insert(FColours.end(), rgb);
    return static_cast<int>(at - FColours.begin()) + 2;
}

void TKvRtfWriter::AppendRun(const TItem& item)
{
    std::string& out = FBody;
    // The braces keep the formatting to this run. \fs counts half points, so 10.5 pt is written as
    // 21.
    out += "{\\f" + std::to_string(static_cast<int>(item.font.face)) + "\\fs" +
           std::to_string(std::lround(item.font.sizePt * 2));
    if (item.font.bold)
        out += "\\b";
    if (item.font.italic)
        out += "\\i";
    if (item.font.underline)
        out += "\\ul";
    if (item.font.strikeOut)
        out += "\\strike";
    const QRgb rgb = item.font.colour.rgb();
    if (rgb != qRgb(0, 0, 0))
        out += "\\cf" + std::to_string(ColourIndex(rgb));
    // This blank ends the last control word and is not shown; without it the text could be read as
    // part of that word.
    out += ' ';
    AppendEscaped(out, item.text);
    out += '}';
}

// Writes one table row from the texts FItems[first, end) and the sorted edges, of which there must
// be at least two. RTF wants the definitions of all cells before the contents of the first, hence
// the two passes over the edges.
void TKvRtfWriter::WriteTableRow(size_t first, size_t end, double top, double height, const std::vector<double>& edges)
{
    std::string& out = FBody;
    // A height of 0 would let the row size itself by its text, so it is at least 1. The minus sign
    // after \trrh makes it exact: 0.2 inch gives \trrh-288.
    const long rowHeight = std::max(1L, Twips(height));
    out += "\\trowd\\trgaph0\\trpaddl0\\trpaddr0\\trpaddt0\\trpaddb0\\trpaddfl3\\trpaddfr3\\trpaddft3\\trpaddfb3"
           "\\trleft" + std::to_string(Twips(edges.front() - kMarginInch)) + "\\trrh-" + std::to_string(rowHeight);
    auto border = [this, &out](const char* side, const TLine& line) {
        out += std::string("\\clbrdr") + side + "\\brdrs\\brdrw" + std::to_string(std::clamp(Twips(line.width), 1L, 75L));
        if (const int colour = ColourIndex(line.colour); colour != 1)
            out += "\\brdrcf" + std::to_string(colour);
    };
    for (size_t k = 0; k + 1 < edges.size(); ++k) {
        const double l = edges[k], r = edges[k + 1];
        // Each side once: the line closing one cell and the one opening the next lie together.
        const TLine* sides[4] = {};  // top, bottom, left, right
        for (const TLine& line : FLines) {
            // A vertical line counts when it starts at the row's top, however long it is. A
            // horizontal one has to span the whole cell, so one line across the table serves each
            // cell beneath it.
            const bool vertical = Near(line.x1, line.x2) && Near(line.y1, top);
            const bool across = Near(line.y1, line.y2) && line.x1 <= l + kSame && line.x2 >= r - kSame;
            if (across && Near(line.y1, top) && !sides[0])
                sides[0] = &line;
            if (across && Near(line.y1, top + height) && !sides[1])
                sides[1] = &line;
            if (vertical && Near(line.x1, l) && !sides[2])
                sides[2] = &line;
            if (vertical && Near(line.x1, r) && !sides[3])
                sides[3] = &line;
        }
        const char* const names[4] = {"t", "b", "l", "r"};
        for (int side = 0; side < 4; ++side)
            if (sides[side])
                border(names[side], *sides[side]);
        for (const TFill& fill : FFills)
            if (Near(fill.rect.top(), top) && fill.rect.left() <= l + kSame && fill.rect.right() >= r - kSame) {
                out += "\\clcbpat" + std::to_string(ColourIndex(fill.colour));
                break;
            }
        // \cellx closes the definition of a cell, so its borders and shading have to be written
        // before it.
        out += "\\cellx" + std::to_string(Twips(r - kMarginInch));
    }
    out += '\n';
    for (size_t k = 0; k + 1 < edges.size(); ++k) {
        const double l = edges[k], r = edges[k + 1];
        const bool firstCell = k == 0, lastCell = k + 2 == edges.size();
        out += "\\pard\\plain\\intbl\\sl-" + std::to_string(rowHeight) + "\\slmult0";
        // The cell's texts without the blanks that pad a formatted field; they keep their side
        // of the cell (left, right or centred) and its distance to the text, so that a word
        // processor's own font widths cannot push a number out of its cell.
        std::vector<TItem> texts;
        double start = 0, stop = 0;
        for (size_t i = first; i < end; ++i) {
            TItem item = FItems[i];
            // A text before the first edge or after the last belongs to the outer cell.
            const bool inCell = (item.x >= l - kSame || firstCell) && (item.x < r - kSame || lastCell);
            if (!inCell)
                continue;
            const QString trimmed = item.text.trimmed();
            if (trimmed.isEmpty())
                continue;
            const qsizetype lead = item.text.indexOf(trimmed);
            item.x += ExportTextWidthInch(item.text.left(lead), item.font);
            item.text = trimmed;
            if (texts.empty())
                start = item.x;
            stop = item.x + ExportTextWidthInch(item.text, item.font);
            texts.push_back(item);
        }
        if (!texts.empty()) {
            // The gaps on both sides tell the alignment. In a cell from 1.0 to 2.0 inch, a text
            // from 1.6 to 1.95 leaves 0.6 on the left and 0.05 on the right, so it is set right
            // with \ri72. Nearly equal gaps mean centred, unless the text fills the cell.
            const double leftGap = start - l, rightGap = r - stop;
            if (std::abs(leftGap - rightGap) < 0.01 && leftGap > 0.01)
                out += "\\qc";
            else if (rightGap < leftGap)
                out += "\\qr\\ri" + std::to_string(std::max(0L, Twips(rightGap)));
            else
                out += "\\li" + std::to_string(std::max(0L, Twips(leftGap)));
            out += ' ';
            for (const TItem& item : texts)
                AppendRun(item);
        }
        // An empty cell gets its \cell too, as their number has to match the \cellx entries above.
        out += "\\cell\n";
    }
    out += "\\row\n";
}

void TKvRtfWriter::EndPage()
{
    if (!FInPage)
        throw std::logic_error("RTF output outside a page");
    FInPage = false;
    // Cell bands: the height of the table row that starts at a top, from the vertical lines and
    // shading of its cells (the shortest, when lines run on past the row); a band without text
    // gets an empty item so that it still becomes a row.
    std::vector<std::pair<double, double>> bands;  // top, height
    auto addBand = [&bands](double top, double height) {
        for (auto& band : bands)
            if (Near(band.first, top)) {
                band.second = std::min(band.second, height);
                return;
            }
        bands.emplace_back(top, height);
    };
    // Horizontal lines have no height to give and start no band.
    for (const TLine& line : FLines)
        if (Near(line.x1, line.x2) && line.y2 - line.y1 > kSame)
            addBand(line.y1, line.y2 - line.y1);
    for (const TFill& fill : FFills)
        addBand(fill.rect.top(), fill.rect.height());
    // A text belongs to the band whose first half holds its top (the top of a text comes from
    // its font's ascent and may lie a hair off the line's).
    for (TItem& item : FItems)
        if (item.picture.isNull())
            for (const auto& [top, height] : bands)
                if (item.top >= top - 0.01 && item.top < top + height / 2) {
                    item.top = top;
                    break;
                }
    for (const auto& [top, height] : bands) {
        const bool hasText = std::any_of(FItems.begin(), FItems.end(), [top = top](const TItem& item) {
            return item.picture.isNull() && Near(item.top, top);
        });
        // The far left x sorts the empty item first in its row, and WriteTableRow skips it as
        // blank.
        if (!hasText)
            FItems.push_back({top, -1e9, height, TKvTextAnchor::Left, QString(), TKvExportFont(), QImage(), 0});
    }
    // Grouping into rows looks only at neighbours, so the items of a row must lie together, from
    // left to right.
    std::stable_sort(FItems.begin(), FItems.end(), [](const TItem& a, const TItem& b) {
        return a.top < b.top - 1e-6 || (std::abs(a.top - b.top) <= 1e-6 && a.x < b.x);
    });
    // The lower end of what has been written so far on this page. Text flow cannot go back up, so
    // an item starting above it gets no space before it and follows below.
    double bottom = kMarginInch;
    bool firstParagraph = true;
    size_t i = 0;
    while (i < FItems.size()) {
        // One row: the items with this top (a picture is a row of its own).
        size_t end = i + 1;
        if (FItems[i].picture.isNull())
            while (end < FItems.size() && FItems[end].picture.isNull() && std::abs(FItems[end].top - FItems[i].top) <= 1e-6)
                ++end;
        double height = 0;
        for (size_t k = i; k < end; ++k)
            height = std::max(height, FItems[k].height);
        const double top = FItems[i].top;

        std::string& out = FBody;
        if (FItems[i].picture.isNull()) {
            std::vector<double> edges;
            for (const TLine& line : FLines)
                if (Near(line.x1, line.x2) && Near(line.y1, top))
                    edges.push_back(line.x1);
            for (const TFill& fill : FFills)
                if (Near(fill.rect.top(), top)) {
                    edges.push_back(fill.rect.left());
                    edges.push_back(fill.rect.right());
                }
            std::sort(edges.begin(), edges.end());
            edges.erase(std::unique(edges.begin(), edges.end(), [](double a, double b) { return Near(a, b); }), edges.end());
            // Fewer than two edges enclose no cell; such a row is written as a plain paragraph.
            if (edges.size() >= 2) {
                for (const auto& band : bands)
                    if (Near(band.first, top))
                        height = band.second;
                // The space above (and the page break) in a paragraph of its own.
                const bool pageBreak = firstParagraph && FPageCount > 0;
                const long gap = Twips(top - bottom);
                // Rows without a gap get nothing between them and so continue the same table. A
                // page break needs this paragraph even when the gap is zero, with a line height of
                // at least 1.
                if (gap > 0 || pageBreak)
                    out += std::string("\\pard\\plain") + (pageBreak ? "\\pagebb" : "") + "\\sl-" +
                           std::to_string(std::max(1L, gap)) + "\\slmult0{\\fs2 }\\par\n";
                firstParagraph = false;
                WriteTableRow(i, end, top, height, edges);
                bottom = std::max(bottom, top) + height;
                i = end;
                continue;
            }
        }

        out += "\\pard\\plain";
        if (firstParagraph && FPageCount > 0)
            out += "\\pagebb";
        firstParagraph = false;
        // With bottom at 1.2 inch and the item at 1.5, the space before is 432 twips.
        out += "\\sb" + std::to_string(std::max(0L, Twips(top - bottom)));
        bottom = std::max(bottom, top) + height;

        const TItem& first = FItems[i];
        if (!first.picture.isNull()) {
            out += "\\li" + std::to_string(std::max(0L, Twips(first.x - kMarginInch))) + "{\\pict\\pngblip";
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            first.picture.save(&buffer, "PNG");
            // \picw and \pich give the size in pixels, while the goal values give the size on the
            // page in twips.
            out += "\\picw" + std::to_string(first.picture.width()) + "\\pich" + std::to_string(first.picture.height());
            out += "\\picwgoal" + std::to_string(Twips(first.pictureWidth)) + "\\pichgoal" +
                   std::to_string(Twips(first.height)) + "\n";
            const QByteArray hex = png.toHex();
            for (qsizetype at = 0; at < hex.size(); at += 128) {
                out.append(hex.constData() + at, static_cast<size_t>(std::min<qsizetype>(128, hex.size() - at)));
                out += '\n';
            }
            out += "}\\par\n";
            i = end;
            continue;
        }

        out += "\\sl-" + std::to_string(std::max(1L, Twips(height))) + "\\slmult0";
        long lastStop = 0;
        std::vector<bool> tabbed;
        for (size_t k = i; k < end; ++k) {
            const TItem& item = FItems[k];
            long stop = Twips(item.x - kMarginInch);
            // A left-aligned first text at or left of the margin starts the line itself and needs
            // no tab.
            const bool needsTab = !(k == i && item.anchor == TKvTextAnchor::Left && stop <= 0);
            tabbed.push_back(needsTab);
            if (!needsTab)
                continue;
            // Stops have to increase strictly, otherwise two texts would share one and the tabs
            // after it would land a stop too far. Two texts at 720 get 720 and 721.
            stop = std::max(stop, lastStop + 1);
            lastStop = stop;
            if (item.anchor == TKvTextAnchor::Right)
                out += "\\tqr";
            else if (item.anchor == TKvTextAnchor::Centre)
                out += "\\tqc";
            out += "\\tx" + std::to_string(stop);
        }
        out += ' ';
        for (size_t k = i; k < end; ++k) {
            // Tabs are written in the order of the stops above, so each text meets its own; tabbed
            // is indexed from the row's start.
            if (tabbed[k - i])
                out += "\\tab";
            AppendRun(FItems[k]);
        }
        out += "\\par\n";
        i = end;
    }
    // A page that produced no paragraph still needs its break, or it would vanish from the
    // document.
    if (firstParagraph && FPageCount > 0)
        FBody += "\\pard\\plain\\pagebb\\par\n";
    ++FPageCount;
    FItems.clear();
    FLines.clear();
    FFills.clear();
}

void TKvRtfWriter::Finish()
{
    if (FFinished)
        return;
    if (FInPage)
        EndPage();
    // The font numbers are the face values that AppendRun writes as \f, so this order has to match
    // that enumeration.
    std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
                       "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}"
                       "{\\f2\\fmodern\\fcharset0 Courier New;}}\n"
                       "{\\colortbl;\\red0\\green0\\blue0;";
    // Written in the order of insertion, on which the numbers handed out by ColourIndex depend.
    for (QRgb rgb : FColours)
        head += "\\red" + std::to_string(qRed(rgb)) + "\\green" + std::to_string(qGreen(rgb)) + "\\blue" +
                std::to_string(qBlue(rgb)) + ";";
    head += "}\n";
    const double width = FPageWidth > 0 ? FPageWidth : 8.27;
    const double height = FPageHeight > 0 ? FPageHeight : 11.69;
    const std::string margin = std::to_string(Twips(kMarginInch));
    head += "\\paperw" + std::to_string(Twips(width)) + "\\paperh" + std::to_string(Twips(height)) + "\\margl" + margin +
            "\\margr" + margin + "\\margt" + margin + "\\margb" + margin + (width > height ? "\\landscape" : "") + "\n";
    FFile.Write(head);
    FFile.Write(FBody);
    // Closes the group opened by {\rtf1 at the start of the header.
    FFile.Write("}\n");
    FFile.Commit();
    FFinished = true;
}
