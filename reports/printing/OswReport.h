// Printing and previewing the program's own pages: text lines (type 1) and the project's print
// list (type 2). Pages are laid out in printer pixels with the origin at the printable area's
// corner; the list tables come from the list procedures installed with ReportSetLists.
#pragma once

#include "model/OswVar.h"
#include "model/TPrintList.h"
#include "platform/gui/DrawDevice.h"

#include <QFont>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// Job state (every job overwrites it).
extern const QStringList* gpReportLines;
extern int gnLogPixelsX, gnLogPixelsY;
extern int gnClientLeft, gnClientRight, gnClientTop, gnClientBottom;
extern int gnBodyTop, gnBodyBottom;
extern int gnReportNumPages;
extern int gnTextLineHeight;
extern int gnTextLinesPerPage;
extern std::vector<int> ganTextPageFirstLine;  // [p - 1]: first line (1-based) of page p
// Row heights [band 1..2][row 1..3] of the header and footer bands, and each band's own
// spacing unit [band 1..2] (half the height of its small text).
extern std::array<std::array<int, 4>, 3> ganBandLineHeight;
extern std::array<int, 3> ganBandGap;

// The tables of the lists: measured for pagination and drawn per page.
class IReportLists {
public:
    virtual ~IReportLists() = default;
    virtual void SetLogPixelsXY(int x, int y) = 0;
    // Lays the tables out for this canvas (fonts at the canvas's resolution).
    virtual void Layouts(platform::DrawDevice& canvas) = 0;
    // Lines of the item that fit in space pixels below its title and column header.
    virtual int AvailableLines(const TPrintListItem& item, int space, int titleLines) = 0;
    // Height of the item's table with this many lines, with the free space below it when asked.
    virtual int TableHeight(const TPrintListItem& item, int lines, bool withSpace, int titleLines) = 0;
    // Draws lines first..last of the item from y down; returns the y below it.
    virtual int Draw(platform::DrawDevice& canvas, const TPrintListItem& item, int loadNr, int first,
                     int last, int left, int right, int bodyTop, int bodyBottom, int y) = 0;
};
// Null restores the program's list tables.
void ReportSetLists(std::unique_ptr<IReportLists> lists);
IReportLists* ReportLists();

// The results a list job prints, asked for after the last place where its selection can change.
class IReportResults {
public:
    virtual ~IReportResults() = default;
    // True when the print list needs no results or they are current (calculated first when
    // needed); false, after telling the user why, when they cannot be had.
    virtual bool ListResultsReady() = 0;
};
// The program's results (null: the lists print what the project holds).
void ReportSetResults(IReportResults* results);
IReportResults* ReportResults();

// What the print dialog answered for a list or text job.
struct TReportPrintChoice {
    bool bPageSelection = false;
    int nPageFrom = 1;
    int nPageTo = 1;
};
// The print dialog of a job (type, page count); false when cancelled. Null: print all pages.
using TReportPrintDialog = std::function<bool(int reportType, TReportPrintChoice& choice)>;
void ReportSetPrintDialog(TReportPrintDialog dialog);
// The preview of a list or text job; answers whether the user asked to print. Null: no preview.
using TReportPreview = std::function<bool()>;
void ReportSetPreview(TReportPreview preview);

// A canvas that measures text as the printer does (fonts sized at its resolution); null without
// a printer.
std::unique_ptr<platform::DrawDevice> ReportMeasureDevice();
// Shows the current job in the preview window; true when the user asked to print.
bool ReportShowPreviewWindow();
// Makes the preview window the preview of drawing jobs.
void ReportUsePreviewWindow();

// Runs a preview (mode 1) or print (mode 2) job of type 1 (lines) or 2 (print list). False when
// nothing was printed.
bool Report(int reportType, int mode, const QStringList* lines);
int GetPrinterSettingsForReportType(int reportType);
void ReportSetFont(const QFont* font);
// The font at its point size for the job's resolution.
void ReportChangeFont(platform::DrawDevice& canvas, const QFont& font);

// Client area and body of the current type's page setup, bands measured on the canvas.
void ReportCalcListMargins(platform::DrawDevice& canvas);
void ReportPreProcessPrintList();
// Paginates the current job on the canvas; true when there is something to print.
bool ReportCalcPageBreaks(platform::DrawDevice& canvas);
// Draws page pageNr (1-based) of the current job.
void ReportPage(platform::DrawDevice& canvas, int pageNr);
// Margin guides of a list or text page (printable-area coordinates).
void ReportListPageMargins(platform::DrawDevice& canvas, bool frameOnly);
int ReportGetNumPages();
// Pages the job prints: all, or the chosen range clamped to the job.
void ReportPrintRange(const TReportPrintChoice& choice, int numPages, int& from, int& to);
// Lays out the job for the current printer at its resolution (for the preview); true when there
// is something to show.
bool ReportPreviewReset(platform::DrawDevice& measure);

// Header (band 1) and footer (band 2).
int ReportHeaderHeight(platform::DrawDevice& canvas, int band);
void ReportHeader(platform::DrawDevice& canvas, int band, int pageNr);
void ReportChangeHeaderFont(platform::DrawDevice& canvas, int band, int element);
// A settings font as a Qt font of this point size.
QFont ReportQFont(const TOswFont& font, int points);
// Point size of a band element: base size times 0.7, 1.0 or 1.5, rounded halves to even.
int ReportHeaderElementSize(int baseSize, int sizeCode);
// The text of a content kind on page pageNr.
QString ReportHeaderText(int band, int kind, int pageNr);
// y of the rule lines for a rule code (2 thin, 3 thick, 4 double) at yr; empty for none.
std::vector<int> ReportRuleLines(int code, int yr, int thick);
