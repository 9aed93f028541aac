// The report file writers (PDF, HTML, RTF, text) checked with outside tools: qpdf, poppler,
// unrtf and python's HTML parser; and their failure rule: no file unless complete.
#include "common/TraceCalls.h"
#include "library/KvError.h"
#include "library/base/KvNumFormat.h"
#include "library/base/KvWin1252.h"
#include "reports/export/KvExportWriters.h"
#include "reports/export/TKvPdfWriter.h"
#include "reports/export/TKvRtfWriter.h"
#include "reports/export/TKvTextWriter.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Draws a small sample report through the export sink interface into a temporary folder and judges
// the result from outside. WriteReportExport turns the drawing function into a PDF, HTML, RTF or
// text file, which RunTool hands to an external program or ReadAll loads for comparison with
// expected text. Table and text grid tests drive one writer directly instead, in the order
// BeginPage, drawing calls, EndPage, Finish, and read the file after that. The failure tests pass
// a drawing function that throws or a destination that refuses the data, then inspect what is left
// in the folder.
struct ToolResult {
    // Stays -1 when the tool cannot be started, so a check for 0 fails then too.
    int exitCode = -1;
    // Standard output followed by standard error, as one text.
    QString out;
};

// The argument list must not be empty, because the folder of its last entry becomes the working
// directory. Set win1252Output for a tool that prints Windows-1252 bytes; otherwise the output is
// decoded as UTF-8.
ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                   bool win1252Output = false)
{
    QProcess p;
    // A last argument of "-" gives the folder ".", so file names elsewhere in the list should be
    // absolute, as Path() makes them.
    p.setWorkingDirectory(QFileInfo(arguments.last()).path());  // unrtf puts pictures there
    p.start(program, arguments);
    if (!p.waitForStarted())
        return {};
    p.write(input);
    // Closing the channel gives the tool an end of file, so one that reads standard input does not
    // wait for more.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
    // An exit code means something after a normal exit alone; a crash is reported as -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            win1252Output ? QString::fromStdString(Win1252ToUtf8(out.toStdString())) : QString::fromUtf8(out)};
}

// Gives an empty string when the file cannot be opened, so a comparison with empty text cannot
// tell a missing file from an empty one.
QString ReadAll(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// 400 x 200 pixels, the same 2:1 shape as the 2 x 1 inch rectangle it is drawn in, which makes its
// own resolution 200 dpi. The part right of the blue square stays transparent apart from the red
// line.
QImage SamplePicture()
{
    QImage image(400, 200, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it is filled before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, 200, 200), QColor(30, 90, 200));
    p.setPen(QPen(Qt::red, 8));
    p.drawLine(0, 200, 400, 0);
    return image;
}

