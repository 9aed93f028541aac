// Input check: the findings and their summary.
#include "FakeMessages.h"
#include "FrameBuilder.h"

#include "model/OswCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A sound frame: a clamped cantilever of two members with a load.
void Cantilever(TFrameBuilder& f)
{
    // Items are numbered from 1 in the order they are added: section 1, nodes 1 to 3, members 1
    // and 2, support 1 and node load 1. The case table counts on this, so a second section there
    // is reported as "Profiel 2" and an added node as "Knoop 4".
    f.Section(2.1e8, 1e-2, 1e-4);
    f.Node(0, 0);
    f.Node(2, 0);
    f.Node(4, 0);
    f.Member(1, 2);
    f.Member(2, 3);
    // This kind 4 support carries the frame on its own. Changing it to kind 3 is enough to make
    // the check report instability.
    f.Support(1, 4);
    f.NodeLoad(1, 3, 2, -1.0);
}

}  // namespace

// The complete output is compared, so wording, order and blank lines all matter. Having no
// supports yields two findings, one for the minimum count and one for stability, which is why
// three missing kinds of item give four errors.
TEST(Check, EmptyModelReportsFourErrors)
{
    TFrameBuilder f;
    TRecordingMessages msg;
    EXPECT_FALSE(check(f.c, msg));
    const std::vector<std::string> want = {
        "FOUT: Te weinig knopen gedefinieerd (minimaal 2)",
        "FOUT: Te weinig staven gedefinieerd (minimaal 1)",
        "FOUT: Te weinig opleggingen gedefinieerd (minimaal 1)",
        "FOUT: Te weinig opleggingen gedefinieerd; Constructie is instabiel",
        "",
        "4 fout(en) gevonden",
        "0 waarschuwing(en)",
        "",
        "Corrigeer de fouten alvorens opnieuw te berekenen",
    };
    EXPECT_EQ(msg.lines, want);
}

