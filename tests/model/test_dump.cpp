// Text dump of a small calculated project against its golden file, byte for byte.
#include "FakeMessages.h"
#include "FrameBuilder.h"

#include "library/base/KvNumFormat.h"
#include "model/OswCalculate.h"
#include "model/OswDump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps line ends untranslated, which a byte for byte comparison needs. A file that
// cannot be opened gives an empty string, not an error, so callers must check for that themselves.
std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A portal: clamped column, a beam on a roller with a prescribed sway, two cases, one combination.
void Portal(TFrameBuilder& f)
{
    f.c.CSetFilename("portaal.osw");
    f.Section(2.1e8, 5.38e-3, 8.36e-5, 5.57e-4, "IPE 300");
    // The last value is 0, so the dump also covers a section without a section modulus.
    f.Section(2.1e8, 2.85e-3, 1.94e-5, 0.0, "zonder W");
    f.Node(0, 0);
    f.Node(0, 3);
    f.Node(4, 3);
    f.Member(1, 2, 1, 1);
    f.Member(2, 3, 2, 2);
    f.Support(1, 4);
    f.Support(3, 2);
    f.PrescDisp(3, 1, 0.001);
    f.Cases(2);
    f.NodeLoad(1, 2, 1, 10.0);
    f.MemberLoad(1, 2, 9, 0.0, -5.0, 1.0, -5.0);
    f.MemberLoad(2, 2, 3, 0.5, -20.0);
    f.MemberLoad(2, 1, 6, 0.25, 1.5, 0.75, 2.5);
    f.Combination({1.2, 1.5});
}

}  // namespace

TEST(Dump, SmallProjectMatchesTheGoldenFile)
{
    // Declared first, so it stays in force through the calculation and the dump; the golden file
    // needs one fixed decimal separator.
    TDecimalSeparatorGuard dot('.');
    TFrameBuilder f;
    Portal(f);
    TRecordingMessages msg;
    Calculate(f.c, msg);
    ASSERT_TRUE(f.c.CGetProjectCalculated());
    const auto out = std::filesystem::path(OSTRA_BINARY_DIR) / "dump_portal.txt";
    ASSERT_TRUE(OswDumpAll(f.c, out.string()));
    const std::string golden = ReadFile(std::filesystem::path(OSTRA_TEST_DATA_DIR) / "dump_portal.txt");
    // Without this check a missing golden file, read as an empty string, would match an empty
    // dump.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(ReadFile(out), golden) << "written to " << out;
}

TEST(Dump, FileThatCannotBeCreated)
{
    TFrameBuilder f;
    Portal(f);
    TRecordingMessages msg;
    Calculate(f.c, msg);
    // The parent folder does not exist, so the dump must report false and leave no file behind.
    const auto missing = std::filesystem::path(OSTRA_BINARY_DIR) / "no-such-folder" / "dump.txt";
    EXPECT_FALSE(OswDumpAll(f.c, missing.string()));
    EXPECT_FALSE(std::filesystem::exists(missing));
}
