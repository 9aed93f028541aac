// Named objects and lists: names and numbers for new items, tagging, and text-file persistence.
#include "library/KvError.h"
#include "library/KvMessages.h"
#include "library/TKvList.h"
#include "library/base/KvErrors.h"
#include "library/base/KvStrings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A list of plain named objects that frees its items when it goes.
class TNameList : public TKvList {
public:
    // AddCopy(-1) appends a blank, numbered object, so the item to name is at Count() - 1.
    explicit TNameList(std::initializer_list<const char*> names = {})
    {
        for (const char* n : names) {
            AddCopy(-1);
            GetDObject(Count() - 1)->SetItemName(n);
        }
    }
    // Items are raw pointers made by AddCopy and InsertCopy. One taken out with Delete is no
    // longer covered here, and the caller must delete it.
    ~TNameList() override { FreeObjects(); }
    void AddCopy(int source) override
    {
        auto* o = new TKvObject;
        if (source >= 0)
            o->Assign(*GetDObject(source));
        // Set after Assign, so nothing copied from the source can replace the new number, and
        // before Add, so the number depends on the items already present.
        o->SetIdentifier(GetNewIdentifier());
        Add(o);
    }
    void InsertCopy(int index) override
    {
        auto* o = new TKvObject;
        o->Assign(*GetDObject(index));
        o->SetIdentifier(GetNewIdentifier());
        Insert(index, o);
    }
    QString Name(int i) const { return GetDObject(i)->ItemName(); }
};

// Records the messages shown while it lives.
struct MessageRecorder {
    QStringList shown;
    MessageRecorder()
    {
        SetKvErrorMessageHandler([this](const QString& m) { shown.append(m); });
    }
    ~MessageRecorder() { SetKvErrorMessageHandler(nullptr); }
};

}  // namespace

TEST(NamedList, NewNamesWithNumberSuffix)
{
    // FindNewName goes one past the highest suffix, ignoring case: wand (4) leads to Wand (5).
    // FindNewNameFromName takes the first free number: Wand and Wand (1) are in use, so Wand (2).
    // It drops a suffix in the given name first, so Vloer (3) yields plain Vloer.
    TNameList list{"Wand", "Wand (1)", "wand (4)", "Wand"};
    list.FindNewName(3);
    EXPECT_EQ(list.Name(3), "Wand (5)");
    list.FindNewNameFromName(3, "Wand");
    EXPECT_EQ(list.Name(3), "Wand (2)");
    list.FindNewNameFromName(3, "Vloer (3)");
    EXPECT_EQ(list.Name(3), "Vloer");

    InterfaceLanguageIndex = 0;
    TNameList one{""};
    one.FindNewName(0);
    EXPECT_EQ(one.Name(0), "Nieuw");
    TNameList copy{"Balk", ""};
    copy.FindNewName(1);
    EXPECT_EQ(copy.Name(1), "Balk (1)");

    // The empty brackets are taken as a suffix, and converting their missing number throws.
    TNameList bad{"Wand ()", "Wand"};
    EXPECT_THROW(bad.FindNewName(1), EConvertError);
}

TEST(NamedList, NewNumbers)
{
    TNameList gap{"1", "3", ""};
    gap.FindNewLowestNumber(2);
    EXPECT_EQ(gap.Name(2), "2");
    // The item being numbered is left out of the search, so its own text abc is not converted; a
    // non-number in another item, as x below, throws and leaves the name unchanged.
    TNameList lastIgnored{"1", "2", "abc"};
    lastIgnored.FindNewLowestNumber(2);
    EXPECT_EQ(lastIgnored.Name(2), "3");
    TNameList highest{"4", "", "9"};
    highest.FindNewNumber(1);
    EXPECT_EQ(highest.Name(1), "10");
    TNameList notNumber{"4", "x", ""};
    EXPECT_THROW(notNumber.FindNewNumber(2), EConvertError);
    EXPECT_EQ(notNumber.Name(2), "");
}

TEST(NamedList, TaggingIdentifiersAndLookup)
{
    TNameList empty;
    EXPECT_EQ(empty.GetNewIdentifier(), 0);
    // The items start with identifiers 0 to 5. After the two changes the highest is 9, so the next
    // new one is 10.
    TNameList list{"a", "b", "c", "d", "e", "f"};
    list.GetDObject(0)->SetIdentifier(4);
    list.GetDObject(1)->SetIdentifier(9);
    EXPECT_EQ(list.GetNewIdentifier(), 10);
    EXPECT_EQ(list.GetObjectByItemName("C"), list.GetDObject(2));
    EXPECT_EQ(list.GetObjectByItemName("z"), nullptr);

    // The tag follows the object, not the index: deleting item 2 moves it from 5 to 4, and
    // inserting a copy at 1 moves it up again.
    list.SetTagged(5);
    TKvObject* tagged = list.GetDObject(5);
    TKvObject* removed = list.GetDObject(2);
    list.Delete(2);
    delete removed;
    EXPECT_EQ(list.Tagged(), 4);
    EXPECT_EQ(list.GetDObject(list.Tagged()), tagged);
    list.InsertCopy(1);
    EXPECT_EQ(list.GetDObject(list.Tagged()), tagged);

    TNameList fresh{"x", "y"};
    EXPECT_EQ(fresh.Tagged(), 0);
    fresh.DeleteTagged();
    EXPECT_EQ(fresh.Count(), 1);
    EXPECT_EQ(fresh.Name(0), "y");
    EXPECT_EQ(fresh.Tagged(), -1);
}

TEST(NamedList, TextFileRoundTrip)
{
    TNameList list{"Een", "Twee", "Drie"};
    std::ostringstream out;
    ASSERT_TRUE(list.WriteToFile(out, 1));
    EXPECT_EQ(out.str(), "    3 = number of items\r\nEen\r\nTwee\r\nDrie\r\n");

    // The count needs no fixed width on reading, and spaces around a name are trimmed. Identifiers
    // are handed out again from 0.
    std::istringstream in("  2 = number of items\r\n  A \r\nB\r\n");
    TNameList back;
    ASSERT_TRUE(back.ReadFromFile(in, 1));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Name(0), "A");
    EXPECT_EQ(back.GetDObject(1)->Identifier(), 1);

    QStringList lines;
    ASSERT_TRUE(list.WriteToStringList(lines, 1));
    EXPECT_EQ(lines, QStringList({"    3 = number of items", "Een", "Twee", "Drie"}));
    TNameList fromLines;
    ASSERT_TRUE(fromLines.ReadFromStringList(lines, 1));
    EXPECT_EQ(fromLines.Name(2), "Drie");
}

TEST(NamedList, ReadingStopsAtFirstErrorWithOneMessage)
{
    MessageRecorder messages;
    InterfaceLanguageIndex = 0;
    // The count promises far more items than there are. A is read, a second item is already in the
    // list when its line turns out to be missing, and reading stops there, hence a count of 2 and
    // a single message.
    std::istringstream shortFile("1000000 = number of items\r\nA\r\n");
    TNameList list;
    EXPECT_FALSE(list.ReadFromFile(shortFile, 1));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(messages.shown, QStringList({"InputFile ReadError"}));

    // A first line without a number throws instead of returning false, before an item is added.
    std::istringstream noCount("abc\r\nA\r\n");
    TNameList none;
    EXPECT_THROW(none.ReadFromFile(noCount, 1), EKvInOutError);
    EXPECT_EQ(none.Count(), 0);
}
