// RTF writer of report pages. Each row of texts (texts with the same top) becomes a paragraph
// with a tab stop for every text (left, centred or right as its anchor), exact line spacing and
// space before it, so that rows keep their place on the page in any word processor; each page
// after the first starts with a page break. Pictures become paragraphs of their own; lines and
// shading are left out.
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
    void Line(double, double, double, double, double, const QColor& = Qt::black) override {}
    void FillRect(const QRectF&, const QColor&) override {}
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

    TKvExportFile FFile;
    std::vector<TItem> FItems;
    std::vector<QRgb> FColours;  // colour table entries after the automatic one
    int FPageCount = 0;
    bool FInPage = false;
    bool FFinished = false;
    double FPageWidth = 0;
    double FPageHeight = 0;
    std::string FBody;
};
