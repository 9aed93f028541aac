// The report renderer: state, runs, printing and the page frame (header, footer, logo, rules).
#include "reports/framework/TKvReportDataModule.h"

#include "library/TKvCompanyData.h"
#include "library/TKvGlobals.h"
#include "library/TKvProjectSettings.h"
#include "library/base/KvFileUtils.h"
#include "library/gui/KvWinUtils.h"
#include "platform/gui/Printers.h"
#include "reports/framework/ReportErrors.h"
#include "reports/engine/ReportPainter.h"

#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

using namespace report;

namespace {

FontSpec Arial(double size, bool bold)
{
    FontSpec f;
    f.name = QStringLiteral("Arial");
    f.sizePt = size;
    f.bold = bold;
    return f;
}

// Made at the first call and kept until the program ends, so modules may hold its address for as
// long as they live.
const LiberationTextMeasurer& DefaultMeasurer()
{
    static const LiberationTextMeasurer measurer;
    return measurer;
}

}  // namespace

QString ReportProductName()
{
    return QString::fromStdString(KvVersionInfo ? KvVersionInfo->GetProductName() : TKvVersionInfo().GetProductName());
}

QString ReportProductVersion()
{
    return QString::fromStdString(KvVersionInfo ? KvVersionInfo->GetVersion() : TKvVersionInfo().GetVersion());
}

QString ReportBasisFileName(int maxLength)
{
    return QString::fromStdString(FileNameShorten(KvGlobals ? KvGlobals->GetBasisFileName() : std::string(), maxLength));
}

// FCachedMeasurer is built from *FMeasurer, so FMeasurer has to be declared before it in the
// class: members are initialised in the order of declaration, not of this list.
TKvReportDataModule::TKvReportDataModule()
    : FontFrontPageLarge(Arial(12, true)), FontFrontPageNormal(Arial(9, false)), FontLevel1(Arial(12, true)),
      FontLevel2(Arial(10, true)), FontLevel3(Arial(9, true)), FontContent(Arial(9, false)),
      FontPageHeader(Arial(9, true)), FontPageFooter(Arial(9, true)), FMeasurer(&DefaultMeasurer()),
      FCachedMeasurer(std::make_unique<CachingTextMeasurer>(*FMeasurer))
{
}

TKvReportDataModule::~TKvReportDataModule() = default;

// Null brings back the default measurer. The pointer is stored without taking ownership. The
// caching measurer is built anew so that no sizes from the previous measurer remain in use.
void TKvReportDataModule::SetMeasurer(const TextMeasurer* measurer)
{
    FMeasurer = measurer ? measurer : &DefaultMeasurer();
    FCachedMeasurer = std::make_unique<CachingTextMeasurer>(*FMeasurer);
}

TKvProjectSettings& TKvReportDataModule::Project() const
{
    return ProjectSettings ? *ProjectSettings : KvProjectSettings();
}

void TKvReportDataModule::Initialize()
{
    FIsReportGeneratedEventFired = false;
    IsReportView = false;
    FJobTitle = ReportProductName() + QStringLiteral(" Report of ") + ReportBasisFileName(40);
    // The paper the report is printed on, turned to the orientation of page layout 2.
    const QPageSize paper = platform::printerPageSize();
    // Without a valid printer paper the size comes from page layout 2 of the project.
    const QSizeF mm = paper.isValid() ? paper.size(QPageSize::Millimeter)
                                      : QSizeF(Project().GetPageWidth(2), Project().GetPageHeight(2));
    const bool landscape = Project().GetPageOrientation(2) == 1;
    // Orders the two sides by orientation, whichever way the paper reports them: 210 x 297 mm in
    // landscape gives a width of 297 and a height of 210.
    PageWidth = landscape ? std::max(mm.width(), mm.height()) : std::min(mm.width(), mm.height());
    PageHeight = landscape ? std::min(mm.width(), mm.height()) : std::max(mm.width(), mm.height());
    FLogoBitMap = (KvCompanyData && KvCompanyData->LogoAvailable()) ? LogoImage : QImage();
    FPageNr = StartPageNr;
    FPrintingTableContent = false;
    FNumbering = TKvReportSectionNumbering();
    // Comes last because its pass lays out the report with the page size and job title set above.
    RecordSectionPages();
}

