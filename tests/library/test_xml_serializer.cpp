// XML serialisation: text forms, namespaces, required and default rules, and the file identification.
#include "library/KvSerializeXML.h"
#include "library/TKvFileIdentification.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A block with one field of each kind, used to see the written text forms.
class TSampleSerializer : public TKvSerializerXMLBase {
public:
    // The block name becomes the node name and the uri its own namespace. Required fields get no
    // default. Real takes its default as text and Count as a number, so both ways of giving one
    // are covered.
    TSampleSerializer(const QString& block, const QString& uri)
    {
        FRootNodeName = block;
        FTargetNameSpaceText = uri;
        SetXMLField(FName, "Name", xstString, xsvAttribute, true, QVariant());
        SetXMLField(FFlagA, "FlagA", xstBoolean, xsvAttribute, true, QVariant());
        SetXMLField(FFlagE, "FlagE", xstBoolean, xsvElement, false, QVariant());
        SetXMLField(FReal, "Real", xstDouble, xsvAttribute, false, "1.5");
        SetXMLField(FCount, "Count", xstInteger, xsvElement, false, 7);
    }
    // The attributes appear in the text in the order of these calls: Name, FlagA, Real. Flag is
    // written twice, because an attribute gives "true" and an element gives "True".
    void AddToNode(TKvXmlNode* node) override
    {
        WriteValue(node, FName, Name);
        WriteValue(node, FFlagA, Flag);
        WriteValue(node, FFlagE, Flag);
        WriteValue(node, FReal, Real);
        WriteValue(node, FCount, Count);
    }
    // One variant serves all reads, so ReadValue has to set it even when a field is absent: it
    // then holds the default, 1.5 for Real and 7 for Count. A missing required Name raises an
    // error instead. FlagE is written but not read back.
    void ParseNode(const TKvXmlNode* node) override
    {
        QVariant v;
        ReadValue(node, FName, v);
        Name = v.toString();
        ReadValue(node, FFlagA, v);
        Flag = v.toBool();
        ReadValue(node, FReal, v);
        Real = v.toDouble();
        ReadValue(node, FCount, v);
        Count = v.toInt();
    }
    QString Name = "x";
    bool Flag = true;
    // One third has no finite decimal form, so the text shows the precision used: twelve digits,
    // 0.333333333333.
    double Real = 1.0 / 3.0;
    int Count = 3;

private:
    TXMLSerializerField FName, FFlagA, FFlagE, FReal, FCount;
};

// Saving and loading hand the same two blocks to the default routines. Their order in the list
// decides the numbered prefixes: A's namespace becomes tns1 and B's tns2, after tns for the
// document itself.
class TSampleDoc : public TKvSerializeXMLDocBase {
public:
    TSampleDoc() : A("BlockA", "urn:a"), B("BlockB", "urn:b")
    {
        FRootName = "SampleDoc";
        FTargetNameSpaceText = "urn:doc";
    }
    void SaveToString(QString& text) override { SaveToStringDefault({&A, &B}, text); }
    void LoadFromString(const QString& text) override { LoadFromStringDefault({&A, &B}, text); }
    TSampleSerializer A, B;
};

}  // namespace

