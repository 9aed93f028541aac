// Report outputs to files and the clipboard, walked from the recorded pages.
#include "reports/export/KvDisplayExport.h"

#include "library/KvError.h"
#include "library/TKvGlobals.h"
#include "library/base/KvNumFormat.h"
#include "library/base/KvStrings.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/TKvOpenDialog.h"
#include "reports/export/KvExportWriters.h"
#include "reports/export/TKvRenderCSV.h"
#include "reports/export/TKvReportExportOptionsDlg.h"
#include "reports/framework/ReportErrors.h"
#include "reports/framework/ReportWaitCursor.h"
#include "reports/framework/TKvReportDumpFile.h"


#include <optional>

namespace {

// Turns one recorded item into one call on the sink. ExportDisplayDocument passes it to
// std::visit, so each kind of item in the page list needs an overload here. The coordinates stay
// in inches and go through unchanged, except for the height of text.
struct ExportItem {
    IKvExportSink& sink;

    // Recorded text is placed by its baseline, while the sink takes the top of the line. The
    // ascent subtracted is that of the export font, not of the font the screen measured with, so
    // the baseline stays put in the file.
    void operator()(const report::TextItem& t) const
    {
        const TKvExportFont font = ExportFontForSpec(t.font());
        sink.Text(t.x, t.baseline - ExportTextAscentInch(font), t.text, font);
    }
    void operator()(const report::LineItem& l) const { sink.Line(l.x1, l.y1, l.x2, l.y2, l.penWidth); }
    void operator()(const report::ShadeItem& s) const
    {
        // Shade is a percentage of black: 0 gives 255 (white), 100 gives 0 (black) and 20 gives
        // 255 - 51 = 204. Multiplying before dividing keeps whole percentages from being cut to 0.
        const int level = 255 - s.shade * 255 / 100;
        sink.FillRect(QRectF(s.x, s.y, s.width, s.height), QColor(level, level, level));
    }
    void operator()(const report::PictureItem& p) const
    {
        sink.Picture(QRectF(p.x, p.y, p.width, p.height), p.image);
    }
};

// Switches a format turns off for the run; the renderer is made anew for every output, so the
// report's own values return with the next one. The report's after-initialize handler is kept.
class ExportSwitchGuard {
public:
    // FOld takes the present handler before the new one is installed. The new handler holds its
    // own copy of it, so it does not depend on the guard's members.
    ExportSwitchGuard(TKvReportDumpFile& report, TExportSwitches switches)
        : FReport(report), FOld(report.OnAfterInitialize)
    {
        report.OnAfterInitialize = [old = FOld, switches](TKvReportDumpFile& r) {
            // The old handler runs first, so that whatever it sets cannot undo the switches below.
            if (old)
                old(r);
            if (TKvReportDataModule* m = r.ReportDataModule()) {
                // Switches only turn things off. A false switch leaves the value the report chose,
                // it does not turn anything on.
                if (switches.headerFooterOff)
                    m->PageHeaderEnabled = m->PageFooterEnabled = false;
                if (switches.boxLinesAndShadingOff)
                    m->BoxLinesEnabled = m->ShadingEnabled = false;
            }
        };
    }
    // Runs on an exception too, so a failed export does not leave its switches in force for the
    // next preview or print.
    ~ExportSwitchGuard() { FReport.OnAfterInitialize = FOld; }
    ExportSwitchGuard(const ExportSwitchGuard&) = delete;
    ExportSwitchGuard& operator=(const ExportSwitchGuard&) = delete;

private:
    // A reference: the report must outlive the guard.
    TKvReportDumpFile& FReport;
    std::function<void(TKvReportDumpFile&)> FOld;
};

// Library errors of the writers become the report's error.
template <typename F>
void AsReportError(F&& f)
{
    try {
        f();
    } catch (const EReportError&) {
        // Stands before the EKvError clause so that a report error passes on unchanged. Exceptions
        // of other kinds are not caught at all.
        throw;
    } catch (const EKvError& e) {
        throw EReportError(e.Message());
    }
}

// The starting values for the export dialog. Without report settings the defaults of
// TKvPdfPictureOptions remain.
TKvPdfPictureOptions PdfOptionsOf(const TKvReportDumpFile& report)
{
    TKvPdfPictureOptions options;
    if (const TKvReportSettings* settings = report.ReportSettings()) {
        options.quality = settings->PDFPictureQuality;
        options.resolutionDpi = settings->PDFImageResolution;
        options.imageQualityPercent = settings->PDFImageQuality;
    }
    return options;
}

}  // namespace

// The colour is not set, as a FontSpec is read here for face, size and style only; it keeps the
// default of TKvExportFont.
TKvExportFont ExportFontForSpec(const report::FontSpec& font)
{
    TKvExportFont out;
    out.face = ExportFontFaceForFamily(font.name);
    out.sizePt = font.sizePt;
    out.bold = font.bold;
    out.italic = font.italic;
    out.underline = font.underline;
    out.strikeOut = font.strikeOut;
    return out;
}

// Each BeginPage is matched by an EndPage unless the sink throws, in which case the exception
// leaves at once and the page stays unfinished. Items are drawn in list order, so later ones cover
// earlier ones.
void ExportDisplayDocument(const report::DisplayDocument& document, IKvExportSink& sink)
{
    const ExportItem item{sink};
    for (const report::DisplayPage& page : document.pages) {
        sink.BeginPage(page.widthInch, page.heightInch);
        for (const report::DisplayItem& i : page.items)
            std::visit(item, i);
        sink.EndPage();
    }
}

