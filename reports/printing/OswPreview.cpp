// The print preview window.
#include "reports/printing/OswPreview.h"

#include "platform/gui/QPainterDrawDevice.h"
#include "reports/framework/ReportWaitCursor.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// Mind the order: the pixels come as width, height, but the millimetres as height, width. The
// latter are stored in hundredths, so 297 becomes 29700.
void TPreview::SetSize(int widthPx, int heightPx, int heightMM, int widthMM)
{
    PageWidth = widthPx;
    PageHeight = heightPx;
    MMHeight = heightMM * 100;
    MMWidth = widthMM * 100;
}

// Records the drawing of one page into a new picture, at the resolution given, so that it can be
// replayed at any zoom. SetSize must come first, because the page size in pixels sets the bounding
// rectangle.
void TPreview::Record(int logPixelsX, int logPixelsY, const std::function<void(platform::DrawDevice&)>& draw)
{
    MetaFile = QPicture();
    MetaFile.setBoundingRect(QRect(0, 0, PageWidth, PageHeight));
    platform::QPainterDrawDevice canvas(&MetaFile, true, logPixelsX, logPixelsY);
    draw(canvas);
    // The painter has to be ended before the picture is used, as the recording is complete only
    // then.
    canvas.painter().end();
    MetaFile.setBoundingRect(QRect(0, 0, PageWidth, PageHeight));
}

namespace {

constexpr int kRim = 20;

// Paper picture: the background, the shadow and the white paper of the page.
class PaperWidget : public QWidget {
public:
    // In this widget's own coordinates; LayOut sets it before asking for a repaint.
    QRect paper;
    using QWidget::QWidget;
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        // Drawn before the paper, which covers all but a 5 pixel strip at the right and bottom.
        // The shadow fits within the rim of kRim pixels.
        p.fillRect(paper.translated(5, 5), Qt::black);
        p.fillRect(paper, Qt::white);
        p.setPen(Qt::black);
        // A one pixel pen draws a rectangle one pixel wider and higher than its size, so it is
        // shrunk by one to keep the outline on the paper.
        p.drawRect(paper.adjusted(0, 0, -1, -1));
    }
};

// The printable area on the paper. It leaves all drawing to the form, which outlives it as its
// ancestor in the widget tree.
class PageBox : public QWidget {
public:
    TfrmPreview* form;
    PageBox(TfrmPreview* f, QWidget* parent) : QWidget(parent), form(f) {}
    void paintEvent(QPaintEvent*) override { form->PaintPage(this); }
};

// Adds the button to the row at once, so the order of the calls is the order on the tool bar.
QToolButton* Tool(QWidget* parent, QHBoxLayout* row, const char* name, const char* text, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    row->addWidget(b);
    return b;
}

}  // namespace

