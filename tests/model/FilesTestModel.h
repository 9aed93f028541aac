// A small project with every item kind, header texts, comment and print list, and a comparison
// of two models through their accessors, for the project-file tests.
#pragma once

#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <gtest/gtest.h>

namespace files_test {

// Besides filling the model this changes the global gabDrawMemberDiagram, so a test that needs the
// default drawing settings afterwards must restore them. For each kind the count is set first and
// the items are then filled by their number, which starts at 1.
inline void BuildFullModel(TConstruction& c)
{
    c.CFrameInit();
    c.CSetNum(ikNode, 3);
    const double xy[3][2] = {{0, 0}, {4.25, 0}, {4.25, -3.5}};
    for (int i = 1; i <= 3; ++i) {
        // Nodes are numbered from 1 and the table rows from 0, hence i - 1. Node 3 thus gets 4.25
        // and -3.5.
        c.CSetNodeX(i, xy[i - 1][0]);
        c.CSetNodeY(i, xy[i - 1][1]);
    }
    c.CSetNum(ikMember, 2);
    c.CSetMemberStartNode(1, 1);
    c.CSetMemberEndNode(1, 2);
    c.CSetMemberType(1, 2);
    // Member 1 refers to section 1 by number. Member 2 has number 0 and carries a profile name
    // instead, so both ways of giving a profile pass through the file.
    c.CSetMemberProfileNr(1, 1);
    c.CSetMemberStartNode(2, 2);
    c.CSetMemberEndNode(2, 3);
    c.CSetMemberType(2, 4);
    c.CSetMemberProfileNr(2, 0);
    c.CSetMemberProfileName(2, "HE 200 A");
    c.CSetNum(ikSection, 1);
    c.CSetSectionE(1, 210000000.0);
    c.CSetSectionName(1, "Balk");
    c.CSetSectionA(1, 0.00538);
    c.CSetSectionI(1, 3.692e-5);
    c.CSetSectionW(1, 3.889e-4);
    c.CSetSectionMaterialName(1, "Staal S235");
    c.CSetSectionSW(1, 7850.0);
    c.CSetSectionAxis(1, 2);
    c.CSetNum(ikSupport, 2);
    c.CSetSupportNode(1, 1);
    c.CSetSupportType(1, 3);
    c.CSetSupportNode(2, 3);
    c.CSetSupportType(2, 4);
    c.CSetNum(ikPrescDisp, 1);
    c.CSetPrescDispNode(1, 3);
    c.CSetPrescDispType(1, 2);
    c.CSetPrescDispValue(1, -0.01);
    c.CSetNum(ikLoadCase, 2);
    c.CSetNum(ikLoadCombination, 3);
    c.CSetLoadingName(1, "Eigen gewicht");
    c.CSetLoadingName(2, "Sneeuw");
    // Load cases and combinations share one numbering of 18 names, nine for each. Number 10 is
    // therefore combination 1 and number 12 combination 3; number 11 is left without a name here.
    c.CSetLoadingName(10, "BGT");
    c.CSetLoadingName(12, "UGT \xC3\xA9\xC3\xA9n"); // "één"-like: Windows-1252 on disk
    for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 2; ++l)
            c.CSetLoadingCombinationFactor(k, l, 1.0 + 0.1 * k + 0.25 * l);
    c.CSetNum(ikNodeLoad, 1);
    c.CSetNodeLoadLCase(1, 2);
    c.CSetNodeLoadNode(1, 2);
    c.CSetNodeLoadType(1, 3);
    c.CSetNodeLoadValue(1, 12.5);
    c.CSetNum(ikMemberLoad, 2);
    // The first member load fills all its fields, including the second place and value and the
    // field width group. The second sets only one place and value, so the fields it leaves alone
    // must survive the file too.
    c.CSetMemberLoadLCase(1, 1);
    c.CSetMemberLoadMember(1, 1);
    c.CSetMemberLoadType(1, 7);
    c.CSetMemberLoadPlace1(1, 0.0);
    c.CSetMemberLoadValue1(1, -5.0);
    c.CSetMemberLoadPlace2(1, 1.0);
    c.CSetMemberLoadValue2(1, -7.5);
    c.CSetMemberLoadFieldWidth(1, 3.6);
    c.CSetMemberLoadFieldLoad(1, 2.5);
    c.CSetMemberLoadUsesFieldWidth(1, true);
    c.CSetMemberLoadStandardLoadName(1, "Dakbelasting");
    c.CSetMemberLoadLCase(2, 2);
    c.CSetMemberLoadMember(2, 2);
    c.CSetMemberLoadType(2, 3);
    c.CSetMemberLoadPlace1(2, 0.4);
    c.CSetMemberLoadValue1(2, 10.0);

