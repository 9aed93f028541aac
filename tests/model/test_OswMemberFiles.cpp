// Tests of the member files: golden bytes of every record layout, the checks of the readers,
// header normalisation, print list and diagram-flag fallbacks, and the older layouts.
#include "FilesTestModel.h"
#include "FilesTestUtil.h"
#include "model/OswMemberFiles.h"
#include "model/OswRecordIO.h"
#include "model/OswStoreAll.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace files_test;

namespace {

// Overwrites in place and does not grow the buffer, so off plus the size of the piece must stay
// within b.
void PutAt(Bytes& b, size_t off, const Bytes& piece)
{
    std::copy(piece.begin(), piece.end(), b.begin() + std::ptrdiff_t(off));
}
Bytes I32(int32_t v)
{
    Bytes b;
    Put32(b, v);
    return b;
}
Bytes F64(double v)
{
    Bytes b;
    PutF64(b, v);
    return b;
}
Bytes Concat3(const Bytes& a, const Bytes& b, const Bytes& c)
{
    Bytes all = a;
    all.insert(all.end(), b.begin(), b.end());
    all.insert(all.end(), c.begin(), c.end());
    return all;
}
// A text field takes capacity + 1 bytes, with the length in the first: 81 bytes for a capacity of
// 80.
Bytes Field(const std::string& s, int capacity)
{
    Bytes b;
    PutField(b, s, capacity);
    return b;
}

// Writes a model into a folder with the store and keeps the folder.
struct SavedProject
{
    ScratchFolder dir;
    TConstruction model;
    TStoreAll store;

    // Saving also writes dates, users and version numbers back into the model, so tests compare
    // against the model as it is after this call.
    SavedProject()
    {
        BuildFullModel(model);
        store.Init(dir.str());
        EXPECT_EQ(store.PutData(model), 0);
    }
    std::string file(const char* name) const { return dir.file(name); }
    Bytes bytes(const char* name) const { return ReadAll(dir.file(name)); }
    // Replaces bytes inside a file already written; its length stays the same, so the test reaches
    // the value checks and not a size check.
    void Patch(const char* name, size_t off, const Bytes& piece)
    {
        Bytes b = bytes(name);
        PutAt(b, off, piece);
        WriteAll(file(name), b);
    }
    // Uses a new store object, so nothing can be carried over from the one that wrote the files.
    int Read(TConstruction& into)
    {
        TStoreAll reader;
        reader.Init(dir.str());
        return reader.GetData(into);
    }
};

} // namespace

