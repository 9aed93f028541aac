// Tests of the base routines: clamped number reading, rectangles, paths, temporary names and
// folders, file deletion by mask.
#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

// The exact comparison of doubles holds here because the expected values are either a limit handed
// in or, like 5.5, a number that binary stores without rounding.
TEST(VekLib, StrToFloatAndIntClamp)
{
    const struct { const char* text; double min, max, expected; } reals[] = {
        {"abc", 1, 10, 1},     // unreadable is 0, then Min
        {"20", 1, 10, 10},
        {"5.5", 1, 10, 5.5},
        {"5", 10, 3, 10},      // Min wins over Max
        {"-1e400", -5, 5, 0},  // out of range is no number
        {"", -5, 5, 0},
    };
    for (const auto& row : reals)
        EXPECT_EQ(VekStrToFloat(row.text, row.min, row.max), row.expected) << row.text;

    // The whole text has to be an integer: "4.5" gives 0, not 4. A number too large for an int
    // counts as unreadable rather than as large, so "99999999999" within -5..5 gives 0 and not 5.
    const struct { const char* text; int min, max, expected; } ints[] = {
        {"5", 10, 3, 10}, {"abc", -3, 3, 0}, {"99", 0, 50, 50}, {"-99", 0, 50, 0},
        {"4.5", 0, 50, 0}, {"99999999999", -5, 5, 0},
    };
    for (const auto& row : ints)
        EXPECT_EQ(VekStrToInt(row.text, row.min, row.max), row.expected) << row.text;

    // While the guard holds the comma, a point is no longer a separator: "2.5" becomes unreadable
    // and gives 0, not 2 or 25.
    TDecimalSeparatorGuard comma(',');
    EXPECT_EQ(VekStrToFloat("2,5", 0, 10), 2.5);
    EXPECT_EQ(VekStrToFloat("2.5", 0, 10), 0);
}

TEST(VekLib, SmallNumberHelpers)
{
    // The tolerance itself is excluded: a difference of exactly 0.5 is unequal, 0.4 is equal. The
    // values 1, 1.5 and 0.5 are exact in binary, so the limit is really hit.
    EXPECT_FALSE(VekIsEqual(1, 1.5, 0.5));
    EXPECT_TRUE(VekIsEqual(1, 1.4, 0.5));
    // The second argument is a dead band around zero: 0.001 lies within 0.01 and has no sign.
    EXPECT_EQ(VekSign(0.001, 0.01), 0);
    EXPECT_EQ(VekSign(-0.02, 0.01), -1);
    EXPECT_EQ(VekSign(0.02, 0.01), 1);
    EXPECT_EQ(VekCreateString('-', 0), "");
    EXPECT_EQ(VekCreateString('=', 3), "===");
    // Coefficients run from the lowest power up: 1 + 2*2 + 3*4 + 4*8 + 5*16 + 6*32 = 321. Read the
    // other way round they would give 120.
    EXPECT_DOUBLE_EQ(VekCalcPol({1, 2, 3, 4, 5, 6}, 2), 1 + 4 + 12 + 32 + 80 + 192);
}

TEST(VekLib, WorldRectangles)
{
    TWRect u;
    // Members are the x pair followed by the y pair. The x values 5, 1, 0, -1 span -1..5 and the y
    // values 4, 2, 3, 6 span 2..6, so the result is in ascending order whatever the input order.
    VekUnionWRect({5, 1, 4, 2}, {0, -1, 3, 6}, u);  // both given with Left > Right
    EXPECT_EQ(u, (TWRect{-1, 5, 2, 6}));

    TWRect r{0, 10, 0, 10};
    VekPanWRect(r, 2, -3);
    EXPECT_EQ(r, (TWRect{2, 12, -3, 7}));

    const TWRect outer{0, 10, 0, 10};
    // Containment is strict: a shared edge counts as outside, so a rectangle does not lie within
    // itself.
    EXPECT_FALSE(VekWRectInRect(outer, outer));
    EXPECT_TRUE(VekWRectInRect({1, 9, 1, 9}, outer));
    // Both rectangles are given back to front here, which must not change the answer.
    EXPECT_TRUE(VekWRectInRect({9, 1, 9, 1}, {10, 0, 10, 0}));
    EXPECT_FALSE(VekWRectInRect({0, 9, 1, 9}, outer));
    EXPECT_TRUE(VekWPointInRect({10, 0, 10, 0}, 5, 5));
    // A point on an edge is outside too, tried on an x edge here and on a y edge below.
    EXPECT_FALSE(VekWPointInRect(outer, 0, 5));
    EXPECT_FALSE(VekWPointInRect(outer, 5, 10));
}