namespace {

// The CSV renderer fed with the report's content lines; no page is drawn.
void RenderCsv(TKvReportDumpFile& report, TKvRenderCSV& csv)
{
    csv.SetCsvSeparator(QLatin1Char(';'));
    csv.Initialize();
    report.ReportLines([&csv](const QString& line) { csv.AddLine(line); });
}

}  // namespace

// Collects the lines in memory: no file name is set and Finalize is not called. Unlike
// ReportSaveToFile it does not convert library errors, so an EKvError reaches the caller as such.
QStringList ReportCsvLines(TKvReportDumpFile& report)
{
    TKvRenderCSV csv;
    RenderCsv(report, csv);
    return csv.CsvLines();
}

// Renders the whole report into a document first and starts the writer only afterwards, so a
// failure while rendering never gets as far as the output file. CSV takes its own path without a
// rendered document.
void ReportSaveToFile(TKvReportDumpFile& report, TExportFormat format, const QString& fileName,
                      const TKvPdfPictureOptions& pdfOptions)
{
    AsReportError([&] {
        if (format == TExportFormat::efMSWord)
            ReportSaveWord(fileName);
        // Must be alive while ReportRender runs, because the switches act through the handler
        // called there. Word has already thrown by now.
        const ExportSwitchGuard switches(report, ExportSwitchesFor(format));
        if (format == TExportFormat::efCSV) {
            TKvRenderCSV csv;
            RenderCsv(report, csv);
            csv.SetOutputFileName(fileName);
            csv.Finalize();
            return;
        }
        // HTML numbers are written with '.', also those the report's content formats.
        std::optional<TDecimalSeparatorGuard> point;
        if (format == TExportFormat::efHTML)
            point.emplace('.');
        // The picture choices are set on the data module of this run only; the report's settings
        // are left to ReportExport.
        const report::DisplayDocument document = report.ReportRender([&](TKvReportDataModule& m) {
            m.PDFPictureQuality = pdfOptions.quality;
            m.PDFImageResolution = pdfOptions.resolutionDpi;
            m.PDFImageQuality = pdfOptions.imageQualityPercent;
        });
        WriteReportExport(format, fileName, pdfOptions, document.title,
                          [&document](IKvExportSink& sink) { ExportDisplayDocument(document, sink); });
    });
}

// Dialog, check of the extension, saving, storing the options and the message follow in this
// order. An exception at one step skips the later ones, so settings change only after a successful
// save.
bool ReportExport(TKvReportDumpFile& report, QWidget* parent)
{
    // The same set feeds the filter and the check of the chosen name, so a typed extension that
    // was not offered is refused.
    const TExportFormats supported = DefineSupportedExportFormats(report.SaveOnlyPDF());
    TKvPdfPictureOptions options = PdfOptionsOf(report);
    TKvSaveDialog dialog(parent);
    dialog.SetTitle(QString::fromStdString(SLInterface(tslExportReport)));
    dialog.SetFilter(ExportFilter(supported));
    dialog.SetDefaultExt(QStringLiteral("html"));
    dialog.SetOptionsOn(true);
    if (KvGlobals)
        dialog.SetFileName(QString::fromStdString(KvGlobals->GetBasisFileName()));
    // The handler edits the local options by reference; they are declared before the dialog and so
    // outlive it.
    dialog.OnChangeOptions = [&options](TKvOpenDialog* owner) { EditPdfPictureOptions(owner, options); };
    if (!dialog.Execute())
        return false;
    const QString fileName = dialog.FileName();
    {
        // The inner block ends the wait cursor before the message is shown.
        TReportWaitCursor hourglass;
        // The extension is checked before the report is rendered, so a wrong name fails quickly.
        // This check lies outside ReportSaveToFile, hence its own conversion to EReportError.
        const TExportFormat format = [&] {
            try {
                return RequireExportFormatForFileName(fileName, supported);
            } catch (const EKvError& e) {
                throw EReportError(e.Message());
            }
        }();
        ReportSaveToFile(report, format, fileName, options);
        if (TKvReportSettings* settings = report.ReportSettings()) {
            settings->PDFPictureQuality = options.quality;
            settings->PDFImageResolution = options.resolutionDpi;
            settings->PDFImageQuality = options.imageQualityPercent;
        }
    }
    KvShowMessage(ExportSucceededMessage(fileName).toStdString());
    return true;
}

// Sets the switches straight on the data module of this run, so there is nothing to restore.
// Unlike an RTF file, where box lines and shading follow the report, they are forced on here.
void ReportCopyRTFToClipboard(TKvReportDumpFile& report)
{
    AsReportError([&] {
        const report::DisplayDocument document = report.ReportRender([](TKvReportDataModule& m) {
            m.BoxLinesEnabled = m.ShadingEnabled = true;
            m.PageHeaderEnabled = m.PageFooterEnabled = false;
        });
        // Picks the overload that takes a drawing callback, not this function again.
        ReportCopyRTFToClipboard([&document](IKvExportSink& sink) { ExportDisplayDocument(document, sink); });
    });
}
