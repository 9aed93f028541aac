// Component layer: identifiers, Variant conversions, the property stream's value forms.
#include "platform/core/Component.h"
#include "platform/core/PropExchange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

// Checks the values that cross the component boundary: the text and byte forms of a Guid, the
// conversions and ownership of a Variant, and the bytes PropExchange writes for text and fonts. A
// conversion answers with a bool and hands its value out through a pointer. The stream tests save
// with one PropExchange, load its bytes with a second and compare; a load that has failed stays
// failed.
TEST(Guid, TextFormRoundTripAndBadTexts)
{
    const Guid g = makeGuid("{86D6FC13-66BE-484D-8940-F5F8A39F78EB}");
    char text[40];
    g.toString(text);
    EXPECT_STREQ(text, "{86D6FC13-66BE-484D-8940-F5F8A39F78EB}");
    Guid parsed;
    ASSERT_TRUE(Guid::parse("86d6fc13-66be-484d-8940-f5f8a39f78eb", &parsed));
    EXPECT_EQ(parsed, g);
    // One rule broken per text: empty, a digit short, a plus for a dash, G as a hex digit, a
    // closing brace without its opening one.
    for (const char* bad : {"", "{86D6FC13-66BE-484D-8940-F5F8A39F78E}", "{86D6FC13+66BE-484D-8940-F5F8A39F78EB}",
                            "{86D6FC13-66BE-484D-8940-F5F8A39F78EG}", "86D6FC13-66BE-484D-8940-F5F8A39F78EB}"})
        EXPECT_FALSE(Guid::parse(bad, &parsed)) << bad;
    std::uint8_t bytes[16];
    g.toBytes(bytes);
    // The first group is stored low byte first, so 86D6FC13 begins with 0x13; the last eight bytes
    // follow the text, so byte 8 is the 0x89 of 8940.
    EXPECT_EQ(bytes[0], 0x13);
    EXPECT_EQ(bytes[8], 0x89);
    EXPECT_EQ(Guid::fromBytes(bytes), g);
}

TEST(Variant, Coercions)
{
    std::int16_t i2 = 0;
    std::int32_t i4 = 0;
    double d = 0;
    bool b = false;
    // It takes both halves to pin the rounding: half up would give 3 and 4, cutting off 2 and 3.
    EXPECT_TRUE(Variant(2.5).toI2(&i2));
    EXPECT_EQ(i2, 2);  // half to even
    EXPECT_TRUE(Variant(3.5).toI4(&i4));
    EXPECT_EQ(i4, 4);
    EXPECT_FALSE(Variant(40000.0).toI2(&i2));
    EXPECT_FALSE(Variant(std::numeric_limits<double>::quiet_NaN()).toI4(&i4));
    EXPECT_TRUE(Variant(std::int16_t(-7)).toR8(&d));
    EXPECT_EQ(d, -7.0);
    EXPECT_TRUE(Variant(std::int32_t(0)).toBool(&b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(Variant(u"12").toR8(&d));  // text does not become a number
    const char16_t* t = nullptr;
    int n = 0;
    EXPECT_FALSE(Variant(1.0).toText(&t, &n));
    OleColor c;
    EXPECT_TRUE(Variant(std::int32_t(0x00FF00)).toColor(&c));
    EXPECT_EQ(c.value, 0x00FF00u);
}

TEST(Variant, TextIsCopiedAndOwned)
{
    char16_t buf[] = u"abc";
    Variant v(buf);
    buf[0] = u'x';
    Variant copy = v;
    v = Variant(1.0);
    const char16_t* t = nullptr;
    int n = 0;
    ASSERT_TRUE(copy.toText(&t, &n));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(t[0], u'a');
    EXPECT_EQ(t[3], 0);
}

TEST(PropExchange, TextFormsAndBadStreams)
{
    struct Row {
        const char* name;
        QString text;
        std::size_t bytes;
    };
    // A length prefix precedes one byte per character: 1 + 2 = 3 for "mm", 1 + 254 = 255. From 255
    // characters the prefix grows to three bytes, 3 + 255 = 258. The accented letter takes one
    // byte, not the two of UTF-8.
    const Row rows[] = {
        {"empty", "", 1},
        {"short", "mm", 3},
        {"254 characters", QString(254, 'a'), 255},
        {"255 characters", QString(255, 'a'), 258},
        {"latin", QString::fromUtf8("é"), 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PropExchange out = PropExchange::forSave();
        QString t = r.text;
        out.exText(t, {});
        EXPECT_EQ(out.bytes().size(), r.bytes);
        PropExchange in = PropExchange::forLoad(out.bytes().data(), out.bytes().size());
        QString back;
        in.exText(back, {});
        EXPECT_TRUE(in.ok());
        EXPECT_EQ(back, r.text);
    }
    // The length byte promises five characters and only two follow.
    const std::uint8_t longer[] = {5, 'a', 'b'};
    PropExchange in = PropExchange::forLoad(longer, sizeof longer);
    QString t = "kept";
    in.exText(t, {});
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(t, "kept");
    double d = 1.5;
    in.exDouble(d, 0.0);  // after a failure nothing more is read
    // The default 0.0 is not filled in either.
    EXPECT_EQ(d, 1.5);
}

TEST(PropExchange, FontStreamOfTheStandardFontObject)
{
    FontDesc f;
    f.name = "MS Sans Serif";
    f.weight = 700;
    f.italic = true;
    PropExchange out = PropExchange::forSave();
    out.exFont(f, FontDesc{}, true);
    // The 13 is the length of "MS Sans Serif"; another name changes the total.
    EXPECT_EQ(out.bytes().size(), 1u + 16 + 11 + 13);
    PropExchange in = PropExchange::forLoad(out.bytes().data(), out.bytes().size());
    FontDesc back;
    in.exFont(back, FontDesc{}, true);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(back, f);

    FontDesc def;
    PropExchange flag = PropExchange::forSave();
    // A font equal to the default is saved as one flag byte, without the font itself.
    flag.exFont(def, FontDesc{}, true);
    ASSERT_EQ(flag.bytes().size(), 1u);
    EXPECT_EQ(flag.bytes()[0], 0xFF);
}

TEST(Variant, ArraysOutValuesBytesAndSinglesCrossByValue)
{
    using platform::Variant;
    const Variant items[] = {Variant(u"Staal"), Variant(), Variant(std::int16_t(3))};
    Variant array = Variant::array(items, 3, 1);
    Variant copy = array;
    array = Variant();  // the copy owns its own elements
    const Variant* got = nullptr;
    int count = 0, lower = 0;
    ASSERT_TRUE(copy.toArray(&got, &count, &lower));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(lower, 1);
    const char16_t* text = nullptr;
    int length = 0;
    // The element pointer counts from 0 whatever the lower bound, so element 1 of the array is
    // got[0].
    ASSERT_TRUE(got[0].toText(&text, &length));
    EXPECT_EQ(std::u16string(text, std::size_t(length)), u"Staal");
    EXPECT_TRUE(got[1].isEmpty());
    EXPECT_FALSE(copy.toText(&text, &length));

    Variant out;
    Variant pointer(&out);
    Variant* target = nullptr;
    ASSERT_TRUE(pointer.toPVar(&target));
    EXPECT_EQ(target, &out);

    std::int32_t i = 0;
    // The byte is unsigned: read as signed, 200 would become -56.
    ASSERT_TRUE(Variant(std::uint8_t(200)).toI4(&i));
    EXPECT_EQ(i, 200);
    double d = 0;
    ASSERT_TRUE(Variant(2.5f).toR8(&d));
    EXPECT_EQ(d, 2.5);
}
