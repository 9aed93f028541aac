// The DXF writer: line formats, handles, colour indexes, sound ellipses, locale independence
// and write errors.
#include "graphctl/CDxfWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Splits on CR LF only, so a line ended by a bare LF would stay joined to the next one and fail
// the comparisons. The last CR LF leaves one empty piece, which is dropped. A file that cannot be
// opened gives an empty list.
QStringList ReadLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    QStringList lines = QString::fromLatin1(all).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

// The lines of the ENTITIES section between its start and its ENDSEC.
QStringList Entities(const QStringList& lines)
{
    const int start = lines.indexOf(QStringLiteral("ENTITIES"));
    const int end = lines.lastIndexOf(QStringLiteral("ENDSEC"));
    if (start < 0 || end < 0) return {};
    // The length stops before the "  0" that belongs to ENDSEC. In an empty section ENDSEC stands
    // at start + 2, so the length is 0.
    return lines.mid(start + 1, end - start - 2);
}

struct WriterFixture : ::testing::Test {
    QTemporaryDir dir;
    // Must stay below dir: members are initialised in declaration order and this one calls
    // dir.filePath.
    QString path = dir.filePath(QStringLiteral("t.dxf"));

    // Runs draw between BeginFile and EndFile and returns the lines of the whole file, header
    // included. Callers that want just the drawn entities pass the result through Entities.
    template <class F>
    QStringList Write(F draw)
    {
        {
            // The inner block ends the writer's life before the file is read back.
            CDxfWriter w(path);
            EXPECT_TRUE(w.IsOpen());
            // These extents come back in the header as $EXTMIN and $EXTMAX, and without z as
            // $LIMMIN and $LIMMAX.
            w.SetExtMin(0, 0, 0);
            w.SetExtMax(10, 7, 0);
            w.BeginFile();
            draw(w);
            w.EndFile();
            EXPECT_TRUE(w.Close());
        }
        return ReadLines(path);
    }
};

}  // namespace

TEST_F(WriterFixture, EmptyFileHasHeaderBlocksEmptyEntitiesAndEof)
{
    const QStringList lines = Write([](CDxfWriter&) {});
    const QStringList expected = {
        "  0", "SECTION", "  2", "HEADER",
        "  9", "$EXTMIN", " 10", "0.000000", " 20", "0.000000", " 30", "0.000000",
        "  9", "$EXTMAX", " 10", "10.000000", " 20", "7.000000", " 30", "0.000000",
        "  9", "$LIMMIN", " 10", "0.000000", " 20", "0.000000",
        "  9", "$LIMMAX", " 10", "10.000000", " 20", "7.000000",
        "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC",
        "  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"};
    EXPECT_EQ(lines, expected);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // ReadLines drops the final line end, so it is checked here on the raw bytes.
    EXPECT_TRUE(f.readAll().endsWith("EOF\r\n"));
}

TEST_F(WriterFixture, HandlesRunOverEntitiesAndVertices)
{
    const QStringList e = Write([](CDxfWriter& w) {
        w.WritePoint(1, 2);
        const CWorldPoint pts[3] = {{0, 0}, {1, 0}, {1, 1}};
        w.WritePolyline(pts, 3, true);
        w.WriteLine(0, 0, 1, 1);
    });
    QStringList handles;
    // Looks through the whole file, not just the entities, so a handle written in any other
    // section would show up in the list too.
    for (int i = 0; i + 1 < e.size(); ++i)
        if (e[i] == "  5") handles << e[i + 1];
    // Point C8, polyline C9 with vertices CA..CC, line CD: n + 1 handles for n points.
    EXPECT_EQ(handles, (QStringList{"C8", "C9", "CA", "CB", "CC", "CD"}));
    const QStringList ents = Entities(e);
    // Steps back one line to take in the "  0" before the type, then reads 16 lines, which are
    // eight pairs of group code and value. The flags value 9 is 1 for closed plus 8 for a 3D
    // polyline.
    const QStringList poly = ents.mid(ents.indexOf("POLYLINE") - 1, 16);
    EXPECT_EQ(poly, (QStringList{"  0", "POLYLINE", "  5", "C9", "100", "AcDbEntity", "  8", "LAYER_1", " 62", "0",
                                 "100", "AcDb2dPolyline", " 66", "1", "70", "9"}));
    const int v = ents.indexOf("VERTEX");
    EXPECT_EQ(ents.mid(v - 1, 18),
              (QStringList{"  0", "VERTEX", "  5", "CA", "100", "AcDbEntity", "  8", "LAYER_1", "100", "AcDbVertex",
                           "100", "AcDb3dPolylineVertex", " 10", "0.000000", " 20", "0.000000", " 30", "0.000000"}));
    // The 18 lines compared above run from v - 1 to v + 16, so the vertex flags follow at v + 17.
    // The value 32 marks a vertex of a 3D polyline.
    EXPECT_EQ(ents.mid(v + 17, 2), (QStringList{"70", "32"}));
}

