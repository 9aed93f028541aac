// Tests of the library modules: file handling, the profile lookups and the numbering pass, and
// the material and standard-loading libraries, on files in a private base folder.
#include "model/FakeMessages.h"
#include "model/FrameBuilder.h"
#include "model/OswCalculate.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "tables/libraries/TMaterialDataModule.h"
#include "tables/libraries/TProfileDataModule.h"
#include "tables/libraries/TStandardLoadingDataModule.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

const QString kResources = QStringLiteral(OSTRA_SOURCE_DIR "/resources/library/");

// A private base folder, scripted message boxes (answered Yes unless queued) and all user rights.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedBase = gsBasisDirectory;
        savedRights = gUserRights;
        gsBasisDirectory = dir.path().toStdString();
        gUserRights = 0xFFFF;
    }
    void TearDown() override
    {
        gsBasisDirectory = savedBase;
        gUserRights = savedRights;
    }
    void install(const QString& name) { ASSERT_TRUE(QFile::copy(kResources + name, dir.filePath(name))); }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList shown(unsigned flags)
    {
        QStringList out;
        for (const auto& r : boxes.Shown())
            if (r.flags == flags)
                out << QString::fromStdString(r.text);
        return out;
    }
    QStringList questions() { return shown(platform::kMbYesNo | platform::kMbIconQuestion); }
    QStringList errors() { return shown(platform::kMbIconError); }

    QTemporaryDir dir;
    std::string savedBase;
    TUserRights savedRights = 0;
    platform::TScriptedMessageBoxes boxes;
};

// A small profile library written through the module itself.
class ProfileLibraryTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(lib.LibExists());
        ASSERT_TRUE(lib.LibOpen());
        add("IPE 300", "IPE 300", 53.8e-4, 8356e-8, 557e-6);
        add("HE 300 A", "HE 300 A", 112.5e-4, 18260e-8, 1260e-6);
        add("ABCDEF 1234 XY", "long key", 1e-3, 2e-6, 3e-5);
        add("ABCDEF 1234", "short", 4e-3, 5e-6, 6e-5);
        c.CFrameInit();
    }
    void TearDown() override
    {
        lib.LibClose();
        LibraryTest::TearDown();
    }
    void add(const char* name, const char* desc, double a, double i, double w)
    {
        auto& ds = lib.ProfileClientDataSet();
        ds.append();
        ds.setValue(u"Name", TProfileDataModule::EnCode(name));
        ds.setValue(u"Description", QString::fromLatin1(desc));
        ds.setValue(u"A", a);
        ds.setValue(u"Ixx", i);
        ds.setValue(u"Wxx", w);
        ds.post();
    }
    void addSection(const char* name, double a)
    {
        const int n = c.CSetNum(ikSection, c.CGetNum(ikSection) + 1);
        c.CSetSectionName(n, name);
        c.CSetSectionE(n, 7e7);
        c.CSetSectionA(n, a);
        c.CSetSectionI(n, a * 2);
        c.CSetSectionW(n, a * 3);
    }
    int addMember(int section, const char* profile)
    {
        const int m = c.CSetNum(ikMember, c.CGetNum(ikMember) + 1);
        c.CSetMemberProfileNr(m, section);
        c.CSetMemberProfileName(m, profile);
        return m;
    }
    // Everything a pass may touch, to compare before and after.
    std::vector<std::string> snapshot()
    {
        std::vector<std::string> s{std::to_string(c.CGetNum(ikSection))};
        for (int i = 1; i <= c.CGetNum(ikSection); ++i)
            s.push_back(c.CGetSectionName(i) + "|" + std::to_string(c.CGetSectionA(i)) + "|" +
                        std::to_string(c.CGetSectionE(i)));
        for (int m = 1; m <= c.CGetNum(ikMember); ++m)
            s.push_back(std::to_string(c.CGetMemberProfileNr(m)) + "|" + c.CGetMemberProfileName(m));
        return s;
    }

    TProfileDataModule lib;
    TConstruction c;
};

}  // namespace

TEST_F(LibraryTest, MissingFileAnsweredNoLeavesNoFile)
{
    TProfileDataModule lib;
    boxes.Answer(platform::kIdNo);
    EXPECT_FALSE(lib.LibExists());
    ASSERT_EQ(questions().size(), 1);
    EXPECT_EQ(questions()[0], QStringLiteral("Profielenbestand niet in \"%1\" gevonden. Wilt u daar een nieuw "
                                           "profielenbestand maken ?")
                                .arg(dir.path()));
    EXPECT_FALSE(QFile::exists(dir.filePath("OswPrNL.xml")));
    EXPECT_FALSE(lib.LibOpen());
    EXPECT_FALSE(lib.LibIsOpen());
}

