// Drawings on paper and to files: the input window and a drawing window printed (to the built-in
// PDF printer), previewed, copied and exported through their frame control, with the view
// limits narrowed for printing only and back afterwards, and no selection mark in any output.
#include "FakePrinterDevice.h"
#include "common/ExternalReaders.h"
#include "graphics/FrameView.h"
#include "graphics/OswGInput.h"
#include "graphics/output/TfrmGCOutput.h"
#include "model/FakeMessages.h"
#include "model/OswCalculate.h"
#include "model/OswMirror.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "platform/gui/RecordingDrawDevice.h"
#include "platform/gui/TArdenoCtrl.h"
#include "reports/printing/OswPrint.h"
#include "reports/printing/OswReportFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using TLimits = std::array<double, 4>;  // left, right, top, bottom

TLimits Limits(TLumoraCtrl& g) { return {g.WLimitsLeft(), g.WLimitsRight(), g.WLimitsTop(), g.WLimitsBottom()}; }
TLimits View(TLumoraCtrl& g) { return {g.WViewLeft(), g.WViewRight(), g.WViewTop(), g.WViewBottom()}; }

// A metafile that inverts anything: the raster operation R2_NOT is selected (record SETROP2).
bool InvertsSomething(const QByteArray& wmf)
{
    return wmf.contains(QByteArray::fromHex("0400000004010600"));
}

// What a graph control's Paint saw while it drew an output.
struct TOutputPaint {
    TLimits limits;
    bool bSelectionOff;  // the window's printing or previewing flag
};

class DrawingOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameview::ResetDrawingSettings();
        gabDrawMemberDiagram.fill(true);  // every member's diagram drawn, as after opening a project
        ASSERT_TRUE(frameview::RegisterControl(LUMORA_LIBRARY_PATH));
        platform::setPdfPrinterOutput(pdf);
        Answer([](TfrmPrint&) {});
        gpConstruction = &c;
        TfrmGCOutput::Hooks = {};
        TfrmGCOutput::Hooks.Output = ReportFrameOutput();
    }
    void TearDown() override
    {
        input.reset();
        drawing.reset();
        TfrmGCOutput::Hooks = {};
        gpConstruction = nullptr;
        platform::setPdfPrinterOutput({});
        ReportSetFramePrintDialogRunner(nullptr);
        ReportSetFramePreview(nullptr);
    }
    // The print dialog: look is called on the shown dialog, then OK.
    void Answer(std::function<void(TfrmPrint&)> look)
    {
        ReportSetFramePrintDialogRunner([look](TfrmPrint& d) {
            d.FormShow();
            look(d);
            d.btnOKClick();
            return d.result();
        });
    }
    // Printing goes to a PDF file only on a machine without printers.
    static bool PrintsToFile() { return platform::defaultPrinterName() == QString::fromUtf8(platform::kPdfPrinterName); }

    void OpenInput()
    {
        frameview::BuildTwoStoreyFrame(b);
        c.CSetProjectIsOpen(true);
        ShowInput();
    }
    // A new input window on the open project.
    void ShowInput()
    {
        input = std::make_unique<TfrmGInput>();
        input->host.Output = ReportFrameOutput();
        input->resize(900, 700);
        input->show();
        input->UpdateComboLoadcase(true);
        input->ResetLimits();
        QApplication::processEvents();
        input->Repaint();
        QApplication::processEvents();
        // A member selected in pointer mode: its mark is inverted over the screen drawing.
        input->sbPointerClick();
        TDrawSelection sel;
        sel.SelectionType = 2;
        sel.SelectionNr = 5;
        sel.SelectionWRect = {-0.2, 3.3, 6.2, 3.7};
        c.SelectionAdd(sel);
        Watch(*input->Graph(), [this] { return input->mbPrinting || input->mbPreviewing; });
    }
    void OpenDrawing(int kind)
    {
        frameview::BuildPortalFrame(b);
        c.CSetProjectIsOpen(true);
        TRecordingMessages msg;
        Calculate(c, msg);
        ASSERT_TRUE(c.CGetProjectCalculated());
        drawing = std::make_unique<TfrmGCOutput>(&model);
        drawing->Open(1, kind);
        drawing->resize(900, 600);
        drawing->show();
        QApplication::processEvents();
        Watch(*drawing->Pane(1), [this] { return drawing->mbPrinting || drawing->mbPreviewing; });
    }
    // Notes each output paint of the control.
    void Watch(TLumoraCtrl& g, std::function<bool()> selectionOff)
    {
        g.OnPaint = [&g, selectionOff, old = g.OnPaint, this] {
            if (g.IsPrinting()) paints.push_back({Limits(g), selectionOff()});
            if (old) old();
        };
    }
    // Zooms in on the middle half of the view.
    static void ZoomIn(TLumoraCtrl& g)
    {
        const TLimits v = View(g);
        const double w = v[1] - v[0], h = v[3] - v[2];
        g.ZoomInRect(v[0] + w / 4, v[2] + h / 4, v[1] - w / 4, v[3] - h / 4);
        QApplication::processEvents();
    }

    FakePrinterScope printer{FakePrinterDevice::A4()};
    platform::TScriptedMessageBoxes boxes;
    QTemporaryDir dir;
    // OSTRA_PDF_OUT keeps the printed page (and its picture beside it) for people to look at.
    QString pdf = qEnvironmentVariable("OSTRA_PDF_OUT", dir.filePath("tekening.pdf"));
    TFrameBuilder b;
    TConstruction& c = b.c;
    TConstruction* model = &b.c;
    std::unique_ptr<TfrmGInput> input;
    std::unique_ptr<TfrmGCOutput> drawing;
    std::vector<TOutputPaint> paints;
};

