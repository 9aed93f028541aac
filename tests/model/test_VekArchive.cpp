// Tests of the archive container: golden entry bytes, moving a folder in, extracting, damaged archives.
#include "FilesTestUtil.h"
#include "model/VekArchive.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace files_test;

namespace {

// Checks TArchive against archives put together by hand. EndMarker, Entry and Concat build the
// expected bytes without using the class, so an error in its encoding cannot hide in the
// expectation. ArchiveFixture ties one TArchive to P.OSW: Move takes the files of loose into it
// and Extract unpacks it to out, after which ErrorNr and FilesProcessed tell how the last call
// went. The same contents also go through WriteArchive and the ArcGetAll that fills memory, which
// have to agree with the folder road.
Bytes EndMarker()
{
    Bytes b(12, 0);
    // 4790 is 0x12B6, stored low byte first as B6 12; the other ten bytes stay zero.
    b[0] = uint8_t(4790 & 0xFF);
    b[1] = uint8_t(4790 >> 8);
    return b;
}

// One entry as the format lays it out; reserved is the alignment word.
Bytes Entry(const std::string& name, const std::string& data, unsigned reserved = 0)
{
    Bytes b;
    Put16(b, 4789);
    Put16(b, 12);
    // Offset of the data from the start of the entry: header, name and closing zero. For "A.BIN"
    // that is 12 + 5 + 1 = 18.
    Put16(b, unsigned(12 + name.size() + 1));
    Put16(b, reserved);
    // Offset of the next entry, counted from the start of this one: 18 + 3 = 21 for "A.BIN" with
    // "xyz". With empty data it equals the data offset.
    Put32(b, int32_t(12 + name.size() + 1 + data.size()));
    PutText(b, name);
    b.push_back(0);
    PutText(b, data);
    return b;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct ArchiveFixture
{
    ScratchFolder dir;
    std::string loose = dir.sub("loose");
    std::string out = dir.sub("out");
    // One object serves both directions, so Move and Extract each set the loose folder anew before
    // they start.
    TArchive arc;

    ArchiveFixture()
    {
        arc.SetFileName("*.*");
        arc.SetPathArc(dir.str());
        arc.SetFileNameArc("P.OSW");
    }
    std::string archive() const { return dir.file("P.OSW"); }
    void Move()
    {
        arc.SetPath(loose);
        arc.ArcMove();
    }
    void Extract()
    {
        arc.SetPath(out);
        arc.ArcGetAll();
    }
};

} // namespace

TEST(VekArchive, HeaderAndEndMarkerGoldenBytes)
{
    // Fields in order: signature 4789 (0x12B5, stored B5 12), header size 12, data offset 18,
    // reserved word 0, next offset 21.
    TArcHeader h{4789, 12, 18, 0, 21};
    const auto bytes = TArchive::EncodeHeader(h);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()),
              (Bytes{0xB5, 0x12, 0x0C, 0x00, 0x12, 0x00, 0x00, 0x00, 0x15, 0x00, 0x00, 0x00}));
    const auto end = TArchive::EncodeHeader(TArcHeader{4790, 0, 0, 0, 0});
    EXPECT_EQ(Bytes(end.begin(), end.end()), EndMarker());
    const TArcHeader back = TArchive::DecodeHeader(bytes.data());
    EXPECT_EQ(back.OffsetData, 18);
    EXPECT_EQ(back.OffsetNext, 21);
}

TEST(VekArchive, MoveTwoFilesWritesEntriesThenOneEndMarker)
{
    ArchiveFixture f;
    WriteText(f.loose + "/A.BIN", "xyz");
    WriteText(f.loose + "/B.BIN", "");
    f.Move();
    EXPECT_EQ(f.arc.ErrorNr(), 0);
    EXPECT_EQ(f.arc.FilesProcessed(), 2);
    EXPECT_TRUE(FileNames(f.loose).empty());
    // A file of 0 bytes is header, name and terminator only.
    EXPECT_EQ(ReadAll(f.archive()), Concat({Entry("A.BIN", "xyz"), Entry("B.BIN", ""), EndMarker()}));

    // Appending to the existing archive overwrites its end marker.
    WriteText(f.loose + "/C.BIN", "c");
    f.Move();
    EXPECT_EQ(f.arc.ErrorNr(), 0);
    EXPECT_EQ(ReadAll(f.archive()),
              Concat({Entry("A.BIN", "xyz"), Entry("B.BIN", ""), Entry("C.BIN", "c"), EndMarker()}));
}

