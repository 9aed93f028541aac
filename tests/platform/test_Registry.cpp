// Tests of the registry stand-in: roots, keys, typed reads with defaults, read-only machine root.
#include "platform/core/ConfigDir.h"
#include "platform/core/Registry.h"

#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

using platform::Registry;
using platform::RegRoot;
using platform::RegType;

namespace {

struct MachineWritable {
    MachineWritable() { platform::setMachineRootWritable(true); }
    ~MachineWritable() { platform::setMachineRootWritable(false); }
};

}  // namespace

TEST(Registry, WritesAndReadsTypedValues)
{
    Registry w(RegRoot::CurrentUser);
    ASSERT_TRUE(w.openKey("Software\\Quendal\\Test1", true));
    EXPECT_TRUE(w.writeString("Name", "Ostra / é \\ 100%"));
    EXPECT_TRUE(w.writeInteger("Count", -7));
    EXPECT_TRUE(w.writeBool("Flag", true));
    EXPECT_TRUE(w.writeBinary("Bytes", {0x00, 0xff, 0x10}));
    EXPECT_TRUE(w.writeString("", "default value"));
    EXPECT_TRUE(w.writeString("@odd/name", "x"));
    EXPECT_TRUE(w.writeString("Écart", "y"));

    Registry r(RegRoot::CurrentUser);
    ASSERT_TRUE(r.openKeyReadOnly("software\\QUENDAL\\test1"));
    EXPECT_EQ(r.readString("name"), "Ostra / é \\ 100%");
    EXPECT_EQ(r.readInteger("Count", 0), -7);
    EXPECT_TRUE(r.readBool("Flag", false));
    EXPECT_EQ(r.readBinary("Bytes"), (std::vector<std::uint8_t>{0x00, 0xff, 0x10}));
    EXPECT_EQ(r.readString(""), "default value");
    EXPECT_EQ(r.readString("@odd/name"), "x");
    EXPECT_EQ(r.readString("éCART"), "y");  // names beyond ASCII compare case-insensitively too
    EXPECT_EQ(r.valueType("Count"), RegType::Integer);
    EXPECT_EQ(r.valueType("Missing"), RegType::None);
    EXPECT_EQ(r.valueNames().size(), 7u);
    EXPECT_FALSE(r.writeString("Name", "read-only"));

    // Pending writes reach the file when the key is closed.
    w.closeKey();
    std::ifstream file(platform::currentUserFile());
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("Test1"), std::string::npos);
    EXPECT_NE(content.find("Count"), std::string::npos);
}

// Key parts and value names match in any case, also with characters the file escapes (%, @) and
// letters beyond ASCII.
TEST(Registry, KeysAndNamesMatchInAnyCaseWithEscapedAndAccentedParts)
{
    Registry w(RegRoot::CurrentUser);
    ASSERT_TRUE(w.openKey("Software\\Quendal\\Ünïcode 100%\\@Grüppe", true));
    EXPECT_TRUE(w.writeString("Wärde%", "v"));
    w.closeKey();

    Registry r(RegRoot::CurrentUser);
    ASSERT_TRUE(r.openKeyReadOnly("SOFTWARE\\quendal\\üNÏCODE 100%\\@grÜPPE"));
    EXPECT_EQ(r.readString("wÄRDE%"), "v");
    EXPECT_TRUE(r.keyExists("software\\QUENDAL\\ünïcode 100%"));
    EXPECT_FALSE(r.keyExists("software\\QUENDAL\\ünïcode 100"));
    ASSERT_TRUE(r.openKey("Software\\Quendal\\ÜNÏCODE 100%\\@GRÜPPE", false));
    EXPECT_EQ(r.valueNames(), std::vector<std::string>{"Wärde%"});
    ASSERT_TRUE(r.openKeyReadOnly("Software\\Quendal\\Ünïcode 100%"));
    EXPECT_EQ(r.keyNames(), std::vector<std::string>{"@Grüppe"});
}

