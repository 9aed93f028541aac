// Tests of the in-memory data set: index order, search, scroll events, editing, write-back.
#include "platform/core/DataSet.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

using namespace platform;

namespace {

// Drives a DataSet through its cursor, its name index, its edit buffer and its file. The fixture
// defines the fields before it creates the data set and adds the index after that. Its scroll
// handlers write "b" and "a" into one shared log, so a test clears the log just before the moves
// it wants to check. The file tests build their own DataSet and go through open, change and close,
// where close decides whether to write.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.addFieldDef({"Name", FieldType::String, 12});
        ds.addFieldDef({"A", FieldType::Float, 0});
        ds.addFieldDef({"ID", FieldType::AutoInc, 0});
        ds.createDataSet();
        ds.addIndex("NameIndex", "Name");
        ds.setIndexName("NameIndex");
        ds.beforeScroll = [this] { log += "b"; };
        ds.afterScroll = [this] { log += "a"; };
    }
    // Leaves ID to the data set, which numbers the record. The new record is current afterwards,
    // and the append adds its scroll events to the log.
    void add(const QString& name, double a)
    {
        ds.append();
        ds.setValue(u"Name", name);
        ds.setValue(u"A", a);
        ds.post();
    }
    // Walks the records in index order. It moves the cursor to eof and fills the log, so position
    // and events have to be checked before the call or set up again after it.
    QStringList names()
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.asString(u"Name");
        return out;
    }

    DataSet ds;
    std::string log;
};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(DataSetTest, IndexOrdersCaseSensitivelyAndStably)
{
    add("b", 1);
    add("B", 2);
    add("a", 3);
    add("b", 4);
    // Capitals sort before small letters, and the two "b" records keep the order in which they
    // were added.
    EXPECT_EQ(names(), (QStringList{"B", "a", "b", "b"}));
    ds.findKey("b");
    EXPECT_EQ(ds.asFloat(u"A"), 1.0);  // the first of equal keys
}

TEST_F(DataSetTest, TextsAreCutAndLoseTrailingBlanksButKeepLeadingOnes)
{
    add("KX     120B ", 1);
    add("  45L", 2);
    add("ABCDEFGHIJKLMNOP", 3);
    // The field is 12 wide: the 16 letters are cut after L, while the blank that ends the KX text
    // would have fitted and is still dropped. A blank sorts before letters, which puts "  45L"
    // first.
    EXPECT_EQ(names(), (QStringList{"  45L", "ABCDEFGHIJKL", "KX     120B"}));
}

TEST_F(DataSetTest, SearchIgnoresTrailingBlanksAndMovesOnlyWhenFound)
{
    add("HEA   100", 1);
    add("IPE   300", 2);
    ds.first();
    log.clear();
    EXPECT_TRUE(ds.findKey("IPE   300   "));
    EXPECT_EQ(ds.asFloat(u"A"), 2.0);
    EXPECT_EQ(log, "ba");
    log.clear();
    // Inner blanks count, so one blank does not match three; neither does an extra one in front.
    EXPECT_FALSE(ds.findKey("IPE 300"));
    EXPECT_FALSE(ds.findKey(" IPE   300"));
    EXPECT_EQ(log, "bb");  // before-scroll also for a failed search, no after-scroll
    EXPECT_EQ(ds.asFloat(u"A"), 2.0);
}

TEST_F(DataSetTest, ScrollEventsAroundMovesAppendAndDelete)
{
    add("A", 1);
    add("B", 2);
    log.clear();
    ds.first();
    ds.next();
    ds.next();  // past the end: sets eof
    ds.next();  // at eof: nothing
    EXPECT_EQ(log, "bababa");
    EXPECT_TRUE(ds.eof());
    log.clear();
    ds.append();
    EXPECT_EQ(log, "ba");
    EXPECT_TRUE(ds.value(u"Name").isNull());  // the appended record is empty at after-scroll
    ds.cancel();
    log.clear();
    ds.first();
    ds.deleteRecord();
    // One pair is from first, the other from the delete.
    EXPECT_EQ(log, "baba");
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.asString(u"Name"), "B");
}

