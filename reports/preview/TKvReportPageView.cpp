// The page view of the report windows.
#include "reports/preview/TKvReportPageView.h"

#include "library/base/KvStrings.h"
#include "reports/engine/ReportPainter.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Shows one page of a rendered report, scaled and scrollable, and supplies the page number
// controls that go with it. Paging ends in ShowPageAtTop, which sets the page, has Relayout work
// out zoom and scroll ranges, and then emits PageChanged. Painting keeps no position of its own:
// it derives sizes from the page, FZoom and the screen's resolution, and the offset from the
// scroll bars. FPage is 0 without pages and otherwise a valid 1-based number, which the code
// indexing the pages relies on.
constexpr double kMinZoom = 10, kMaxZoom = 800, kZoomStep = 1.25;
constexpr int kShadowDepth = 2;
constexpr double kPageMargin = 0.05;  // of the page width, around the page

}  // namespace

TKvReportPageView::TKvReportPageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    // paintEvent places the page by the bars' values, so a new value needs a repaint of the
    // viewport.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

// FPage goes to 0 first so that page 1 counts as a change and PageChanged is emitted even if page
// 1 was showing. A document without pages emits nothing, so the caller must refresh its own
// display then.
void TKvReportPageView::SetDocument(std::shared_ptr<const report::DisplayDocument> document)
{
    FDocument = std::move(document);
    FPage = 0;
    ShowPageAtTop(1);
}

int TKvReportPageView::PageCount() const
{
    return FDocument ? int(FDocument->pages.size()) : 0;
}

// Screen pixels per inch of paper: at 96 logical dpi and 150% zoom this is 144.
double TKvReportPageView::DotsPerInch() const
{
    return logicalDpiY() * FZoom / 100.0;
}

// The page in pixels at the current zoom, at least 1 by 1. Without a page the size is invalid,
// which callers test with isEmpty. A page of 8.5 by 11 inches at 96 dpi and 100% gives 816 by
// 1056.
QSize TKvReportPageView::PageSize() const
{
    if (FPage < 1 || FPage > PageCount())
        return {};
    const report::DisplayPage& page = FDocument->pages[size_t(FPage - 1)];
    return {std::max(1, int(std::lround(page.widthInch * DotsPerInch()))),
            std::max(1, int(std::lround(page.heightInch * DotsPerInch())))};
}

// Taken from the width for all four sides, so the surround is even: 816 pixels wide gives 40.8,
// rounded to 41. Relayout's height formula depends on this choice.
int TKvReportPageView::Margin() const
{
    return std::max(4, int(std::lround(PageSize().width() * kPageMargin)));
}

// Page, margins and shadow together: 816 by 1056 with margin 41 becomes 900 by 1140.
QSize TKvReportPageView::ContentSize() const
{
    const QSize page = PageSize();
    if (page.isEmpty())
        return {};
    return page + QSize(2 * Margin() + kShadowDepth, 2 * Margin() + kShadowDepth);
}

// Must run after each change of page, zoom, mode or viewport size. In the fit modes it first
// computes FZoom, since the content size and the scroll ranges follow from it. Changing a range
// can show or hide a bar; the viewport's new size then comes back through resizeEvent.
void TKvReportPageView::Relayout()
{
    if (FMode != ZoomMode::Percent && FPage >= 1) {
        const report::DisplayPage& page = FDocument->pages[size_t(FPage - 1)];
        const double dpi = logicalDpiY();
        const QSize view = viewport()->size() - QSize(2, 2);  // rounding must not need a scroll bar
        // ContentSize solved for the zoom: the margins add 10% of the width and the shadow is a
        // fixed number of pixels. A viewport 902 wide and a page of 8.5 inches at 96 dpi give 898
        // / 9.35 / 96, about 100%.
        const double fitWidth = (view.width() - kShadowDepth) / (page.widthInch * (1 + 2 * kPageMargin)) / dpi * 100;
        const double fitHeight =
            (view.height() - kShadowDepth) / (page.heightInch + 2 * kPageMargin * page.widthInch) / dpi * 100;
        FZoom = std::clamp(FMode == ZoomMode::Page ? std::min(fitWidth, fitHeight) : fitWidth, kMinZoom, kMaxZoom);
    }
    const QSize content = ContentSize();
    const QSize view = viewport()->size();
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setPageStep(view.width());
    // The maximum is the part that does not fit, so the highest value shows the bottom edge; a
    // page that fits gets 0.
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    viewport()->update();
}

void TKvReportPageView::GotoPage(int page)
{
    ShowPageAtTop(page);
}

