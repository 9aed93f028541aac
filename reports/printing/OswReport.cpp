// Text and list printing: job sequence, page geometry, pagination and page drawing.
#include "reports/printing/OswReport.h"


#include "library/base/KvNumFormat.h"
#include "library/gui/OswLib.h"
#include "library/gui/OswLibGraph.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/Printers.h"
#include "platform/gui/QPainterDrawDevice.h"
#include "reports/framework/ReportWaitCursor.h"
#include "reports/lists/OswList.h"
#include "reports/printing/OswPreview.h"
#include "reports/printing/OswHeader.h"
#include "reports/printing/OswPrint.h"
#include "reports/printing/OswPrintSetup.h"
#include "reports/printing/OswPrinters.h"
#include "reports/printing/OswReportFrame.h"

#include <QImage>
#include <QPrinter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Lays out and prints text lines (report type 1) and lists (type 2), with an optional preview, and
// supplies the preview window for drawings (type 3). Report() runs a job: checks, preview, print
// dialog, margin check, then layout and drawing on the printer. The layout lives in the globals
// below and must be built in order: resolution, margins with band heights, then page breaks.
// ReportPage() draws from those globals, so it needs a finished layout for the same device. The
// preview repeats that layout on a small measuring device whenever its dialogs may have changed
// it.
const QStringList* gpReportLines = nullptr;
// These values hold until TakeLogPixels() reads the printer.
int gnLogPixelsX = 96, gnLogPixelsY = 96;
// The area within the page margins, in pixels from the printable area's corner.
int gnClientLeft = 0, gnClientRight = 0, gnClientTop = 0, gnClientBottom = 0;
// The client area less the header and footer bands, which is where text and tables go.
int gnBodyTop = 0, gnBodyBottom = 0;
// Set by the page break calculation; 0 means there is nothing to print.
int gnReportNumPages = 0;
int gnTextLineHeight = 0;
int gnTextLinesPerPage = 0;
// Line numbers count from 1 and the entry of page p is at p - 1.
std::vector<int> ganTextPageFirstLine;
// Indexed by band (1 header, 2 footer) and row 1 to 3; index 0 is unused. ReportHeaderHeight()
// fills it and ReportHeader() places the rows with it.
std::array<std::array<int, 4>, 3> ganBandLineHeight{};
std::array<int, 3> ganBandGap{};

namespace {

// Line heights are measured on this one text, so they do not vary with what is printed.
const QString kSample = QStringLiteral("MqgjyhX");
const char* const kNothingToPrint = "Geen pagina(s) om te printen";
const char* const kNotPrinted = "Afdrukopdracht niet uitgevoerd";

// The pointer is handed out by reference so that ReportSetLists() can replace it. That setter
// turns null into the standard tables.
std::unique_ptr<IReportLists>& Lists()
{
    static std::unique_ptr<IReportLists> lists = std::make_unique<TOswListTables>();
    return lists;
}
TReportPrintDialog& PrintDialog()
{
    static TReportPrintDialog dialog;
    return dialog;
}
TReportPreview& Preview()
{
    static TReportPreview preview;
    return preview;
}
// Not owned: whoever sets the results must keep them alive until they are replaced or cleared.
IReportResults*& Results()
{
    static IReportResults* results = nullptr;
    return results;
}
// Not owned either. Null means the default QFont for text jobs.
const QFont*& TextFont()
{
    static const QFont* font = nullptr;
    return font;
}

}  // namespace

// The size comes from points and not from f.Size, so that header elements can scale it. It is kept
// at 1 or more because Qt refuses a point size of 0 or less.
QFont ReportQFont(const TOswFont& f, int points)
{
    QFont font(QString::fromStdString(f.Name.empty() ? std::string("Arial") : f.Name));
    font.setPointSize(std::max(1, points));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    return font;
}