// Two A4 pages of a small report: a heading, a table with a shaded header, box lines and
// right-aligned numbers, texts with accents in the three faces, and a picture.
void DrawSampleReport(IKvExportSink& sink)
{
    const TKvExportFont heading{TKvExportFontFace::Sans, 12, true};
    const TKvExportFont content{TKvExportFontFace::Sans, 9};
    TKvExportFont header = content;
    header.bold = true;
    sink.BeginPage(8.27, 11.69);
    sink.Text(1.0, 1.0, QStringLiteral("1 Invoer van het project"), heading);
    // The shading comes before the lines and texts, so that they are painted over it. Its height
    // of 0.18 inch is the distance between the first two row lines, 1.4 and 1.58.
    sink.FillRect(QRectF(1.0, 1.4, 4.0, 0.18), QColor(220, 220, 220));
    const double rows[] = {1.4, 1.58, 1.76, 1.94};
    for (double y : rows)
        sink.Line(1.0, y, 5.0, y, 0.01);
    for (double x : {1.0, 2.5, 5.0})
        sink.Line(x, 1.4, x, 1.94, 0.01);
    // Cell texts keep 0.05 inch from the box lines: 1.0 + 0.05 for the left column, 5.0 - 0.05 for
    // the right-anchored one.
    sink.Text(1.05, 1.42, QStringLiteral("Knoop"), header);
    sink.Text(4.95, 1.42, QStringLiteral("X [m]"), header, TKvTextAnchor::Right);
    sink.Text(1.05, 1.60, QStringLiteral("beëindigd"), content);
    // The number is formatted while the export runs, so it follows the decimal separator in force
    // at that moment; the HTML test relies on this.
    sink.Text(4.95, 1.60, QString::fromStdString(FormatFixed(12.5, 3)), content, TKvTextAnchor::Right);
    // Characters that need care: the euro sign lies outside Latin-1, parentheses delimit strings
    // in PDF, and a backslash starts an escape in both PDF and RTF.
    sink.Text(1.05, 1.78, QStringLiteral("café € (1/2) \\ x"), content);
    sink.Text(4.95, 1.78, QString::fromStdString(FormatFixed(-3.25, 3)), content, TKvTextAnchor::Right);
    TKvExportFont underlined = content;
    underlined.underline = true;
    // 4.135 is half the page width of 8.27 inch.
    sink.Text(4.135, 2.2, QStringLiteral("Gecentreerd onderstreept"), underlined, TKvTextAnchor::Centre);
    sink.Picture(QRectF(1.0, 2.6, 2.0, 1.0), SamplePicture());
    sink.EndPage();
    sink.BeginPage(8.27, 11.69);
    // The last two values are bold and italic. With the heading and content fonts this makes four
    // distinct fonts, the number the PDF test expects.
    sink.Text(1.0, 1.0, QStringLiteral("Times cursief"), {TKvExportFontFace::Serif, 10, false, true});
    sink.Text(1.0, 1.2, QStringLiteral("Courier vet"), {TKvExportFontFace::Mono, 10, true});
    sink.Text(1.0, 1.4, QStringLiteral("Einde Rapport"), heading);
    sink.EndPage();
}

class ReportFileWriters : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return FDir.filePath(name); }
    // Exports the sample and returns its full path. The options matter for pictures in a PDF; the
    // other tests leave them at their defaults.
    QString WriteSample(TExportFormat format, const QString& name, const TKvPdfPictureOptions& options = {})
    {
        const QString file = Path(name);
        WriteReportExport(format, file, options, QStringLiteral("Rapport"), DrawSampleReport);
        // With this environment variable set, a copy of the sample is kept outside the temporary
        // folder, which is deleted after the test.
        if (const QByteArray keep = qgetenv("OSTRA_EXPORT_SAMPLE_DIR"); !keep.isEmpty()) {
            // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
            QFile::remove(QDir(QString::fromLocal8Bit(keep)).filePath(name));
            QFile::copy(file, QDir(QString::fromLocal8Bit(keep)).filePath(name));
        }
        return file;
    }
    // A new folder for each test, since the framework builds a new fixture object each time. The
    // tests that list its contents depend on this.
    QTemporaryDir FDir;
};

}  // namespace

