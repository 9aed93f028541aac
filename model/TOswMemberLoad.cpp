// Conversion of member-load places between fractions and distances.
#include "model/TOswMemberLoad.h"

#include "model/OswModelError.h"

#include <cmath>

// Keeps the two places of a member load in step, as fractions in the record and as distances from
// the begin. Changing the length or a fraction recomputes both distances; changing a distance
// recomputes both fractions. After the record is written directly, UpdateRelativeToAbsolute has to
// run before the distances are read.
void TOswMemberLoad::SetMemberLength(double length)
{
    if (!std::isfinite(length))
        throw EModelRangeError("Ongeldig getal: de staaflengte is geen eindige waarde");
    FMemberLength = length;
    UpdateRelativeToAbsolute();
}

void TOswMemberLoad::SetPlace1Relative(double fraction)
{
    StoreReal48(FMemberLoadRec.FPLACE, fraction);
    UpdateRelativeToAbsolute();
}

void TOswMemberLoad::SetPlace2Relative(double fraction)
{
    StoreReal48(FMemberLoadRec.QPLACE, fraction);
    UpdateRelativeToAbsolute();
}

void TOswMemberLoad::SetPlace1AbsoluteFromBegin(double distance)
{
    const double old = FPlace1Absolute;
    FPlace1Absolute = distance;
    try {
        UpdateAbsoluteToRelative();
    } catch (...) {
        // The conversion stores nothing when it throws, so putting back this one distance restores
        // the whole object.
        FPlace1Absolute = old;
        throw;
    }
}

void TOswMemberLoad::SetPlace2AbsoluteFromBegin(double distance)
{
    const double old = FPlace2Absolute;
    FPlace2Absolute = distance;
    try {
        UpdateAbsoluteToRelative();
    } catch (...) {
        FPlace2Absolute = old;
        throw;
    }
}

// With length 4, a distance of 1 from the end becomes 3 from the begin and a fraction of 0.75.
void TOswMemberLoad::SetPlace1AbsoluteFromEnd(double distance) { SetPlace1AbsoluteFromBegin(FMemberLength - distance); }

void TOswMemberLoad::SetPlace2AbsoluteFromEnd(double distance) { SetPlace2AbsoluteFromBegin(FMemberLength - distance); }

void TOswMemberLoad::UpdateAbsoluteToRelative()
{
    const double r1 = FPlace1Absolute / FMemberLength;
    const double r2 = FPlace2Absolute / FMemberLength;
    if (FMemberLength == 0.0 || !std::isfinite(r1) || !std::isfinite(r2)) {
        UpdateRelativeToAbsolute();
        return;
    }
    // Both values are converted before either is stored, so a range error cannot leave one
    // fraction new and the other old.
    const Real48 p1 = Real48::FromDouble(r1);
    const Real48 p2 = Real48::FromDouble(r2);
    FMemberLoadRec.FPLACE = p1;
    FMemberLoadRec.QPLACE = p2;
}

void TOswMemberLoad::UpdateRelativeToAbsolute()
{
    FPlace1Absolute = FMemberLoadRec.FPLACE.ToDouble() * FMemberLength;
    FPlace2Absolute = FMemberLoadRec.QPLACE.ToDouble() * FMemberLength;
}