namespace {

const TOswFont& BandFont(int band) { return gaFont[band == 1 ? 6 : 7]; }

// Leaves the measured font selected on the canvas. The height depends on gnLogPixelsY, so the
// resolution must be set first.
int TextHeight(platform::DrawDevice& canvas, const QFont& font)
{
    OswChangeFont(canvas, font, gnLogPixelsY);
    return canvas.textExtent(kSample).height();
}

// Combinations are numbered after the load cases, from 10 up: nPar1 2 with nPar2 3 gives 12. 0
// means the item has no load.
int LoadNumber(const TPrintListItem& item)
{
    if (item.nPar1 == 1) return item.nPar2;
    if (item.nPar1 == 2) return 9 + item.nPar2;
    return 0;
}

// A named load takes a second title line. Layout must know this, as it leaves fewer table lines on
// the page. The range test depends on the order of the enum values from psMemForcesLocal to
// psMemDetailed.
int TitleLines(const TPrintListItem& item)
{
    int load = 0;
    if (item.PrintSelection == psLoadCombinations) load = 9 + item.nPar1;
    else if (item.PrintSelection >= psMemForcesLocal && item.PrintSelection <= psMemDetailed)
        load = LoadNumber(item);
    if (load > 0 && gpConstruction && !gpConstruction->CGetLoadingName(load).empty()) return 2;
    return 1;
}

TPageList* Pages() { return gpConstruction ? gpConstruction->GetPageList() : nullptr; }
TPrintList* PrintItems() { return gpConstruction ? gpConstruction->GetPrintList() : nullptr; }

// Walks the print list once with a running height y and records each page as a start item and line
// plus an end item and line. An item that does not fit is split over pages. False means that no
// page came out.
bool CalcListPageBreaks(platform::DrawDevice& canvas)
{
    TPrintList* list = PrintItems();
    TPageList* pages = Pages();
    IReportLists* lists = Lists().get();
    if (!list || !pages || !lists) return false;
    lists->Layouts(canvas);
    // Sets the first and last line of the items, which the loop below relies on.
    ReportPreProcessPrintList();
    // Cleared before any early return below, so old pages do not survive a failed layout.
    pages->FreeAllItems();
    gnReportNumPages = 0;
    if (list->GetCount() == 0) return false;

    int startItem = 0, startLine = list->GetItem(0)->nFirstLine;
    int endItem = startItem, endLine = startLine;
    int y = gnBodyTop;
    // A page is printed only when something is drawn on it: the contents item draws nothing in
    // a list printout, nor does an empty list, and a page of headers alone is no page.
    bool placed = false;
    auto closePage = [&](int si, int sl, int ei, int el) { pages->AddItem(si, sl, ei, el); };

    const int n = list->GetCount();
    for (int i = 0; i < n; ++i) {
        const TPrintListItem& item = *list->GetItem(i);
        const int t = TitleLines(item);
        // Items without lines take no space and open no page.
        if (item.nLastLine == 0 || item.PrintSelection == psTableOfContents) continue;
        if (item.PrintSelection == psPageBreak) {
            // The page ends on the break item itself, where DrawListPage() stops.
            if (placed) closePage(startItem, startLine, i, 1);
            // A break at the end of the list has no following item to start a page with.
            if (i < n - 1) {
                startItem = i + 1;
                startLine = list->GetItem(i + 1)->nFirstLine;
            }
            y = gnBodyTop;
            // A second break directly after this one therefore adds no empty page.
            placed = false;
            continue;
        }
        int remaining = item.nLastLine - item.nFirstLine + 1;
        int line = item.nFirstLine;
        for (;;) {
            // The number of table lines that fit in the rest of the body below a title of t lines.
            const int avail = lists->AvailableLines(item, gnBodyBottom - y, t);
            if (avail < 1) {
                // Not even one line below the title on an empty page: the job cannot be laid out.
                if (y == gnBodyTop) {
                    pages->FreeAllItems();
                    return false;
                }
                // Nothing of this item fits, so the page ends with the last item placed. The item
                // is then tried again on an empty page.
                closePage(startItem, startLine, endItem, endLine);
                startItem = i;
                startLine = line;
                y = gnBodyTop;
                continue;
            }
            placed = true;
            // The rest of the item fits, so the page stays open for the next item.
            if (avail >= remaining) {
                y += lists->TableHeight(item, remaining, true, t);
                endItem = i;
                endLine = item.nLastLine;
                break;
            }
            endItem = i;
            endLine = line + avail - 1;
            closePage(startItem, startLine, endItem, endLine);
            line += avail;
            remaining -= avail;
            startItem = i;
            startLine = line;
            y = gnBodyTop;
        }
    }
    // The last page is still open here unless the list ended with a page break.
    if (placed) closePage(startItem, startLine, endItem, endLine);
    pages->bValid = true;
    gnReportNumPages = pages->GetCount();
    return gnReportNumPages > 0;
}

bool CalcTextPageBreaks(platform::DrawDevice& canvas)
{
    ganTextPageFirstLine.clear();
    gnReportNumPages = 0;
    const int count = gpReportLines ? static_cast<int>(gpReportLines->size()) : 0;
    if (count == 0) return false;
    gnTextLineHeight = TextHeight(canvas, TextFont() ? *TextFont() : QFont());
    // A line taller than the body gives no page at all.
    if (gnTextLineHeight <= 0 || gnBodyBottom - gnBodyTop < gnTextLineHeight) return false;
    // Whole lines only; the height check above makes this at least 1.
    gnTextLinesPerPage = (gnBodyBottom - gnBodyTop) / gnTextLineHeight;
    const int l = gnTextLinesPerPage;
    gnReportNumPages = count / l + (count % l > 0 ? 1 : 0);
    for (int p = 1; p <= gnReportNumPages; ++p) ganTextPageFirstLine.push_back((p - 1) * l + 1);
    return true;
}

// Replays one page record, from its start item and line to its end item and line. It needs the
// print list unchanged since the page breaks were calculated.
void DrawListPage(platform::DrawDevice& canvas, int pageNr)
{
    IReportLists* lists = Lists().get();
    TPrintList* list = PrintItems();
    TPageList* pages = Pages();
    if (lists) lists->SetLogPixelsXY(gnLogPixelsX, gnLogPixelsY);
    if (!lists || !list || !pages || pageNr < 1 || pageNr > pages->GetCount()) return;
    const TPageListItem page = *pages->GetItem(pageNr - 1);
    int y = gnBodyTop;
    int i = page.nStartPrintListNr;
    // A page that starts with the front page gets no header or footer.
    if (i >= 0 && i < list->GetCount() && list->GetItem(i)->PrintSelection != psFrontPage) {
        ReportHeader(canvas, 1, pageNr);
        ReportHeader(canvas, 2, pageNr);
    }
    bool first = true;
    // A page may start at an empty item whose first line is 0, and drawing needs 1 or more.
    int firstLine = std::max(1, page.nStartLine);
    while (i >= 0 && i < list->GetCount()) {
        const TPrintListItem& item = *list->GetItem(i);
        // The front page is drawn whatever its line count.
        if (item.nLastLine == 0 && item.PrintSelection != psFrontPage) {
            ++i;
            continue;
        }
        // Only the first item drawn can continue from an earlier page; those after it start at
        // their own first line.
        if (!first) firstLine = item.nFirstLine;
        const bool ends = i == page.nEndPrintListNr;
        // The page's last item stops at the recorded line, as the rest of it may belong to the
        // next page.
        const int lastLine = ends ? page.nEndLine : item.nLastLine;
        if (item.PrintSelection == psPageBreak) break;
        if (item.PrintSelection != psTableOfContents)
            y = lists->Draw(canvas, item, LoadNumber(item), firstLine, lastLine, gnClientLeft, gnClientRight,
                            gnBodyTop, gnBodyBottom, y);
        if (ends) break;
        ++i;
        first = false;
    }
}

void DrawTextPage(platform::DrawDevice& canvas, int pageNr)
{
    ReportHeader(canvas, 1, pageNr);
    ReportHeader(canvas, 2, pageNr);
    if (!gpReportLines || pageNr < 1 || pageNr > static_cast<int>(ganTextPageFirstLine.size())) return;
    // The headers left their own font selected, so the text font is set again after them.
    ReportChangeFont(canvas, TextFont() ? *TextFont() : QFont());
    const int firstLine = ganTextPageFirstLine[pageNr - 1];
    const int count = static_cast<int>(gpReportLines->size());
    // The last page stops at the final line: with 100 lines, page 3 starts at 91 and draws 10. The
    // - 1 turns the line number into a list index.
    for (int k = 0; k < gnTextLinesPerPage && firstLine + k <= count; ++k)
        canvas.textOut(gnClientLeft, gnBodyTop + k * gnTextLineHeight, gpReportLines->at(firstLine + k - 1));
}

// The printer's resolution for the job.
void TakeLogPixels()
{
    // A printer that cannot answer gives 0; at least 1 keeps the divisions by these values
    // possible.
    gnLogPixelsX = std::max(1, OswPrinterGetPrinterCaps(LOGPIXELSX));
    gnLogPixelsY = std::max(1, OswPrinterGetPrinterCaps(LOGPIXELSY));
    // The list tables keep their own copy of the resolution and must follow each change.
    if (Lists()) Lists()->SetLogPixelsXY(gnLogPixelsX, gnLogPixelsY);
}

// Geometry of the current printer for the preview window: the paper and its printable area.
void PreviewGeometry(TfrmPreview& form, bool wholePaper)
{
    const int w = OswPrinterGetPrinterCaps(PHYSICALWIDTH), h = OswPrinterGetPrinterCaps(PHYSICALHEIGHT);
    // The paper size in whole millimetres: 4961 px at 600 dpi is 210. It uses the job's
    // resolution, so TakeLogPixels() must run first.
    const int wmm = static_cast<int>(std::lround(w * 25.4 / gnLogPixelsX));
    const int hmm = static_cast<int>(std::lround(h * 25.4 / gnLogPixelsY));
    int left = 0, right = 0, top = 0, bottom = 0;
    // For the whole paper the borders stay 0 and the printable area equals the sheet.
    if (!wholePaper) OswPrinterGetPrintAreaMM(left, right, top, bottom);
    const int aw = wholePaper ? w : OswPrinterGetPrinterCaps(HORZRES);
    const int ah = wholePaper ? h : OswPrinterGetPrinterCaps(VERTRES);
    form.SetSize(w, h, wmm, hmm, left, top, wmm - left - right, hmm - top - bottom, aw, ah);
}

}  // namespace

