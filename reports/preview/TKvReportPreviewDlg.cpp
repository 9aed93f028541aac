// The report's print preview.
#include "reports/preview/TKvReportPreviewDlg.h"

#include "library/base/KvStrings.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/TKvOpenDialog.h"
#include "platform/gui/Printers.h"
#include "reports/engine/ReportMemory.h"
#include "reports/engine/ReportPainter.h"
#include "reports/export/KvDisplayExport.h"
#include "reports/export/KvExportWriters.h"
#include "reports/framework/ReportErrors.h"
#include "reports/framework/ReportWaitCursor.h"
#include "reports/framework/TKvReportDumpFile.h"
#include "reports/preview/ReportSnapshotFile.h"
#include "reports/preview/TKvReportPageView.h"

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSize>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Runs the print preview window: paging, zooming, printing, saving and opening snapshots.
// ReportPreview renders the report and collects the module's options in the same run, and
// ShowReportPreview passes both to the dialog and runs it modally. The page view holds the
// document and reports each page change, from which the dialog refreshes the page bar, status text
// and buttons. Printing on paper of another size can have the report laid out anew, and this
// replaces the document in the view. Errors from the library travel up to the Execute methods,
// which show them in a message box.
QString Interface(const TSL& text)
{
    return QString::fromStdString(SLInterface(text));
}

const TSL tslGotoPageTitle = {"Ga naar blz.", "Go to Page", "Go to Page", "Aller à la page", "Go to Page"};
const TSL tslGotoPagePrompt = {"Blz. om naar toe te gaan:", "Enter page to move to:", "Enter page to move to:",
                               "Page à afficher :", "Enter page to move to:"};
const TSL tslOfWord = {"van", "of", "of", "de", "of"};

// Menus and actions (the tool bar shows the actions' texts as tips).
const TSL tslMenuFile = {"&Bestand", "&File", "&Datei", "&Fichier", "&File"};
const TSL tslMenuPage = {"&Pagina", "&Page", "&Seite", "&Page", "&Page"};
const TSL tslMenuZoom = {"&Zoom", "&Zoom", "&Zoom", "&Zoom", "&Zoom"};
const TSL tslMenuHelp = {"&Help", "&Help", "&Hilfe", "&Aide", "&Help"};
const TSL tslActionOpen = {"&Openen...", "&Open...", "Ö&ffnen...", "&Ouvrir...", "&Open..."};
const TSL tslActionSaveAs = {"Opslaan &als...", "Save &As...", "Speichern &unter...", "Enregistrer &sous...",
                             "Save &As..."};
const TSL tslActionPrint = {"&Afdrukken...", "&Print...", "&Drucken...", "&Imprimer...", "&Print..."};
const TSL tslActionExit = {"&Sluiten", "E&xit", "&Beenden", "&Quitter", "E&xit"};
const TSL tslActionFirst = {"&Eerste pagina", "&First Page", "&Erste Seite", "&Première page", "&First Page"};
const TSL tslActionPrevious = {"&Vorige pagina", "&Previous Page", "&Vorherige Seite", "Page &précédente",
                               "&Previous Page"};
const TSL tslActionNext = {"V&olgende pagina", "&Next Page", "&Nächste Seite", "Page &suivante", "&Next Page"};
const TSL tslActionLast = {"&Laatste pagina", "&Last Page", "&Letzte Seite", "&Dernière page", "&Last Page"};
const TSL tslActionGotoPage = {"&Ga naar pagina...", "&Go to Page #", "&Gehe zu Seite...", "&Aller à la page...",
                               "&Go to Page #"};
const TSL tslActionZoomIn = {"&Inzoomen", "Zoom &In", "Ver&größern", "Zoom &avant", "Zoom &In"};
const TSL tslActionZoomOut = {"&Uitzoomen", "Zoom &Out", "Ver&kleinern", "Zoom a&rrière", "Zoom &Out"};
const TSL tslActionFitPage = {"Hele &pagina", "Fit to &Page", "Ganze &Seite", "&Page entière", "Fit to &Page"};
const TSL tslActionFitWidth = {"Pagina&breedte", "Fit to Page &Width", "Seiten&breite", "&Largeur de page",
                               "Fit to Page &Width"};
