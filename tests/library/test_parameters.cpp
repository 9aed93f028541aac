// Parameter definitions: format strings, formatting, checks, lookups and the program's table.
#include "library/OswParameters.h"
#include "library/TKvParameters.h"
#include "library/base/KvErrors.h"
#include "library/base/KvNumFormat.h"

#include <QTextStream>
#include <gtest/gtest.h>

TEST(Parameters, ParseFormatString)
{
    // A format is width, point, precision and a type letter, with spaces ignored. Missing numbers
    // become 0, and an empty string means an integer.
    const struct {
        const char* format;
        TParameterType type;
        int width, precision;
    } rows[] = {
        {"9.4f", ptFixed, 9, 4}, {"8.2e", ptExpo, 8, 2}, {"15s", ptString, 15, 0}, {"6d", ptInt, 6, 0},
        {" 9 . 4 f ", ptFixed, 9, 4}, {"", ptInt, 0, 0}, {"g", ptGeneral, 0, 0}, {".3t", ptSet, 0, 3},
        {"2b", ptBoolean, 2, 0},
    };
    for (const auto& r : rows) {
        TParameterType type;
        // Starting at -1 proves that the zeros expected above are really written by the parser.
        int width = -1, precision = -1;
        TKvParameters::ParseFormatString(r.format, type, width, precision);
        EXPECT_EQ(type, r.type) << r.format;
        EXPECT_EQ(width, r.width) << r.format;
        EXPECT_EQ(precision, r.precision) << r.format;
    }
    // In turn: text after the type letter, an unknown letter, a capital, and a comma in place of
    // the point.
    for (const char* bad : {"9.4fx", "c", "6D", "9,4f"}) {
        TParameterType type;
        int width, precision;
        try {
            TKvParameters::ParseFormatString(bad, type, width, precision);
            ADD_FAILURE() << bad;
        } catch (const EParameterError& e) {
            EXPECT_EQ(e.Message(), "Illegal character in FormatString") << bad;
        }
    }
}

TEST(Parameters, WidthsFormattingAndLookups)
{
    TKvParameters p;
    EXPECT_EQ(p.MaxCount(), 10);
    p.AddParameter("F", "-100", "100", "0", "9.4f");
    p.AddParameter("E", "1e-99", "1e99", "1", "8.2e");
    p.AddParameter("I", "0", "99", "4", "6d");
    p.AddParameter("S", "1", "1000", "", "15s");
    p.AddParameter("B", "0", "1", "1", "b");
    // For fixed numbers the total is width plus precision plus one for the point: 9 + 4 + 1 = 14.
    // The exponent format takes two more than that sum, 8 + 2 + 1 + 2 = 13, and a string just its
    // width.
    EXPECT_EQ(p.GetTotalWidth("F"), 14);
    EXPECT_EQ(p.GetTotalWidth("E"), 13);
    EXPECT_EQ(p.GetTotalWidth("S"), 15);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(p.FormattedString("I", 2.5), "2");
    EXPECT_EQ(p.FormattedString("I", 3.5), "4");
    EXPECT_EQ(p.FormattedString("S", 3.5), "NAN");
    {
        // With a comma in force FormattedString follows it, while FormattedStringDS and
        // ParameterLine keep the point.
        TDecimalSeparatorGuard comma(',');
        EXPECT_EQ(p.FormattedString("F", 1.5), "1,5000");
        EXPECT_EQ(p.FormattedStringDS("F", 1.5), "1.5000");
        EXPECT_EQ(p.ParameterLine("F", 2.25), "F=2.2500");
    }
    EXPECT_EQ(p.ParameterLine("B", true), "B=1");
    EXPECT_EQ(p.ParameterLine("S", "abc"), "S=abc");
    EXPECT_EQ(p.GetDefaultInt("I"), 4);
    EXPECT_TRUE(p.GetDefaultBool("B"));
    EXPECT_DOUBLE_EQ(p.GetMaxFloat("E"), 1e99);
    EXPECT_EQ(p.GetFullName("I", 0), "N??I??");
    // The default of S is empty text, which cannot be converted to a number.
    EXPECT_THROW(p.GetDefaultInt("S"), EConvertError);
    QString out;
    QTextStream stream(&out);
    p.WriteParameter(stream, "I", 7.0);
    // QTextStream buffers its output, so the string is complete only after the flush.
    stream.flush();
    EXPECT_EQ(out, "I=7\r\n");

    const struct {
        const char* name;
        const char* message;
    } lookups[] = {{"", "Empty search string"}, {"Nope", "Parameter name 'Nope' not found"}};
    for (const auto& l : lookups) {
        try {
            p.GetWidth(l.name);
            ADD_FAILURE() << l.name;
        } catch (const EParameterError& e) {
            EXPECT_EQ(e.Message(), l.message);
        }
    }
    try {
        p.AddParameter("I", "0", "1", "0", "d");
        FAIL();
    } catch (const EParameterError& e) {
        EXPECT_EQ(e.Message(), "Parameter already exists");
    }
    // The text abc is accepted when the parameter is added with this integer format; the error
    // comes when the minimum is read as a number.
    p.AddParameter("X", "abc", "1", "0", "d");
    try {
        p.GetMinFloat("X");
        FAIL();
    } catch (const EParameterError& e) {
        EXPECT_EQ(e.Message(), "Invalid floating point value");
    }
}

