// The report renderer: lays the report model out on the report canvas page by page (page
// frame with header and footer lines, front page, numbered headings, tables with merged
// header cells, text, rich text and pictures, the closing line) and records the pages.
#pragma once

#include "reports/engine/ReportCanvas.h"
#include "reports/framework/TKvReportFormat.h"
#include "reports/framework/TKvReportSection.h"
#include "reports/framework/TKvReportSettings.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;
class TKvProjectSettings;
class TKvReportDataModule;

enum THeaderFooterLineType { hlNone = 0, hlSingle = 1, hlDouble = 2, hlThick = 3 };

// One inline style code of a line: its index in the code table and the 1-based position in
// the text without codes before which it stood.
struct TReportStyleCodeInfo {
    int Code = 0;
    int Pos = 0;
};

// "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<s>", "</s>", in this order.
extern const QStringList kReportStyleCodes;

inline constexpr double MM2Inch = 0.039370079;
inline double Inch2MM(double inch) { return inch / MM2Inch; }

// Content events; sender is the renderer.
using TInitSectionEvent = std::function<void(TKvReportDataModule&, TKvReportSection&, int& rowCount)>;
using TInitTableOfContentsEvent = std::function<void(TKvReportDataModule&, int& rowCount)>;
using THeaderContentEvent = std::function<void(TKvReportDataModule&, TKvReportSection&, QStringList& lines)>;
using TRowContentEvent =
    std::function<void(TKvReportDataModule&, TKvReportSection&, bool& valid, int row, QStringList& lines)>;
using TRichTextContentEvent =
    std::function<void(TKvReportDataModule&, TKvReportSection&, bool& valid, int row, QString& text)>;
using TGraphicContentEvent = std::function<void(TKvReportDataModule&, TKvReportSection&, bool& valid, QImage& picture)>;
using TFrontPageExtraEvent = std::function<void(TKvReportDataModule&, QStringList& lines)>;
using TReportNotifyEvent = std::function<void(TKvReportDataModule&)>;

class TKvReportDataModule {
public:
    TKvReportDataModule();
    ~TKvReportDataModule();
    TKvReportDataModule(const TKvReportDataModule&) = delete;
    TKvReportDataModule& operator=(const TKvReportDataModule&) = delete;

    // The text metrics of the canvas (the Liberation fonts unless set); not owned.
    void SetMeasurer(const report::TextMeasurer* measurer);
    // Clock of the date and time placeholders and the front page.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    // Preparation of one run: title, page size, logo, page numbers, and, when the attached
    // settings want page numbers on the contents page, a first pass that records each
    // section's page. The pages take the current printer's paper (page layout 2's without a
    // printer), turned to page layout 2's orientation.
    void Initialize();
    // Lays the report out on this paper (mm, either way round; turned as in Initialize) from now
    // on; the contents page's page numbers are recorded again when the paper changes them.
    void UsePaper(double widthMM, double heightMM);
    // Completion: frees the logo and fires OnReportGenerated if it has not fired.
    void Finalize();
    // Renders the report (front page, then the selected sections) into display lists.
    report::DisplayDocument RenderReport();
    // Runs the report as RenderReport does, content events and OnOutputLine included, with the
    // pages breaking where they would, but draws nothing.
    void FollowReport();
    // The print dialog, then the pages in the chosen range on the printer, laid out on the paper
    // chosen there; false when there is no printer or the dialog was cancelled. A failed print
    // throws EReportError.
    bool ReportPrint(QWidget* parent = nullptr);
    void ConnectDuplexPrinting(QPrinter& printer) const;
    bool IsDuplexBackpage(int pageNumber) const { return IsDuplexPrinting && pageNumber % 2 == 0; }
    void DoReportGenerated();

    int BoxLineSetting(int value) const { return BoxLinesEnabled ? value : 0; }
    int ShadeSetting(int value) const { return ShadingEnabled ? value : 0; }

