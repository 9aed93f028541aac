// Test helper: a small walk of display lists into the export writers.
#include "ReportExportWalk.h"

#include "reports/export/KvExportWriters.h"

#include <variant>

// The number is cast to TExportFormat without a check, so the caller must pass a valid one.
void WriteDocumentForTest(const report::DisplayDocument& document, int format, const QString& fileName)
{
    // The walk holds the document by reference, so it has to run before this call returns.
    WriteReportExport(TExportFormat(format), fileName, {}, document.title, [&document](IKvExportSink& sink) {
        for (const report::DisplayPage& page : document.pages) {
            sink.BeginPage(page.widthInch, page.heightInch);
            // Items go to the sink in the order in which they were recorded; an item of a type
            // without a branch below is skipped silently.
            for (const report::DisplayItem& item : page.items) {
                if (const auto* t = std::get_if<report::TextItem>(&item)) {
                    TKvExportFont font;
                    font.face = ExportFontFaceForFamily(t->font().name);
                    font.sizePt = t->font().sizePt;
                    font.bold = t->font().bold;
                    font.italic = t->font().italic;
                    font.underline = t->font().underline;
                    font.strikeOut = t->font().strikeOut;
                    sink.Text(t->x, t->top, t->text, font);
                } else if (const auto* l = std::get_if<report::LineItem>(&item)) {
                    sink.Line(l->x1, l->y1, l->x2, l->y2, l->penWidth);
                } else if (const auto* s = std::get_if<report::ShadeItem>(&item)) {
                    // Turns a shade percentage into a grey level: 0 gives 255 (white), 100 gives 0
                    // (black), and 25 gives 191, the fraction dropped. A shade outside 0 to 100
                    // would leave QColor's range.
                    const int level = 255 * (100 - s->shade) / 100;
                    sink.FillRect(QRectF(s->x, s->y, s->width, s->height), QColor(level, level, level));
                } else if (const auto* p = std::get_if<report::PictureItem>(&item)) {
                    sink.Picture(QRectF(p->x, p->y, p->width, p->height), p->image);
                }
            }
            // Closes the page also when it had no items, so begin and end stay paired.
            sink.EndPage();
        }
    });
}
