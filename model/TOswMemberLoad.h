// TOswMemberLoad: one member load with its two places held both as fractions of the member
// length (6-byte reals in the record) and as distances from the member's begin (m).
#pragma once

#include "model/ConstructionTypes.h"

enum class TMemberLoadPlaceType { mlptRelative, mlptAbsoluteFromBegin, mlptAbsoluteFromEnd };

class TOswMemberLoad {
public:
    // Record fields, read and written directly.
    tMemberLoadType& MemberLoadRec() { return FMemberLoadRec; }
    const tMemberLoadType& MemberLoadRec() const { return FMemberLoadRec; }
    void SetMemberLoadRec(const tMemberLoadType& rec) { FMemberLoadRec = rec; }
    int GetLoadCase() const { return FMemberLoadRec.LNUM; }
    void SetLoadCase(int v) { StoreInt16(FMemberLoadRec.LNUM, v); }
    int GetMemberIndex() const { return FMemberLoadRec.MEMNUM; }
    void SetMemberIndex(int v) { StoreInt16(FMemberLoadRec.MEMNUM, v); }
    int GetMemberLoadType() const { return FMemberLoadRec.MLDIR; }
    void SetMemberLoadType(int v) { StoreInt16(FMemberLoadRec.MLDIR, v); }
    double GetValue1() const { return FMemberLoadRec.FFORCE.ToDouble(); }
    void SetValue1(double v) { StoreReal48(FMemberLoadRec.FFORCE, v); }
    double GetValue2() const { return FMemberLoadRec.QFORCE.ToDouble(); }
    void SetValue2(double v) { StoreReal48(FMemberLoadRec.QFORCE, v); }

    double GetMemberLength() const { return FMemberLength; }
    // The fractions stay, the distances follow; a length that is not finite throws EModelRangeError.
    void SetMemberLength(double length);

    double GetPlace1Relative() const { return FMemberLoadRec.FPLACE.ToDouble(); }
    double GetPlace2Relative() const { return FMemberLoadRec.QPLACE.ToDouble(); }
    void SetPlace1Relative(double fraction);
    void SetPlace2Relative(double fraction);

    double GetPlace1AbsoluteFromBegin() const { return FPlace1Absolute; }
    double GetPlace2AbsoluteFromBegin() const { return FPlace2Absolute; }
    void SetPlace1AbsoluteFromBegin(double distance);
    void SetPlace2AbsoluteFromBegin(double distance);

    double GetPlace1AbsoluteFromEnd() const { return FMemberLength - FPlace1Absolute; }
    double GetPlace2AbsoluteFromEnd() const { return FMemberLength - FPlace2Absolute; }
    void SetPlace1AbsoluteFromEnd(double distance);
    void SetPlace2AbsoluteFromEnd(double distance);

    // Fractions from distances. With a member length of 0 (or a quotient that is not finite)
    // the fractions are kept and the distances follow them. A fraction beyond the 6-byte range
    // throws EModelRangeError and leaves the converter unchanged.
    void UpdateAbsoluteToRelative();
    // Distances from fractions.
    void UpdateRelativeToAbsolute();

private:
    tMemberLoadType FMemberLoadRec;
    double FPlace1Absolute = 0.0;
    double FPlace2Absolute = 0.0;
    double FMemberLength = 0.0;
};