// Gives a canvas for measuring text at the printer's resolution without starting a print job. Null
// means there is no printer.
std::unique_ptr<platform::DrawDevice> ReportMeasureDevice()
{
    if (!OswPrinterIsAvailable()) return nullptr;
    struct ImageDevice : platform::QPainterDrawDevice {
        QImage* image;
        ImageDevice(QImage* i, int x, int y) : platform::QPainterDrawDevice(i, true, x, y), image(i) {}
        ~ImageDevice() override
        {
            // The painter works on the image, so it has to end before the image is deleted.
            painter().end();
            delete image;
        }
    };
    const int x = std::max(1, OswPrinterGetPrinterCaps(LOGPIXELSX)), y = std::max(1, OswPrinterGetPrinterCaps(LOGPIXELSY));
    // The device takes over the image, and one pixel is enough because only text sizes are asked.
    return std::make_unique<ImageDevice>(new QImage(1, 1, QImage::Format_RGB32), x, y);
}

bool ReportShowPreviewWindow()
{
    TfrmPreview& form = frmPreview();
    PreviewGeometry(form, false);
    form.SetJob(gnLogPixelsX, gnLogPixelsY, gnReportNumPages,
                [](platform::DrawDevice& canvas, int page) { ReportPage(canvas, page); });
    // Both dialogs change the layout: the job is laid out again afterwards.
    const auto relayout = [] {
        // Without a printer the earlier layout and job stay in the window.
        if (std::unique_ptr<platform::DrawDevice> measure = ReportMeasureDevice()) {
            // Builds the margins and page breaks anew, so the page count given to SetJob below is
            // the new one.
            ReportPreviewReset(*measure);
            PreviewGeometry(frmPreview(), false);  // the paper may have turned
            frmPreview().SetJob(gnLogPixelsX, gnLogPixelsY, gnReportNumPages,
                                [](platform::DrawDevice& canvas, int page) { ReportPage(canvas, page); });
        }
    };
    form.OnHeaders = [relayout] {
        ShowHeaderFooter();
        relayout();
    };
    // Opens the dialog on the page setup this report type prints with.
    form.OnPrintSetup = [relayout] {
        ShowPrintSetup(GetPrinterSettingsForReportType(gnReportType));
        relayout();
    };
    form.exec();
    // The result tells Report() whether to go on to printing after the window closes.
    return form.DoPrint();
}