TEST_F(LibraryTest, MissingFileAnsweredYesCreatesAnEmptyClosedLibrary)
{
    TProfileDataModule lib;
    EXPECT_TRUE(lib.LibExists());
    EXPECT_FALSE(lib.LibIsOpen());
    TProfile p;
    EXPECT_THROW(lib.GetProfile(std::string("IPE 300"), p), EProfileLibError);
    try {
        lib.GetProfile(std::string("IPE 300"), p);
    } catch (const EProfileLibError& e) {
        EXPECT_STREQ(e.what(), "Profile lib is not open");
    }
    ASSERT_TRUE(lib.LibOpen());
    EXPECT_EQ(lib.GetCount(), 0);
    QStringList names;
    for (const auto& f : lib.ProfileClientDataSet().fieldDefs())
        names << f.name;
    EXPECT_EQ(names, (QStringList{"Name", "Description", "IDMaterial", "A", "Ixx", "Wxx"}));
    EXPECT_EQ(gpProfileLibrary, &lib);
    lib.LibClose();
    EXPECT_EQ(gpProfileLibrary, nullptr);
}

TEST_F(LibraryTest, FailedCreateIsAFailure)
{
    gsBasisDirectory = dir.filePath("no/such/folder").toStdString();
    TMaterialDataModule lib;
    EXPECT_FALSE(lib.LibExists());
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(questions().value(0).startsWith("Materialenbestand niet in \""));
}

TEST_F(LibraryTest, DamagedFilesAreRefusedWithAMessage)
{
    writeFile("OswPrNL.xml", "<?xml version=\"1.0\"?><workbook><row/></workbook>");
    writeFile("OswMtNL.xml", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Name\" fieldtype=\"string\"/>");
    writeFile("OswLdNL.xml", QByteArray("\0\1\2\3", 4));
    TProfileDataModule profiles;
    TMaterialDataModule materials;
    TStandardLoadingDataModule loadings;
    EXPECT_TRUE(profiles.LibExists());
    EXPECT_FALSE(profiles.LibOpen());
    EXPECT_FALSE(materials.LibOpen());
    EXPECT_FALSE(loadings.LibOpen());
    EXPECT_FALSE(profiles.LibIsOpen() || materials.LibIsOpen() || loadings.LibIsOpen());
    ASSERT_EQ(errors().size(), 3);
    EXPECT_TRUE(errors()[0].contains("OswPrNL.xml") && errors()[0].contains("workbook")) << errors()[0].toStdString();
    EXPECT_TRUE(errors()[1].startsWith("Materialenbestand"));
    EXPECT_TRUE(errors()[2].startsWith("Belastingenbestand"));
    EXPECT_EQ(gpProfileLibrary, nullptr);
}

TEST_F(LibraryTest, DefaultLibrariesOpenWithTheirValues)
{
    install("OswPrNL.xml");
    install("OswMtNL.xml");
    install("OswLdNL.xml");
    TProfileDataModule profiles;
    TMaterialDataModule materials;
    TStandardLoadingDataModule loadings;
    ASSERT_TRUE(profiles.LibExists() && profiles.LibOpen());
    ASSERT_TRUE(materials.LibExists() && materials.LibOpen());
    ASSERT_TRUE(loadings.LibExists() && loadings.LibOpen());
    EXPECT_TRUE(questions().isEmpty());

    TProfile p;
    ASSERT_TRUE(profiles.GetProfile(std::string("IPE 300"), p));
    EXPECT_EQ(p.sName, "IPE    300");
    EXPECT_EQ(p.sDescription, "IPE 300");
    EXPECT_NEAR(p.dA * 1e4, 53.8, 0.05);      // cm2
    EXPECT_NEAR(p.dIxx * 1e8, 8356, 0.5);     // cm4
    EXPECT_NEAR(p.dWxx * 1e6, 557.1, 0.05);   // cm3
    for (const char* n : {"HE 300 A", "HE 300 AA", "IPE A 300", "UPN 200", "TRON 139x10", "TCAR 100x5"})
        EXPECT_TRUE(profiles.GetProfile(std::string(n), p)) << n;

    ASSERT_TRUE(materials.MaterialClientDataSet().findKey("Staal"));
    EXPECT_EQ(materials.MaterialName(), "Staal");
    EXPECT_EQ(materials.MaterialE(), 210000000.0);
    EXPECT_EQ(materials.MaterialSM(), 8000.0);
    EXPECT_TRUE(materials.MaterialClientDataSet().findKey("Beton C30/37"));
    EXPECT_TRUE(materials.MaterialClientDataSet().findKey("Hout C24"));

    auto& ld = loadings.StandardLoadingClientDataSet();
    ASSERT_GT(loadings.Count(), 0);
    for (ld.first(); !ld.eof(); ld.next()) {
        EXPECT_GE(loadings.LoadType(), 1);
        EXPECT_LE(loadings.LoadType(), 11);
        EXPECT_NE(loadings.LoadValue(), 0.0);
    }
}