TEST_F(ReportFileWriters, PdfIsValidWithStandardFontsAndItsTexts)
{
    // Low quality with 75 dpi; the picture check at the end of this test follows from that
    // resolution.
    const QString pdf = WriteSample(TExportFormat::efPDF, QStringLiteral("sample.pdf"), {TPDFPictureQuality::pqLow, 75, 40});
    const ToolResult check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QLatin1String("No syntax or stream encoding errors"))) << check.out.toStdString();

    // The "-" sends the text to standard output, where RunTool collects it.
    const ToolResult text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_EQ(text.exitCode, 0);
    for (const char* expected : {"1 Invoer van het project", "beëindigd", "café € (1/2) \\ x", "12.500", "-3.250",
                                 "Gecentreerd onderstreept", "Times cursief", "Courier vet", "Einde Rapport"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(expected))) << expected << "\n" << text.out.toStdString();
    EXPECT_EQ(text.out.count(QLatin1Char('\f')), 2) << "one form feed per page";

    // pdffonts: a two-line heading, then one line per font: name, type, encoding, emb, ...
    const ToolResult fonts = RunTool(QStringLiteral("pdffonts"), {pdf});
    ASSERT_EQ(fonts.exitCode, 0);
    // Skips the column titles and the dashed rule below them.
    const QStringList lines = fonts.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QStringList names;
    for (const QString& line : lines) {
        const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        names << cols.value(0);
        // The type "Type 1" contains a blank and splits into two columns, which puts the encoding
        // at index 3 and the embedding flag at index 4.
        EXPECT_EQ(cols.value(1), QStringLiteral("Type")) << line.toStdString();
        EXPECT_EQ(cols.value(3), QStringLiteral("WinAnsi")) << line.toStdString();
        EXPECT_EQ(cols.value(4), QStringLiteral("no")) << "not embedded: " << line.toStdString();
    }
    // Sorted so that the order in which the fonts were written does not matter; the expected list
    // is alphabetical.
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Courier-Bold"), QStringLiteral("Helvetica"),
                                  QStringLiteral("Helvetica-Bold"), QStringLiteral("Times-Italic")}));

    // The picture: JPEG resampled to 75 dpi over its 2 x 1 inch rectangle.
    const ToolResult images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_EQ(images.exitCode, 0);
    const QStringList imageLines = images.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // One row means one image object: a separate transparency mask would be listed as a second
    // row.
    ASSERT_EQ(imageLines.size(), 1) << images.out.toStdString();
    const QStringList cols = imageLines[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Columns 3 and 4 are width and height: 2 inch x 75 dpi = 150 and 1 inch x 75 dpi = 75. Column
    // 8 is the encoding.
    EXPECT_EQ(cols.value(3), QStringLiteral("150"));
    EXPECT_EQ(cols.value(4), QStringLiteral("75"));
    EXPECT_EQ(cols.value(8), QStringLiteral("jpeg"));
}

TEST_F(ReportFileWriters, PdfPicturesFollowResolutionAndQuality)
{
    // Returns the stored picture's size as "width x height" text together with the file size.
    // value() yields an empty string for a column that is not there, so a failed tool run ends in
    // a mismatch such as "x" and not in an index out of range.
    const auto imageSize = [&](const QString& name, int dpi, int quality) {
        const QString pdf = WriteSample(TExportFormat::efPDF, name, {TPDFPictureQuality::pqUserDefined, dpi, quality});
        const QStringList cols = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                     .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                     .value(2)
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return std::make_pair(cols.value(3) + QLatin1Char('x') + cols.value(4), QFileInfo(pdf).size());
    };
    const auto high = imageSize(QStringLiteral("high.pdf"), 1200, 100);
    const auto low = imageSize(QStringLiteral("low.pdf"), 150, 20);
    // 1200 dpi over 2 x 1 inch would ask for 2400 x 1200 pixels, but the source has 400 x 200 and
    // is not enlarged.
    EXPECT_EQ(high.first, QStringLiteral("400x200")) << "never above the picture's own pixels";
    // 2 x 150 = 300 by 1 x 150 = 150, below the source size, so the picture is scaled down.
    EXPECT_EQ(low.first, QStringLiteral("300x150"));
    EXPECT_LT(low.second, high.second);
}

