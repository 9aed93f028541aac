// HTML writer of report pages: one block per page with the texts placed absolutely, lines and
// shading in an SVG layer behind them and pictures embedded as PNG. Numbers always use '.'.
#pragma once

#include "reports/export/KvExportSink.h"

#include <string>

class TKvHtmlWriter final : public IKvExportSink {
public:
    explicit TKvHtmlWriter(const QString& fileName, const QString& title = QString());

    void BeginPage(double widthInch, double heightInch) override;
    void Text(double x, double top, const QString& text, const TKvExportFont& font,
              TKvTextAnchor anchor = TKvTextAnchor::Left) override;
    void Line(double x1, double y1, double x2, double y2, double widthInch, const QColor& colour = Qt::black) override;
    void FillRect(const QRectF& rect, const QColor& colour) override;
    void Picture(const QRectF& rect, const QImage& image) override;
    void EndPage() override;
    void Finish() override;

private:
    void RequirePage() const;

    TKvExportFile FFile;
    bool FInPage = false;
    double FPageWidth = 0;
    double FPageHeight = 0;
    std::string FShapes;
    std::string FPictures;
    std::string FTexts;
    bool FFinished = false;
};
