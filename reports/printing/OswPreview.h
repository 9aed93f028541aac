// The print preview: one page at a time, recorded once in printer pixels and replayed at the
// zoom of the paper picture; zoom, page navigation and printing from the window.
#pragma once

#include <QDialog>
#include <QPicture>

#include <functional>

class QLineEdit;
class QScrollArea;
class QToolButton;
class QWidget;

namespace platform {
class DrawDevice;
}

// A rendered page in printer pixels.
class TPreview {
public:
    QPicture MetaFile;
    int PageWidth = 0, PageHeight = 0;  // printer pixels
    int MMWidth = 0, MMHeight = 0;      // hundredths of a millimetre

    void Init() { MetaFile = QPicture(); }
    void SetSize(int widthPx, int heightPx, int heightMM, int widthMM);
    // Records what draw puts on a canvas of the page's size at the printer's resolution.
    void Record(int logPixelsX, int logPixelsY, const std::function<void(platform::DrawDevice&)>& draw);
};

// Draws page n (1-based) of the job on a canvas in printer pixels.
using TPreviewPageRenderer = std::function<void(platform::DrawDevice& canvas, int pageNr)>;

class TfrmPreview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPreview(QWidget* parent = nullptr);

    bool mbDoPrint = false;
    int mnPrintAreaOffsetXMM = 0, mnPrintAreaOffsetYMM = 0;
    int mnPrintAreaWidthMM = 1, mnPrintAreaHeightMM = 1;
    int mnPrintAreaWidth = 1, mnPrintAreaHeight = 1;
    int mnPrinterWidth = 1, mnPrinterHeight = 1;
    int mnPrinterWidthMM = 1, mnPrinterHeightMM = 1;
    double dCurrentZoom = 1.875;
    int nStandardWidth = 100, nStandardHeight = 100;
    int mnPageNr = 0;
    int mnRenderedPageNr = -1;
    bool mbRendering = false;
    int mnLogPixelsX = 96, mnLogPixelsY = 96;
    int mnNumPages = 1;
    TPreview pvPreview;

    QToolButton *sbExit, *sbLeftEnd, *sbLeft, *sbRight, *sbRightEnd, *sbZoomIn, *sbZoomOut, *sbFullPage,
        *sbFullWidth, *sbHeaders, *sbPrintSetup, *sbPrint;
    QLineEdit* edtPage = nullptr;
    QScrollArea* sbPreview = nullptr;
    QWidget* shpBack = nullptr;   // background with the paper and its shadow
    QWidget* pbPage = nullptr;    // the printable area of the paper

    // The job: geometry, resolution, page count and how a page is drawn.
    void SetSize(int printerWidth, int printerHeight, int paperWidthMM, int paperHeightMM, int offsetXMM,
                 int offsetYMM, int areaWidthMM, int areaHeightMM, int areaWidth, int areaHeight);
    void SetJob(int logPixelsX, int logPixelsY, int numPages, TPreviewPageRenderer renderer);
    bool DoPrint() const { return mbDoPrint; }

    void ZoomIn();
    void ZoomOut();
    void ZoomFullPage();
    void ZoomFullWidth();
    // Shows the page (within the job), with the page field and the buttons to match.
    void GoToPage(int page);
    // Reads the page field.
    void PageFieldEntered();
    // Records the current page when it is not held yet.
    void RenderPage();
    void LayOut();
    // The job was laid out again (headers or print setup changed): re-render on the next paint.
    std::function<void()> OnHeaders;
    std::function<void()> OnPrintSetup;
    // Paints the held page scaled into the paint box.
    void PaintPage(QWidget* box);

protected:
    void showEvent(QShowEvent* event) override;
    // The paper is laid out again whenever the scroll box changes size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void SetZoom(double zoom);
    void Relayout(const std::function<void()>& change);
    TPreviewPageRenderer renderer_;
};

TfrmPreview& frmPreview();
