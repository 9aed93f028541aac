// Printing a framed drawing through the frame control.
#include "reports/printing/OswReportFrame.h"

#include "graphics/OswFrameLegend.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "platform/gui/QPainterDrawDevice.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/TArdenoCtrl.h"
#include "reports/framework/ReportWaitCursor.h"
#include "reports/printing/OswPrint.h"
#include "reports/printing/OswPrinters.h"

#include <QPrinter>

// Prints a framed drawing, optionally after a preview, with the current job held in these four
// globals. ReportFrame stores the frame control, type and mode, lets the installed preview decide
// in mode 1 whether to go on, and then hands over to ReportPrintFrame. That function checks the
// page size, runs the print dialog, checks the margins and draws the page on a fresh printer.
// ReportCalcMargins and ReportFramePreviewPage take the control from the globals, so these must be
// set before either is called.
TArdenoCtrl* gpReportFrameCtrl = nullptr;
platform::DevRect grReportFramePreviewRect;
int gnReportMode = 0;
int gnReportType = 0;

namespace {

constexpr int kDrawingType = 3;
constexpr int kDrawingSetup = 2;
// Only fills in the message text; the test itself is in OswCheckPrintPageSize, so the two limits
// have to agree.
constexpr int kMinPageMM = 100;

// Stays empty until ReportSetFramePreview installs one; ReportFrame then returns false for mode 1
// without printing.
TReportFramePreview& Preview()
{
    static TReportFramePreview preview;
    return preview;
}

TFramePrintDialogRunner& DialogRunner()
{
    static TFramePrintDialogRunner runner;
    return runner;
}

// Type 3 uses page setup 2; every other type falls back to setup 1.
int SetupOfType(int reportType) { return reportType == kDrawingType ? kDrawingSetup : 1; }

// Orientation and rims (margins in tenths of a millimetre) of the drawing setup.
void FrameFromDrawingSetup(TArdenoCtrl& frame)
{
    frame.SetOrientation(static_cast<std::int16_t>(OswPrinterGetOrientationInt(kDrawingSetup)));
    // The setup gives millimetres and the rims take tenths, so a margin of 15 becomes 150.
    frame.SetRimTop(OswPrinterGetTopMarginMM(kDrawingSetup) * 10);
    frame.SetRimBottom(OswPrinterGetBottomMarginMM(kDrawingSetup) * 10);
    frame.SetRimLeft(OswPrinterGetLeftMarginMM(kDrawingSetup) * 10);
    frame.SetRimRight(OswPrinterGetRightMarginMM(kDrawingSetup) * 10);
}

}  // namespace

// True means the job may continue, not that the page is large enough: the user can accept a page
// that is too small by answering yes.
bool ReportCheckPrintPageSize(int reportType)
{
    const int s = SetupOfType(reportType);
    if (OswCheckPrintPageSize(OswPrinterGetClientWidthMM(s), OswPrinterGetClientHeightMM(s))) return true;
    const std::string text = "De bladspiegel van de af te drukken pagina is kleiner dan de minimale afmetingen " +
                             std::to_string(kMinPageMM) + " x " + std::to_string(kMinPageMM) +
                             " (mm). Wilt u toch doorgaan met afdrukken of afdrukvoorbeeld ?";
    return VekMessageDlg(nullptr, text, 3, platform::kMbYesNo | platform::kMbIconQuestion) == platform::kIdYes;
}

// Does nothing unless the current job is a drawing with a control, so callers fill in the globals
// first. The preview rectangle is the whole sheet in printer pixels, not just the printable part.
void ReportCalcMargins()
{
    if (gnReportType != kDrawingType || !gpReportFrameCtrl) return;
    FrameFromDrawingSetup(*gpReportFrameCtrl);
    grReportFramePreviewRect = {0, 0, OswPrinterGetPrinterCaps(PHYSICALWIDTH),
                                OswPrinterGetPrinterCaps(PHYSICALHEIGHT)};
}