TfrmPreview::TfrmPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("pnlTools"));
    auto* row = new QHBoxLayout(tools);
    sbExit = Tool(tools, row, "sbExit", "Sluiten", "Sluit afdrukvoorbeeld");
    sbLeftEnd = Tool(tools, row, "sbLeftEnd", "|<", "Eerste pagina");
    sbLeft = Tool(tools, row, "sbLeft", "<", "Vorige pagina");
    row->addWidget(new QLabel(QStringLiteral("Blz."), tools));
    edtPage = new QLineEdit(tools);
    edtPage->setObjectName(QStringLiteral("edtPage"));
    edtPage->setToolTip(QStringLiteral("Huidige pagina"));
    // Accepts 0 and numbers past the last page; GoToPage brings these into range.
    edtPage->setValidator(new QIntValidator(0, 9999, edtPage));
    edtPage->setMaxLength(4);
    edtPage->setFixedWidth(48);
    row->addWidget(edtPage);
    sbRight = Tool(tools, row, "sbRight", ">", "Volgende pagina");
    sbRightEnd = Tool(tools, row, "sbRightEnd", ">|", "Laatste pagina");
    sbZoomIn = Tool(tools, row, "sbZoomIn", "+", "Zoom in");
    sbZoomOut = Tool(tools, row, "sbZoomOut", "-", "Zoom uit");
    sbFullPage = Tool(tools, row, "sbFullPage", "Pagina", "Zoom in op hele pagina");
    sbFullWidth = Tool(tools, row, "sbFullWidth", "Breedte", "Zoom in op volle pagina breedte");
    sbHeaders = Tool(tools, row, "sbHeaders", "Kop/voet", "Kop/voetteksten wijzigen");
    sbPrintSetup = Tool(tools, row, "sbPrintSetup", "Instellingen", "Afdrukinstellingen wijzigen");
    sbPrint = Tool(tools, row, "sbPrint", "Afdrukken", "Afdrukken");
    row->addStretch();
    main->addWidget(tools);

    sbPreview = new QScrollArea(this);
    sbPreview->setObjectName(QStringLiteral("sbPreview"));
    // The scroll area must not size the paper widget, since LayOut works out its size from the
    // zoom.
    sbPreview->setWidgetResizable(false);
    shpBack = new PaperWidget(sbPreview);
    pbPage = new PageBox(this, shpBack);
    pbPage->setObjectName(QStringLiteral("pbPage"));
    sbPreview->setWidget(shpBack);
    // The viewport can change size without the dialog doing so, for instance when a scroll bar
    // appears, so its own resize events are watched.
    sbPreview->viewport()->installEventFilter(this);
    main->addWidget(sbPreview, 1);

    connect(sbExit, &QToolButton::clicked, this, &QDialog::reject);
    connect(sbLeftEnd, &QToolButton::clicked, this, [this] { GoToPage(1); });
    connect(sbLeft, &QToolButton::clicked, this, [this] { GoToPage(mnPageNr - 1); });
    connect(sbRight, &QToolButton::clicked, this, [this] { GoToPage(mnPageNr + 1); });
    connect(sbRightEnd, &QToolButton::clicked, this, [this] { GoToPage(mnNumPages); });
    connect(sbZoomIn, &QToolButton::clicked, this, &TfrmPreview::ZoomIn);
    connect(sbZoomOut, &QToolButton::clicked, this, &TfrmPreview::ZoomOut);
    connect(sbFullPage, &QToolButton::clicked, this, &TfrmPreview::ZoomFullPage);
    connect(sbFullWidth, &QToolButton::clicked, this, &TfrmPreview::ZoomFullWidth);
    connect(edtPage, &QLineEdit::editingFinished, this, &TfrmPreview::PageFieldEntered);
    connect(sbHeaders, &QToolButton::clicked, this, [this] { Relayout(OnHeaders); });
    connect(sbPrintSetup, &QToolButton::clicked, this, [this] { Relayout(OnPrintSetup); });
    connect(sbPrint, &QToolButton::clicked, this, [this] {
        // Set before the dialog closes, so that the caller can read it after exec() and print. The
        // exit button ends with reject and leaves it false.
        mbDoPrint = true;
        accept();
    });
    resize(760, 640);
}

// Takes the paper and print area sizes and derives the page size at zoom 1. The printer pixels are
// at least 1 because the ratio divides by them.
void TfrmPreview::SetSize(int printerWidth, int printerHeight, int paperWidthMM, int paperHeightMM, int offsetXMM,
                          int offsetYMM, int areaWidthMM, int areaHeightMM, int areaWidth, int areaHeight)
{
    mnPrinterWidth = std::max(1, printerWidth);
    mnPrinterHeight = std::max(1, printerHeight);
    mnPrinterWidthMM = paperWidthMM;
    mnPrinterHeightMM = paperHeightMM;
    mnPrintAreaOffsetXMM = offsetXMM;
    mnPrintAreaOffsetYMM = offsetYMM;
    mnPrintAreaWidthMM = areaWidthMM;
    mnPrintAreaHeightMM = areaHeightMM;
    mnPrintAreaWidth = areaWidth;
    mnPrintAreaHeight = areaHeight;
    const double ratio = static_cast<double>(mnPrinterHeight) / mnPrinterWidth;
    // A page of 4000 by 6000 has ratio 1.5 and becomes 100 by 150. One of 6000 by 4000 has ratio
    // 0.667 and becomes 67 by 45.
    nStandardWidth = ratio > 1 ? 100 : static_cast<int>(std::lround(ratio * 100));
    nStandardHeight = static_cast<int>(std::lround(ratio * nStandardWidth));
    dCurrentZoom = 1.875;
    mnRenderedPageNr = -1;
    LayOut();
}