TEST_F(DataSetTest, EditPostReordersAndAutoIncrementNumbersAppends)
{
    add("C", 1);
    add("D", 2);
    ds.findKey("D");
    EXPECT_EQ(ds.asInteger(u"ID"), 2);
    ds.edit();
    ds.setValue(u"Name", "A");
    EXPECT_EQ(ds.asString(u"Name"), "A");  // the edit buffer
    ds.post();
    EXPECT_EQ(ds.asString(u"Name"), "A");  // still the same record, now first
    // Record numbers start at 1 and follow the index, so the renamed D now stands before C.
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(names(), (QStringList{"A", "C"}));
    ds.first();
    ds.deleteRecord();
    add("E", 3);
    // The deleted record had ID 2, the highest in use; numbering from the highest remaining ID
    // would have given 2 again.
    EXPECT_EQ(ds.asInteger(u"ID"), 3);  // numbers are never reused
}

TEST_F(DataSetTest, MovingPostsAModifiedEditAndDropsAnUntouchedOne)
{
    add("A", 1);
    add("B", 2);
    ds.first();
    ds.edit();
    ds.setValue(u"A", 10.0);
    // No post is called here: the move itself stores the changed value.
    ds.next();
    ds.findKey("A");
    EXPECT_EQ(ds.asFloat(u"A"), 10.0);
    ds.append();  // untouched: cancelled by the next move
    ds.first();
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST(DataSetFile, WritesBackOnlyWhenChangedOrMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OswMtNL.xml");
    DataSet ds;
    ds.addFieldDef({"Name", FieldType::String, 30});
    ds.addFieldDef({"EModulus", FieldType::Float, 0});
    ds.setFileName(path);
    ds.createDataSet();
    ASSERT_TRUE(ds.saveToFile());
    ASSERT_TRUE(ds.close());

    // Unchanged: the file is left alone.
    ASSERT_TRUE(ds.open());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // The marker is a witness: a rewrite of the file would drop it. A comment after the root
        // element is valid XML, so the file can still be opened.
        f.write("<!-- marker -->");
    }
    ASSERT_TRUE(ds.close());
    EXPECT_TRUE(fileBytes(path).contains("marker"));

    // Changed: written back.
    ASSERT_TRUE(ds.open());
    ds.append();
    ds.setValue(u"Name", "Staal");
    ds.setValue(u"EModulus", 210000000.0);
    ds.post();
    ASSERT_TRUE(ds.close());
    EXPECT_FALSE(fileBytes(path).contains("marker"));

    // Missing: written back although unchanged.
    ASSERT_TRUE(ds.open());
    // The records are in memory by now, so close can write the file again from them.
    QFile::remove(path);
    ASSERT_TRUE(ds.close());
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.asString(u"Name"), "Staal");
    EXPECT_EQ(ds.asFloat(u"EModulus"), 210000000.0);
    ds.close();
}

TEST(DataSetFile, DamagedFileLeavesTheDataSetClosedWithAMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OswPrNL.xml");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body>not a library</body></html>");
    }
    DataSet ds;
    ds.setFileName(path);
    EXPECT_FALSE(ds.open());
    EXPECT_FALSE(ds.active());
    EXPECT_TRUE(ds.errorText().contains("OswPrNL.xml"));
    // Closing a data set that never opened succeeds and must not write, or an empty set would
    // replace the file's content.
    EXPECT_TRUE(ds.close());
    EXPECT_TRUE(fileBytes(path).contains("not a library"));  // never overwritten
}

TEST_F(DataSetTest, ValueAtReadsByPositionWithoutMoving)
{
    add("b", 1);
    add("a", 2);
    add("c", 3);
    ds.moveTo(2);
    log.clear();
    // Positions count from 1 in index order: a, b, c are at 1, 2, 3 although b was added first.
    EXPECT_EQ(ds.valueAt(1, u"Name").toString(), "a");
    EXPECT_EQ(ds.valueAt(3, u"A").toDouble(), 3.0);
    // Positions outside 1 to 3 and unknown field names give null.
    EXPECT_TRUE(ds.valueAt(0, u"Name").isNull());
    EXPECT_TRUE(ds.valueAt(4, u"Name").isNull());
    EXPECT_TRUE(ds.valueAt(1, u"Missing").isNull());
    ds.edit();
    // "bb" still sorts between a and c, so the record belongs at position 2 before and after the
    // change.
    ds.setValue(u"Name", QStringLiteral("bb"));
    EXPECT_EQ(ds.valueAt(2, u"Name").toString(), "bb");  // the edit buffer of the current record
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_TRUE(log.empty());
}
