// Writing recorded report pages into a file writer, and the report outputs that go to files or
// the clipboard: the same pages the preview shows become PDF, HTML, RTF or text; CSV is made
// from the report's content lines.
#pragma once

#include "reports/engine/ReportDisplayList.h"
#include "reports/export/KvExportFormats.h"
#include "reports/export/KvExportSink.h"

#include <QStringList>

class TKvReportDumpFile;
class QWidget;

// The export font of a report font.
TKvExportFont ExportFontForSpec(const report::FontSpec& font);

// Draws every page of the document into the writer, items in drawing order.
void ExportDisplayDocument(const report::DisplayDocument& document, IKvExportSink& sink);

// Renders the report and writes it in the format (PDF, HTML, RTF, text or CSV) to the file, with
// the header/footer and box-line switches of the format. Word always fails with the "not
// available" error. Any failure raises the error and leaves no file of the name behind; an
// existing file is replaced only by a complete one.
void ReportSaveToFile(TKvReportDumpFile& report, TExportFormat format, const QString& fileName,
                      const TKvPdfPictureOptions& pdfOptions);

// The CSV lines of the report: section headings, table header lines (each time they are
// printed) and content rows, through TKvRenderCSV with ";" as separator.
QStringList ReportCsvLines(TKvReportDumpFile& report);

// The interactive export: the save dialog (filter of the supported formats, options button for
// the PDF picture quality), then the file by its extension and the message of success. Returns
// false when the dialog was cancelled. An unknown extension raises EReportError "Export
// bestandsformaat onbekend"; write failures raise EReportError and no message is shown. When the
// report may be saved as PDF only, PDF is the one format offered and accepted. The PDF picture
// choices are kept in the report's settings.
bool ReportExport(TKvReportDumpFile& report, QWidget* parent = nullptr);

// The report (box lines and shading on, no page header and footer) on the clipboard as RTF.
void ReportCopyRTFToClipboard(TKvReportDumpFile& report);
