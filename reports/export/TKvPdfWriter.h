// Our PDF writer: pages of report primitives in the standard fonts (WinAnsi text), lines,
// shading and JPEG pictures, with deflate-compressed content streams and a cross-reference table.
#pragma once

#include "reports/export/KvExportSink.h"

#include <deque>
#include <future>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TKvPdfWriter final : public IKvExportSink {
public:
    // Pictures are resampled to imageResolutionDpi over their rectangle on the page (never above
    // their own pixel size) and stored as JPEG of imageQualityPercent (clamped to 1..100).
    explicit TKvPdfWriter(const QString& fileName, int imageResolutionDpi = 300, int imageQualityPercent = 100);
    ~TKvPdfWriter() override;

    // The document title in the file's information; set before Finish.
    void SetTitle(const QString& title) { FTitle = title; }
    // Content streams are deflate-compressed unless switched off (for inspection).
    void SetCompressed(bool compressed) { FCompressed = compressed; }

    void BeginPage(double widthInch, double heightInch) override;
    void Text(double x, double top, const QString& text, const TKvExportFont& font,
              TKvTextAnchor anchor = TKvTextAnchor::Left) override;
    void Line(double x1, double y1, double x2, double y2, double widthInch, const QColor& colour = Qt::black) override;
    void FillRect(const QRectF& rect, const QColor& colour) override;
    void Picture(const QRectF& rect, const QImage& image) override;
    void EndPage() override;
    void Finish() override;

private:
    int ReserveObject();
    void BeginObject(int number);
    void WriteStreamObject(int number, const std::string& dictionary, const std::string& data);
    void Pt(double inch);        // appends x or a length in points
    void PtY(double inchFromTop); // appends y in points from the bottom edge
    void SetFillColour(const QColor& colour);
    void SetStrokeColour(const QColor& colour);
    int ImageObject(const QImage& image, int pixelWidth, int pixelHeight);
    void RequirePage() const;
    // Writes the ended pages (content stream, then page object, page by page) whose content is
    // compressed, waiting for them when all is true or too many are under way. Everything else
    // is written after all of them, so the file's order is that of the calls.
    void WritePendingPages(bool all);

    TKvExportFile FFile;
    int FImageResolution;
    int FImageQuality;
    QString FTitle;
    bool FCompressed = true;
    std::vector<qint64> FOffsets;  // by object number - 1; -1 until written
    std::vector<int> FPageObjects;
    int FFontObjects[12] = {};
    std::map<std::pair<qint64, std::pair<int, int>>, int> FImages;  // (cache key, size) -> object

    // The page being built.
    bool FInPage = false;
    double FPageHeightPt = 0;
    double FPageWidthPt = 0;
    std::string FContent;
    unsigned FPageFonts = 0;
    std::vector<int> FPageImages;
    QRgb FFill = 0;
    QRgb FStroke = 0;
    double FLineWidth = -1;
    int FFont = -1;
    double FFontSize = 0;
    bool FFinished = false;

    // Ended pages not written yet, their content streams compressed on other threads meanwhile.
    struct PendingPage {
        int content = 0;
        int page = 0;
        std::string dictionary;  // of the content stream
        std::future<std::string> data;
        std::string pageObject;
    };
    std::deque<PendingPage> FPending;
};