// Drops the recorded page but does not draw a new one; the next GoToPage or paint does. At least
// one page is kept, since GoToPage clamps between 1 and this count.
void TfrmPreview::SetJob(int logPixelsX, int logPixelsY, int numPages, TPreviewPageRenderer renderer)
{
    mnLogPixelsX = logPixelsX;
    mnLogPixelsY = logPixelsY;
    mnNumPages = std::max(1, numPages);
    renderer_ = std::move(renderer);
    mnRenderedPageNr = -1;
}

void TfrmPreview::LayOut()
{
    // Both are divisors below, so zero is raised to 1.
    mnPrinterWidthMM = std::max(1, mnPrinterWidthMM);
    mnPrinterHeightMM = std::max(1, mnPrinterHeightMM);
    const int h = static_cast<int>(std::lround(nStandardHeight * dCurrentZoom));
    const int w = static_cast<int>(std::lround(nStandardWidth * dCurrentZoom));
    const QSize client = sbPreview->viewport()->size();
    // Centres the page if it fits with its rims, otherwise starts at the rim. In a view 760 wide,
    // a page of 188 starts at 286, while one of 750 starts at 20 and the widget grows to 790.
    const int left = std::max(kRim, w + 2 * kRim < client.width() ? (client.width() - w) / 2 : kRim);
    const int top = std::max(kRim, h + 2 * kRim < client.height() ? (client.height() - h) / 2 : kRim);
    shpBack->resize(std::max(w + 2 * kRim, client.width()), std::max(h + 2 * kRim, client.height()));
    auto* paper = static_cast<PaperWidget*>(shpBack);
    paper->paper = QRect(left, top, w, h);
    // Stays one pixel inside the paper, so that the page box does not cover the outline.
    QRect box = paper->paper.adjusted(1, 1, -1, -1);
    const int bw = box.width(), bh = box.height();
    // Converts millimetres to screen pixels by their share of the paper: 5 mm of a 210 mm sheet on
    // a box 186 wide is 4 pixels. The full width and height were saved first, as the box is cut
    // down to the print area below.
    box.moveLeft(box.left() + static_cast<int>(std::lround(double(bw) * mnPrintAreaOffsetXMM / mnPrinterWidthMM)));
    box.moveTop(box.top() + static_cast<int>(std::lround(double(bh) * mnPrintAreaOffsetYMM / mnPrinterHeightMM)));
    box.setWidth(static_cast<int>(std::lround(double(bw) * mnPrintAreaWidthMM / mnPrinterWidthMM)));
    box.setHeight(static_cast<int>(std::lround(double(bh) * mnPrintAreaHeightMM / mnPrinterHeightMM)));
    pbPage->setGeometry(box);
    sbPreview->horizontalScrollBar()->setSingleStep(std::max(1, shpBack->width() / 10));
    sbPreview->verticalScrollBar()->setSingleStep(std::max(1, shpBack->height() / 10));
    shpBack->update();
}

// Keeps the zoom from 0.1 to 100 and disables the button that could go no further: zooming in from
// 60 asks for 120 and gets 100. A zero or negative zoom, from a view smaller than its rims, ends
// at 0.1.
void TfrmPreview::SetZoom(double zoom)
{
    sbZoomIn->setEnabled(true);
    sbZoomOut->setEnabled(true);
    if (zoom >= 100) {
        zoom = 100;
        sbZoomIn->setEnabled(false);
    }
    if (zoom <= 0.1) {
        zoom = 0.1;
        sbZoomOut->setEnabled(false);
    }
    dCurrentZoom = zoom;
    sbPreview->horizontalScrollBar()->setValue(0);
    sbPreview->verticalScrollBar()->setValue(0);
    LayOut();
}

void TfrmPreview::ZoomIn() { SetZoom(dCurrentZoom * 2); }
void TfrmPreview::ZoomOut() { SetZoom(dCurrentZoom / 2); }

void TfrmPreview::ZoomFullPage()
{
    const QSize c = sbPreview->viewport()->size();
    // The smaller of the two factors makes both directions fit. A view of 640 by 590 and a page of
    // 100 by 150 give 6 and 3.67, so 3.67 is used.
    SetZoom(std::min(double(c.width() - 2 * kRim) / nStandardWidth, double(c.height() - 2 * kRim) / nStandardHeight));
}