void ReportUsePreviewWindow()
{
    ReportSetFramePreview([](TArdenoCtrl&) {
        TfrmPreview& form = frmPreview();
        // One page, laid out again after the print setup; a drawing has no headers or footers.
        const auto layout = [] {
            TfrmPreview& f = frmPreview();
            // The device must be turned before its sizes are read, because width, height and
            // borders depend on the orientation.
            OswPrinterDevice().SetOrientation(OswPrinterGetOrientationInt(GetPrinterSettingsForReportType(3)));
            TakeLogPixels();
            ReportCalcMargins();
            // A drawing is shown on the whole sheet, unlike lists and text, which get the
            // printable area.
            PreviewGeometry(f, true);
            f.SetJob(gnLogPixelsX, gnLogPixelsY, 1, [](platform::DrawDevice& canvas, int) {
                // A printer reference device is made for each painting and passed along with the
                // preview canvas.
                std::unique_ptr<platform::DrawDevice> printer = ReportPrinterReferenceDevice();
                ReportFramePreviewPage(&canvas, printer.get());
            });
        };
        layout();
        // The window is shared with the list preview, whose header handler may still be set.
        form.OnHeaders = nullptr;
        form.OnPrintSetup = [layout] {
            ShowPrintSetup(GetPrinterSettingsForReportType(3));
            layout();
        };
        form.sbHeaders->setEnabled(false);
        form.exec();
        // Enabled again because the next preview in this shared window may have headers.
        form.sbHeaders->setEnabled(true);
        return form.DoPrint();
    });
}

void ReportSetLists(std::unique_ptr<IReportLists> lists)
{
    Lists() = lists ? std::move(lists) : std::make_unique<TOswListTables>();
}
IReportLists* ReportLists() { return Lists().get(); }
void ReportSetResults(IReportResults* results) { Results() = results; }
IReportResults* ReportResults() { return Results(); }
void ReportSetPrintDialog(TReportPrintDialog dialog) { PrintDialog() = std::move(dialog); }
void ReportSetPreview(TReportPreview preview) { Preview() = std::move(preview); }
// The font is borrowed, so the caller sets null again before its font goes away.
void ReportSetFont(const QFont* font) { TextFont() = font; }
int ReportGetNumPages() { return gnReportNumPages; }