// Names match in any case of their letters, at any length; other characters as they stand.
TEST(Registry, NamesMatchInAnyCaseOfTheirLettersOnly)
{
    struct Row {
        const char* label;
        std::string written;
        std::string asked;
        bool found;
    };
    const Row rows[] = {
        {"letters", "AbcXyZ", "aBCxYz", true},
        {"around the letters", "@AZ[`az{", "@az[`AZ{", true},
        {"at sign is no backquote", "x@", "x`", false},
        {"bracket is no brace", "y[", "y{", false},
        {"past eight", "NineChars", "NINECHARS", true},
        {"sixty-four", std::string(63, 'q') + "Q", std::string(64, 'Q'), true},
        {"sixty-five", std::string(64, 'r') + "R", std::string(65, 'R'), true},
    };
    Registry w(RegRoot::CurrentUser);
    ASSERT_TRUE(w.openKey("Software\\Quendal\\Names", true));
    for (const Row& row : rows)
        ASSERT_TRUE(w.writeString(row.written, row.label));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(w.readString(row.asked, "none"), row.found ? row.label : "none");
    }
}

TEST(Registry, ReadsGiveDefaultsForMissingAndWrongTypes)
{
    Registry w(RegRoot::CurrentUser);
    ASSERT_TRUE(w.openKey("Software\\Quendal\\Test2", true));
    w.writeString("Text", "12");
    w.writeInteger("Number", 5);

    struct Row { const char* name; std::string str; int num; bool flag; };
    const Row rows[] = {
        {"Missing", "def", 42, true},
        {"Text", "12", 42, true},     // a text is no number
        {"Number", "def", 5, true},   // a number is no text
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(w.readString(row.name, "def"), row.str);
        EXPECT_EQ(w.readInteger(row.name, 42), row.num);
        EXPECT_EQ(w.readBool(row.name, true), row.flag);
    }
    EXPECT_EQ(w.readBinary("Text", {1}).size(), 1u);

    Registry closed;
    EXPECT_EQ(closed.readInteger("Number", 3), 3);
    EXPECT_FALSE(closed.writeInteger("Number", 3));
}

TEST(Registry, KeysExistOpenAndDelete)
{
    Registry reg(RegRoot::ClassesRoot);
    EXPECT_FALSE(reg.openKey("CLSID\\{1}", false));
    EXPECT_FALSE(reg.keyExists("CLSID\\{1}"));
    ASSERT_TRUE(reg.openKey("CLSID\\{1}\\InprocServer32", true));  // empty key exists
    EXPECT_TRUE(reg.keyExists("CLSID\\{1}\\InprocServer32"));
    EXPECT_TRUE(reg.keyExists("clsid\\{1}"));
    EXPECT_TRUE(reg.valueNames().empty());
    reg.writeString("", "/lib/liblumora.so");
    EXPECT_TRUE(reg.deleteValue(""));
    EXPECT_TRUE(reg.keyExists("CLSID\\{1}\\InprocServer32"));  // a key outlives its last value

    ASSERT_TRUE(reg.openKeyReadOnly("CLSID"));
    const auto subs = reg.keyNames();
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0], "{1}");

    EXPECT_TRUE(reg.deleteKey("CLSID\\{1}"));
    EXPECT_FALSE(reg.keyExists("CLSID\\{1}\\InprocServer32"));
    EXPECT_FALSE(reg.deleteKey("CLSID\\{1}"));
}

