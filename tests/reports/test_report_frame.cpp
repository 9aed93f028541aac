// Printing a framed drawing: page setup 2 handed to the frame control, one page on the printer
// with the child drawn once as printer output, and the refusals that print nothing.
#include "FakePrinterDevice.h"

#include "model/OswVar.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/RenderEvent.h"
#include "platform/gui/TArdenoCtrl.h"
#include "reports/printing/OswPrint.h"
#include "reports/printing/OswReportFrame.h"
#include "reports/printing/TfrmPrintMargins.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A child that notes its render requests.
struct RenderProbe : QWidget {
    struct Seen {
        bool printing;
        int dpi;
        platform::DevRect bounds, target;
    };
    std::vector<Seen> seen;
    using QWidget::QWidget;
    bool event(QEvent* e) override
    {
        if (e->type() != platform::RenderEvent::eventType()) return QWidget::event(e);
        auto* r = static_cast<platform::RenderEvent*>(e);
        seen.push_back({r->device()->isPrinting(), r->device()->logPixelsX(), r->device()->bounds(), r->target()});
        return true;
    }
};

struct ReportFrameFixture : ::testing::Test {
    FakePrinterScope printer{FakePrinterDevice::A4()};
    QTemporaryDir dir;
    // OSTRA_PDF_OUT keeps the printed page for people to look at.
    QString pdf = qEnvironmentVariable("OSTRA_PDF_OUT", dir.filePath("tekening.pdf"));
    TArdenoCtrl frame;
    RenderProbe* child = new RenderProbe(&frame);
    platform::TScriptedMessageBoxes boxes;

    ReportFrameFixture()
    {
        frame.resize(400, 300);
        child->setGeometry(1, 1, 398, 298);
        frame.SetPrintClientFixEnabled(true);
        for (int s : {1, 2}) {
            OswPrinterSetLeftMarginMM(s, 12);
            OswPrinterSetTopMarginMM(s, 12);
            OswPrinterSetRightMarginMM(s, 12);
            OswPrinterSetBottomMarginMM(s, 12);
        }
        platform::setPdfPrinterOutput(pdf);
        ReportSetFramePrintDialogRunner([](TfrmPrint& d) {
            d.FormShow();
            d.btnOKClick();
            return d.result();
        });
    }
    ~ReportFrameFixture() override
    {
        platform::setPdfPrinterOutput({});
        ReportSetFramePreview(nullptr);
        ReportSetFramePrintDialogRunner(nullptr);
    }
    // Printing goes to a PDF file only on a machine without printers.
    bool PrintsToFile() const { return platform::defaultPrinterName() == QString::fromUtf8(platform::kPdfPrinterName); }
};

}  // namespace

TEST_F(ReportFrameFixture, PageSetupTwoReachesTheFrameControl)
{
    OswPrinterSetOrientationInt(2, 1);
    OswPrinterSetLeftMarginMM(2, 20);
    ReportSetFrameProperties(&frame);
    EXPECT_EQ(frame.RimTop(), 120);
    EXPECT_EQ(frame.RimBottom(), 120);
    EXPECT_EQ(frame.RimRight(), 120);
    EXPECT_EQ(frame.RimLeft(), 200);
    EXPECT_EQ(frame.Orientation(), 1);
    EXPECT_EQ(printer.device->orientation, 1);  // the printer follows the drawing setup

    // Laying out a drawing job also notes the printer's physical page.
    gnReportType = 3;
    gpReportFrameCtrl = &frame;
    OswPrinterSetOrientationInt(2, 0);
    ReportCalcMargins();
    EXPECT_EQ(frame.Orientation(), 0);
    EXPECT_EQ(grReportFramePreviewRect, (platform::DevRect{0, 0, 2100, 2970}));

    // The preview page is the printer's page at the preview's resolution.
    platform::RecordingDrawDevice printerDc(2100, 2970, 254, 254, true);
    platform::RecordingDrawDevice previewDc(827, 1170, 100, 100, false);
    ReportFramePreviewPage(&previewDc, &printerDc);
    ASSERT_EQ(child->seen.size(), 1u);
    EXPECT_EQ(child->seen[0].target, frame.LayoutPage({0, 0, 827, 1169}, 100, 100).drawing);

    // With the margin guides on, the printable page's edge in red (the canvas starts at the paper).
    const bool guides = gbShowPrintMargins;
    gbShowPrintMargins = true;
    platform::RecordingDrawDevice guideDc(2100, 2970, 254, 254, true);
    ReportPageMargins(&guideDc, true);
    gbShowPrintMargins = guides;
    ASSERT_EQ(guideDc.list("Rectangle"), QStringList{"Rectangle(45,45,2059,2929)"});
    EXPECT_EQ(guideDc.ops()[0].pen.color, platform::rgb(255, 0, 0));
}