TEST(Parameters, FixedDefinitionChecks)
{
    // Each row breaks one rule of the fixed format: a default of 1.5 above the maximum 1.0, then a
    // minimum, maximum and default with three decimals where 9.2f allows two.
    const struct {
        const char *name, *min, *max, *def, *format, *message;
    } rows[] = {
        {"Place", "0.0", "1.0", "1.5", "9.4f", "Default value of parameter Place is out of range"},
        {"Low", "0.001", "10", "1", "9.2f", "Precision of minimum value of parameter Low is too high"},
        {"High", "0", "10.001", "1", "9.2f", "Precision of maximum value of parameter High is too high"},
        {"Def", "0", "10", "1.005", "9.2f", "Precision of default value of parameter Def is too high"},
    };
    for (const auto& r : rows) {
        TKvParameters p;
        try {
            p.AddParameter(r.name, r.min, r.max, r.def, r.format);
            ADD_FAILURE() << r.name;
        } catch (const EParameters& e) {
            EXPECT_EQ(e.Message(), r.message);
        }
        EXPECT_EQ(p.Count(), 1) << "a failing definition stays appended";
    }
    TKvParameters p;
    // Room grows in steps of ten, from the initial 10 through 20 to 30, which holds these 25.
    for (int i = 0; i < 25; ++i)
        p.AddParameter(QString("P%1").arg(i), "0", "1", "0", "9.2f");
    EXPECT_EQ(p.MaxCount(), 30);
}

TEST(OswParameters, TableLoadsAndAnswers)
{
    // ASSERT ends the test if the table is absent, as the lines below use the pointer.
    ASSERT_NE(gParameters, nullptr);
    EXPECT_EQ(gParameters->Count(), 49);
    EXPECT_EQ(gParameters->ParameterData(0).ID, "NodeXCoordinate");
    EXPECT_EQ(gParameters->ParameterData(48).ID, "PrescDispForce");
    EXPECT_EQ(gParameters->GetParameterType("MemberName"), ptString);
    EXPECT_EQ(gParameters->GetWidth("MemberName"), 15);
    EXPECT_EQ(gParameters->GetParameterType("ProfileEMod"), ptExpo);
    EXPECT_EQ(gParameters->GetWidth("ProfileEMod"), 8);
    EXPECT_EQ(gParameters->GetPrecision("ProfileEMod"), 2);
    EXPECT_EQ(gParameters->GetDefaultInt("SupportType"), 4);
    EXPECT_EQ(gParameters->GetDefaultInt("MemberEnd"), 2);
    // The default comes back as its stored text, with more decimals than the precision of 2
    // checked above.
    EXPECT_EQ(gParameters->GetDefaultString("ProfileEMod"), "2.1000000E+08");
    // The expected text is built with the current separator, so the check holds whatever that is.
    EXPECT_EQ(gParameters->FormattedString("LoadCombinationFactor", 1.5),
              QString("1") + QChar(DecimalSeparator()) + "50000");
}