void ReportPageMargins(platform::DrawDevice* canvas, bool frameOnly)
{
    (void)frameOnly;
    if (!canvas || !gbShowPrintMargins) return;
    // The canvas starts at the paper's corner: the printable page lies at the physical offsets.
    const int x = OswPrinterGetPrinterCaps(PHYSICALOFFSETX), y = OswPrinterGetPrinterCaps(PHYSICALOFFSETY);
    const int w = OswPrinterGetPrinterCaps(HORZRES), h = OswPrinterGetPrinterCaps(VERTRES);
    const platform::Pen oldPen = canvas->selectPen({platform::PS_SOLID, 1, platform::rgb(255, 0, 0)});
    const platform::Brush oldBrush = canvas->selectBrush({platform::BS_NULL, 0, 0});
    // The last pixel is start plus size minus 1: with x = 100 and w = 4000 the right edge passed
    // is 4099.
    canvas->rectangle(x, y, x + w - 1, y + h - 1);
    canvas->selectPen(oldPen);
    canvas->selectBrush(oldBrush);
}

// Returns true only once the output has been finished successfully; a refusal, a cancelled dialog
// or a failure at any step gives false.
bool ReportPrintFrame(TArdenoCtrl* frameCtrl, TLumoraCtrl* graphCtrl, bool showPrintDialog, bool withScales)
{
    if (!frameCtrl) return false;
    gpReportFrameCtrl = frameCtrl;
    gnReportMode = 2;
    gnReportType = kDrawingType;
    if (!ReportCheckPrintPageSize(kDrawingType)) return false;
    if (showPrintDialog) {
        // With scales the dialog sets the graph control's print scaling on OK; they are worked
        // out on the page of the drawing setup.
        OswPrinterDevice().SetOrientation(OswPrinterGetOrientationInt(kDrawingSetup));
        ReportCalcMargins();
        TfrmPrint& dialog = frmPrint();
        // The frame control is passed only together with a graph control; without scales both
        // pointers stay null.
        dialog.pArdenoCtrl = withScales && graphCtrl ? frameCtrl : nullptr;
        dialog.pLumoraCtrl = withScales ? graphCtrl : nullptr;
        dialog.nReportType = kDrawingType;
        const int result = DialogRunner() ? DialogRunner()(dialog) : dialog.exec();
        // The form is held by reference and outlives this call, so it must not keep pointers to
        // the caller's controls.
        dialog.pArdenoCtrl = nullptr;
        dialog.pLumoraCtrl = nullptr;
        if (result != TfrmDialog::mrOk) return false;
    }
    // Comes after the dialog so that the margins are judged as they stand when it closes.
    if (!OswPrinterCheckMargins(kDrawingSetup)) {
        VekDispError("Afdrukopdracht niet uitgevoerd");
        return false;
    }
    TReportWaitCursor wait;
    SetFrameLegend(frameCtrl);
    ReportCalcMargins();
    OswPrinterDevice().SetOrientation(OswPrinterGetOrientationInt(kDrawingSetup));
    QString replaced;
    std::unique_ptr<QPrinter> printer = platform::createPrinter({}, &replaced);
    if (!printer) {
        VekDispError("Afdrukopdracht niet uitgevoerd");
        return false;
    }
    // Puts the origin at the paper's corner, which ReportPageMargins relies on when it adds the
    // physical offsets.
    printer->setFullPage(true);
    printer->setPageOrientation(OswPrinterGetOrientation(kDrawingSetup));
    printer->setDocName(gpConstruction ? QString::fromStdString(gpConstruction->CGetStringInfo(3)) : QString());
    platform::PrintOutput output(*printer, replaced);
    bool ended = false;
    {
        // The inner block destroys the canvas before the output is finished. If the painter never
        // became active, ended stays false and finish is told so.
        platform::QPainterDrawDevice dc(printer.get(), true);
        if (dc.painter().isActive()) {
            const platform::DevRect page = dc.bounds();  // the whole physical page
            ReportPageMargins(&dc, true);
            frameCtrl->DrawPreview(&dc, page.left, page.top, page.right, page.bottom);
            ended = dc.painter().end();
        }
    }
    if (!output.finish(ended)) {
        VekDispError(output.fileName().isEmpty() ? std::string("Afdrukopdracht niet uitgevoerd")
                                                 : "FOUT: " + output.failureText().toStdString());
        return false;
    }
    output.tellWritten(VekMessageOwnerWindow);
    return true;
}