TEST(DxfColors, NearestPaletteIndex)
{
    using platform::rgb;
    struct Row {
        const char* name;
        platform::ColorRef color;
        int index;
    } rows[] = {
        {"black", rgb(0, 0, 0), 0},          {"white", rgb(255, 255, 255), 7},
        {"near red, lower index wins", rgb(250, 5, 5), 1},
        {"dark grey", rgb(65, 65, 65), 8},   {"pale red", rgb(255, 170, 170), 11},
        {"dark red", rgb(189, 0, 0), 12},    {"rose", rgb(255, 0, 63), 240},
        {"grey 51", rgb(51, 51, 51), 250},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed name tells which row failed.
    for (const Row& r : rows) EXPECT_EQ(CDxfWriter::ColorIndex(r.color), r.index) << r.name;
    EXPECT_EQ(CDxfWriter::PaletteColor(13), rgb(189, 126, 126));
}

TEST_F(WriterFixture, EllipsesStayValid)
{
    // DXF wants a minor to major ratio of at most 1. For axis (1, 0) and ratio 2 the longer half
    // axis is the perpendicular (0, 2), so that becomes the major axis with ratio 1 / 2 = 0.5.
    // Parameters count from the major axis, so an arc from 1.5708 to 3.1416 becomes 0 to 1.5708,
    // while a full ellipse keeps 0 to 6.2832.
    struct Row {
        const char* name;
        double mx, my, ratio, start, end;
        QStringList expected;  // lines after the entity's common part, or the entity type
    } rows[] = {
        {"wide", 2, 0, 0.5, 0, 6.283185308,
         {" 11", "2.000000", " 21", "0.000000", " 31", "0.000000", "40", "0.50000000", "41", "0.00000000", "42",
          "6.28318531"}},
        {"tall: major axis along y", 1, 0, 2.0, 0, 6.283185308,
         {" 11", "0.000000", " 21", "2.000000", " 31", "0.000000", "40", "0.50000000", "41", "0.00000000", "42",
          "6.28318531"}},
        {"tall arc: parameters turned a quarter", 1, 0, 2.0, 1.570796327, 3.141592654,
         {" 11", "0.000000", " 21", "2.000000", " 31", "0.000000", "40", "0.50000000", "41", "0.00000000", "42",
          "1.57079633"}},
    };
    for (const Row& r : rows) {
        const QStringList e = Entities(Write([&](CDxfWriter& w) { w.WriteEllipse(5, 5, r.mx, r.my, r.ratio, r.start, r.end); }));
        ASSERT_GE(e.size(), 12) << r.name;
        // The last 12 lines are the six pairs from the major axis to the end parameter. The size
        // check before this keeps the start index from going negative.
        EXPECT_EQ(e.mid(e.size() - 12), r.expected) << r.name;
    }
    // With ratio 0 the curve collapses onto its major axis, where x = 5 + 2 cos t. A full turn and
    // the upper half both cover 3 to 7. From 0 to 1.5 the low end is 5 + 2 cos 1.5 = 5.141474.
    // With no major axis either, a point at the centre remains.
    struct Degenerate {
        const char* name;
        double mx, my, ratio, start, end;
        const char* type;
        QStringList coords;
    } flat[] = {
        {"flat full", 2, 0, 0.0, 0, 6.283185308, "LINE",
         {"3.000000", "5.000000", "0.000000", "7.000000", "5.000000", "0.000000"}},
        {"flat upper half", 2, 0, 0.0, 0, 3.14159265, "LINE",
         {"3.000000", "5.000000", "0.000000", "7.000000", "5.000000", "0.000000"}},
        {"flat first quarter", 2, 0, 0.0, 0, 1.5, "LINE",
         {"5.141474", "5.000000", "0.000000", "7.000000", "5.000000", "0.000000"}},
        {"no width", 0, 0, 0.5, 0, 6.283185308, "POINT", {"5.000000", "5.000000", "0.000000"}},
        {"infinite ratio", 0, 0, std::numeric_limits<double>::infinity(), 0, 1, "POINT",
         {"5.000000", "5.000000", "0.000000"}},
    };
    for (const Degenerate& d : flat) {
        const QStringList e = Entities(Write([&](CDxfWriter& w) { w.WriteEllipse(5, 5, d.mx, d.my, d.ratio, d.start, d.end); }));
        ASSERT_GE(e.size(), 2) << d.name;
        // e[0] is the group code "  0", so the entity type is at index 1.
        EXPECT_EQ(e[1], d.type) << d.name;
        QStringList coords;
        for (int i = 0; i + 1 < e.size(); ++i)
            if (QStringList{" 10", " 20", " 30", " 11", " 21", " 31"}.contains(e[i])) coords << e[i + 1];
        EXPECT_EQ(coords, d.coords) << d.name;
        // A zero axis times an infinite ratio is not a number, and printf-style output would put
        // that into the file as text.
        EXPECT_FALSE(e.join(' ').contains("inf") || e.join(' ').contains("nan")) << d.name;
    }
}

TEST_F(WriterFixture, TextIsPlainGroupsAndOneLine)
{
    const QStringList e = Entities(Write([](CDxfWriter& w) { w.WriteText(1, 2, QString::fromUtf8("a\r\nb é €"), 0.25, 90, 1, 3); }));
    const int t = e.indexOf("AcDbText");
    ASSERT_GE(t, 0);
    // CR and LF each become a space, since a line break inside the value would shift every
    // following pair of code and value. ReadLines decodes as Latin-1, so each character here
    // stands for one byte: é is E9 and € is 80, its Windows-1252 code.
    EXPECT_EQ(e.mid(t + 13), (QStringList{"1", QString::fromLatin1("a  b \xe9 \x80"), "40", "0.250000", "41", "0.500000",
                                          "50", "90.000000", "72", "1", "73", "3"}));
}

TEST_F(WriterFixture, DecimalCommaLocaleStillWritesFullStops)
{
    // Builds a locale with a decimal comma in a private folder (glibc reads LOCPATH).
    QTemporaryDir locales;
    const QString src = locales.filePath("comma.def");
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n"
                "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n");
    }
    // localedef warns about the categories left out (and says so in its exit code).
    QProcess::execute("localedef", {"-c", "-i", src, "-f", "UTF-8", locales.filePath("xx_XX.UTF-8")});
    // Has to be set before setlocale, which searches this folder for the name. Whether localedef
    // succeeded is judged by setlocale's result, not by the exit code.
    setenv("LOCPATH", locales.path().toLocal8Bit().constData(), 1);
    if (!std::setlocale(LC_NUMERIC, "xx_XX.UTF-8")) {
        // GTEST_SKIP returns from the test, so the variable is cleared first.
        unsetenv("LOCPATH");
        GTEST_SKIP() << "no decimal-comma locale could be made";
    }
    char probe[16];
    // Taken while the locale is active but asserted after it is restored: a failing ASSERT returns
    // at once and would otherwise leave the comma locale on for later tests.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const QStringList e = Entities(Write([](CDxfWriter& w) {
        w.WriteLine(1.25, -2.5, 3.125, 4.0);
        w.WriteEllipse(0, 0, 1, 0, 0.5, 0, 6.283185308);
    }));
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    ASSERT_STREQ(probe, "1,5");  // the locale was in force while writing
    EXPECT_TRUE(e.contains("1.250000"));
    EXPECT_TRUE(e.contains("0.50000000"));
    for (const QString& l : e) EXPECT_FALSE(l.contains(',')) << qPrintable(l);
}