const TSL tslActionAbout = {"&Info...", "&About...", "Ü&ber...", "À &propos...", "&About..."};

// The writers the preview offers after the snapshot, in filter order.
const TExportFormat kPreviewWriters[] = {TExportFormat::efPDF, TExportFormat::efRTF, TExportFormat::efHTML,
                                         TExportFormat::efText};

// For the Execute methods, where an exception ends; the methods below them throw instead.
void ShowError(const QString& message)
{
    KvMessageDlg(message.toStdString(), TMsgDlgType::mtError, mbOK, 0);
}

}  // namespace

// Asks for a page number, starting from the current one; an empty result means cancelled. The
// dialog accepts 0 to 9999 whatever the page count, so the caller must bring the answer into
// range.
std::function<std::optional<int>(QWidget*, const QString&, const QString&, int)> TKvReportPreviewDlg::AskPage =
    [](QWidget* parent, const QString& title, const QString& prompt, int current) -> std::optional<int> {
    bool ok = false;
    const int page = QInputDialog::getInt(parent, title, prompt, current, 0, 9999, 1, &ok);
    return ok ? std::optional<int>(page) : std::nullopt;
};

// The order matters: the view exists before the actions and the page bar that use it, and the
// menus and actions are made without texts, which SetStringsForLanguage fills in once they all
// exist.
TKvReportPreviewDlg::TKvReportPreviewDlg(QWidget* owner) : TKvForm(owner)
{
    SetHelpContext(169);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FMenuBar = new QMenuBar(this);
    layout->setMenuBar(FMenuBar);
    FToolBar = new QToolBar(this);
    layout->addWidget(FToolBar);
    FView = new TKvReportPageView(this);
    FView->setObjectName(QStringLiteral("PreviewScrollBox"));
    layout->addWidget(FView, 1);
    FStatusBar = new QStatusBar(this);
    FStatusBar->setObjectName(QStringLiteral("sbarMain"));
    layout->addWidget(FStatusBar);
    FStatusLabel = new QLabel(FStatusBar);
    FStatusBar->addWidget(FStatusLabel, 1);

    FFileMenu = FMenuBar->addMenu(QString());
    FOpen = AddAction(FFileMenu, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { ExecuteOpen(); });
    FFileMenu->removeAction(FOpen);  // hidden; its shortcut stays with the window
    FSaveAs = AddAction(FFileMenu, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { ExecuteSaveAs(); });
    FPrint = AddAction(FFileMenu, QKeySequence(Qt::CTRL | Qt::Key_P), [this] { ExecutePrint(); });
    FExit = AddAction(FFileMenu, {}, [this] { close(); });
    FPageMenu = FMenuBar->addMenu(QString());
    FFirst = AddAction(FPageMenu, QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { FView->FirstPage(); });
    FPrevious = AddAction(FPageMenu, QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { FView->PreviousPage(); });
    FNext = AddAction(FPageMenu, QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { FView->NextPage(); });
    FLast = AddAction(FPageMenu, QKeySequence(Qt::CTRL | Qt::Key_End), [this] { FView->LastPage(); });
    FGotoPage = AddAction(FPageMenu, QKeySequence(Qt::CTRL | Qt::Key_G), [this] { ExecuteGotoPage(); });
    FZoomMenu = FMenuBar->addMenu(QString());
    FZoomIn = AddAction(FZoomMenu, {}, [this] { FView->ZoomIn(); });
    FZoomOut = AddAction(FZoomMenu, {}, [this] { FView->ZoomOut(); });
    FFitPage = AddAction(FZoomMenu, QKeySequence(Qt::CTRL | Qt::Key_F), [this] { FView->ZoomToPage(); });
    FFitWidth = AddAction(FZoomMenu, QKeySequence(Qt::CTRL | Qt::Key_W), [this] { FView->ZoomToPageWidth(); });
    FHelpMenu = FMenuBar->addMenu(QString());
    FAbout = AddAction(FHelpMenu, {}, [] {
        KvShowMessage(QApplication::applicationName().toStdString());
    });
    FAbout->setVisible(false);
    FHelpMenu->menuAction()->setVisible(false);

    // The same action objects as in the menus, so enabling or hiding one changes both places.
    for (QAction* a : {FPrint, FZoomIn, FZoomOut, FFitPage, FFitWidth, FFirst, FPrevious, FNext, FLast})
        FToolBar->addAction(a);
    FToolBar->addSeparator();
    FPageBar = AddPageNumberBar(FToolBar, FView);
    // The page bar has its own connection to this signal; this one serves the status text and the
    // buttons.
    connect(FView, &TKvReportPageView::PageChanged, this, [this] { PageChanged(); });

    // With this policy Qt builds the context menu from the view's own actions, here the two zoom
    // actions.
    FView->setContextMenuPolicy(Qt::ActionsContextMenu);
    FView->addAction(FZoomIn);
    FView->addAction(FZoomOut);
    SetStringsForLanguage();
    resize(900, 700);
    SetButtonState();
}

