// RTF writer of report pages. Each row of texts (texts with the same top) becomes a paragraph
// with a tab stop for every text (left, centred or right as its anchor), exact line spacing and
// space before it, so that rows keep their place on the page in any word processor; each page
// after the first starts with a page break. A row whose band holds table cells (vertical lines
// or shading that start at its top) becomes a table row of exactly that height instead: one
// cell per column with the row's box lines as cell borders and its shading as cell colour.
// Pictures become paragraphs of their own; other lines and shading are left out.
#pragma once

#include "reports/export/KvExportSink.h"

#include <string>
#include <vector>

class TKvRtfWriter final : public IKvExportSink {
public:
    // Page margins of the document (inch); positions on the page are kept by tab stops and
    // spacing measured from them.
    static constexpr double kMarginInch = 0.5;

    explicit TKvRtfWriter(const QString& fileName);

    void BeginPage(double widthInch, double heightInch) override;
    void Text(double x, double top, const QString& text, const TKvExportFont& font,
              TKvTextAnchor anchor = TKvTextAnchor::Left) override;
    void Line(double x1, double y1, double x2, double y2, double width, const QColor& colour = Qt::black) override;
    void FillRect(const QRectF& rect, const QColor& colour) override;
    void Picture(const QRectF& rect, const QImage& image) override;
    void EndPage() override;
    void Finish() override;

private:
    struct TItem {
        double top;
        double x;
        double height;  // of the text cell or the picture
        TKvTextAnchor anchor;
        QString text;
        TKvExportFont font;
        QImage picture;   // a picture item when not null
        double pictureWidth = 0;
    };

    struct TLine {
        double x1, y1, x2, y2, width;
        QRgb colour;
    };
    struct TFill {
        QRectF rect;
        QRgb colour;
    };

    // The colour table index of a colour (1 is black).
    int ColourIndex(QRgb rgb);
    // Writes the items [first, end) of one row, all at the given top, as a table row of the
    // given height whose cells lie between the sorted edges.
    void WriteTableRow(size_t first, size_t end, double top, double height, const std::vector<double>& edges);
    // One text in its font and colour.
    void AppendRun(const TItem& item);

    TKvExportFile FFile;
    std::vector<TItem> FItems;
    std::vector<TLine> FLines;
    std::vector<TFill> FFills;
    std::vector<QRgb> FColours;  // colour table entries after the automatic one
    int FPageCount = 0;
    bool FInPage = false;
    bool FFinished = false;
    double FPageWidth = 0;
    double FPageHeight = 0;
    std::string FBody;
};
