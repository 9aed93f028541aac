// The paper chosen under "Selecteer printer" of the print dialog stays for the session: the list
// printout is laid out on it, and a drawing printed afterwards is on it too, at the scale chosen.
#include "OswReportFixture.h"

#include "graphics/FrameView.h"
#include "graphics/OswGInput.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "reports/printing/OswPrint.h"
#include "reports/printing/OswPrinters.h"
#include "reports/printing/OswReport.h"
#include "reports/printing/OswReportFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page size (points) and page count of the file as pdfinfo gives them.
struct TPdfInfo {
    double width = 0, height = 0;
    int pages = 0;
};
TPdfInfo InfoOf(const QString& pdf)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    TPdfInfo out;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    out.width = size.captured(1).toDouble();
    out.height = size.captured(2).toDouble();
    out.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    return out;
}

// Top-left corner (points) of the only word of this text on the first page; none when there
// is not exactly one.
std::optional<QPointF> WordAt(const QString& pdf, const QString& word)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>%1</word>").arg(word));
    std::optional<QPointF> at;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        if (at) return std::nullopt;
        const QRegularExpressionMatch m = it.next();
        at = QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return at;
}

// The bottom (points) of the lowest word on the page.
double LowestWord(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                                               QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
    double lowest = 0;
    static const QRegularExpression re(QStringLiteral("<word [^>]*yMax=\"([\\d.]+)\""));
    for (auto it = re.globalMatch(html); it.hasNext();) lowest = std::max(lowest, it.next().captured(1).toDouble());
    return lowest;
}

bool PrintsToFile() { return platform::defaultPrinterName() == QString::fromUtf8(platform::kPdfPrinterName); }

// The printer dialog answers with this paper; the session's paper is A4 again afterwards.
struct PaperChoice {
    explicit PaperChoice(QPageSize::PageSizeId id)
    {
        platform::setPrintDialogHandler([id](QPrinter& printer, QWidget*) {
            printer.setPageSize(QPageSize(id));
            return true;
        });
        OswPrinterStoreValues();
    }
    ~PaperChoice()
    {
        platform::setPrintDialogHandler(nullptr);
        QPrinter a4;
        a4.setPageSize(QPageSize(QPageSize::A4));
        platform::adoptPrinterChoice(a4);
        platform::setPdfPrinterOutput({});
        OswPrinterReStoreValues();
    }
};

struct TPaperRow {
    const char* name;
    QPageSize::PageSizeId paper;
};
const TPaperRow kPapers[] = {{"A3", QPageSize::A3}, {"A5", QPageSize::A5}};

class PaperChoiceTest : public ::testing::TestWithParam<TPaperRow> {
protected:
    QSizeF PaperPoints() const { return QPageSize(GetParam().paper).size(QPageSize::Point); }
    QTemporaryDir dir;
};

}  // namespace