// Builds every expected file by hand and compares it byte for byte. A change in field order, width
// or padding fails here, even if writer and reader were changed together and still agreed with
// each other.
TEST(OswMemberFiles, ItemRecordsGoldenBytes)
{
    SavedProject s;
    const TConstruction& c = s.model;

    // 21 bytes of text and 3 of padding put the first number at offset 24. The four numbers are
    // file version 6.10 and program version 8.20.
    Bytes version = Field("OSTRA2D", 20);
    Pad(version, 3);
    for (int v : {6, 10, 8, 20})
        Put32(version, v);
    EXPECT_EQ(s.bytes("Version.BIN"), version);

    Bytes nodes;
    // 4 + 8 + 8 = 20 bytes per node, without padding between the number and the first real.
    for (int i = 1; i <= 3; ++i) {
        Put32(nodes, i);
        PutF64(nodes, c.CGetNodeX(i));
        PutF64(nodes, c.CGetNodeY(i));
    }
    EXPECT_EQ(s.bytes("V100Node.BIN"), nodes);

    Bytes members;
    // Five numbers, 81 bytes of text and 3 of padding make 104 bytes per member. The padding is
    // part of the format, and the second record would shift without it.
    for (int v : {1, 1, 2, 2, 1})
        Put32(members, v);
    PutField(members, "", 80);
    Pad(members, 3);
    for (int v : {2, 2, 3, 4, 0})
        Put32(members, v);
    PutField(members, "HE 200 A", 80);
    Pad(members, 3);
    EXPECT_EQ(s.bytes("V100Mmbr.BIN"), members);

    Bytes sections;
    // No padding in this layout: 4 + 5 * 8 + 2 * 81 puts the last number at offset 206, giving
    // records of 210 bytes.
    Put32(sections, 1);
    for (double v : {c.CGetSectionE(1), c.CGetSectionSM(1), c.CGetSectionA(1), c.CGetSectionI(1), c.CGetSectionW(1)})
        PutF64(sections, v);
    PutField(sections, "Balk", 80);
    PutField(sections, "Staal S235", 80);
    Put32(sections, 2);
    EXPECT_EQ(s.bytes("V610Sctn.BIN"), sections);

    EXPECT_EQ(s.bytes("V100Sprt.BIN"), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));

    Bytes presc = Concat3(I32(1), I32(3), I32(2));
    PutF64(presc, c.CGetPrescDispValue(1));
    EXPECT_EQ(s.bytes("V100Prds.BIN"), presc);

    // 2 load cases and 3 combinations: types 0, 0, 1, 1, 1 with numbers 1, 2, 1, 2, 3.
    Bytes names;
    const std::pair<int, int> order[] = {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 3}};
    // The second combination has no name but still gets its record. Letters outside ASCII are
    // stored as single bytes.
    const std::string texts[] = {"Eigen gewicht", "Sneeuw", "BGT", "", "UGT \xE9\xE9n"};
    for (int k = 0; k < 5; ++k) {
        Put32(names, order[k].first);
        Put32(names, order[k].second);
        PutField(names, texts[k], 80);
        Pad(names, 3);
    }
    EXPECT_EQ(s.bytes("V100Ldnm.BIN"), names);

    Bytes factors;
    // The load case runs fastest: 3 combinations with 2 cases give 6 records of 16 bytes.
    for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 2; ++l) {
            Put32(factors, k);
            Put32(factors, l);
            PutF64(factors, c.CGetLoadingCombinationFactor(k, l));
        }
    EXPECT_EQ(s.bytes("V100Ldcm.BIN"), factors);

    Bytes nodeLoads = Concat3(I32(1), I32(2), I32(2));
    Put32(nodeLoads, 3);
    PutF64(nodeLoads, 12.5);
    EXPECT_EQ(s.bytes("V100Ndld.BIN"), nodeLoads);

    Bytes memberLoads;
    // 16 + 6 * 8 + 1 + 81 = 146 bytes without padding. The single byte after the reals tells
    // whether the field width is used.
    for (int v : {1, 1, 1, 7})
        Put32(memberLoads, v);
    for (double v : {0.0, -5.0, 1.0, -7.5, c.CGetMemberLoadFieldWidth(1), 2.5})
        PutF64(memberLoads, v);
    memberLoads.push_back(1);
    PutField(memberLoads, "Dakbelasting", 80);
    for (int v : {2, 2, 2, 3})
        Put32(memberLoads, v);
    for (double v : {c.CGetMemberLoadPlace1(2), 10.0, 0.0, 0.0, 0.0, 0.0})
        PutF64(memberLoads, v);
    memberLoads.push_back(0);
    PutField(memberLoads, "", 80);
    EXPECT_EQ(s.bytes("V220Mbld.BIN"), memberLoads);

    Bytes print;
    // The list kind takes one byte plus 3 of padding, followed by six numbers: 28 bytes per item.
    const int items[4][7] = {{0, -1, 0, 0, 0, 0, 0}, {1, 4, 1, 3, 0, 0, 0}, {15, -1, 0, 0, 2, 3, 2}, {18, -1, 0, 0, 0, 0, 0}};
    for (const auto& item : items) {
        print.push_back(uint8_t(item[0]));
        Pad(print, 3);
        for (int k = 1; k < 7; ++k)
            Put32(print, item[k]);
    }
    EXPECT_EQ(s.bytes("V100PLst.BIN"), print);

    // Five bytes per member: its number, then one byte for the diagram flag. Member 1 is on and
    // member 2 is off.
    EXPECT_EQ(s.bytes("V100MDrw.BIN"), (Bytes{1, 0, 0, 0, 1, 2, 0, 0, 0, 0}));

    // Thirteen files are written; the older layouts never are.
    EXPECT_EQ(FileNames(s.dir.str()).size(), 13u);
}