TEST_F(ReportFrameFixture, PrintsOneLandscapePageWithTheChildDrawnOnce)
{
    if (!PrintsToFile()) GTEST_SKIP() << "this machine has a printer; nothing is printed on paper";
    OswPrinterSetOrientationInt(2, 1);
    ASSERT_TRUE(ReportPrintFrame(&frame, nullptr, true, true));
    ASSERT_EQ(boxes.Shown().size(), 1u);  // where the print went
    EXPECT_NE(boxes.Last().text.find("De afdruk staat in"), std::string::npos);
    ASSERT_EQ(child->seen.size(), 1u);
    const RenderProbe::Seen& s = child->seen[0];
    EXPECT_TRUE(s.printing);
    // The whole sheet, landscape, from the paper's corner (not from the printable area's).
    const double halfMM = 0.5 * s.dpi / 25.4;
    EXPECT_NEAR(s.bounds.width(), 297.0 * s.dpi / 25.4, halfMM);
    EXPECT_NEAR(s.bounds.height(), 210.0 * s.dpi / 25.4, halfMM);
    EXPECT_EQ(s.target, frame.LayoutPage(s.bounds, s.dpi, s.dpi).drawing);
    EXPECT_EQ(frame.Orientation(), 1);
    EXPECT_EQ(frame.RimLeft(), 120);

    ASSERT_TRUE(QFile::exists(pdf));
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty()) return;
    QProcess p;
    p.start(pdfinfo, {pdf});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595"))) << info.toStdString();  // A4 landscape
}

TEST_F(ReportFrameFixture, RefusalsPrintNothing)
{
    // The margins are refused: the error box, no output.
    printer.device->caps[PHYSICALOFFSETX] = 200;  // a 20 mm border on the left
    OswPrinterSetMarginsDialogRunner([](TfrmPrintMargins& d) {
        d.btnCancel->click();
        return d.result();
    });
    EXPECT_FALSE(ReportPrintFrame(&frame, nullptr, true, true));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Afdrukopdracht niet uitgevoerd");

    // A page under 100 x 100 mm: the question, and No stops.
    printer.device->caps[PHYSICALOFFSETX] = 0;
    printer.device->caps[PHYSICALWIDTH] = 1100;
    boxes.Clear();
    boxes.Answer(platform::kIdNo);
    EXPECT_FALSE(ReportPrintFrame(&frame, nullptr, true, true));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text,
              "De bladspiegel van de af te drukken pagina is kleiner dan de minimale afmetingen 100 x 100 (mm). "
              "Wilt u toch doorgaan met afdrukken of afdrukvoorbeeld ?");

    // A preview without a preview window, or closed without printing, prints nothing.
    printer.device->caps[PHYSICALWIDTH] = 2100;
    EXPECT_FALSE(ReportFrame(1, &frame, nullptr, true));
    ReportSetFramePreview([](TArdenoCtrl&) { return false; });
    EXPECT_FALSE(ReportFrame(1, &frame, nullptr, true));
    EXPECT_TRUE(child->seen.empty());
    EXPECT_FALSE(QFile::exists(pdf));
}
