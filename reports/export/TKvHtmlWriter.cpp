// HTML writer of report pages.
#include "reports/export/TKvHtmlWriter.h"

#include <QBuffer>

#include <algorithm>
#include <stdexcept>

namespace {

// Class of a face; the line height of each equals the face's text cell, so that a span's top is
// the top of its text cell.
const char* const kFaceClass[3] = {"s", "r", "m"};

// Goes through the UTF-8 bytes one at a time, which cannot damage other characters: every byte of
// a multi-byte sequence is above 127, so none equals a character tested here.
void AppendEscaped(std::string& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Spans use white-space: pre, so a line break left in the text would start a second line.
        case '\t':
        case '\r':
        case '\n': out += ' '; break;
        default: out += c;
        }
    }
}

void AppendColour(std::string& out, const QColor& colour)
{
    out += colour.name(QColor::HexRgb).toStdString();
}

void AppendInch(std::string& out, double inch)
{
    AppendExportNumber(out, inch, 4);
    out += "in";
}

}  // namespace

// Writes everything up to the opening body tag at once; the pages follow from EndPage and the
// closing tags from Finish. The title is escaped because it is free text inside markup.
TKvHtmlWriter::TKvHtmlWriter(const QString& fileName, const QString& title) : FFile(fileName)
{
    std::string head =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    AppendEscaped(head, title);
    head += "</title>\n<style>\n"
            "body { background: #808080; margin: 0; padding: 0.1in; }\n"
            ".page { position: relative; overflow: hidden; background: #ffffff; margin: 0 auto 0.1in auto; }\n"
            ".page svg, .page img, .page span { position: absolute; }\n"
            ".page span { white-space: pre; }\n"
            ".s { font-family: Arial, \"Liberation Sans\", Helvetica, sans-serif; line-height: 1.117; }\n"
            ".r { font-family: \"Times New Roman\", \"Liberation Serif\", Times, serif; line-height: 1.107; }\n"
            ".m { font-family: \"Courier New\", \"Liberation Mono\", Courier, monospace; line-height: 1.133; }\n"
            "</style>\n</head>\n<body>\n";
    FFile.Write(head);
}

void TKvHtmlWriter::RequirePage() const
{
    if (!FInPage)
        throw std::logic_error("HTML output outside a page");
}

// A page still open is ended first, so its content is written before the buffers are cleared for
// the new one.
void TKvHtmlWriter::BeginPage(double widthInch, double heightInch)
{
    if (FInPage)
        EndPage();
    FInPage = true;
    FPageWidth = widthInch;
    FPageHeight = heightInch;
    FShapes.clear();
    FPictures.clear();
    FTexts.clear();
}

void TKvHtmlWriter::Text(double x, double top, const QString& text, const TKvExportFont& font, TKvTextAnchor anchor)
{
    RequirePage();
    if (text.isEmpty())
        return;
    std::string& out = FTexts;
    out += "<span class=\"";
    out += kFaceClass[static_cast<int>(font.face)];
    out += "\" style=\"";
    // A right-anchored run is placed by its distance from the page's right edge, so its width need
    // not be known here: on a page 8.5 inch wide, x = 7.5 gives right:1in.
    if (anchor == TKvTextAnchor::Right) {
        out += "right:";
        AppendInch(out, FPageWidth - x);
    } else {
        out += "left:";
        AppendInch(out, x);
    }
    out += ";top:";
    AppendInch(out, top);
    out += ";font-size:";
    AppendExportNumber(out, font.sizePt, 2);
    out += "pt";
    // left holds the centre point; the browser then moves the span back by half its own rendered
    // width.
    if (anchor == TKvTextAnchor::Centre)
        out += ";transform:translateX(-50%)";
    if (font.bold)
        out += ";font-weight:bold";
    if (font.italic)
        out += ";font-style:italic";
    if (font.underline || font.strikeOut) {
        out += ";text-decoration:";
        out += font.underline ? (font.strikeOut ? "underline line-through" : "underline") : "line-through";
    }
    if (font.colour.rgb() != qRgb(0, 0, 0)) {
        out += ";color:";
        AppendColour(out, font.colour);
    }
    out += "\">";
    AppendEscaped(out, text);
    out += "</span>\n";
}