// Makes an action with an empty text and no enabled rule; SetStringsForLanguage and SetButtonState
// see to those.
QAction* TKvReportPreviewDlg::AddAction(QMenu* menu, const QKeySequence& shortcut, const std::function<void()>& run)
{
    QAction* action = menu->addAction(QString());
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, run);
    // Added to the window besides the menu, so the shortcut works for an action that is taken out
    // of the menu, as the constructor does with FOpen.
    addAction(action);
    return action;
}

// Sets the texts anew in the interface language; also called by the constructor for the first
// texts.
void TKvReportPreviewDlg::SetStringsForLanguage()
{
    TKvForm::SetStringsForLanguage();
    setWindowTitle(Interface(tslPrintPreview));
    // FOpen is the first action made and stands for all menus and actions. A call between its
    // creation and that of the last one would meet null pointers.
    if (!FOpen)
        return;
    const std::pair<QMenu*, const TSL*> menus[] = {
        {FFileMenu, &tslMenuFile}, {FPageMenu, &tslMenuPage}, {FZoomMenu, &tslMenuZoom}, {FHelpMenu, &tslMenuHelp}};
    for (const auto& [menu, caption] : menus)
        menu->setTitle(Interface(*caption));
    const std::pair<QAction*, const TSL*> captions[] = {
        {FOpen, &tslActionOpen},         {FSaveAs, &tslActionSaveAs},   {FPrint, &tslActionPrint},
        {FExit, &tslActionExit},         {FFirst, &tslActionFirst},     {FPrevious, &tslActionPrevious},
        {FNext, &tslActionNext},         {FLast, &tslActionLast},       {FGotoPage, &tslActionGotoPage},
        {FZoomIn, &tslActionZoomIn},     {FZoomOut, &tslActionZoomOut}, {FFitPage, &tslActionFitPage},
        {FFitWidth, &tslActionFitWidth}, {FAbout, &tslActionAbout},
    };
    for (const auto& [action, caption] : captions)
        action->setText(Interface(*caption));
    // The status text and the page bar contain translated words too.
    PageChanged();
}

// PageChanged is called here as well, because the view emits no signal for a document without
// pages and the old numbers would stay.
void TKvReportPreviewDlg::SetDocument(std::shared_ptr<const report::DisplayDocument> document)
{
    FView->SetDocument(std::move(document));
    PageChanged();
}

// Fills in the status text from page word, page, "of" word and count, such as "Page 3 of 12", and
// brings the page bar and buttons in line with it.
void TKvReportPreviewDlg::PageChanged()
{
    const int page = FView->CurrentPage(), count = FView->PageCount();
    FPageBar.Update(*FView);
    FStatusLabel->setText(QStringLiteral("%1 %2 %3 %4")
                                .arg(Interface(tslPageAbbrev))
                                .arg(page)
                                .arg(Interface(tslOfWord))
                                .arg(count));
    SetButtonState();
}

QString TKvReportPreviewDlg::StatusText() const
{
    return FStatusLabel->text();
}

// Without pages both numbers are 0 and the four buttons are off. On page 1 of 3 only next and last
// are on.
void TKvReportPreviewDlg::SetButtonState()
{
    const int page = FView->CurrentPage(), count = FView->PageCount();
    FFirst->setEnabled(page > 1);
    FPrevious->setEnabled(page > 1);
    FNext->setEnabled(page < count);
    FLast->setEnabled(page < count);
}

