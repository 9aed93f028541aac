// Report object: the frame of an output, the contents page with its two passes, refusals,
// the dump-file reader, and a three-section sample report on display lists and as pictures.
#include "library/TKvProjectSettings.h"
#include "library/base/KvStrings.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "reports/engine/ReportPainter.h"
#include "reports/framework/ReportErrors.h"
#include "reports/framework/TKvReportDumpFile.h"
#include "reports/preview/TKvReportViewForm.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using report::TextItem;

// A small report: a table of nodes with a merged header cell, a text block under it and a
// picture.
class SampleReport : public TKvReportDumpFile {
public:
    QStringList extraSections;  // "number|id|title" of further titled text sections
    QStringList contents;       // contents rows of the last run

    // The base class goes first because it adds the contents section as number 1. Counting on from
    // there, Nodes becomes 2, Remarks 2.1 and Picture 3, the numbers used in the expectations
    // below.
    void Initialize() override
    {
        TKvReportDumpFile::Initialize();
        auto* format = new TKvReportFormat();
        FReportFormatList.Add(format);
        format->Id = QStringLiteral("NodesFormat");
        format->AddTabFormat(0, 15, 1, pjCenter, pjRight, 10, 0);
        // Placed where the previous column ends: the three columns start at 0, 15 and 45 mm, and
        // the last one ends at 75.
        format->AddTabFormat(kTabPositionAfterPrevious, 30, 1, pjCenter, pjRight, 10, 0);
        format->AddTabFormat(kTabPositionAfterPrevious, 30, 1, pjCenter, pjRight, 10, 0);
        format->SetHeaderColumnMergeCount(1);
        format->HeaderColumnMerges(0) = THeaderColumnMerge{1, 2, 0, 0, pjCenter};
        add(1, "Nodes", "Nodes", sdTable)->FormatId = format->Id;
        add(2, "Remarks", "Remarks", sdText);
        for (const QString& extra : extraSections) {
            // An empty last piece is kept by split, so "2.1.2|Hidden|" gives an untitled section.
            // Both bars must be present, as p[2] is read for each entry.
            const QStringList p = extra.split(QLatin1Char('|'));
            auto* s = new TKvReportSection();
            FReportSectionList.Add(s);
            s->Numbering().SetText(p[0]);
            s->Id = p[1];
            s->Title = p[2];
            s->DataType = sdTitle;
        }
        add(1, "Picture", "Picture", sdGraphic);
    }
    // Fills the shared section members for one section and reports its number of rows. They are
    // emptied first, so rows or a picture of the previous section cannot carry over; a section
    // without a branch here ends with 0 rows.
    void InitSection(TKvReportDataModule&, TKvReportSection& section, int& rowCount) override
    {
        FSectionHeader.clear();
        FSectionContent.clear();
        FSectionPicture = QImage();
        if (section.Id == QLatin1String("Nodes")) {
            // Cells are separated by tabs and each row starts with one. The merged cell counts as
            // a single cell, so the first header line has two texts for three columns; the second
            // line leaves the node column empty with a double tab.
            FSectionHeader << QStringLiteral("\tNode\tCoordinates [m]") << QStringLiteral("\t\tX\tZ");
            FSectionContent << QStringLiteral("\t<b>1</b>\t0.000\t0.000") << QStringLiteral("\t2\t6.000\t0.000")
                            << QStringLiteral("\t3\t6.000\t4.500");
        } else if (section.Id == QLatin1String("Remarks")) {
            FSectionContent << QStringLiteral("Loads are <i>characteristic</i> values.")
                            << QStringLiteral("The frame is checked for the ultimate limit state with the partial "
                                              "factors of the project, and the deflections for the serviceability "
                                              "limit state.");
        } else if (section.Id == QLatin1String("Picture")) {
            FSectionPicture = QImage(400, 200, QImage::Format_RGB32);
            FSectionPicture.fill(Qt::white);
            QPainter p(&FSectionPicture);
            p.setPen(QPen(Qt::darkBlue, 6));
            p.drawPolyline(QPolygon({QPoint(40, 180), QPoint(40, 40), QPoint(360, 40), QPoint(360, 180)}));
            p.setBrush(Qt::darkRed);
            p.drawEllipse(QPoint(40, 180), 10, 10);
            p.drawEllipse(QPoint(360, 180), 10, 10);
            // One empty row makes rowCount 1, so the picture section is not reported as having no
            // rows.
            FSectionContent << QString();
        }
        rowCount = int(FSectionContent.size());
    }

private:
    TKvReportSection* add(int level, const char* id, const char* title, TSectionDataType type)
    {
        // Derived before the new section joins the list, because the last section is the
        // reference; appended first, the still unnumbered section would be that reference.
        const QString number = FReportSectionList.NextNumberingText(level);
        auto* s = new TKvReportSection();
        FReportSectionList.Add(s);
        s->Numbering().SetText(number);
        s->Id = QString::fromUtf8(id);
        s->Title = QString::fromUtf8(title);
        s->DataType = type;
        return s;
    }
};

