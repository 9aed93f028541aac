// Report outputs from the recorded pages: the export of a sample report to files, the save
// dialog's choices and messages, the preview's keys and paging, snapshot files, the view
// window, the contents tree and the program's printer.
#include "library/base/KvNumFormat.h"
#include "library/base/KvStrings.h"
#include "library/gui/TKvOpenDialog.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "reports/export/KvDisplayExport.h"
#include "reports/export/TKvReportExportOptionsDlg.h"
#include "reports/framework/ReportErrors.h"
#include "reports/framework/TKvReportDumpFile.h"
#include "reports/preview/ReportSnapshotFile.h"
#include "reports/preview/TKvReportPageView.h"
#include "reports/preview/TKvReportPreviewDlg.h"
#include "reports/preview/TKvReportSetupDlg.h"
#include "reports/preview/TKvReportViewForm.h"
#include "reports/printing/TKvWinPrinter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

namespace {

// Answers every box with its first button and keeps the texts.
struct RecordingBoxes : platform::IMessageBoxes {
    // Texts in the order shown. Tests read both ways from it: exactly one entry after a successful
    // export, and none after a refused or cancelled one.
    std::vector<std::string> texts;
    // The object installs its own address as the program-wide message handler and the destructor
    // puts null back. So only one may live at a time: the first to go would also unhook the other.
    RecordingBoxes() { platform::SetMessageBoxes(this); }
    ~RecordingBoxes() override { platform::SetMessageBoxes(nullptr); }
    int Show(const platform::TMessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        // Returning an answer straight away keeps the run from waiting in a real box that nobody
        // would close.
        return platform::FirstButton(request.flags);
    }
};

// The save dialog answered with a file name (or cancelled when empty).
struct ScriptedFileDialog {
    // The answer is captured by value, because the runner is called long after the constructor's
    // argument is gone.
    explicit ScriptedFileDialog(const QString& answer)
    {
        // Both branches cast to int since the lambda's return type is deduced and has to be the
        // same in each.
        TKvOpenDialog::SetRunner([answer](QDialog& dialog) {
            if (answer.isEmpty())
                return int(QDialog::Rejected);
            // The runner gets a plain QDialog and the cast is unchecked, so this helper fits only
            // code that opens a file dialog.
            static_cast<QFileDialog&>(dialog).selectFile(answer);
            return int(QDialog::Accepted);
        });
    }
    // Tests put this object in a narrow scope, or at their end, so that a later dialog doesn't get
    // the old file name.
    ~ScriptedFileDialog() { TKvOpenDialog::SetRunner(nullptr); }
};

// A report of a front page, the contents, a table of 80 nodes (over two pages) and a remark.
class NodesReport : public TKvReportDumpFile {
public:
    // Switched by a test to have the same report refuse a format it otherwise exports, such as
    // CSV.
    bool onlyPdf = false;
    bool SaveOnlyPDF() const override { return onlyPdf; }
    // The base class runs first, then the column format, then the sections, because the Nodes
    // section takes over the Id of the format made here.
    void Initialize() override
    {
        TKvReportDumpFile::Initialize();
        auto* format = new TKvReportFormat();
        FReportFormatList.Add(format);
        format->Id = QStringLiteral("NodesFormat");
        // Three columns, one for each tab in the rows that InitSection writes; a column added
        // there needs a format here as well.
        format->AddTabFormat(0, 20, 1, pjCenter, pjRight, 10, 0);
        format->AddTabFormat(kTabPositionAfterPrevious, 30, 1, pjCenter, pjRight, 10, 0);
        format->AddTabFormat(kTabPositionAfterPrevious, 40, 1, pjCenter, pjLeft, 10, 0);
        // The order of these two lines fixes the headings. Number 1 is already taken when they are
        // added, so the tests look for "2 Knopen" and "3 Opmerkingen".
        Add(1, "Nodes", "Knopen", sdTable)->FormatId = format->Id;
        Add(1, "Remarks", "Opmerkingen", sdText);
    }
    // Fills the two member lists for the section asked for and reports the number of rows through
    // rowCount. A section with another Id gets empty lists and 0 rows.
    void InitSection(TKvReportDataModule&, TKvReportSection& section, int& rowCount) override
    {
        // Header and content are shared by all sections of the report, so without clearing them
        // the remarks would start with the 80 rows of nodes.
        FSectionHeader.clear();
        FSectionContent.clear();
        if (section.Id == QLatin1String("Nodes")) {
            FSectionHeader << QStringLiteral("\tKnoop\tX [m]\tNaam");
            // This row holds the awkward values: a negative number, and a text with a semicolon,
            // which is also the CSV separator and must come out there as "x;y" in quotes.
            FSectionContent << QStringLiteral("\t1\t-2.5\tx;y");
            // Row 2 becomes a bold 2, then 1.000 and knoop. The bold tags may not show up in the
            // CSV. QString's arg writes the number with a point whatever the program's own
            // separator is.
            for (int i = 2; i <= 80; ++i)
                FSectionContent << QStringLiteral("\t<b>%1</b>\t%2\tknoop").arg(i).arg(i * 0.5, 0, 'f', 3);
        } else if (section.Id == QLatin1String("Remarks")) {
            // The accented letters test the encoding on the way to the PDF. The factor goes
            // through the program's own formatting, unlike the node coordinates, so it shows
            // whether an export minds the decimal separator.
            FSectionContent << QStringLiteral("Belastingen zijn karakteristiek: één geëxporteerd rapport.")
                            << QStringLiteral("Factor ") + QString::fromStdString(FormatFixed(1.35, 2));
        }
        // 80 for the nodes (one special row and 2 to 80), 2 for the remarks.
        rowCount = int(FSectionContent.size());
    }

private:
    TKvReportSection* Add(int level, const char* id, const char* title, TSectionDataType type)
    {
        auto* s = new TKvReportSection();
        // The number is asked for while the section is still outside the list, so it follows from
        // the sections added before it.
        s->Numbering().SetText(FReportSectionList.NextNumberingText(level));
        FReportSectionList.Add(s);
        s->Id = QString::fromUtf8(id);
        s->Title = QString::fromUtf8(title);
        s->DataType = type;
        return s;
    }
};

// Waits up to 30 seconds for the tool and gives back only its standard output, read as UTF-8. A
// tool that cannot be started yields an empty text, on which the searches for report texts fail.
QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A document of pages A4 with a line of text at the top of each.
std::shared_ptr<report::DisplayDocument> Pages(int count)
{
    auto doc = std::make_shared<report::DisplayDocument>();
    for (int i = 1; i <= count; ++i) {
        // Sizes and positions are in inches: 8.27 by 11.69 is 210 by 297 mm.
        report::DisplayPage page{8.27, 11.69, {}};
        report::TextItem t;
        t.x = 1;
        t.top = 1;
        t.baseline = 1.12;
        t.text = QStringLiteral("Pagina %1").arg(i);
        // The text goes in first and is the page's only one, so a test can find it as the first
        // text item. A test that adds an item of its own finds that one at the back.
        page.items.emplace_back(t);
        page.items.emplace_back(report::ShadeItem{1, 2, 3, 0.5, 20});
        page.items.emplace_back(report::LineItem{1, 2.5, 4, 2.5, 0.01});
        doc->pages.push_back(std::move(page));
    }
    return doc;
}

void SaveForLooking(const QImage& image, const char* name)
{
    // Pictures are written only when this variable names a folder, which must exist already. In an
    // ordinary run the function does nothing.
    const QByteArray dir = qgetenv("REPORT_TEST_PICTURES");
    if (!dir.isEmpty())
        image.save(QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name));
}

