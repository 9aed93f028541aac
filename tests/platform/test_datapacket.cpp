// Tests of the data-packet reader and writer: round trip, tolerated input and refused input.
#include "platform/core/DataPacket.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// Tests a data packet's way to XML bytes and back, and what the reader makes of XML written by
// hand. The packet built here feeds the round trip, encoding and file tests; its rows hold their
// values in the order of its fields, so a change to one must be matched in the other. Reading and
// writing files or bytes goes through a result with an ok flag and an error text. A refused read
// leaves the packet it was given unchanged.
DataPacket samplePacket()
{
    DataPacket p;
    p.fields = {{"Name", FieldType::String, 30},
                {"Count", FieldType::Integer, 0},
                {"Value", FieldType::Float, 0},
                {"Flag", FieldType::Boolean, 0},
                {"ID", FieldType::AutoInc, 0}};
    // The values are chosen for what XML and windows-1252 make difficult: markup characters and
    // quotes, letters inside and outside the code page, a character beyond 16 bits, leading
    // blanks, nulls in several types and the largest 32-bit integer. Tab and newline matter
    // because an XML parser turns them into blanks when they stand unescaped in an attribute.
    p.rows = {
        {QString("IPE 300"), qint64(-7), 5.38e-3, true, qint64(1)},
        {QString("a&b <c> \"d\" 'e' \u00e9\u20ac\u03a9 tab\there\nline \ufeff\U0001F600"), qint64(0), 0.1, false, qint64(2)},
        {QString("  lead"), QVariant(), -1e-300, QVariant(), qint64(5)},
        {QString(), qint64(2147483647), 8.35611e-05, true, QVariant()},
    };
    // One past the highest ID in the rows, which is 5.
    p.autoIncValue = 6;
    return p;
}

DataPacketResult read(const QByteArray& bytes, DataPacket& p) { return readDataPacket(bytes, p); }

}  // namespace

TEST(DataPacket, RoundTripKeepsFieldsValuesAndAutoIncrement)
{
    const DataPacket in = samplePacket();
    DataPacket out;
    const DataPacketResult r = read(writeDataPacket(in), out);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The loops below index both packets by the sizes of the first, so a difference in size has to
    // end the test here.
    ASSERT_EQ(out.fields.size(), in.fields.size());
    for (size_t f = 0; f < in.fields.size(); ++f) {
        EXPECT_EQ(out.fields[f].name, in.fields[f].name);
        EXPECT_EQ(out.fields[f].type, in.fields[f].type);
        EXPECT_EQ(out.fields[f].size, in.fields[f].size);
    }
    ASSERT_EQ(out.rows.size(), in.rows.size());
    for (size_t r = 0; r < in.rows.size(); ++r)
        for (size_t f = 0; f < in.fields.size(); ++f) {
            const QVariant& a = in.rows[r][f];
            const QVariant& b = out.rows[r][f];
            // A QVariant holding an empty QString is not null in Qt 6, so both forms of empty are
            // tested. In a text field the two may change into each other on the way, and the
            // comparison by text below accepts that; in the other types an empty value must come
            // back null.
            const bool emptyIn = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
            if (emptyIn && in.fields[f].type != FieldType::String) {
                EXPECT_TRUE(b.isNull()) << r << "," << f;
                continue;
            }
            if (in.fields[f].type == FieldType::Float)
                EXPECT_EQ(b.toDouble(), a.toDouble()) << r << "," << f;  // exact
            else
                EXPECT_EQ(b.toString(), a.toString()) << r << "," << f;
        }
    EXPECT_EQ(out.autoIncValue, 6);
}

TEST(DataPacket, WritesPlainWindows1252WithReferencesForOtherCharacters)
{
    const QByteArray bytes = writeDataPacket(samplePacket());
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>"));
    EXPECT_TRUE(bytes.contains("\xe9\x80"));    // e acute and euro as single 1252 bytes
    // The reference is decimal: U+03A9 is 937.
    EXPECT_TRUE(bytes.contains("&#937;"));      // omega has no 1252 byte
    EXPECT_TRUE(bytes.contains("Flag=\"TRUE\""));

    // Text whose 1252 bytes happen to form UTF-8 comes back as it was.
    DataPacket p;
    p.fields = {{"Name", FieldType::String, 0}};
    // In 1252 these two characters are the bytes C3 A9, which as UTF-8 would be a single e acute.
    // The declared encoding has to decide, not the look of the bytes.
    p.rows = {{QString::fromUtf8("\u00c3\u00a9")}};
    DataPacket back;
    ASSERT_TRUE(readDataPacket(writeDataPacket(p), back).ok);
    EXPECT_EQ(back.rows.at(0).at(0).toString(), QString::fromUtf8("\u00c3\u00a9"));
}

