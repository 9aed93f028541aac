// Base of a report source: model, contents page and the frame of every output.
#include "reports/framework/TKvReportDumpFile.h"

#include "library/TKvProjectSettings.h"
#include "library/base/KvStrings.h"
#include "platform/gui/Printers.h"
#include "reports/framework/ReportErrors.h"
#include "reports/framework/ReportWaitCursor.h"
#include "reports/preview/TKvReportPreviewDlg.h"
#include "reports/preview/TKvReportSetupDlg.h"
#include "reports/preview/TKvReportViewForm.h"

#include <QHash>

// Runs one report output from building the model to freeing it. RunOutput is the frame:
// FullInitialize creates the renderer and the contents section, ReportMargins and ReportInit load
// the renderer with margins, titles, settings and callbacks, and then the passed operation runs
// between the renderer's own Initialize and Finalize. While it runs, the renderer asks for content
// through those callbacks, and the default handlers answer from the FSection buffers. ReportTOC
// takes a shorter path that leaves the model standing for its caller. A shared flag records
// whether OnReportGenerated has fired, so that the frame does not fire it twice.
TKvReportDumpFile::TKvReportDumpFile() = default;

TKvReportDumpFile::~TKvReportDumpFile()
{
    // The lists hold sections and formats created with new, and a ReportTOC model may still be
    // standing here.
    ClearModel();
}

void TKvReportDumpFile::ClearModel()
{
    FReportSectionList.FreeObjects();
    FReportFormatList.FreeObjects();
}

void TKvReportDumpFile::SetReportSettings(TKvReportSettings* settings)
{
    // Only the pointer is kept, so the settings must outlive their use here or be detached with a
    // null argument.
    FReportSettings = settings;
    FReportSectionList.SetSelectionList(settings ? &settings->SelectionList : nullptr);
}

int TKvReportDumpFile::GetPageNrOfSection(const QString& sectionId) const
{
    // Page numbers live in the sections, which Finalize frees. Ask while the model still stands,
    // for instance in the rendered callback of ReportRender.
    const TKvReportSection* section = FReportSectionList.ReportSectionOnId(sectionId);
    return section ? section->PageNr : 1;
}

void TKvReportDumpFile::DoBeforeInitialize()
{
    if (OnBeforeInitialize)
        OnBeforeInitialize(*this);
}

void TKvReportDumpFile::DoAfterInitialize()
{
    if (OnAfterInitialize)
        OnAfterInitialize(*this);
}

void TKvReportDumpFile::DoReportGenerated()
{
    // Set before the handler is called, so a handler that throws during the run is not called a
    // second time by RunOutput's failure path.
    FIsReportGeneratedEventFired = true;
    if (OnReportGenerated)
        OnReportGenerated(*this);
}

void TKvReportDumpFile::HandleReportGenerated(TKvReportDataModule&)
{
    DoReportGenerated();
}

void TKvReportDumpFile::Initialize()
{
    FIsReportGeneratedEventFired = false;
    FReportDataModule = std::make_unique<TKvReportDataModule>();
    FReportDataModule->SetMeasurer(FMeasurer);
    QString company;
    // Virtual, so a derived report can put another name in the header data.
    DevelopmentCompany(company);
    FReportDataModule->DevelopmentCompany = company;
    // Routes the renderer's own event through DoReportGenerated, which sets the flag that
    // RunOutput tests at its end.
    FReportDataModule->OnReportGenerated = [this](TKvReportDataModule& sender) { HandleReportGenerated(sender); };
    ClearModel();
    // Writes into the renderer, so it has to follow the renderer's creation above.
    InitHeaderAndFooter();

    // Asked for before the section is added, while the list is still empty, so the contents page
    // gets the first level 1 number.
    const QString number = FReportSectionList.NextNumberingText(1);
    auto* contents = new TKvReportSection();
    // Added right after creation: from here on ClearModel frees it, even if a later step throws.
    FReportSectionList.Add(contents);
    contents->Id = kTableOfContentsId;
    contents->Title = QString::fromStdString(SLOutput(tslTableOfContents));
    contents->DataType = sdText;
    contents->Numbering().SetText(number);
    contents->FormatId = kTableOfContentsFormatId;
    contents->IsTableOfContents = true;

    auto* format = new TKvReportFormat();
    FReportFormatList.Add(format);
    format->Id = kTableOfContentsFormatId;
    format->HeaderBoxed = false;
    format->RowBoxed = false;
    // The two tab columns match the rows of InitTableOfContents: a leading tab with number and
    // title, then a second tab with the page, aligned right.
    format->AddTabFormat(2.0, 150.0, 2.0, pjLeft, pjLeft, 0, 0);
    format->AddTabFormat(kTabPositionAfterPrevious, 20.0, 2.0, pjRight, pjRight, 0, 0);
}