// Mode 1 prints only if the preview answers true; other modes go straight to printing. The print
// dialog is shown in both cases, and ReportPrintFrame then sets the mode global to 2.
bool ReportFrame(int mode, TArdenoCtrl* frameCtrl, TLumoraCtrl* graphCtrl, bool withScales)
{
    if (!frameCtrl) return false;
    {
        // The block ends the wait cursor before the preview opens.
        TReportWaitCursor wait;
        gpReportFrameCtrl = frameCtrl;
        gnReportType = kDrawingType;
        gnReportMode = mode;
        if (mode == 1) ReportCalcMargins();  // a drawing always has one page
    }
    if (mode == 1 && !(Preview() && Preview()(*frameCtrl))) return false;
    // Set again here because mode 2 skipped ReportCalcMargins and a preview may have run in
    // between.
    frameCtrl->SetOrientation(static_cast<std::int16_t>(OswPrinterGetOrientationInt(kDrawingSetup)));
    return ReportPrintFrame(frameCtrl, graphCtrl, true, withScales);
}

// Uses the rectangle left by the last ReportCalcMargins, so the coordinates are printer pixels
// even though the canvas is the preview's.
void ReportFramePreviewPage(platform::DrawDevice* canvas, platform::DrawDevice* printer)
{
    if (!canvas || !gpReportFrameCtrl) return;
    ReportPageMargins(canvas, true);
    const platform::DevRect& r = grReportFramePreviewRect;
    gpReportFrameCtrl->DrawPreviewExt1(canvas, printer, r.left, r.top, r.right, r.bottom, true);
}

// Leaves the job globals alone; with a null control only the printer's orientation is set.
void ReportSetFrameProperties(TArdenoCtrl* frameCtrl)
{
    OswPrinterDevice().SetOrientation(OswPrinterGetOrientationInt(kDrawingSetup));
    if (frameCtrl) FrameFromDrawingSetup(*frameCtrl);
}

// Gives the caller its own recording canvas with the sheet size and resolution of the current
// printer, or null if there is no printer or it reports a size or resolution of zero or less.
std::unique_ptr<platform::DrawDevice> ReportPrinterReferenceDevice()
{
    if (!OswPrinterIsAvailable()) return nullptr;
    const int dpiX = OswPrinterGetPrinterCaps(LOGPIXELSX), dpiY = OswPrinterGetPrinterCaps(LOGPIXELSY);
    const int w = OswPrinterGetPrinterCaps(PHYSICALWIDTH), h = OswPrinterGetPrinterCaps(PHYSICALHEIGHT);
    if (dpiX <= 0 || dpiY <= 0 || w <= 0 || h <= 0) return nullptr;
    return std::make_unique<platform::RecordingDrawDevice>(w, h, dpiX, dpiY, true);
}

void ReportSetFramePreview(TReportFramePreview preview) { Preview() = std::move(preview); }
// An empty runner brings back the dialog's own exec.
void ReportSetFramePrintDialogRunner(TFramePrintDialogRunner runner) { DialogRunner() = std::move(runner); }

// The callbacks capture nothing, so the returned set can be kept and copied freely; settings and
// job state are read when a callback runs.
TFrameOutput ReportFrameOutput()
{
    TFrameOutput out;
    out.ReferenceDevice = [] { return ReportPrinterReferenceDevice(); };
    out.Frame = [](TArdenoCtrl& frame, TLumoraCtrl& graph, int mode, bool withScales) {
        return ReportFrame(mode, &frame, &graph, withScales);
    };
    out.CheckPageSize = [] { return ReportCheckPrintPageSize(kDrawingType); };
    out.SetFrameProperties = [](TArdenoCtrl& frame) { ReportSetFrameProperties(&frame); };
    out.PageOrientation = [] { return OswPrinterGetOrientationInt(kDrawingSetup); };
    return out;
}