    // Layout helpers (pure; public for the report sources and tests).
    static void LineParser(const QString& line, QString& left, QString& centre, QString& right);
    QString LineInsertAllCodes(const QString& part) const;
    static int FindNextReportFontStyleCode(QString& text, QString& part);
    static void SaveReportStyleCodes(QString& text, std::vector<TReportStyleCodeInfo>& codes);
    static void RestoreReportStyleCodes(QString& text, const std::vector<TReportStyleCodeInfo>& codes);
    // Shortens each cell that does not fit its column to what fits before "..." (measured in
    // the canvas's current font), keeping its style codes.
    void TruncateColumnContent(const QString& formatId, QString& line) const;
    static void CalculatePictureProportionalSize(double& width, double& height, double pictureHeight,
                                                 double pictureWidth);
    // The temporary format of header line row of rowCount: one column per header cell.
    void CustomizeHeaderFormat(int row, int rowCount, const TKvReportFormat& format, TKvReportFormat& out) const;

    // State and settings (millimetres unless named otherwise).
    bool IsReportView = false;
    TPDFPictureQuality PDFPictureQuality = pqHigh;
    int PDFImageQuality = 100;
    int PDFImageResolution = 300;
    QString ReportTitle1, ReportTitle2;
    QString CalculationDateString, CalculationTimeString;
    TKvReportSectionList* ReportSectionList = nullptr;
    TKvReportFormatList* ReportFormatList = nullptr;
    TKvReportSettings* ReportSettings = nullptr;
    QString DevelopmentCompany;
    double LeftMargin = 20, RightMargin = 10, TopMargin = 15, BottomMargin = 15;
    double LeftRim = 5, TopRim = 5;
    double PageWidth = 210, PageHeight = 297;
    bool IsDuplexPrinting = false;
    double PageHeaderHeight = 10, PageFooterHeight = 10;
    bool NumberingOn = true;
    THeaderFooterLineType PageHeaderLine = hlNone, PageFooterLine = hlNone;
    QStringList PageHeaderText, PageFooterText;
    bool PageHeaderEnabled = true, PageFooterEnabled = true;
    bool PageExtentsEnabled = false;
    bool BoxLinesEnabled = true, ShadingEnabled = true;
    int StartPageNr = 1;
    bool PrintFrontPage = true;
    bool ChaptersOnNewPage = true;
    report::FontSpec FontFrontPageLarge, FontFrontPageNormal, FontLevel1, FontLevel2, FontLevel3, FontContent,
        FontPageHeader, FontPageFooter;
    bool SaveInPreviewAllowed = true, SaveInPreviewOnlyPDF = false, PrintInPreviewAllowed = true;
    bool NewLineAfterSectionTitle = false;
    TKvProjectSettings* ProjectSettings = nullptr;  // project texts of the front page; not owned
    bool TruncateColumnContentEnabled = true;
    QImage LogoImage;  // the company logo, used when the company data say one is available

    TInitSectionEvent OnInitSection;
    TInitTableOfContentsEvent OnInitTableOfContents;
    THeaderContentEvent OnHeaderContent;
    TRowContentEvent OnRowContent;
    TRichTextContentEvent OnRichTextContent;
    TGraphicContentEvent OnGraphicContent;
    TFrontPageExtraEvent OnFrontPageExtra;
    TReportNotifyEvent OnReportGenerated;
    // Each content line as rendered: section headings, table header lines, rows.
    std::function<void(const QString& line)> OnOutputLine;

    // Values of the last run.
    int PageNr() const { return FPageNr; }
    double PageBodyWidthInch() const { return FPageBodyWidthInch; }
    double PageBodyHeightInch() const { return FPageBodyHeightInch; }
    double CurrentMarginLeft() const { return FCurrentMarginLeft; }
    double CurrentMarginRight() const { return FCurrentMarginRight; }
    bool IsReportGeneratedEventFired() const { return FIsReportGeneratedEventFired; }
    const QString& RunningNumbering() const { return FNumbering.Text(); }
    const QString& JobTitle() const { return FJobTitle; }

