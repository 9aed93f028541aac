// Tests of the INI file of the registry: the bytes and merges of QSettings, one file shared by
// writers at the same time, failed writes.
#include "platform/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using platform::IniFile;

namespace {

QByteArray FileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QVariant> ReadBySettings(const QString& name)
{
    QMap<QString, QVariant> keys;
    const QSettings settings(name, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        keys.insert(key, settings.value(key));
    return keys;
}

// QSettings writes a section "general" in any case as "[%General]", and reads that as "General".
bool IsGeneral(const QString& key)
{
    return key.section(u'/', 0, 0).compare(u"general", Qt::CaseInsensitive) == 0;
}

bool Quirky(const QMap<QString, QVariant>& keys)
{
    return std::any_of(keys.keyBegin(), keys.keyEnd(), IsGeneral);
}

// Random names and texts with what an INI file must escape or quote.
class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : gen_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

    QString text(int maxLength)
    {
        static const QStringList pieces = {
            "a", "Z", "0", "9", "x", "f", "_", "-", ".", " ", "  ", "\"", "'", ",", ";", "=", "\\",
            "@", "%", "#", "[", "]", "{", "}", "&", "é", "ß", "€", "中", "\U0001F600", "\t", "\n",
            "\r", QString(QChar(0)), "\x01", "\x1f", "\x7f", "\u00a0", "general", "General",
            "Software", "%40", "@key", "ByteArray(", "Variant(", "\\x41"};
        QString out;
        const int n = below(maxLength + 1);
        for (int i = 0; i < n; ++i)
            out += pieces[below(pieces.size())];
        return out;
    }
    // A QSettings key: a few non-empty parts between slashes, without backslashes.
    QString key()
    {
        QStringList parts;
        const int n = 1 + below(3);
        while (parts.size() < n) {
            QString part = text(4).remove(u'\\');
            if (!part.isEmpty())
                parts << part;
        }
        return parts.join(u'/');
    }
    // A text, at times beginning with '@' as QSettings' own markers do.
    QString value()
    {
        static const QStringList marks = {"@", "@ByteArray(", "@Variant(", "@Invalid()", "@@"};
        return below(5) == 0 ? marks[below(marks.size())] + text(6) : text(12);
    }

private:
    std::mt19937 gen_;
};

}  // namespace

TEST(IniFile, WritesTheBytesQSettingsWritesAndReadsThemBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RandomTexts random(38);
    for (int round = 0; round < 300; ++round) {
        QMap<QString, QVariant> keys;
        const int count = random.below(12);
        for (int i = 0; i < count; ++i)
            keys.insert(random.key(), random.value());
        const QString old = dir.filePath(QStringLiteral("old%1.ini").arg(round));
        {
            QSettings settings(old, QSettings::IniFormat);
            for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
                settings.setValue(it.key(), it.value());
        }
        QByteArray bytes;
        ASSERT_TRUE(platform::iniFileBytes(keys, bytes));
        ASSERT_EQ(bytes, FileBytes(old)) << "round " << round;
        const QString made = dir.filePath(QStringLiteral("new%1.ini").arg(round));
        {
            IniFile file(made);
            for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
                file.setValue(it.key(), it.value());
            ASSERT_TRUE(file.flush());
        }
        ASSERT_EQ(FileBytes(made), bytes) << "round " << round;
        // Read back as written (but for QSettings' own quirk: it reads "[%General]" as "General").
        if (!Quirky(keys)) {
            EXPECT_EQ(IniFile(made).keys(), keys) << "round " << round;
        }
    }
}