void TKvReportDumpFile::Finalize()
{
    ClearModel();
    if (FReportSettings && FReportDataModule) {
        FReportSettings->PDFPictureQuality = FReportDataModule->PDFPictureQuality;
        FReportSettings->PDFImageQuality = FReportDataModule->PDFImageQuality;
        FReportSettings->PDFImageResolution = FReportDataModule->PDFImageResolution;
    }
    FReportDataModule.reset();
}

// The default leaves the row count as the renderer passed it in.
void TKvReportDumpFile::InitSection(TKvReportDataModule&, TKvReportSection&, int&) {}

void TKvReportDumpFile::HeaderContent(TKvReportDataModule&, TKvReportSection&, QStringList& lines)
{
    lines = FSectionHeader;
}

void TKvReportDumpFile::GraphicContent(TKvReportDataModule&, TKvReportSection&, bool& valid, QImage& picture)
{
    // The handlers only ever clear valid and never set it, so the caller has to pass it in as
    // true.
    picture = FSectionPicture;
    if (picture.isNull())
        valid = false;
}

void TKvReportDumpFile::RowContent(TKvReportDataModule&, TKvReportSection&, bool& valid, int row, QStringList& lines)
{
    // Rows count from zero: with three buffered rows, 0 to 2 are answered and row 3 clears valid.
    // The line is appended, whereas HeaderContent replaces the whole list.
    if (row >= 0 && row < FSectionContent.size())
        lines.append(FSectionContent[row]);
    else
        valid = false;
}

void TKvReportDumpFile::RichTextContent(TKvReportDataModule&, TKvReportSection&, bool& valid, int row, QString& text)
{
    if (row >= 0 && row < FSectionRichTextContent.size())
        text = FSectionRichTextContent[row];
    else
        valid = false;
}

void TKvReportDumpFile::HandleFrontPageExtra(TKvReportDataModule&, QStringList& lines)
{
    lines = FFrontPageExtra;
}

void TKvReportDumpFile::InitTableOfContents(TKvReportDataModule&, int& rowCount)
{
    // These buffers also serve the ordinary sections, so rows left by another section must go
    // before the contents rows are built.
    FSectionHeader.clear();
    FSectionContent.clear();
    // An empty selection lists every section; the settings' selection itself stays empty, so
    // sections added later are still reported.
    QStringList ids = FReportSettings ? FReportSettings->SelectionList : QStringList();
    if (ids.isEmpty())
        for (int i = 0; i < FReportSectionList.Count(); ++i)
            ids.append(FReportSectionList.ReportSection(i)->Id);
    const bool withPages = FReportSettings && FReportSettings->HasTOCPageNumbers;
    // The first section of each identifier, as ReportSectionOnId finds it, for all at once.
    QHash<QString, const TKvReportSection*> byId;
    // Walks backwards because insert replaces an earlier entry: if sections 0 and 3 share an
    // identifier, 3 goes in first and 0 then overwrites it.
    for (int i = FReportSectionList.Count() - 1; i >= 0; --i)
        byId.insert(FReportSectionList.ReportSection(i)->Id.toCaseFolded(), FReportSectionList.ReportSection(i));
    QString running = QStringLiteral("0");
    for (const QString& id : ids) {
        const TKvReportSection* section = byId.value(id.toCaseFolded());
        // Unknown identifiers and untitled sections are skipped before the number advances, so
        // they leave no gap in the numbering.
        if (!section || section->Title.isEmpty())
            continue;
        // The lower bound also keeps the indent below from going negative.
        const int level = std::clamp(section->Numbering().GetLevel(), 1, TKvReportSectionNumbering::kMaxLevel);
        running = TKvReportSectionNumbering::NextNumberingText(running, level);
        const QString page = withPages ? QString::number(section->PageNr) : QString();
        // A level 2 section gets four spaces after the tab, a level 3 section eight. The second
        // tab is written even without a page number, so each row keeps both columns.
        FSectionContent.append(QLatin1Char('\t') + QString((level - 1) * 4, QLatin1Char(' ')) + running +
                               QLatin1Char(' ') + section->Title + QLatin1Char('\t') + page);
    }
    rowCount = int(FSectionContent.size());
}

void TKvReportDumpFile::ReportMargins()
{
    const TKvProjectSettings& project = KvProjectSettings();
    FReportDataModule->TopMargin = project.GetPageMarginTop(2);
    FReportDataModule->BottomMargin = project.GetPageMarginBottom(2);
    FReportDataModule->LeftMargin = project.GetPageMarginLeft(2);
    FReportDataModule->RightMargin = project.GetPageMarginRight(2);
}

