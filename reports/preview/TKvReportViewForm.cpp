// The report view window and the contents tree.
#include "reports/preview/TKvReportViewForm.h"

#include "library/base/KvFileUtils.h"
#include "library/base/KvStrings.h"
#include "reports/framework/ReportErrors.h"
#include "reports/framework/TKvReportDumpFile.h"
#include "reports/preview/ReportSnapshotFile.h"
#include "reports/preview/TKvReportPageView.h"

#include <QFile>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Shows a rendered report in its own window and fills a tree with the report's sections.
// ReportView renders the report, writes it to a temporary snapshot file and hands that file to the
// window, which loads it in ShowReport and deletes it on closing. Page changes in the view come
// back through PageChanged, which keeps the page number bar in step. The tree is separate: its
// nodes carry an index into FIdList, filled in the same pass.
QString Interface(const TSL& text)
{
    return QString::fromStdString(SLInterface(text));
}

}  // namespace

TKvReportViewForm::TKvReportViewForm(QWidget* owner) : TKvForm(owner)
{
    SetHelpContext(171);
    // Closing deletes the window, which also clears the QPointer in ReportView, so the next call
    // builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FToolBar = new QToolBar(this);
    layout->addWidget(FToolBar);
    FView = new TKvReportPageView(this);
    FView->setObjectName(QStringLiteral("ViewScrollBox"));
    layout->addWidget(FView, 1);
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Zoom In", [this] { FView->ZoomIn(); }},         {"Zoom Out", [this] { FView->ZoomOut(); }},
        {"Page Width", [this] { FView->ZoomToPageWidth(); }}, {"Page", [this] { FView->ZoomToPage(); }},
        {"First", [this] { FView->FirstPage(); }},        {"Previous", [this] { FView->PreviousPage(); }},
        {"Next", [this] { FView->NextPage(); }},          {"Last", [this] { FView->LastPage(); }},
    };
    for (const auto& [caption, run] : buttons)
        connect(FToolBar->addAction(QString::fromLatin1(caption)), &QAction::triggered, this, run);
    FPageBar = AddPageNumberBar(FToolBar, FView);
    connect(FView, &TKvReportPageView::PageChanged, this, [this] { PageChanged(); });
    SetStringsForLanguage();
}

void TKvReportViewForm::SetStringsForLanguage()
{
    TKvForm::SetStringsForLanguage();
    setWindowTitle(FReportCaption.isEmpty() ? Interface(tslReport) : FReportCaption);
    // PageLabel is null until the constructor has added the page number bar; before that there is
    // nothing to update.
    if (FPageBar.PageLabel)
        PageChanged();
}

void TKvReportViewForm::ShowReport()
{
    // Without a file name no document is loaded and FPreviewStarted stays false, so resizing does
    // not zoom.
    if (!FFilename.isEmpty()) {
        FView->SetDocument(std::make_shared<const report::DisplayDocument>(LoadReportSnapshot(FFilename)));
        FView->SetZoom(100);
        FPreviewStarted = true;
    }
    if (!FReportCaption.isEmpty())
        setWindowTitle(FReportCaption);
    PageChanged();
}

void TKvReportViewForm::GotoPage(int page)
{
    FView->GotoPage(page);
}

void TKvReportViewForm::PageChanged()
{
    FPageBar.Update(*FView);
    // The edit accepts page numbers up to the page count, with 1 as the lowest upper limit when
    // the view has no pages. QLineEdit returns its validator as const, hence the cast.
    if (auto* range = qobject_cast<const QIntValidator*>(FPageBar.PageNumEdit->validator()))
        const_cast<QIntValidator*>(range)->setTop(std::max(1, FView->PageCount()));
}

bool TKvReportViewForm::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The view gets the key first; page turning below is tried only for keys it did not take.
    if (FView->HandleScrollKey(key, modifiers))
        return true;
    // Up and Down with other modifiers turn the page at the ends of the view.
    if (key == Qt::Key_Up && FView->AtTop() && FView->CurrentPage() > 1) {
        // Going back lands at the bottom of the previous page, so reading continues upwards
        // without a jump; Down mirrors this with the top of the next page.
        FView->ShowPageAtBottom(FView->CurrentPage() - 1);
        return true;
    }
    if (key == Qt::Key_Down && FView->AtBottom() && FView->CurrentPage() < FView->PageCount()) {
        FView->ShowPageAtTop(FView->CurrentPage() + 1);
        return true;
    }
    return false;
}

bool TKvReportViewForm::PreviewKeyPress(QKeyEvent* event)
{
    if (HandleKey(event->key(), event->modifiers()))
        return true;
    return TKvForm::PreviewKeyPress(event);
}

void TKvReportViewForm::showEvent(QShowEvent* event)
{
    TKvForm::showEvent(event);
    FitToOwner();
    if (!FShownOnce) {
        FShownOnce = true;
        // The zero timer runs after the pending show and layout work, when the view has its real
        // width to fit the page to. FShownOnce limits this to the first show, so a later one keeps
        // the user's zoom.
        QTimer::singleShot(0, this, [this] {
            FView->ZoomToPageWidth();
            FView->setFocus();
        });
    }
}

void TKvReportViewForm::resizeEvent(QResizeEvent* event)
{
    TKvForm::resizeEvent(event);
    // Resizes before the first show or during closing are left alone; otherwise the page follows
    // the window's width, replacing a zoom chosen by hand.
    if (FPreviewStarted && !FClosing && FShownOnce)
        FView->ZoomToPageWidth();
}

