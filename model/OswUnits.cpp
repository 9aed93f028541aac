// The table of available units and the units of measure of the 29 quantities.
#include "model/OswUnits.h"

#include "model/OswText.h"

#include <algorithm>
#include <cstring>

// Constant-initialised, so it is filled before any TOswUnits is constructed.
TAvailableUnits gaAvailableUnits[kMaxAvailableUnits + 1] = {
    {"", 0.0, 0},
    {"mm", 1000, 1},         {"cm", 100, 1},         {"m", 1, 1},
    {"mm2", 1e6, 2},         {"cm2", 1e4, 2},        {"m2", 1, 2},
    {"mm3", 1e9, 3},         {"cm3", 1e6, 3},        {"m3", 1, 3},
    {"mm4", 1e12, 4},        {"cm4", 1e8, 4},        {"m4", 1, 4},
    {"rad", 1, 5},           {"graden", 57.29577951308232, 5},
    {"N", 1000, 6},          {"kN", 1, 6},
    {"N/mm2", 0.001, 7},     {"N/cm2", 0.1, 7},      {"N/m2", 1000, 7},
    {"kN/mm2", 1e-6, 7},     {"kN/cm2", 1e-4, 7},    {"kN/m2", 1, 7},
    {"N/mm", 1, 8},          {"N/cm", 10, 8},        {"N/m", 1000, 8},
    {"kN/mm", 0.001, 8},     {"kN/cm", 0.01, 8},     {"kN/m", 1, 8},
    {"N.mm", 1e6, 9},        {"N.cm", 1e5, 9},       {"N.m", 1000, 9},
    {"kN.mm", 1000, 9},      {"kN.cm", 100, 9},      {"kN.m", 1, 9},
    {"kN.m/m", 1, 10},       {"kN.cm/cm", 1, 10},    {"kN.mm/mm", 1, 10},
    {"N.m/m", 1000, 10},     {"N.cm/cm", 1000, 10},  {"N.mm/mm", 1000, 10},
    {"kg/m3", 1, 11},        {"kg/cm3", 1e-6, 11},   {"kg/mm3", 1e-9, 11},
    {"g/m3", 1000, 11},      {"g/cm3", 0.001, 11},   {"g/mm3", 1e-6, 11},
};
// Has to match the number of filled rows above, since lookups stop at this row. SetAvailableUnits
// does not raise it: a unit put in row 47 stays invisible until this becomes 47.
int gnNumAvailableUnits = 46;

// Replaces the row whether it was filled or not. Quantities that already use the old row keep
// their copied name, factor and type until SetUnit is called for them again.
void SetAvailableUnits(int row, int unitType, const std::string& name, double factor)
{
    if (row < 1 || row > kMaxAvailableUnits)
        return;
    TAvailableUnits& u = gaAvailableUnits[row];
    const std::string cut = oswtext::Cut(name, 20);
    std::memset(u.Name, 0, sizeof u.Name);
    // Cut counts characters but Name counts bytes, and 20 characters of UTF-8 can take more than
    // 20 bytes. The limit together with the zero fill keeps the terminating zero.
    std::memcpy(u.Name, cut.data(), std::min(cut.size(), sizeof u.Name - 1));
    u.Factor = factor;
    u.UnitType = unitType;
}

namespace {
struct QuantityDefault {
    const char* description;
    const char* unit;
};
// Entry q - 1 belongs to quantity q, so the order is the quantity numbering and must not change.
// Each unit has to match a table name exactly, or the default is silently skipped. Quantity 24 is
// the one default with a factor other than 1: N/mm2 has 0.001, so an internal 235000 kN/m2 shows
// as 235.
constexpr QuantityDefault kQuantityDefaults[kNumUnitQuantities] = {
    {"Lengte algemeen", "m"},
    {"Krachten algemeen", "kN"},
    {"Hoeken algemeen", "rad"},
    {"Knoop coördinaten", "m"},
    {"Staaflengte", "m"},
    {"E-modulus profielen", "kN/m2"},
    {"Oppervlakte profielen", "m2"},
    {"Traagheidsmoment profielen", "m4"},
    {"Weerstandsmoment profielen", "m3"},
    {"Voorgeschreven verplaatsing", "m"},
    {"Voorgeschreven hoekverdraaiing", "rad"},
    {"Puntlast op knoop", "kN"},
    {"Moment op knoop", "kN.m"},
    {"Moment op staaf", "kN.m"},
    {"Puntlast op staaf", "kN"},
    {"Verdeelde belasting op staaf", "kN/m"},
    {"Normaalkracht staaf", "kN"},
    {"Dwarskracht staaf", "kN"},
    {"Inwendig moment staaf", "kN.m"},
    {"Knooppuntsverplaatsing", "m"},
    {"Knooppuntsverdraaiing", "rad"},
    {"Oplegkracht", "kN"},
    {"Oplegkracht moment", "kN.m"},
    {"Spanning in staaf", "N/mm2"},
    {"Moment met veldlengte", "kN.m/m"},
    {"Puntlast met veldlengte", "kN/m"},
    {"Verd. belasting met veldlengte", "kN/m2"},
    {"Standaard belasting veldlengte", "m"},
    {"Soortelijke massa", "kg/m3"},
};

// Row of the first filled available unit with exactly this name; 0 when none. The first letter
// rules out most rows before a whole name is compared.
int FindAvailableUnit(const std::string& name)
{
    // The count is a writable global; the minimum keeps the scan inside the array if it is set
    // above 50.
    const int n = std::min(gnNumAvailableUnits, kMaxAvailableUnits);
    for (int row = 1; row <= n; ++row) {
        const char* unit = gaAvailableUnits[row].Name;
        if (unit[0] == name[0] && name == unit)
            return row;
    }
    return 0;
}
}  // namespace

