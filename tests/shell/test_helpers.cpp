// The program's helper routines: version caption, pixel sizes, world settings, title block,
// window centring and the command-line helpers.
#include "library/gui/KvWinUtils.h"
#include "library/gui/OswLib.h"
#include "model/OswVar.h"
#include "platform/gui/SysColor.h"
#include "shell/OswQtStyle.h"

#include <gtest/gtest.h>

// Calls the helper routines directly with small inputs and compares what they return, write
// through reference arguments or leave in global tables; no window is opened. Several helpers read
// global state, such as the user company, the current date and the stored command-line arguments.
// Tests therefore fill those globals before the call and clear the company and the arguments again
// afterwards.
TEST(OswLib, VersionString)
{
    // The second number is padded to two digits, so 5 gives 8.05 while 20 and 10 stay as they are;
    // a last argument of 1 adds the language word.
    EXPECT_EQ(OswLibGetVersionString(8, 5, 0), "Versie 8.05");
    EXPECT_EQ(OswLibGetVersionString(8, 20, 1), "Versie 8.20 Nederlands");
    EXPECT_EQ(OswLibGetVersionString(6, 10, 0), "Versie 6.10");
}

TEST(OswLib, LineWidthPixelsAreOdd)
{
    std::array<int, 12> widths{};
    std::array<int, 12> pixels{};
    widths[1] = 10;   // 0.10 mm
    widths[2] = 35;   // 1.32 px rounds to 1
    widths[3] = 100;  // 3.78 px rounds to 4, even: 5
    widths[4] = 0;
    // At 96 dpi a width of 10 gives 0.10 / 25.4 * 96 = 0.38 px, which rounds to 0; the expected
    // result is 1, the same as for a width of 0.
    OswLibCalcLineWidthPixel(96, widths, pixels);
    EXPECT_EQ(pixels[1], 1);
    EXPECT_EQ(pixels[2], 1);
    EXPECT_EQ(pixels[3], 5);
    EXPECT_EQ(pixels[4], 1);
}

TEST(OswLib, WorldSettings)
{
    struct TCase {
        const char* name;
        double x1, x2, y1, y2, gx, gy;
        double ex1, ex2, ey1, ey2, egx;
    };
    // The axes are treated differently: x limits 5 and 2 are exchanged, y limits 5 and 2 stay
    // reversed. An upper y limit of 3.05 is only 0.05 above 3 and moves to 3.1.
    const TCase cases[] = {
        {"x swapped", 5, 2, 0, 10, 1, 1, 2, 5, 0, 10, 1},
        {"y too close", 0, 10, 3, 3.05, 1, 1, 0, 10, 3, 3.1, 1},
        {"y reversed stays", 0, 10, 5, 2, 1, 1, 0, 10, 5, 2, 1},
        {"grid step bounded", 0, 10, 0, 10, 0.00001, 1, 0, 10, 0, 10, 0.0001},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The function corrects its arguments in place, so it gets copies and the table stays
        // constant.
        double x1 = c.x1, x2 = c.x2, y1 = c.y1, y2 = c.y2, gx = c.gx, gy = c.gy;
        EXPECT_TRUE(OswValidateWorldSettings(x1, x2, y1, y2, gx, gy));
        EXPECT_DOUBLE_EQ(x1, c.ex1);
        EXPECT_DOUBLE_EQ(x2, c.ex2);
        EXPECT_DOUBLE_EQ(y1, c.ey1);
        EXPECT_DOUBLE_EQ(y2, c.ey2);
        EXPECT_DOUBLE_EQ(gx, c.egx);
    }
}

TEST(OswLib, TitleBlockAndHeaderElements)
{
    OswVarSetDefaults();
    gUserCompany.sZip = "1234 AB";
    gUserCompany.sCity = "Delft";
    gsCurrentDate = "17-12-2026";
    // Composes the texts from the globals as they are now, so company and date must be set first;
    // zip and city end up in one line with a space between them.
    OswFrameLegendInit();
    EXPECT_EQ(gasFrameLegendText[1], "Quendal");
    EXPECT_EQ(gasFrameLegendText[4], "1234 AB Delft");
    EXPECT_EQ(gasFrameLegendText[10], "17-12-2026");
    EXPECT_EQ(gasFrameLegendText[12], " ");
    EXPECT_EQ(gasFrameLegendText[20], "form.");
    ganHeaderFooterVisible[1] = 0;
    ganHeaderFooterVisible[2] = 0;
    for (int code = 0; code <= 9; ++code)
        EXPECT_FALSE(OswHeaderFooterElementPrinted(code));
    gUserCompany = TOswUserCompany{};
}

TEST(KvWinUtils, CentringAndCommandLine)
{
    int left = -1, top = -1;
    WinCenterRect(0, 0, 200, 200, 300, 100, 1024, 768, left, top);
    EXPECT_EQ(left, 0);  // -50 becomes 0
    EXPECT_EQ(top, 50);
    // Centring gives 900 + (200 - 100) / 2 = 950 and 700 + 50 = 750; both run off the screen and
    // are pulled back to 1024 - 100 and 768 - 100.
    WinCenterRect(900, 700, 200, 200, 100, 100, 1024, 768, left, top);
    EXPECT_EQ(left, 924);
    EXPECT_EQ(top, 668);

    KvSetCommandLineArguments({QStringLiteral("/b"), QStringLiteral("a.osw"), QStringLiteral("b.osw")});
    std::string file = "none";
    // Arguments starting with a slash are passed over, and of two file names the first wins.
    ParseCommandLineString(file);
    EXPECT_EQ(file, "a.osw");
    EXPECT_TRUE(ParseCommandLineOption("/B"));
    EXPECT_FALSE(ParseCommandLineOption("/F11"));
    EXPECT_FALSE(HideOnBatchProcessing());
    KvSetCommandLineArguments({});

    EXPECT_EQ(GetMsgHelpPageName("Printer: geen papier"), "Printer");
    TKvVersionInfo v;
    v.FileVersion = "6.10.0.12";
    EXPECT_EQ(v.GetVersion(), "6.10");
    v.FileVersion = "6.10";
    EXPECT_EQ(v.GetVersion(), "");
}

TEST(OswQtStyle, StoredColoursAndSystemColours)
{
    // Red sits in the lowest byte of a stored colour, so 0x00102030 has red 0x30 and blue 0x10.
    EXPECT_EQ(OswQColor(0x00102030), QColor(0x30, 0x20, 0x10));
    const platform::ColorRef window = platform::sysColor(platform::COLOR_WINDOW);
    EXPECT_EQ(OswQColor(clWindow), QColor(platform::redOf(window), platform::greenOf(window), platform::blueOf(window)));
    const platform::ColorRef text = platform::sysColor(platform::COLOR_WINDOWTEXT);
    EXPECT_EQ(OswQColor(clWindowText), QColor(platform::redOf(text), platform::greenOf(text), platform::blueOf(text)));
}