// Hides the action in menu and toolbar alike; ExecutePrint tests the flag again.
void TKvReportPreviewDlg::SetPrintAllowed(bool value)
{
    FPrintAllowed = value;
    FPrint->setEnabled(value);
    FPrint->setVisible(value);
}

void TKvReportPreviewDlg::SetSaveAllowed(bool value)
{
    FSaveAllowed = value;
    FSaveAs->setEnabled(value);
    FSaveAs->setVisible(value);
}

// True means the key is used up. The order decides: Escape first, then the view's scroll keys,
// then single characters; what returns false goes on to the normal handling.
bool TKvReportPreviewDlg::HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (FView->HandleScrollKey(key, modifiers))
        return true;
    // Shift is let through, since '+' and capitals may need it. Keys without a printable
    // character, such as Enter and Backspace, stay with the focused control.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier) || text.size() != 1 || !text[0].isPrint())
        return false;
    const QChar c = text[0];
    if (c.isDigit() || c == QLatin1Char('.'))
        return false;  // for the page number edit
    // 'x' is matched in lower case only, the letters further down in either case.
    if (c == QLatin1Char('x'))
        close();
    else if (c == QLatin1Char('+'))
        FView->ZoomIn();
    else if (c == QLatin1Char('-'))
        FView->ZoomOut();
    else if (c.toLower() == QLatin1Char('b'))
        FView->FirstPage();
    else if (c.toLower() == QLatin1Char('e'))
        FView->LastPage();
    else if (c.toLower() == QLatin1Char('n'))
        FView->NextPage();
    else if (c.toLower() == QLatin1Char('p'))
        FView->PreviousPage();
    else if (c.toLower() == QLatin1Char('f'))
        FView->ZoomToPage();
    else if (c.toLower() == QLatin1Char('w'))
        FView->ZoomToPageWidth();
    else
        return true;  // any other character is ignored
    // Selects the page number, so that digits typed in the edit next replace it instead of being
    // added to it.
    FPageBar.PageNumEdit->selectAll();
    return true;
}

// Gives the preview's own keys precedence over those of the base form.
bool TKvReportPreviewDlg::PreviewKeyPress(QKeyEvent* event)
{
    if (HandleKey(event->key(), event->modifiers(), event->text()))
        return true;
    return TKvForm::PreviewKeyPress(event);
}

void TKvReportPreviewDlg::closeEvent(QCloseEvent* event)
{
    // Set before the base class handles the event, so code running from there already finds the
    // form marked as closed.
    FFormClosed = true;
    TKvForm::closeEvent(event);
}

// Cancelling changes nothing. Other answers are clamped: in a report of 12 pages 0 goes to page 1
// and 99 to page 12.
void TKvReportPreviewDlg::ExecuteGotoPage()
{
    const int current = FView->CurrentPage();
    const std::optional<int> page = AskPage(this, Interface(tslGotoPageTitle), Interface(tslGotoPagePrompt), current);
    if (!page || *page < 0)
        return;
    // The upper bound is at least 1, because std::clamp needs ordered bounds when there are no
    // pages.
    const int target = std::clamp(*page, 1, std::max(1, FView->PageCount()));
    if (target != current)
        FView->GotoPage(target);
}

// False when there is no printer or the user cancels, true once the document has been passed to
// the printer; errors come as exceptions. An empty relayout means the pages are printed as they
// are.
bool PrintDisplayDocument(const report::DisplayDocument& document, QWidget* parent, std::optional<bool> duplex,
                          const TReportRelayout& relayout)
{
    QString replaced;
    std::unique_ptr<QPrinter> printer = platform::createPrinter({}, &replaced);
    if (!printer)
        return false;
    // Set before the dialog, so that it opens with the whole document as its range.
    printer->setFromTo(1, int(document.pages.size()));
    printer->setDocName(document.title);
    if (!platform::execPrintDialog(*printer, parent))
        return false;
    // Without a value the duplex setting of the printer or the dialog stays as it is.
    if (duplex)
        ConnectDuplexPrinting(*printer, *duplex);
    // Read after the dialog, where the user may have chosen other paper. This is the size of the
    // sheet as defined, without regard to the page orientation.
    const QSizeF paper = printer->pageLayout().pageSize().size(QPageSize::Millimeter);
    const report::DisplayDocument* pages = &document;
    // Only the first page is compared with the paper; it stands for the whole document.
    if (relayout && !document.pages.empty() && !report::pageFitsPaper(document.pages.front(), paper.width(), paper.height())) {
        TReportWaitCursor hourglass;
        // The callback may replace and free the document passed in, as the preview's Relayout
        // does. After a result only pages may be used, no longer document; after null the old
        // pages are printed.
        if (const report::DisplayDocument* laidOut = relayout(paper.width(), paper.height()))
            pages = laidOut;
    }
    PrintReportDocument(*printer, *pages, replaced, parent);
    return true;
}

