// Tests of the profile keys: encoding of names and the display form of stored keys.
#include "platform/core/DataSet.h"
#include "tables/libraries/ProfileKey.h"

#include <gtest/gtest.h>

using namespace ostra;

namespace {

// Stored form: the key as the library keeps it (without trailing blanks).
QString stored(const QString& name) { return platform::DataSet::storeText(profileEnCode(name), 0); }

}  // namespace

TEST(ProfileKey, EncodesNamesIntoLetterNumberAndTail)
{
    struct Row {
        const char* name;
        const char* key;
        const char* display;
    };
    // A key has 6 places for the letters, 4 for the number, right-aligned, and 2 for the tail. TRV
    // 80x40x5 gives TRV, 80 and X4, and the rest is cut; zq12345 loses its fifth digit. Without
    // letters the first field stays blank, but the display form keeps its separating space.
    const Row rows[] = {
        {"Kx 120 b", "KX     120B  ", "KX 120B"},
        {"zq12345", "ZQ    1234   ", "ZQ 1234"},
        {"TRV 80x40x5", "TRV     80X4 ", "TRV 80X4"},
        {"ABCDEFGH 7", "ABCDEF   7   ", "ABCDEF 7"},
        {"q-t 9.5", "Q-T      9.5 ", "Q-T 9.5"},
        {"45 L", "        45L  ", " 45L"},
        {"HX", "HX           ", "HX"},
        {"ABCDEF 1234 XY", "ABCDEF1234XY ", "ABCDEF 1234XY"},  // all 12 characters kept
        {"IPE 300", "IPE    300   ", "IPE 300"},
        {"HE 300 AA", "HE     300AA ", "HE 300AA"},
        {"", "             ", ""},
        {"   ", "             ", ""},
        {"\u00e9t\u00e9 5", "\u00e9T\u00e9      5  ", "\u00e9T\u00e9 5"},  // only a to z upper-cased
    };
    for (const Row& r : rows) {
        const QString key = profileEnCode(QString::fromUtf8(r.name));
        EXPECT_EQ(key.size(), kProfileKeyLength) << r.name;
        EXPECT_EQ(key, QString::fromUtf8(r.key).left(kProfileKeyLength)) << r.name;
        EXPECT_EQ(profileDeCode(stored(QString::fromUtf8(r.name))), QString::fromUtf8(r.display)) << r.name;
    }
}

TEST(ProfileKey, SpellingVariantsShareOneKey)
{
    const QString kx = profileEnCode("Kx 120 b");
    EXPECT_EQ(profileEnCode("kx120b"), kx);
    EXPECT_EQ(profileEnCode("KX 120 B"), kx);
    EXPECT_EQ(profileEnCode(" k x 1 2 0 b "), kx);
    // What goes beyond six letters, four digits or two tail characters makes no difference. AA
    // still fits in the tail, so it stays apart from A.
    EXPECT_EQ(profileEnCode("Kx 120 bzzz"), profileEnCode("Kx 120 bz"));
    EXPECT_EQ(profileEnCode("ABCDEFGH 7"), profileEnCode("ABCDEF 7"));
    EXPECT_EQ(profileEnCode("ZQ 12345"), profileEnCode("zq1234"));
    EXPECT_NE(profileEnCode("HE 300 A"), profileEnCode("HE 300 AA"));
}

TEST(ProfileKey, DisplayFormEncodesBackToTheSameKey)
{
    for (const char* n : {"Kx 120 b", "ABCDEF 1234 XY", "45 L", "HX", "q-t 9.5", "TREC 50x30x2,5"}) {
        const QString key = profileEnCode(n);
        // Cut names must stay stable: TREC 50x30x2,5 is shown as TREC 50X3, which again splits
        // into TREC, 50 and X3.
        EXPECT_EQ(profileEnCode(profileDeCode(stored(n))), key) << n;
    }
}