// Drawings use page setup 2, and text and lists share setup 1.
int GetPrinterSettingsForReportType(int reportType) { return reportType == 3 ? 2 : 1; }

void ReportChangeFont(platform::DrawDevice& canvas, const QFont& font) { OswChangeFont(canvas, font, gnLogPixelsY); }

// Derives the client area from the page setup and takes the bands off it. The calls to
// ReportHeaderHeight() also store the row heights and gaps that ReportHeader() draws with, so this
// must run before any page is drawn.
void ReportCalcListMargins(platform::DrawDevice& canvas)
{
    const int s = GetPrinterSettingsForReportType(gnReportType);
    gnClientLeft = OswPrinterGetClientLeft(s);
    gnClientRight = gnClientLeft + OswPrinterGetClientWidth(s);
    gnClientTop = OswPrinterGetClientTop(s);
    gnClientBottom = gnClientTop + OswPrinterGetClientHeight(s);
    gnBodyTop = gnClientTop + ReportHeaderHeight(canvas, 1);
    gnBodyBottom = gnClientBottom - ReportHeaderHeight(canvas, 2);
}

// Gives each item its current line range, because the model may have changed since the item was
// added.
void ReportPreProcessPrintList()
{
    TPrintList* list = PrintItems();
    if (!list || !gpConstruction) return;
    const TConstruction& c = *gpConstruction;
    for (int i = 0; i < list->GetCount(); ++i) {
        TPrintListItem& item = *list->GetItem(i);
        auto whole = [&](int count) {
            // -1 stands for all rows. With another number the item keeps the range it already has.
            if (item.nNr != -1) return;
            item.nFirstLine = 1;
            item.nLastLine = count;
        };
        switch (item.PrintSelection) {
        case psFrontPage:
        // One line, so that neither is passed over as empty.
        case psPageBreak: item.nFirstLine = item.nLastLine = 1; break;
        case psNodes:
        case psNodeDisplacements: whole(c.CGetNum(ikNode)); break;
        case psMembers:
        case psMemForcesLocal:
        case psMemForcesGlobal: whole(c.CGetNum(ikMember)); break;
        case psSections: whole(c.CGetNum(ikSection)); break;
        case psSupports:
        case psSupportForces: whole(c.CGetNum(ikSupport)); break;
        case psPrescDisps:
        case psPrescDispForces: whole(c.CGetNum(ikPrescDisp)); break;
        case psNodeLoads: whole(c.CGetNum(ikNodeLoad)); break;
        case psMemberLoads: whole(c.CGetNum(ikMemberLoad)); break;
        case psLoadCombinations: whole(c.CGetNum(ikLoadCase)); break;
        // Lists only the members that IsMinMaxMInField accepts for this load. With none, both
        // lines are 0 and the item is skipped.
        case psMinMaxMoments: {
            if (item.nNr != -1) break;
            int count = 0;
            for (int m = 1; m <= c.CGetNum(ikMember); ++m)
                if (c.IsMinMaxMInField(LoadNumber(item), m)) ++count;
            item.nFirstLine = count == 0 ? 0 : 1;
            item.nLastLine = count;
            break;
        }
        // One row more than GetNumSnedes().
        case psMemDetailed: whole(c.GetNumSnedes() + 1); break;
        // One row for each load case and each combination.
        case psMemOverview: whole(c.CGetNum(ikLoadCase) + c.CGetNum(ikLoadCombination)); break;
        case psTableOfContents: break;
        }
    }
}

bool ReportCalcPageBreaks(platform::DrawDevice& canvas)
{
    // A drawing fills one page, so there is nothing to measure.
    if (gnReportType == 3) {
        gnReportNumPages = 1;
        return true;
    }
    if (gnReportType == 2) return CalcListPageBreaks(canvas);
    if (gnReportType == 1) {
        if (TextFont()) ReportChangeFont(canvas, *TextFont());
        return CalcTextPageBreaks(canvas);
    }
    // An unknown report type has no pages.
    gnReportNumPages = 0;
    return false;
}

// Draws the printable area in red and, unless frameOnly is set, the client area and body limits
// dotted in black. The old pen and brush are put back at the end.
void ReportListPageMargins(platform::DrawDevice& canvas, bool frameOnly)
{
    if (!gbShowPrintMargins) return;
    const platform::Pen oldPen = canvas.selectPen({platform::PS_SOLID, 1, platform::rgb(255, 0, 0)});
    const platform::Brush oldBrush = canvas.selectBrush({platform::BS_NULL, 0, 0});
    // One pixel less, so that the right and bottom lines fall on the last printable pixel.
    canvas.rectangle(0, 0, OswPrinterGetPrinterCaps(HORZRES) - 1, OswPrinterGetPrinterCaps(VERTRES) - 1);
    if (!frameOnly) {
        canvas.selectPen({platform::PS_DOT, 1, platform::rgb(0, 0, 0)});
        canvas.rectangle(gnClientLeft, gnClientTop, gnClientRight, gnClientBottom);
        canvas.moveTo(gnClientLeft, gnBodyTop);
        canvas.lineTo(gnClientRight, gnBodyTop);
        canvas.moveTo(gnClientLeft, gnBodyBottom);
        canvas.lineTo(gnClientRight, gnBodyBottom);
    }
    canvas.selectPen(oldPen);
    canvas.selectBrush(oldBrush);
}