// Gives the layout fixed inputs: with 0.06 in per character and 0.15 in per line, positions can be
// worked out by hand. The measurer and settings are declared before source, which is given their
// addresses, and so outlive it.
struct ReportObject : ::testing::Test {
    report::FixedTextMeasurer measurer{0.06, 0.15};
    TKvReportSettings settings;
    SampleReport source;
    int generated = 0;
    // Copied by the member initializer, before the constructor body changes the global project
    // settings; the destructor puts them back for the next test.
    TKvProjectSettings savedProject = KvProjectSettings();

    ReportObject()
    {
        KvProjectSettings().DateUseCurrent = false;
        KvProjectSettings().DateStamp = QStringLiteral("17-12-2026");
        KvProjectSettings().ProjectTitle1 = QStringLiteral("Hall 3");
        source.SetMeasurer(&measurer);
        source.SetReportSettings(&settings);
        source.ReportTitle1 = QStringLiteral("Portal frame");
        source.OnReportGenerated = [this](TKvReportDumpFile&) { ++generated; };
        // The data module comes into being during initialization, so its clock is set from this
        // hook, which runs again for each output. The null test covers a run that has no module.
        source.OnAfterInitialize = [](TKvReportDumpFile& s) {
            if (s.ReportDataModule())
                s.ReportDataModule()->Now = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0)); };
        };
    }
    ~ReportObject() override { KvProjectSettings() = savedProject; }

    // Returns the first item whose whole text matches, in page order, or null. pageIndex is
    // written only on a hit, so callers preset it.
    static const TextItem* find(const report::DisplayDocument& doc, const QString& text, int* pageIndex = nullptr)
    {
        for (size_t p = 0; p < doc.pages.size(); ++p)
            for (const TextItem* t : report::textItems(doc.pages[p]))
                if (t->text == text) {
                    if (pageIndex)
                        *pageIndex = int(p);
                    return t;
                }
        return nullptr;
    }
};