TEST_F(ReportFileWriters, HtmlParsesAndKeepsThePointWhateverTheSeparator)
{
    // A comma is in force before the export starts. The export has to switch to the point for its
    // own duration and put the comma back, which the check after it confirms.
    TDecimalSeparatorGuard comma(',');
    const QString html = WriteSample(TExportFormat::efHTML, QStringLiteral("sample.html"));
    EXPECT_EQ(DecimalSeparator(), ',') << "restored after the export";

    // A real parser: every element that is opened is closed in order (void elements aside).
    const char* script = R"(
import sys
from html.parser import HTMLParser
VOID = {"meta", "img", "br", "hr", "link", "input", "line", "rect"}
class P(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.text, self.errors = [], [], []
    def handle_starttag(self, tag, attrs):
        if tag not in VOID: self.stack.append(tag)
    def handle_startendtag(self, tag, attrs): pass
    def handle_endtag(self, tag):
        if not self.stack or self.stack.pop() != tag: self.errors.append("unbalanced </%s>" % tag)
    def handle_data(self, data):
        if self.stack and self.stack[-1] == "span": self.text.append(data)
p = P()
p.feed(open(sys.argv[1], encoding="utf-8").read())
p.close()
if p.stack: p.errors.append("unclosed " + ",".join(p.stack))
print("\n".join(p.errors) if p.errors else "OK")
print("\n".join(p.text))
)";
    // With -c, the argument after the script is sys.argv[1], here the HTML file. The script prints
    // "OK" or its errors first, then the text found directly inside span elements.
    const ToolResult parsed = RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), html});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.out.toStdString();
    // On a failure the output starts with the unbalanced or unclosed tags, which the message then
    // shows.
    EXPECT_TRUE(parsed.out.startsWith(QLatin1String("OK\n"))) << parsed.out.toStdString();
    for (const char* expected : {"beëindigd", "café € (1/2) \\ x", "12.500", "-3.250", "Einde Rapport"})
        EXPECT_TRUE(parsed.out.contains(QString::fromUtf8(expected))) << expected;

    const QString source = ReadAll(html);
    EXPECT_EQ(source.count(QLatin1String("class=\"page\"")), 2);
    // The position of "beëindigd", drawn at 1.05, 1.60 in 9 pt; trailing zeros are dropped, so
    // 1.60 becomes 1.6.
    EXPECT_TRUE(source.contains(QLatin1String("left:1.05in;top:1.6in;font-size:9pt"))) << "CSS numbers use '.'";
    EXPECT_FALSE(source.contains(QLatin1String("12,5")));
}

TEST_F(ReportFileWriters, RtfReadsBackThroughUnrtf)
{
    const QString rtf = WriteSample(TExportFormat::efRTF, QStringLiteral("sample.rtf"));
    // unrtf writes the document's Windows-1252 bytes as they are.
    const ToolResult text = RunTool(QStringLiteral("unrtf"), {QStringLiteral("--text"), rtf}, {}, true);
    ASSERT_EQ(text.exitCode, 0) << text.out.toStdString();
    // The text with the euro sign is checked in two pieces, one on each side of that sign.
    for (const char* expected : {"1 Invoer van het project", "Knoop", "X [m]", "beëindigd", "12.500", "café",
                                 "(1/2) \\ x", "Times cursief", "Courier vet", "Einde Rapport"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(expected))) << expected << "\n" << text.out.toStdString();
    // Texts of one row stay on one line, in order.
    EXPECT_TRUE(text.out.contains(QRegularExpression(QStringLiteral("beëindigd\\s+12\\.500")))) << text.out.toStdString();
}