    TProbSpec p;
    // The current settings are fetched first and written back as a whole, so that fields not
    // assigned below keep the values from CFrameInit.
    c.CGetProbSpec(p);
    p.dtCreated = 45000.25;
    p.sProject = "Hal Oost";
    p.sOnderdeel = "Spant 3";
    p.sUserCreated = "ontwerper";
    p.sUserChanged = "controleur";
    p.sRevision = "B";
    p.sDefaultMaterialName = "Hout";
    p.dDefaultMaterialEMod = 11000000.0;
    p.dDefaultMaterialSpecificMass = 500.0;
    // The flags mix true and false, so that a flag stored in its neighbour's place is likely to be
    // noticed.
    p.bDrawYAxisUp = true;
    p.bDrawNodeNrs = true;
    p.bDrawMemberNrs = false;
    p.bDrawNodeLoads = true;
    p.bDrawMemberLoads = false;
    p.bDrawSupports = true;
    p.bDrawPrescDisps = false;
    p.bDrawMemberOrientation = true;
    p.nDrawMemberIntervals = 7;
    p.nStartPageNr = 3;
    p.dDrawDeformFactor = 25.0;
    // The view lies inside the limits: x from -0.5 to 8 within -1 to 12, and y from -4 to 1 within
    // -6 to 5. Keep it so when changing these numbers.
    p.dGInputLimitX1 = -1;
    p.dGInputLimitX2 = 12;
    p.dGInputLimitY1 = -6;
    p.dGInputLimitY2 = 5;
    p.dGInputViewX1 = -0.5;
    p.dGInputViewX2 = 8;
    p.dGInputViewY1 = -4;
    p.dGInputViewY2 = 1;
    p.dGridXStep = 0.5;
    p.dGridYStep = 0.25;
    // The line break inside the comment is CR LF and has to come back unchanged, together with the
    // text after it.
    p.pcComment = "Eerste regel\r\nTweede regel met \xE2\x82\xAC"; // euro sign: byte 0x80 on disk
    c.CSetProbSpec(p);

    TPrintList* list = c.GetPrintList();
    // The list is emptied first, so that it holds exactly the four items added here, whatever the
    // model started with.
    list->FreeAllItems();
    list->AddItem(psFrontPage, -1, 0, 0, 0, 0, 0);
    // The numbers in this item and the next differ in kind and position, so that mixed-up columns
    // show in the item comparison.
    list->AddItem(psNodes, 4, 1, 3, 0, 0, 0);
    list->AddItem(psMemDetailed, -1, 0, 0, 2, 3, 2);
    list->AddItem(psTableOfContents, -1, 0, 0, 0, 0, 0);

    // All diagrams are switched on except index 2, a pattern that neither all-true nor all-false
    // settings would match. ExpectSameModel does not look at this array, so a test that cares must
    // check it itself.
    gabDrawMemberDiagram.fill(true);
    gabDrawMemberDiagram[2] = false;
}

