// The print preview of a report: pages with zoom and paging, printing and saving (as a snapshot
// file or through the file writers) when the report allows it, and the preview's keys.
#pragma once

#include "library/gui/TKvForm.h"
#include "reports/engine/ReportDisplayList.h"
#include "reports/export/KvExportFormats.h"
#include "reports/preview/TKvReportPageView.h"

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QStatusBar;
class QToolBar;
class TKvReportDataModule;
class TKvReportDumpFile;

class TKvReportPreviewDlg : public TKvForm {
    Q_OBJECT
public:
    explicit TKvReportPreviewDlg(QWidget* owner = nullptr);

    void SetStringsForLanguage() override;
    void SetDocument(std::shared_ptr<const report::DisplayDocument> document);
    TKvReportPageView* PreviewScrollBox() const { return FView; }
    QLineEdit* PageNumEdit() const { return FPageBar.PageNumEdit; }
    QLabel* TotalPagesLabel() const { return FPageBar.TotalPagesLabel; }
    QStatusBar* StatusBar() const { return FStatusBar; }
    // "Blz. 2 van 3" in the status bar.
    QString StatusText() const;

    void SetPrintAllowed(bool value);
    bool PrintAllowed() const { return FPrintAllowed; }
    void SetSaveAllowed(bool value);
    bool SaveAllowed() const { return FSaveAllowed; }
    void SetSaveInPreviewOnlyPDF(bool value) { FSaveInPreviewOnlyPDF = value; }
    void SetPdfOptions(const TKvPdfPictureOptions& options) { FPdfOptions = options; }
    // Whether the shown report was laid out for two-sided printing; its print follows it.
    void SetDuplexPrinting(std::optional<bool> value) { FDuplexPrinting = value; }
    std::optional<bool> DuplexPrinting() const { return FDuplexPrinting; }
    bool FormClosed() const { return FFormClosed; }

    // The save dialog's filter: snapshot files, then PDF (with onlyPDF) or PDF, RTF, HTML, text.
    static QString SaveFilter(bool onlyPDF);
    // Saves the shown report: filter index 1 as a snapshot, k > 1 through the k-th writer of the
    // filter. Failures raise EReportError.
    void SaveToFile(const QString& fileName, int filterIndex);
    // Opens a snapshot file into the window; the caption names the file.
    void OpenFile(const QString& fileName);

    // The window's keys (see the key table of the preview); true when the key was taken.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    // The actions (menu, toolbar and shortcuts share them).
    QAction* PrintAction() const { return FPrint; }
    QAction* SaveAsAction() const { return FSaveAs; }
    QAction* OpenAction() const { return FOpen; }
    QAction* GotoPageAction() const { return FGotoPage; }
    QAction* FirstPageAction() const { return FFirst; }
    QAction* PreviousPageAction() const { return FPrevious; }
    QAction* NextPageAction() const { return FNext; }
    QAction* LastPageAction() const { return FLast; }

    // Asks the page for "Go to page" (title, prompt, current page); none when cancelled. Tests
    // replace it.
    static std::function<std::optional<int>(QWidget*, const QString&, const QString&, int)> AskPage;

    std::function<void()> OnAfterPreviewPrint;
    // Lays the shown report out again on this paper (mm); unset for a report opened from a file.
    std::function<report::DisplayDocument(double widthMM, double heightMM)> OnRelayout;

public slots:
    void ExecuteGotoPage();
    void ExecutePrint();
    void ExecuteSaveAs();
    void ExecuteOpen();

protected:
    bool PreviewKeyPress(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The report laid out on this paper becomes the shown one; null without OnRelayout.
    const report::DisplayDocument* Relayout(double widthMM, double heightMM);
    void PageChanged();
    void SetButtonState();
    QAction* AddAction(QMenu* menu, const QKeySequence& shortcut, const std::function<void()>& run);

    TKvReportPageView* FView = nullptr;
    QMenuBar* FMenuBar = nullptr;
    QToolBar* FToolBar = nullptr;
    QStatusBar* FStatusBar = nullptr;
    QLabel* FStatusLabel = nullptr;
    TKvPageNumberBar FPageBar;
    QMenu* FFileMenu = nullptr;
    QMenu* FPageMenu = nullptr;
    QMenu* FZoomMenu = nullptr;
    QMenu* FHelpMenu = nullptr;
    QAction *FOpen = nullptr, *FSaveAs = nullptr, *FPrint = nullptr, *FExit = nullptr;
    QAction *FFirst = nullptr, *FPrevious = nullptr, *FNext = nullptr, *FLast = nullptr, *FGotoPage = nullptr;
    QAction *FZoomIn = nullptr, *FZoomOut = nullptr, *FFitPage = nullptr, *FFitWidth = nullptr, *FAbout = nullptr;
    bool FSaveAllowed = true;
    bool FSaveInPreviewOnlyPDF = false;
    bool FPrintAllowed = true;
    bool FFormClosed = false;
    TKvPdfPictureOptions FPdfOptions;
    std::optional<bool> FDuplexPrinting;  // unknown for an opened snapshot: the dialog's choice
};

// Renders the report and shows it in the preview modally, with the report's print and save
// permissions and PDF choices.
void ReportPreview(TKvReportDumpFile& report, QWidget* parent = nullptr);

// What the preview of a report may do, as the renderer allows it.
struct TReportPreviewOptions {
    bool printAllowed = true, saveAllowed = true, onlyPDF = false, duplex = false;
    TKvPdfPictureOptions pdf;
};
TReportPreviewOptions ReportPreviewOptions(const TKvReportDataModule& renderer);
// Shows the rendered report in the preview, maximised and modal; a print on other paper lays the
// report out again.
void ShowReportPreview(TKvReportDumpFile& report, std::shared_ptr<const report::DisplayDocument> document,
                       const TReportPreviewOptions& options, QWidget* parent);

// Prints the pages on the printer through the print dialog (range and copies as chosen);
// false when there is no printer or the dialog was cancelled. A failed print throws EReportError.
// With duplex set, the printer prints two-sided or one-sided as the pages were laid out. When
// the paper chosen differs from the pages', relayout (when set) gives the pages laid out on it
// (mm); without it the pages are printed smaller where they do not fit.
using TReportRelayout = std::function<const report::DisplayDocument*(double widthMM, double heightMM)>;
bool PrintDisplayDocument(const report::DisplayDocument& document, QWidget* parent,
                          std::optional<bool> duplex = std::nullopt, const TReportRelayout& relayout = {});