// Rows of a table follow each other at the report's line height, whatever it is: one text line
// each, no empty line between them; a gap of three lines leaves two empty ones.
// A table as the report draws it (each cell of each line its own box lines, the header cells
// shaded) becomes RTF table rows: the lines are cell borders, the shading the cells' colour.
TEST_F(ReportFileWriters, RtfTablesKeepTheirBoxLinesAndShading)
{
    const QString file = Path(QStringLiteral("tabel.rtf"));
    {
        // The inner block ends the writer's life before the file is read back.
        TKvRtfWriter rtf(file);
        const TKvExportFont font{TKvExportFontFace::Sans, 10};
        rtf.BeginPage(8.27, 11.69);
        rtf.Text(1.0, 1.0, QStringLiteral("2.1 Knopen"), font);
        // Row height and column edges in inches: two columns, 0.6 and 1.0 inch wide.
        const double h = 0.16, edges[] = {1.3, 1.9, 2.9};
        const char* cells[2][2] = {{"Knoop", "X"}, {"1", "12.500"}};
        for (int row = 0; row < 2; ++row) {
            const double top = 1.3 + row * h;
            for (int c = 0; c < 2; ++c) {
                const double l = edges[c], r = edges[c + 1];
                if (row == 0) rtf.FillRect(QRectF(l, top, r - l, h), QColor(230, 230, 230));
                // Both cells of a row draw their own sides, so the inner edge at 1.9 is drawn
                // twice. The writer should give it to both cells as a border.
                rtf.Line(l, top, l, top + h, 0.007);
                rtf.Line(r, top, r, top + h, 0.007);
                // The header row draws its top edge and the last row its bottom edge, so there is
                // no line between the two rows.
                rtf.Line(l, top + (row == 0 ? 0 : h), r, top + (row == 0 ? 0 : h), 0.007);
                // Numbers are placed by a computed left edge without an anchor: the right edge,
                // less 0.05 inch, less the text width. The writer has to recognise the right
                // alignment from the position.
                rtf.Text(row == 0 ? l + 0.05 : r - 0.05 - ExportTextWidthInch(QString::fromLatin1(cells[row][c]), font),
                         top, QString::fromLatin1(cells[row][c]), font);
            }
        }
        rtf.EndPage();
        rtf.Finish();
    }
    const QString source = ReadAll(file);
    EXPECT_EQ(source.count(QStringLiteral("\\trowd")), 2) << source.toStdString();
    EXPECT_EQ(source.count(QStringLiteral("\\row\n")), 2);
    // The shading refers to entry 2 of the colour table, and the entry with 230, 230, 230 is
    // looked for separately.
    EXPECT_EQ(source.count(QStringLiteral("\\clcbpat2")), 2) << "the two header cells are shaded";
    EXPECT_TRUE(source.contains(QStringLiteral("\\red230\\green230\\blue230;")));
    // Two top borders come from the header cells and two bottom borders from the last row. Left
    // and right borders count four each, one for each of the 2 x 2 cells.
    EXPECT_EQ(source.count(QStringLiteral("\\clbrdrt")), 2);
    EXPECT_EQ(source.count(QStringLiteral("\\clbrdrb")), 2);
    EXPECT_EQ(source.count(QStringLiteral("\\clbrdrl")), 4);
    EXPECT_EQ(source.count(QStringLiteral("\\clbrdrr")), 4);
    // The 0.05 inch gap becomes a right indent of 0.05 x 1440 = 72 twips, and \fs20 is 10 pt in
    // half points.
    EXPECT_TRUE(source.contains(QStringLiteral("\\qr\\ri72 {\\f0\\fs20 12.500}"))) << "numbers stay right in their cell";
    const ToolResult text = RunTool(QStringLiteral("unrtf"), {QStringLiteral("--text"), file}, {}, true);
    ASSERT_EQ(text.exitCode, 0) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QRegularExpression(QStringLiteral("Knoop\\s+X\\s+1\\s+12\\.500")))) << text.out.toStdString();
}

TEST_F(ReportFileWriters, TextRowsFollowTheReportsLineHeight)
{
    struct Case {
        const char* name;
        // Distance between rows in inches; for "10 pt" it is 10 x 1.2 / 72, about 0.167.
        double pitch;
    } cases[] = {{"10 pt", 10 * 1.2 / 72}, {"12 pt", 12 * 1.2 / 72}, {"8 per inch", 0.125}, {"9 pt", 9 * 1.15 / 72}};
    for (const Case& c : cases) {
        // The cases share one name, so each export also replaces the file of the case before.
        const QString file = Path(QStringLiteral("rows.txt"));
        {
            TKvTextWriter text(file);
            const TKvExportFont font;
            text.BeginPage(8.27, 11.69);
            double top = 1.0;
            // The position is summed up step by step, so small rounding errors pile up as in a
            // real report and must not shift a row.
            for (int i = 1; i <= 12; ++i, top += c.pitch) {
                text.Text(1.0, top, QString::number(i), font, TKvTextAnchor::Right);
                text.Text(2.0, top, QStringLiteral("%1.500").arg(i), font, TKvTextAnchor::Right);
            }
            // After the loop top is one pitch below row 12, so this text lies three pitches below
            // it, which leaves two empty lines.
            text.Text(1.0, top + 2 * c.pitch, QStringLiteral("Einde"), font);
            text.EndPage();
            text.Finish();
        }
        QStringList expected;
        // At 12 characters an inch the right edges are columns 12 and 24. The two-digit numbers
        // start furthest left, in column 10, and that margin is removed: the edges become 2 and
        // 14, which is 2 + 1 blank + 11.
        for (int i = 1; i <= 12; ++i)
            expected << QStringLiteral("%1 %2").arg(i, 2).arg(QStringLiteral("%1.500").arg(i), 11);
        // "Einde" starts in column 12 less the margin of 10, hence two blanks. The last empty
        // entry makes join() end the text with a line break.
        expected << QString() << QString() << QStringLiteral("  Einde") << QString();
        EXPECT_EQ(ReadAll(file).toStdString(), expected.join('\n').toStdString()) << c.name;
    }
}