TEST(VekArchive, RoundTripOfLargeAndAnsiNamedFiles)
{
    ArchiveFixture f;
    std::string big(5000, '\0');
    // 7 has no factor in common with 256, so the low bytes run through all 256 values, zero
    // included, and repeat after 256 steps.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    WriteText(f.loose + "/big.dat", big);
    WriteText(f.loose + "/\xC3\x9C" "ber.txt", "u"); // "Über.txt"
    f.Move();
    ASSERT_EQ(f.arc.ErrorNr(), 0);
    const Bytes arc = ReadAll(f.archive());
    // The name is stored in Windows-1252: one byte 0xDC.
    const Bytes ansiName = {0xDC, 'b', 'e', 'r', '.', 't', 'x', 't', 0};
    EXPECT_NE(std::search(arc.begin(), arc.end(), ansiName.begin(), ansiName.end()), arc.end());

    f.Extract();
    EXPECT_EQ(f.arc.ErrorNr(), 0);
    EXPECT_EQ(f.arc.FilesProcessed(), 2);
    EXPECT_EQ(ReadAll(f.out + "/big.dat"), Bytes(big.begin(), big.end()));
    EXPECT_EQ(ReadAll(f.out + "/\xC3\x9C" "ber.txt"), Bytes{'u'});

    // The same files held in memory give the same archive and come back alike.
    const TMemoryFiles files = {{"big.dat", big}, {"\xC3\x9C" "ber.txt", "u"}};
    const std::string written = f.dir.file("W.OSW");
    const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(TArchive::WriteArchive(fd, files));
    ::close(fd);
    // Equal bytes also mean that both roads put the entries in the same order.
    EXPECT_EQ(ReadAll(written), arc);
    TMemoryFiles back;
    f.arc.ArcGetAll(back);
    EXPECT_EQ(f.arc.ErrorNr(), 0);
    EXPECT_EQ(f.arc.FilesProcessed(), 2);
    EXPECT_EQ(back, files);
    // A name without a Windows-1252 spelling cannot be stored; nothing is written.
    const int none = ::open(written.c_str(), O_WRONLY | O_TRUNC);
    // The euro sign does exist in Windows-1252; the numero sign does not, and one such character
    // is enough to refuse the name.
    EXPECT_FALSE(TArchive::WriteArchive(none, {{"big.dat", big}, {"\xE2\x82\xAC\xE2\x84\x96.txt", "x"}})); // "€№.txt"
    ::close(none);
    // big.dat could have been stored, yet nothing is written: one bad name stops the whole
    // archive.
    EXPECT_TRUE(ReadAll(written).empty());
}

TEST(VekArchive, EmptyArchiveAndReservedBytes)
{
    ArchiveFixture f;
    // An end marker alone is a valid archive with no files, unlike a file of zero bytes, which
    // gives -5 below.
    WriteAll(f.archive(), EndMarker());
    f.Extract();
    EXPECT_EQ(f.arc.ErrorNr(), 0);
    EXPECT_EQ(f.arc.FilesProcessed(), 0);

    // The reserved word may hold anything when read; it does not affect the result.
    WriteAll(f.archive(), Concat({Entry("R.BIN", "rr", 0xBEEF), EndMarker()}));
    f.Extract();
    EXPECT_EQ(f.arc.ErrorNr(), 0);
    EXPECT_EQ(ReadAll(f.out + "/R.BIN"), (Bytes{'r', 'r'}));
}