// Draws a single page from the layout in the globals. Type 3 gets no more than the margin lines
// here, since drawings have their own page routine.
void ReportPage(platform::DrawDevice& canvas, int pageNr)
{
    TReportWaitCursor wait;
    canvas.setTextAlign(0);
    ReportListPageMargins(canvas, false);
    if (gnReportType == 2) DrawListPage(canvas, pageNr);
    else if (gnReportType == 1) DrawTextPage(canvas, pageNr);
}

// Limits the chosen pages to those that exist. With 3 pages, 2 to 9 becomes 2 to 3; with 6 pages,
// 5 to 2 becomes page 5 alone.
void ReportPrintRange(const TReportPrintChoice& choice, int numPages, int& from, int& to)
{
    if (!choice.bPageSelection) {
        from = 1;
        to = numPages;
        return;
    }
    from = std::min(choice.nPageFrom, numPages);
    to = std::min(choice.nPageTo, numPages);
    if (to < from) to = from;
}

// The full layout in its required order: orientation, resolution, margins, page breaks. Each step
// reads what the one before it set. False means there is no page to show.
bool ReportPreviewReset(platform::DrawDevice& measure)
{
    OswPrinterDevice().SetOrientation(OswPrinterGetOrientationInt(GetPrinterSettingsForReportType(gnReportType)));
    TakeLogPixels();
    ReportCalcListMargins(measure);
    return ReportCalcPageBreaks(measure);
}

// Runs a whole job and returns true once the output is finished. Mode 1 shows the preview first;
// other modes go straight to the print dialog. Cancelling a dialog ends the job without a message.
// The lines are borrowed and must live until the call returns.
bool Report(int reportType, int mode, const QStringList* lines)
{
    if (!ReportCheckPrintPageSize(reportType)) return false;
    // Read once for each job, so that every page shows the same date and time.
    OswUpdateDateTime();
    gnReportType = reportType;
    gnReportMode = mode;
    gpReportLines = lines;
    const int setup = GetPrinterSettingsForReportType(reportType);
    if (mode == 1) {
        bool ok = false;
        {
            // This inner block ends the wait cursor and the measuring device before a message or
            // the preview appears.
            TReportWaitCursor wait;
            std::unique_ptr<platform::DrawDevice> measure = ReportMeasureDevice();
            // A null device, which means no printer, is reported in the same way as an empty job.
            ok = measure && ReportPreviewReset(*measure);
        }
        if (!ok) {
            VekDispError(kNothingToPrint);
            return false;
        }
        if (!(Preview() ? Preview()() : ReportShowPreviewWindow())) return false;
    }
    TReportPrintChoice choice;
    if (PrintDialog()) {
        if (!PrintDialog()(reportType, choice)) return false;
    } else {
        TfrmPrint& dialog = frmPrint();
        // The dialog object is shared, so values left by an earlier job are reset.
        dialog.nPageFrom = 1;
        dialog.nPageTo = 1;
        dialog.pArdenoCtrl = nullptr;
        dialog.pLumoraCtrl = nullptr;
        dialog.nReportType = reportType;
        if (dialog.exec() != TfrmDialog::mrOk) return false;
        choice = {dialog.bPageSelection, dialog.nPageFrom, dialog.nPageTo};
    }
    // The print dialog's selection is the job's final one: its results come first.
    if (reportType == 2 && Results() && !Results()->ListResultsReady()) return false;
    // Set before the margin check, because the unprintable border changes sides when the page
    // turns.
    OswPrinterDevice().SetOrientation(OswPrinterGetOrientationInt(setup));
    if (!OswPrinterCheckMargins(setup)) {
        VekDispError(kNotPrinted);
        return false;
    }
    QString replaced;
    std::unique_ptr<QPrinter> printer = platform::createPrinter({}, &replaced);
    if (!printer) {
        VekDispError(kNotPrinted);
        return false;
    }
    // Puts the painter's origin at the paper corner; the translate below then moves it to the
    // printable area.
    printer->setFullPage(true);
    printer->setPageOrientation(OswPrinterGetOrientation(setup));
    printer->setDocName(gpConstruction ? QString::fromStdString(gpConstruction->CGetStringInfo(3)) : QString());
    // Read again because the print dialog may have chosen another printer or paper.
    TakeLogPixels();
    platform::PrintOutput output(*printer, replaced);
    // Two flags keep the failures apart: pages is false when there was nothing to lay out, ended
    // is true when the painter closed the job properly.
    bool pages = false, ended = false;
    {
        // Lay out on the open job's device before its first page is drawn.
        platform::QPainterDrawDevice dc(printer.get(), true, gnLogPixelsX, gnLogPixelsY);
        if (dc.painter().isActive()) {
            // Page coordinates start at the printable area's corner.
            dc.painter().translate(OswPrinterGetPrinterCaps(PHYSICALOFFSETX),
                                   OswPrinterGetPrinterCaps(PHYSICALOFFSETY));
            // Laid out again on the real device, as a preview layout was measured before the print
            // dialog and the margins may have been raised since.
            ReportCalcListMargins(dc);
            pages = ReportCalcPageBreaks(dc);
            if (pages) {
                int from = 1, to = 1;
                ReportPrintRange(choice, gnReportNumPages, from, to);
                for (int p = from; p <= to; ++p) {
                    ReportPage(dc, p);
                    // Called between pages only, so that no blank sheet follows the last one.
                    if (p < to) printer->newPage();
                }
                ended = dc.painter().end();
            } else {
                // Cancelled before the painter ends, so that the empty job is not sent as a page.
                printer->abort();
                dc.painter().end();
            }
        } else {
            // With ended still false this leads to the message that the job was not carried out,
            // not to the one about having no pages.
            pages = true;  // the printer could not start the job
        }
    }
    if (!pages) {
        output.finish(false);
        VekDispError(kNothingToPrint);
        return false;
    }
    if (!output.finish(ended)) {
        // Without a file name it was a real print job; otherwise the reason for the failed file is
        // shown.
        VekDispError(output.fileName().isEmpty() ? std::string(kNotPrinted)
                                                 : "FOUT: " + output.failureText().toStdString());
        return false;
    }
    output.tellWritten(VekMessageOwnerWindow);
    return true;
}

