// Tests of the library's globals, company data and program settings against the registry.
#include "library/TKvCompanyData.h"
#include "library/TKvGlobals.h"
#include "library/TKvProgramSettings.h"
#include "library/TKvRegistry.h"
#include "library/base/KvStrings.h"
#include "platform/core/ConfigDir.h"

#include <gtest/gtest.h>

#include <cstdio>

using platform::RegRoot;

namespace {

// Empty registry files for each test; the machine root is writable only while setting up.
class KvRegistryTest : public ::testing::Test {
protected:
    // Both files are deleted before each test, so no key from an earlier one is seen. Deleting a
    // file that does not exist just fails, and that result is ignored.
    void SetUp() override
    {
        for (const std::string& f : {platform::currentUserFile(), platform::localMachineFile()})
            std::remove(f.c_str());
    }
    // A failed ASSERT in Put or PutInt returns before the machine root is closed again, so it is
    // closed here as well.
    void TearDown() override { platform::setMachineRootWritable(false); }

    // The key is created if it is missing. The ASSERT leaves only this helper, so the calling test
    // goes on after a failure.
    static void Put(RegRoot root, const char* key, const char* name, const std::string& value)
    {
        platform::setMachineRootWritable(true);
        TKvRegistry reg(root);
        ASSERT_TRUE(reg.openKey(key, true));
        reg.writeString(name, value);
        platform::setMachineRootWritable(false);
    }
    static void PutInt(RegRoot root, const char* key, const char* name, int value)
    {
        platform::setMachineRootWritable(true);
        TKvRegistry reg(root);
        ASSERT_TRUE(reg.openKey(key, true));
        reg.writeInteger(name, value);
        platform::setMachineRootWritable(false);
    }
    // The two fallback texts tell a missing key from a key without a text under that name. Opening
    // read-only keeps the check from creating the key it looks for.
    static std::string Get(RegRoot root, const char* key, const char* name)
    {
        TKvRegistry reg(root);
        return reg.openKeyReadOnly(key) ? reg.ReadString(name, "<none>") : "<no key>";
    }
};

}  // namespace

TEST_F(KvRegistryTest, RegistryReadersGiveDefaults)
{
    PutInt(RegRoot::CurrentUser, "Software\\Brevant\\Test", "Number", 3);
    // Without an argument the registry object works on the current user's root, where the number
    // was just put.
    TKvRegistry reg;
    ASSERT_TRUE(reg.openKeyReadOnly("Software\\Brevant\\Test"));
    EXPECT_EQ(reg.ReadInteger("Number", 9), 3);
    EXPECT_EQ(reg.ReadInteger("Missing", 9), 9);
    // A number other than 0 reads as true.
    EXPECT_TRUE(reg.ReadBool("Number", false));
    EXPECT_FALSE(reg.ReadBool("Missing", false));
    EXPECT_EQ(reg.ReadString("Number", "def"), "def");  // a number is no text
}

TEST_F(KvRegistryTest, GlobalsWithoutKeys)
{
    {
        // The inner block ends the object's life before the registry is checked, because its
        // destructor is what writes. With no folder known, the file name is left with just a slash
        // before it, and GetCommonFilesDir does not touch its argument.
        TKvGlobals globals;
        EXPECT_EQ(globals.IniFileName(), "/CompanyData.set");
        EXPECT_FALSE(globals.ReadFromClientRegistry());
        std::string folder = "unchanged";
        globals.GetCommonFilesDir(folder);
        EXPECT_EQ(folder, "unchanged");
    }
    // At exit the machine-wide key cannot be created: nothing is written anywhere.
    EXPECT_EQ(Get(RegRoot::LocalMachine, kvkeys::kCompanyData, kvkeys::kIniFileName), "<no key>");
    EXPECT_EQ(Get(RegRoot::CurrentUser, kvkeys::kCompanyData, kvkeys::kIniFileName), "<no key>");
}

TEST_F(KvRegistryTest, GlobalsReadCommonFilesFolder)
{
    Put(RegRoot::LocalMachine, kvkeys::kPath, kvkeys::kLastRootFolder, "/opt/brevant");
    TKvGlobals globals;
    std::string folder;
    globals.GetCommonFilesDir(folder);
    EXPECT_EQ(folder, "/opt/brevant/Common Files");
    EXPECT_EQ(globals.IniFileName(), "/opt/brevant/Common Files/CompanyData.set");
}

TEST_F(KvRegistryTest, GlobalsFromTheCurrentUsersKey)
{
    // This flag in the machine-wide key sends the object to the current user's key for the file
    // name, which it gives without the blanks around it.
    PutInt(RegRoot::LocalMachine, kvkeys::kCompanyData, kvkeys::kReadFromClientRegistry, 1);
    Put(RegRoot::CurrentUser, kvkeys::kCompanyData, kvkeys::kIniFileName, "  /home/u/bedrijf.set  ");
    {
        TKvGlobals globals;
        EXPECT_TRUE(globals.ReadFromClientRegistry());
        EXPECT_EQ(globals.IniFileName(), "/home/u/bedrijf.set");
        // This must come before the closing brace: the destructor writes there and needs the
        // machine root open.
        platform::setMachineRootWritable(true);  // an installer-like run that may write it
    }
    EXPECT_EQ(Get(RegRoot::CurrentUser, kvkeys::kCompanyData, kvkeys::kIniFileName), "/home/u/bedrijf.set");
    // The flag must survive the write at exit, or the next start would look in the machine-wide
    // key again.
    TKvRegistry machine(RegRoot::LocalMachine);
    ASSERT_TRUE(machine.openKeyReadOnly(kvkeys::kCompanyData));
    EXPECT_EQ(machine.ReadInteger(kvkeys::kReadFromClientRegistry, -1), 1);
}