// The arrays start as zeros, and dividing an entered value by a zero factor would fail, so the
// defaults are filled in at once.
TOswUnits::TOswUnits() { SetUnitsDefaults(); }

void TOswUnits::SetUnitsDefaults()
{
    for (int q = 1; q <= kNumUnitQuantities; ++q)
        SetUnitWithDescription(q, kQuantityDefaults[q - 1].description, kQuantityDefaults[q - 1].unit);
}

void TOswUnits::SetUnitWithDescription(int q, const std::string& description, const std::string& unitName)
{
    if (!ValidQuantity(q))
        return;
    // Checked before anything is stored, so an unknown unit leaves the old description in place as
    // well.
    const int row = FindAvailableUnit(unitName);
    if (row == 0)
        return;
    SetUnit(q, unitName);
    udUnitsDescriptions[q] = oswtext::Cut(description, 30);
}

// Copies the row instead of remembering its number, and leaves the description alone. The row's
// type is taken over unchecked: SetUnit(1, "kN") turns quantity 1 from type 1 into type 6, so
// staying within a type is up to the caller.
void TOswUnits::SetUnit(int q, const std::string& unitName)
{
    if (!ValidQuantity(q))
        return;
    const int row = FindAvailableUnit(unitName);
    if (row == 0)
        return;
    utUnitsType[q] = gaAvailableUnits[row].UnitType;
    ufUnitsFactors[q] = gaAvailableUnits[row].Factor;
    unUnitsNames[q] = gaAvailableUnits[row].Name;
}

// The fallback of 1.0 leaves a value unchanged in both directions, whether multiplied for display
// or divided on input.
double TOswUnits::GetUnitFactor(int q) const { return ValidQuantity(q) ? ufUnitsFactors[q] : 1.0; }
std::string TOswUnits::GetUnitName(int q) const { return ValidQuantity(q) ? unUnitsNames[q] : std::string(); }
int TOswUnits::GetUnitType(int q) const { return ValidQuantity(q) ? utUnitsType[q] : 1; }
std::string TOswUnits::GetUnitDescription(int q) const
{
    return ValidQuantity(q) ? udUnitsDescriptions[q] : std::string();
}
std::string TOswUnits::GetUnitNameBraced(int q) const
{
    return ValidQuantity(q) ? "(" + unUnitsNames[q] + ")" : std::string();
}

// Scans the same rows as FindAvailableUnit, so each listed name can be passed to SetUnit. Type 5
// gives rad and graden; a type without rows gives an empty list.
void TOswUnits::GetTypeStringList(int unitType, std::vector<std::string>& list)
{
    list.clear();
    const int n = std::min(gnNumAvailableUnits, kMaxAvailableUnits);
    for (int row = 1; row <= n; ++row)
        if (gaAvailableUnits[row].UnitType == unitType)
            list.emplace_back(gaAvailableUnits[row].Name);
}

// Copies the chosen units and their descriptions, so later changes to either object do not affect
// the other.
void TOswUnits::Assign(const TOswUnits& other)
{
    for (int q = 1; q <= kNumUnitQuantities; ++q) {
        utUnitsType[q] = other.GetUnitType(q);
        ufUnitsFactors[q] = other.GetUnitFactor(q);
        unUnitsNames[q] = other.GetUnitName(q);
        udUnitsDescriptions[q] = other.GetUnitDescription(q);
    }
}
