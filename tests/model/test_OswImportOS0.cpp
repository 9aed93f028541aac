// Tests of the old single-file format import: block rule, limit clamp, version text and the
// refusal of counts beyond the capacities.
#include "FilesTestUtil.h"
#include "model/OswImportOS0.h"
#include "model/Real48.h"
#include "model/TConstruction.h"

#include <gtest/gtest.h>

using namespace files_test;

namespace {

// Goes through Real48, so the file holds the same rounded six bytes that the tests later use to
// form their expected values.
void PutReal(Bytes& b, double v)
{
    const Real48::Bytes r = Real48::FromDouble(v).GetBytes();
    b.insert(b.end(), r.begin(), r.end());
}

// One block by the block rule: its records, the last one carrying the remainder.
void PutBlock(Bytes& file, const Bytes& block)
{
    Bytes padded = block;
    // Whole records plus one: 301 bytes give 3 records, an empty block gives 1, and a block of
    // exactly 128 bytes gives 2. The reader must skip that extra record too, or each later block
    // would be read from the wrong place.
    padded.resize((block.size() / 128 + 1) * 128, 0xEE); // the ignored rest is not zero
    file.insert(file.end(), padded.begin(), padded.end());
}

// The defaults describe a valid file. A test changes one member, such as a count or the header
// word, and then calls Build, so the resulting file deviates in that single respect.
struct Os0
{
    unsigned word = 300;
    std::string program = "8088";
    // Index 5 is the number of load cases and index 6 the number of combinations. These two have
    // no record block of their own; the others set how many records Build writes into their block.
    int counts[9] = {8, 1, 1, 0, 1, 2, 1, 1, 1}; // nodes .. node loads, in file order
    // The second value is far too large on purpose, to exercise the clamp during import.
    double limits[4] = {-1, 5e10, -2, 8};

    // Blocks are appended in a fixed order without any directory, so their position follows solely
    // from the sizes of the blocks before them. Changing a record size here shifts everything
    // behind it.
    Bytes Build() const
    {
        Bytes file, h;
        Put16(h, word);
        PutField(h, program, 80);
        // The mask keeps the low 16 bits, so a count of -1 is stored as 0xFFFF.
        for (int n : counts)
            Put16(h, unsigned(n) & 0xFFFF);
        PutField(h, "Loods", 80);
        PutField(h, "Kap", 80);
        Pad(h, 8);
        for (double v : limits)
            PutReal(h, v);
        Pad(h, 6);
        // 2 for the word, 81 for the program text, 18 for the counts, 162 for two texts, 8 filler,
        // 24 for four reals and 6 filler make 301.
        EXPECT_EQ(h.size(), 301u);
        PutBlock(file, h);

        Bytes names;
        // All 18 name fields are written whatever the counts say: 1 to 9 belong to load cases, 10
        // to 18 to combinations. 18 * 81 = 1458 bytes take 12 records.
        for (int n = 1; n <= 18; ++n)
            PutField(names, n == 1 ? "Permanent" : n == 10 ? "Combi \xE9" : "", 80);
        PutBlock(file, names);

        Bytes nodes;
        // Each real is filled up to 8 bytes, so a node takes 16. The default 8 nodes fill 128
        // bytes exactly, which is the case where the block rule adds a further record.
        for (int i = 0; i < counts[0]; ++i) {
            PutReal(nodes, i * 0.5);
            Pad(nodes, 2);
            PutReal(nodes, -i * 0.25);
            Pad(nodes, 2);
        }
        PutBlock(file, nodes);

        Bytes members;
        for (int i = 0; i < counts[1]; ++i) {
            for (unsigned v : {1u, 2u, 3u, 0xFFFFu}) // section number -1: library profile
                Put16(members, v);
            PutField(members, "IPE 100", 15);
        }
        PutBlock(file, members);

        Bytes sections;
        // A record is 136 bytes, more than one file record, so a section runs across a record
        // boundary.
        for (int i = 0; i < counts[2]; ++i) {
            PutReal(sections, 2.1e8);
            PutField(sections, "Kolom", 15);
            Pad(sections, 2);
            PutReal(sections, 0.001);
            Pad(sections, 2);
            PutReal(sections, 2e-6);
            Pad(sections, 2);
            PutReal(sections, 3e-5);
            PutField(sections, "Staal", 80);
            Pad(sections, 1);
            PutReal(sections, 7850);
            Put16(sections, 1);
        }
        EXPECT_EQ(sections.size(), size_t(counts[2]) * 136);
        PutBlock(file, sections);

        Bytes supports;
        // With the default count of 0 the loop adds nothing, yet PutBlock below still writes one
        // filler record.
        for (int i = 0; i < counts[3]; ++i) {
            Put16(supports, 1);
            Put16(supports, 3);
        }
        PutBlock(file, supports);

        Bytes presc;
        for (int i = 0; i < counts[4]; ++i) {
            Put16(presc, 2);
            Put16(presc, 1);
            Pad(presc, 4);
            PutReal(presc, 0.02);
            Pad(presc, 2);
        }
        PutBlock(file, presc);

        Bytes memberLoads;
        for (int i = 0; i < counts[7]; ++i) {
            for (unsigned v : {2u, 1u, 9u})
                Put16(memberLoads, v);
            Pad(memberLoads, 2);
            // Place and value of the load's start, followed by place and value of its end.
            for (double v : {0.0, -4.0, 1.0, -6.0}) {
                PutReal(memberLoads, v);
                Pad(memberLoads, 2);
            }
        }
        PutBlock(file, memberLoads);

        Bytes nodeLoads;
        for (int i = 0; i < counts[8]; ++i) {
            for (unsigned v : {1u, 2u, 2u})
                Put16(nodeLoads, v);
            Pad(nodeLoads, 2);
            PutReal(nodeLoads, -15);
            Pad(nodeLoads, 2);
        }
        PutBlock(file, nodeLoads);

        Bytes factors;
        // The full table of 9 by 9 is written regardless of the counts. The value encodes its own
        // position, so 12 means combination 1, load case 2, and swapped indices would show up as
        // 21.
        for (int k = 1; k <= 9; ++k)
            for (int l = 1; l <= 9; ++l)
                PutReal(factors, k * 10 + l);
        PutBlock(file, factors);
        return file;
    }
};

// Gives each test an empty folder, a fresh project and a list that collects the import warnings
// instead of showing them.
struct ImportFixture : ::testing::Test
{
    ScratchFolder dir;
    std::vector<std::string> warnings;
    TConstruction c;
    void SetUp() override
    {
        // The sink is global and the lambda holds this fixture's address, so TearDown has to
        // remove it before the fixture is destroyed.
        OswSetImportWarningSink([this](const std::string& t) { warnings.push_back(t); });
    }
    void TearDown() override { OswSetImportWarningSink(nullptr); }
    // Writes the bytes to disk first because the import takes a file name; a second call in the
    // same test overwrites the earlier file.
    int Import(const Bytes& bytes)
    {
        WriteAll(dir.file("OUD.OS0"), bytes);
        return c.CImportOS0(dir.file("OUD.OS0"));
    }
};

} // namespace