void TKvReportDumpFile::DevelopmentCompany(QString& name)
{
    name = QString::fromStdString(SLOutput(tslDevelopmentCompany));
}

void TKvReportDumpFile::InitHeaderAndFooter()
{
    // The settings' page word wins; the output language text serves only when no settings are
    // attached.
    const QString pageWord =
        FReportSettings ? FReportSettings->PageText : QString::fromStdString(SLOutput(tslPage));
    QString footer = QString::fromStdString(SLOutput(tslDefaultFooter));
    // The footer text is a printf-style template: with the page word "Page", "%s %%p" becomes
    // "Page %p".
    footer.replace(QLatin1String("%s"), pageWord);
    footer.replace(QLatin1String("%%"), QLatin1String("%"));
    FReportDataModule->PageHeaderText = QStringList{QString::fromStdString(SLOutput(tslDefaultHeader))};
    FReportDataModule->PageHeaderLine = hlSingle;
    FReportDataModule->PageFooterText = QStringList{footer};
    FReportDataModule->PageFooterLine = hlSingle;
}

void TKvReportDumpFile::ReportInit()
{
    // Sorted first, because the check below is also about logical order. Its exception is caught
    // by RunOutput, which releases the model and fires OnReportGenerated before passing it on.
    FReportSectionList.SortOnNumbering();
    if (!FReportSectionList.IsNumberingUnique())
        throw EReportDumpFileError(QStringLiteral("Paragraph numbers of report are not unique, or may not be in "
                                                  "logical order (e.g. level 3 after level 1)"));
    // With a blank file name the calculation date and time set by the caller stay in force.
    // Otherwise the file's values replace them, before they are copied to the renderer below.
    if (!FDumpFile.DumpFileName.trimmed().isEmpty()) {
        FDumpFile.ReadDateTime();
        CalculationDateString = FDumpFile.CalculationDateString;
        CalculationTimeString = FDumpFile.CalculationTimeString;
    }
    TKvReportDataModule& m = *FReportDataModule;
    // The renderer works on this object's own lists, so the pages it records are the ones
    // GetPageNrOfSection reads.
    m.ReportSectionList = &FReportSectionList;
    m.ReportFormatList = &FReportFormatList;
    m.ReportSettings = FReportSettings;
    m.StartPageNr = FReportSettings ? FReportSettings->StartPageNumber : 1;
    // The callbacks go through this object's virtual handlers, so overrides in derived reports are
    // reached without connecting anything again.
    m.OnInitTableOfContents = [this](TKvReportDataModule& s, int& rows) { InitTableOfContents(s, rows); };
    m.OnInitSection = [this](TKvReportDataModule& s, TKvReportSection& sec, int& rows) { InitSection(s, sec, rows); };
    m.OnHeaderContent = [this](TKvReportDataModule& s, TKvReportSection& sec, QStringList& lines) {
        HeaderContent(s, sec, lines);
    };
    m.OnGraphicContent = [this](TKvReportDataModule& s, TKvReportSection& sec, bool& valid, QImage& picture) {
        GraphicContent(s, sec, valid, picture);
    };
    m.OnRowContent = [this](TKvReportDataModule& s, TKvReportSection& sec, bool& valid, int row, QStringList& lines) {
        RowContent(s, sec, valid, row, lines);
    };
    m.OnFrontPageExtra = [this](TKvReportDataModule& s, QStringList& lines) { HandleFrontPageExtra(s, lines); };
    m.OnRichTextContent = [this](TKvReportDataModule& s, TKvReportSection& sec, bool& valid, int row, QString& text) {
        RichTextContent(s, sec, valid, row, text);
    };
    m.ReportTitle1 = ReportTitle1;
    m.ReportTitle2 = ReportTitle2;
    m.CalculationDateString = CalculationDateString;
    m.CalculationTimeString = CalculationTimeString;
    m.NewLineAfterSectionTitle = NewLineAfterSectionTitle;
    if (FReportSettings) {
        m.PDFPictureQuality = FReportSettings->PDFPictureQuality;
        m.PDFImageQuality = FReportSettings->PDFImageQuality;
        m.PDFImageResolution = FReportSettings->PDFImageResolution;
    }
}

bool TKvReportDumpFile::CheckOnPrinter()
{
    if (platform::hasPrinter())
        return true;
    // Failure is reported by throwing, never by returning false. FullInitialize ignores the
    // result, so an override must throw as well to stop an output.
    throw EReportDumpFileError(QStringLiteral("No printer attached"));
}

void TKvReportDumpFile::FullInitialize()
{
    // Checked before the events, so without a printer neither OnBeforeInitialize nor
    // OnAfterInitialize fires.
    CheckOnPrinter();
    DoBeforeInitialize();
    try {
        Initialize();
    } catch (...) {
        DoAfterInitialize();
        throw;
    }
    DoAfterInitialize();
}