TEST_F(ReportObject, SampleReportLaysOutItsPagesAsExpected)
{
    const report::DisplayDocument doc = source.ReportRender();
    EXPECT_EQ(generated, 1);
    ASSERT_EQ(doc.pages.size(), 4u);  // front page, contents, nodes and remarks, picture

    // Body: left margin 30 mm, top 10 + 10 (header band) + 5 (rim) mm; one line is 0.15 in.
    const double left = 30 * MM2Inch, top = 25 * MM2Inch, line = 0.15;
    // Centred texts start at the middle of their space less half their width: 25 characters at
    // 0.06 in take off 25 * 0.03. Right-aligned texts end at the column edge less the margin: the
    // last table column ends at 75 mm with a 1 mm margin, so "4.500" starts five characters before
    // 74 mm.
    const struct {
        const char* text;
        int page;
        double x, top;
    } expected[] = {
        {"Rapport voor Quendal 8.20", 0, left + 165 * MM2Inch / 2 - 25 * 0.03, top + 2 * line},
        {"Portal frame", 0, left + 165 * MM2Inch / 2 - 12 * 0.03, top + 3 * line},
        {"1 Inhoudsopgave", 1, left, top + 2 * line},
        {"1 Inhoudsopgave", 1, left + 2 * MM2Inch + 2 * MM2Inch, top + 4 * line},
        {"2", 1, left + (2 + 150 + 20 - 2) * MM2Inch - 0.06, top + 4 * line},
        {"    2.1 Remarks", 1, left + 4 * MM2Inch, top + 6 * line},
        {"3", 1, left + 170 * MM2Inch - 0.06, top + 6 * line},
        {"2 Nodes", 2, left, top + 2 * line},
        {"Node", 2, left + (15 * MM2Inch - 4 * 0.06) / 2, top + 4 * line},
        {"Coordinates [m]", 2, left + 15 * MM2Inch + (60 * MM2Inch - 15 * 0.06) / 2, top + 4 * line},
        {"X", 2, left + (15 + 15) * MM2Inch - 0.03, top + 5 * line},
        {"1", 2, left + 14 * MM2Inch - 0.06, top + 6 * line},
        {"4.500", 2, left + 74 * MM2Inch - 5 * 0.06, top + 8 * line},
        {"2.1 Remarks", 2, left, top + 10 * line},
        {"Loads are ", 2, left, top + 12 * line},
        {"characteristic", 2, left + 10 * 0.06, top + 12 * line},
        {"3 Picture", 3, left, top + 2 * line},
        {"Einde Rapport", 3, left, top + 5 * line + 3.0},  // below the 6 x 3 in picture
        {"Quendal 8.20", 1, left + 165 * MM2Inch - 12 * 0.06, top - 0.1 - 0.12},
        {"Blz. 2", 1, left + 165 * MM2Inch - 6 * 0.06, 297 * MM2Inch - 13.81 * MM2Inch + 0.1 + 0.15 - 0.12},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text);
        int page = -1;
        const TextItem* t = nullptr;
        // Some texts occur twice, such as the contents heading and its own row, so the height is
        // part of the match. The outer loop stops after the first page with a hit.
        for (size_t p = 0; p < doc.pages.size() && !t; ++p)
            for (const TextItem* candidate : report::textItems(doc.pages[p]))
                if (candidate->text == QString::fromUtf8(e.text) && std::abs(candidate->top - e.top) < 1e-6) {
                    t = candidate;
                    page = int(p);
                }
        ASSERT_TRUE(t) << "no such text at that height";
        EXPECT_EQ(page, e.page);
        EXPECT_NEAR(t->x, e.x, 1e-6);
    }
    EXPECT_TRUE(find(doc, "1")->font().bold);
    EXPECT_FALSE(find(doc, "2 Nodes") == nullptr);
    EXPECT_TRUE(find(doc, "characteristic")->font().italic);
    // The long remark is wrapped inside the body.
    int wrapped = 0;
    // The remark has 146 characters, or 8.76 in, against a body width of 165 mm, about 6.50 in, so
    // it needs at least two lines. The small tolerance absorbs rounding in the sum.
    for (const TextItem* t : report::textItems(doc.pages[2]))
        if (t->text.startsWith(QLatin1String("The frame")) || t->text.contains(QLatin1String("limit state"))) {
            EXPECT_LE(t->x + t->width, left + 165 * MM2Inch + 1e-9);
            ++wrapped;
        }
    EXPECT_GE(wrapped, 2);
    // The contents page does not fill the settings' selection.
    EXPECT_TRUE(settings.SelectionList.isEmpty());
    // The section list is emptied after an output, so the same source can be run again.
    EXPECT_EQ(source.ReportSectionList().Count(), 0);
}

TEST_F(ReportObject, ContentsRowsFollowSelectionLevelsAndPageSetting)
{
    source.extraSections = QStringList{"2.1.1|Detail|Detail", "2.1.2|Hidden|"};
    settings.HasTOCPageNumbers = false;
    settings.StartPageNumber = 5;
    const report::DisplayDocument doc = source.ReportRender();
    EXPECT_TRUE(find(doc, "        2.1.1 Detail"));  // level 3: 8 blanks
    EXPECT_FALSE(find(doc, "5"));                     // no page numbers
    EXPECT_TRUE(find(doc, "Blz. 6"));               // the first body page after the front page

    settings.HasTOCPageNumbers = true;
    settings.IsTotalContentSelected = false;
    // Picture is listed before Nodes here. The contents rows follow this order and are numbered by
    // it, so Picture shows as 2 there, while the body keeps the order and numbers of the sections.
    settings.SelectionList = QStringList{"TableOfContentsId", "Picture", "Nodes"};
    const report::DisplayDocument selected = source.ReportRender();
    int page = -1;
    ASSERT_TRUE(find(selected, "2 Picture", &page));
    EXPECT_EQ(page, 1);  // renumbered in selection order on the contents page
    ASSERT_TRUE(find(selected, "3 Nodes"));
    EXPECT_TRUE(find(selected, "2 Nodes"));  // the headings keep the section order
    EXPECT_TRUE(find(selected, "7"));        // Nodes on the third page, numbered from 5
    EXPECT_EQ(generated, 2);
}