// Each test gets a fresh set. Members are destroyed in reverse order: the message boxes are
// unhooked first, then the report goes, and the folder with the exported files is removed last.
struct ReportOutputs : ::testing::Test {
    QTemporaryDir dir;
    NodesReport report;
    RecordingBoxes boxes;
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(ReportOutputs, ExportedPdfIsValidAndShowsTheReportTexts)
{
    // The export is run through the save dialog here, so the extension of this name is what
    // selects PDF.
    const QString pdf = Path("rapport.pdf");
    {
        const ScriptedFileDialog answer(pdf);
        ASSERT_TRUE(ReportExport(report));
    }
    // One box in all: the success message, naming the very path the dialog gave.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(QString::fromStdString(boxes.texts[0]), QStringLiteral("Exporteren bestand \"%1\" gelukt").arg(pdf));

    // Starts at -1 so that the 0 checked below has to come from the call.
    int code = -1;
    RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0);
    // The single dash makes pdftotext write to standard output, where RunTool picks it up.
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // 80 is the number of the last node, so the table has to be there to its end, and the accented
    // words show that letters outside ASCII can be read back from the PDF.
    for (const char* expected : {"Knopen", "Knoop", "x;y", "-2.5", "80", "één geëxporteerd rapport", "Opmerkingen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    if (qEnvironmentVariableIsEmpty("REPORT_TEST_PICTURES"))
        return;
    // QFile's copy doesn't overwrite, so a rapport.pdf left in that folder by an earlier run stays
    // as it was.
    QFile::copy(pdf, qEnvironmentVariable("REPORT_TEST_PICTURES") + QStringLiteral("/rapport.pdf"));
    TKvReportPreviewDlg preview;
    preview.resize(900, 700);
    preview.SetDocument(std::make_shared<report::DisplayDocument>(report.ReportRender()));
    preview.show();
    // Zooming to the page width depends on the size of the view, hence after resize and show.
    preview.PreviewScrollBox()->ZoomToPageWidth();
    preview.PreviewScrollBox()->GotoPage(3);
    // Lets the pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    SaveForLooking(preview.grab().toImage(), "preview-window.png");
}

TEST_F(ReportOutputs, ExtensionChoosesTheFormatOrIsRefused)
{
    // Upper-case HTML is HTML, its numbers with '.' whatever the program's separator; CSV comes
    // from the content lines.
    {
        // With a comma as the program's separator, "Factor 1.35" in the markup proves that the
        // export switched to a point, and the check on DecimalSeparator that it switched back.
        const TDecimalSeparatorGuard comma(',');
        const ScriptedFileDialog answer(Path("rapport.HTML"));
        ASSERT_TRUE(ReportExport(report));
        EXPECT_EQ(DecimalSeparator(), ',') << "restored after the export";
    }
    QFile html(Path("rapport.HTML"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString markup = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(markup.contains(QLatin1String("<html")) && markup.contains(QLatin1String("Knopen")));
    EXPECT_TRUE(markup.contains(QLatin1String("Factor 1.35")));
    EXPECT_FALSE(markup.contains(QLatin1String("Pagina"))) << "no page footer in HTML";

    // Called with the format itself, so neither the dialog nor the extension plays a part.
    ReportSaveToFile(report, TExportFormat::efCSV, Path("rapport.csv"), {});
    QFile csv(Path("rapport.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(csv.readAll());
    // Each tab becomes a semicolon, so the leading tab of a row gives the empty first field. The
    // second node shows 2 * 0.5 as 1.000 without its bold tags, and the text with a semicolon is
    // quoted.
    EXPECT_TRUE(lines.contains(QLatin1String("2 Knopen\n;Knoop;X [m];Naam\n;1; -2.5;\"x;y\"\n;2;1.000;knoop")))
        << lines.left(300).toStdString();
    EXPECT_FALSE(lines.contains(QLatin1String("<b>")));

    // An unknown extension, and CSV when only PDF is offered: the report error, no file, no
    // message of success.
    boxes.texts.clear();
    // The first name fails on its extension alone. The second has a known extension and fails only
    // because the report then offers nothing but PDF.
    for (const auto& [name, onlyPdf] : {std::pair{"rapport.xyz", false}, std::pair{"rapport2.csv", true}}) {
        const ScriptedFileDialog answer(Path(name));
        try {
            report.onlyPdf = onlyPdf;
            ReportExport(report);
            // Reached only when the export did not throw.
            ADD_FAILURE() << name;
        } catch (const EReportError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Export bestandsformaat onbekend"));
        }
        EXPECT_FALSE(QFile::exists(Path(name)));
    }
    // The report is shared by the rest of the test, so the cancelled export below runs with all
    // formats on offer again.
    report.onlyPdf = false;
    EXPECT_TRUE(boxes.texts.empty());

    // Cancelled: nothing at all.
    const ScriptedFileDialog cancel{QString()};
    // Cancelling returns false, where a refused format throws, so a caller can tell the two apart.
    EXPECT_FALSE(ReportExport(report));
}

TEST_F(ReportOutputs, ClipboardGetsTheReportAsRtfWithoutPageFooters)
{
    ReportCopyRTFToClipboard(report);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The RTF is read under its MIME type, as another program would ask for it when pasting.
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Knopen") && rtf.contains("x;y"));
    // The footer's word for page would stand in the middle of pasted text, so it has to be absent,
    // as in the HTML.
    EXPECT_FALSE(rtf.contains("Pagina"));
}

TEST_F(ReportOutputs, ExportIntoAReadOnlyFolderRaisesTheErrorAndLeavesNoFile)
{
    const QString folder = Path("readonly");
    ASSERT_TRUE(QDir().mkdir(folder));
    // Read and execute let the folder be listed but allow no new file in it. Permission bits don't
    // stop root, for whom the target is therefore moved to /proc.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Root may write anywhere in its own files: /proc takes no new files from anyone.
    const QString target = (geteuid() == 0 ? QStringLiteral("/proc") : folder) + QStringLiteral("/rapport.pdf");
    const ScriptedFileDialog answer(target);
    EXPECT_THROW(ReportExport(report), EReportError);
    EXPECT_FALSE(QFile::exists(target));
    // Looks at the whole folder and not just for the target name, so a file left behind under
    // another name is found too.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(boxes.texts.empty());
    // With the write permission back the temporary folder can be removed even when something was
    // left in this one.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ReportPreview, KeysPageAndScrollThroughAThreePageReport)
{
    TKvReportPreviewDlg preview;
    preview.resize(700, 500);
    preview.SetDocument(Pages(3));
    preview.show();
    TKvReportPageView& view = *preview.PreviewScrollBox();
    view.SetZoom(100);
    // The scroll steps below mean nothing if the whole page fits the window, so this has to hold
    // first. At 100% an A4 page is far taller than a window of 500 pixels.
    ASSERT_GT(view.verticalScrollBar()->maximum(), 0) << "the page is taller than the view";

    view.GotoPage(2);
    view.ScrollEnd();
    // HandleKey is called directly, so the test needs no window focus. At the bottom of page 2,
    // Down turns to the top of page 3.
    EXPECT_TRUE(preview.HandleKey(Qt::Key_Down, Qt::NoModifier, {}));
    EXPECT_EQ(view.CurrentPage(), 3);
    EXPECT_TRUE(view.AtTop());

    // A page opened this way shows its top, so Up leaves it for the bottom of the page before, and
    // reading backwards goes on without a jump.
    view.GotoPage(2);
    EXPECT_TRUE(preview.HandleKey(Qt::Key_Up, Qt::NoModifier, {}));
    EXPECT_EQ(view.CurrentPage(), 1);
    EXPECT_TRUE(view.AtBottom());

    // Up at the top of the first page and Down at the bottom of the last stay where they are.
    view.ScrollHome();
    preview.HandleKey(Qt::Key_Up, Qt::NoModifier, {});
    EXPECT_EQ(view.CurrentPage(), 1);
    view.LastPage();
    view.ScrollEnd();
    preview.HandleKey(Qt::Key_Down, Qt::ControlModifier, {});
    EXPECT_EQ(view.CurrentPage(), 3);
    EXPECT_TRUE(view.AtBottom());

    // Page Down goes a view height down, then to the next page at its top.
    view.FirstPage();
    // Counts the key presses and ends the loop after at most 99 of them if Page Down should stop
    // working.
    int guard = 0;
    while (view.CurrentPage() == 1 && ++guard < 100)
        preview.HandleKey(Qt::Key_PageDown, Qt::NoModifier, {});
    EXPECT_EQ(view.CurrentPage(), 2);
    EXPECT_TRUE(view.AtTop());
    // A count of 1 would mean that the first press had already turned the page instead of
    // scrolling down it.
    EXPECT_GT(guard, 1);

    // Character keys, and the page edit and buttons following the page.
    const struct {
        // The rows build on each other, starting from page 2: e goes to 3, B to 1, p stays at 1, N
        // and n step to 2 and 3, the next n stays at 3 and P returns to 2. Small and capital
        // letters do the same, and q is accepted without turning a page.
        const char* text;
        int page;
    } keys[] = {{"e", 3}, {"B", 1}, {"p", 1}, {"N", 2}, {"n", 3}, {"n", 3}, {"P", 2}, {"q", 2}};
    for (const auto& k : keys) {
        // Key code 0 leaves only the typed text to decide.
        EXPECT_TRUE(preview.HandleKey(0, Qt::NoModifier, QString::fromLatin1(k.text))) << k.text;
        EXPECT_EQ(view.CurrentPage(), k.page) << k.text;
        EXPECT_EQ(preview.PageNumEdit()->text(), QString::number(k.page));
    }
    // False means not handled: the key is left for the edit field.
    EXPECT_FALSE(preview.HandleKey(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"))) << "digits go to the page edit";
    EXPECT_EQ(preview.TotalPagesLabel()->text().trimmed(), QStringLiteral("van 3"));
    EXPECT_EQ(preview.StatusText(), QStringLiteral("Blz. 2 van 3"));
    EXPECT_TRUE(preview.PreviousPageAction()->isEnabled() && preview.NextPageAction()->isEnabled());
    view.LastPage();
    EXPECT_FALSE(preview.NextPageAction()->isEnabled() || preview.LastPageAction()->isEnabled());

    const double zoom = view.Zoom();
    preview.HandleKey(Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    EXPECT_GT(view.Zoom(), zoom);
    preview.HandleKey(0, Qt::NoModifier, QStringLiteral("w"));
    EXPECT_EQ(view.Mode(), TKvReportPageView::ZoomMode::PageWidth);

    // Last in the test, because x closes the window.
    preview.HandleKey(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_TRUE(preview.FormClosed());
}

TEST(ReportPreview, GoToPageAndThePageEditStayWithinTheReport)
{
    TKvReportPreviewDlg preview;
    preview.SetDocument(Pages(3));
    std::optional<int> answer;
    // Stands in for the dialog that asks for a page. It holds a reference to the local answer, so
    // the hook has to be cleared before this test ends.
    TKvReportPreviewDlg::AskPage = [&answer](QWidget*, const QString& title, const QString&, int) {
        EXPECT_EQ(title, QStringLiteral("Ga naar blz."));
        return answer;
    };
    // Numbers outside the report are brought to its nearest page: 99 to 3, 0 and -4 to 1. An empty
    // answer is a cancelled dialog and leaves the page of the row before.
    const struct {
        std::optional<int> answer;
        int page;
    } cases[] = {{99, 3}, {2, 2}, {0, 1}, {std::nullopt, 1}, {-4, 1}};
    for (const auto& c : cases) {
        answer = c.answer;
        preview.ExecuteGotoPage();
        EXPECT_EQ(preview.PreviewScrollBox()->CurrentPage(), c.page);
    }
    TKvReportPreviewDlg::AskPage = nullptr;

    preview.show();
    QLineEdit* edit = preview.PageNumEdit();
    edit->setFocus();
    edit->setText(QStringLiteral("3"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(preview.PreviewScrollBox()->CurrentPage(), 3);
    // The number stays selected after Return, so the next one typed replaces it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("3"));
    EXPECT_EQ(edit->maxLength(), 4);
}

// The preview prints two-sided exactly when the report was laid out for it (its back pages
// mirrored): the window takes the report's choice for its print.
TEST(ReportPreview, PrintsTwoSidedAsTheReportWasLaidOut)
{
    struct TwoSidedReport : NodesReport {
        bool twoSided = false;
        // The base class runs first and the choice is then put on the data module, where the
        // preview's setting is expected to come from.
        void ReportInit() override
        {
            NodesReport::ReportInit();
            ReportDataModule()->IsDuplexPrinting = twoSided;
        }
    };
    for (const bool twoSided : {true, false}) {
        TwoSidedReport report;
        report.twoSided = twoSided;
        // Stays empty if the timer never reaches a preview, and the comparison below then fails
        // for either choice.
        std::optional<bool> shown;
        // ReportPreview returns only after its modal window is closed. The timer is therefore set
        // beforehand; it fires in that window's event loop, reads the setting and closes it.
        QTimer::singleShot(0, [&shown] {
            auto* preview = qobject_cast<TKvReportPreviewDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            shown = preview->DuplexPrinting();
            preview->close();
        });
        ReportPreview(report);
        EXPECT_EQ(shown, std::optional<bool>(twoSided));
    }
}

// The preview's menus and tool bar speak the interface language, Dutch at start.
TEST(ReportPreview, MenusAndToolBarSpeakTheInterfaceLanguage)
{
    for (const int slot : {0, 1}) {
        // Set before the window is built, since the window gets its texts during construction
        // here. The index is global, hence the return to 0 after the loop.
        InterfaceLanguageIndex = slot;
        TKvReportPreviewDlg preview;
        QStringList menus;
        for (QAction* a : preview.findChild<QMenuBar*>()->actions())
            menus << a->text();
        QStringList tools;
        // Separators and embedded widgets are tool bar actions without text; skipping them keeps
        // the first three names comparable.
        for (QAction* a : preview.findChild<QToolBar*>()->actions())
            if (!a->text().isEmpty()) tools << a->text();
        if (slot == 0) {
            EXPECT_EQ(menus, (QStringList{"&Bestand", "&Pagina", "&Zoom", "&Help"}));
            EXPECT_EQ(tools.mid(0, 3), (QStringList{"&Afdrukken...", "&Inzoomen", "&Uitzoomen"}));
            EXPECT_EQ(preview.SaveAsAction()->text(), QStringLiteral("Opslaan &als..."));
        } else {
            EXPECT_EQ(menus, (QStringList{"&File", "&Page", "&Zoom", "&Help"}));
            EXPECT_EQ(tools.mid(0, 3), (QStringList{"&Print...", "Zoom &In", "Zoom &Out"}));
        }
    }
    InterfaceLanguageIndex = 0;
}

TEST(ReportPreview, PrintAndSaveOnlyWhereTheReportAllowsThem)
{
    TKvReportPreviewDlg preview;
    preview.SetDocument(Pages(2));
    int dialogs = 0;
    // Counts the print dialogs and answers each as cancelled, so nothing is printed.
    platform::setPrintDialogHandler([&dialogs](QPrinter&, QWidget*) {
        ++dialogs;
        return false;
    });
    // ExecutePrint is called directly, past the disabled action, to show that the command itself
    // checks the permission too.
    preview.SetPrintAllowed(false);
    preview.ExecutePrint();
    EXPECT_FALSE(preview.PrintAction()->isEnabled());
    EXPECT_EQ(dialogs, 0);
    preview.SetPrintAllowed(true);
    preview.ExecutePrint();
    EXPECT_EQ(dialogs, 1);
    // The handler refers to a local counter and must not outlive it.
    platform::setPrintDialogHandler(nullptr);

    int saves = 0;
    TKvOpenDialog::SetRunner([&saves](QDialog&) {
        ++saves;
        return int(QDialog::Rejected);
    });
    // The same double check as for printing: the command opens no dialog, and its action is
    // disabled.
    preview.SetSaveAllowed(false);
    preview.ExecuteSaveAs();
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(preview.SaveAsAction()->isEnabled());
    preview.SetSaveAllowed(true);
    preview.ExecuteSaveAs();
    EXPECT_EQ(saves, 1);
    TKvOpenDialog::SetRunner(nullptr);

    // With true only the program's own format and PDF are offered; with false RTF is among the
    // choices, but still no entry for all files, as the extension has to name a format.
    EXPECT_EQ(TKvReportPreviewDlg::SaveFilter(true),
              QStringLiteral("Ostra-rapportbestanden (*.osr)|*.osr|Adobe PDF bestanden (*.pdf)|*.pdf"));
    EXPECT_TRUE(TKvReportPreviewDlg::SaveFilter(false).contains(QLatin1String("*.rtf")));
    EXPECT_FALSE(TKvReportPreviewDlg::SaveFilter(false).contains(QLatin1String("*.*")));
}

TEST(ReportPreview, SnapshotFilesKeepThePagesAndDamagedOnesAreRefused)
{
    QTemporaryDir dir;
    auto pages = Pages(3);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Added as the last item of the second page, where the test looks for it after loading.
    pages->pages[1].items.emplace_back(report::PictureItem{1, 5, 2, 1, picture});
    pages->title = QStringLiteral("Rapport van hal 3");
    TKvReportPreviewDlg preview;
    preview.SetDocument(pages);
    const QString file = dir.filePath(QStringLiteral("hal.osr"));
    // The number is the position in the dialog's filter, counted from 1: 1 is the report file and
    // 2 is PDF, in the order SaveFilter gives.
    preview.SaveToFile(file, 1);
    preview.SaveToFile(dir.filePath(QStringLiteral("hal.pdf")), 2);
    EXPECT_TRUE(QFile(dir.filePath(QStringLiteral("hal.pdf"))).size() > 0);

    // A second window, so that all that is checked below can only have come from the file.
    TKvReportPreviewDlg other;
    other.OpenFile(file);
    const report::DisplayDocument* back = other.PreviewScrollBox()->Document();
    ASSERT_EQ(back->pages.size(), 3u);
    EXPECT_EQ(back->title, pages->title);
    EXPECT_EQ(report::textItems(back->pages[2])[0]->text, QStringLiteral("Pagina 3"));
    const auto* pic = std::get_if<report::PictureItem>(&back->pages[1].items.back());
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_TRUE(other.windowTitle().endsWith(QLatin1String(" - [ hal.osr ]")));
    SaveForLooking(other.PreviewScrollBox()->Grab(), "preview-page.png");

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Three kinds of damage: a file cut in half, a file that is something else, and a complete one
    // with a single byte too many. The last shows that the loader also minds what follows the end.
    for (const QByteArray& damaged : {bytes.left(bytes.size() / 2), QByteArray("not a report"), bytes + "x"}) {
        QFile out(dir.filePath(QStringLiteral("bad.osr")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damaged);
        // Closing writes the buffered bytes out before the file is read again by name.
        out.close();
        EXPECT_THROW(LoadReportSnapshot(out.fileName()), EReportError);
    }
}

TEST_F(ReportOutputs, ReportViewShowsTheReportWithoutHeaderAndRemovesItsFileOnClose)
{
    QWidget owner;
    owner.resize(800, 600);
    TKvReportViewForm* view = ReportView(report, QString(), QStringLiteral("Rapport hal 3"), &owner);
    ASSERT_NE(view, nullptr);
    // Copied now, because the view is gone by the time its file is looked for.
    const QString file = view->FileName();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Rapport hal 3"));
    const report::DisplayDocument* doc = view->ViewScrollBox()->Document();
    ASSERT_NE(doc, nullptr);
    ASSERT_GE(doc->pages.size(), 3u);
    // No page header: the first text of a body page starts 4 mm from the top.
    const auto texts = report::textItems(doc->pages[2]);
    ASSERT_FALSE(texts.empty());
    // 0.039370079 is the number of inches in a millimetre, so the limit is 20 mm, about 0.79 inch.
    // That leaves room above the expected 4 mm, while text starting below a header would exceed
    // it.
    EXPECT_LT(texts[0]->top, 20 * 0.039370079);
    EXPECT_EQ(view->TotalPagesLabel()->text().trimmed(), QStringLiteral("van %1").arg(doc->pages.size()));

    view->GotoPage(2);
    view->ViewScrollBox()->ScrollHome();
    EXPECT_TRUE(view->HandleKey(Qt::Key_Up, Qt::ShiftModifier));
    EXPECT_EQ(view->ViewScrollBox()->CurrentPage(), 1);
    view->close();
    // No event loop runs here, so a deletion put off until the next one has to be carried out by
    // hand. The view pointer may not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(file));
}

// The view opens at the page of the asked section; while it is open a second call only shows it.
TEST_F(ReportOutputs, ReportViewGoesToTheSectionAndAnOpenViewIsOnlyShown)
{
    QWidget owner;
    owner.resize(800, 600);
    int built = 0;
    // Runs once for each time the report is built, so the counter tells a new rendering from a
    // view that is merely shown again.
    report.OnBeforeInitialize = [&built](TKvReportDumpFile&) { ++built; };
    TKvReportViewForm* view = ReportView(report, QStringLiteral("Remarks"), QStringLiteral("Rapport hal 3"), &owner);
    ASSERT_NE(view, nullptr);
    const report::DisplayDocument* doc = view->ViewScrollBox()->Document();
    ASSERT_NE(doc, nullptr);
    int remarksPage = 0;  // the heading's page (the contents page names it too)
    // Pages are counted from 0 here and from 1 in the view, hence the addition. The whole text has
    // to match, and a later match replaces an earlier one, so the heading wins over the contents
    // page.
    for (size_t p = 0; p < doc->pages.size(); ++p)
        for (const report::TextItem* t : report::textItems(doc->pages[p]))
            if (t->text == QLatin1String("3 Opmerkingen"))
                remarksPage = int(p) + 1;
    // The front page and the contents come first, so the heading cannot be on page 1 or 2.
    ASSERT_GT(remarksPage, 2);
    EXPECT_EQ(view->ViewScrollBox()->CurrentPage(), remarksPage);
    EXPECT_EQ(view->PageNumEdit()->text(), QString::number(remarksPage));
    EXPECT_EQ(built, 1);

    // Open, behind other windows: shown again as it was, nothing rendered, the same file.
    const QString file = view->FileName();
    // Moved to page 1 so that a jump to the section asked for next would be noticed.
    view->GotoPage(1);
    view->hide();
    // The other section and title are ignored: the same view comes back with its page, title and
    // file unchanged.
    EXPECT_EQ(ReportView(report, QStringLiteral("Nodes"), QStringLiteral("Ander rapport"), &owner), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Rapport hal 3"));
    EXPECT_EQ(view->ViewScrollBox()->CurrentPage(), 1);
    EXPECT_EQ(view->FileName(), file);
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Closed: a new view. Pages printed from 5 on: still the section's page of the document; an
    // unknown section: the first page.
    TKvReportSettings settings;
    // Only the printed numbers shift. The view has to open at the position in the document,
    // without the offset of 4 added.
    settings.StartPageNumber = 5;
    report.SetReportSettings(&settings);
    view = ReportView(report, QStringLiteral("Remarks"), QStringLiteral("Vanaf 5"), &owner);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(view->ViewScrollBox()->CurrentPage(), remarksPage);
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view = ReportView(report, QStringLiteral("nothing"), QStringLiteral("Onbekend"), &owner);
    EXPECT_EQ(view->ViewScrollBox()->CurrentPage(), 1);
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The settings are local while the report belongs to the fixture and lives longer, so the
    // pointer is taken back before they disappear.
    report.SetReportSettings(nullptr);
}

// Runs run while the modal windows it opens are answered in turn: each step gets the next shown
// modal window.
void WithModals(const std::function<void()>& run, std::vector<std::function<void(QWidget*)>> steps)
{
    size_t step = 0;
    // A QPointer turns null when its window is deleted, so a later window that happens to get the
    // same address still counts as new.
    QPointer<QWidget> previous;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Waits on while no modal window is up, while it isn't visible yet, or while the one
        // already answered is still closing.
        if (step >= steps.size() || !modal || !modal->isVisible() || modal == previous)
            return;
        // The window and the step are both marked as done before the step runs, so the state is
        // right for the next window whatever the step does to this one.
        previous = modal;
        steps[step++](modal);
    });
    // Started before run, which blocks in the windows it opens; the timer then fires in their
    // event loops. The steps have to cover every window, since one without a step stays open.
    poll.start(10);
    run();
    EXPECT_EQ(step, steps.size()) << "windows answered";
}

// The engine's own run: its setup dialog sends the report to the preview (Enter) or, when the
// report allows printing, to the printer (Down, Enter); Escape sends it nowhere.
TEST(ReportEntry, SetupDialogSendsTheReportToThePreviewOrThePrinter)
{
    struct EngineReport : NodesReport {
        bool printAllowed = true;
        int viewHooks = 0, generated = 0;
        // The hook keeps a pointer to this object, so the report may not be copied or moved.
        EngineReport() { OnReportGenerated = [this](TKvReportDumpFile&) { ++generated; }; }
        void BeforeDataModuleReportView() override { ++viewHooks; }
        void ReportInit() override
        {
            NodesReport::ReportInit();
            ReportDataModule()->PrintInPreviewAllowed = printAllowed;
        }
    } report;
    RecordingBoxes boxes;
    int printDialogs = 0;
    platform::setPrintDialogHandler([&printDialogs](QPrinter&, QWidget*) {
        ++printDialogs;
        return false;
    });
    QWidget owner;
    // The keys are captured by value, as the step is carried out only after this call has
    // returned.
    const auto setupAnswer = [](std::vector<int> keys, bool printerEnabled) {
        return [keys, printerEnabled](QWidget* w) {
            auto* setup = qobject_cast<TKvReportSetupDlg*>(w);
            ASSERT_NE(setup, nullptr);
            EXPECT_EQ(setup->windowTitle(), QStringLiteral("Report Setup"));
            EXPECT_TRUE(setup->PreviewButton()->isChecked());
            EXPECT_EQ(setup->PrinterButton()->isEnabled(), printerEnabled);
            // Key presses go to the focused widget, so the dialog is made active and waited for
            // first.
            QApplication::setActiveWindow(setup);
            ASSERT_TRUE(QTest::qWaitForWindowActive(setup));
            // The focus is asked for again at each key, because Down can move it to the other
            // button. Without a focused widget the dialog itself gets the key.
            for (int key : keys)
                QTest::keyClick(setup->focusWidget() ? setup->focusWidget() : setup, Qt::Key(key));
        };
    };
    int previewPages = 0;
    const auto closePreview = [&previewPages](QWidget* w) {
        auto* preview = qobject_cast<TKvReportPreviewDlg*>(w);
        ASSERT_NE(preview, nullptr) << w->metaObject()->className();
        // Read before Escape closes the window; a count above 0 afterwards tells that a preview
        // was shown.
        previewPages = preview->PreviewScrollBox()->PageCount();
        QApplication::setActiveWindow(preview);
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
        QTest::keyClick(preview->focusWidget() ? preview->focusWidget() : preview, Qt::Key_Escape);
    };

    WithModals([&] { report.Report(&owner); }, {setupAnswer({Qt::Key_Return}, true), closePreview});
    EXPECT_GE(previewPages, 3);
    EXPECT_EQ(printDialogs, 0);
    EXPECT_EQ(report.generated, 1);

    // Set back so that the 0 expected below proves that this run showed no preview.
    previewPages = 0;
    WithModals([&] { report.Report(&owner); }, {setupAnswer({Qt::Key_Down, Qt::Key_Return}, true)});
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(previewPages, 0);

    WithModals([&] { report.Report(&owner); }, {setupAnswer({Qt::Key_Escape}, true)});
    // Still 1 from the run before: the counter adds up over all runs, and Escape opened no print
    // dialog.
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(previewPages, 0);

    // Without printing the printer cannot be chosen: Down stays on the preview.
    report.printAllowed = false;
    WithModals([&] { report.Report(&owner); }, {setupAnswer({Qt::Key_Down, Qt::Key_Return}, false), closePreview});
    EXPECT_EQ(printDialogs, 1);
    EXPECT_GE(previewPages, 3);
    // Four runs, four reports: the one left with Escape was generated as well.
    EXPECT_EQ(report.generated, 4);
    EXPECT_EQ(report.viewHooks, 0);
    platform::setPrintDialogHandler(nullptr);
}

TEST(ReportContents, SectionTreeFollowsTheNumberingLevels)
{
    // The sections are made with new and freed by this destructor. Being declared before the tree,
    // the list also outlives it.
    struct OwnedSections : TKvReportSectionList {
        ~OwnedSections() override { FreeObjects(); }
    } sections;
    // The fourth number jumps from level 3 to level 5, deeper than the tree goes.
    for (const char* n : {"1", "1.1", "1.1.1", "1.1.1.1.1", "2", "3"}) {
        auto* s = new TKvReportSection();
        s->Numbering().SetText(QString::fromLatin1(n));
        s->Id = QStringLiteral("id") + QString::fromLatin1(n);
        // Section 3 gets no title and is therefore expected neither in the tree nor in its list of
        // Ids.
        s->Title = QString::fromLatin1(n) == QLatin1String("3") ? QString() : QStringLiteral("Titel");
        s->DataType = QString::fromLatin1(n) == QLatin1String("2") ? sdGraphic : sdText;
        sections.Add(s);
    }
    TKvReportTreeView tree;
    tree.FillTreeView(sections, QStringLiteral("Rapport"));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(TKvReportTreeView::NodeIndex(root), -1);
    // The root has sections 1 and 2 below it; section 3 is left out for want of a title.
    ASSERT_EQ(root->childCount(), 2);
    ASSERT_EQ(root->child(0)->childCount(), 1);
    ASSERT_EQ(root->child(0)->child(0)->childCount(), 1);
    EXPECT_EQ(root->child(0)->child(0)->child(0)->childCount(), 0) << "level 5 gets no node";
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("2 Titel (Plaatje)"));
    // The index is the place in the section list, counted from 0: 1, 1.1, 1.1.1 and 1.1.1.1.1 take
    // 0 to 3, so section 2 has 4. The section of level 5 counts although it has no node.
    EXPECT_EQ(TKvReportTreeView::NodeIndex(root->child(1)), 4);
    EXPECT_EQ(tree.IdList(), QStringList({"id1", "id1.1", "id1.1.1", "id1.1.1.1.1", "id2"}));
    // None of these sections is a table of contents, so there is no such node.
    EXPECT_EQ(tree.TOCNode(), nullptr);
}

TEST(ReportExportOptions, PresetsOverwriteTheEditedNumbers)
{
    // The resolution and percentage each choice must end with. The last row is no preset and has
    // to keep the numbers typed.
    const struct {
        TPDFPictureQuality quality;
        int dpi, percent;
    } cases[] = {{pqHigh, 300, 100}, {pqMedium, 150, 70}, {pqLow, 75, 40}, {pqUserDefined, 600, 90}};
    for (const auto& c : cases) {
        TKvReportExportOptionsDlg dialog;
        // Starts with 600 and 90 typed in, which none of the presets uses, so a preset that failed
        // to overwrite them would be seen.
        dialog.SetPDFPictureQuality(pqUserDefined);
        dialog.ResolutionNumEdit()->setText(QStringLiteral("600"));
        dialog.QualityNumEdit()->setText(QStringLiteral("90"));
        // The buttons have the quality's value as their id, and a click goes through the same
        // signals as a user's choice.
        dialog.PictureQualityRadioGroup()->button(int(c.quality))->click();
        EXPECT_EQ(dialog.CustomPanel()->isEnabled(), c.quality == pqUserDefined);
        // Typed once more after the click, so the expected 600 and 90 don't depend on what the
        // click does to the fields.
        if (c.quality == pqUserDefined) {
            dialog.ResolutionNumEdit()->setText(QStringLiteral("600"));
            dialog.QualityNumEdit()->setText(QStringLiteral("90"));
        }
        dialog.FormToData();  // what OK does
        EXPECT_EQ(dialog.PDFImageResolution(), c.dpi) << int(c.quality);
        EXPECT_EQ(dialog.PDFImageQuality(), c.percent) << int(c.quality);
    }
}

TEST(ReportPrinters, OnlyKnownPrintersBecomeTheProgramsPrinter)
{
    TKvWinPrinter printers;
    // Fills the list that PrinterNames gives back; it is called again below after the set of
    // printers has changed.
    printers.GetPrinterNames();
    ASSERT_FALSE(printers.PrinterNames().isEmpty());
    // The default printer is shared by the whole program, so it is remembered here and put back
    // before the test goes on.
    const QString before = platform::defaultPrinterName();
    // An unknown name is refused and leaves the printer chosen before in place.
    EXPECT_FALSE(printers.SetPrinter(QStringLiteral("No such printer")));
    EXPECT_EQ(platform::defaultPrinterName(), before);
    EXPECT_TRUE(printers.SetPrinter(printers.PrinterNames().last()));
    EXPECT_EQ(platform::defaultPrinterName(), printers.PrinterNames().last());
    platform::setDefaultPrinterName(before);

    platform::setNoPrinterForTests(true);
    printers.GetPrinterNames();
    EXPECT_TRUE(printers.PrinterNames().isEmpty());
    EXPECT_FALSE(TryToSetDefaultPrinter());
    // The switch is global too: left on, later tests would find no printer.
    platform::setNoPrinterForTests(false);
}

}  // namespace
