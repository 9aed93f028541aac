// Units of measure: the table of 46 available units and TOswUnits, the chosen unit of each of
// the 29 quantities. Shown value = internal value * factor; internal = entered / factor.
#pragma once

#include <array>
#include <string>
#include <vector>

// One row of the available units. Name holds up to 20 characters.
struct TAvailableUnits {
    char Name[21];
    double Factor;
    int UnitType;  // 1 length, 2 area, 3 section modulus, 4 moment of inertia, 5 angle, 6 force,
                   // 7 stress, 8 force per length, 9 moment, 10 moment per length, 11 specific mass
};

constexpr int kMaxAvailableUnits = 50;
constexpr int kNumUnitQuantities = 29;

// Rows 1..50 (row 0 unused); rows 1..gnNumAvailableUnits are filled.
extern TAvailableUnits gaAvailableUnits[kMaxAvailableUnits + 1];
extern int gnNumAvailableUnits;

// Fills a row 1..50 (name cut to 20 characters); other rows are ignored.
void SetAvailableUnits(int row, int unitType, const std::string& name, double factor);

class TOswUnits {
public:
    TOswUnits();

    void SetUnitsDefaults();
    // Looks the name up (exact, case-sensitive) among the filled rows; an unknown name changes nothing.
    void SetUnitWithDescription(int q, const std::string& description, const std::string& unitName);
    void SetUnit(int q, const std::string& unitName);

    double GetUnitFactor(int q) const;             // 1.0 outside 1..29
    std::string GetUnitName(int q) const;          // "" outside 1..29
    int GetUnitType(int q) const;                  // 1 outside 1..29
    std::string GetUnitDescription(int q) const;   // "" outside 1..29
    std::string GetUnitNameBraced(int q) const;    // "(" + name + ")", "" outside 1..29

    // Clears the list and adds the names of all available units of the type, in table order.
    static void GetTypeStringList(int unitType, std::vector<std::string>& list);

    void Assign(const TOswUnits& other);

    // Indexed by quantity 1..29 (index 0 unused).
    std::array<int, kNumUnitQuantities + 1> utUnitsType{};
    std::array<double, kNumUnitQuantities + 1> ufUnitsFactors{};
    std::array<std::string, kNumUnitQuantities + 1> unUnitsNames{};         // 20 characters
    std::array<std::string, kNumUnitQuantities + 1> udUnitsDescriptions{};  // 30 characters

private:
    static bool ValidQuantity(int q) { return q >= 1 && q <= kNumUnitQuantities; }
};