TEST(Registry, MachineRootIsReadOnlyForTheProgram)
{
    Registry m(RegRoot::LocalMachine);
    EXPECT_FALSE(m.openKey("Software\\Quendal\\Settings", true));
    {
        MachineWritable allow;
        ASSERT_TRUE(m.openKey("Software\\Quendal\\Settings", true));
        EXPECT_TRUE(m.writeString("BasisDirectory", "/opt/ostra"));
    }
    EXPECT_FALSE(m.writeString("BasisDirectory", "/elsewhere"));
    EXPECT_FALSE(m.deleteKey("Software\\Quendal\\Settings"));
    ASSERT_TRUE(m.openKeyReadOnly("Software\\Quendal\\Settings"));
    EXPECT_EQ(m.readString("BasisDirectory"), "/opt/ostra");

    // The roots are separate stores.
    Registry u(RegRoot::CurrentUser);
    EXPECT_FALSE(u.keyExists("Software\\Quendal\\Settings\\Nothing"));
    ASSERT_TRUE(u.openKey("Software\\Quendal\\Settings", true));
    EXPECT_FALSE(u.valueExists("BasisDirectory"));
}

namespace {

std::string FileText(const std::string& name)
{
    std::ifstream file(name);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Registry, ABatchWritesEachChangedFileOnceAtItsEnd)
{
    {
        Registry w(RegRoot::CurrentUser);
        ASSERT_TRUE(w.openKey("Software\\Quendal\\Batch", true));
        w.writeInteger("Runs", 1);
    }
    const std::string before = FileText(platform::currentUserFile());
    {
        platform::RegistryBatch batch;
        for (const char* group : {"Software\\Quendal\\Batch", "Software\\Quendal\\Other"}) {
            Registry w(RegRoot::CurrentUser);
            ASSERT_TRUE(w.openKey(group, true));
            w.writeInteger("Runs", 2);
            w.closeKey();
            // Visible at once, on disk only at the batch's end.
            Registry r(RegRoot::CurrentUser);
            ASSERT_TRUE(r.openKeyReadOnly(group));
            EXPECT_EQ(r.readInteger("Runs"), 2);
            EXPECT_EQ(FileText(platform::currentUserFile()), before);
        }
    }
    const std::string after = FileText(platform::currentUserFile());
    EXPECT_NE(after.find("Other"), std::string::npos);
    EXPECT_NE(after.find("i:2"), std::string::npos);

    // Writing what is stored already changes nothing on disk.
    const auto stamp = std::filesystem::last_write_time(platform::currentUserFile());
    {
        Registry w(RegRoot::CurrentUser);
        ASSERT_TRUE(w.openKey("software\\quendal\\batch", false));
        EXPECT_TRUE(w.writeInteger("RUNS", 2));
        EXPECT_TRUE(w.flush());
    }
    EXPECT_EQ(std::filesystem::last_write_time(platform::currentUserFile()), stamp);
}

TEST(Registry, AFileChangedOnDiskIsReadAgain)
{
    {
        Registry w(RegRoot::CurrentUser);
        ASSERT_TRUE(w.openKey("Software\\Quendal\\Outside", true));
        w.writeString("Name", "before");
    }
    // Another program rewrites the file.
    std::string text = FileText(platform::currentUserFile());
    const auto at = text.find("s:before");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 8, "s:afterwards");
    std::ofstream(platform::currentUserFile(), std::ios::trunc) << text;
    Registry r(RegRoot::CurrentUser);
    ASSERT_TRUE(r.openKeyReadOnly("Software\\Quendal\\Outside"));
    EXPECT_EQ(r.readString("Name"), "afterwards");
}

