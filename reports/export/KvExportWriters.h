// Opening the page writer of an export format and running one export through it.
#pragma once

#include "reports/export/KvExportFormats.h"
#include "reports/export/KvExportSink.h"

#include <functional>
#include <memory>

// The page writer of PDF, HTML, RTF or text, its file opened (EKvInOutError when it cannot be);
// PDF pictures follow the options' resolution and quality. CSV and Word have no page writer:
// std::invalid_argument.
std::unique_ptr<IKvExportSink> CreateExportWriter(TExportFormat format, const QString& fileName,
                                                  const TKvPdfPictureOptions& pdfOptions = {},
                                                  const QString& title = QString());

// Writes one export file: opens the writer, lets produce draw the pages into it and finishes
// the file. HTML is produced with '.' as the program's decimal separator, restored afterwards.
// Any failure (also one thrown by produce) propagates and leaves no file of the name behind;
// an existing file of that name is only replaced by a complete one.
void WriteReportExport(TExportFormat format, const QString& fileName, const TKvPdfPictureOptions& pdfOptions,
                       const QString& title, const std::function<void(IKvExportSink&)>& produce);

// Puts the report on the clipboard as RTF (MIME type "text/rtf" and the Windows format "Rich Text
// Format"). The RTF goes through a temporary file (name starting with "rp") that is deleted in
// every case; a failure to write it propagates and leaves the clipboard as it was.
void ReportCopyRTFToClipboard(const std::function<void(IKvExportSink&)>& produce);