// Lays the report out for this paper and shows the result. Null when there is no OnRelayout. The
// returned document belongs to the view and is valid until the next SetDocument.
const report::DisplayDocument* TKvReportPreviewDlg::Relayout(double widthMM, double heightMM)
{
    if (!OnRelayout)
        return nullptr;
    // The preview shows the pages as they are printed.
    const int page = FView->CurrentPage();
    // OnRelayout runs before SetDocument, so an exception from it leaves the shown pages as they
    // were.
    SetDocument(std::make_shared<const report::DisplayDocument>(OnRelayout(widthMM, heightMM)));
    // SetDocument has gone to page 1. The new layout can have fewer pages: from page 9 with 7
    // pages left this goes to 7.
    if (page > 1)
        FView->GotoPage(std::min(page, FView->PageCount()));
    return FView->Document();
}

// OnAfterPreviewPrint runs only after a completed call, not after a cancelled dialog or an error.
void TKvReportPreviewDlg::ExecutePrint()
{
    if (!FPrintAllowed || !FView->Document())
        return;
    try {
        // The callback can exchange the view's document while this call runs, so the reference
        // passed here must not be kept for use afterwards.
        if (!PrintDisplayDocument(*FView->Document(), this, FDuplexPrinting, [this](double w, double h) {
                return Relayout(w, h);
            }))
            return;
    } catch (const EKvError& e) {
        ShowError(e.Message());
        return;
    }
    if (OnAfterPreviewPrint)
        OnAfterPreviewPrint();
}

// Builds the save dialog's filter with the snapshot as first entry. SaveToFile turns the chosen
// position back into a format, so the entries must come in the order of kPreviewWriters.
QString TKvReportPreviewDlg::SaveFilter(bool onlyPDF)
{
    TExportFormats writers;
    writers.Include(TExportFormat::efPDF);
    if (!onlyPDF)
        for (TExportFormat f : kPreviewWriters)
            writers.Include(f);
    // Each entry has two fields, description and pattern, so cutting the last two fields removes
    // one entry: "A|*.a|All|*.*" becomes "A|*.a".
    QString filter = ExportFilter(writers);
    // ExportFilter ends with all files: the preview saves only what it can write.
    filter = filter.section(QLatin1Char('|'), 0, -3);
    return ReportSnapshotFilter() + QLatin1Char('|') + filter;
}

// The format follows from the 1-based filter position, not from the extension of the name. Does
// nothing without a document.
void TKvReportPreviewDlg::SaveToFile(const QString& fileName, int filterIndex)
{
    if (!FView->Document())
        return;
    const report::DisplayDocument& document = *FView->Document();
    if (filterIndex <= 1) {
        SaveReportSnapshot(document, fileName);
        return;
    }
    // Position 1 is the snapshot, so 2 gives k 0, the PDF writer, and 5 gives k 3, the text
    // writer.
    const int k = filterIndex - 2;
    // With only PDF allowed one writer counts, so position 3 (k 1) is refused although the table
    // has an entry there.
    const int count = FSaveInPreviewOnlyPDF ? 1 : int(std::size(kPreviewWriters));
    if (k >= count)
        throw EReportError(Interface(tslUnknownExportFormat));
    try {
        // The document is drawn into the sink inside this call, so the lambda can hold it by
        // reference.
        WriteReportExport(kPreviewWriters[k], fileName, FPdfOptions, document.title,
                          [&document](IKvExportSink& sink) { ExportDisplayDocument(document, sink); });
    } catch (const EReportError&) {
        throw;
    } catch (const EKvError& e) {
        throw EReportError(e.Message());
    }
}