TEST(DataPacket, ReadsHandWrittenPacketWithChangeLog)
{
    // Rows 1-3 were loaded; row 2 was modified (original 2, new version 5 with only the changed
    // field), row 3 deleted, row 4 inserted.
    const QByteArray xml = R"(<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0">
 <METADATA>
  <FIELDS>
   <FIELD attrname="Name" fieldtype="string" WIDTH="12"/>
   <FIELD attrname="A" fieldtype="r8"/>
  </FIELDS>
  <PARAMS CHANGE_LOG="4 0 4 5 2 8 3 0 2" LCID="1043"/>
 </METADATA>
 <ROWDATA>
  <ROW Name="HEA   100" A="0.002124"/>
  <ROW RowState="1" Name="HEA   120" A="0.1"/>
  <ROW RowState="2" Name="HEA   140" A="0.003142"/>
  <ROW RowState="4" Name="HEA   160" A="0.003877"/>
  <ROW RowState="8" A="0.002534"/>
 </ROWDATA>
</DATAPACKET>)";
    DataPacket p;
    const DataPacketResult r = read(xml, p);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The log is read in triples of row, original row and kind of change: 4 0 4 inserts row 4, 5 2
    // 8 makes row 5 the new version of row 2, and 3 0 2 deletes row 3. Rows 2 and 3 drop out,
    // which leaves 1, 4 and 5 in file order.
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rows[0][0].toString(), "HEA   100");
    EXPECT_EQ(p.rows[1][0].toString(), "HEA   160");
    EXPECT_EQ(p.rows[2][0].toString(), "HEA   120");  // taken from the row it replaces
    // The changed value from row 5 wins over the 0.1 of row 2.
    EXPECT_DOUBLE_EQ(p.rows[2][1].toDouble(), 0.002534);
}

TEST(DataPacket, ToleratesCaseMissingAttributesExponentsAndBooleans)
{
    // Element and attribute names vary in case, also between a field's declared name and the row
    // attribute that fills it: NAME belongs to Name. The packet has no version, and only one field
    // gives a width.
    const QByteArray xml = "<datapacket><MetaData><fields>"
                           "<field ATTRNAME=\"Name\" FieldType=\"string\" width=\"80\"/>"
                           "<Field AttrName=\"Value\" fieldtype=\"r8\"/>"
                           "<FIELD attrname=\"UsesFieldWidth\" FIELDTYPE=\"boolean\"/>"
                           "<FIELD attrname=\"LoadType\" fieldtype=\"i4\"/>"
                           "</fields></MetaData><RowData>"
                           "<row NAME=\"Sneeuw\" value=\"-5.6E-1\" usesfieldwidth=\"true\"/>"
                           "<ROW Name=\"Wind\" Value=\"+1e+00\" UsesFieldWidth=\"FALSE\" LoadType=\"10\"/>"
                           "<ROW/>"
                           "</RowData></datapacket>";
    DataPacket p;
    const DataPacketResult r = read(xml, p);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rows[0][0].toString(), "Sneeuw");
    EXPECT_DOUBLE_EQ(p.rows[0][1].toDouble(), -0.56);
    EXPECT_EQ(p.rows[0][2], QVariant(true));
    EXPECT_TRUE(p.rows[0][3].isNull());  // missing attribute: empty
    EXPECT_DOUBLE_EQ(p.rows[1][1].toDouble(), 1.0);
    EXPECT_EQ(p.rows[1][2], QVariant(false));
    EXPECT_EQ(p.rows[1][3].toLongLong(), 10);
    // A row without attributes still counts as a row, with each field null.
    for (const QVariant& v : p.rows[2])
        EXPECT_TRUE(v.isNull());
}