// Header and footer bands.

int ReportHeaderElementSize(int baseSize, int sizeCode)
{
    // Codes 0, 1 and higher mean small, normal and large. A base size of 11 gives 7.7, 11 and
    // 16.5, rounded to 8, 11 and 16, since halves go to the even number.
    const double factor = sizeCode == 0 ? 0.7 : sizeCode == 1 ? 1.0 : 1.5;
    return static_cast<int>(RoundHalfEven(baseSize * factor));
}

// Name and base size come from the band's font, while bold, italic, underline and size code belong
// to the element. ReportHeader() calls this for each element before it measures the text.
void ReportChangeHeaderFont(platform::DrawDevice& canvas, int band, int element)
{
    TOswFont f = BandFont(band);
    f.Bold = ganHeaderFooterBold[band][element] == 1;
    f.Italic = ganHeaderFooterItalic[band][element] == 1;
    f.Underline = ganHeaderFooterUnderline[band][element] == 1;
    ReportChangeFont(canvas, ReportQFont(f, ReportHeaderElementSize(f.Size, ganHeaderFooterSize[band][element])));
}

// Returns the band's height and stores its row heights and gap for ReportHeader(). A hidden band
// takes no space and leaves the stored values alone, which does no harm as ReportHeader() skips it
// too.
int ReportHeaderHeight(platform::DrawDevice& canvas, int band)
{
    if (ganHeaderFooterVisible[band] != 1) return 0;
    const TOswFont& base = BandFont(band);
    std::array<int, 3> h{};
    for (int c = 0; c < 3; ++c) h[c] = TextHeight(canvas, ReportQFont(base, ReportHeaderElementSize(base.Size, c)));
    // A row is as high as its largest filled element. Size codes 0 and 2 in one row give the
    // height of code 2, and a row without elements gives 0.
    auto rowHeight = [&](int e0, int e1) {
        int code = -1;
        for (int e = e0; e <= e1; ++e)
            if (ganHeaderFooterElement[band][e] != 0) code = std::max(code, ganHeaderFooterSize[band][e]);
        return code >= 0 && code <= 2 ? h[code] : 0;
    };
    ganBandLineHeight[band][1] = rowHeight(1, 3);
    ganBandLineHeight[band][2] = rowHeight(4, 6);
    // The third row holds the single element 7.
    ganBandLineHeight[band][3] = rowHeight(7, 7);
    // Half the small text height, whatever sizes the elements use.
    ganBandGap[band] = h[0] / 2;
    // The three gaps hold the rule and the space around it. Rows of 28, 0 and 0 px with a gap of
    // 10 make 58.
    return ganBandLineHeight[band][1] + ganBandLineHeight[band][2] + ganBandLineHeight[band][3] + 3 * ganBandGap[band];
}