TEST(OswMemberFiles, HeaderRecordGoldenBytes)
{
    SavedProject s;
    // Starts from zeros, so the bytes between the fields below must also be written as zero.
    Bytes spec(2616, 0);
    PutAt(spec, 0, F64(45000.25));
    PutAt(spec, 16, Field("Hal Oost", 80));
    PutAt(spec, 97, Field("Spant 3", 80));
    PutAt(spec, 178, Field("ontwerper", 80));
    PutAt(spec, 259, Field("controleur", 80));
    PutAt(spec, 340, Field("B", 80));
    PutAt(spec, 421, Field("Hout", 80));
    PutAt(spec, 1231, Bytes{1, 1, 0, 1, 0, 1, 0, 1});
    PutAt(spec, 1260, I32(7));
    // The last two counts are node loads, then member loads, which is the reverse of the block
    // order in the old single-file format.
    const int counts[] = {3, 2, 1, 2, 1, 2, 3, 1, 2};
    for (int k = 0; k < 9; ++k)
        PutAt(spec, 1264 + 4 * size_t(k), I32(counts[k]));
    // The start page number, which has its own range check on reading.
    PutAt(spec, 1300, I32(3));
    // Eight bytes each from offset 1380, so index 9 and 10, the grid steps, lie at 1452 and 1460,
    // and the default modulus and specific mass at 1468 and 1476.
    const double reals[] = {25, -1, 12, -6, 5, -0.5, 8, -4, 1, 0.5, 0.25, 11000000.0, 500};
    for (size_t k = 0; k < 13; ++k)
        PutAt(spec, 1380 + 8 * k, F64(reals[k]));
    const std::string comment = "Eerste regel\r\nTweede regel met \x80";
    // Stored as bare characters without a length byte; the zeros behind it mark the end. 1004
    // bytes remain up to the end of the record.
    PutAt(spec, 1612, Bytes(comment.begin(), comment.end()));

    Bytes written = s.bytes("V100Spec.BIN");
    // Has to stop the test on failure, because the copy below reads from fixed positions.
    ASSERT_EQ(written.size(), spec.size());
    // The change date is the moment of saving.
    double changed = 0;
    std::memcpy(&changed, &written[8], 8);
    EXPECT_NEAR(changed, osw_files::NowAsDays(), 0.01);
    // Once checked within 0.01 day, about 14 minutes, the date is blanked so that the rest can be
    // compared exactly.
    PutAt(written, 8, F64(0));
    EXPECT_EQ(written, spec);
}

TEST(OswMemberFiles, FieldsReadBackAsWritten)
{
    SavedProject s;
    TConstruction back;
    // The flags are global and may still hold values from an earlier test. Clearing them proves
    // that the true one came from the file.
    gabDrawMemberDiagram.fill(false);
    ASSERT_EQ(s.Read(back), 0);
    ExpectSameModel(s.model, back);
    EXPECT_TRUE(gabDrawMemberDiagram[1]);
    EXPECT_FALSE(gabDrawMemberDiagram[2]);
    EXPECT_TRUE(back.CProjectIsOpen());
    TProbSpec p;
    back.CGetProbSpec(p);
    EXPECT_EQ(p.nFileMajorVersion, 6);
    EXPECT_EQ(p.nFileMinorVersion, 10);
    EXPECT_EQ(p.nCreatedWithProgamMajorVersion, 8);
    EXPECT_EQ(p.nCreatedWithProgamMinorVersion, 20);
    EXPECT_EQ(p.sCreatedWithProgram, "OSTRA2D");
    EXPECT_EQ(p.dtCreated, 45000.25);
}

