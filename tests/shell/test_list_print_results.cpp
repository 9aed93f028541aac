// Printing through the program's commands: a list printout whose selection gains results in
// the print dialog ("Afdruk selectie") calculates the project first, also when its results went
// stale after an edit; a file chosen in the printer dialog; the report turned to landscape.
#include "ShellFixture.h"

#include "platform/gui/Printers.h"
#include "reports/content/TfrmPrintSelect.h"
#include "reports/printing/OswPreview.h"
#include "reports/printing/OswPrint.h"
#include "reports/printing/OswPrintSetup.h"
#include "reports/printing/OswReport.h"
#include "reports/preview/TKvReportPreviewDlg.h"
#include "graphics/TOswGraphicCommands.h"
#include "shell/TfrmSetup.h"
#include "library/gui/TKvOpenDialog.h"
#include "tables/lists/OswListSelection.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QRadioButton>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

QString PdfText(const std::string& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs the action while the dialogs it opens are answered in turn: each step gets the modal
// window of its turn.
void WithModals(QAction* action, std::vector<std::function<void(QWidget*)>> steps)
{
    // The pending timer holds the chain; the chain itself holds only a weak reference, so it is
    // freed after the last step.
    auto next = std::make_shared<std::function<void(size_t)>>();
    *next = [self = std::weak_ptr(next), steps](size_t i) {
        if (i >= steps.size()) return;
        QTimer::singleShot(0, [next = self.lock(), steps, i] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << "dialog " << i;
            (*next)(i + 1);
            steps[i](modal);
        });
    };
    (*next)(0);
    action->trigger();
}

class ListPrintResults : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        pdf = Path("lijsten.pdf");
        platform::setPdfPrinterOutput(QString::fromStdString(pdf));
    }
    void TearDown() override
    {
        platform::setPdfPrinterOutput({});
        ReportSetPreview(nullptr);
        ShellTest::TearDown();
    }

    // Opens the two-storey sample and keeps only the node list in the print selection, through
    // the print selection dialog.
    void OpenSampleWithNodesOnly()
    {
        const std::string sample = Path("TweeBouwlagen.OSW");
        // The two-storey sample of the drawing tests.
        const auto tests = std::filesystem::path(OSTRA_TEST_DATA_DIR).parent_path().parent_path();
        std::filesystem::copy_file(tests / "graphics" / "data" / "TweeBouwlagen.OSW", sample,
                                   std::filesystem::copy_options::overwrite_existing);
        openName = sample;
        main->FileOpen();
        ASSERT_GT(gpConstruction->CGetNum(ikSupport), 0);
        WithModals(main->Action(QStringLiteral("mnuFPrintSelect")), {[](QWidget* w) {
                       auto* select = qobject_cast<TfrmPrintSelect*>(w);
                       ASSERT_NE(select, nullptr);
                       for (int k = 0; k < 18; ++k)
                           if (select->cbKind[k]->isEnabled()) select->cbKind[k]->setChecked(k == 2);
                       select->btnOK->click();
                   }});
        ASSERT_FALSE(ListResultsRequired());
    }

    // The print dialog's "Afdruk selectie" ticks "Oplegreacties" and "Verplaatsingen" for every
    // loading, then "Afdrukken".
    static std::vector<std::function<void(QWidget*)>> SelectResultsAndPrint()
    {
        return {[](QWidget* w) {
                    auto* print = qobject_cast<TfrmPrint*>(w);
                    ASSERT_NE(print, nullptr);
                    print->btnPrintSelect->click();
                    print->btnOK->click();
                },
                [](QWidget* w) {
                    auto* select = qobject_cast<TfrmPrintSelect*>(w);
                    ASSERT_NE(select, nullptr);
                    select->cbKind[13]->setChecked(true);  // Oplegreacties
                    select->cbKind[15]->setChecked(true);  // Verplaatsingen
                    // Every loading: Ctrl+A in the list of available ones, then the add button.
                    select->pcPrintSelections->setCurrentWidget(select->tabLoadCases);
                    QTest::keyClick(select->lbAvailableLCases, Qt::Key_A, Qt::ControlModifier);
                    select->btnAddLC->click();
                    ASSERT_GT(select->lbSelectedLCases->count(), 0);
                    select->btnOK->click();
                }};
    }

    std::string pdf;
};

}  // namespace