TEST_F(KvRegistryTest, GlobalsWithKeyButWithoutFileName)
{
    // The key exists but has no file name in it. The name then stays empty and does not fall back
    // to CompanyData.set, as it does without the key.
    PutInt(RegRoot::LocalMachine, kvkeys::kCompanyData, "Other", 5);
    {
        TKvGlobals globals;
        EXPECT_FALSE(globals.ReadFromClientRegistry());
        EXPECT_EQ(globals.IniFileName(), "");
        platform::setMachineRootWritable(true);
    }
    EXPECT_EQ(Get(RegRoot::LocalMachine, kvkeys::kCompanyData, kvkeys::kIniFileName), "");
}

TEST_F(KvRegistryTest, GlobalsBasisFileName)
{
    TKvGlobals globals;
    // The extension goes only if its point comes after the last separator, of either kind, so the
    // point in /data.d/Frame stays.
    const struct { const char* in; const char* out; } rows[] = {
        {"/data/Frame.OSW", "/data/Frame"},
        {"C:\\proj.v2\\Frame.OSW", "C:\\proj.v2\\Frame"},
        {"/data.d/Frame", "/data.d/Frame"},
        {"", ""},
    };
    for (const auto& row : rows) {
        globals.SetWorkFileName(row.in);
        EXPECT_EQ(globals.GetBasisFileName(), row.out) << row.in;
    }
}

TEST_F(KvRegistryTest, CompanyData)
{
    {
        TKvCompanyData none;
        EXPECT_FALSE(none.CompanyDataExists());
        EXPECT_FALSE(none.LogoAvailable());
        EXPECT_EQ(none.CompanyName1(), "");
    }
    // The flag moves the search to the current user's root. The machine-wide key exists by now,
    // but it does not count in its place.
    PutInt(RegRoot::LocalMachine, kvkeys::kCompanyData, kvkeys::kRootKeyIsCurrentUser, 1);
    {
        TKvCompanyData userRoot;  // the current user's key is missing
        EXPECT_FALSE(userRoot.CompanyDataExists());
    }
    // One value of whatever name is enough, since the data counts as present once the key exists.
    Put(RegRoot::CurrentUser, kvkeys::kCompanyData, "x", "y");
    TKvCompanyData data;
    EXPECT_TRUE(data.CompanyDataExists());
    EXPECT_EQ(data.Registry().rootKey(), RegRoot::CurrentUser);
}

TEST(TKvProgramSettings, LanguageSlots)
{
    // The settings object changes the global indexes, which other tests read too, so they are put
    // back at the end.
    const int savedI = InterfaceLanguageIndex;
    const int savedO = OutputLanguageIndex;
    TKvProgramSettings settings;
    // A new object starts in slot 1 for both languages and sets the global index to match.
    EXPECT_EQ(settings.InterfaceLanguage(), 1);
    EXPECT_EQ(settings.OutputLanguage(), 1);
    EXPECT_EQ(InterfaceLanguageIndex, 1);
    EXPECT_EQ(settings.ThreadLocale(), kLocaleEnglishUS);
    EXPECT_TRUE(settings.WindowsStyleEnterKey());

    const struct { int slot; int locale; } rows[] = {
        {0, kLocaleDutch}, {1, kLocaleEnglishUS}, {2, kLocaleGerman}, {3, kLocaleFrench},
        {4, kLocaleSystemDefault},
    };
    for (const auto& row : rows) {
        settings.SetInterfaceLanguage(row.slot);
        EXPECT_EQ(settings.InterfaceLanguage(), row.slot);
        EXPECT_EQ(InterfaceLanguageIndex, row.slot);
        EXPECT_EQ(settings.ThreadLocale(), row.locale);
    }
    // A slot out of range changes nothing, so the last one from the loop, 4, stays. SLText throws
    // in that case.
    settings.SetInterfaceLanguage(7);  // ignored
    EXPECT_EQ(InterfaceLanguageIndex, 4);

    settings.SetOutputLanguage(3);
    EXPECT_EQ(OutputLanguageIndex, 3);
    EXPECT_EQ(settings.ThreadLocale(), kLocaleSystemDefault);  // output leaves the locale alone

    EXPECT_EQ(settings.GetLanguageIdentifier(0), "NL");
    EXPECT_EQ(settings.GetLanguageIdentifier(3), "FR");
    // Slot 4 has no language code of its own, so a caller must expect an empty text.
    EXPECT_EQ(settings.GetLanguageIdentifier(4), "");
    InterfaceLanguageIndex = savedI;
    OutputLanguageIndex = savedO;
}