// Each case damages one value in an otherwise good project and expects the whole read to be
// refused with -1.
TEST(OswMemberFiles, BadValuesAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        const char* file;
        // Counted from the start of the file, so it falls in the first record: node y lies at 4 +
        // 8 = 12.
        size_t offset;
        // For a text the piece is a single byte that hits the length, for example 81 in a field of
        // 80. The characters themselves stay untouched.
        Bytes piece;
    } cases[] = {
        {"node x NaN", "V100Node.BIN", 4, F64(nan)},
        {"node y infinity", "V100Node.BIN", 12, F64(-inf)},
        {"node x beyond the 6-byte real", "V100Node.BIN", 4, F64(1e39)},
        {"start node beyond 16 bits", "V100Mmbr.BIN", 4, I32(70000)},
        {"profile name longer than its field", "V100Mmbr.BIN", 20, Bytes{81}},
        {"section axis beyond 16 bits", "V610Sctn.BIN", 206, I32(-40000)},
        {"support kind beyond 16 bits", "V100Sprt.BIN", 8, I32(32768)},
        {"node count above capacity", "V100Spec.BIN", 1264, I32(151)},
        {"negative member count", "V100Spec.BIN", 1268, I32(-1)},
        {"load cases above capacity", "V100Spec.BIN", 1284, I32(10)},
        {"creation date NaN", "V100Spec.BIN", 0, F64(nan)},
        {"input limit beyond the 6-byte real", "V100Spec.BIN", 1388, F64(1e300)},
        {"header text too long", "V100Spec.BIN", 16, Bytes{200}},
        {"factor infinity", "V100Ldcm.BIN", 8, F64(inf)},
        {"field width NaN", "V220Mbld.BIN", 48, F64(nan)},
        {"member-load kind beyond 16 bits", "V220Mbld.BIN", 12, I32(1 << 20)},
        {"program name too long", "Version.BIN", 0, Bytes{21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, since Patch changes the files on disk and damage would
        // otherwise add up.
        SavedProject s;
        s.Patch(c.file, c.offset, c.piece);
        TConstruction back;
        EXPECT_EQ(s.Read(back), -1);
        // A failed read leaves an empty project, marked open; a bad version file leaves the model alone.
        EXPECT_EQ(back.CGetNum(ikNode), 0);
        EXPECT_EQ(back.CProjectIsOpen(), std::string(c.file) != "Version.BIN");
    }
}

// Unusable header settings are replaced by defaults and the read still succeeds, unlike the values
// that make a read fail.
TEST(OswMemberFiles, HeaderNormalisation)
{
    struct Case
    {
        const char* name;
        size_t offset;
        Bytes piece;
        // The saved steps are 0.5 and 0.25. A step of 1e-9 counts as zero and becomes 1.0 without
        // touching the other one.
        double gridX, gridY, eMod, specificMass;
        // A zero modulus resets the name to "Staal" along with the modulus but leaves the specific
        // mass at 500. A zero specific mass becomes 8000 and leaves the name alone.
        const char* material;
        // 0 to 10000 is accepted with both ends included; 10001 and -1 become 0.
        int startPage;
    } cases[] = {
        {"both grid steps 0", 1452, Concat3(F64(0), F64(0), {}), 1.0, 1.0, 11000000.0, 500, "Hout", 3},
        {"only y step 0", 1460, F64(1e-9), 0.5, 1.0, 11000000.0, 500, "Hout", 3},
        {"modulus 0", 1468, F64(0), 0.5, 0.25, 210000000.0, 500, "Staal", 3},
        {"specific mass 0", 1476, F64(0), 0.5, 0.25, 11000000.0, 8000, "Hout", 3},
        {"start page above 10000", 1300, I32(10001), 0.5, 0.25, 11000000.0, 500, "Hout", 0},
        {"start page below 0", 1300, I32(-1), 0.5, 0.25, 11000000.0, 500, "Hout", 0},
        {"start page 10000", 1300, I32(10000), 0.5, 0.25, 11000000.0, 500, "Hout", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedProject s;
        s.Patch("V100Spec.BIN", c.offset, c.piece);
        TConstruction back;
        ASSERT_EQ(s.Read(back), 0);
        TProbSpec p;
        back.CGetProbSpec(p);
        EXPECT_EQ(p.dGridXStep, c.gridX);
        EXPECT_EQ(p.dGridYStep, c.gridY);
        EXPECT_EQ(p.dDefaultMaterialEMod, c.eMod);
        EXPECT_EQ(p.dDefaultMaterialSpecificMass, c.specificMass);
        EXPECT_EQ(p.sDefaultMaterialName, c.material);
        EXPECT_EQ(p.nStartPageNr, c.startPage);
    }
}

TEST(OswMemberFiles, RecordNumbersOutsideTheCountChangeNothing)
{
    SavedProject s;
    Bytes nodes = s.bytes("V100Node.BIN");
    // One record is 20 bytes. The header still promises 3 nodes, so nodes 2 and 3 have no record
    // of their own.
    nodes.resize(20); // only node 1 remains
    // Just below and just above the valid range 1 to 3. The value 99 would show up if such a
    // record were stored in a neighbouring node.
    for (int nr : {0, 4}) {
        Put32(nodes, nr);
        PutF64(nodes, 99.0);
        PutF64(nodes, 99.0);
    }
    WriteAll(s.file("V100Node.BIN"), nodes);
    TConstruction back;
    ASSERT_EQ(s.Read(back), 0);
    // The count comes from the header, not from the number of records found.
    EXPECT_EQ(back.CGetNum(ikNode), 3);
    EXPECT_EQ(back.CGetNodeX(2), 0.0);
    EXPECT_EQ(back.CGetNodeX(3), 0.0);
    EXPECT_EQ(back.CGetNodeY(3), 0.0);
}

TEST(OswMemberFiles, LoadNameNumbersOutsideTheCountChangeNothing)
{
    // The fixture has 2 load cases and 3 combinations: records 0-1 name the cases, 2-4 the combinations.
    struct Case
    {
        const char* name;
        size_t record;
        int32_t nr;
        // Combination k is load number 9 + k, so the record of combination 1 leaves number 10
        // empty and that of combination 3 leaves number 12 empty.
        int emptied; // load number whose name the moved record carried
    } cases[] = {
        {"case 3 of 2", 0, 3, 1},
        {"case 0", 1, 0, 2},
        {"case above 18", 0, 20, 1},
        {"case below 1", 1, -3, 2},
        {"combination 4 of 3", 2, 4, 10},
        {"combination 0", 4, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedProject s;
        // A record is 92 bytes, and the 4 skips the type so that the number is overwritten.
        s.Patch("V100Ldnm.BIN", c.record * 92 + 4, I32(c.nr));
        TConstruction back;
        ASSERT_EQ(s.Read(back), 0);
        // Goes through all load numbers, because a wrong number could land in the other group:
        // combination 0 would become 9, the place of a load case.
        for (int n = 1; n <= kMaxLoadNumbers; ++n)
            EXPECT_EQ(back.CGetLoadingName(n), n == c.emptied ? "" : s.model.CGetLoadingName(n)) << "load " << n;
    }
}

// A missing or damaged print list and missing diagram flags do not fail the read; defaults take
// their place.
TEST(OswMemberFiles, PrintListAndDiagramFlagsFallBack)
{
    {
        SavedProject s;
        std::filesystem::remove(s.file("V100PLst.BIN"));
        std::filesystem::remove(s.file("V100MDrw.BIN"));
        TConstruction back;
        // Cleared first, so the true values below can only come from the fallback, which switches
        // the diagrams on.
        gabDrawMemberDiagram.fill(false);
        ASSERT_EQ(s.Read(back), 0);
        EXPECT_TRUE(gabDrawMemberDiagram[1]);
        EXPECT_TRUE(gabDrawMemberDiagram[2]);
        TPrintList expected;
        expected.DefaultSetting(2, 3);
        EXPECT_EQ(back.GetPrintList()->GetCount(), expected.GetCount());
    }
    {
        SavedProject s;
        // Offset 28 is the kind of the second item. The first item is still valid, yet the whole
        // list is replaced, not just the bad entry.
        s.Patch("V100PLst.BIN", 28, Bytes{19}); // no such list kind
        TConstruction back;
        ASSERT_EQ(s.Read(back), 0);
        TPrintList expected;
        expected.DefaultSetting(2, 3);
        // Must hold before item 0 is used below.
        ASSERT_EQ(back.GetPrintList()->GetCount(), expected.GetCount());
        EXPECT_EQ(back.GetPrintList()->GetItem(0)->PrintSelection, expected.GetItem(0)->PrintSelection);
    }
}

// The file version chooses the layout: version 1 has old sections and old member loads, version 2
// old sections only, and version 3 and up the current form of both.
TEST(OswMemberFiles, OlderLayoutsByFileVersion)
{
    auto versionFile = [](int major) {
        Bytes v = Field("OSTRA2D", 20);
        Pad(v, 3);
        for (int x : {major, 0, 2, 0})
            Put32(v, x);
        return v;
    };
    // 4 + 4 * 8 + 81 + 3 = 120 bytes. Specific mass, material name and axis are not in this
    // layout, so they must read back as 0, empty and 0.
    Bytes oldSection = I32(1);
    for (double v : {2.1e8, 0.004, 2e-5, 3e-4})
        PutF64(oldSection, v);
    PutField(oldSection, "Oud profiel", 80);
    Pad(oldSection, 3);
    ASSERT_EQ(oldSection.size(), 120u);
    Bytes oldLoads;
    // 16 + 4 * 8 = 48 bytes per load, without field width, its flag or a standard load name.
    for (int nr = 1; nr <= 2; ++nr) {
        for (int v : {nr, 2, nr, 9})
            Put32(oldLoads, v);
        for (double v : {0.25, -3.0, 0.75, -4.0})
            PutF64(oldLoads, v);
    }
    ASSERT_EQ(oldLoads.size(), 96u);

    struct Case
    {
        int major;
        bool oldSections, oldLoads;
    } cases[] = {{1, true, true}, {2, true, false}, {3, false, false}, {6, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        SavedProject s;
        // The rest of the project keeps its current layout; the version number alone steers the
        // reader.
        WriteAll(s.file("Version.BIN"), versionFile(c.major));
        // Only the layout the version asks for is present.
        if (c.oldSections) {
            std::filesystem::remove(s.file("V610Sctn.BIN"));
            WriteAll(s.file("V100Sctn.BIN"), oldSection);
        }
        if (c.oldLoads) {
            std::filesystem::remove(s.file("V220Mbld.BIN"));
            WriteAll(s.file("V100Mbld.BIN"), oldLoads);
        }
        TConstruction back;
        ASSERT_EQ(s.Read(back), 0);
        if (c.oldSections) {
            EXPECT_EQ(back.CGetSectionName(1), "Oud profiel");
            EXPECT_EQ(back.CGetSectionE(1), 2.1e8);
            EXPECT_EQ(back.CGetSectionSM(1), 0.0);
            EXPECT_EQ(back.CGetSectionMaterialName(1), "");
            EXPECT_EQ(back.CGetSectionAxis(1), 0);
        } else {
            EXPECT_EQ(back.CGetSectionName(1), "Balk");
        }
        if (c.oldLoads) {
            EXPECT_EQ(back.CGetMemberLoadType(2), 9);
            EXPECT_EQ(back.CGetMemberLoadValue2(2), -4.0);
            // A field width that is not in the file becomes 1.0, not 0, with its use switched off.
            EXPECT_EQ(back.CGetMemberLoadFieldWidth(1), 1.0);
            EXPECT_FALSE(back.CGetMemberLoadUsesFieldWidth(1));
            EXPECT_EQ(back.CGetMemberLoadStandardLoadName(1), "");
        } else {
            EXPECT_EQ(back.CGetMemberLoadStandardLoadName(1), "Dakbelasting");
        }
        TProbSpec p;
        back.CGetProbSpec(p);
        EXPECT_EQ(p.nFileMajorVersion, c.major);
        EXPECT_EQ(p.nCreatedWithProgamMajorVersion, 2);
    }
}

TEST(OswMemberFiles, NewerFormatKeepsTheModel)
{
    SavedProject s;
    // Offset 24 holds the major file version, and 7 is one above the newest that is accepted.
    s.Patch("Version.BIN", 24, I32(7));
    TConstruction previous;
    BuildFullModel(previous);
    previous.CSetProjectIsOpen(true);
    // Built separately, because comparing previous with itself could not show a change.
    TConstruction reference;
    BuildFullModel(reference);
    // The version has to be checked before the model is cleared, or the user's open project would
    // be lost on this refusal.
    EXPECT_EQ(s.Read(previous), -11);
    ExpectSameModel(reference, previous);
    EXPECT_TRUE(previous.CProjectIsOpen());
}

TEST(OswMemberFiles, MissingFilesAndUninitialisedObjects)
{
    SavedProject s;
    std::filesystem::remove(s.file("V610Sctn.BIN"));
    TConstruction back;
    // A missing required file has its own result, -10, and the model ends up empty instead of
    // partly filled.
    EXPECT_EQ(s.Read(back), -10);
    EXPECT_EQ(back.CGetNum(ikNode), 0);

    TStoreAll store;
    TConstruction c;
    // Without Init there is no folder to work in; both directions return -9, and so does a single
    // store object used on its own.
    EXPECT_EQ(store.PutData(c), -9);
    EXPECT_EQ(store.GetData(c), -9);
    TStoreNode node;
    EXPECT_EQ(node.GetData(c), -9);
}

TEST(OswMemberFiles, SavingStampsDatesAndUsers)
{
    ScratchFolder dir;
    TConstruction c;
    BuildFullModel(c);
    TProbSpec p;
    c.CGetProbSpec(p);
    // A zero date and empty names count as not yet set, so saving must fill them in.
    p.dtCreated = 0;
    p.sUserCreated = "";
    p.sUserChanged = "";
    c.CSetProbSpec(p);
    TStoreAll store;
    store.Init(dir.str());
    ASSERT_EQ(store.PutData(c), 0);
    // Read from the same model that was saved: PutData puts the stamped values into the model as
    // well as into the files.
    c.CGetProbSpec(p);
    EXPECT_NEAR(p.dtCreated, osw_files::NowAsDays(), 0.01);
    // Exact equality requires that both dates come from one reading of the clock.
    EXPECT_EQ(p.dtCreated, p.dtChanged);
    EXPECT_EQ(p.sUserCreated, osw_files::CurrentUserName());
    EXPECT_EQ(p.sUserChanged, osw_files::CurrentUserName());
    EXPECT_EQ(p.nFileMajorVersion, 6);

    // Saving again keeps the creation date and the users.
    p.dtCreated = 40000.5;
    p.sUserChanged = "iemand";
    c.CSetProbSpec(p);
    ASSERT_EQ(store.PutData(c), 0);
    c.CGetProbSpec(p);
    EXPECT_EQ(p.dtCreated, 40000.5);
    EXPECT_EQ(p.sUserChanged, "iemand");
}

TEST(OswMemberFiles, CleanUpRemovesOnlyMemberFiles)
{
    SavedProject s;
    WriteText(s.file("other.txt"), "x");
    // An older layout that the store does not write itself, but which the clean-up must remove as
    // well.
    WriteText(s.file("V100Sctn.BIN"), "");
    s.store.CleanUp();
    EXPECT_EQ(FileNames(s.dir.str()), std::vector<std::string>{"other.txt"});
}