TEST_F(ListPrintResults, ResultsChosenInThePrintDialogAreCalculatedBeforePrinting)
{
    if (platform::defaultPrinterName() != QString::fromUtf8(platform::kPdfPrinterName))
        GTEST_SKIP() << "this machine has a printer; nothing is printed on paper";
    struct TCase {
        const char* name;
        const char* command;
        bool staleResults;
    };
    const TCase cases[] = {
        {"print, never calculated", "mnuFPLists", false},
        {"preview's print, never calculated", "mnuFPPLists", false},
        {"print after an edit", "mnuFPLists", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        OpenSampleWithNodesOnly();
        if (c.staleResults) {
            main->RecalculateIfNeeded();
            ASSERT_TRUE(gpConstruction->CGetProjectCalculated());
            gpConstruction->CSetNodeX(2, gpConstruction->CGetNodeX(2) + 0.5);
            gpConstruction->CProjectChanged();
        }
        ASSERT_FALSE(gpConstruction->CGetProjectCalculated());
        ReportSetPreview([] { return true; });  // the preview's print button
        std::filesystem::remove(pdf);
        WithModals(main->Action(QString::fromLatin1(c.command)), SelectResultsAndPrint());
        EXPECT_TRUE(gpConstruction->CGetProjectCalculated());
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Oplegreacties"))) << text.toStdString();
        // The prescribed settlement of the sample is printed as it was calculated.
        EXPECT_TRUE(text.contains(QStringLiteral("-0.01000"))) << text.toStdString();
        main.reset();
    }
}

// "Selecteer printer" in the print dialog with a file chosen: the list goes to that file, a
// message names it, and the next job keeps clear of it.
TEST_F(ListPrintResults, ListsGoToTheFileChosenInThePrinterDialog)
{
    Start();
    OpenSampleWithNodesOnly();
    const QString chosen = QString::fromStdString(Path("mijn lijst.pdf"));
    platform::setPrintDialogHandler([&chosen](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(chosen);
        return true;
    });
    QString shown;
    WithModals(main->Action(QStringLiteral("mnuFPLists")), {[&shown](QWidget* w) {
                   auto* print = qobject_cast<TfrmPrint*>(w);
                   ASSERT_NE(print, nullptr);
                   print->btnSelectPrinter->click();
                   shown = print->pnlPrinter->text();
                   print->btnOK->click();
               }});
    platform::setPrintDialogHandler(nullptr);
    EXPECT_EQ(shown, chosen);
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(PdfText(chosen.toStdString()).contains(QStringLiteral("Knoopco")));
    EXPECT_EQ(boxes->Last().text, "De afdruk staat in \"" + chosen.toStdString() + "\".");

    // The next list keeps the printed one.
    WithModals(main->Action(QStringLiteral("mnuFPLists")),
               {[](QWidget* w) { qobject_cast<TfrmPrint*>(w)->btnOK->click(); }});
    const QString second = QString::fromStdString(Path("mijn lijst (2).pdf"));
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_EQ(boxes->Last().text,
              "Het bestand \"" + chosen.toStdString() + "\" bestaat al; de afdruk staat in \"" + second.toStdString() + "\".");
    QPrinter none;
    none.setOutputFileName({});
    platform::adoptPrinterChoice(none);
}

// Choosing another printer keeps the scale choice made before.
TEST_F(ListPrintResults, ChoosingAPrinterKeepsTheScaleChoice)
{
    Start();
    TfrmPrint& print = frmPrint();
    print.nReportType = 3;
    print.show();
    print.rbScaleManual->click();
    platform::setPrintDialogHandler([](QPrinter&, QWidget*) { return true; });
    print.btnSelectPrinter->click();
    platform::setPrintDialogHandler(nullptr);
    EXPECT_TRUE(print.rbScaleManual->isChecked());
    EXPECT_EQ(print.FPrintScaling, 3);
    print.hide();
}

// Afdruk instellingen > Rapporten > Liggend, then Bestand > Exporteren > Rapport: the PDF's
// pages lie.
TEST_F(ListPrintResults, LandscapeInThePrintSetupTurnsTheExportedReport)
{
    Start();
    OswConnectProgramParts();  // the report's page setup is the program's
    OpenSampleWithNodesOnly();
    WithModals(main->Action(QStringLiteral("mnuFPrintSetup")), {[](QWidget* w) {
                   auto* setup = qobject_cast<TfrmPrintSetup*>(w);
                   ASSERT_NE(setup, nullptr);
                   setup->pcSetup->setCurrentWidget(setup->tabPage);
                   setup->cbSelection->setCurrentIndex(0);  // Rapporten
                   setup->rbLandscape->click();
                   setup->btnOK->click();
               }});
    const QString report = QString::fromStdString(Path("rapport.pdf"));
    TKvOpenDialog::SetRunner([&report](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(report);
        return int(QDialog::Accepted);
    });
    main->Action(QStringLiteral("mnuFEReport"))->trigger();
    TKvOpenDialog::SetRunner(nullptr);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {report});
    info.waitForFinished(30000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595")))) << out.toStdString();
    // Back to portrait for the tests after this one.
    WithModals(main->Action(QStringLiteral("mnuFPrintSetup")), {[](QWidget* w) {
                   auto* setup = qobject_cast<TfrmPrintSetup*>(w);
                   setup->cbSelection->setCurrentIndex(0);
                   setup->rbPortrait->click();
                   setup->btnOK->click();
               }});
    OswReleaseProgramParts();
}

// With "Inhoudsopgave" ticked, which a list printout does not draw, no page holds the page
// header alone: the nodes list is the printout's one page.
TEST_F(ListPrintResults, ContentsTickedPrintNoPageOfHeadersAlone)
{
    if (platform::defaultPrinterName() != QString::fromUtf8(platform::kPdfPrinterName))
        GTEST_SKIP() << "this machine has a printer; nothing is printed on paper";
    Start();
    OpenSampleWithNodesOnly();
    WithModals(main->Action(QStringLiteral("mnuFPrintSelect")), {[](QWidget* w) {
                   auto* select = qobject_cast<TfrmPrintSelect*>(w);
                   ASSERT_NE(select, nullptr);
                   select->cbKind[1]->setChecked(true);  // Inhoudsopgave
                   select->btnOK->click();
               }});
    WithModals(main->Action(QStringLiteral("mnuFPLists")), {[](QWidget* w) {
                   auto* print = qobject_cast<TfrmPrint*>(w);
                   ASSERT_NE(print, nullptr);
                   print->btnOK->click();
               }});
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    info.waitForFinished(30000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << out.toStdString();
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Knoop"))) << PdfText(pdf).toStdString();
}

// A user who may export PDF only is offered PDF only by Bestand > Exporteren > Rapport, and a
// name of another kind is refused without a file.
TEST_F(ListPrintResults, TheRightToExportPdfOnlyOffersPdfOnly)
{
    Start();
    OpenSampleWithNodesOnly();
    const TUserRights rights = gUserRights;
    gUserRights = WithUserRight(rights, urExportPDF, true);
    QStringList filters;
    const QString csv = QString::fromStdString(Path("rapport.csv"));
    TKvOpenDialog::SetRunner([&](QDialog& dialog) {
        filters = static_cast<QFileDialog&>(dialog).nameFilters();
        static_cast<QFileDialog&>(dialog).selectFile(csv);
        return int(QDialog::Accepted);
    });
    main->Action(QStringLiteral("mnuFEReport"))->trigger();
    TKvOpenDialog::SetRunner(nullptr);
    gUserRights = rights;
    ASSERT_EQ(filters.size(), 2) << filters.join('|').toStdString();
    EXPECT_TRUE(filters[0].contains(QStringLiteral("*.pdf"))) << filters[0].toStdString();
    EXPECT_FALSE(QFile::exists(csv));
    const std::vector<std::string> texts = BoxTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("Export bestandsformaat onbekend") != std::string::npos; }));
}