TEST(DxfWriterErrors, UncreatableFileIsNotOpen)
{
    CDxfWriter w(QStringLiteral("/nonexistent-folder/x.dxf"));
    EXPECT_FALSE(w.IsOpen());
}

namespace {

// Writes a drawing that a file size limit stops part-way, as a full disk would; Close's result.
bool WriteUnderASizeLimit(const QString& path)
{
    struct rlimit old {};
    // Callers expect false, so returning true makes them fail visibly when no limit could be set.
    // The initial value of closed does the same for setrlimit.
    if (getrlimit(RLIMIT_FSIZE, &old) != 0) return true;
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error that the writer can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowers just the soft limit. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 4096;
    bool closed = true;
    if (setrlimit(RLIMIT_FSIZE, &small) == 0) {
        CDxfWriter w(path);
        EXPECT_TRUE(w.IsOpen());
        w.BeginFile();
        // 20000 entities come to far more than 4096 bytes, so the limit is certain to be hit.
        for (int i = 0; i < 20000; ++i) w.WriteLine(i, i, i + 1, i + 1);
        w.EndFile();
        closed = w.Close();
    }
    // The limit and the signal handler apply to the whole process, so both are put back once the
    // writer is gone.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return closed;
}

QByteArray Contents(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array, which cannot pass for "old drawing".
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString WriteOldDrawing(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("old.dxf");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write("old drawing");
    return path;
}

}  // namespace

TEST(DxfWriterErrors, AWriteProtectedFileIsRefusedAndKeepsItsMode)
{
    // Refused as a project save refuses it, also for root.
    QTemporaryDir dir;
    const QString path = WriteOldDrawing(dir);
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    CDxfWriter w(path);
    EXPECT_FALSE(w.IsOpen());
    EXPECT_EQ(Contents(path), "old drawing");
    // Owner, group and others: the user bits tell what this process may do.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, readOnly & 0x7077);
}

TEST(DxfWriterErrors, AFailedWriteLeavesNoPartialFileAndKeepsTheOldOne)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath("big.dxf");
    EXPECT_FALSE(WriteUnderASizeLimit(fresh));
    EXPECT_FALSE(QFile::exists(fresh));
    const QString path = WriteOldDrawing(dir);
    EXPECT_FALSE(WriteUnderASizeLimit(path));
    EXPECT_EQ(Contents(path), "old drawing");
    // The folder listing would also reveal a leftover under another name, from either of the two
    // failed writes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.dxf"});
}