void TKvReportPageView::ShowPageAtTop(int page)
{
    const int count = PageCount();
    // The count is tested first because std::clamp needs its lower bound not above its upper one.
    const int target = count == 0 ? 0 : std::clamp(page, 1, count);
    const bool changed = target != FPage;
    FPage = target;
    Relayout();
    verticalScrollBar()->setValue(0);
    // Comes last, so receivers see the new page with its zoom and ranges settled. Showing the same
    // page again only scrolls it to the top.
    if (changed)
        emit PageChanged(FPage);
}

// The maximum is read after ShowPageAtTop, which has set the range for the new page. PageChanged
// has been emitted by then, with the page still at its top.
void TKvReportPageView::ShowPageAtBottom(int page)
{
    ShowPageAtTop(page);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// Ends a fit mode, so later resizes keep this zoom. ZoomIn and ZoomOut start from the fitted
// value: 80% fitted goes to 100%.
void TKvReportPageView::SetZoom(double percent)
{
    FMode = ZoomMode::Percent;
    FZoom = std::clamp(percent, kMinZoom, kMaxZoom);
    Relayout();
}

void TKvReportPageView::ZoomIn()
{
    SetZoom(FZoom * kZoomStep);
}

void TKvReportPageView::ZoomOut()
{
    SetZoom(FZoom / kZoomStep);
}

void TKvReportPageView::ZoomToPage()
{
    FMode = ZoomMode::Page;
    Relayout();
}

void TKvReportPageView::ZoomToPageWidth()
{
    FMode = ZoomMode::PageWidth;
    Relayout();
}

bool TKvReportPageView::AtTop() const
{
    return verticalScrollBar()->value() <= 0;
}

bool TKvReportPageView::AtBottom() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

// Turns the page as soon as the steps reach past the top: from value 10 one step of 20 wants -10
// and shows the bottom of the previous page. On the first page it stops at 0.
void TKvReportPageView::StepUp(int steps)
{
    QScrollBar* bar = verticalScrollBar();
    const int wanted = bar->value() - steps * bar->singleStep();
    if (wanted >= 0)
        bar->setValue(wanted);
    else if (FPage > 1)
        ShowPageAtBottom(FPage - 1);
    else
        bar->setValue(0);
}

// The mirror of StepUp. A page that fits the view has maximum 0, so one step already turns it.
void TKvReportPageView::StepDown(int steps)
{
    QScrollBar* bar = verticalScrollBar();
    const int wanted = bar->value() + steps * bar->singleStep();
    if (wanted > bar->maximum() && FPage < PageCount())
        ShowPageAtTop(FPage + 1);
    else
        bar->setValue(std::min(wanted, bar->maximum()));
}

// Unlike StepUp this stops at the top first; only a call made there turns the page.
void TKvReportPageView::ViewHeightUp()
{
    QScrollBar* bar = verticalScrollBar();
    if (bar->value() <= 0 && FPage > 1)
        ShowPageAtBottom(FPage - 1);
    else
        bar->setValue(std::max(0, bar->value() - bar->pageStep()));
}

void TKvReportPageView::ViewHeightDown()
{
    QScrollBar* bar = verticalScrollBar();
    // The page step stands on both sides, so this asks whether the value is at the maximum.
    if (bar->value() + bar->pageStep() >= bar->maximum() + bar->pageStep()) {
        if (FPage < PageCount())
            ShowPageAtTop(FPage + 1);
        else
            ScrollEnd();
    } else {
        // QScrollBar limits the value to its maximum. With content 1140 and view 600 the first
        // call goes from 0 to 540, not 600, and the next one turns the page.
        bar->setValue(bar->value() + bar->pageStep());
    }
}

void TKvReportPageView::ScrollHome()
{
    verticalScrollBar()->setValue(0);
}

void TKvReportPageView::ScrollEnd()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TKvReportPageView::StepLeft()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - horizontalScrollBar()->singleStep());
}

void TKvReportPageView::StepRight()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + horizontalScrollBar()->singleStep());
}

void TKvReportPageView::ViewWidthLeft()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - horizontalScrollBar()->pageStep());
}

void TKvReportPageView::ViewWidthRight()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + horizontalScrollBar()->pageStep());
}

// True means the key was taken, even if nothing could move; on false the caller may use it
// otherwise. Plain Left and Right are left to the caller.
bool TKvReportPageView::HandleScrollKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Drops other flags, such as the one Qt sets for keypad keys, which would spoil the exact
    // comparisons below.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const bool plainOrCtrl = mods == Qt::NoModifier || mods == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!plainOrCtrl)
            return false;
        if (key == Qt::Key_PageUp)
            ViewHeightUp();
        else if (key == Qt::Key_PageDown)
            ViewHeightDown();
        else if (key == Qt::Key_Home)
            ScrollHome();
        else if (key == Qt::Key_End)
            ScrollEnd();
        else if (key == Qt::Key_Up)
            StepUp();
        else
            StepDown();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (mods == Qt::ControlModifier)
            key == Qt::Key_Left ? StepLeft() : StepRight();
        else if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
            key == Qt::Key_Left ? ViewWidthLeft() : ViewWidthRight();
        else
            return false;
        return true;
    default:
        return false;
    }
}