// "Afdrukinstellingen wijzigen" in the list preview turning the page to landscape gives the
// preview a landscape paper picture at once.
TEST_F(ListPrintResults, PrintSetupInTheListPreviewTurnsItsPaper)
{
    Start();
    OpenSampleWithNodesOnly();
    std::pair<int, int> before, after;
    WithModals(main->Action(QStringLiteral("mnuFPPLists")),
               {[&before](QWidget* w) {
                    auto* preview = qobject_cast<TfrmPreview*>(w);
                    ASSERT_NE(preview, nullptr);
                    before = {preview->nStandardWidth, preview->nStandardHeight};
                    preview->sbPrintSetup->click();
                },
                [](QWidget* w) {
                    auto* setup = qobject_cast<TfrmPrintSetup*>(w);
                    ASSERT_NE(setup, nullptr);
                    setup->cbSelection->setCurrentIndex(0);  // Rapporten
                    setup->rbLandscape->click();
                    setup->btnOK->click();
                },
                [&after](QWidget* w) {
                    auto* preview = qobject_cast<TfrmPreview*>(w);
                    ASSERT_NE(preview, nullptr);
                    after = {preview->nStandardWidth, preview->nStandardHeight};
                    preview->close();
                }});
    EXPECT_LT(before.first, before.second) << "portrait first";
    EXPECT_GT(after.first, after.second) << "landscape after the setup";
    // Back to portrait for the tests after this one.
    WithModals(main->Action(QStringLiteral("mnuFPrintSetup")), {[](QWidget* w) {
                   auto* setup = qobject_cast<TfrmPrintSetup*>(w);
                   setup->cbSelection->setCurrentIndex(0);
                   setup->rbPortrait->click();
                   setup->btnOK->click();
               }});
}

