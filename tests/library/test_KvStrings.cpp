// Tests of the five-language texts and the two language indexes.
#include "library/base/KvStrings.h"

#include <gtest/gtest.h>

namespace {

// Keeps both global indexes from its creation and puts them back when it goes out of scope, also
// after an exception, so a language set in one test does not reach the next.
struct IndexGuard {
    int i = InterfaceLanguageIndex, o = OutputLanguageIndex;
    ~IndexGuard() { InterfaceLanguageIndex = i; OutputLanguageIndex = o; }
};

}  // namespace

TEST(KvStrings, SlotsFollowTheIndexes)
{
    IndexGuard keep;
    InterfaceLanguageIndex = 0;
    OutputLanguageIndex = 0;
    EXPECT_EQ(SLInterface(tslOK), "OK");
    EXPECT_EQ(SLInterface(tslCancel), "Annuleren");
    EXPECT_EQ(SLInterface(tslHelp), "Help");

    InterfaceLanguageIndex = 1;
    EXPECT_EQ(SLInterface(tslCancel), "Cancel");

    // Report in English while the window stays Dutch.
    InterfaceLanguageIndex = 0;
    OutputLanguageIndex = 1;
    EXPECT_EQ(SLOutput(tslCompanyLabel), "Company:");
    EXPECT_EQ(SLOutput(tslCalculationDateLabel), "Date of calculation:");
    EXPECT_EQ(SLInterface(tslReport), "Rapport");

    // SLText gets its slot as an argument and ignores the two indexes, which stand at 0 and 1
    // here. Slots run from 0 to 4; one outside that range throws.
    EXPECT_EQ(SLText(tslHelp, 3), "Aide");
    EXPECT_EQ(SLText(tslReportFor, 2), "Rapport über %s");
    EXPECT_THROW(SLText(tslOK, 5), std::out_of_range);
    EXPECT_THROW(SLText(tslOK, -1), std::out_of_range);
}

TEST(KvStrings, FifthSlotRepeatsEnglishExceptFillBlock)
{
    // Slot 4 must hold the same text as slot 1, the English one. The fill block text below is the
    // exception.
    for (const TSL* t : {&tslOK, &tslCancel, &tslNoReportContent, &tslFilterPDF, &tslTableOfContents})
        EXPECT_EQ((*t)[4], (*t)[1]);
    EXPECT_EQ(tslFillBlock[1], "Fill block");
    EXPECT_EQ(tslFillBlock[4], "Fill row");
    // The default header and footer must not differ between languages.
    for (const TSL* t : {&tslDefaultHeader, &tslDefaultFooter})
        for (int slot = 1; slot < kLanguageSlotCount; ++slot)
            EXPECT_EQ(SLText(*t, slot), SLText(*t, 0));
    EXPECT_EQ(tslDefaultFooter[0], "%%REPORTDATE%%@C%%FILENAME%%@R%s %%PAGE%%");
    EXPECT_EQ(tslExportSucceeded[0], "Exporteren bestand \"%s\" gelukt");
}