// Compares every item, name, factor and header field (dates, users and versions excepted).
inline void ExpectSameModel(const TConstruction& a, const TConstruction& b)
{
    // Counts are compared before the contents, because the loops below run to the counts of a. A
    // missing or extra item in b is reported here by kind, ahead of the mismatches it causes
    // further on.
    for (TItemKind k = 1; k <= kNumItemKinds; ++k)
        EXPECT_EQ(a.CGetNum(k), b.CGetNum(k)) << "kind " << k;
    for (int i = 1; i <= a.CGetNum(ikNode); ++i) {
        // Coordinates and other real values are compared exactly, without a tolerance. A file
        // format that rounded them to fewer digits would fail here.
        EXPECT_EQ(a.CGetNodeX(i), b.CGetNodeX(i));
        EXPECT_EQ(a.CGetNodeY(i), b.CGetNodeY(i));
    }
    for (int i = 1; i <= a.CGetNum(ikMember); ++i) {
        EXPECT_EQ(a.CGetMemberStartNode(i), b.CGetMemberStartNode(i));
        EXPECT_EQ(a.CGetMemberEndNode(i), b.CGetMemberEndNode(i));
        EXPECT_EQ(a.CGetMemberType(i), b.CGetMemberType(i));
        EXPECT_EQ(a.CGetMemberProfileNr(i), b.CGetMemberProfileNr(i));
        EXPECT_EQ(a.CGetMemberProfileName(i), b.CGetMemberProfileName(i));
    }
    for (int i = 1; i <= a.CGetNum(ikSection); ++i) {
        EXPECT_EQ(a.CGetSectionE(i), b.CGetSectionE(i));
        EXPECT_EQ(a.CGetSectionName(i), b.CGetSectionName(i));
        EXPECT_EQ(a.CGetSectionA(i), b.CGetSectionA(i));
        EXPECT_EQ(a.CGetSectionI(i), b.CGetSectionI(i));
        EXPECT_EQ(a.CGetSectionW(i), b.CGetSectionW(i));
        EXPECT_EQ(a.CGetSectionMaterialName(i), b.CGetSectionMaterialName(i));
        EXPECT_EQ(a.CGetSectionSM(i), b.CGetSectionSM(i));
        EXPECT_EQ(a.CGetSectionAxis(i), b.CGetSectionAxis(i));
    }
    for (int i = 1; i <= a.CGetNum(ikSupport); ++i) {
        EXPECT_EQ(a.CGetSupportNode(i), b.CGetSupportNode(i));
        EXPECT_EQ(a.CGetSupportType(i), b.CGetSupportType(i));
    }
    for (int i = 1; i <= a.CGetNum(ikPrescDisp); ++i) {
        EXPECT_EQ(a.CGetPrescDispNode(i), b.CGetPrescDispNode(i));
        EXPECT_EQ(a.CGetPrescDispType(i), b.CGetPrescDispType(i));
        EXPECT_EQ(a.CGetPrescDispValue(i), b.CGetPrescDispValue(i));
    }
    for (int i = 1; i <= a.CGetNum(ikNodeLoad); ++i) {
        EXPECT_EQ(a.CGetNodeLoadLCase(i), b.CGetNodeLoadLCase(i));
        EXPECT_EQ(a.CGetNodeLoadNode(i), b.CGetNodeLoadNode(i));
        EXPECT_EQ(a.CGetNodeLoadType(i), b.CGetNodeLoadType(i));
        EXPECT_EQ(a.CGetNodeLoadValue(i), b.CGetNodeLoadValue(i));
    }
    for (int i = 1; i <= a.CGetNum(ikMemberLoad); ++i) {
        EXPECT_EQ(a.CGetMemberLoadLCase(i), b.CGetMemberLoadLCase(i));
        EXPECT_EQ(a.CGetMemberLoadMember(i), b.CGetMemberLoadMember(i));
        EXPECT_EQ(a.CGetMemberLoadType(i), b.CGetMemberLoadType(i));
        EXPECT_EQ(a.CGetMemberLoadPlace1(i), b.CGetMemberLoadPlace1(i));
        EXPECT_EQ(a.CGetMemberLoadValue1(i), b.CGetMemberLoadValue1(i));
        EXPECT_EQ(a.CGetMemberLoadPlace2(i), b.CGetMemberLoadPlace2(i));
        EXPECT_EQ(a.CGetMemberLoadValue2(i), b.CGetMemberLoadValue2(i));
        EXPECT_EQ(a.CGetMemberLoadFieldWidth(i), b.CGetMemberLoadFieldWidth(i));
        EXPECT_EQ(a.CGetMemberLoadFieldLoad(i), b.CGetMemberLoadFieldLoad(i));
        EXPECT_EQ(a.CGetMemberLoadUsesFieldWidth(i), b.CGetMemberLoadUsesFieldWidth(i));
        EXPECT_EQ(a.CGetMemberLoadStandardLoadName(i), b.CGetMemberLoadStandardLoadName(i));
    }
    // All 18 names are compared, including unused ones, so a name that lands in the wrong slot is
    // found twice: missing in one place and unexpected in the other.
    for (int n = 1; n <= 18; ++n)
        EXPECT_EQ(a.CGetLoadingName(n), b.CGetLoadingName(n)) << "load " << n;
    for (int k = 1; k <= 9; ++k)
        for (int l = 1; l <= 9; ++l)
            EXPECT_EQ(a.CGetLoadingCombinationFactor(k, l), b.CGetLoadingCombinationFactor(k, l));

    // dtCreated, sUserCreated and sUserChanged are left out of the comparison although
    // BuildFullModel sets them. A test that depends on them has to compare them separately. A new
    // header field needs a line here, or its loss goes unnoticed.
    TProbSpec p, q;
    a.CGetProbSpec(p);
    b.CGetProbSpec(q);
    EXPECT_EQ(p.sProject, q.sProject);
    EXPECT_EQ(p.sOnderdeel, q.sOnderdeel);
    EXPECT_EQ(p.sRevision, q.sRevision);
    EXPECT_EQ(p.sDefaultMaterialName, q.sDefaultMaterialName);
    EXPECT_EQ(p.bDrawYAxisUp, q.bDrawYAxisUp);
    EXPECT_EQ(p.bDrawNodeNrs, q.bDrawNodeNrs);
    EXPECT_EQ(p.bDrawMemberNrs, q.bDrawMemberNrs);
    EXPECT_EQ(p.bDrawNodeLoads, q.bDrawNodeLoads);
    EXPECT_EQ(p.bDrawMemberLoads, q.bDrawMemberLoads);
    EXPECT_EQ(p.bDrawSupports, q.bDrawSupports);
    EXPECT_EQ(p.bDrawPrescDisps, q.bDrawPrescDisps);
    EXPECT_EQ(p.bDrawMemberOrientation, q.bDrawMemberOrientation);
    EXPECT_EQ(p.nDrawMemberIntervals, q.nDrawMemberIntervals);
    EXPECT_EQ(p.nStartPageNr, q.nStartPageNr);
    EXPECT_EQ(p.dDrawDeformFactor, q.dDrawDeformFactor);
    EXPECT_EQ(p.dGInputLimitX1, q.dGInputLimitX1);
    EXPECT_EQ(p.dGInputLimitX2, q.dGInputLimitX2);
    EXPECT_EQ(p.dGInputLimitY1, q.dGInputLimitY1);
    EXPECT_EQ(p.dGInputLimitY2, q.dGInputLimitY2);
    EXPECT_EQ(p.dGInputViewX1, q.dGInputViewX1);
    EXPECT_EQ(p.dGInputViewX2, q.dGInputViewX2);
    EXPECT_EQ(p.dGInputViewY1, q.dGInputViewY1);
    EXPECT_EQ(p.dGInputViewY2, q.dGInputViewY2);
    EXPECT_EQ(p.dGridXStep, q.dGridXStep);
    EXPECT_EQ(p.dGridYStep, q.dGridYStep);
    EXPECT_EQ(p.dDefaultMaterialEMod, q.dDefaultMaterialEMod);
    EXPECT_EQ(p.dDefaultMaterialSpecificMass, q.dDefaultMaterialSpecificMass);
    EXPECT_EQ(p.pcComment, q.pcComment);

    const TPrintList* la = a.GetPrintList();
    const TPrintList* lb = b.GetPrintList();
    // ASSERT leaves this helper at once, which keeps the loop from asking the shorter list for
    // items it does not have. It does not end the calling test, which continues after the call.
    ASSERT_EQ(la->GetCount(), lb->GetCount());
    for (int i = 0; i < la->GetCount(); ++i) {
        // Print list items are numbered from 0, unlike the model items above.
        const TPrintListItem* x = la->GetItem(i);
        const TPrintListItem* y = lb->GetItem(i);
        EXPECT_EQ(x->PrintSelection, y->PrintSelection);
        EXPECT_EQ(x->nNr, y->nNr);
        EXPECT_EQ(x->nFirstLine, y->nFirstLine);
        EXPECT_EQ(x->nLastLine, y->nLastLine);
        EXPECT_EQ(x->nPar1, y->nPar1);
        EXPECT_EQ(x->nPar2, y->nPar2);
        EXPECT_EQ(x->nPar3, y->nPar3);
    }
}

} // namespace files_test