TEST_F(ReportObject, RefusedOutputsFireTheGeneratedEventOnce)
{
    // Collides with the 2.1 that Remarks gets from its level.
    source.extraSections = QStringList{"2.1|Twice|Twice"};
    try {
        source.ReportRender();
        ADD_FAILURE() << "duplicate numbers accepted";
    } catch (const EReportDumpFileError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Paragraph numbers of report are not unique, or may not be in logical "
                                              "order (e.g. level 3 after level 1)"));
    }
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(source.ReportDataModule(), nullptr);
    EXPECT_EQ(source.ReportSectionList().Count(), 0);

    source.extraSections.clear();
    platform::setNoPrinterForTests(true);
    // EXPECT_THROW does not leave the test on failure, so the printer switch, which is not part of
    // the fixture, is reset on the next line.
    EXPECT_THROW(source.ReportRender(), EReportDumpFileError);
    platform::setNoPrinterForTests(false);
    EXPECT_EQ(generated, 2);
    EXPECT_EQ(source.GetPageNrOfSection(QStringLiteral("nothing")), 1);
}

// The contents tree of a report source: its own model, the selected titled sections under the
// root caption of the output language, the model kept until AfterReportTOC.
TEST_F(ReportObject, ContentsTreeListsTheSelectedTitledSections)
{
    source.extraSections = QStringList{"2.1.1|Detail|Detail", "2.1.2|Untitled|"};
    int before = 0, after = 0;
    source.OnBeforeInitialize = [&before](TKvReportDumpFile&) { ++before; };
    source.OnAfterInitialize = [&after](TKvReportDumpFile&) { ++after; };
    TKvReportTreeView tree;
    source.ReportTOC(tree);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(generated, 1);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Rapport Inhoud"));
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("1 Inhoudsopgave"));
    EXPECT_EQ(tree.TOCNode(), root->child(0));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("2 Nodes"));
    ASSERT_EQ(root->child(1)->childCount(), 1);
    EXPECT_EQ(root->child(1)->child(0)->text(0), QStringLiteral("2.1 Remarks"));
    ASSERT_EQ(root->child(1)->child(0)->childCount(), 1);
    EXPECT_EQ(root->child(1)->child(0)->child(0)->text(0), QStringLiteral("2.1.1 Detail"));
    // A picture section gets a suffix in the output language, here Dutch.
    EXPECT_EQ(root->child(2)->text(0), QStringLiteral("3 Picture (Plaatje)"));
    EXPECT_EQ(tree.IdList(), QStringList({"TableOfContentsId", "Nodes", "Remarks", "Detail", "Picture"}));
    // The model stays for the caller until AfterReportTOC.
    EXPECT_NE(source.ReportDataModule(), nullptr);
    // The contents section, three from the sample and the two extra ones: the untitled section is
    // in the model but has no node.
    EXPECT_EQ(source.ReportSectionList().Count(), 6);
    source.AfterReportTOC();
    EXPECT_EQ(source.ReportDataModule(), nullptr);
    EXPECT_EQ(source.ReportSectionList().Count(), 0);

    // A selection: only the selected sections, in the order of the list; another output language.
    settings.IsTotalContentSelected = false;
    // Unlike the rows of the contents page, the tree keeps the section order and the section
    // numbers 2 and 3.
    settings.SelectionList = QStringList{"Picture", "Nodes"};
    // The output language is global, so it goes back directly after the call, before an ASSERT
    // could leave the test early.
    const int oldOutput = OutputLanguageIndex;
    OutputLanguageIndex = 3;  // French
    source.ReportTOC(tree);
    OutputLanguageIndex = oldOutput;
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Contenu du rapport"));
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("2 Nodes"));
    EXPECT_EQ(tree.topLevelItem(0)->child(1)->text(0), QStringLiteral("3 Picture (Image)"));
    EXPECT_EQ(tree.TOCNode(), nullptr);
    EXPECT_EQ(generated, 2);
    source.AfterReportTOC();

    // Without a printer: the report's error, the generated event all the same, nothing kept.
    platform::setNoPrinterForTests(true);
    EXPECT_THROW(source.ReportTOC(tree), EReportDumpFileError);
    platform::setNoPrinterForTests(false);
    EXPECT_EQ(generated, 3);
    source.AfterReportTOC();
    EXPECT_EQ(source.ReportDataModule(), nullptr);
}

