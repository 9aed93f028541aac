// RTF writer of report pages.
#include "reports/export/TKvRtfWriter.h"

#include <QBuffer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <stdexcept>

namespace {

long Twips(double inch)
{
    return std::lround(inch * 1440.0);
}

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
    if (FPageCount == 0) {
        FPageWidth = widthInch;
        FPageHeight = heightInch;
    }
    FItems.clear();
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

void TKvRtfWriter::EndPage()
{
    if (!FInPage)
        throw std::logic_error("RTF output outside a page");
    FInPage = false;
    std::stable_sort(FItems.begin(), FItems.end(), [](const TItem& a, const TItem& b) {
        return a.top < b.top - 1e-6 || (std::abs(a.top - b.top) <= 1e-6 && a.x < b.x);
    });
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
        out += "\\pard\\plain";
        if (firstParagraph && FPageCount > 0)
            out += "\\pagebb";
        firstParagraph = false;
        out += "\\sb" + std::to_string(std::max(0L, Twips(top - bottom)));
        bottom = std::max(bottom, top) + height;

        const TItem& first = FItems[i];
        if (!first.picture.isNull()) {
            out += "\\li" + std::to_string(std::max(0L, Twips(first.x - kMarginInch))) + "{\\pict\\pngblip";
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            first.picture.save(&buffer, "PNG");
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
            const bool needsTab = !(k == i && item.anchor == TKvTextAnchor::Left && stop <= 0);
            tabbed.push_back(needsTab);
            if (!needsTab)
                continue;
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
            const TItem& item = FItems[k];
            if (tabbed[k - i])
                out += "\\tab";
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
            if (rgb != qRgb(0, 0, 0)) {
                auto at = std::find(FColours.begin(), FColours.end(), rgb);
                if (at == FColours.end())
                    at = FColours.insert(FColours.end(), rgb);
                out += "\\cf" + std::to_string(at - FColours.begin() + 2);
            }
            out += ' ';
            AppendEscaped(out, item.text);
            out += '}';
        }
        out += "\\par\n";
        i = end;
    }
    if (firstParagraph && FPageCount > 0)
        FBody += "\\pard\\plain\\pagebb\\par\n";
    ++FPageCount;
    FItems.clear();
}

void TKvRtfWriter::Finish()
{
    if (FFinished)
        return;
    if (FInPage)
        EndPage();
    std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
                       "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}"
                       "{\\f2\\fmodern\\fcharset0 Courier New;}}\n"
                       "{\\colortbl;\\red0\\green0\\blue0;";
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
    FFile.Write("}\n");
    FFile.Commit();
    FFinished = true;
}