TEST_F(ImportFixture, SyntheticFileImports)
{
    const Os0 os0;
    const Bytes file = os0.Build();
    // 3 header records, 12 load-name records, 2 for 8 nodes (128 bytes), 1 each for members,
    // sections (136 bytes: 2), no supports (1 empty), prescribed, member and node loads, 4 factors.
    EXPECT_EQ(file.size(), size_t(3 + 12 + 2 + 1 + 2 + 1 + 1 + 1 + 1 + 4) * 128);
    ASSERT_EQ(Import(file), 0);
    EXPECT_TRUE(warnings.empty());

    EXPECT_EQ(c.CGetNum(ikNode), 8);
    // The last node has i = 7: 7 * 0.5 = 3.5 and -7 * 0.25 = -1.75. Checking the last one also
    // proves the record stride.
    EXPECT_EQ(c.CGetNodeX(8), 3.5);
    EXPECT_EQ(c.CGetNodeY(8), -1.75);
    EXPECT_EQ(c.CGetMemberEndNode(1), 2);
    // The stored 0xFFFF must be read as a signed 16-bit number.
    EXPECT_EQ(c.CGetMemberProfileNr(1), -1);
    EXPECT_EQ(c.CGetMemberProfileName(1), "IPE 100");
    EXPECT_EQ(c.CGetSectionName(1), "Kolom");
    EXPECT_EQ(c.CGetSectionE(1), Real48::FromDouble(2.1e8).ToDouble());
    // 2e-6 has no exact six-byte form, so the expected value takes the same round trip; comparing
    // with the plain literal would fail.
    EXPECT_EQ(c.CGetSectionI(1), Real48::FromDouble(2e-6).ToDouble());
    EXPECT_EQ(c.CGetSectionMaterialName(1), "Staal");
    EXPECT_EQ(c.CGetSectionSM(1), 7850.0);
    EXPECT_EQ(c.CGetSectionAxis(1), 1);
    EXPECT_EQ(c.CGetNum(ikSupport), 0);
    // The block after the empty support block starts one record later.
    EXPECT_EQ(c.CGetPrescDispNode(1), 2);
    EXPECT_EQ(c.CGetPrescDispValue(1), Real48::FromDouble(0.02).ToDouble());
    EXPECT_EQ(c.CGetMemberLoadType(1), 9);
    EXPECT_EQ(c.CGetMemberLoadValue2(1), -6.0);
    EXPECT_EQ(c.CGetNodeLoadValue(1), -15.0);
    EXPECT_EQ(c.CGetLoadingName(1), "Permanent");
    // The single byte E9 in the file becomes the two-byte UTF-8 form of the same letter.
    EXPECT_EQ(c.CGetLoadingName(10), "Combi \xC3\xA9");
    EXPECT_EQ(c.CGetLoadingCombinationFactor(1, 2), 12.0);
    EXPECT_EQ(c.CGetLoadingCombinationFactor(1, 3), 0.0); // only 2 load cases

    TProbSpec p;
    c.CGetProbSpec(p);
    EXPECT_EQ(p.sProject, "Loods");
    EXPECT_EQ(p.sOnderdeel, "Kap");
    EXPECT_EQ(p.dtCreated, 0.0);
    EXPECT_EQ(p.dtChanged, 0.0);
    EXPECT_EQ(p.nNumNodes, 8);
    EXPECT_EQ(p.nNumLoadCases, 2);
    // The limit X2 of 5e10 lies outside the allowed range and becomes 0.
    EXPECT_EQ(p.dGInputLimitX1, -1.0);
    EXPECT_EQ(p.dGInputLimitX2, 0.0);
    EXPECT_EQ(p.dGInputLimitY2, 8.0);
    EXPECT_EQ(c.CGetLimitsX2(), 0.0);
    EXPECT_TRUE(c.CProjectIsOpen());
    EXPECT_FALSE(c.CGetProjectCalculated());
    EXPECT_TRUE(c.CGetProjectIsSaved());
    TPrintList expected;
    // The import must leave the default print list for 2 load cases and 1 combination.
    expected.DefaultSetting(2, 1);
    EXPECT_EQ(c.GetPrintList()->GetCount(), expected.GetCount());
}

