// Printing a framed drawing (report type 3) through the frame control: page-size and margin
// checks, page setup 2 handed to the frame control, one page drawn on the current printer.
#pragma once

#include "graphics/OswFrameCtrl.h"
#include "platform/gui/DrawDevice.h"

#include <functional>
#include <memory>

class TArdenoCtrl;
class TLumoraCtrl;
class TfrmPrint;

// The frame control of the current drawing job.
extern TArdenoCtrl* gpReportFrameCtrl;
// (0, 0, PHYSICALWIDTH, PHYSICALHEIGHT) of the printer when the job was laid out.
extern platform::DevRect grReportFramePreviewRect;
// Mode of the current job (1 preview, 2 print) and its report type (3 drawing).
extern int gnReportMode;
extern int gnReportType;

// True when the client area of the type's page setup (1 lists and reports, 3 drawing: setup 2)
// is at least 100 x 100 mm, or the user chooses to go on.
bool ReportCheckPrintPageSize(int reportType);
// The frame-control step of laying out a drawing job: orientation and rims of page setup 2.
void ReportCalcMargins();
// Draws the red edge of the printable page when the margin guides are on; with frameOnly
// nothing else (the guides of lists come with the list printout).
void ReportPageMargins(platform::DrawDevice* canvas, bool frameOnly);

// Prints the framed drawing on one page of the current printer, after the print dialog when
// showPrintDialog is set (offering the graph control's print scales when withScales is set).
// False when refused or cancelled.
bool ReportPrintFrame(TArdenoCtrl* frameCtrl, TLumoraCtrl* graphCtrl, bool showPrintDialog, bool withScales);
// Mode 1 previews (through the preview handler, which answers whether the user asked to print),
// mode 2 prints.
bool ReportFrame(int mode, TArdenoCtrl* frameCtrl, TLumoraCtrl* graphCtrl, bool withScales);
// The preview page of a drawing job: the margin guide, then the frame control's page laid out
// for the printer (grReportFramePreviewRect) drawn at the canvas's resolution.
void ReportFramePreviewPage(platform::DrawDevice* canvas, platform::DrawDevice* printer);
// Page setup 2 to the printer and the frame control (before a copy or a metafile export).
void ReportSetFrameProperties(TArdenoCtrl* frameCtrl);
// A device that answers the current printer's page (physical size and resolution) as the
// reference of the frame control's metafile and clipboard output; null without a printer.
std::unique_ptr<platform::DrawDevice> ReportPrinterReferenceDevice();

// The preview of a drawing job; null until the preview window exists (then mode 1 stops).
using TReportFramePreview = std::function<bool(TArdenoCtrl& frame)>;
void ReportSetFramePreview(TReportFramePreview preview);
// Runs the print dialog of a drawing job and answers its result (tests answer it by script);
// null shows it modally.
using TFramePrintDialogRunner = std::function<int(TfrmPrint& dialog)>;
void ReportSetFramePrintDialogRunner(TFramePrintDialogRunner runner);

// The services above as the drawing windows and the input window use them.
TFrameOutput ReportFrameOutput();