TEST(VekLib, MinimumSizeRect)
{
    // The low side moves out by half the shortfall, rounded down, and the high side follows from
    // the wanted size. Width 3 with 8 wanted is 5 short: left 10 - 2 = 8, right 8 + 8 = 16. In the
    // last row the right side would pass INT32_MAX and is held there, so the result stays narrower
    // than the 10 asked for.
    const struct { const char* name; TRect in; int w, h; TRect out; } rows[] = {
        {"widened about centre", {10, 10, 13, 10}, 8, 4, {8, 8, 16, 12}},
        {"normalised first", {13, 10, 10, 10}, 8, 4, {8, 8, 16, 12}},
        {"large enough", {20, 30, 0, 0}, 5, 5, {0, 0, 20, 30}},
        {"odd shortfall rounds down", {0, 0, 0, 0}, 3, 1, {-1, 0, 2, 1}},
        {"near the limit", {INT32_MAX - 1, 0, INT32_MAX, 0}, 10, 0, {INT32_MAX - 5, 0, INT32_MAX, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TRect r = row.in;
        VekMinimumSizeRect(r, row.w, row.h);
        EXPECT_EQ(r, row.out);
    }
}

TEST(VekLib, PathHelpers)
{
    // The last dot of the whole text is where the extension starts, even when it stands in a
    // folder name, as in the first row. A dot in first place does not count, so ".x" gets the
    // extension appended.
    const struct { const char* in; const char* ext; const char* out; } ext[] = {
        {"C:\\a.b\\file", "OSW", "C:\\a.OSW"},
        {"file", "OSW", "file.OSW"},
        {".x", "OSW", ".x.OSW"},
        {"", "OSW", ".OSW"},
        {"/home/u/proj.osw", "bak", "/home/u/proj.bak"},
        {"a.", "txt", "a.txt"},
    };
    for (const auto& row : ext)
        EXPECT_EQ(VekChangeExtension(row.in, row.ext), row.out) << row.in;

    // Both slash kinds separate. A separator in first place does not split, so "\\file.txt" stays
    // whole as the name; one at the end leaves an empty name.
    const struct { const char* path; const char* dir; const char* name; } paths[] = {
        {"file.txt", "", "file.txt"},
        {"\\file.txt", "", "\\file.txt"},
        {"C:\\data\\file.txt", "C:\\data", "file.txt"},
        {"/home/u/file.txt", "/home/u", "file.txt"},
        {"/home/u/", "/home/u", ""},
    };
    for (const auto& row : paths) {
        EXPECT_EQ(VekPathDirectory(row.path), row.dir) << row.path;
        EXPECT_EQ(VekPathFileName(row.path), row.name) << row.path;
    }
    EXPECT_EQ(VekGetVersion("/bin/sh", 1), "");
}

TEST(VekLib, TempNamesAndFolders)
{
    const std::string name = VekGetTempFileName("~OSW");
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.rfind(VekTempPath() + "~OSW", 0), 0u);
    // After the temp path come the 4 characters of the prefix, 4 generated ones and the 4 of
    // ".tmp".
    EXPECT_EQ(name.size(), VekTempPath().size() + 4 + 4 + 4);
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
    // Only a name is handed out; unlike the folder call below, nothing is created on disk.
    EXPECT_FALSE(fs::exists(name));

    std::string error;
    const std::string dir = VekGetTempDirectory("~OSW", &error);
    ASSERT_FALSE(dir.empty()) << error;
    struct stat st;
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits, leaving the permissions: full access for the owner and
    // none for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    fs::remove_all(dir);
}

TEST(VekLib, TempDirectoryFailureIsReported)
{
    std::string error;
    // The prefix points into a folder that does not exist, so creation fails. The caller gets an
    // empty name, and the error text contains the path that was tried.
    EXPECT_EQ(VekGetTempDirectory("no-such-folder-of-ostra/~OSW", &error), "");
    EXPECT_NE(error.find("no-such-folder-of-ostra"), std::string::npos);
}

TEST(VekLib, DeleteFilesSkipsFolders)
{
    std::string error;
    const std::string dir = VekGetTempDirectory("tst", &error);
    ASSERT_FALSE(dir.empty()) << error;
    for (const char* f : {"a.TMP", "b.tmp", "c.txt"})
        std::ofstream(dir + "/" + f) << "x";
    // A folder whose name fits the mask, to show that only files are deleted and counted.
    fs::create_directory(dir + "/sub.tmp");

    // The mask ignores case and accepts a backslash before it, so a.TMP and b.tmp both go.
    EXPECT_EQ(VekDeleteFiles(dir + "\\*.tmp"), 2);
    EXPECT_TRUE(fs::exists(dir + "/c.txt"));
    EXPECT_TRUE(fs::exists(dir + "/sub.tmp"));
    EXPECT_EQ(VekDeleteFiles(dir + "/*.*"), 1);
    EXPECT_FALSE(fs::exists(dir + "/c.txt"));
    // A folder that does not exist counts as nothing deleted, not as an error.
    EXPECT_EQ(VekDeleteFiles(dir + "/nothing/*.*"), 0);
    fs::remove_all(dir);
}

TEST(VekLib, ForcePathEnvironmentAndUser)
{
    std::string error;
    const std::string dir = VekGetTempDirectory("tst", &error);
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(VekForcePath(dir, dir + "/x"), dir);
    // The first path is missing, so the second is returned, and both of its levels, d and e, are
    // created.
    EXPECT_EQ(VekForcePath(dir + "/missing", dir + "/d/e"), dir + "/d/e");
    EXPECT_TRUE(fs::is_directory(dir + "/d/e"));
    fs::remove_all(dir);

    setenv("OSTRA_TEST_VAR", "waarde", 1);
    EXPECT_EQ(VekGetEnvVarValue("OSTRA_TEST_VAR"), "waarde");
    EXPECT_EQ(VekGetEnvVarValue("OSTRA_TEST_VAR_UNSET"), "");
    EXPECT_FALSE(VekGetWinUser().empty());
}

TEST(VekLib, UnitTexts)
{
    EXPECT_EQ(VekLibString(3), "FOUT");
    EXPECT_EQ(VekLibString(0), "");
    VekLibStringInit(6, "Quendal");
    VekLibStringInit(8, "ignored");
    EXPECT_EQ(VekLibString(6), "Quendal");
    // The texts are shared by the whole program; without the reset the custom text would remain
    // for later tests.
    VekLibStringsReset();
    EXPECT_EQ(VekLibString(6), "Custom");
}