// Expects the painter's origin at the corner of the content, and leaves it moved and clipped to
// the page. The shadow goes first: the white page covers it except for a strip at the right and
// bottom.
void TKvReportPageView::PaintContent(QPainter& painter) const
{
    const QSize page = PageSize();
    if (page.isEmpty())
        return;
    const int m = Margin();
    painter.fillRect(QRect(QPoint(m + kShadowDepth, m + kShadowDepth), page), Qt::black);
    painter.fillRect(QRect(QPoint(m, m), page), Qt::white);
    painter.translate(m, m);
    // Keeps items that reach over the paper's edge off the surround.
    painter.setClipRect(QRect(QPoint(0, 0), page));
    report::paintPage(painter, FDocument->pages[size_t(FPage - 1)], DotsPerInch());
}

void TKvReportPageView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::darkGray);
    const QSize content = ContentSize();
    const QSize view = viewport()->size();
    // A page narrower or lower than the view is centred in it.
    const int x = content.width() < view.width() ? (view.width() - content.width()) / 2 : -horizontalScrollBar()->value();
    const int y = content.height() < view.height() ? (view.height() - content.height()) / 2 : -verticalScrollBar()->value();
    painter.translate(x, y);
    PaintContent(painter);
}

// Takes the whole content, whatever the scroll position; without a page it is a single grey pixel.
QImage TKvReportPageView::Grab() const
{
    const QSize content = ContentSize();
    QImage image(content.isEmpty() ? QSize(1, 1) : content, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    PaintContent(painter);
    return image;
}

// In the fit modes a new size means a new zoom, otherwise only new scroll ranges.
void TKvReportPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void TKvReportPageView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // Qt reports 120 for a usual wheel notch, which makes 10 steps of 20 pixels; 60 makes 5.
    const int steps = std::abs(delta) * 10 / 120;
    if (delta > 0)
        StepUp(steps);
    else if (delta < 0)
        StepDown(steps);
    event->accept();
}

// The toolbar owns the widgets; the result only points to them. The view must live as long as the
// edit, because the handlers keep its bare pointer.
TKvPageNumberBar AddPageNumberBar(QToolBar* toolBar, TKvReportPageView* view)
{
    TKvPageNumberBar bar;
    bar.PageLabel = new QLabel(toolBar);
    QLineEdit* edit = bar.PageNumEdit = new QLineEdit(toolBar);
    edit->setObjectName(QStringLiteral("PageNumEdit"));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 8);
    edit->setValidator(new QIntValidator(1, 9999, edit));
    edit->setMaxLength(4);
    bar.TotalPagesLabel = new QLabel(toolBar);
    toolBar->addWidget(bar.PageLabel);
    toolBar->addWidget(edit);
    toolBar->addWidget(bar.TotalPagesLabel);
    // An empty text fails the conversion. Numbers past the last page are left to GotoPage, which
    // clamps them.
    const auto apply = [edit, view] {
        bool ok = false;
        const int page = edit->text().toInt(&ok);
        if (ok && page >= 1 && page <= 9999 && page != view->CurrentPage())
            view->GotoPage(page);
    };
    // Enter also emits editingFinished, so apply runs twice; the second run finds the page already
    // current and does nothing.
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit, apply] {
        apply();
        edit->selectAll();
    });
    QObject::connect(edit, &QLineEdit::editingFinished, edit, apply);
    // Captures a copy of the bar, since the local one is gone when the signal comes.
    QObject::connect(view, &TKvReportPageView::PageChanged, edit, [bar, view] { bar.Update(*view); });
    bar.Update(*view);
    return bar;
}

// Overwrites what is being typed in the edit. QLineEdit::setText emits neither returnPressed nor
// editingFinished, so this does not lead back into GotoPage.
void TKvPageNumberBar::Update(const TKvReportPageView& view) const
{
    const auto interface = [](const TSL& text) { return QString::fromStdString(SLInterface(text)); };
    PageLabel->setText(interface(tslPageAbbrev) + QLatin1Char(' '));
    PageLabel->setFixedWidth(PageLabel->fontMetrics().horizontalAdvance(PageLabel->text()) + 8);
    PageNumEdit->setText(QString::number(view.CurrentPage()));
    TotalPagesLabel->setText(QLatin1Char(' ') +
                             interface(tslOfPages).replace(QLatin1String("%d"), QString::number(view.PageCount())));
}