TEST_F(DrawingOutput, ZoomedInputWindowPrintsTheZoomedAreaWithScalesAndGetsItsLimitsBack)
{
    OpenInput();
    TLumoraCtrl& g = *input->Graph();
    ZoomIn(g);
    const TLimits limits = Limits(g), view = View(g);
    ASSERT_LT(view[1] - view[0], limits[1] - limits[0]);
    bool scales = false;
    int scaleItems = 0;
    double firstScale = 0, optimalScale = 0;
    TLimits inDialog{};
    Answer([&](TfrmPrint& d) {
        scales = d.GetScalingEnabled();
        scaleItems = d.cbXScale->count();
        firstScale = d.dScaleXItems.empty() ? 0 : d.dScaleXItems.front();
        optimalScale = d.dOptimalScaleX;
        inDialog = Limits(g);
        d.rbScaleFit->setChecked(true);
    });
    input->sbPrintClick();
    EXPECT_TRUE(scales);  // the input window's print dialog offers the scales
    EXPECT_EQ(scaleItems, TfrmPrint::kNumScales);
    EXPECT_GT(optimalScale, 0);  // the smallest scale at which the zoomed area fits the page
    EXPECT_GE(firstScale, optimalScale * (1 - 1e-9));
    EXPECT_EQ(inDialog, view);
    EXPECT_EQ(g.GetPrintScaling(), 0);  // "Pagina vullen" reached the graph control
    if (PrintsToFile()) {
        ASSERT_EQ(paints.size(), 1u);
        EXPECT_EQ(paints[0].limits, view);  // the zoomed area, not the whole world
        EXPECT_TRUE(paints[0].bSelectionOff);
        EXPECT_TRUE(QFile::exists(pdf));
    }
    EXPECT_EQ(Limits(g), limits);
    EXPECT_EQ(View(g), view);
    EXPECT_FALSE(input->mbPrinting);

    // A failure inside the print job: the limits come back all the same.
    ReportSetFramePrintDialogRunner([](TfrmPrint&) -> int { throw std::runtime_error("kapot"); });
    EXPECT_THROW(input->sbPrintClick(), std::runtime_error);
    EXPECT_EQ(Limits(g), limits);
    EXPECT_FALSE(input->mbPrinting);

    // Preview: the page shows the zoomed area without the selection; the limits come back.
    paints.clear();
    int inverted = -1;
    ReportSetFramePreview([&](TArdenoCtrl&) {
        platform::RecordingDrawDevice page(2100, 2970, 254, 254, true);
        std::unique_ptr<platform::DrawDevice> reference = ReportPrinterReferenceDevice();
        ReportFramePreviewPage(&page, reference.get());
        inverted = 0;
        for (const platform::DrawOp& op : page.ops()) inverted += op.rop2 == platform::R2_NOT;
        return false;
    });
    input->sbPreviewClick();
    EXPECT_EQ(inverted, 0);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].limits, view);
    EXPECT_TRUE(paints[0].bSelectionOff);
    EXPECT_EQ(Limits(g), limits);
    EXPECT_FALSE(input->mbPreviewing);
}