TEST(Check, FindingsOfSingleFaults)
{
    struct Case {
        const char* name;
        // Runs after Cantilever, so it can either overwrite an existing item or append one with
        // the next number.
        std::function<void(TFrameBuilder&)> change;
        const char* line;  // expected finding
        // Expected result of check. Warnings alone still pass, as with the unused empty section.
        // The equal coordinates row expects a warning yet fails, because its added member 3-4
        // joins two nodes at (4, 0) and so has length 0.
        bool passes;
    };
    const Case cases[] = {
        {"sound frame", [](TFrameBuilder&) {}, "De feitelijke berekening kan uitgevoerd worden", true},
        {"hinge support alone", [](TFrameBuilder& f) { f.c.CSetSupportType(1, 3); },
         "FOUT: Te weinig opleggingen gedefinieerd; Constructie is instabiel", false},
        {"two prescribed displacements and a roller",
         [](TFrameBuilder& f) {
             // With directions 2 and 3 of node 1 prescribed, even at value 0, the weaker support
             // suffices: prescribed displacements count towards stability just as supports do.
             f.c.CSetSupportType(1, 1);
             f.PrescDisp(1, 2, 0.0);
             f.PrescDisp(1, 3, 0.0);
         },
         "0 fout(en) gevonden", true},
        {"equal coordinates", [](TFrameBuilder& f) { f.Node(4, 0); f.Member(3, 4); },
         "WAARSCHUWING: Knopen 3 en 4 hebben gelijke coördinaten", false},
        {"loose node", [](TFrameBuilder& f) { f.Node(9, 9); }, "FOUT: Knoop 4 niet bevestigd aan staaf", false},
        {"member end above node count", [](TFrameBuilder& f) { f.c.CSetMemberEndNode(2, 7); },
         "FOUT: Staaf 2 eind knoop te groot", false},
        {"member of length 0", [](TFrameBuilder& f) { f.c.CSetMemberEndNode(2, 2); },
         "FOUT: Staaf 2 heeft staaflengte 0", false},
        {"member type outside 1..4", [](TFrameBuilder& f) { f.c.CSetMemberType(2, 5); },
         "FOUT: Staaf 2 type onbekend", false},
        {"unused empty section", [](TFrameBuilder& f) { f.Section(0, 0, 0); },
         "WAARSCHUWING: Profiel 2 niet gedefinieerd", true},
        {"used empty section", [](TFrameBuilder& f) { f.c.CSetSectionE(1, 0); },
         "FOUT: Profiel 1 niet gedefinieerd", false},
        {"support kind outside 1..4", [](TFrameBuilder& f) { f.Support(3, 5); },
         "FOUT: Oplegging 2 type onbekend", false},
        {"two supports on one node", [](TFrameBuilder& f) { f.Support(1, 1); },
         "FOUT: Oplegging 1 heeft dezelfde knoopnummer als oplegging 2", false},
        {"prescribed direction outside 1..3", [](TFrameBuilder& f) { f.PrescDisp(2, 4, 0.0); },
         "FOUT: Voorgeschreven verplaatsing 1 richting onbekend", false},
        {"node load in case 0", [](TFrameBuilder& f) { f.NodeLoad(0, 2, 1, 1.0); },
         "WAARSCHUWING: Knoopbelasting 2 niet gedefinieerd", true},
        {"node load on a node above the count", [](TFrameBuilder& f) { f.NodeLoad(1, 8, 1, 1.0); },
         "FOUT: Knoopbelasting 2 knoopnummer te groot", false},
        {"node load direction outside 1..3", [](TFrameBuilder& f) { f.NodeLoad(1, 2, 4, 1.0); },
         "FOUT: Knoopbelasting 2 richting onbekend", false},
        {"member load kind outside 1..11", [](TFrameBuilder& f) { f.MemberLoad(1, 1, 12, 0.5, 1.0); },
         "FOUT: Staafbelasting 1 type onbekend", false},
        {"member load place outside 0..1", [](TFrameBuilder& f) { f.MemberLoad(1, 1, 3, 1.5, 1.0); },
         "FOUT: Staafbelasting 1 plaats buiten de staaf", false},
        {"distributed load reversed", [](TFrameBuilder& f) { f.MemberLoad(1, 1, 7, 0.6, 1.0, 0.4, 1.0); },
         "FOUT: Staafbelasting 1 plaats einde belasting is groter dan (of gelijk aan) begin belasting", false},
        {"member load case above the count", [](TFrameBuilder& f) { f.MemberLoad(2, 1, 3, 0.5, 1.0); },
         "FOUT: Staafbelasting 1 nr. belastinggeval te groot", false},
        {"combination without factors", [](TFrameBuilder& f) { f.Combination({0.0}); },
         "WAARSCHUWING: Belasting combinatie 1 niet gedefinieerd", true},
    };
    for (const Case& k : cases) {
        // A new frame for each row keeps one change from affecting the next.
        TFrameBuilder f;
        Cantilever(f);
        k.change(f);
        TRecordingMessages msg;
        const bool ok = check(f.c, msg);
        // Only the presence of the expected line is required; a row may cause further findings.
        EXPECT_TRUE(msg.HasLine(k.line)) << k.name;
        EXPECT_EQ(ok, k.passes) << k.name;
    }
}

TEST(Check, TooManyHingesListsTheMembers)
{
    TFrameBuilder f;
    f.Section(2.1e8, 1e-2, 1e-4);
    f.Node(0, 0);
    // Pass i adds node i + 2, member i + 1 and a support on the new node. All ten members are
    // hinged at node 1, so none of them holds its rotation.
    for (int i = 0; i < 10; ++i) {
        f.Node(1 + i, 1);
        f.Member(1, i + 2, 2);  // hinge at node 1
        f.Support(i + 2, 4);
    }
    TRecordingMessages msg;
    EXPECT_FALSE(check(f.c, msg));
    EXPECT_TRUE(msg.HasLine("FOUT: Knoop 1 teveel scharnieren; controleer staaf/staven:"));
    // Member numbers are right-aligned in six columns, nine to a line. The tenth member is there
    // to force a second line.
    EXPECT_TRUE(msg.HasLine("     1     2     3     4     5     6     7     8     9"));
    EXPECT_TRUE(msg.HasLine("    10"));
    // Prescribing direction 3 at node 1 fixes the rotation that the hinges left free, so the same
    // frame now passes.
    f.PrescDisp(1, 3, 0.0);
    TRecordingMessages again;
    EXPECT_TRUE(check(f.c, again));
}