// Within a batch the file is checked at the first key looked up and again for a key not found:
// a key another program adds meanwhile is found at once; what it writes is kept with ours when
// the batch writes, and outside batches every key looked up checks the file.
TEST(Registry, ABatchFindsAKeyAddedMeanwhileAndKeepsBothWrites)
{
    const QString file = QString::fromStdString(platform::currentUserFile());
    const std::string key = "Software\\Quendal\\InBatch";
    {
        Registry w(RegRoot::CurrentUser);
        ASSERT_TRUE(w.openKey(key, true));
        w.writeString("Name", "first");
    }
    {
        platform::RegistryBatch batch;
        Registry r(RegRoot::CurrentUser);
        ASSERT_TRUE(r.openKey(key, false));
        r.writeString("Mine", "ours");
        r.closeKey();
        {
            QSettings other(file, QSettings::IniFormat);
            other.setValue("Software/Quendal/InBatch/Name", "s:theirs");
            other.setValue("Software/Quendal/InBatch/Added/Name", "s:new");
        }
        EXPECT_TRUE(r.keyExists(key + "\\Added"));
        ASSERT_TRUE(r.openKeyReadOnly(key + "\\added"));
        EXPECT_EQ(r.readString("Name"), "new");
    }
    Registry r(RegRoot::CurrentUser);
    ASSERT_TRUE(r.openKeyReadOnly(key));
    EXPECT_EQ(r.readString("Name"), "theirs");
    EXPECT_EQ(r.readString("Mine"), "ours");
    {
        QSettings other(file, QSettings::IniFormat);
        other.setValue("Software/Quendal/InBatch/Name", "s:later");
    }
    ASSERT_TRUE(r.openKeyReadOnly(key));
    EXPECT_EQ(r.readString("Name"), "later");
}

// Reads follow every change: values written anew (in another case, of another type), removed
// and written again, and what another program changed, read again when a key is opened or
// merged when ours are written.
TEST(Registry, ReadsFollowWritesRemovalsAndOutsideChanges)
{
    const QString file = QString::fromStdString(platform::currentUserFile());
    const std::string key = "Software\\Quendal\\Follow";
    Registry w(RegRoot::CurrentUser);
    ASSERT_TRUE(w.openKey(key, true));
    w.writeString("Name", "first");
    w.writeInteger("Count", 1);
    EXPECT_EQ(w.readString("NAME"), "first");
    w.writeString("name", "second");
    EXPECT_EQ(w.readString("Name"), "second");
    w.writeInteger("Name", 3);
    EXPECT_EQ(w.readString("Name", "none"), "none");
    EXPECT_EQ(w.readInteger("nAME"), 3);
    EXPECT_TRUE(w.deleteValue("COUNT"));
    EXPECT_FALSE(w.valueExists("Count"));
    EXPECT_FALSE(w.deleteValue("Count"));
    EXPECT_TRUE(w.writeInteger("Count", 4));
    EXPECT_EQ(w.readInteger("count"), 4);
    w.closeKey();

    // Another program adds a value and removes one: seen from the next key opened.
    {
        QSettings other(file, QSettings::IniFormat);
        other.setValue("Software/Quendal/Follow/Added", "s:outside");
        other.remove("Software/Quendal/Follow/Name");
    }
    Registry r(RegRoot::CurrentUser);
    ASSERT_TRUE(r.openKey(key, false));
    EXPECT_EQ(r.readString("added"), "outside");
    EXPECT_FALSE(r.valueExists("Name"));
    EXPECT_EQ(r.readInteger("Count"), 4);

    // It writes again while ours are pending: the flush keeps both, and reads see both.
    r.writeString("Mine", "ours");
    {
        QSettings other(file, QSettings::IniFormat);
        other.setValue("Software/Quendal/Follow/Later", "s:theirs");
    }
    EXPECT_TRUE(r.flush());
    EXPECT_EQ(r.readString("Later"), "theirs");
    EXPECT_EQ(r.readString("Mine"), "ours");

    // It removes the key: it is gone for the next key opened.
    {
        QSettings other(file, QSettings::IniFormat);
        other.remove("Software/Quendal/Follow");
    }
    r.closeKey();
    EXPECT_FALSE(r.keyExists(key));
    EXPECT_FALSE(r.openKey(key, false));
}