TEST_F(ReportFileWriters, TextIsLaidOnTheCharacterGrid)
{
    const QString file = Path(QStringLiteral("grid.txt"));
    {
        TKvTextWriter text(file);
        const TKvExportFont font;
        text.BeginPage(8.27, 11.69);
        text.Text(1.0, 1.0, QStringLiteral("Knoop"), font);
        text.Text(3.0, 1.0, QStringLiteral("X [m]"), font, TKvTextAnchor::Right);  // column 36 - 5, less the margin of 12
        text.Text(1.0, 1.15, QStringLiteral("1"), font);
        text.Text(3.0, 1.15, QStringLiteral("12.50"), font, TKvTextAnchor::Right);
        text.Text(1.5, 1.5, QStringLiteral("beëindigd"), font);  // column 18, two lines (of 0.15 inch) lower
        // Drawn after the text to its right, yet it comes first on the line: the position decides,
        // not the order of the calls.
        text.Text(1.0, 1.5, QStringLiteral("a"), font);
        // A label longer than the gap to its value: both stay whole, one blank apart.
        text.Text(1.0, 1.75, QStringLiteral("Projectbeschrijving:"), font);
        // The label takes 20 characters from column 12 and ends at 32, while 2.4 inch is about
        // column 29. The second text is therefore pushed to one blank after the label.
        text.Text(2.4, 1.75, QStringLiteral("Twee bouwlagen"), font);
        // Lines have no counterpart in a text file, and the expected text shows no trace of this
        // one.
        text.Line(0, 0, 5, 5, 0.01);
        text.EndPage();
        text.BeginPage(8.27, 11.69);
        // Column 15 less the margin of 12 leaves three blanks, so the margin is shared by both
        // pages. The empty space above the first text of a page gives no empty lines.
        text.Text(1.25, 2.0, QStringLiteral("p2"), font);
        text.EndPage();
        text.Finish();
    }
    EXPECT_EQ(ReadAll(file).toStdString(), QStringLiteral("Knoop              X [m]\n"
                                            "1                  12.50\n"
                                            "\n"
                                            "a     beëindigd\n"
                                            "\n"
                                            "Projectbeschrijving: Twee bouwlagen\n"
                                            "\f   p2\n").toStdString());
}