// Shapes are in points, 72 to the inch, and EndPage gives the SVG a viewBox in the same unit; both
// must use the same factor.
void TKvHtmlWriter::Line(double x1, double y1, double x2, double y2, double widthInch, const QColor& colour)
{
    RequirePage();
    std::string& out = FShapes;
    out += "<line x1=\"";
    AppendExportNumber(out, x1 * 72);
    out += "\" y1=\"";
    AppendExportNumber(out, y1 * 72);
    out += "\" x2=\"";
    AppendExportNumber(out, x2 * 72);
    out += "\" y2=\"";
    AppendExportNumber(out, y2 * 72);
    out += "\" stroke=\"";
    AppendColour(out, colour);
    out += "\" stroke-width=\"";
    // A stroke of width 0 is invisible in SVG, so at least half a point is drawn: 0.02 inch gives
    // 1.44, 0.005 inch gives 0.5.
    AppendExportNumber(out, std::max(widthInch * 72, 0.5));
    out += "\" stroke-linecap=\"square\"/>\n";
}

void TKvHtmlWriter::FillRect(const QRectF& rect, const QColor& colour)
{
    RequirePage();
    // SVG does not draw a rectangle of negative width or height, so swapped corners are put in
    // order first.
    const QRectF r = rect.normalized();
    std::string& out = FShapes;
    out += "<rect x=\"";
    AppendExportNumber(out, r.left() * 72);
    out += "\" y=\"";
    AppendExportNumber(out, r.top() * 72);
    out += "\" width=\"";
    AppendExportNumber(out, r.width() * 72);
    out += "\" height=\"";
    AppendExportNumber(out, r.height() * 72);
    out += "\" fill=\"";
    AppendColour(out, colour);
    out += "\"/>\n";
}

void TKvHtmlWriter::Picture(const QRectF& rect, const QImage& image)
{
    RequirePage();
    const QRectF r = rect.normalized();
    if (image.isNull() || r.isEmpty())
        return;
    // The image is embedded with all its own pixels, and the browser stretches it to the
    // rectangle; a picture used twice is stored twice.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;
    std::string& out = FPictures;
    out += "<img alt=\"\" style=\"left:";
    AppendInch(out, r.left());
    out += ";top:";
    AppendInch(out, r.top());
    out += ";width:";
    AppendInch(out, r.width());
    out += ";height:";
    AppendInch(out, r.height());
    out += "\" src=\"data:image/png;base64,";
    out += png.toBase64().toStdString();
    out += "\">\n";
}

void TKvHtmlWriter::EndPage()
{
    RequirePage();
    FInPage = false;
    std::string page = "<div class=\"page\" style=\"width:";
    AppendInch(page, FPageWidth);
    page += ";height:";
    AppendInch(page, FPageHeight);
    page += "\">\n";
    // Positioned elements without a z-index paint in document order: pictures lowest, then lines
    // and shading, texts on top, whatever the order of the calls.
    page += FPictures;
    if (!FShapes.empty()) {
        page += "<svg style=\"left:0;top:0\" width=\"";
        AppendInch(page, FPageWidth);
        page += "\" height=\"";
        AppendInch(page, FPageHeight);
        page += "\" viewBox=\"0 0 ";
        AppendExportNumber(page, FPageWidth * 72);
        page += ' ';
        AppendExportNumber(page, FPageHeight * 72);
        page += "\">\n";
        page += FShapes;
        page += "</svg>\n";
    }
    page += FTexts;
    page += "</div>\n";
    FFile.Write(page);
}

// A second call returns at once. FFinished is set only after Commit returns, so a failed write or
// rename does not count as finished.
void TKvHtmlWriter::Finish()
{
    if (FFinished)
        return;
    if (FInPage)
        EndPage();
    FFile.Write("</body>\n</html>\n");
    FFile.Commit();
    FFinished = true;
}