void TfrmPreview::ZoomFullWidth()
{
    SetZoom(double(sbPreview->viewport()->width() - 2 * kRim) / nStandardWidth);
    // Done a second time because the first zoom can bring up the vertical scroll bar, which
    // narrows the view that the width is measured from.
    SetZoom(double(sbPreview->viewport()->width() - 2 * kRim) / nStandardWidth);
}

// Clamps the page, so the buttons can ask for one page too few or too many. The page is recorded
// here, ahead of the repaint requested at the end.
void TfrmPreview::GoToPage(int page)
{
    mnPageNr = std::clamp(page, 1, mnNumPages);
    RenderPage();
    edtPage->setText(QString::number(mnPageNr));
    sbLeftEnd->setEnabled(mnPageNr > 1);
    sbLeft->setEnabled(mnPageNr > 1);
    sbRight->setEnabled(mnPageNr < mnNumPages);
    sbRightEnd->setEnabled(mnPageNr < mnNumPages);
    pbPage->update();
}

// Text that is not a number converts to 0, which leads to page 1.
void TfrmPreview::PageFieldEntered() { GoToPage(edtPage->text().toInt()); }

// Records the current page unless it is the one already held. mbRendering stops a second entry
// through PaintPage, should a paint event arrive while the renderer is busy.
void TfrmPreview::RenderPage()
{
    if (mbRendering || mnPageNr == mnRenderedPageNr) return;
    mbRendering = true;
    {
        TReportWaitCursor wait;
        pvPreview.Init();
        // Height before width in the millimetre pair, as TPreview::SetSize expects.
        pvPreview.SetSize(mnPrintAreaWidth, mnPrintAreaHeight, mnPrintAreaHeightMM, mnPrintAreaWidthMM);
        pvPreview.Record(mnLogPixelsX, mnLogPixelsY, [this](platform::DrawDevice& canvas) {
            if (renderer_) renderer_(canvas, mnPageNr);
        });
        mnRenderedPageNr = mnPageNr;
    }
    mbRendering = false;
}

// Replays the recorded picture, so zooming and scrolling do not call the renderer again.
// RenderPage returns at once when the page is up to date.
void TfrmPreview::PaintPage(QWidget* box)
{
    RenderPage();
    QPainter p(box);
    p.fillRect(box->rect(), Qt::white);
    if (pvPreview.PageWidth <= 0 || pvPreview.PageHeight <= 0) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps the print area in printer pixels onto the box on screen; the test above keeps zero out
    // of these divisions.
    p.scale(double(box->width()) / pvPreview.PageWidth, double(box->height()) / pvPreview.PageHeight);
    p.drawPicture(0, 0, pvPreview.MetaFile);
}

// Runs a callback that may change the layout, then shows the result. The recorded page must be
// dropped, because the page number can stay the same while its content differs.
void TfrmPreview::Relayout(const std::function<void()>& change)
{
    if (change) change();
    mnRenderedPageNr = -1;
    ZoomFullPage();
    // The page count may have changed.
    GoToPage(mnPageNr);
}

// The form is reused, so the page, the recording and the print flag of the previous showing are
// reset here. SetSize and SetJob must have been called before, as GoToPage renders at once.
void TfrmPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    mnPageNr = 0;
    mnRenderedPageNr = -1;
    mbDoPrint = false;
    GoToPage(1);
    ZoomFullPage();
}

// Lays out again at the same zoom, and passes the event on so that the scroll area still handles
// it.
bool TfrmPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sbPreview->viewport() && event->type() == QEvent::Resize) LayOut();
    return QDialog::eventFilter(watched, event);
}

// Gets the wheel events that the scroll area did not accept. Each one turns a single page, however
// large its delta, and none is turned beyond the first or last page.
void TfrmPreview::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta < 0 && mnPageNr < mnNumPages) GoToPage(mnPageNr + 1);
    else if (delta > 0 && mnPageNr > 1) GoToPage(mnPageNr - 1);
    event->accept();
}

// Created on first use and kept until the program ends, so the zoom limits, sizes and job of the
// last preview remain until SetSize and SetJob replace them.
TfrmPreview& frmPreview()
{
    static TfrmPreview* form = new TfrmPreview;
    return *form;
}