TEST_F(LibraryTest, DefaultLibrariesAreLeftUntouchedWhenUnchanged)
{
    install("OswPrNL.xml");
    QFile f(dir.filePath("OswPrNL.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    {
        TProfileDataModule profiles;
        ASSERT_TRUE(profiles.LibOpen());
        TProfile p;
        profiles.GetProfile(std::string("IPE 300"), p);
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(ProfileLibraryTest, LookupsByKeyMoveTheCurrentRecordOnlyWhenFound)
{
    TProfile p;
    for (const char* n : {"IPE 300", "ipe300", " I P E 3 0 0 ", "IPE 300 "}) {
        ASSERT_TRUE(lib.GetProfile(std::string(n), p)) << n;
        EXPECT_EQ(p.dA, 53.8e-4);
    }
    EXPECT_EQ(lib.ProfileName(), "IPE    300");
    EXPECT_FALSE(lib.GetProfile(std::string("IPE 301"), p));
    EXPECT_FALSE(lib.GetProfile(std::string(""), p));
    EXPECT_EQ(lib.ProfileName(), "IPE    300");  // not moved
    EXPECT_EQ(p.dA, 53.8e-4);                    // not filled
}

TEST_F(ProfileLibraryTest, BufferIsWrittenBeforeAMoveOnlyWithTheEditRight)
{
    TProfile p;
    auto& ds = lib.ProfileClientDataSet();
    ASSERT_TRUE(lib.GetProfile(std::string("HE 300 A"), p));
    gUserRights = WithUserRight(0xFFFF, urEditProfiles, false);
    lib.SetProfileDescription("edited");
    lib.SetChanged(true);
    ASSERT_TRUE(lib.GetProfile(std::string("IPE 300"), p));
    EXPECT_TRUE(lib.Changed());
    ds.findKey(TProfileDataModule::EnCode("HE 300 A"));
    EXPECT_EQ(ds.asString(u"Description"), "HE 300 A");

    gUserRights = 0xFFFF;
    lib.SetProfileDescription("edited");
    lib.SetChanged(true);
    EXPECT_FALSE(lib.GetProfile(std::string("nothing"), p));  // a failed search writes too
    EXPECT_FALSE(lib.Changed());
    ds.findKey(TProfileDataModule::EnCode("HE 300 A"));
    EXPECT_EQ(ds.asString(u"Description"), "edited");
}

TEST_F(ProfileLibraryTest, PassLendsLibraryProfilesAndRestoreUndoesItExactly)
{
    addSection("Eigen 1", 0.01);
    addSection("Eigen 2", 0.02);
    addSection("IPE 300", 0.03);  // the project's own section of that name is never reused
    const int own = addMember(2, "");
    const int ipe = addMember(0, "IPE 300");
    const int ipe2 = addMember(0, "ipe300");
    const int hea = addMember(0, "HE 300 A");
    const int negative = addMember(-1, "IPE 300");
    const auto before = snapshot();

    ASSERT_TRUE(lib.GenerateProfileNrs(c, true));
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(lib.mnOldNumSections, 3);
    EXPECT_EQ(c.CGetNum(ikSection), 5);
    EXPECT_EQ(c.CGetMemberProfileNr(own), 2);
    EXPECT_EQ(c.CGetMemberProfileNr(ipe), 4);
    EXPECT_EQ(c.CGetMemberProfileNr(ipe2), 4);
    EXPECT_EQ(c.CGetMemberProfileNr(hea), 5);
    EXPECT_EQ(c.CGetMemberProfileNr(negative), -1);
    EXPECT_EQ(c.CGetSectionName(4), "IPE 300");
    EXPECT_EQ(c.CGetSectionName(5), "HE 300A");
    EXPECT_EQ(c.CGetSectionE(4), c.GetDefaultMaterialEMod());
    EXPECT_NEAR(c.CGetSectionA(4), 53.8e-4, 1e-12);
    EXPECT_NEAR(c.CGetSectionI(4), 8356e-8, 1e-14);
    EXPECT_NEAR(c.CGetSectionW(4), 557e-6, 1e-12);
    EXPECT_NEAR(c.CGetMemberA(ipe) * 1e4, 53.8, 1e-6);   // cm2, what the calculation uses
    EXPECT_NEAR(c.CGetMemberI(ipe) * 1e8, 8356, 1e-4);   // cm4

    lib.RestoreMPr(c);
    auto after = before;
    after.back() = "0|IPE 300";  // a negative number becomes 0
    EXPECT_EQ(snapshot(), after);

    // Outside a pass the member reads the library directly.
    EXPECT_NEAR(c.CGetMemberA(ipe) * 1e4, 53.8, 1e-6);
}

TEST_F(ProfileLibraryTest, WithoutRePointingMembersKeepTheirNumbers)
{
    const int m = addMember(0, "IPE 300");
    ASSERT_TRUE(lib.GenerateProfileNrs(c, false));
    EXPECT_EQ(c.CGetNum(ikSection), 1);
    EXPECT_EQ(c.CGetMemberProfileNr(m), 0);
    lib.RestoreMPr(c);
    EXPECT_EQ(c.CGetNum(ikSection), 0);
}

TEST_F(ProfileLibraryTest, FailedPassesReportAndRestoreExactly)
{
    struct Case {
        const char* label;
        int ownSections;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"not in library", 1, "IPE 999", "Profiel niet in bestand gevonden bij staaf 2: \"IPE 999\"."},
        {"blank name", 1, "  ", "Profiel niet in bestand gevonden bij staaf 2: \"  \"."},
        {"section table full", 60, "HE 300 A",
         "Profieltabel van het project is vol (maximaal 60 profielen) bij staaf 2: \"HE 300 A\"."},
    };
    for (const Case& k : cases) {
        c.CFrameInit();
        boxes.Clear();
        for (int i = 0; i < k.ownSections; ++i)
            addSection("Eigen", 0.01);
        if (k.ownSections < 60)
            addMember(0, "IPE 300");  // appended before the failure
        else
            addMember(1, "");
        addMember(0, k.name);
        addMember(0, "IPE 300");
        const auto before = snapshot();
        EXPECT_FALSE(lib.GenerateProfileNrs(c, true)) << k.label;
        ASSERT_EQ(errors().size(), 1) << k.label;
        EXPECT_EQ(errors()[0], QString::fromUtf8(k.message)) << k.label;
        lib.RestoreMPr(c);
        EXPECT_EQ(snapshot(), before) << k.label;
    }
}

TEST_F(ProfileLibraryTest, OneKeyRuleInsideAndOutsideAPass)
{
    // All 12 key characters count, so the same name finds the same profile again in a pass.
    const int a = addMember(0, "ABCDEF 1234 XY");
    const int b = addMember(0, "abcdef1234xy");
    ASSERT_TRUE(lib.GenerateProfileNrs(c, true));
    EXPECT_EQ(c.CGetNum(ikSection), 1);
    EXPECT_EQ(c.CGetSectionName(1), "ABCDEF 1234XY");
    EXPECT_EQ(c.CGetMemberProfileNr(a), 1);
    EXPECT_EQ(c.CGetMemberProfileNr(b), 1);
    EXPECT_NEAR(c.CGetSectionA(1), 1e-3, 1e-12);  // 6-byte real
    lib.RestoreMPr(c);

    // A name longer than 12 characters gives the same profile in a pass as outside it.
    c.CFrameInit();
    const int m = addMember(0, "ABCDEF GH 1234");
    TProfile p;
    ASSERT_TRUE(lib.GetProfile(std::string("ABCDEF GH 1234"), p));
    EXPECT_EQ(p.dA, 4e-3);
    ASSERT_TRUE(lib.GenerateProfileNrs(c, true));
    EXPECT_NEAR(c.CGetSectionA(c.CGetMemberProfileNr(m)), 4e-3, 1e-12);
    lib.RestoreMPr(c);
}

TEST_F(ProfileLibraryTest, PassNeedsAnOpenLibrary)
{
    addSection("Eigen", 0.01);
    addMember(0, "IPE 300");
    lib.LibClose();
    EXPECT_THROW(lib.GenerateProfileNrs(c, true), EProfileLibError);
    EXPECT_EQ(lib.mnOldNumSections, 1);
    lib.RestoreMPr(c);
    EXPECT_EQ(c.CGetNum(ikSection), 1);
}

TEST_F(ProfileLibraryTest, EditsReachTheFileWhenTheLibraryCloses)
{
    add("UNP 200", "new", 32.2e-4, 1910e-8, 191e-6);
    lib.LibClose();
    ASSERT_TRUE(lib.LibOpen());
    EXPECT_EQ(lib.GetCount(), 5);
    TProfile p;
    EXPECT_TRUE(lib.GetProfile(std::string("unp200"), p));
    EXPECT_EQ(p.dIxx, 1910e-8);
}

TEST_F(LibraryTest, MaterialAndLoadingNamesAreMatchedAsTyped)
{
    TMaterialDataModule materials;
    ASSERT_TRUE(materials.LibExists() && materials.LibOpen());
    auto& ds = materials.MaterialClientDataSet();
    for (const char* n : {"Staal", "Beton C20/25", "Hout met een heel erg lange naam van meer dan dertig tekens"}) {
        ds.append();
        ds.setValue(u"Name", QString::fromUtf8(n));
        ds.setValue(u"EModulus", 1.0);
        ds.post();
    }
    EXPECT_TRUE(ds.findKey("Staal "));
    EXPECT_EQ(materials.MaterialName(), "Staal");
    EXPECT_EQ(ds.asInteger(u"ID"), 1);
    EXPECT_FALSE(ds.findKey("staal"));
    EXPECT_TRUE(ds.findKey("Hout met een heel erg lange na"));
    EXPECT_EQ(ds.asInteger(u"ID"), 3);

    TStandardLoadingDataModule loadings;
    ASSERT_TRUE(loadings.LibExists() && loadings.LibOpen());
    auto& ld = loadings.StandardLoadingClientDataSet();
    ld.append();
    ld.setValue(u"Name", QString(100, u'x'));
    ld.setValue(u"LoadType", 12);
    ld.setValue(u"UsesFieldWidth", true);
    ld.post();
    EXPECT_TRUE(ld.findKey(QString(80, u'x')));
    EXPECT_EQ(loadings.LoadType(), 12);
    EXPECT_TRUE(loadings.UsesFieldWidth());
    EXPECT_EQ(TStandardLoadingDataModule::LoadTypeText(loadings.LoadType()), "Onbekend");
    EXPECT_EQ(TStandardLoadingDataModule::LoadTypeText(1), "Tz");
    EXPECT_EQ(TStandardLoadingDataModule::LoadTypeText(11), "qyG/xG");
    EXPECT_EQ(TStandardLoadingDataModule::LoadTypeText(0), "Onbekend");
}

TEST_F(LibraryTest, MemberWithALibraryProfileCalculatesWithItsSection)
{
    install("OswPrNL.xml");
    TProfileDataModule profiles;
    ASSERT_TRUE(profiles.LibOpen());
    TProfile ipe;
    ASSERT_TRUE(profiles.GetProfile(std::string("IPE 300"), ipe));
    EXPECT_NEAR(ipe.dA * 1e4, 53.8, 0.05);   // cm2
    EXPECT_NEAR(ipe.dIxx * 1e8, 8356, 0.5);  // cm4

    // A cantilever of 6 m with tip loads along and across it.
    constexpr double L = 6.0, Px = 100.0, Py = -20.0;
    TFrameBuilder f;
    f.Node(0, 0);
    f.Node(L, 0);
    const int m = f.Member(1, 2, 1, 0);
    f.c.CSetMemberProfileName(m, "IPE 300");
    f.Support(1, 4);
    f.Cases(1);
    f.NodeLoad(1, 2, 1, Px);
    f.NodeLoad(1, 2, 2, Py);
    TRecordingMessages msg;
    Calculate(f.c, msg);
    ASSERT_TRUE(f.c.CGetProjectCalculated()) << (msg.errorBoxes.empty() ? "" : msg.errorBoxes[0]);

    const double E = f.c.GetDefaultMaterialEMod();
    EXPECT_NEAR(f.c.CGetDisplacement(1, 4), Px * L / (E * ipe.dA), 1e-9 * Px * L / (E * ipe.dA));
    EXPECT_NEAR(f.c.CGetDisplacement(1, 5), Py * L * L * L / (3 * E * ipe.dIxx),
                1e-9 * std::fabs(Py * L * L * L / (3 * E * ipe.dIxx)));
    // The pass is over: the project has no sections and the member names its library profile.
    EXPECT_EQ(f.c.CGetNum(ikSection), 0);
    EXPECT_EQ(f.c.CGetMemberProfileNr(m), 0);
    EXPECT_EQ(f.c.CGetMemberProfileName(m), "IPE 300");
}
