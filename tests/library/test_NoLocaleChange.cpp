// No routine of the library changes the C library's locale or Qt's default locale: languages
// and decimal separators are the program's own settings.
#include "library/KvSystemLocale.h"
#include "library/TKvGlobals.h"
#include "library/TKvProgramSettings.h"
#include "library/base/KvNumUtils.h"
#include "library/base/KvStrings.h"
#include "library/base/VekLib.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(NoLocaleChange, LanguageAndNumberRoutines)
{
    // With a null pointer setlocale asks and changes nothing. A later call may overwrite the text
    // it returns, so it is copied into a string at once.
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    const QString qtLocale = QLocale().name();
    const int savedI = InterfaceLanguageIndex;
    const int savedO = OutputLanguageIndex;

    CreateKvProgramSettings();
    // Setting a language is where a locale change could slip in, so each slot is tried for both
    // window and output.
    for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
        KvProgramSettings->SetInterfaceLanguage(slot);
        KvProgramSettings->SetOutputLanguage(slot);
    }
    KvProgramSettings->Initialize();
    FreeKvProgramSettings();
    {
        TDecimalSeparatorGuard comma(',');
        EXPECT_EQ(FormatFixed(1.25, 1), "1,3");
        EXPECT_EQ(StrToFloatDS("1.5"), 1.5);
        EXPECT_EQ(VekStrToFloat("2,5", 0, 9), 2.5);
        EXPECT_EQ(KvFormat("%8.3e", {1234.0}), "1,23E+003");
    }
    CreateKvGlobals();
    FreeKvGlobals();
    {
        // The guard starts from the current separator and changes nothing yet. It is there to put
        // that separator back after UseSystemDecimalSeparator, which may set another one; the
        // check for a point further down depends on it.
        TDecimalSeparatorGuard keep(DecimalSeparator());
        UseSystemDecimalSeparator();
        EXPECT_EQ(DecimalSeparator(), SystemDecimalSeparator());
    }

    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), cLocale);
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric);
    EXPECT_EQ(QLocale().name(), qtLocale);
    EXPECT_EQ(DecimalSeparator(), '.');
    InterfaceLanguageIndex = savedI;
    OutputLanguageIndex = savedO;
}
