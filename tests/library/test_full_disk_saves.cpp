// Saving a small file onto a full disk: the error is reported and the old file is kept. The
// data is smaller than a file's write buffer, so a save that flushed only at the end would not
// see the failed write and would rename a truncated file over the good one.
#include "library/KvError.h"
#include "library/KvLanguageRepositorySerializeXML.h"
#include "library/KvSerializeXML.h"
#include "platform/core/DataPacket.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// Text of n letters that does not compress much.
QString Letters(int n)
{
    QRandomGenerator random(7);
    QString text;
    for (int i = 0; i < n; ++i)
        text += QChar(u'a' + random.bounded(26));
    return text;
}

struct PlainDoc : TKvSerializeXMLDocBase {
    void SaveToString(QString& text) override { text = Letters(8000); }
};

struct LanguageDoc : TKvLanguageRepositorySerializeXMLDoc {
    void SaveToString(QString& text) override { text = Letters(8000); }
};

// False when the save reports the write error.
bool Saved(const std::function<void()>& save)
{
    try {
        save();
    } catch (const EKvInOutError&) {
        return false;
    }
    return true;
}

}  // namespace

TEST(FullDisk, SmallSavesReportTheErrorAndKeepTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("data.xml"));
    const std::pair<const char*, std::function<bool()>> saves[] = {
        {"xml document", [&] { return Saved([&] { PlainDoc().SaveToFile(file); }); }},
        {"language file", [&] { return Saved([&] { LanguageDoc().SaveToFileCompressedAndEncrypted(file); }); }},
        {"data packet",
         [&] {
             platform::DataPacket packet;
             packet.fields.push_back({QStringLiteral("Name"), platform::FieldType::String, 0});
             for (int i = 0; i < 100; ++i)
                 packet.rows.push_back({Letters(60)});
             return platform::saveDataPacket(file, packet).ok;
         }},
    };
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    for (const auto& [name, save] : saves) {
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("good old contents");
        }
        rlimit small = old;
        small.rlim_cur = 2000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool saved = save();
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(saved) << name;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("good old contents")) << name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.xml")}) << name;
    }
    std::signal(SIGXFSZ, oldSignal);
}
