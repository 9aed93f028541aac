// The linear-elastic first-order calculation of the frame: input check, stiffness assembly,
// band solution, member end forces and reactions, extreme moments.
#pragma once

#include "model/OswLoadEvents.h"
#include "model/Real48.h"

#include <bit>
#include <cstdint>
#include <vector>

class TConstruction;
class TOswMessages;
struct TLocalMemberData;

// Runs the whole calculation, reporting in messages; afterwards CGetProjectCalculated is true
// exactly when every stage succeeded.
void Calculate(TConstruction& model, TOswMessages& messages);

// Event table of one member for one load number (for the deformed shape); count becomes the
// index of the last row. Returns 0.
int CalcConstructBelasting(TConstruction& model, int loadNum, int member, TLocalMemberData geometry,
                           std::vector<TLoadEvent>& table, int& count);

// Rotation (rad, ccw) at the start of the deflected member for that event table.
double CalcPhiStart(TConstruction& model, int loadNum, int member, TLocalMemberData geometry,
                    const std::vector<TLoadEvent>& table, int count);

// Rounds a double as a 6-byte real field stores it (nearest, ties to even; tiny values to 0);
// throws EModelRangeError where the field would.
inline double RoundReal48(double value)
{
    // 40 significant bits: drop 13 of the double's 53, to nearest with ties to even.
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int rawExp = static_cast<int>((bits >> 52) & 0x7FF);
    if (rawExp == 0x7FF)
        Real48::Overflow(false);
    bits += 0xFFF + ((bits >> 13) & 1);
    bits &= ~std::uint64_t{0x1FFF};
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1023 + 129;
    if (rawExp == 0 || e <= 0)
        return 0.0;
    if (e > 255)
        Real48::Overflow(true);
    return std::bit_cast<double>(bits);
}
