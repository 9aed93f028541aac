// The linear-elastic first-order calculation of the frame: input check, stiffness assembly,
// band solution, member end forces and reactions, extreme moments.
#pragma once

#include "model/OswLoadEvents.h"
#include "model/Real48.h"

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