TEST_P(PaperChoiceTest, TheListPrintoutIsLaidOutOnThePaperChosenInThePrintDialog)
{
    if (!PrintsToFile()) GTEST_SKIP() << "this machine has a printer; nothing is printed on paper";
    osw_report_test::PortalReport portal;
    TConstruction& c = portal.project.f.c;
    TConstruction* previous = gpConstruction;
    gpConstruction = &c;
    PaperChoice choice(GetParam().paper);
    platform::TScriptedMessageBoxes boxes;
    const QString a4 = dir.filePath(QStringLiteral("a4.pdf")), chosen = dir.filePath(QStringLiteral("lijsten.pdf"));
    // The print dialog: "Selecteer printer" (the paper chosen there), then "Afdrukken".
    const auto print = [](bool selectPrinter) {
        QTimer::singleShot(0, [selectPrinter] {
            auto* dialog = qobject_cast<TfrmPrint*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (selectPrinter) dialog->btnSelectPrinter->click();
            dialog->btnOK->click();
        });
        return Report(2, 2, nullptr);
    };
    platform::setPdfPrinterOutput(a4);
    ASSERT_TRUE(print(false));
    platform::setPdfPrinterOutput(chosen);
    ASSERT_TRUE(print(true));
    gpConstruction = previous;

    const TPdfInfo before = InfoOf(a4), after = InfoOf(chosen);
    EXPECT_NEAR(before.width, 595.3, 1);
    EXPECT_NEAR(after.width, PaperPoints().width(), 1);
    EXPECT_NEAR(after.height, PaperPoints().height(), 1);
    // The pages hold as many rows as the paper has room for.
    if (GetParam().paper == QPageSize::A5) EXPECT_GT(after.pages, before.pages);
    else EXPECT_LE(after.pages, before.pages);
    // The footer stands at the foot of the chosen paper (the front page has none).
    EXPECT_GT(LowestWord(chosen, 2), PaperPoints().height() * 0.9);
    const QString text = RunTool(QStringLiteral("pdftotext"), {chosen, QStringLiteral("-")});
    for (const char* s : {"Knoopcoördinaten", "Staafgegevens", "Loods Oost", "-0.00500"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
}

// The paper chosen for the lists stays for the next job: the input window's drawing printed at
// 1 : 100 is on that paper, its nodes 80 and 50 mm apart as 8 and 5 m are.
TEST_P(PaperChoiceTest, ADrawingPrintedLaterIsOnThatPaperAtTheChosenScale)
{
    if (!PrintsToFile()) GTEST_SKIP() << "this machine has a printer; nothing is printed on paper";
    frameview::ResetDrawingSettings();
    ASSERT_TRUE(frameview::RegisterControl(LUMORA_LIBRARY_PATH));
    PaperChoice choice(GetParam().paper);
    // Chosen under "Bestand > Printer instellingen" before.
    {
        std::unique_ptr<QPrinter> printer = platform::createPrinter();
        ASSERT_TRUE(printer && platform::execPrintDialog(*printer, nullptr));
        platform::adoptPrinterChoice(*printer);
    }
    const QString pdf = dir.filePath(QStringLiteral("tekening.pdf"));
    platform::setPdfPrinterOutput(pdf);
    platform::TScriptedMessageBoxes boxes;
    TFrameBuilder b;
    TConstruction& c = b.c;
    b.Node(0, 0), b.Node(8, 0), b.Node(0, 5);
    b.Section(2.1e8, 5.38e-3, 3.69e-5, 3.89e-4, "HEA 200");
    b.Member(1, 2), b.Member(1, 3);
    b.Support(1, 4);
    TProbSpec h = c.GetProbSpec();
    h.bDrawNodeNrs = true;
    h.bDrawMemberNrs = h.bDrawSupports = h.bDrawNodeLoads = h.bDrawMemberLoads = false;
    c.CSetProbSpec(h);
    c.CSetProjectIsOpen(true);
    TConstruction* previous = gpConstruction;
    gpConstruction = &c;
    OswPrinterSetOrientationInt(2, 0);
    {
        TfrmGInput input;
        input.host.Output = ReportFrameOutput();
        input.resize(900, 700);
        input.show();
        input.UpdateComboLoadcase(true);
        input.ResetLimits();
        QApplication::processEvents();
        QString scale;
        ReportSetFramePrintDialogRunner([&scale](TfrmPrint& d) {
            d.FormShow();
            d.rbScaleManual->setChecked(true);
            for (QComboBox* combo : {d.cbXScale, d.cbYScale})
                combo->setCurrentIndex(combo->findText(QStringLiteral("1 : 100")));
            scale = d.cbXScale->currentText();
            d.btnOKClick();
            return d.result();
        });
        input.sbPrintClick();
        ReportSetFramePrintDialogRunner(nullptr);
        EXPECT_EQ(scale, QStringLiteral("1 : 100"));
    }
    gpConstruction = previous;

    const TPdfInfo info = InfoOf(pdf);
    EXPECT_NEAR(info.width, PaperPoints().width(), 1);
    EXPECT_NEAR(info.height, PaperPoints().height(), 1);
    const std::optional<QPointF> right = WordAt(pdf, QStringLiteral("2")), top = WordAt(pdf, QStringLiteral("3"));
    ASSERT_TRUE(right && top);
    const double mm = 72 / 25.4;
    EXPECT_NEAR(right->x() - top->x(), 80 * mm, 1);
    EXPECT_NEAR(std::abs(right->y() - top->y()), 50 * mm, 1);
}

INSTANTIATE_TEST_SUITE_P(Papers, PaperChoiceTest, ::testing::ValuesIn(kPapers),
                         [](const ::testing::TestParamInfo<TPaperRow>& info) { return std::string(info.param.name); });