// A table of contents is printed before the sections it lists, so their page numbers must come
// from an earlier pass. That pass leaves the counters at the end of the report; they are put back
// for the next one. Without page numbers in the contents the extra pass is saved.
void TKvReportDataModule::RecordSectionPages()
{
    if (ReportSettings && ReportSettings->HasTOCPageNumbers) {
        RunPass(false);  // only to record each section's page
        FPageNr = StartPageNr;
        FPrintingTableContent = false;
        FNumbering = TKvReportSectionNumbering();
    }
}

void TKvReportDataModule::UsePaper(double widthMM, double heightMM)
{
    // Keeps the present orientation; a square page counts as portrait. With a landscape page of
    // 297 x 210, paper of 148 x 210 gives 210 x 148.
    const bool landscape = PageWidth > PageHeight;
    const double w = landscape ? std::max(widthMM, heightMM) : std::min(widthMM, heightMM);
    const double h = landscape ? std::min(widthMM, heightMM) : std::max(widthMM, heightMM);
    if (w == PageWidth && h == PageHeight)
        return;
    PageWidth = w;
    PageHeight = h;
    // Another size moves the page breaks, which makes the recorded section pages out of date.
    RecordSectionPages();
}

void TKvReportDataModule::Finalize()
{
    FLogoBitMap = QImage();
    // ReportPrint may have reported the finished report already; the flag keeps the event from
    // firing twice until Initialize resets it.
    if (!FIsReportGeneratedEventFired)
        DoReportGenerated();
}

void TKvReportDataModule::DoReportGenerated()
{
    // Set before the handler runs, so a handler that calls Finalize does not fire the event again.
    FIsReportGeneratedEventFired = true;
    if (OnReportGenerated)
        OnReportGenerated(*this);
}

DisplayDocument TKvReportDataModule::RenderReport()
{
    DisplayDocument document = RunPass(true);
    // A report wider than its paper (a table of numbers wider than a small page's body) is laid
    // out on proportionally larger paper and then made smaller to the paper: nothing is cut off.
    struct Frame {
        double width, height, left, right, top, bottom, leftRim, topRim;
    };
    // Taken after the first pass, because DeterminePageMargins may have changed the margins. All
    // later sizes are worked out from these values, and they are put back at the end.
    const Frame paper{PageWidth, PageHeight, LeftMargin, RightMargin, TopMargin, BottomMargin, LeftRim, TopRim};
    double scale = 1;
    // A wider page can break lines and pages differently and so change the width needed, hence the
    // repeat. After four enlargements the last layout is taken as it is.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Back pages swap their margins, so the body may begin at either margin; the smaller one
        // is the leftmost start. In the same way the limit on the right is the page width less the
        // smaller margin.
        const double start = std::min(LeftMargin, RightMargin + LeftRim) * MM2Inch;
        const double limit = (PageWidth - std::min(LeftMargin, RightMargin)) * MM2Inch;
        const double right = textRight(document);
        // Done when both the text and the body width asked for in FNeedBodyWidthMM fit, with a
        // tolerance for rounding. Without any width to divide by, enlarging is not tried.
        const double body = FPageBodyWidthInch;
        if ((right <= limit + 1e-6 && FNeedBodyWidthMM * MM2Inch <= body + 1e-6) || limit <= start || body <= 0)
            break;
        // The larger of the two shortages decides. With start 0.5, limit 7.5 and text up to 9.0
        // inch, the ratio is 8.5 / 7 = 1.214, and the extra thousandth makes it 1.2155 so that
        // rounding does not leave it just too narrow. The factor multiplies the earlier ones,
        // which is why the sizes below start from paper.
        scale *= std::max((right - start) / (limit - start), FNeedBodyWidthMM * MM2Inch / body) * 1.001;
        PageWidth = paper.width * scale, PageHeight = paper.height * scale;
        LeftMargin = paper.left * scale, RightMargin = paper.right * scale;
        TopMargin = paper.top * scale, BottomMargin = paper.bottom * scale;
        LeftRim = paper.leftRim * scale, TopRim = paper.topRim * scale;
        // The larger paper moves page breaks, so the section pages are recorded again before the
        // pass that draws them.
        RecordSectionPages();
        document = RunPass(true);
    }
    // The members get their real sizes back, and the finished pages are shrunk by the same factor.
    // Text thus comes out smaller by that factor too, as the fonts were not enlarged with the
    // paper.
    if (scale != 1) {
        PageWidth = paper.width, PageHeight = paper.height;
        LeftMargin = paper.left, RightMargin = paper.right, TopMargin = paper.top, BottomMargin = paper.bottom;
        LeftRim = paper.leftRim, TopRim = paper.topRim;
        scaleDocument(document, 1 / scale);
    }
    return document;
}