TEST_F(DrawingOutput, CopyAndMetafileOfTheInputWindowKeepTheLimitsAndShowNoSelection)
{
    OpenInput();
    TLumoraCtrl& g = *input->Graph();
    ZoomIn(g);
    const TLimits limits = Limits(g), view = View(g);
    input->DoCopy();
    EXPECT_EQ(View(g), view) << "copy";
    EXPECT_TRUE(boxes.Shown().empty());
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime && mime->hasFormat(QStringLiteral("image/x-wmf")));
    EXPECT_FALSE(InvertsSomething(mime->data(QStringLiteral("image/x-wmf"))));

    const QString path = dir.filePath("invoer.wmf");
    ASSERT_EQ(input->ExportWMF(path.toStdString(), true), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(InvertsSomething(f.readAll()));

    ASSERT_FALSE(paints.empty());
    for (const TOutputPaint& p : paints) {
        EXPECT_EQ(p.limits, limits);  // no view-to-limits step
        EXPECT_TRUE(p.bSelectionOff);
    }
    EXPECT_EQ(Limits(g), limits);
    EXPECT_FALSE(input->mbPrinting);
}

// Each output of a new input window draws the legend, the title of the shown load, on its page;
// a print, preview or copy takes the tip away.
TEST_F(DrawingOutput, EveryOutputOfTheInputWindowCarriesItsLegendFromTheFirstUse)
{
    frameview::BuildTwoStoreyFrame(b);
    c.CSetProjectIsOpen(true);
    const QString legend = QStringLiteral("BG 1: Permanent.");
    const QScopedValueRollback<bool> hints(gbShowHints, true);
    struct TOutput {
        const char* name;
        std::function<std::optional<QString>()> page;  // the page's texts; null when not at hand
        bool hidesTip;
    };
    const TOutput outputs[] = {
        {"preview",
         [&]() -> std::optional<QString> {
             QString texts;
             ReportSetFramePreview([&](TArdenoCtrl&) {
                 platform::RecordingDrawDevice page(2100, 2970, 254, 254, true);
                 std::unique_ptr<platform::DrawDevice> reference = ReportPrinterReferenceDevice();
                 ReportFramePreviewPage(&page, reference.get());
                 texts = page.list("TextOut").join('\n');
                 return false;
             });
             input->sbPreviewClick();
             return texts;
         },
         true},
        {"print",
         [&]() -> std::optional<QString> {
             if (!PrintsToFile()) return std::nullopt;
             QFile::remove(pdf);
             input->sbPrintClick();
             return readers::RunTool("pdftotext", {"-layout", pdf, "-"});
         },
         true},
        {"copy",
         [&]() -> std::optional<QString> {
             input->DoCopy();
             const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
             if (!mime) return QString();
             return QString::fromLatin1(mime->data(QStringLiteral("image/x-wmf")));
         },
         true},
        {"metafile",
         [&]() -> std::optional<QString> {
             const QString path = dir.filePath("legenda.wmf");
             if (input->ExportWMF(path.toStdString(), true) != 0) return QString();
             QFile f(path);
             if (!f.open(QIODevice::ReadOnly)) return QString();
             return QString::fromLatin1(f.readAll());
         },
         false},
    };
    for (const TOutput& output : outputs) {
        ShowInput();
        input->ShowTip(QStringLiteral("Knoop 1"), 10, 10);
        ASSERT_TRUE(input->TipShown());
        const std::optional<QString> page = output.page();
        if (page) {
            EXPECT_TRUE(page->contains(legend)) << output.name;
            EXPECT_EQ(input->TipShown(), !output.hidesTip) << output.name;
        }
    }
}