void TKvReportDumpFile::RunOutput(const std::function<void(TKvReportDataModule&)>& run, bool viewHook)
{
    // Initialize resets the flag too, but CheckOnPrinter can throw before that; a value left from
    // the previous run would then suppress the event.
    FIsReportGeneratedEventFired = false;
    try {
        {
            // The enclosing block ends the hourglass before the renderer starts its work.
            TReportWaitCursor hourglass;
            FullInitialize();
            ReportMargins();
            ReportInit();
        }
        // Outside the inner try: if this call throws, the renderer's Finalize is skipped and only
        // this object's Finalize runs.
        FReportDataModule->Initialize();
        try {
            if (viewHook)
                BeforeDataModuleReportView();
            run(*FReportDataModule);
        } catch (...) {
            FReportDataModule->Finalize();
            throw;
        }
        // The renderer completes first, because the next call frees the model it points to and
        // then the renderer itself.
        FReportDataModule->Finalize();
        Finalize();
    } catch (...) {
        // The renderer may not exist yet, for instance when CheckOnPrinter threw.
        if (FReportDataModule)
            Finalize();
        if (!FIsReportGeneratedEventFired)
            DoReportGenerated();
        throw;
    }
    if (!FIsReportGeneratedEventFired)
        DoReportGenerated();
}

void TKvReportDumpFile::ReportPrint(QWidget* parent)
{
    RunOutput([parent](TKvReportDataModule& m) { m.ReportPrint(parent); });
}

report::DisplayDocument TKvReportDumpFile::ReportRender(const std::function<void(TKvReportDataModule&)>& prepare,
                                                        const std::function<void(TKvReportDataModule&)>& rendered)
{
    report::DisplayDocument document;
    RunOutput([&](TKvReportDataModule& m) {
        if (prepare)
            prepare(m);
        // The result leaves through the captured variable, since the renderer is gone once
        // RunOutput returns. The rendered callback still finds the model intact.
        document = m.RenderReport();
        if (rendered)
            rendered(m);
    });
    return document;
}

void TKvReportDumpFile::Report(QWidget* parent)
{
    TReportPreviewOptions options;
    auto document = std::make_shared<report::DisplayDocument>();
    RunOutput(
        [&](TKvReportDataModule& m) {
            // Read during the run, because the options come from the renderer while the dialog
            // below opens only after it has been freed.
            options = ReportPreviewOptions(m);
            *document = m.RenderReport();
        },
        false);
    TKvReportSetupDlg setup(parent);
    setup.SetPrintAllowed(options.printAllowed);
    // Cancelling drops a finished document: OnReportGenerated has already fired by then.
    if (!setup.Execute())
        return;
    if (setup.Destination() == TKvReportSetupDlg::rdPreview) {
        ShowReportPreview(*this, std::move(document), options, parent);
        return;
    }
    // Other paper chosen in the print dialog: the report laid out again on it.
    report::DisplayDocument laidOut;
    PrintDisplayDocument(*document, parent, options.duplex, [this, &laidOut](double widthMM, double heightMM) {
        // A complete new output, so the model is rebuilt and the events fire again. The result
        // sits in a variable outside the callback because its address is returned to the printing
        // code.
        laidOut = ReportRender([widthMM, heightMM](TKvReportDataModule& m) { m.UsePaper(widthMM, heightMM); });
        return &laidOut;
    });
}

void TKvReportDumpFile::ReportLines(const std::function<void(const QString& line)>& onLine)
{
    RunOutput([&onLine](TKvReportDataModule& m) {
        // Set on this output's renderer only, so the callback disappears with it when the run
        // ends.
        m.OnOutputLine = onLine;
        m.FollowReport();
    });
}

void TKvReportDumpFile::ReportTOC(TKvReportTreeView& tree)
{
    FIsReportGeneratedEventFired = false;
    try {
        // ReportMargins and ReportInit are not part of this path, so the sections are neither
        // sorted nor checked for unique numbers here.
        FullInitialize();
        tree.FillTreeView(FReportSectionList, QString::fromStdString(SLOutput(tslReportContent)));
    } catch (...) {
        // Nothing is released on failure here, unlike in RunOutput; that is left to
        // AfterReportTOC.
        if (!FIsReportGeneratedEventFired)
            DoReportGenerated();
        throw;
    }
    if (!FIsReportGeneratedEventFired)
        DoReportGenerated();
}

void TKvReportDumpFile::AfterReportTOC()
{
    // Also works when ReportTOC failed before creating a renderer: Finalize then only clears the
    // model.
    Finalize();
}