void TKvReportDataModule::FollowReport()
{
    // Runs through the report without drawing and drops the document; what remains is the state
    // that the pass leaves in the members.
    RunPass(false);
}

DisplayDocument TKvReportDataModule::RunPass(bool draw)
{
    ReportCanvas canvas(*FCachedMeasurer);
    // Its destructor also runs when a section throws, so FCanvas does not keep the address of the
    // local canvas. Being declared after the canvas, it is destroyed before it.
    struct Reset {
        TKvReportDataModule& m;
        ~Reset()
        {
            m.FCanvas = nullptr;
            m.FInReportShell = false;
            m.FCurrentSection = nullptr;
        }
    } reset{*this};
    FCanvas = &canvas;
    canvas.SetDrawing(draw);
    canvas.SetTitle(FJobTitle);
    canvas.SetPageSize(PageWidth * MM2Inch, PageHeight * MM2Inch);
    // PageStart returns at once while FInReportShell is false, so pages begun before the report
    // shell get no header or footer.
    canvas.OnNewPage = [this] { PageStart(); };
    // The font must be set before DeterminePageMargins, which derives the header and footer
    // heights from the canvas's line height.
    canvas.SetFont(FontContent);
    // Every pass starts from the same numbers; otherwise the pass that records section pages and
    // the one that draws would number them differently.
    FPageNr = StartPageNr;
    FPrintingTableContent = false;
    FNumbering = TKvReportSectionNumbering();
    FInReportShell = false;
    FNeedBodyWidthMM = 0;
    DeterminePageMargins(canvas);
    if (PrintFrontPage)
        PrintFrontPageShell();
    ReportShell();
    return canvas.TakeDocument();
}

bool TKvReportDataModule::ReportPrint(QWidget* parent)
{
    QString replaced;
    std::unique_ptr<QPrinter> printer = platform::createPrinter({}, &replaced);
    // False means that nothing was printed: there is no printer, or the user cancelled the dialog.
    if (!printer)
        return false;
    printer->setFromTo(1, 9999);
    printer->setCopyCount(1);
    if (!platform::execPrintDialog(*printer, parent))
        return false;
    // Set after the dialog, so IsDuplexPrinting decides and not the choice made there.
    ConnectDuplexPrinting(*printer);
    printer->setDocName(FJobTitle);
    // The dialog may have changed the paper since Initialize. UsePaper has to come before
    // RenderReport so that the report is laid out for the paper it goes to.
    const QSizeF paper = printer->pageLayout().pageSize().size(QPageSize::Millimeter);
    UsePaper(paper.width(), paper.height());
    const DisplayDocument document = RenderReport();
    // Throws when printing fails, in which case the event below is not fired.
    PrintReportDocument(*printer, document, replaced, parent);
    if (!FIsReportGeneratedEventFired)
        DoReportGenerated();
    return true;
}

QString ReportTimeText(const QLocale& locale, const QTime& time)
{
    // A QTime has no time zone, so the "t" letters are taken out with the blanks before them:
    // "HH:mm:ss t" becomes "HH:mm:ss". Trimming covers formats that begin with the zone.
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return locale.toString(time, format.trimmed());
}

void PrintReportDocument(QPrinter& printer, const DisplayDocument& document, const QString& replaced, QWidget* parent)
{
    platform::PrintOutput output(printer, replaced);
    // The result of printing goes through finish, which has the last word on success. Output
    // without a file name gets the general message, output to a file its own failure text; the
    // user is told of a written file only after success.
    if (!output.finish(printDocument(printer, document)))
        throw EReportError(output.fileName().isEmpty() ? QStringLiteral("Afdrukopdracht niet uitgevoerd")
                                                       : output.failureText());
    output.tellWritten(parent);
}