TEST_F(DrawingOutput, DrawingWindowPrintsOnePageWithTheMomentDiagram)
{
    if (!PrintsToFile()) GTEST_SKIP() << "this machine has a printer; nothing is printed on paper";
    QFile::remove(pdf);  // the printer never overwrites
    OswPrinterSetOrientationInt(2, 1);
    OpenDrawing(TfrmGCOutput::pkMoment);
    TLumoraCtrl& g = *drawing->Pane(1);
    ZoomIn(g);
    const TLimits limits = Limits(g), view = View(g);
    bool scales = true, frameText = false;
    QString label = QStringLiteral("?");
    Answer([&](TfrmPrint& d) {
        scales = d.GetScalingEnabled();
        frameText = !d.btnFrameLegend->isHidden();
        label = drawing->lblDraw[3]->text();
    });
    drawing->sbPrintClick();
    EXPECT_FALSE(scales);  // a drawing window's dialog has no scale choice
    EXPECT_TRUE(frameText);
    EXPECT_TRUE(label.isEmpty());
    EXPECT_EQ(drawing->lblDraw[3]->text(), QStringLiteral("Moment"));
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].limits, view);
    EXPECT_EQ(Limits(g), limits);
    EXPECT_EQ(View(g), view);
    // The one message names the file the print went to.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "De afdruk staat in \"" + QDir::toNativeSeparators(pdf).toStdString() + "\".");

    ASSERT_TRUE(QFile::exists(pdf));
    if (const auto info = readers::RunTool("pdfinfo", {pdf})) {
        EXPECT_TRUE(info->contains(QRegularExpression("Pages:\\s+1\\n"))) << info->toStdString();
        EXPECT_TRUE(info->contains(QRegularExpression("Page size:\\s+842 x 595"))) << info->toStdString();
    }
    if (const auto text = readers::RunTool("pdftotext", {"-layout", pdf, "-"})) {
        EXPECT_TRUE(text->contains(QStringLiteral("Momentenlijn"))) << text->toStdString();
        EXPECT_TRUE(text->contains(QStringLiteral("BG 1: Permanent en wind."))) << text->toStdString();  // the legend
        EXPECT_TRUE(text->contains(QStringLiteral("Portaal")));  // the project in the title block
    }
    // The page as a picture, beside the PDF.
    const QString png = QFileInfo(pdf).path() + "/" + QFileInfo(pdf).completeBaseName();
    if (readers::RunTool("pdftoppm", {"-r", "60", "-png", "-singlefile", pdf, png})) {
        EXPECT_TRUE(QFile::exists(png + ".png"));
    }
}

