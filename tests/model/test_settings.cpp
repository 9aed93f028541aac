// Tests of the global settings variables' defaults and the print list defaults.
#include "model/OswVar.h"
#include "model/TPrintList.h"

#include <gtest/gtest.h>

namespace {

// The settings are globals shared by the whole program, so the defaults are set first and the test
// does not depend on what ran before it. The arrays are read with indexes that start at 1.
TEST(OswVar, Defaults)
{
    OswVarSetDefaults();
    EXPECT_EQ(gUserRights, 1015);
    EXPECT_TRUE(HasUserRight(gUserRights, urPrint));
    EXPECT_TRUE(HasUserRight(gUserRights, urSaveDefaultSettings));
    EXPECT_TRUE(HasUserRight(gUserRights, urSend));
    EXPECT_FALSE(HasUserRight(gUserRights, urExportPDF));
    EXPECT_EQ(ganLineWidth[1], 0);
    EXPECT_EQ(ganLineWidth[11], 100);
    EXPECT_EQ(gadCanvasElementSize[1], 0.0);
    EXPECT_EQ(gadCanvasElementSize[24], 4.0);
    EXPECT_EQ(ganElementLineWidth[21], 5);
    EXPECT_EQ(gadNiceScales[7], 7.5);
    EXPECT_EQ(gnDrawStepsPerMember, 50);
    EXPECT_EQ(gnMemberAnalysisSteps, 10);
    EXPECT_EQ(gsDefaultProfile, "IPE 300");
    EXPECT_FALSE(gabGInputEditOnPlace[1]);
    EXPECT_TRUE(gabGInputEditOnPlace[2] && gabGInputEditOnPlace[7]);
    // Red sits in the lowest byte: red 0, green 128, blue 128 gives 0x808000, and 0x0000FF below
    // is pure red.
    EXPECT_EQ(ganColor[1], RGBColor(0, 128, 128));
    EXPECT_EQ(ganColor[1], 0x808000u);
    EXPECT_EQ(ganColor[7], 0x0000FFu);
    EXPECT_EQ(ganColor[11], clWindow);
    EXPECT_EQ(ganColor[13], clWindowText);
    EXPECT_EQ(gaFont[1].Name, "Courier New");
    EXPECT_EQ(gaFont[5].Size, 9);
    EXPECT_EQ(gaFont[3].Name, "Arial");
    EXPECT_EQ(gaFont[10].Size, 10);
    EXPECT_EQ(ganHeaderFooterElement[1][1], 7);
    EXPECT_EQ(ganHeaderFooterElement[1][7], 6);
    EXPECT_EQ(ganHeaderFooterElement[2][4], 0);
    EXPECT_EQ(ganHeaderFooterSize[2][7], 1);
    EXPECT_EQ(ganHeaderFooterLine[2], 2);
    EXPECT_EQ(gasFrameLegendText[21], " ");
    EXPECT_EQ(gnMessageLevel, 2);
    EXPECT_EQ(gDuplexPrinting, TDuplexPrinting::dpAutomatic);
    EXPECT_EQ(gUnits.GetUnitName(24), "N/mm2");
}

TEST(TPrintList, DefaultSetting)
{
    TPrintList list;
    // DefaultSetting reads these flags when it is called, so they must be filled beforehand. With
    // all of them off, a single page break remains.
    gabPrintSelectDefault.fill(false);
    list.DefaultSetting(0, 0);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetItem(0)->PrintSelection, psPageBreak);

    gabPrintSelectDefault.fill(true);
    // For 2 load cases and 1 combination the list is rebuilt, not appended to: 12 general items,
    // then 6 for each of the 3 loads, 12 + 3 * 6 = 30.
    list.DefaultSetting(2, 1);
    ASSERT_EQ(list.GetCount(), 30);
    const TPrintSelection head[] = {psFrontPage, psTableOfContents, psPageBreak, psNodes, psMembers, psSections,
                                    psSupports, psPrescDisps, psNodeLoads, psMemberLoads, psLoadCombinations,
                                    psPageBreak, psMemForcesLocal};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(list.GetItem(i)->PrintSelection, head[i]) << i;
    EXPECT_EQ(list.GetItem(10)->nPar1, 1);
    EXPECT_EQ(list.GetItem(0)->nNr, -1);
    // Items count from 0, so case 1 takes 12 to 17, case 2 starts at 18 and the combination ends
    // at 29. For these items nPar1 is 1 for a load case or 2 for a combination, and nPar2 is its
    // number.
    const TPrintListItem* case2 = list.GetItem(12 + 6);
    EXPECT_EQ(case2->nPar1, 1);
    EXPECT_EQ(case2->nPar2, 2);
    const TPrintListItem* comb1 = list.GetItem(29);
    EXPECT_EQ(comb1->PrintSelection, psNodeDisplacements);
    EXPECT_EQ(comb1->nPar1, 2);
    EXPECT_EQ(comb1->nPar2, 1);
    EXPECT_THROW(list.GetItem(30), std::out_of_range);

    TPageList pages;
    pages.bValid = true;
    // Freeing the items also withdraws the valid mark, so an emptied list does not pass for a
    // current one.
    pages.FreeAllItems();
    EXPECT_FALSE(pages.bValid);
}

}  // namespace