// The permission is tested here too, not only shown by the hidden action.
void TKvReportPreviewDlg::ExecuteSaveAs()
{
    if (!FSaveAllowed)
        return;
    TKvSaveDialog dialog(this);
    dialog.SetFilter(SaveFilter(FSaveInPreviewOnlyPDF));
    dialog.SetDefaultExt(QLatin1String(kReportSnapshotExtension));
    if (!dialog.Execute())
        return;
    try {
        // Stands inside the try block, so the wait cursor object is gone before an error message
        // appears.
        TReportWaitCursor hourglass;
        SaveToFile(dialog.FileName(), dialog.FilterIndex());
    } catch (const EKvError& e) {
        ShowError(e.Message());
    }
}

// Replaces the shown document by a snapshot. Loading comes first, so an unreadable file throws
// with document, duplex setting and title unchanged.
void TKvReportPreviewDlg::OpenFile(const QString& fileName)
{
    SetDocument(std::make_shared<const report::DisplayDocument>(LoadReportSnapshot(fileName)));
    // A snapshot holds no duplex setting, and that of the report shown before must not carry over
    // to it.
    FDuplexPrinting.reset();
    setWindowTitle(QApplication::applicationName() + QStringLiteral(" - [ ") + QFileInfo(fileName).fileName() +
                   QStringLiteral(" ]"));
}

void TKvReportPreviewDlg::ExecuteOpen()
{
    TKvOpenDialog dialog(this);
    // The first character of the all files text is cut off; the '|' added here takes its place.
    dialog.SetFilter(ReportSnapshotFilter() + QLatin1Char('|') + QString::fromStdString(SLInterface(tslFilterAll)).mid(1));
    if (!dialog.Execute())
        return;
    try {
        OpenFile(dialog.FileName());
    } catch (const EKvError& e) {
        ShowError(e.Message());
    }
}

// Copies the settings out of the module, so that the preview needs no module once rendering is
// done. The values are assigned by position and must follow the order of the fields in
// TReportPreviewOptions.
TReportPreviewOptions ReportPreviewOptions(const TKvReportDataModule& m)
{
    return {m.PrintInPreviewAllowed, m.SaveInPreviewAllowed, m.SaveInPreviewOnlyPDF, m.IsDuplexPrinting,
            {m.PDFPictureQuality, m.PDFImageResolution, m.PDFImageQuality}};
}

// Runs the preview until the user closes it. The report must stay alive during that time, since a
// new layout renders it again.
void ShowReportPreview(TKvReportDumpFile& report, std::shared_ptr<const report::DisplayDocument> document,
                       const TReportPreviewOptions& options, QWidget* parent)
{
    {
        // The block ends the dialog, and with it the view's hold on the pages, before memory is
        // released below.
        TKvReportPreviewDlg dialog(parent);
        dialog.SetPrintAllowed(options.printAllowed);
        dialog.SetSaveAllowed(options.saveAllowed);
        dialog.SetSaveInPreviewOnlyPDF(options.onlyPDF);
        dialog.SetDuplexPrinting(options.duplex);
        dialog.SetPdfOptions(options.pdf);
        // Moved, so this function keeps no share in the document that would hold the pages after
        // the window is gone.
        dialog.SetDocument(std::move(document));
        // Renders the whole report again, with the paper size set on the module through the
        // callback.
        dialog.OnRelayout = [&report](double widthMM, double heightMM) {
            return report.ReportRender([widthMM, heightMM](TKvReportDataModule& m) { m.UsePaper(widthMM, heightMM); });
        };
        dialog.setWindowState(Qt::WindowMaximized);
        dialog.exec();
    }
    report::ReleaseFreedMemory();  // the pages are gone with the window
}

// Renders first and shows afterwards, so an error in rendering comes out before a window opens.
void ReportPreview(TKvReportDumpFile& report, QWidget* parent)
{
    // Filled by the callback while the report renders, hence declared before and read only after
    // that call.
    TReportPreviewOptions options;
    auto document = std::make_shared<report::DisplayDocument>(
        report.ReportRender([&options](TKvReportDataModule& m) { options = ReportPreviewOptions(m); }));
    ShowReportPreview(report, std::move(document), options, parent);
}