// Each case spoils one thing in a valid file and expects -1, one specific warning and an emptied
// project. The project object is shared by the cases, so a refusal must also leave it usable for
// the next import.
TEST_F(ImportFixture, RefusedFiles)
{
    struct Case
    {
        const char* name;
        Os0 os0;
        size_t cutTo; // 0: whole file
        const char* warning;
    };
    Os0 wrongWord;
    wrongWord.word = 301;
    Os0 wrongProgram;
    wrongProgram.program = "8087";
    Os0 tooManyNodes;
    // One more than the 150 nodes a project can hold.
    tooManyNodes.counts[0] = 151;
    Os0 negativeSupports;
    negativeSupports.counts[3] = -1;
    Os0 tooManyCases;
    // The name and factor tables have room for nine load cases, so ten is the first refused count.
    tooManyCases.counts[5] = 10;
    // The first cut keeps 16 records: 3 header, 12 names and one of the two node records. The
    // second ends at byte 200, inside the second header record.
    const Case cases[] = {
        {"header word 301", wrongWord, 0, "FOUT: Verkeerde versie van Quendal"},
        {"program text", wrongProgram, 0, "FOUT: Verkeerde versie van Quendal"},
        {"node count above capacity", tooManyNodes, 0, "Bestand niet leesbaar"},
        {"negative support count", negativeSupports, 0, "Bestand niet leesbaar"},
        {"ten load cases", tooManyCases, 0, "Bestand niet leesbaar"},
        {"cut inside the node block", Os0{}, (3 + 12 + 1) * 128, "FOUT: Foutnummer is 100"},
        {"cut inside a record", Os0{}, 200, "FOUT: Foutnummer is 100"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        warnings.clear();
        Bytes file = k.os0.Build();
        if (k.cutTo)
            file.resize(k.cutTo);
        EXPECT_EQ(Import(file), -1);
        // Comparing whole vectors also catches a second message for the same failure.
        EXPECT_EQ(warnings, std::vector<std::string>{k.warning});
        // A failed import leaves an empty project.
        EXPECT_EQ(c.CGetNum(ikNode), 0);
        // An empty project still has one load case, so 0 would be wrong here.
        EXPECT_EQ(c.CGetNum(ikLoadCase), 1);
    }
}

// An empty name is refused silently, while a name without a file behind it also gives a warning.
TEST_F(ImportFixture, MissingOrNoName)
{
    EXPECT_EQ(OswImportOS0(c, ""), -1);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(OswImportOS0(c, dir.file("GEEN.OS0")), -1);
    EXPECT_EQ(warnings, std::vector<std::string>{"Bestand niet gevonden"});
}
