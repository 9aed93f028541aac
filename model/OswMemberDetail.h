// Member result detail: shear, moment, rotation, deflection and normal force at equidistant
// sections of one member for one load number, with the largest stress and relative deflection.
#pragma once

class TConstruction;

// Fills the member-section table of the model (rows 0..N) for member and load number; N is
// clamped to 1..101. stress in kN/m2 with the sign of the normal force, relDefl as a fraction of
// the length; stressSection is -1 when W or A of the member is not positive. The results are
// written only when the member has a length. The caller brackets the call with the profile
// library's GenerateProfileNrs and RestoreMPr.
void CalcMemberDetailed(TConstruction* model, int loadNum, int member, int N, double& stress, double& relDefl,
                        int& stressSection, int& deflSection);

// Moment, shear force and normal force at a relative place of a member (0..1), from the detail
// with gnDrawStepsPerMember sections (at most 100); 0 when the profile lookup fails.
double GetMemberM(TConstruction& model, int loadNum, int member, double place);
double GetMemberD(TConstruction& model, int loadNum, int member, double place);
double GetMemberN(TConstruction& model, int loadNum, int member, double place);