TEST(XmlSerializer, SaveGivesPrefixesAttributeOrderAndTextForms)
{
    TSampleDoc doc;
    QString text;
    doc.SaveToString(text);
    EXPECT_TRUE(text.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)")) << text.toStdString();
    EXPECT_TRUE(text.contains(R"(<tns:SampleDoc xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                              R"(xmlns:tns="urn:doc" xmlns:tns1="urn:a" xmlns:tns2="urn:b">)"))
        << text.toStdString();
    // The indentation belongs to the expected text: two spaces for a block and four for an element
    // inside it.
    EXPECT_TRUE(text.contains(R"(  <tns:BlockA Name="x" FlagA="true" Real="0.333333333333">)")) << text.toStdString();
    EXPECT_TRUE(text.contains("    <FlagE>True</FlagE>"));
    EXPECT_TRUE(text.contains("<tns:BlockB "));

    TSampleDoc back;
    // Name and Flag are changed first, so that the values checked after loading can only have come
    // from the text.
    back.A.Name.clear();
    back.A.Flag = false;
    back.LoadFromString(text);
    EXPECT_TRUE(back.A.IsNodeRead());
    EXPECT_EQ(back.A.Name, "x");
    EXPECT_TRUE(back.A.Flag);
    // The reloaded value is the rounded one. It differs from the initial 1.0 / 3.0 by about 3e-13,
    // far more than this comparison tolerates, so it also proves that Real was read.
    EXPECT_DOUBLE_EQ(back.A.Real, 0.333333333333);
    EXPECT_EQ(back.A.Count, 3);
}

TEST(XmlSerializer, DefaultsAndTheirErrors)
{
    TXMLSerializerField f;
    // A null default becomes the zero value of the field's type and an empty text does the same
    // for a Boolean. Other text is converted when the field is set up, so "2.25" is stored as a
    // number.
    TKvSerializerXMLBase::SetXMLField(f, "N", xstInteger, xsvAttribute, false, QVariant());
    EXPECT_EQ(f.DefaultValue, QVariant(0));
    TKvSerializerXMLBase::SetXMLField(f, "B", xstBoolean, xsvAttribute, false, "");
    EXPECT_EQ(f.DefaultValue, QVariant(false));
    TKvSerializerXMLBase::SetXMLField(f, "D", xstDouble, xsvAttribute, false, "2.25");
    EXPECT_EQ(f.DefaultValue.toDouble(), 2.25);

    // The message names the type in words that differ from the enumerators: xstInteger is
    // "numeric" and xstDouble is "float".
    const struct {
        const char* name;
        TXMLSerializerType type;
        const char* message;
    } rows[] = {
        {"int", xstInteger, R"(Default value for XML field "F" is not valid. XMLFieldtype = "numeric")"},
        {"bool", xstBoolean, R"(Default value for XML field "F" is not valid. XMLFieldtype = "boolean")"},
        {"double", xstDouble, R"(Default value for XML field "F" is not valid. XMLFieldtype = "float")"},
    };
    for (const auto& row : rows) {
        try {
            TKvSerializerXMLBase::SetXMLField(f, "F", row.type, xsvAttribute, false, "abc");
            // ADD_FAILURE does not leave the test, so the remaining rows still run.
            ADD_FAILURE() << row.name;
        } catch (const EKvSerializerXMLBase& e) {
            EXPECT_EQ(e.Message(), row.message) << row.name;
        }
    }
}

TEST(XmlSerializer, RequiredFieldMessagesOnSaveAndLoad)
{
    TSampleDoc doc;
    // For a required text field an empty value counts as missing.
    doc.A.Name.clear();
    QString text;
    try {
        doc.SaveToString(text);
        FAIL();
    } catch (const EKvSerializerXMLBase& e) {
        // The save message has two spaces before "for" and the load message below has one. Both
        // are compared literally, so tidying either text breaks this test.
        EXPECT_EQ(e.Message(), "Field Name is required  for node tns:BlockA.");
    }

    // The tns prefix is not declared here, yet the block is found, as the complaint about its Name
    // shows. Block prefixes are thus matched as plain text.
    const QString xml = R"(<tns:SampleDoc xmlns:tns1="urn:a"><tns:BlockA Real="2"/></tns:SampleDoc>)";
    try {
        doc.LoadFromString(xml);
        FAIL();
    } catch (const EKvSerializeXMLDocBase& e) {
        // On loading, the field error is wrapped in the document's exception, behind a first line
        // and a CR LF. On saving, the serializer's own exception reaches the caller unwrapped.
        EXPECT_EQ(e.Message(), "The input XML string is unreadable.\r\nField Name is required for node tns:BlockA.");
    }
}

TEST(XmlSerializer, LoadRulesForRootsBlocksAndBooleans)
{
    // Root in another prefix loads; only "tns:" blocks are found; an absent required Boolean is false.
    TSampleDoc doc;
    // The root's name differs from SampleDoc as well as its prefix, while its namespace is the
    // document's. The x:BlockB node has the right local name but the wrong prefix, so B is skipped
    // and keeps its initial "x".
    doc.LoadFromString(R"(<a:Other xmlns:a="urn:doc"><tns:BlockA Name="n"/><x:BlockB Name="m"/></a:Other>)");
    EXPECT_TRUE(doc.A.IsNodeRead());
    EXPECT_EQ(doc.A.Name, "n");
    // Flag starts as true, so false here shows that an absent attribute overwrites the field and
    // does not leave it alone.
    EXPECT_FALSE(doc.A.Flag);
    EXPECT_DOUBLE_EQ(doc.A.Real, 1.5);
    EXPECT_EQ(doc.A.Count, 7);
    EXPECT_FALSE(doc.B.IsNodeRead());
    EXPECT_EQ(doc.B.Name, "x");

    try {
        doc.LoadFromString("<tns:SampleDoc><unclosed></tns:SampleDoc>");
        FAIL();
    } catch (const EKvSerializeXMLDocBase& e) {
        // Only the fixed first line is compared; the detail after it is left open.
        EXPECT_TRUE(e.Message().startsWith("The input XML string is unreadable.\r\n"));
    }
}

TEST(XmlSerializer, FileLinesAreJoinedWithoutSeparators)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("doc.xml");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One break falls inside the attribute value and one between the attribute and the closing
    // slash. Joining lines with nothing between them turns "ab", CR LF, "cd" into "abcd", where a
    // space would have given "ab cd".
    f.write("<tns:SampleDoc>\r\n<tns:BlockA Name=\"ab\r\ncd\"\n/></tns:SampleDoc>\n");
    f.close();
    TSampleDoc doc;
    doc.LoadFromFile(name);
    EXPECT_EQ(doc.A.Name, "abcd");
}

TEST(FileIdentification, CreatedTextForms)
{
    const QDateTime utc(QDate(2008, 3, 14), QTime(9, 5, 0, 250), Qt::UTC);
    EXPECT_EQ(FileCreatedToText(utc.toLocalTime()), "2008-03-14T09:05:00.250Z");
    // Local midnight is written as a bare date without time or zone, and such a date is read back
    // as local midnight. Any other time tested here goes out in UTC with milliseconds and a Z.
    EXPECT_EQ(FileCreatedToText(QDateTime(QDate(2008, 3, 14), QTime(0, 0))), "2008-03-14");
    EXPECT_EQ(FileCreatedFromText("2008-03-14T09:05:00.250Z"), utc);
    EXPECT_EQ(FileCreatedFromText("2008-03-14"), QDateTime(QDate(2008, 3, 14), QTime(0, 0)));
    // Unreadable seconds count as zero, while the hour and minute are kept and still taken as UTC.
    EXPECT_EQ(FileCreatedFromText("2008-03-14T09:05:xx"), QDateTime(QDate(2008, 3, 14), QTime(9, 5), Qt::UTC));
    // Empty text means the current moment. The five seconds allow for the time between the two
    // clock readings.
    EXPECT_LE(qAbs(FileCreatedFromText("").secsTo(QDateTime::currentDateTime())), 5);
    // These fail on month 13, on a letter in the year, on a text too short for a date, and on "ab"
    // as the hour after the T. A bad hour is refused, unlike the bad seconds above.
    for (const char* bad : {"2008-13-14", "20x8-03-14", "2008", "2008-03-14Tab:05:00"}) {
        try {
            FileCreatedFromText(bad);
            ADD_FAILURE() << bad;
        } catch (const EFileIdentificationSerializeXML& e) {
            EXPECT_EQ(e.Message(), "The created date for the File is invalid.");
        }
    }
}

TEST(FileIdentification, HeaderRoundTripStampsVersion)
{
    // The provider is shared by the whole program, so it is reset at the end of the test to keep
    // this version out of other tests.
    SetKvFileVersionProvider([] { return QStringLiteral("6.10.0.12"); });
    QString text;
    struct Saver : TKvSerializeXMLDocBaseWithFileIdentification {
        void SaveToString(QString& t) override
        {
            // The base call comes before the block is written, so that whatever it changes in the
            // identification still reaches the text.
            TKvSerializeXMLDocBaseWithFileIdentification::SaveToString(t);
            SaveToStringDefault({&FFileIdentificationSerializerXML}, t);
        }
        void LoadFromString(const QString& t) override { LoadFromStringDefault({&FFileIdentificationSerializerXML}, t); }
    } saver, loader;
    saver.GetFileIdentification()->Application = "Ostra";
    saver.GetFileIdentification()->FileCreated =
        QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5, 6), Qt::UTC).toLocalTime();
    saver.SaveToString(text);
    // The test does not set Version itself; the text must show the provider's value. The local
    // creation time must appear in UTC, with the milliseconds padded to 006.
    EXPECT_TRUE(text.contains(R"(Application="Ostra" Version="6.10.0.12" Company="Brevant" Created="2020-01-02T03:04:05.006Z")"))
        << text.toStdString();
    loader.LoadFromString(text);
    EXPECT_EQ(loader.GetFileIdentification()->Version, "6.10.0.12");
    EXPECT_EQ(loader.GetFileIdentification()->FileCreated, saver.GetFileIdentification()->FileCreated);
    SetKvFileVersionProvider(nullptr);
}

// Five thousand nested elements must end in the document's own exception, which a caller can
// catch, and not in an exhausted stack.
TEST(XmlSerializer, DeeplyNestedDocumentIsRefused)
{
    QString xml;
    for (int i = 0; i < 5000; ++i)
        xml += "<a>";
    TSampleDoc doc;
    EXPECT_THROW(doc.LoadFromString(xml), EKvSerializeXMLDocBase);
}