// Values, removals and sessions on an existing file: the same bytes and children as QSettings.
TEST(IniFile, ChangesOfLaterSessionsGiveQSettingsBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = dir.filePath(QStringLiteral("old.ini"));
    const QString made = dir.filePath(QStringLiteral("new.ini"));
    RandomTexts random(1038);
    QStringList used;
    for (int session = 0; session < 60; ++session) {
        QSettings settings(old, QSettings::IniFormat);
        IniFile file(made);
        const int changes = 1 + random.below(8);
        for (int i = 0; i < changes; ++i) {
            if (used.isEmpty() || random.below(3) != 0) {
                // A new key, or a new value for a known one (also under a known group).
                QString key = used.isEmpty() || random.below(2) ? random.key() : used[random.below(used.size())];
                if (random.below(4) == 0)
                    key += u'/' + random.key();
                if (IsGeneral(key))
                    key.prepend(u'x');
                const QString value = random.value();
                settings.setValue(key, value);
                file.setValue(key, value);
                used << key;
            } else {
                // A key, or a group: the first parts of a key.
                QString key = used[random.below(used.size())];
                if (random.below(2))
                    key = key.section(u'/', 0, 0);
                settings.remove(key);
                file.remove(key);
            }
        }
        settings.sync();
        ASSERT_TRUE(file.flush());
        ASSERT_EQ(FileBytes(made), FileBytes(old)) << "session " << session;
        for (const QString& key : used) {
            const QString group = key.section(u'/', 0, -2);
            settings.beginGroup(group);
            EXPECT_EQ(file.childKeys(group), settings.childKeys()) << "session " << session;
            EXPECT_EQ(file.childGroups(group), settings.childGroups()) << "session " << session;
            settings.endGroup();
        }
    }
}

// A file edited by hand can hold values that QSettings reads as other things than texts (lists,
// byte arrays, rectangles, invalid values): a change elsewhere keeps them as QSettings keeps them.
TEST(IniFile, ValuesOtherThanTextsAreRewrittenAsQSettingsRewritesThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray text = "[General]\nlist=a, b,c\nempty=\n\n[Hand]\nbytes=@ByteArray(x\\0y)\n"
                            "rect=@Rect(1 2 3 4)\nnone=@Invalid()\nquoted=\"a, b\"\nplain=s:yes\n";
    const QString old = dir.filePath(QStringLiteral("old.ini"));
    const QString made = dir.filePath(QStringLiteral("new.ini"));
    for (const QString& name : {old, made}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    {
        QSettings settings(old, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Hand/added"), QStringLiteral("s:new"));
        settings.remove(QStringLiteral("Hand/plain"));
    }
    IniFile file(made);
    file.setValue(QStringLiteral("Hand/added"), QStringLiteral("s:new"));
    file.remove(QStringLiteral("Hand/plain"));
    ASSERT_TRUE(file.flush());
    EXPECT_EQ(FileBytes(made), FileBytes(old));
    EXPECT_NE(FileBytes(made).indexOf("@Rect(1 2 3 4)"), -1);
}

// Writers of one file at the same time (each with its own view of it, as separate processes
// have) lose none of each other's values, and the file is never seen half written.
TEST(IniFile, WritersAtTheSameTimeLoseNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("shared.ini"));
    constexpr int kWriters = 4;
    constexpr int kWrites = 25;
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            IniFile file(name);
            for (int i = 0; i < kWrites; ++i) {
                file.setValue(QStringLiteral("Writer%1/Value%2").arg(w).arg(i), QStringLiteral("s:%1").arg(i));
                if (!file.flush())
                    ++failures;
            }
        });
    // Readers meanwhile see whole files only: each key they find has its value.
    int torn = 0;
    for (int i = 0; i < 50; ++i)
        for (auto [key, value] : ReadBySettings(name).asKeyValueRange())
            torn += value.toString() != "s:" + key.section(QStringLiteral("Value"), 1);
    for (std::thread& t : writers)
        t.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(failures, 0);
    const QMap<QString, QVariant> keys = ReadBySettings(name);
    EXPECT_EQ(keys.size(), kWriters * kWrites);
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(keys.value(QStringLiteral("Writer%1/Value%2").arg(w).arg(i)).toString(),
                      QStringLiteral("s:%1").arg(i));
    EXPECT_FALSE(QFile::exists(name + ".lock"));
}

TEST(IniFile, AFailedWriteIsReportedAndItsChangesKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file's folder cannot be made: a file has its name.
    const QString blocked = dir.filePath(QStringLiteral("folder"));
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString name = blocked + QStringLiteral("/sub/store.ini");
    IniFile file(name);
    file.setValue(QStringLiteral("Key/Name"), QStringLiteral("s:kept"));
    EXPECT_FALSE(file.flush());
    EXPECT_FALSE(QFile::exists(name));
    // Once it can be, the folder is made (as QSettings makes it) and the changes are written.
    ASSERT_TRUE(QFile::remove(blocked));
    EXPECT_TRUE(file.flush());
    EXPECT_EQ(ReadBySettings(name).value(QStringLiteral("Key/Name")).toString(), "s:kept");
}