TEST(DataPacket, DecodesWindows1252WithoutDeclarationAndUtf8WhenDeclared)
{
    // Only the value between head and tail goes beyond ASCII, so the outcome of a case depends on
    // how those few bytes are decoded.
    const QByteArray head = "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Name\" fieldtype=\"string\"/>"
                            "</FIELDS></METADATA><ROWDATA><ROW Name=\"";
    const QByteArray tail = "\"/></ROWDATA></DATAPACKET>";
    struct Case {
        const char* label;
        QByteArray bytes;
        QString expected;
    };
    // In 1252, EB is e with diaeresis, 80 the euro sign and 96 the en dash; in Latin-1 the last
    // two are control characters, so a Latin-1 decoder would fail here. In UTF-8 the same letter
    // is C3 AB and the euro sign E2 82 AC. A byte order mark does the work of a declaration.
    const Case cases[] = {
        {"1252 bytes, no declaration", head + "Kw\xeb ntie \x80" + tail, QString::fromUtf8("Kwë ntie €")},
        {"1252 declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + head + "\x96" + tail,
         QString::fromUtf8("–")},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + head + "\xc3\xab" + tail,
         QString::fromUtf8("ë")},
        {"UTF-8 with byte order mark", "\xef\xbb\xbf" + head + "\xe2\x82\xac" + tail, QString::fromUtf8("€")},
    };
    for (const Case& c : cases) {
        DataPacket p;
        const DataPacketResult r = read(c.bytes, p);
        ASSERT_TRUE(r.ok) << c.label << ": " << r.error.toStdString();
        ASSERT_EQ(p.rows.size(), 1u) << c.label;
        EXPECT_EQ(p.rows[0][0].toString(), c.expected) << c.label;
    }
}

TEST(DataPacket, RefusesDamagedInputWithAMessage)
{
    const QByteArray fields = "<METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"r8\"/>"
                              "<FIELD attrname=\"B\" fieldtype=\"boolean\"/></FIELDS></METADATA>";
    struct Case {
        const char* label;
        QByteArray bytes;
    };
    // Some cases are less plain than they look. A field name with a blank could never be the name
    // of a row attribute. Many number parsers accept "nan" and turn 1e999 into infinity, as it
    // lies beyond the largest double, about 1.8e308. The deep nesting case opens 10000 elements
    // inside each other, which must end in a message and not in an exhausted stack.
    const Case cases[] = {
        {"empty file", ""},
        {"no XML", "PK\x03\x04 binary"},
        {"wrong root", "<?xml version=\"1.0\"?><ROWDATA><ROW A=\"1\"/></ROWDATA>"},
        {"truncated", "<DATAPACKET>" + fields + "<ROWDATA><ROW A=\"1"},
        {"not closed", "<DATAPACKET>" + fields + "<ROWDATA>"},
        {"mismatched end tag", "<DATAPACKET>" + fields + "</ROWDATA>"},
        {"no fields", "<DATAPACKET><METADATA></METADATA><ROWDATA/></DATAPACKET>"},
        {"field without name", "<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"r8\"/></FIELDS></METADATA></DATAPACKET>"},
        {"field name with a blank", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A B\" fieldtype=\"r8\"/></FIELDS></METADATA></DATAPACKET>"},
        {"text in a number", "<DATAPACKET>" + fields + "<ROWDATA><ROW A=\"abc\"/></ROWDATA></DATAPACKET>"},
        {"not a finite number", "<DATAPACKET>" + fields + "<ROWDATA><ROW A=\"nan\"/></ROWDATA></DATAPACKET>"},
        {"out of range", "<DATAPACKET>" + fields + "<ROWDATA><ROW A=\"1e999\"/></ROWDATA></DATAPACKET>"},
        {"bad boolean", "<DATAPACKET>" + fields + "<ROWDATA><ROW B=\"maybe\"/></ROWDATA></DATAPACKET>"},
        {"deep nesting", "<DATAPACKET>" + QByteArray(10000, '<').replace("<", "<a>") + "</DATAPACKET>"},
    };
    for (const Case& c : cases) {
        DataPacket p;
        // A packet that already holds a field shows whether a refused read touches it. "bad
        // boolean" fails only after good field definitions have been read, so those must not reach
        // the caller's packet early.
        p.fields = {{"Kept", FieldType::String, 0}};
        const DataPacketResult r = read(c.bytes, p);
        EXPECT_FALSE(r.ok) << c.label;
        EXPECT_FALSE(r.error.isEmpty()) << c.label;
        ASSERT_EQ(p.fields.size(), 1u) << c.label;  // left as it was
        EXPECT_EQ(p.fields[0].name, "Kept") << c.label;
    }
}

TEST(DataPacket, FilesAreWrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lib.xml");
    ASSERT_TRUE(saveDataPacket(path, samplePacket()).ok);
    DataPacket back;
    ASSERT_TRUE(loadDataPacket(path, back).ok);
    EXPECT_EQ(back.rows.size(), 4u);

    const DataPacketResult missing = loadDataPacket(dir.filePath("none.xml"), back);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains("none.xml"));
    // Saving does not create missing folders; it reports the failure.
    EXPECT_FALSE(saveDataPacket(dir.filePath("no/such/folder/lib.xml"), samplePacket()).ok);
}