TEST_F(ReportFileWriters, FailuresLeaveNoFileAndKeepTheOldOne)
{
    // A folder no one may write to; root writes anywhere chmod allows nothing, so use /proc.
    QString readOnly = Path(QStringLiteral("readonly"));
    QDir().mkpath(readOnly);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root passes this check whatever the folder's mode, so the test moves to a place where
    // creating a file fails for root as well.
    if (access(readOnly.toLocal8Bit().constData(), W_OK) == 0)
        readOnly = QStringLiteral("/proc/self");
    for (TExportFormat format : {TExportFormat::efPDF, TExportFormat::efHTML, TExportFormat::efRTF, TExportFormat::efText}) {
        const QString file = readOnly + QStringLiteral("/report.out");
        EXPECT_THROW(WriteReportExport(format, file, {}, {}, DrawSampleReport), EKvInOutError) << static_cast<int>(format);
        EXPECT_FALSE(QFile::exists(file));
    }
    // /proc/self has entries of its own, so the listing makes sense for the test's own folder
    // alone. It also catches a visible leftover under another name.
    if (readOnly.startsWith(FDir.path())) {
        EXPECT_TRUE(QDir(readOnly).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    // A failure while the pages are produced: no file, and an older file of the name survives.
    const QString old = Path(QStringLiteral("old.pdf"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old report");
    }
    for (TExportFormat format : {TExportFormat::efPDF, TExportFormat::efHTML, TExportFormat::efRTF, TExportFormat::efText}) {
        // Fails after a page has been started and text drawn, so the writer already holds part of
        // a report.
        const auto failing = [](IKvExportSink& sink) {
            sink.BeginPage(8.27, 11.69);
            sink.Text(1, 1, QStringLiteral("half"), TKvExportFont());
            throw EKvError(QStringLiteral("no memory"));
        };
        EXPECT_THROW(WriteReportExport(format, old, {}, {}, failing), EKvError);
        EXPECT_EQ(ReadAll(old), QStringLiteral("old report"));
        EXPECT_THROW(WriteReportExport(format, Path(QStringLiteral("new.out")), {}, {}, failing), EKvError);
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("new.out"))));
    }
    // Eight failed exports, two for each of the four formats, leave just the old file.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({QStringLiteral("old.pdf")}));
}

TEST_F(ReportFileWriters, AWriteProtectedFileIsRefusedAsASaveRefusesIt)
{
    // Root may write anywhere; an export still leaves a write-protected file and its mode alone.
    const QString locked = Path(QStringLiteral("locked.out"));
    {
        QFile f(locked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old report");
    }
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(locked, readOnly));
    for (TExportFormat format : {TExportFormat::efPDF, TExportFormat::efHTML, TExportFormat::efRTF, TExportFormat::efText}) {
        // A try block and not EXPECT_THROW, because the message must also name the file.
        try {
            WriteReportExport(format, locked, {}, {}, DrawSampleReport);
            ADD_FAILURE() << "no error for format " << static_cast<int>(format);
        } catch (const EKvInOutError& e) {
            EXPECT_TRUE(e.Message().contains(locked)) << e.what();
        }
        EXPECT_EQ(ReadAll(locked), QStringLiteral("old report"));
        // The mask leaves out Qt's "User" bits (0x0700), which describe the current user and so
        // depend on who runs the test. What remains must be 0x4044: read for owner, group and
        // others.
        EXPECT_EQ(QFile::permissions(locked) & 0x7077, readOnly & 0x7077);
    }
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({QStringLiteral("locked.out")}));
}

// The export that ExportSyncsTheFolderAfterTheRename watches, run in a traced process of its own.
TEST(ReportFileWritersTraced, DISABLED_Export)
{
    // The folder comes from the environment. When it is not set, the test skips itself, so running
    // the disabled tests by hand exports nothing.
    const char* folder = std::getenv(ostra_test::kTracedFolderVariable);
    if (!folder)
        GTEST_SKIP() << "run by ExportSyncsTheFolderAfterTheRename";
    // The file name must match the one that ExportSyncsTheFolderAfterTheRename looks for in the
    // trace.
    WriteReportExport(TExportFormat::efPDF, QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("report.pdf")),
                      {}, {}, DrawSampleReport);
}

TEST_F(ReportFileWriters, ExportSyncsTheFolderAfterTheRename)
{
    // The traced test is found by its full name, so renaming it means changing this string as
    // well.
    const auto calls = ostra_test::TraceTest("ReportFileWritersTraced.DISABLED_Export", FDir.path().toStdString());
    if (!calls)
        GTEST_SKIP() << "strace cannot trace here";
    EXPECT_TRUE(ostra_test::FolderSyncedAfterRenameTo(*calls, Path(QStringLiteral("report.pdf")).toStdString()));
}

