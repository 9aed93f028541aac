// Opening the page writer of an export format and running one export through it.
#include "reports/export/KvExportWriters.h"

#include "library/KvError.h"
#include "library/base/KvFileUtils.h"
#include "library/base/KvNumFormat.h"
#include "reports/export/TKvHtmlWriter.h"
#include "reports/export/TKvPdfWriter.h"
#include "reports/export/TKvRtfWriter.h"
#include "reports/export/TKvTextWriter.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <optional>
#include <stdexcept>

// Picks the page writer for a format, runs a caller's drawing function through it and, for the
// clipboard, sends the RTF result through a temporary file. CreateExportWriter opens the target,
// produce draws into it and Finish completes it, in that order; an exception on the way destroys
// the unfinished writer. ReportCopyRTFToClipboard takes the same route and then reads the finished
// file back.
std::unique_ptr<IKvExportSink> CreateExportWriter(TExportFormat format, const QString& fileName,
                                                  const TKvPdfPictureOptions& pdfOptions, const QString& title)
{
    switch (format) {
    case TExportFormat::efPDF: {
        auto pdf = std::make_unique<TKvPdfWriter>(fileName, pdfOptions.resolutionDpi, pdfOptions.imageQualityPercent);
        pdf->SetTitle(title);
        return pdf;
    }
    case TExportFormat::efHTML: return std::make_unique<TKvHtmlWriter>(fileName, title);
    case TExportFormat::efRTF: return std::make_unique<TKvRtfWriter>(fileName);
    case TExportFormat::efText: return std::make_unique<TKvTextWriter>(fileName);
    case TExportFormat::efMSWord:
    case TExportFormat::efCSV: break;
    }
    throw std::invalid_argument("no page writer for this export format");
}

void WriteReportExport(TExportFormat format, const QString& fileName, const TKvPdfPictureOptions& pdfOptions,
                       const QString& title, const std::function<void(IKvExportSink&)>& produce)
{
    std::optional<TDecimalSeparatorGuard> point;
    // The optional lets the guard exist for HTML alone. Declared before the writer, it is
    // destroyed after it, so '.' holds through produce, Finish and the writer's destruction.
    if (format == TExportFormat::efHTML)
        point.emplace('.');
    const std::unique_ptr<IKvExportSink> writer = CreateExportWriter(format, fileName, pdfOptions, title);
    produce(*writer);
    writer->Finish();
}

void ReportCopyRTFToClipboard(const std::function<void(IKvExportSink&)>& produce)
{
    const QString temporary = QString::fromStdString(WinGetTempFileName("rp"));
    if (temporary.isEmpty())
        throw EKvInOutError(QStringLiteral("Er kan geen tijdelijk bestand worden gemaakt"));
    // Declared before the QFile below and so destroyed after it: the file is closed by then, and
    // Windows does not delete a file that Qt still holds open.
    struct Remove {
        QString name;
        ~Remove() { QFile::remove(name); }
    } remove{temporary};
    WriteReportExport(TExportFormat::efRTF, temporary, {}, {}, produce);
    QFile file(temporary);
    if (!file.open(QIODevice::ReadOnly))
        throw EKvInOutError(QStringLiteral("Het tijdelijke bestand \"%1\" kan niet worden gelezen").arg(temporary));
    const QByteArray rtf = file.readAll();
    // The clipboard takes ownership of the object in setMimeData, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), rtf);
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"Rich Text Format\""), rtf);
    QGuiApplication::clipboard()->setMimeData(data);
}
