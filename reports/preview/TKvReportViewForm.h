// The report view window: a report rendered for reading on screen (no page header and footer)
// into a snapshot file, shown in a child window of the main window; and the contents tree of a
// report's sections.
#pragma once

#include "library/gui/TKvForm.h"
#include "reports/preview/TKvReportPageView.h"

#include <QStringList>
#include <QTreeWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolBar;
class TKvReportDumpFile;
class TKvReportSectionList;

class TKvReportViewForm : public TKvForm {
    Q_OBJECT
public:
    explicit TKvReportViewForm(QWidget* owner = nullptr);

    void SetStringsForLanguage() override;
    void SetFileName(const QString& fileName) { FFilename = fileName; }
    const QString& FileName() const { return FFilename; }
    void SetReportCaption(const QString& caption) { FReportCaption = caption; }
    // Opens the snapshot file at zoom 100 and takes the caption. EReportError when the file
    // cannot be read.
    void ShowReport();
    void GotoPage(int page);
    TKvReportPageView* ViewScrollBox() const { return FView; }
    QLineEdit* PageNumEdit() const { return FPageBar.PageNumEdit; }
    QLabel* TotalPagesLabel() const { return FPageBar.TotalPagesLabel; }
    bool PreviewStarted() const { return FPreviewStarted; }
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

    bool IsCopyToClipboardAllowed() override { return true; }
    bool IsPrintAllowed() override { return true; }
    bool IsPrintPreviewAllowed() override { return true; }

    std::function<void(TKvReportViewForm*)> OnMDIFormActivate;

protected:
    bool PreviewKeyPress(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PageChanged();

    TKvReportPageView* FView = nullptr;
    QToolBar* FToolBar = nullptr;
    TKvPageNumberBar FPageBar;
    QString FFilename;
    QString FReportCaption;
    bool FPreviewStarted = false;
    bool FClosing = false;
    bool FShownOnce = false;
};

// The program's one report view window. While it is open, it is shown and nothing else happens.
// Otherwise the report is rendered for the view (no page header and footer, top margin 4 mm, left
// margin 4 mm with the right margin taking the rest) into a temporary snapshot file, shown in a
// new view window owned by owner with the caption, at the page of the section (the first page for
// an unknown section). Returns the window.
TKvReportViewForm* ReportView(TKvReportDumpFile& report, const QString& sectionId, const QString& caption,
                              QWidget* owner);

// A tree of the report's sections with check boxes.
class TKvReportTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TKvReportTreeView(QWidget* parent = nullptr);
    // The section identifier of each node, by the node's data index.
    const QStringList& IdList() const { return FIdList; }
    // The node of the contents section; null when there is none.
    QTreeWidgetItem* TOCNode() const { return FTOCNode; }
    // Whether every node is checked.
    bool IsTotalContentSelected() const;
    // The data index of a node (-1 for the root caption's node).
    static int NodeIndex(const QTreeWidgetItem* node);
    // Fills the tree with the (selected) titled sections of levels 1 to 4 under an optional
    // root node: "<number> <title>", pictures with " (Plaatje)".
    void FillTreeView(const TKvReportSectionList& sections, const QString& rootCaption);

private:
    QStringList FIdList;
    QTreeWidgetItem* FTOCNode = nullptr;
};
