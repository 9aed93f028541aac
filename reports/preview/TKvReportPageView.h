// A scroll box that shows one page of a rendered report at a time, with zoom, paging and the
// scroll rules of the report windows: scrolling past the top or bottom of a page turns to the
// neighbouring page.
#pragma once

#include "reports/engine/ReportDisplayList.h"

#include <QAbstractScrollArea>

#include <memory>

class QLabel;
class QLineEdit;
class QToolBar;

class TKvReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, Page, PageWidth };

    explicit TKvReportPageView(QWidget* parent = nullptr);

    void SetDocument(std::shared_ptr<const report::DisplayDocument> document);
    const report::DisplayDocument* Document() const { return FDocument.get(); }
    int PageCount() const;
    // 1-based; 0 without pages.
    int CurrentPage() const { return FPage; }

    // Shows the page (clamped to 1..page count) at its top.
    void GotoPage(int page);
    void ShowPageAtTop(int page);
    void ShowPageAtBottom(int page);
    void FirstPage() { GotoPage(1); }
    void PreviousPage() { GotoPage(FPage - 1); }
    void NextPage() { GotoPage(FPage + 1); }
    void LastPage() { GotoPage(PageCount()); }

    double Zoom() const { return FZoom; }
    ZoomMode Mode() const { return FMode; }
    void SetZoom(double percent);
    void ZoomIn();
    void ZoomOut();
    void ZoomToPage();
    void ZoomToPageWidth();

    // Vertical scrolling in steps and view heights; the page turns at the ends.
    void StepUp(int steps = 1);
    void StepDown(int steps = 1);
    void ViewHeightUp();
    void ViewHeightDown();
    void ScrollHome();
    void ScrollEnd();
    void StepLeft();
    void StepRight();
    void ViewWidthLeft();
    void ViewWidthRight();
    bool AtTop() const;
    bool AtBottom() const;

    // The keys the report windows share: Page Up/Down, Home/End, Up/Down (alone or with Ctrl),
    // Ctrl+Left/Right and Ctrl+Shift+Left/Right. True when the key was one of them.
    bool HandleScrollKey(int key, Qt::KeyboardModifiers modifiers);

    // The whole page area as it shows at the current zoom (grey surround, shadow, page).
    QImage Grab() const;
    // Size of the page area at the current zoom.
    QSize ContentSize() const;

signals:
    void PageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Relayout();
    void PaintContent(QPainter& painter) const;
    double DotsPerInch() const;
    int Margin() const;
    QSize PageSize() const;

    std::shared_ptr<const report::DisplayDocument> FDocument;
    int FPage = 0;
    double FZoom = 100;
    ZoomMode FMode = ZoomMode::Percent;
};

// The page number controls of a report window's toolbar: the page label, the page number edit
// (whole numbers 1 to 9999, at most 4 characters) and the page count label. Enter or leaving the
// edit goes to a valid number that differs from the current page (Enter also selects the edit's
// text); anything else is ignored.
struct TKvPageNumberBar {
    QLabel* PageLabel = nullptr;
    QLineEdit* PageNumEdit = nullptr;
    QLabel* TotalPagesLabel = nullptr;
    // "Blz." / "Page", the current page and "van N" / "of N" for the view.
    void Update(const TKvReportPageView& view) const;
};
TKvPageNumberBar AddPageNumberBar(QToolBar* toolBar, TKvReportPageView* view);