// An empty text means the element is not drawn; this covers unknown kinds and the file and project
// texts when there is no construction.
QString ReportHeaderText(int band, int kind, int pageNr)
{
    auto qs = [](const std::string& s) { return QString::fromStdString(s); };
    switch (kind) {
    case 1: return QStringLiteral("Tijd: ") + qs(gsCurrentTime);
    case 2: return QStringLiteral("Datum: ") + qs(gsCurrentDate);
    case 3: return QStringLiteral("Datum & tijd: ") + qs(gsCurrentDateTime);
    case 4: return gpConstruction ? qs(gpConstruction->CGetFileName()) : QString();
    case 5: return gpConstruction ? qs(gpConstruction->CGetStringInfo(4)) : QString();
    case 6: return gpConstruction ? qs(gpConstruction->CGetStringInfo(5)) : QString();
    case 9: return QStringLiteral("Blz. %1 ").arg(pageNr);
    case 10:
    case 11:
    // Kinds 10, 11 and 12 take the band's own texts 1, 2 and 3.
    case 12: return qs(gasHeaderFooterText[band][kind - 9]);
    default: return {};
    }
}

std::vector<int> ReportRuleLines(int code, int yr, int thick)
{
    switch (code) {
    case 2:
    // Same place as code 2; the caller draws this one with the thick pen.
    case 3: return {yr};
    // A double line around yr: with thick 3 the lines lie at yr - 2 and yr + 2.
    case 4: return {yr - (thick + 1) / 2, yr + (thick + 1) / 2};
    default: return {};
    }
}

// Draws the rule and the seven elements of one band. It depends on the row heights, gap and body
// limits left by ReportCalcListMargins() for the same canvas resolution.
void ReportHeader(platform::DrawDevice& canvas, int band, int pageNr)
{
    if (ganHeaderFooterVisible[band] != 1) return;
    OswLibCalcLineWidthPixel(gnLogPixelsY, ganLineWidth, ganLineWidthPixels);
    const int thin = ganLineWidthPixels[2];
    // At least 3 pixels, so that the thick rule still stands out at a low resolution.
    const int thick = std::max(3, ganLineWidthPixels[6]);
    // The band's own gap: the height it was measured with.
    const int gap = ganBandGap[band];
    // Header rows start at the client top. Footer rows start three gaps below the body, which
    // makes them end at the client bottom.
    const int y0 = band == 1 ? gnClientTop : gnBodyBottom + 3 * gap;
    // In the header the rule lies one gap below the last row and two above the body; in the footer
    // it lies two gaps below the body and one above the first row.
    const int yr = band == 1 ? gnBodyTop - 2 * gap : gnBodyBottom + 2 * gap;
    const int code = ganHeaderFooterLine[band];
    const platform::Pen old = canvas.pen();
    for (int y : ReportRuleLines(code, yr, thick)) {
        canvas.selectPen({old.style, code == 3 ? thick : thin, old.color});
        canvas.moveTo(gnClientLeft, y);
        canvas.lineTo(gnClientRight, y);
    }
    // The pen is left solid black for what is drawn next, in the width it had on entry.
    canvas.selectPen({platform::PS_SOLID, old.width, platform::rgb(0, 0, 0)});

    // The row of each element; index 0 is unused.
    static const int rowOf[8] = {0, 1, 1, 1, 2, 2, 2, 3};
    for (int e = 1; e <= 7; ++e) {
        ReportChangeHeaderFont(canvas, band, e);
        const QString text = ReportHeaderText(band, ganHeaderFooterElement[band][e], pageNr);
        if (text.isEmpty()) continue;
        const int w = canvas.textExtent(text).width();
        // Elements 1 to 3 and 4 to 6 run left, centre, right: element 5 gives 4 % 3 + 1 = 2, the
        // centre. Element 7 is centred on its own row.
        const int place = e == 7 ? 2 : (e - 1) % 3 + 1;  // 1 left, 2 centre, 3 right
        int x = gnClientLeft;
        // A text of 201 px in a width of 1000 starts 399.5 px from the left, rounded to the even
        // 400.
        if (place == 2) x = gnClientLeft + static_cast<int>(RoundHalfEven((gnClientRight - gnClientLeft - w) / 2.0));
        else if (place == 3) x = gnClientRight - w;
        int y = y0;
        // Row 3 passes both tests and so lies below the heights of rows 1 and 2. An empty row has
        // height 0, so the rows below it move up.
        if (rowOf[e] >= 2) y += ganBandLineHeight[band][1];
        if (rowOf[e] == 3) y += ganBandLineHeight[band][2];
        canvas.textOut(x, y, text);
    }
}