    // Header and footer band heights from the line counts and the canvas line height; margins.
    void DeterminePageMargins(report::ReportCanvas& canvas);
    // Sizes the columns of a table format to its content lines: a column of numbers widens
    // until every number fits whole, and when the table then reaches past the page body its
    // text columns give up room (first down to their own texts, then further). A table that
    // fits as it is keeps the format's own widths.
    void FitTableColumns(const QString& formatId, const QStringList& lines);

private:
    report::DisplayDocument RunPass(bool draw);
    void DetermineReportPrinterMargins();
    void PageStart();
    void PrintHeaderFooterLines(const QStringList& lines, bool header);
    void HeaderFooterLine(THeaderFooterLineType type, double y);
    void PrintLogo(report::TPrintJustify justify, double height, double bottom, double anchorX);
    void PrintFrontPageShell();
    void ReportShell();
    void PrepareRows(TKvReportSection& section);
    void PrintSection(TKvReportSection& section);
    void PrintSectionTitle(TKvReportSection& section);
    void PrintSectionHeader(TKvReportSection& section);
    void InitSectionBodyFormat(TKvReportSection& section);
    void PrintTableHeader(TKvReportSection& section);
    void SetTabsToFormat(const TKvReportFormat& format, int row, bool header, int boxLines);
    void PrintFormatted(const QString& text);
    QStringList FetchRows(TKvReportSection& section, int row);
    void PrintRow(TKvReportSection& section, int row);
    void ReportEnd();
    bool FetchPicture(TKvReportSection& section, QImage& picture);
    void PictureBox(TKvReportSection& section, const QImage& picture, double& width, double& height) const;
    void SaveFontSlots();
    void RecordSectionPages();
    TKvProjectSettings& Project() const;

    const report::TextMeasurer* FMeasurer = nullptr;
    // FMeasurer with the widths of this renderer's runs remembered.
    std::unique_ptr<report::CachingTextMeasurer> FCachedMeasurer;
    report::ReportCanvas* FCanvas = nullptr;  // the canvas of the running pass
    bool FIsReportGeneratedEventFired = false;
    TKvReportSection* FCurrentSection = nullptr;
    int FCurrentDetail = 0;
    int FMaxDetailCount = 0;
    double FCurrentMarginLeft = 0, FCurrentMarginRight = 0;  // inch
    double FEngineLeft = 0, FEngineRight = 0, FEngineTop = 0, FEngineBottom = 0;  // inch
    double FPageBodyWidthInch = 0, FPageBodyHeightInch = 0;
    int FPageNr = 1;
    QImage FLogoBitMap;
    bool FPrintingTableContent = false;
    bool FInReportShell = false;
    TKvReportSectionNumbering FNumbering;
    QString FJobTitle;
    std::map<QString, std::vector<double>> FFormatWidths;  // each fitted format's own widths (mm)
    double FNeedBodyWidthMM = 0;  // body width that the pass's widest table of numbers needed (mm)
};

// The time of day in the locale's long form, without a time zone.
QString ReportTimeText(const QLocale& locale, const QTime& time);

// Two-sided printing on the printer as the report was laid out for it (back pages mirrored).
void ConnectDuplexPrinting(QPrinter& printer, bool duplex);

// Prints the pages (the printer's chosen range) and says where a print to a file went; a file
// is put in place only when complete. A failure throws EReportError with its message.
void PrintReportDocument(QPrinter& printer, const report::DisplayDocument& document, const QString& replaced,
                         QWidget* parent);


// Product name, "product version" and the work file's basis name shortened to maxLength, as
// the front page, the header and footer placeholders and the job title print them.
QString ReportProductName();
QString ReportProductVersion();
QString ReportBasisFileName(int maxLength);