TEST_F(DrawingOutput, AllDiagramsPreviewTheirFourPanesAsOnTheScreen)
{
    OpenDrawing(TfrmGCOutput::pkAll);
    std::array<TLimits, 4> limits;
    for (int n = 2; n <= 4; ++n)
        Watch(*drawing->Pane(n), [this] { return drawing->mbPreviewing; });
    for (int n = 1; n <= 4; ++n)
        limits[static_cast<std::size_t>(n - 1)] = Limits(*drawing->Pane(n));
    QStringList texts;
    ReportSetFramePreview([&](TArdenoCtrl&) {
        platform::RecordingDrawDevice page(2100, 2970, 254, 254, true);
        std::unique_ptr<platform::DrawDevice> reference = ReportPrinterReferenceDevice();
        ReportFramePreviewPage(&page, reference.get());
        texts = page.list("TextOut");
        return false;
    });
    drawing->sbPreviewClick();
    ASSERT_EQ(paints.size(), 4u);  // each pane once, none narrowed to its view
    for (const TOutputPaint& p : paints) {
        EXPECT_TRUE(std::find(limits.begin(), limits.end(), p.limits) != limits.end());
        EXPECT_TRUE(p.bSelectionOff);
    }
    // The pane labels and the member box are the screen's only.
    EXPECT_FALSE(texts.join('\n').contains(QStringLiteral("\"Dwarskracht\""))) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.join('\n').contains(QStringLiteral("\"Dwarskrachtenlijn\"")));  // the pane's own title
    EXPECT_EQ(drawing->lblDraw[1]->text(), QStringLiteral("Dwarskracht"));
    EXPECT_FALSE(drawing->mbPreviewing);
}

TEST_F(DrawingOutput, PreviewOnATooSmallPageAsksFirstAndLeavesTheWindowAlone)
{
    OpenDrawing(TfrmGCOutput::pkMoment);
    printer.device->caps[PHYSICALWIDTH] = 1100;  // 110 mm wide with 10 mm margins: under 100 mm
    boxes.Answer(platform::kIdNo);
    bool previewed = false;
    ReportSetFramePreview([&](TArdenoCtrl&) { return previewed = true, false; });
    drawing->sbPreviewClick();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Last().text.find("minimale afmetingen 100 x 100") != std::string::npos);
    EXPECT_FALSE(previewed);
    EXPECT_TRUE(paints.empty());
    EXPECT_EQ(drawing->lblDraw[3]->text(), QStringLiteral("Moment"));
}

TEST_F(DrawingOutput, DrawingWindowLegendWarnsWhenDiagramsAreLeftOut)
{
    OpenDrawing(TfrmGCOutput::pkMoment);
    auto legend = [&] {
        platform::RecordingDrawDevice page(2970, 2100, 254, 254, true);
        drawing->CtlFrDraw->DrawPreview(&page, 0, 0, 2970, 2100);
        return page.list("TextOut").join('\n');
    };
    EXPECT_TRUE(legend().contains(QStringLiteral("BG 1: Permanent en wind.")));
    EXPECT_FALSE(legend().contains(QStringLiteral("WAARSCHUWING")));
    CSetDrawMemberDiagram(c, 2, false);
    EXPECT_TRUE(legend().contains(
        QStringLiteral("WAARSCHUWING: krachtlijnen zijn niet voor alle staven getekend")));
}

TEST_F(DrawingOutput, DrawingWindowMetafileAndDxfOpenInRealReaders)
{
    OpenDrawing(TfrmGCOutput::pkMoment);
    TLumoraCtrl& g = *drawing->Pane(1);
    ZoomIn(g);
    const TLimits limits = Limits(g);
    const QString wmf = qEnvironmentVariable("OSTRA_WMF_OUT", dir.filePath("moment.wmf"));
    ASSERT_EQ(drawing->ExportWMF(wmf.toStdString(), true), 0);
    EXPECT_LT(drawing->ExportWMF(dir.filePath("no/such/folder/x.wmf").toStdString(), true), 0);
    const QString dxf = qEnvironmentVariable("OSTRA_DXF_OUT", dir.filePath("moment.dxf"));
    ASSERT_EQ(drawing->DXFWriteFile(dxf.toStdString()), 0);
    EXPECT_EQ(drawing->DXFWriteFile(dir.filePath("no/such/folder/x.dxf").toStdString()), -1);
    drawing->DoCopy();
    EXPECT_TRUE(boxes.Shown().empty());
    for (const TOutputPaint& p : paints)
        EXPECT_EQ(p.limits, limits);  // the metafile and the copy keep the limits
    EXPECT_EQ(Limits(g), limits);
    EXPECT_EQ(drawing->lblDraw[3]->text(), QStringLiteral("Moment"));

    if (const auto svg = readers::WmfToSvg(wmf, dir.filePath("moment.svg"))) {
        ASSERT_FALSE(svg->isEmpty()) << "wmf2svg could not read the metafile";
        EXPECT_TRUE(svg->contains("Momentenlijn"));
        EXPECT_TRUE(svg->contains("BG 1: Permanent en wind."));  // the legend
        EXPECT_TRUE(svg->contains("Portaal"));                   // the title block
        EXPECT_TRUE(svg->contains("<path") || svg->contains("<line") || svg->contains("<polyline"));
    } else {
        std::printf("wmf2svg (Debian libwmf-bin) is not installed: the metafile is not read back\n");
    }
    const auto audit = readers::AuditDxf(dxf);
    if (!audit) GTEST_SKIP() << "python3-ezdxf is not installed";
    ASSERT_TRUE(audit->error.isEmpty()) << audit->error.toStdString();
    EXPECT_EQ(audit->errors, 0);
    EXPECT_EQ(audit->fixes, 0);
    EXPECT_GT(audit->entities, 10);
}

