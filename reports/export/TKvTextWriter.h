// Plain-text writer of report pages: texts are placed on a grid of 12 characters per inch and one
// row per text line of the report (the most frequent distance between two text tops; a larger
// distance leaves as many empty rows as whole lines fit in it); lines, shading and pictures are
// left out. Pages end with a form feed; the margin to the left of the leftmost text and the empty
// lines above each page's first text are dropped.
// The file is UTF-8.
#pragma once

#include "reports/export/KvExportSink.h"

#include <vector>

class TKvTextWriter final : public IKvExportSink {
public:
    static constexpr double kCharsPerInch = 12;
    // The row height when a document has fewer than two text tops.
    static constexpr double kDefaultLinesPerInch = 8;

    explicit TKvTextWriter(const QString& fileName);

    void BeginPage(double widthInch, double heightInch) override;
    void Text(double x, double top, const QString& text, const TKvExportFont& font,
              TKvTextAnchor anchor = TKvTextAnchor::Left) override;
    void Line(double, double, double, double, double, const QColor& = Qt::black) override {}
    void FillRect(const QRectF&, const QColor&) override {}
    void Picture(const QRectF&, const QImage&) override {}
    void EndPage() override;
    void Finish() override;

private:
    struct TRun {
        double top;
        int column;  // first character, may be negative before the margin is dropped
        QString text;
    };
    struct TPage {
        std::vector<TRun> runs;
    };

    // The first column from the given one at which a text of this length leaves the row's
    // earlier texts whole and apart.
    static int FreeColumn(const QString& line, int column, int length);
    // The height of one text line of the document, in inches.
    double LinePitch() const;

    // Texts whose tops differ by less than this share a row.
    static constexpr double kSameTop = 1e-6;

    TKvExportFile FFile;
    std::vector<TPage> FPages;
    bool FInPage = false;
    bool FFinished = false;
};
