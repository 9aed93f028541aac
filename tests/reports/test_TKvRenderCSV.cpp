// The CSV renderer: splitting report lines, quoting, leading signs, style codes and the file.
#include "library/KvError.h"
#include "reports/export/TKvRenderCSV.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Feeds tab-separated report lines to the renderer and compares the CSV lines it collects, then
// the file that Finalize writes from them. Initialize starts a new set of lines, AddLine or
// AddLines converts and stores them, and Finalize needs the output name set beforehand. In the
// expected cells a leading plus, minus or equals sign gets a blank in front.
TEST(TKvRenderCSV, ReportLinesBecomeCsvLines)
{
    struct Row {
        const char* name;
        const char* line;
        const char* expected;
    } rows[] = {
        {"row of three cells", "\t1\t-2.5\tx;y", ";1; -2.5;\"x;y\""},
        {"bold number", "\t<b>12</b>", ";12"},
        {"bold codes in capitals", "<B>12</B>", "12"},
        {"all eight codes in any case", "<i>a</I><U>b</u><s>c</S>", "abc"},
        {"leading plus and equals", "+1\t=A1\t-\t -3", " +1; =A1; -; -3"},
        {"double quotes are doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"quoted input field keeps its tab", "\"a\tb\"\tc", "a\tb;c"},
        {"doubled quote in a quoted field", "\"x\"\"y\"", "\"x\"\"y\""},
        {"trailing separator", "a\t", "a;"},
        {"one empty field", "\"\"", "\"\""},
        {"empty line", "", ""},
        {"blanks do not split", "a b\tc d", "a b;c d"},
    };
    TKvRenderCSV csv;
    csv.SetCsvSeparator(QLatin1Char(';'));
    for (const Row& row : rows) {
        // One renderer serves the whole table, so the lines of the previous row must be cleared;
        // the size check of 1 would fail otherwise.
        csv.Initialize();
        csv.AddLine(QString::fromUtf8(row.line));
        ASSERT_EQ(csv.CsvLines().size(), 1) << row.name;
        EXPECT_EQ(csv.CsvLines()[0], QString::fromUtf8(row.expected)) << row.name;
    }
}

TEST(TKvRenderCSV, DefaultsToCommaAndWritesTheFileOnFinalize)
{
    TKvRenderCSV csv;
    EXPECT_EQ(csv.InputSeparator(), QLatin1Char('\t'));
    csv.Initialize();
    csv.AddLines({QStringLiteral("\t1,5\tbeëindigd"), QStringLiteral("x")});
    // The comma inside "1,5" equals the default separator, so that cell is quoted; the leading tab
    // gives an empty first cell.
    EXPECT_EQ(csv.CsvLines(), QStringList({QStringLiteral(",\"1,5\",beëindigd"), QStringLiteral("x")}));

    QTemporaryDir dir;
    csv.SetOutputFileName(dir.filePath(QStringLiteral("r.csv")));
    csv.Finalize();
    QFile file(csv.OutputFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral(",\"1,5\",beëindigd\nx\n"));

    // Without lines, Finalize still replaces the earlier file, leaving it empty.
    csv.Initialize();
    csv.Finalize();
    EXPECT_EQ(QFile(csv.OutputFileName()).size(), 0);

    csv.SetOutputFileName(dir.filePath(QStringLiteral("missing/r.csv")));
    EXPECT_THROW(csv.Finalize(), EKvInOutError);
    // The failed write must not create the folder either.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("missing"))).exists());
}