TEST_F(DrawingOutput, DrawingWindowActivationEnablesPrintExportAndCopy)
{
    std::vector<std::string> log;
    TfrmGCOutput::Hooks.EnablePrintWindowButtons = [&](bool print, bool preview) {
        log.push_back(std::string("print ") + (print ? "1" : "0") + (preview ? "1" : "0"));
    };
    TfrmGCOutput::Hooks.EnableExportButtons = [&](bool dxf, bool wmf) {
        log.push_back(std::string("export ") + (dxf ? "1" : "0") + (wmf ? "1" : "0"));
    };
    TfrmGCOutput::Hooks.EnableEditButtons = [&](bool undo, bool redo, bool cut, bool copy, bool paste) {
        log.push_back(std::string("edit ") + (undo ? "1" : "0") + (redo ? "1" : "0") + (cut ? "1" : "0") +
                      (copy ? "1" : "0") + (paste ? "1" : "0"));
    };
    OpenDrawing(TfrmGCOutput::pkMoment);
    log.clear();
    drawing->FormActivate();
    EXPECT_EQ(log, (std::vector<std::string>{"export 11", "print 11", "edit 00010"}));
    // All diagrams at once: no DXF (one pane of four would be written).
    drawing->SelectPlotKind(TfrmGCOutput::pkAll);
    QApplication::processEvents();
    log.clear();
    drawing->FormActivate();
    EXPECT_EQ(log.front(), "export 01");
}

}  // namespace

// Without the print right the input window and a drawing window open with their print button off:
// their print shows no print dialog. The button follows the right when it comes back.
class DrawingOutputWithoutPrintRight : public DrawingOutput {
protected:
    void SetUp() override
    {
        DrawingOutput::SetUp();
        gUserRights = WithUserRight(rights, urPrint, false);
        ReportSetFramePrintDialogRunner([this](TfrmPrint&) {
            ++dialogs;
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        gUserRights = rights;
        DrawingOutput::TearDown();
    }
    const TUserRights rights = gUserRights;
    int dialogs = 0;
};

TEST_F(DrawingOutputWithoutPrintRight, InputWindowPrintsNothing)
{
    OpenInput();
    input->sbPrintClick();
    EXPECT_EQ(dialogs, 0);
    input->SetPrintEnabled(true);
    input->sbPrintClick();
    EXPECT_EQ(dialogs, 1);
}

TEST_F(DrawingOutputWithoutPrintRight, DrawingWindowPrintsNothing)
{
    OpenDrawing(TfrmGCOutput::pkMoment);
    drawing->sbPrintClick();
    EXPECT_EQ(dialogs, 0);
    drawing->SetPrintEnabled(true);
    drawing->sbPrintClick();
    EXPECT_EQ(dialogs, 1);
}