// A project text changed in "Afdruk instellingen" is a change: the project asks to be saved.
TEST_F(ListPrintResults, PrintSetupTextsMarkTheProjectChanged)
{
    Start();
    OpenSampleWithNodesOnly();
    gpConstruction->CSetProjectIsSaved(true);
    WithModals(main->Action(QStringLiteral("mnuFPrintSetup")), {[](QWidget* w) {
                   auto* setup = qobject_cast<TfrmPrintSetup*>(w);
                   ASSERT_NE(setup, nullptr);
                   setup->pcSetup->setCurrentWidget(setup->tabProject);
                   setup->edtProject->setText(QStringLiteral("Kantoor Noord"));
                   setup->btnOK->click();
               }});
    EXPECT_EQ(gpConstruction->GetProbSpec().sProject, "Kantoor Noord");
    EXPECT_FALSE(gpConstruction->CGetProjectIsSaved());
}

// "Printen" unticked under Extra > Instellingen > Rechten: the print button of the lists preview
// goes grey with the main window's print items, and a click on it prints nothing; the report
// preview offers no print either. Ticked again, the preview's button prints.
TEST_F(ListPrintResults, WithoutThePrintRightThePreviewsPrintNothing)
{
    Start();
    OpenSampleWithNodesOnly();
    gbSuperUserMode = true;  // the rights page is shown in super-user mode
    const auto tickPrint = [this](bool on) {
        WithModals(main->Action(QStringLiteral("mnuTSettings")), {[on](QWidget* w) {
                       auto* setup = qobject_cast<TfrmSetup*>(w);
                       ASSERT_NE(setup, nullptr);
                       setup->pgcSetup->setCurrentWidget(setup->tsRights);
                       QCheckBox* print = setup->chkRights[0];
                       ASSERT_EQ(print->text(), QStringLiteral("P&rinten"));
                       ASSERT_NE(print->isChecked(), on);
                       QTest::mouseClick(print, Qt::LeftButton, {}, QPoint(4, print->height() / 2));
                       ASSERT_EQ(print->isChecked(), on);
                       setup->btnOK->click();
                   }});
    };
    // The list job's print dialog and the report preview's print dialog, counted.
    int listPrints = 0, reportPrints = 0;
    ReportSetPrintDialog([&listPrints](int, TReportPrintChoice&) {
        ++listPrints;
        return false;
    });
    platform::setPrintDialogHandler([&reportPrints](QPrinter&, QWidget*) {
        ++reportPrints;
        return false;
    });
    tickPrint(false);
    EXPECT_FALSE(main->Action(QStringLiteral("mnuFPrint"))->isEnabled());
    auto* input = dynamic_cast<TOswGraphicCommands*>(main->GInputWindow()->widget());
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->PrintEnabled()) << "the graphical input window's print button";

    bool shownEnabled = true, stillOpen = false;
    const auto clickPrintInListPreview = [&](QWidget* w) {
        auto* preview = qobject_cast<TfrmPreview*>(w);
        ASSERT_NE(preview, nullptr);
        shownEnabled = preview->sbPrint->isEnabled();
        QTest::mouseClick(preview->sbPrint, Qt::LeftButton);
        stillOpen = preview->isVisible();
        if (stillOpen)
            QTest::keyClick(preview, Qt::Key_Escape);
    };
    WithModals(main->Action(QStringLiteral("mnuFPPLists")), {clickPrintInListPreview});
    EXPECT_FALSE(shownEnabled);
    EXPECT_TRUE(stillOpen) << "the click closed the preview to print";
    EXPECT_EQ(listPrints, 0);

    bool reportPrintOffered = true;
    WithModals(main->Action(QStringLiteral("mnuFPPReport")), {[&](QWidget* w) {
                   auto* preview = qobject_cast<TKvReportPreviewDlg*>(w);
                   ASSERT_NE(preview, nullptr);
                   reportPrintOffered = preview->PrintAction()->isEnabled();
                   QApplication::setActiveWindow(preview);
                   ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
                   QWidget* focused = preview->focusWidget() ? preview->focusWidget() : preview;
                   QTest::keyClick(focused, Qt::Key_P, Qt::ControlModifier);
                   QTest::keyClick(focused, Qt::Key_Escape);
               }});
    EXPECT_FALSE(reportPrintOffered);
    EXPECT_EQ(reportPrints, 0);

    tickPrint(true);
    EXPECT_TRUE(input->PrintEnabled());
    WithModals(main->Action(QStringLiteral("mnuFPPLists")), {clickPrintInListPreview});
    EXPECT_TRUE(shownEnabled);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(listPrints, 1);
    ReportSetPrintDialog(nullptr);
    platform::setPrintDialogHandler(nullptr);
    gbSuperUserMode = false;
    gUserRights = 1015;
}
