// The metafile writer: placeable header and checksum, record framing, object bookkeeping, clip
// brackets, text bytes, and the failures of writing a file.
#include "platform/gui/WmfDrawDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

using platform::WmfDrawDevice;

namespace {

std::uint16_t u16(const QByteArray& b, int at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
std::uint32_t u32(const QByteArray& b, int at) { return u16(b, at) | (std::uint32_t(u16(b, at + 2)) << 16); }

struct Record {
    std::uint16_t function;
    int offset;  // of the first parameter
    std::uint32_t words;
};

// Walks the records after the two headers; stops at the end record or at a bad size.
std::vector<Record> Records(const QByteArray& b)
{
    std::vector<Record> out;
    int at = 22 + 18;
    while (at + 6 <= b.size()) {
        const std::uint32_t size = u32(b, at);
        if (size < 3 || at + int(size) * 2 > b.size()) break;
        out.push_back({u16(b, at + 4), at + 6, size});
        if (u16(b, at + 4) == 0) break;
        at += int(size) * 2;
    }
    return out;
}

}  // namespace

TEST(Wmf, HeadersRecordsAndEnd)
{
    WmfDrawDevice dc(2000, 1000, 600, 600);
    dc.selectPen({platform::PS_SOLID, 3, platform::rgb(255, 0, 0)});
    dc.moveTo(10, 20);
    dc.lineTo(300, 400);
    dc.rectangle(5, 6, 70, 80);
    dc.textOut(100, 100, QStringLiteral("Staaf ë"));
    const QByteArray b = dc.bytes();

    // Placeable header: key D7 CD C6 9A, box 0,0,2000,1000, 600 units per inch, checksum.
    EXPECT_EQ(b.left(4), QByteArray::fromHex("d7cdc69a"));
    EXPECT_EQ(u16(b, 10), 2000);
    EXPECT_EQ(u16(b, 12), 1000);
    EXPECT_EQ(u16(b, 14), 600);
    std::uint16_t x = 0;
    for (int i = 0; i < 10; ++i) x ^= u16(b, 2 * i);
    EXPECT_EQ(u16(b, 20), x);
    // Metafile header: size in words matches the file, largest record, version 3.0.
    EXPECT_EQ(u16(b, 22), 1);
    EXPECT_EQ(u16(b, 24), 9);
    EXPECT_EQ(u16(b, 26), 0x0300);
    EXPECT_EQ(u32(b, 28) * 2 + 22, std::uint32_t(b.size()));

    const std::vector<Record> recs = Records(b);
    ASSERT_FALSE(recs.empty());
    EXPECT_EQ(recs.back().function, 0);
    EXPECT_EQ(recs.back().words, 3u);
    EXPECT_EQ(b.right(6), QByteArray::fromHex("030000000000"));
    std::uint32_t maxWords = 0;
    std::map<std::uint16_t, Record> first;
    for (const Record& r : recs) {
        maxWords = std::max(maxWords, r.words);
        first.emplace(r.function, r);
    }
    EXPECT_EQ(u32(b, 34), maxWords);
    // Parameters in the format's order: line to (y, x), rectangle (bottom, right, top, left).
    ASSERT_TRUE(first.count(0x0213));
    EXPECT_EQ(u16(b, first[0x0213].offset), 400);
    EXPECT_EQ(u16(b, first[0x0213].offset + 2), 300);
    ASSERT_TRUE(first.count(0x041B));
    EXPECT_EQ(u16(b, first[0x041B].offset), 80);
    EXPECT_EQ(u16(b, first[0x041B].offset + 6), 5);
    // Text in Windows-1252: length 7, the last byte 0xEB.
    ASSERT_TRUE(first.count(0x0A32));
    const int t = first[0x0A32].offset;
    EXPECT_EQ(u16(b, t + 4), 7);
    EXPECT_EQ(b.mid(t + 8, 7), QByteArray("Staaf \xEB"));
}

TEST(Wmf, ObjectsAreReusedAndClipIsBracketed)
{
    WmfDrawDevice dc(500, 500, 96, 96);
    // Many pen changes keep a small object table; each clip change is a save/restore pair.
    for (int i = 0; i < 50; ++i) {
        dc.selectPen({platform::PS_SOLID, 1 + i % 3, platform::rgb(i, 0, 0)});
        dc.selectBrush({platform::BS_SOLID, platform::rgb(0, i, 0)});
        dc.selectClipRect({i, i, 200, 200});
        dc.rectangle(0, 0, 100 + i, 100);
    }
    dc.selectClipNone();
    dc.ellipse(1, 2, 3, 4);
    const QByteArray b = dc.bytes();
    EXPECT_LE(u16(b, 32), 6);  // objects in the header
    int saves = 0, restores = 0, depth = 0, maxDepth = 0;
    for (const Record& r : Records(b)) {
        if (r.function == 0x001E) ++saves, ++depth;
        if (r.function == 0x0127) ++restores, --depth;
        maxDepth = std::max(maxDepth, depth);
    }
    EXPECT_EQ(saves, 50);
    EXPECT_EQ(restores, 50);
    EXPECT_EQ(maxDepth, 1);
}

TEST(Wmf, SaveFailuresAreNegativeAndLeaveNoFile)
{
    QTemporaryDir dir;
    WmfDrawDevice dc(100, 100, 96, 96);
    dc.rectangle(1, 1, 50, 50);
    EXPECT_EQ(dc.save(QString()), platform::kWmfNoFileName);
    EXPECT_LT(dc.save(dir.filePath(QStringLiteral("missing/x.wmf"))), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/x.wmf"))));
    // A good write replaces the old file as a whole.
    const QString path = dir.filePath(QStringLiteral("x.wmf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents that are longer than nothing");
    old.close();
    EXPECT_EQ(dc.save(path), platform::kWmfOk);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), dc.bytes());
    f.close();
    // A write-protected file is refused as a project save refuses it, also for root.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    WmfDrawDevice other(100, 100, 96, 96);
    other.ellipse(1, 1, 50, 50);
    EXPECT_EQ(other.save(path), platform::kWmfCannotCreate);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), dc.bytes());
    EXPECT_EQ(QFile::permissions(path) & 0x7077, readOnly & 0x7077);
}