void ConnectDuplexPrinting(QPrinter& printer, bool duplex)
{
    // Long side means that the sheets turn like the pages of a book.
    printer.setDuplex(duplex ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
}

// The method's name hides the free function, so the call needs the leading "::"; without it the
// name would mean this method.
void TKvReportDataModule::ConnectDuplexPrinting(QPrinter& printer) const
{
    ::ConnectDuplexPrinting(printer, IsDuplexPrinting);
}

void TKvReportDataModule::DeterminePageMargins(ReportCanvas& canvas)
{
    // The canvas measures in inches, the page settings are in millimetres.
    const double lineHeightMM = canvas.LineHeight() * 25.4;
    // An enabled header takes at least 10 mm: with lines of 4 mm, two lines give 10 and three give
    // 12. The footer has no such minimum.
    PageHeaderHeight = PageHeaderEnabled ? std::max(10.0, PageHeaderText.size() * lineHeightMM) : 0.0;
    PageFooterHeight = PageFooterEnabled ? PageFooterText.size() * lineHeightMM : 0.0;
    if (IsReportView) {
        // The view shows no header or footer, yet the body must keep its height so that pages
        // break as on paper. What the top loses goes to the bottom: margins of 10 and 10 with a
        // header of 10 and a footer of 8 take 38 mm, and become 4 and 34. Another pass changes
        // nothing, since the top is then 4 and both bands are 0.
        const double oldTop = TopMargin;
        TopMargin = 4;
        BottomMargin = BottomMargin + oldTop + PageHeaderHeight + PageFooterHeight - 4;
        PageHeaderEnabled = false;
        PageFooterEnabled = false;
        PageHeaderHeight = 0;
        PageFooterHeight = 0;
    }
    DetermineReportPrinterMargins();
}

void TKvReportDataModule::DetermineReportPrinterMargins()
{
    FEngineLeft = LeftMargin * MM2Inch;
    FEngineRight = (RightMargin + LeftRim) * MM2Inch;
    FEngineTop = (TopMargin + PageHeaderHeight + TopRim) * MM2Inch;
    FEngineBottom = (BottomMargin + PageFooterHeight) * MM2Inch;
    const double pageW = PageWidth * MM2Inch, pageH = PageHeight * MM2Inch;
    // The body is what the margins leave: a 210 mm page with 20 and 10 mm at its sides has 180 mm,
    // about 7.09 inch. Swapping the sides on back pages does not change this width.
    FPageBodyWidthInch = pageW - FEngineLeft - FEngineRight;
    FPageBodyHeightInch = pageH - FEngineTop - FEngineBottom;
    FCurrentMarginLeft = FEngineLeft;
    FCurrentMarginRight = FEngineRight;
    // Outside a pass there is no canvas, and only the members are updated.
    if (FCanvas)
        FCanvas->SetMargins(FEngineLeft, FEngineTop, FEngineRight, FEngineBottom);
}

void TKvReportDataModule::SaveFontSlots()
{
    ReportCanvas& c = *FCanvas;
    const FontSpec fonts[] = {FontLevel1, FontLevel2, FontLevel3, FontContent, FontPageHeader, FontPageFooter};
    // Slots 3 to 5 hold the three heading levels, 6 the content font, 7 the page header and 8 the
    // page footer. PageStart and PrintHeaderFooterLines restore them by these numbers, so the
    // order of the array must not change. The footer font is the current one afterwards.
    for (int i = 0; i < 6; ++i) {
        c.SetFont(fonts[i]);
        c.SaveFont(3 + i);
    }
}

// Page start of the report's pages: page number, duplex margins, extents, header and footer,
// the position at the top of the body and a repeated table header.
void TKvReportDataModule::PageStart()
{
    if (!FInReportShell)
        return;
    ReportCanvas& c = *FCanvas;
    // The canvas counts from 1: its page 1 with StartPageNr 5 is page 5. The number must be known
    // before the duplex test and the %PAGE% code below use it.
    FPageNr = c.CurrentPage() + StartPageNr - 1;
    if (IsDuplexBackpage(FPageNr)) {
        FCurrentMarginLeft = FEngineRight;
        FCurrentMarginRight = FEngineLeft;
    } else {
        FCurrentMarginLeft = FEngineLeft;
        FCurrentMarginRight = FEngineRight;
    }
    // The margins go to the canvas before the section's top and bottom are asked for, as the
    // frames and lines below are placed by them.
    c.SetMargins(FCurrentMarginLeft, FEngineTop, FCurrentMarginRight, FEngineBottom);
    const double top = c.SectionTop(), bottom = c.SectionBottom();
    // Frames the body, the header band above it and the footer band below it.
    if (PageExtentsEnabled) {
        c.Rectangle(FCurrentMarginLeft, top, FPageBodyWidthInch, FPageBodyHeightInch);
        c.Rectangle(FCurrentMarginLeft, top - PageHeaderHeight * MM2Inch, FPageBodyWidthInch, PageHeaderHeight * MM2Inch);
        c.Rectangle(FCurrentMarginLeft, bottom, FPageBodyWidthInch, PageFooterHeight * MM2Inch);
    }
    if (PageHeaderEnabled)
        PrintHeaderFooterLines(PageHeaderText, true);
    if (PageFooterEnabled)
        PrintHeaderFooterLines(PageFooterText, false);
    // Printing the header and footer has moved the position, so it is set back to the body before
    // the section goes on.
    c.GotoXY(FCurrentMarginLeft, top);
    c.NewLine();
    // A table that runs over the page end gets its header again; the body format is then set anew
    // for the rows that follow.
    if (FPrintingTableContent && FCurrentSection && FCurrentSection->DataType == sdTable) {
        PrintTableHeader(*FCurrentSection);
        InitSectionBodyFormat(*FCurrentSection);
    }
    // Slot 6 is the content font; the header and footer have left their own font set.
    c.RestoreFont(6);
}

void TKvReportDataModule::LineParser(const QString& line, QString& left, QString& centre, QString& right)
{
    QString rest = line;
    right.clear();
    centre.clear();
    // The line is cut from its end: "A@CB@RC" first gives right "C", then centre "B", and "A"
    // remains as left. "@C" has to stand before "@R"; after it, it stays in the right part as
    // plain text.
    const qsizetype r = rest.indexOf(QLatin1String("@R"));
    if (r >= 0) {
        right = rest.mid(r + 2);
        rest = rest.left(r);
    }
    const qsizetype c = rest.indexOf(QLatin1String("@C"));
    if (c >= 0) {
        centre = rest.mid(c + 2);
        rest = rest.left(c);
    }
    left = rest;
}

QString TKvReportDataModule::LineInsertAllCodes(const QString& part) const
{
    // Each value is made only when its placeholder is there (most cost a clock or a locale).
    std::optional<QDateTime> now;
    // Reads the clock once per call, so that the date and time in one part belong to the same
    // moment even around midnight.
    auto clock = [&]() -> const QDateTime& {
        if (!now)
            now = Now();
        return *now;
    };
    auto date = [&] { return QLocale::system().toString(clock().date(), QLocale::ShortFormat); };
    auto time = [&] { return ReportTimeText(QLocale::system(), clock().time()); };
    auto company = [] {
        QString name;
        if (KvCompanyData) {
            name = QString::fromStdString(KvCompanyData->CompanyName1());
            const QString second = QString::fromStdString(KvCompanyData->CompanyName2());
            // A blank second name adds nothing, so no loose blank follows the first one.
            if (!second.trimmed().isEmpty())
                name += QLatin1Char(' ') + second;
        }
        return name;
    };
    const TKvProjectSettings& project = Project();
    // The order counts: each code is replaced in the text that the earlier ones produced. A first
    // title that contains "%TITLE2%" is filled in further, while "%TITLE1%" inside the second
    // title stays as it is. "@@" comes last and so also turns a double "@" from an inserted value
    // into one.
    const std::pair<const char*, std::function<QString()>> codes[] = {
        {"%FILENAME%", [] { return ReportBasisFileName(40); }},
        {"%PROGRAM%", [] { return ReportProductName() + QLatin1Char(' ') + ReportProductVersion(); }},
        {"%PAGE%", [this] { return QString::number(FPageNr); }},
        {"%DATE%", date},
        {"%TIME%", time},
        {"%REPORTDATE%", [&project] { return project.GetReportDate(); }},
        {"%TITLE1%", [&project] { return project.ProjectTitle1; }},
        {"%TITLE2%", [&project] { return project.ProjectTitle2; }},
        {"%TITLE3%", [&project] { return project.ProjectTitle3; }},
        {"%NONE%", [] { return QString(); }},
        {"%DATETIME%", [&] { return date() + QLatin1Char(' ') + time(); }},
        {"%COMPANY%", company},
        {"@@", [] { return QStringLiteral("@"); }},
    };
    QString text = part;
    for (const auto& [code, value] : codes)
        if (text.contains(QLatin1String(code)))
            text.replace(QLatin1String(code), value());
    return text;
}

void TKvReportDataModule::PrintHeaderFooterLines(const QStringList& lines, bool header)
{
    ReportCanvas& c = *FCanvas;
    c.RestoreFont(header ? 7 : 8);
    // The y below is a baseline, so the three parts of a line stand level.
    c.SetFontAlign(ReportCanvas::FontAlign::Baseline);
    const double lh = c.LineHeight();
    const double top = c.SectionTop(), bottom = c.SectionBottom();
    const double bandHeight = (header ? PageHeaderHeight : PageFooterHeight) * MM2Inch;
    const int n = int(lines.size());
    // A pass that does not draw skips the texts, as they have no effect on the layout of the body.
    for (int i = 0; i < n && c.Drawing(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        QString parts[3];
        LineParser(lines[i], parts[0], parts[1], parts[2]);
        // On back pages the left and right parts change places, so that a page number at the outer
        // edge stays at the outer edge.
        if (IsDuplexBackpage(FPageNr))
            std::swap(parts[0], parts[2]);
        // Header lines are counted upwards from the body and footer lines downwards, each 0.1 inch
        // away from it. With lines of 0.15 and the body top at 1.0, three header lines stand at
        // 0.6, 0.75 and 0.9; with the body bottom at 10, the first two footer lines stand at 10.25
        // and 10.4.
        const double y = header ? top - lh * (n - 1 - i) - 0.1 : bottom + 0.1 + lh * i + lh;
        const TPrintJustify justify[3] = {pjLeft, pjCenter, pjRight};
        const double anchors[3] = {FCurrentMarginLeft, FCurrentMarginLeft + FPageBodyWidthInch / 2,
                                   FCurrentMarginLeft + FPageBodyWidthInch};
        for (int k = 0; k < 3; ++k) {
            // The logo must be the whole part; among other text the code is not recognised. It
            // fills the height of the band, and the part is then emptied so that the code is not
            // printed.
            if (parts[k] == QLatin1String("%LOGO%")) {
                PrintLogo(justify[k], bandHeight, header ? top : bottom + bandHeight, anchors[k]);
                parts[k].clear();
            }
            parts[k] = LineInsertAllCodes(parts[k]);
        }
        c.SetYPos(y);
        for (int k = 0; k < 3; ++k)
            if (!parts[k].isEmpty())
                c.PrintJustified(parts[k], FCurrentMarginLeft, FPageBodyWidthInch, justify[k]);
    }
    // The body text is placed by its top, so the alignment is put back.
    c.SetFontAlign(ReportCanvas::FontAlign::Top);
    // The rule runs along the edge of the body and is drawn even when all lines are blank.
    HeaderFooterLine(header ? PageHeaderLine : PageFooterLine, header ? top : bottom);
}

void TKvReportDataModule::HeaderFooterLine(THeaderFooterLineType type, double y)
{
    ReportCanvas& c = *FCanvas;
    const double x1 = FCurrentMarginLeft, x2 = FCurrentMarginLeft + FPageBodyWidthInch;
    switch (type) {
    case hlNone:
        break;
    case hlSingle:
        c.Line(x1, y, x2, y);
        break;
    case hlDouble:
        c.Line(x1, y, x2, y);
        c.Line(x1, y + 0.0196850395, x2, y + 0.0196850395);
        break;
    case hlThick: {
        // The pen belongs to the canvas and is shared with the rest of the page, so its width is
        // put back after the thick line.
        const double pen = c.PenWidth();
        c.SetPenWidth(pen * 4);
        c.Line(x1, y, x2, y);
        c.SetPenWidth(pen);
        break;
    }
    }
}

void TKvReportDataModule::PrintLogo(TPrintJustify justify, double height, double bottom, double anchorX)
{
    // Without a picture or a band height there is nothing to draw; the test also keeps the
    // division below from a zero height.
    if (FLogoBitMap.isNull() || FLogoBitMap.height() <= 0 || height <= 0)
        return;
    // The width follows from the picture's proportions: 300 x 100 pixels at a height of 0.4 inch
    // gives 1.2 inch. Centred on 4.0 it starts at 3.4, and right-aligned to 7.5 at 6.3.
    const double width = height * FLogoBitMap.width() / FLogoBitMap.height();
    double left = anchorX;
    if (justify == pjCenter)
        left = anchorX - width / 2;
    else if (justify == pjRight)
        left = anchorX - width;
    FCanvas->StretchDraw(left, bottom - height, width, height, FLogoBitMap);
}