void TKvReportViewForm::closeEvent(QCloseEvent* event)
{
    // Set first, so that a resize during the teardown does not zoom a view whose document is gone.
    FClosing = true;
    FView->SetDocument(nullptr);
    if (!FFilename.isEmpty() && QFile::exists(FFilename))
        QFile::remove(FFilename);
    TKvForm::closeEvent(event);
}

void TKvReportViewForm::changeEvent(QEvent* event)
{
    TKvForm::changeEvent(event);
    // Qt sends ActivationChange on losing activation too, so isActiveWindow limits the callback to
    // gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && OnMDIFormActivate)
        OnMDIFormActivate(this);
}

TKvReportViewForm* ReportView(TKvReportDumpFile& report, const QString& sectionId, const QString& caption,
                              QWidget* owner)
{
    // At most one view window exists at a time; while it is open, a call brings it forward and
    // returns it without rendering.
    static QPointer<TKvReportViewForm> window;
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
    int page = 1;  // of the document: its first page is printed as the start page number
    const report::DisplayDocument document = report.ReportRender(
        [](TKvReportDataModule& m) {
            m.IsReportView = true;
            const double oldLeft = m.LeftMargin;
            m.LeftMargin = 4;
            // The right margin takes up what the left one gives away, so the text width and line
            // breaks stay the same: margins of 20 and 15 become 4 and 31, still 35 together.
            m.RightMargin = oldLeft + m.RightMargin - 4;
        },
        [&page, &report, &sectionId](TKvReportDataModule& m) {
            // Turns the printed page number into a position in the document: with numbering from
            // 5, a section on page 7 is at 7 - 5 + 1 = 3.
            page = report.GetPageNrOfSection(sectionId) - m.StartPageNr + 1;
        });
    const QString file = QString::fromStdString(WinGetTempFileName("RP"));
    if (file.isEmpty())
        throw EReportError(QStringLiteral("Er kan geen tijdelijk bestand worden gemaakt"));
    try {
        SaveReportSnapshot(document, file);
    } catch (...) {
        // No window owns the file yet, so a failed save must remove it here before the error goes
        // on.
        QFile::remove(file);
        throw;
    }
    window = new TKvReportViewForm(owner);
    window->SetFileName(file);
    window->SetReportCaption(caption);
    window->ShowReport();
    window->show();
    // The inner max keeps the upper bound at 1 for an empty document, since std::clamp needs a
    // range that is not reversed.
    window->GotoPage(std::clamp(page, 1, std::max(1, int(document.pages.size()))));
    return window;
}

TKvReportTreeView::TKvReportTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

// Gives the node's position in FIdList, or -1 for a null node and for the root caption, which
// stands for no section.
int TKvReportTreeView::NodeIndex(const QTreeWidgetItem* node)
{
    return node ? node->data(0, Qt::UserRole).toInt() : -1;
}

// One node that is unchecked or partly checked, the root included, makes this false; an empty tree
// gives true.
bool TKvReportTreeView::IsTotalContentSelected() const
{
    for (QTreeWidgetItemIterator it(const_cast<TKvReportTreeView*>(this)); *it; ++it)
        if ((*it)->checkState(0) != Qt::Checked)
            return false;
    return true;
}

void TKvReportTreeView::FillTreeView(const TKvReportSectionList& sections, const QString& rootCaption)
{
    FIdList.clear();
    clear();
    // clear() has deleted the nodes, so the old pointer must not survive a refill without a table
    // of contents.
    FTOCNode = nullptr;
    const auto makeNode = [](const QString& text, int index) {
        auto* node = new QTreeWidgetItem(QStringList{text});
        node->setData(0, Qt::UserRole, index);
        node->setCheckState(0, Qt::Checked);
        return node;
    };
    QTreeWidgetItem* root = nullptr;
    if (!rootCaption.isEmpty()) {
        root = makeNode(rootCaption, -1);
        addTopLevelItem(root);
    }
    // Holds the latest node of levels 1 to 4 at positions 0 to 3, so a level 3 section looks for
    // its parent in last[1].
    QTreeWidgetItem* last[4] = {};
    int index = 0;
    TKvReportSection* section = nullptr;
    for (bool found = sections.FindFirstSection(section); found; found = sections.FindNextSection(section)) {
        if (section->Title.isEmpty())
            continue;
        const int level = section->Numbering().GetLevel();
        QString text = section->Numbering().Text() + QLatin1Char(' ') + section->Title;
        if (section->DataType == sdGraphic)
            text += QStringLiteral(" (") + QString::fromStdString(SLOutput(tslPicture)) + QLatin1Char(')');
        if (level >= 1 && level <= 4) {
            QTreeWidgetItem* node = makeNode(text, index);
            // Level 1 goes under the root caption, if there is one. A node without a parent
            // becomes a top-level item.
            QTreeWidgetItem* parent = level == 1 ? root : last[level - 2];
            if (parent)
                parent->addChild(node);
            else
                addTopLevelItem(node);
            last[level - 1] = node;
            // Forgets the deeper nodes of the previous branch: after 1.2 and then 2, a level 3
            // section cannot end up under 1.2.
            for (int l = level; l < 4; ++l)
                last[l] = nullptr;
            if (section->Id == TKvReportDumpFile::kTableOfContentsId)
                FTOCNode = node;
        }
        // Runs for every titled section, even one whose level gets no node, so the index stored in
        // later nodes still matches FIdList.
        FIdList.append(section->Id);
        ++index;
    }
    expandAll();
}
