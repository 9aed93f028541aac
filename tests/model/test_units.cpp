// Tests of the units of measure and the table of available units.
#include "model/OswUnits.h"
#include "model/TConstruction.h"

#include <gtest/gtest.h>

namespace {

// Rows count from 1 and 46 of them are filled; row 47 still has an empty name. Every filled row
// has a unit type from 1 to 11.
TEST(OswUnits, AvailableUnitsTable)
{
    EXPECT_EQ(gnNumAvailableUnits, 46);
    EXPECT_STREQ(gaAvailableUnits[1].Name, "mm");
    EXPECT_STREQ(gaAvailableUnits[46].Name, "g/mm3");
    // This factor is 180 / pi, from radians to degrees.
    EXPECT_EQ(gaAvailableUnits[14].Factor, 57.29577951308232);
    EXPECT_STREQ(gaAvailableUnits[47].Name, "");
    for (int row = 1; row <= 46; ++row) {
        EXPECT_GE(gaAvailableUnits[row].UnitType, 1) << row;
        EXPECT_LE(gaAvailableUnits[row].UnitType, 11) << row;
    }
}

TEST(OswUnits, DefaultsAndConversions)
{
    TOswUnits u;
    EXPECT_EQ(u.GetUnitName(24), "N/mm2");
    // A factor turns a model value into the displayed one: 2.35e5 kN/m2 * 0.001 = 235 N/mm2.
    EXPECT_DOUBLE_EQ(2.35e5 * u.GetUnitFactor(24), 235.0);
    EXPECT_EQ(u.GetUnitDescription(4), "Knoop coördinaten");
    EXPECT_EQ(u.GetUnitName(29), "kg/m3");
    EXPECT_EQ(u.GetUnitType(29), 11);

    u.SetUnit(1, "cm");
    EXPECT_DOUBLE_EQ(2.5 * u.GetUnitFactor(1), 250.0);
    EXPECT_EQ(u.GetUnitType(1), 1);
    EXPECT_EQ(u.GetUnitNameBraced(1), "(cm)");

    u.SetUnit(29, "g/cm3");
    EXPECT_DOUBLE_EQ(7850 * u.GetUnitFactor(29), 7.85);

    // Unknown or differently cased names change nothing, not even the description.
    for (const char* name : {"CM", "inch", ""}) {
        // The description changes only together with a unit name that is found, and the lookup is
        // case-sensitive.
        u.SetUnitWithDescription(1, "other", name);
        EXPECT_EQ(u.GetUnitName(1), "cm") << name;
        EXPECT_EQ(u.GetUnitDescription(1), "Lengte algemeen") << name;
    }
}

// Quantities run from 1 to 29. Outside them the factor is 1, so a value multiplied by it stays
// unchanged, and the braced name is empty rather than a pair of empty braces.
TEST(OswUnits, OutsideTheQuantities)
{
    TOswUnits u;
    for (int q : {0, 30, -1}) {
        EXPECT_EQ(u.GetUnitFactor(q), 1.0);
        EXPECT_EQ(u.GetUnitName(q), "");
        EXPECT_EQ(u.GetUnitType(q), 1);
        EXPECT_EQ(u.GetUnitDescription(q), "");
        EXPECT_EQ(u.GetUnitNameBraced(q), "");
        u.SetUnit(q, "mm");  // ignored, never written past the table
    }
}

TEST(OswUnits, TypeListAndAssign)
{
    // The stale entry shows that the list is emptied before it is filled, and type 12, which has
    // no units, must leave it empty.
    std::vector<std::string> list{"stale"};
    TOswUnits::GetTypeStringList(8, list);
    EXPECT_EQ(list, (std::vector<std::string>{"N/mm", "N/cm", "N/m", "kN/mm", "kN/cm", "kN/m"}));
    TOswUnits::GetTypeStringList(12, list);
    EXPECT_TRUE(list.empty());

    TOswUnits a, b;
    a.SetUnit(2, "N");
    b.Assign(a);
    EXPECT_EQ(b.GetUnitName(2), "N");
    // Forces are held in kN, so the factor to N is 1000.
    EXPECT_EQ(b.GetUnitFactor(2), 1000.0);

    // The model keeps its own copy.
    TConstruction c;
    c.SetUnits(a);
    // Changing the source after handing it over must not reach the model.
    a.SetUnit(2, "kN");
    EXPECT_EQ(c.GetUnitName(2), "N");
    EXPECT_EQ(c.GetUnitNameBraced(2), "(N)");
}

TEST(OswUnits, SetAvailableUnitsCutsAndIgnoresBadRows)
{
    // The table is global, so row 50 is saved here and put back at the end for the other tests.
    const TAvailableUnits saved = gaAvailableUnits[50];
    SetAvailableUnits(50, 1, "a-very-long-unit-name-of-30-ch", 2.0);
    // The name is cut to its first 20 characters.
    EXPECT_STREQ(gaAvailableUnits[50].Name, "a-very-long-unit-nam");
    EXPECT_EQ(gaAvailableUnits[50].Factor, 2.0);
    // Rows 1 to 50 can be written; 51 and 0 lie just outside.
    SetAvailableUnits(51, 1, "x", 1.0);  // ignored
    SetAvailableUnits(0, 1, "x", 1.0);   // ignored
    EXPECT_STREQ(gaAvailableUnits[0].Name, "");
    gaAvailableUnits[50] = saved;
}

}  // namespace