// The reader accepts a dump file by the program name in its heading and takes date and time from
// the lines above it.
TEST(DumpFile, HeadingMustNameTheProgram)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calc.dmp"));
    auto write = [&](const char* program) {
        // Opening truncates the old file, and the stream closes at the end of the lambda, so the
        // reader finds the text complete.
        std::ofstream out(path.toStdString());
        // The second, empty DATE: line must not overwrite the date found in the first.
        out << "\nDATE : 17-12-2026\nTIME : 09:30:00\nDATE:\n\n\n\n";
        out << "DUMP FILE CREATED BY : " << program << " version 8.20\n" << std::string(26, '=') << "\nrest\n";
    };
    TKvDumpFile dump;
    dump.DumpFileName = path;
    write("Quendal");
    dump.ReadDateTime();
    EXPECT_EQ(dump.CalculationDateString, QStringLiteral("17-12-2026"));
    EXPECT_EQ(dump.CalculationTimeString, QStringLiteral("09:30:00"));
    EXPECT_FALSE(dump.IsFileOpen());
    write("Other");
    try {
        dump.ReadDateTime();
        ADD_FAILURE() << "foreign dump file accepted";
    } catch (const EDumpFileError& e) {
        EXPECT_EQ(e.Message(), QLatin1Char('"') + path + QStringLiteral("\" is not a Quendal dumpfile"));
    }
    EXPECT_FALSE(dump.IsFileOpen());
    dump.DumpFileName.clear();
    EXPECT_THROW(dump.OpenFile(foReset), EDumpFileError);
}

// The sample report with the real fonts, painted through QPainter into one picture per page
// (written beside the build for a look).
TEST_F(ReportObject, SampleReportPaintsWithTheLiberationFonts)
{
    // A null measurer switches to the real font metrics, so no fixed text positions are expected
    // in this test.
    source.SetMeasurer(nullptr);
    const report::DisplayDocument doc = source.ReportRender();
    ASSERT_EQ(doc.pages.size(), 4u);
    const QString folder = QStringLiteral(OSTRA_BINARY_DIR "/report-sample");
    QDir().mkpath(folder);
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        // At 100 dots per inch an A4 page of 210 x 297 mm comes to 826.8 x 1169.3, rounded to 827
        // x 1169.
        const QImage image = report::renderPage(doc.pages[p], 100);
        EXPECT_EQ(image.width(), 827);
        EXPECT_EQ(image.height(), 1169);
        int dark = 0;
        // Every second pixel in both directions is enough to tell a blank page and reads about a
        // quarter of them.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 100) << "page " << p + 1 << " is blank";
        EXPECT_TRUE(image.save(QStringLiteral("%1/page-%2.png").arg(folder).arg(p + 1)));
    }
    // Real metrics: "Nodes" heading in 12 pt bold is wider than the same text in 9 pt.
    const TextItem* heading = nullptr;
    for (const TextItem* t : report::textItems(doc.pages[2]))
        if (t->text == QLatin1String("2 Nodes"))
            heading = t;
    ASSERT_TRUE(heading);
    report::LiberationTextMeasurer real;
    EXPECT_NEAR(heading->width, real.TextWidth(QStringLiteral("2 Nodes"), heading->font()), 1e-12);
    EXPECT_GT(heading->width, real.TextWidth(QStringLiteral("2 Nodes"), report::FontSpec{"Arial", 9}));
}

}  // namespace

namespace {

TEST_F(ReportObject, PrintsTheChosenPageRange)
{
    // The test needs the PDF printer to be the only one, as the output path set below applies to
    // that printer.
    if (platform::printerNames() != QStringList{QString::fromUtf8(platform::kPdfPrinterName)})
        GTEST_SKIP() << "the system has printers of its own";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    platform::setPdfPrinterOutput(pdf);
    // Catches the message boxes of the run, so the text of the last one can be checked at the end.
    platform::TScriptedMessageBoxes boxes;
    // False means the dialog was cancelled: no file is written, yet the generated event still
    // fires.
    platform::setPrintDialogHandler([](QPrinter&, QWidget*) { return false; });
    source.ReportPrint();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(generated, 1);

    // Pages 3 to 4 of the four, both included, so two pages must reach the file.
    platform::setPrintDialogHandler([](QPrinter& printer, QWidget*) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(3, 4);
        return true;
    });
    source.ReportPrint();
    // The handler and the path are global; they are reset before the first ASSERT, which could
    // leave the test early.
    platform::setPrintDialogHandler(nullptr);
    platform::setPdfPrinterOutput({});
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_TRUE(data.startsWith("%PDF-"));
    // Latin-1 maps each byte to one character, so binary data survives the conversion. The [^s]
    // keeps the /Pages tree nodes out of the count, leaving one match per page.
    EXPECT_EQ(QString::fromLatin1(data).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
    EXPECT_EQ(generated, 2);
    EXPECT_EQ(boxes.Last().text, "De afdruk staat in \"" + QDir::toNativeSeparators(pdf).toStdString() + "\".");
}

}  // namespace