namespace {

// Points the registry at another configuration folder while it lives: the stores start afresh,
// as in a new process.
class OtherConfigDir {
public:
    explicit OtherConfigDir(const std::string& dir) : old_(std::getenv("QUENDAL_CONFIG_DIR"))
    {
        setenv("QUENDAL_CONFIG_DIR", dir.c_str(), 1);
    }
    ~OtherConfigDir() { setenv("QUENDAL_CONFIG_DIR", old_.c_str(), 1); }

private:
    std::string old_;
};

std::string RandomText(std::mt19937& gen, int maxPieces)
{
    static const char* const pieces[] = {"a", "Q", "7", " ", "  ", "\"", "'", ",", ";", "=", "\\",
                                         "/", "@", "%", "#", "[", "]", "{", "é", "€", "中", "\t",
                                         "general", "Software", "%40", "@key"};
    std::string out;
    const int n = std::uniform_int_distribution<int>(0, maxPieces)(gen);
    for (int i = 0; i < n; ++i)
        out += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(gen)];
    return out;
}

}  // namespace

// A run that keeps to one configuration folder ends with its last guard: then a folder named
// anew is the one used.
TEST(Registry, AfterASameFolderRunANewFolderIsUsed)
{
    {
        Registry w(RegRoot::CurrentUser);
        ASSERT_TRUE(w.openKey("Software\\Quendal\\Where", true));
        w.writeString("Folder", "first");
    }
    {
        const platform::RegistrySameFolder outer;
        const platform::RegistrySameFolder inner;
        Registry r(RegRoot::CurrentUser);
        ASSERT_TRUE(r.openKeyReadOnly("Software\\Quendal\\Where"));
        EXPECT_EQ(r.readString("Folder"), "first");
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const OtherConfigDir other(dir.path().toStdString());
    Registry r(RegRoot::CurrentUser);
    EXPECT_FALSE(r.keyExists("Software\\Quendal\\Where"));
}

// Names and values of every kind: the file holds exactly the bytes QSettings writes for what it
// holds, and a fresh start reads back every value as written.
TEST(Registry, FilesHaveTheBytesOfQSettingsAndReadBackAsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    std::mt19937 gen(38);
    std::map<std::string, std::map<std::string, std::string>> written;  // key -> name -> value
    for (int session = 0; session < 3; ++session) {
        const OtherConfigDir other(folder);
        for (int k = 0; k < 8; ++k) {
            std::string key = "Software\\Test";
            for (int depth = std::uniform_int_distribution<int>(1, 2)(gen); depth > 0; --depth) {
                const std::string part = RandomText(gen, 3);
                key += "\\" + (part.find_first_not_of("\\") == std::string::npos ? "k" + part : part);
            }
            Registry w(RegRoot::CurrentUser);
            ASSERT_TRUE(w.openKey(key, true));
            const std::string path = w.currentPath();
            std::set<std::string> lower;
            for (const auto& [name, value] : written[path])
                lower.insert(QString::fromStdString(name).toLower().toStdString());
            for (int v = 0; v < 6; ++v) {
                const std::string name = v == 0 ? std::string() : RandomText(gen, 4);
                if (!lower.insert(QString::fromStdString(name).toLower().toStdString()).second)
                    continue;
                const std::string value = RandomText(gen, 8);
                ASSERT_TRUE(w.writeString(name, value));
                written[path][name] = value;
            }
        }
    }
    // The bytes: what QSettings writes for the keys and values it reads from the file.
    const QString file = QString::fromStdString(folder + "/user.ini");
    const QString again = QString::fromStdString(folder + "/again.ini");
    {
        const QSettings made(file, QSettings::IniFormat);
        QSettings settings(again, QSettings::IniFormat);
        for (const QString& key : made.allKeys())
            settings.setValue(key, made.value(key));
    }
    EXPECT_EQ(FileText(file.toStdString()), FileText(again.toStdString()));
    // A fresh start reads every value back.
    const OtherConfigDir other(folder);
    for (const auto& [key, values] : written) {
        Registry r(RegRoot::CurrentUser);
        ASSERT_TRUE(r.openKeyReadOnly(key)) << key;
        for (const auto& [name, value] : values)
            EXPECT_EQ(r.readString(name, "missing"), value) << key << " / " << name;
        EXPECT_EQ(r.valueNames().size(), values.size()) << key;
    }
}
