// Tests of the library's text, version, file-heading and number helpers.
#include "common/StorableNames.h"
#include "library/base/KvErrors.h"
#include "library/base/KvFileUtils.h"
#include "library/base/KvNumUtils.h"
#include "library/base/KvUtils.h"
#include "library/base/KvWin1252.h"
#include "library/base/VekLib.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the bytes and line ends as they are in the file. A file that cannot be opened
// gives an empty text and no error here.
std::string ReadFile(const std::string& name)
{
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(KvUtils, TextHelpers)
{
    // A dash with its blanks, a single blank and a slash each become one point.
    EXPECT_EQ(GetHelpPageName("Print - Page - Setup/Options"), "Print.Page.Setup.Options");
    EXPECT_EQ(StringRemoveCharacter("a&b&&c", '&'), "abc");
    EXPECT_EQ(DeleteSpaces(" a b "), "ab");
}

TEST(KvUtils, VersionNumbers)
{
    // Parts are compared as numbers, so 6.1.10 is newer than 6.1.2. If the new version runs out of
    // parts while the rest is equal, the place matters: without a minor the answer is false even
    // with orEqual, as for 6 against 6, but without a later part it follows orEqual, as for 6.1
    // against 6.1.
    const struct { const char* oldV; const char* newV; bool orEqual; bool expected; } rows[] = {
        {"6.1", "6.1", true, true},
        {"6.1", "6.1", false, false},
        {"6", "6", true, false},           // missing new minor on equal majors
        {"6.1.2", "6.1.10", false, true},
        {"6.1.10", "6.1.2", true, false},
        {"6", "6.0", false, true},          // missing old part counts as -1
        {"5.9", "6", false, true},
        {"7", "6.9", true, false},
        {"6.1.2.3", "6.1.2.3", true, true},
        {"6.1.2.3", "6.1.2.3", false, false},
        {"6.1.2.3", "6.1.2.4", false, true},
        {"6.1.2", "6.1.2", true, true},     // missing new build gives or-equal
        {"", "6", true, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsVersionNewerOrEqual(row.oldV, row.newV, row.orEqual), row.expected)
            << row.oldV << " -> " << row.newV << " orEqual " << row.orEqual;
    EXPECT_TRUE(IsCompleteVersionNewer("6.1", "6.2"));
    EXPECT_THROW(IsVersionNewerOrEqual("6.x", "6.1", true), EConvertError);

    int a, b, c, d;
    // Missing parts come back as -1, which keeps 6.1 apart from 6.1.0.
    DecodeVersionNumber("6.1", a, b, c, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{6, 1, -1, -1}));
    EXPECT_EQ(MajorMinorVersion("6.10.2"), "6.10");
    EXPECT_EQ(MajorMinorVersion("6"), "6");

    // With nothing before the point there is no number to take off: the result is -1 and the text
    // stays whole.
    std::string t = ".5";
    EXPECT_EQ(StripUntilPoint(t), -1);
    EXPECT_EQ(t, ".5");

    // The major counts for 100 and the minor for 10, and later parts are dropped: 6.1 gives 600 +
    // 10 = 610, but 6.10 gives 600 + 100 = 700. The numbers therefore do not sort 6.10 as a minor
    // within 6.
    const struct { const char* text; int expected; } ints[] = {
        {"6.1", 610}, {"6", 600}, {"6.10", 700}, {"6.1.5", 610}, {"", 0},
    };
    for (const auto& row : ints)
        EXPECT_EQ(FileVersionStringToInteger(row.text), row.expected) << row.text;
    // An empty text gives 0, but one that is no number throws. The limit applies after
    // multiplying: 21474837 fits an int, yet 100 times that is 2147483700, above 2147483647.
    EXPECT_THROW(FileVersionStringToInteger("abc"), EConvertError);
    // Larger than an int holds: refused, never wrapped.
    for (const char* huge : {"21474837", "2000000000.5", "0.2147483647"})
        EXPECT_THROW(FileVersionStringToInteger(huge), EConvertError) << huge;

    // One to four parts are accepted, and the last may not be empty. A true answer does not
    // promise that the text can be compared: 6.x passes here, while IsVersionNewerOrEqual throws
    // on it above.
    const struct { const char* text; bool expected; } isVersion[] = {
        {"6.10", true}, {"6", true}, {"", false}, {"6.", false}, {"1.2.3.4.5", false},
        {"1.2.3.4", true}, {"a.1", false}, {"6.x", true},  // the last part is not examined
    };
    for (const auto& row : isVersion)
        EXPECT_EQ(StringIsVersionNumber(row.text), row.expected) << row.text;
}

TEST(KvUtils, NumberSuffix)
{
    // A suffix counts only with a name and a blank before the parenthesis and a number inside.
    // Otherwise the number is 0 and the name is the whole text, so "Wall (x)" keeps its ending.
    const struct { const char* text; int number; const char* name; } rows[] = {
        {"Wall (12)", 12, "Wall"},
        {"Wall(12)", 0, "Wall(12)"},
        {"Wall (x)", 0, "Wall (x)"},
        {"(12)", 0, "(12)"},
        {"A B (3)", 3, "A B"},
        {"Wall", 0, "Wall"},
        {"", 0, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ExtractNumber(row.text), row.number) << row.text;
        EXPECT_EQ(ExtractName(row.text), row.name) << row.text;
    }
    int open, length;
    // The position of the parenthesis counts from 0; the 9 equals the length of the whole text.
    FindParentheses("Wall (12)", open, length);
    EXPECT_EQ(open, 5);
    EXPECT_EQ(length, 9);
    // Empty parentheses and a number too large for an int throw, unlike the letter in "Wall (x)",
    // which gives 0.
    EXPECT_THROW(ExtractNumber("Wall ()"), EConvertError);
    EXPECT_THROW(ExtractNumber("Wall (99999999999)"), EConvertError);
}

TEST(KvUtils, CryptStringIsItsOwnInverse)
{
    // The lines include bytes above 127 and a line longer than 255 characters.
    const std::string lines[] = {"a", "ab", "Caption=Bestand", std::string("\xE9t\xE9 \x80", 5),
                                 std::string(300, 'x')};
    for (const std::string& line : lines) {
        const std::string once = CryptString(line);
        EXPECT_EQ(once.size(), line.size());
        // The same call encodes and decodes, so a second pass must give the line back.
        EXPECT_EQ(CryptString(once), line);
        // A line of one character comes back unchanged, so a difference can be asked from two
        // characters on.
        if (line.size() > 1) {
            EXPECT_NE(once, line);
        }
        EXPECT_EQ(once.find_first_of("\r\n"), std::string::npos);  // lines stay lines
    }
    EXPECT_EQ(CryptString("a"), "a");
    // An empty line throws instead of giving an empty text, so a caller has to leave such lines
    // out.
    EXPECT_THROW(CryptString(""), ERangeError);

    std::vector<std::string> list = {"een", "twee"};
    // The list is changed in place, so the second call undoes the first.
    CryptStringList(list);
    CryptStringList(list);
    EXPECT_EQ(list, (std::vector<std::string>{"een", "twee"}));
}

TEST(KvUtils, DecodeAndUnCompress)
{
    const std::string dir = OSTRA_TEST_DATA_DIR;
    // The input is base64 text around zlib data, and the result must match the plain file byte for
    // byte.
    EXPECT_EQ(DecodeAndUnCompress(ReadFile(dir + "/compressed.b64")), ReadFile(dir + "/compressed.txt"));

    const std::string b64 = ReadFile(dir + "/compressed.b64");
    // The failures arise at different steps, from a character outside base64 to data that is no
    // complete zlib stream, but the caller sees the same exception type for them.
    EXPECT_THROW(DecodeAndUnCompress("not*base64"), EConvertError);
    EXPECT_THROW(DecodeAndUnCompress("aGVsbG8gd29ybGQ="), EConvertError);  // "hello world", no zlib
    EXPECT_THROW(DecodeAndUnCompress(b64.substr(0, 40)), EConvertError);    // cut short
    EXPECT_THROW(DecodeAndUnCompress("eNo"), EConvertError);                // bad length
}

TEST(KvFileUtils, ReadHeading)
{
    std::ifstream f(std::string(OSTRA_TEST_DATA_DIR) + "/heading.txt", std::ios::binary);
    std::string name, version;
    int lines = 0;
    // This overload gives the version as text and the number of lines; the one used below gives
    // the version as a number.
    EXPECT_TRUE(ReadHeading(f, name, version, lines));
    EXPECT_EQ(name, "Ostra Frame");
    EXPECT_EQ(version, "6.10");
    EXPECT_EQ(lines, 9);

    // The program line is the seventh, the rule of 26 equal signs the eighth, and something must
    // follow the rule. Case and the colon after "created by" do not matter, and the name comes
    // back in capitals. A failed read can still fill in the program, so a caller must look at the
    // result first. The number follows FileVersionStringToInteger, 6.1 giving 610, with 0 for a
    // version it refuses.
    const struct { const char* name; std::string text; bool ok; const char* program; int number; } rows[] = {
        {"good", "1\n2\n3\n4\n5\n6\ncreated by Lijst version 6.1\n" + std::string(26, '=') + "\nx\n", true, "LIJST", 610},
        {"ends after rule", "1\n2\n3\n4\n5\n6\nCREATED BY : P version 6\n" + std::string(26, '=') + "\n", false, "P", 600},
        {"no rule", "1\n2\n3\n4\n5\n6\nCREATED BY : P version 6\nmore\n", false, "P", 600},
        {"short file", "1\n2\n", false, "UNKNOWN", 0},
        {"rule at line seven", "1\n2\n3\n4\n5\n6\n" + std::string(26, '=') + "\nx\n", false, "UNKNOWN", 0},
        {"version no number", "1\n2\n3\n4\n5\n6\nCREATED BY : P version abc\n" + std::string(26, '=') + "\nx\n", false, "P", 0},
        {"version too large", "1\n2\n3\n4\n5\n6\nCREATED BY : P version 99999999.9\n" + std::string(26, '=') + "\nx\n", false, "P", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::istringstream in(row.text);
        std::string program;
        // No row expects -1, so a number left unset would show, also in the rows that fail.
        int number = -1;
        EXPECT_EQ(ReadHeading(in, program, number), row.ok);
        EXPECT_EQ(program, row.program);
        EXPECT_EQ(number, row.number);
    }
}

TEST(KvFileUtils, FileNameShorten)
{
    // Blanks around the path go first, then folders drop out from the front, with ".." in their
    // place. At 15, "C:\\..\\c\\file.txt" would still be 16 characters, so c goes too and 14
    // remain. The file name itself is not cut: file.txt stays whole at a limit of 3.
    const struct { const char* in; int max; const char* out; } rows[] = {
        {"C:\\a\\b\\c\\file.txt", 15, "C:\\..\\file.txt"},
        {"C:\\a\\b\\c\\file.txt", 30, "C:\\a\\b\\c\\file.txt"},
        {"C:\\a\\b\\c\\file.txt", 18, "C:\\..\\b\\c\\file.txt"},
        {"  /home/u/projects/frame.osw  ", 16, "/../frame.osw"},
        {"file.txt", 3, "file.txt"},
        {"C:\\verylongfilename.txt", 5, "C:\\verylongfilename.txt"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FileNameShorten(row.in, row.max), row.out) << row.in << " " << row.max;
}

TEST(KvFileUtils, WinGetTempFileNameLeavesEmptyFile)
{
    // Three characters of the prefix are used, so GLxyz gives a name starting with GLx. The call
    // also creates the file, empty, and leaves removing it to the caller.
    const std::string name = WinGetTempFileName("GLxyz");
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(VekPathFileName(name).substr(0, 3), "GLx");
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_EQ(std::filesystem::file_size(name), 0u);
    // The first file still exists at this point, so the second call has to find another name.
    const std::string other = WinGetTempFileName("GL");
    EXPECT_NE(other, name);
    std::filesystem::remove(name);
    std::filesystem::remove(other);
}

TEST(KvFileUtils, FileErrorsAreSaidInDutch)
{
    // A code without a text of its own, here 0, gives its number instead.
    const struct {
        int error;
        const char* text;
    } rows[] = {
        {ENOSPC, "de schijf is vol"},
        {EFBIG, "het bestand wordt te groot"},
        {EACCES, "geen schrijfrechten"},
        {EROFS, "de schijf is beveiligd tegen schrijven"},
        {ENOENT, "de map bestaat niet"},
        {0, "foutnummer 0"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(KvFileErrorText(row.error), row.text) << row.error;
}

TEST(KvNumUtils, EitherSeparator)
{
    EXPECT_EQ(StrToFloatDS("1,5"), 1.5);
    EXPECT_EQ(StrToFloatDS("1.5"), 1.5);
    EXPECT_THROW(StrToFloatDS("1,5,0"), EConvertError);
    EXPECT_THROW(StrToFloatDS("abc"), EConvertError);
    // FloatToStrDS writes a point even while the comma is in force, as the block below shows.
    // StrToStrFixed reads either separator but writes the current one, and gives zero for a text
    // it cannot read.
    EXPECT_EQ(FloatToStrDS(1234.5, TFloatFormat::Fixed, 15, 2), "1234.50");
    EXPECT_EQ(StrToStrFixed("2,345", 2), "2.35");
    EXPECT_EQ(StrToStrFixed("x", 1), "0.0");
    {
        TDecimalSeparatorGuard comma(',');
        EXPECT_EQ(StrToFloatDS("1.5"), 1.5);
        EXPECT_THROW(StrToFloatDS("1.234,5"), EConvertError);  // first "." made "," then two commas
        EXPECT_EQ(FloatToStrDS(0.5, TFloatFormat::General, 15, 0), "0.5");
        EXPECT_EQ(StrToStrFixed("2.5", 2), "2,50");
    }
}

TEST(KvWin1252, FileBoundaryConversion)
{
    // Byte 0x81 has no character in Windows-1252. It becomes U+0081, so that the way back gives
    // the same byte.
    const struct { const char* name; std::string cp1252; std::string utf8; } rows[] = {
        {"plain", "Staaf 1", "Staaf 1"},
        {"accents", "\xE9\xE8 \xFC", "é\u00e8 ü"},
        {"euro and quotes", "\x80 \x93x\x94", "€ “x”"},
        {"undefined byte keeps its number", "\x81", "\u0081"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Win1252ToUtf8(row.cp1252), row.utf8);
        EXPECT_EQ(Utf8ToWin1252(row.utf8), row.cp1252);
    }
    // A valid character without a byte gives one question mark, however many UTF-8 bytes it has.
    // In malformed text each bad byte gives its own, so the surrogate below gives three.
    EXPECT_EQ(Utf8ToWin1252("\u4e2d"), "?");              // no byte for it
    EXPECT_EQ(Utf8ToWin1252("a\xC3"), "a?");             // cut short
    EXPECT_EQ(Utf8ToWin1252("\xC0\xAF"), "??");          // overlong
    EXPECT_EQ(Utf8ToWin1252("\xED\xA0\x80"), "???");     // surrogate
}

TEST(KvWin1252, StorableTextsComeBackUnchangedWithoutControlCharacters)
{
    // A round trip without change is not enough: U+0081 survives both conversions in the test
    // above, yet it is refused here as a control character.
    for (const TStorableNameCase& k : kStorableNameCases)
        EXPECT_EQ(IsWin1252Storable(k.text), k.storable) << k.name;
    EXPECT_FALSE(IsWin1252Storable("\u0081"));  // an undefined byte reads back as a control character
    EXPECT_FALSE(IsWin1252Storable("a\tb"));
    EXPECT_FALSE(IsWin1252Storable("a\xC3"));   // malformed
    EXPECT_TRUE(IsWin1252Storable(""));
}