TEST_F(ReportFileWriters, FullDiskRaisesTheErrorAndLeavesNoFile)
{
    // A file size limit makes writes fail part-way, as a full disk does.
    const auto manyPages = [](IKvExportSink& sink) {
        for (int p = 0; p < 40; ++p)
            DrawSampleReport(sink);
    };
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write that passes the limit
    // fails with an error, which the writer can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowers the soft limit and keeps the hard one, so the old value can be restored without
    // special rights.
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process. The loop uses EXPECT checks, which do not leave the
    // function, so the restoring calls below are reached after a mismatch.
    for (TExportFormat format : {TExportFormat::efPDF, TExportFormat::efHTML, TExportFormat::efRTF, TExportFormat::efText}) {
        const QString file = Path(QStringLiteral("full.out"));
        try {
            WriteReportExport(format, file, {}, {}, manyPages);
            ADD_FAILURE() << "no error for format " << static_cast<int>(format);
        } catch (const EKvInOutError& e) {
            // Said in Dutch, as the program's other file messages are.
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Exporteren naar bestand \"%1\" is mislukt: het bestand wordt te groot").arg(file));
        }
        EXPECT_TRUE(QDir(FDir.path()).entryList(QDir::Files).isEmpty()) << static_cast<int>(format);
    }
    // The limit goes back first, so that no write can meet it once the signal has its old handling
    // again.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
}

TEST(ExportFonts, FamiliesFacesAndWidths)
{
    struct Row {
        const char* family;
        TKvExportFontFace face;
    } rows[] = {
        {"Arial", TKvExportFontFace::Sans},           {"Liberation Sans", TKvExportFontFace::Sans},
        {"Times New Roman", TKvExportFontFace::Serif}, {"Liberation Serif", TKvExportFontFace::Serif},
        {"Courier New", TKvExportFontFace::Mono},      {"DejaVu Sans Mono", TKvExportFontFace::Mono},
        {"MS Sans Serif", TKvExportFontFace::Sans},
    };
    // The metric-compatible Liberation families must give the same face as the families they
    // replace.
    for (const Row& row : rows)
        EXPECT_EQ(ExportFontFaceForFamily(QString::fromUtf8(row.family)), row.face) << row.family;

    QFont qfont(QStringLiteral("Courier New"));
    qfont.setPointSizeF(12);
    qfont.setBold(true);
    const TKvExportFont mono = ExportFontFor(qfont);
    EXPECT_EQ(mono.face, TKvExportFontFace::Mono);
    EXPECT_TRUE(mono.bold);
    // Ten characters x 0.6 em x 12/72 inch = 1 inch.
    EXPECT_DOUBLE_EQ(ExportTextWidthInch(QStringLiteral("0123456789"), mono), 1.0) << "600/1000 em a character";
    // Arial: digits 556/1000 em, "ë" as wide as "e"; the ascent of the Windows text cell.
    const TKvExportFont arial{TKvExportFontFace::Sans, 72};
    // At 72 pt one em is one inch, so widths read directly as fractions of an em: 2 x 0.556 =
    // 1.112.
    EXPECT_DOUBLE_EQ(ExportTextWidthInch(QStringLiteral("12"), arial), 2 * 0.556);
    EXPECT_DOUBLE_EQ(ExportTextWidthInch(QStringLiteral("ë"), arial), ExportTextWidthInch(QStringLiteral("e"), arial));
    EXPECT_DOUBLE_EQ(ExportTextAscentInch(arial), 0.905);
}

TEST_F(ReportFileWriters, RtfGoesToTheClipboardAndTheTemporaryFileGoes)
{
    const QDir temp(QDir::tempPath());
    // Files already present are noted first, so leftovers of earlier runs do not count against
    // this one.
    const QStringList before = temp.entryList({QStringLiteral("rp*")}, QDir::Files);
    ReportCopyRTFToClipboard(DrawSampleReport);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();
    // "ë" is byte EB in Windows-1252, which RTF writes as \'eb, directly followed by the rest of
    // the word.
    EXPECT_TRUE(rtf.contains("be\\'ebindigd"));
    EXPECT_EQ(temp.entryList({QStringLiteral("rp*")}, QDir::Files), before);
}
