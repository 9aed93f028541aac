// Tests of the fixed-record file: result codes, record counting and whole-record access.
#include "FilesTestUtil.h"
#include "model/VekStorage.h"

#include <gtest/gtest.h>

using namespace files_test;

// Takes TStorage through its order of calls: Init names the file and the record size, OpenStorage
// opens or creates it, and records are then read or written one after another until CloseStorage.
// Calls made too early answer with a negative code, and the bytes on disk are compared directly
// with the records.
TEST(VekStorage, NotInitialisedAndNotOpen)
{
    TStorage st;
    char buf[4] = {};
    EXPECT_FALSE(st.IsInitialised());
    EXPECT_EQ(st.OpenStorage(false), -9);
    EXPECT_EQ(st.NumRecords(), -1);
    EXPECT_EQ(st.ReadRecord(buf), -1);
    EXPECT_EQ(st.WriteRecord(buf), -1);
    EXPECT_EQ(st.CloseStorage(), 0); // never opened
}

TEST(VekStorage, MissingFileGivesMinus10AndCreateMakesEmptyFile)
{
    ScratchFolder dir;
    TStorage st;
    st.Init(dir.file("a.bin"), 12);
    EXPECT_EQ(st.OpenStorage(false), -10);
    EXPECT_FALSE(st.IsOpen());
    ASSERT_EQ(st.OpenStorage(true), 0);
    EXPECT_EQ(st.NumRecords(), 0);
    EXPECT_EQ(st.CloseStorage(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("a.bin")));
    EXPECT_EQ(std::filesystem::file_size(dir.file("a.bin")), 0u);
}

TEST(VekStorage, IncompleteLastRecordIsNeverRead)
{
    ScratchFolder dir;
    // 25 bytes are two records of 12 and one byte over. NumRecords rounds down to 2, and the third
    // read gives -1 instead of a partly filled record.
    Bytes data(25);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i);
    WriteAll(dir.file("r.bin"), data);
    TStorage st;
    st.Init(dir.file("r.bin"), 12);
    ASSERT_EQ(st.OpenStorage(false), 0);
    EXPECT_EQ(st.NumRecords(), 2);
    // Byte i holds the value i, so the first byte of a record shows its position: 0, then 12.
    uint8_t rec[12];
    ASSERT_EQ(st.ReadRecord(rec), 0);
    EXPECT_EQ(rec[0], 0);
    // Opening twice keeps the position.
    EXPECT_EQ(st.OpenStorage(false), 0);
    ASSERT_EQ(st.ReadRecord(rec), 0);
    EXPECT_EQ(rec[0], 12);
    EXPECT_EQ(rec[11], 23);
    EXPECT_EQ(st.ReadRecord(rec), -1);
    EXPECT_EQ(st.CloseStorage(), 0);
}

TEST(VekStorage, WrittenRecordsLieBackToBack)
{
    ScratchFolder dir;
    TStorage st;
    st.Init(dir.file("w.bin"), 3);
    ASSERT_EQ(st.OpenStorage(true), 0);
    const uint8_t a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    EXPECT_EQ(st.WriteRecord(a), 0);
    EXPECT_EQ(st.WriteRecord(b), 0);
    EXPECT_EQ(st.NumRecords(), 2);
    EXPECT_EQ(st.CloseStorage(), 0);
    EXPECT_EQ(ReadAll(dir.file("w.bin")), (Bytes{1, 2, 3, 4, 5, 6}));
    // Init binds to another file; a create truncates.
    st.Init(dir.file("w.bin"), 2);
    // Opening with true empties the six bytes written before.
    ASSERT_EQ(st.OpenStorage(true), 0);
    EXPECT_EQ(st.CloseStorage(), 0);
    EXPECT_TRUE(ReadAll(dir.file("w.bin")).empty());
}
