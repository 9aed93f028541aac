// Replays recorded report pages on a QPainter in font units of 1/7200 inch.
#include "reports/engine/ReportPainter.h"

#include "reports/engine/ReportTextMeasurer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Page and paper sizes that differ less (inch) are the same.
constexpr double kPaperTolerance = 0.01;

// Visitor for std::visit with one overload for each alternative of DisplayItem; a new alternative
// needs its own overload here, or the visit no longer compiles.
struct Replay {
    QPainter& p;
    static constexpr double u = kFontUnitsPerInch;

    void operator()(const TextItem& t) const
    {
        p.setPen(Qt::black);
        p.setFont(qtFont(t.font()));
        // Qt takes the y of this point as the baseline, hence baseline and not top.
        p.drawText(QPointF(t.x * u, t.baseline * u), t.text);
    }
    void operator()(const LineItem& l) const
    {
        QPen pen(Qt::black);
        pen.setWidthF(l.penWidth * u);
        // The square cap extends each end by half the pen width, so lines that meet at a corner
        // close it: a pen of 1/144 inch is 50 units wide and reaches 25 further.
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.drawLine(QPointF(l.x1 * u, l.y1 * u), QPointF(l.x2 * u, l.y2 * u));
    }
    void operator()(const ShadeItem& s) const
    {
        // Integer arithmetic: shade 10 gives 255 - 25 = 230, shade 100 gives black. The shade must
        // lie in 0 to 100 for a valid colour.
        const int level = 255 - s.shade * 255 / 100;
        p.fillRect(QRectF(s.x * u, s.y * u, s.width * u, s.height * u), QColor(level, level, level));
    }
    void operator()(const PictureItem& pic) const
    {
        p.drawImage(QRectF(pic.x * u, pic.y * u, pic.width * u, pic.height * u), pic.image);
    }
};

}  // namespace

void paintPage(QPainter& painter, const DisplayPage& page, double dotsPerInch)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // At 600 dots per inch the factor is 1/12, so 7200 units cover 600 dots. Fonts keep the pixel
    // size they were measured with, whatever the resolution.
    painter.scale(dotsPerInch / kFontUnitsPerInch, dotsPerInch / kFontUnitsPerInch);
    const Replay replay{painter};
    for (const DisplayItem& item : page.items)
        std::visit(replay, item);
    painter.restore();
}

QImage renderPage(const DisplayPage& page, double dotsPerInch)
{
    // Rounded to whole pixels, at least one: 8.5 inches at 96 dots per inch give 816.
    QImage image(std::max(1, int(page.widthInch * dotsPerInch + 0.5)),
                 std::max(1, int(page.heightInch * dotsPerInch + 0.5)), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dotsPerInch / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dotsPerInch / 0.0254 + 0.5));
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dotsPerInch);
    return image;
}

bool pageFitsPaper(const DisplayPage& page, double widthMM, double heightMM)
{
    const double w = widthMM / 25.4, h = heightMM / 25.4;
    const auto same = [](double a, double b) { return std::abs(a - b) < kPaperTolerance; };
    return (same(page.widthInch, w) && same(page.heightInch, h)) || (same(page.widthInch, h) && same(page.heightInch, w));
}

bool printDocument(QPrinter& printer, const DisplayDocument& document)
{
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    // A range that starts behind the last page leaves first > last, so no page is printed and the
    // result is false.
    const int last = std::min(printer.toPage() > 0 ? printer.toPage() : 9999, int(document.pages.size()));
    const int copies = printer.copyCount();
    const bool selfCopies = printer.supportsMultipleCopies() || copies < 2;
    const int runs = selfCopies ? 1 : copies;
    // The loop below repeats the range itself, so the printer must not multiply it again: three
    // copies of pages 2 to 3 go out as 2, 3, 2, 3, 2, 3.
    if (!selfCopies)
        printer.setCopyCount(1);
    // Page coordinates start at the paper's corner and already include the margins.
    printer.setFullPage(true);
    // The paper turns with the report's pages.
    if (first <= last) {
        const DisplayPage& page = document.pages[size_t(first - 1)];
        printer.setPageOrientation(page.widthInch > page.heightInch ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    QPainter painter;
    bool started = false;
    for (int run = 0; run < runs; ++run) {
        for (int i = first; i <= last; ++i) {
            // Beginning the painter opens the first sheet; newPage() is needed only from the
            // second on.
            if (!started) {
                if (!painter.begin(&printer))
                    return false;
                started = true;
            } else {
                printer.newPage();
            }
            const DisplayPage& page = document.pages[size_t(i - 1)];
            const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Inch);
            double scale = 1;
            // A page of 11 x 17 inches on 8.5 x 11 paper gets min(0.773, 0.647) = 0.647. Smaller
            // pages are not enlarged.
            if (page.widthInch > paper.width() + kPaperTolerance || page.heightInch > paper.height() + kPaperTolerance)
                scale = std::min(paper.width() / page.widthInch, paper.height() / page.heightInch);
            paintPage(painter, page, printer.resolution() * scale);
        }
    }
    return started && painter.end();
}

}  // namespace report