TEST(VekArchive, DamagedArchivesAreRefused)
{
    const Bytes good = Entry("A.BIN", "hello");
    Bytes nextBeforeData = Entry("A.BIN", "hello");
    // Byte 8, after four 16-bit fields, is the low byte of OffsetNext, which was 23.
    nextBeforeData[8] = 10; // OffsetNext 10 < OffsetData 18
    Bytes unterminated;
    Put16(unterminated, 4789);
    Put16(unterminated, 12);
    Put16(unterminated, 20);
    Put16(unterminated, 0);
    Put32(unterminated, 20);
    // The header promises eight bytes for the name, 12 to 20, but the file ends after six letters
    // without a zero.
    PutText(unterminated, "NONAME");
    Bytes wrongSignature = EndMarker();
    wrongSignature[0] = 0x34;

    // In this table -5 stands for bytes that do not have the form of an archive, a missing end
    // marker included, and -1 for an entry that cannot be read or written to its end.
    struct Case
    {
        const char* name;
        Bytes bytes;
        int code;
    } cases[] = {
        {"zero bytes", {}, -5},
        {"other signature", wrongSignature, -5},
        {"cut inside the data", Bytes(good.begin(), good.end() - 2), -1},
        {"cut after an entry", good, -5},
        {"next before data", Concat({nextBeforeData, EndMarker()}), -5},
        {"name without terminator", unterminated, -1},
        {"parent folder name", Concat({Entry("..\\evil.txt", "x"), EndMarker()}), -5},
        {"slash in name", Concat({Entry("../evil.txt", "x"), EndMarker()}), -5},
        {"colon in name", Concat({Entry("c:evil", "x"), EndMarker()}), -5},
        {"empty name", Concat({Entry("", "x"), EndMarker()}), -5},
        {"dot", Concat({Entry(".", "x"), EndMarker()}), -5},
        {"dot dot", Concat({Entry("..", "x"), EndMarker()}), -5},
        {"name too long for a file", Concat({Entry(std::string(256, 'n'), "x"), EndMarker()}), -1},
        {"a name twice: the later entry counts", Concat({Entry("A.BIN", "old"), good, EndMarker()}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveFixture f;
        WriteAll(f.archive(), c.bytes);
        f.Extract();
        EXPECT_EQ(f.arc.ErrorNr(), c.code);
        // out lies directly in dir, so "../evil.txt" would land here if the name were used as a
        // path.
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("evil.txt")));
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("evil")));
        // An entry that could not be written whole leaves no file behind; a complete one stays.
        const bool whole = std::search(c.bytes.begin(), c.bytes.end(), good.begin(), good.end()) != c.bytes.end();
        // "cut after an entry" is the telling case: the result is -5, but A.BIN was complete and
        // stays.
        EXPECT_EQ(std::filesystem::exists(f.out + "/A.BIN"), whole);
        // Extracting into memory answers alike and holds what the folder holds.
        TMemoryFiles files;
        f.arc.ArcGetAll(files);
        // This includes the name of 256 letters, which is refused with -1 although no file has to
        // be created in memory.
        EXPECT_EQ(f.arc.ErrorNr(), c.code);
        if (whole) {
            EXPECT_EQ(files["A.BIN"], "hello");
        }
    }
}

TEST(VekArchive, MissingArchiveAndAppendFailures)
{
    ArchiveFixture f;
    f.Extract();
    EXPECT_EQ(f.arc.ErrorNr(), -4);

    // A 0-byte archive cannot be appended to: the loose file stays.
    WriteAll(f.archive(), {});
    WriteText(f.loose + "/A.BIN", "a");
    f.Move();
    EXPECT_EQ(f.arc.ErrorNr(), -3);
    // The file counts as processed even though it could not be added.
    EXPECT_EQ(f.arc.FilesProcessed(), 1);
    EXPECT_EQ(FileNames(f.loose), std::vector<std::string>{"A.BIN"});
    // The source file is absent in both calls. The answer depends on the archive: -5 while it
    // exists, -4 once it has been removed.
    EXPECT_EQ(f.arc.ArchivePutFile(f.archive(), f.loose, "missing.bin"), -5);
    std::filesystem::remove(f.archive());
    EXPECT_EQ(f.arc.ArchivePutFile(f.archive(), f.loose, "missing.bin"), -4);
}

TEST(VekArchive, PatternSelectsFiles)
{
    ArchiveFixture f;
    WriteText(f.loose + "/keep.txt", "k");
    WriteText(f.loose + "/take.bin", "t");
    std::filesystem::create_directory(f.loose + "/sub.bin");
    // The pattern in capitals has to find take.bin, so case does not matter. The folder sub.bin
    // fits it too but is passed over.
    f.arc.SetFileName("*.BIN");
    f.Move();
    EXPECT_EQ(f.arc.ErrorNr(), 0);
    EXPECT_EQ(f.arc.FilesProcessed(), 1);
    EXPECT_EQ(FileNames(f.loose), (std::vector<std::string>{"keep.txt", "sub.bin"}));
}
