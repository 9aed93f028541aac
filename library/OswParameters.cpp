// The program's 49 parameter definitions, made when the program loads.
#include "library/OswParameters.h"

#include <memory>

namespace {

// Turns a table of text rows into the parameter definitions that other code reaches through
// gParameters. Each row is passed to AddParameter as name, minimum, maximum, default and format,
// all as strings. This runs while the program's static objects are initialised, and the finished
// table lives until they are destroyed.
std::unique_ptr<TOswParameters> makeParameters()
{
    auto p = std::make_unique<TOswParameters>();
    // The rows are filled by position, so the members must stay in the order of the strings; a
    // swap would still compile. In the MemberLoadFPlace row, "0.0", "1.0", "0.0" and "9.4f" are
    // minimum, maximum, default and format.
    const struct {
        const char *name, *min, *max, *def, *format;
    } rows[] = {
        {"NodeXCoordinate", "-1e200", "1e200", "0.0", "9.4f"},
        {"NodeYCoordinate", "-1e200", "1e200", "0.0", "9.4f"},
        {"MemberStart", "1", "32000", "1", "6d"},
        {"MemberEnd", "1", "32000", "2", "6d"},
        {"MemberType", "0", "99", "1", "2d"},
        {"MemberSectionNumber", "1", "32000", "1", "6d"},
        {"MemberName", "1", "1000", "", "15s"},
        {"MemberLength", "-1e200", "1e200", "0.0", "9.4f"},
        {"ProfileSpecificMass", "0.01", "1e200", "1.00", "9.2f"},
        {"ProfileEMod", "1e-99", "1e99", "2.1000000E+08", "8.2e"},
        {"ProfileAxx", "1e-99", "1e99", "5.4250010E-03", "8.2e"},
        {"ProfileIxx", "1e-99", "1e99", "2.4920000E-05", "8.2e"},
        {"ProfileWxx", "1e-99", "1e99", "3.1150000E-04", "8.2e"},
        {"ProfileName", "1", "1000", "HE 160B", "15s"},
        {"ProfileMatName", "1", "1000", "Staal", "40s"},
        {"SupportNodeNumber", "1", "32000", "1", "6d"},
        {"SupportType", "0", "99", "4", "2d"},
        {"PrescDisplNodeNumber", "1", "32000", "1", "6d"},
        {"PrescDisplDirection", "0", "99", "1", "2d"},
        {"PrescDisplQuantity", "-1e200", "1e200", "0.0", "9.4f"},
        {"NodeLoadNodeNumber", "1", "32000", "1", "6d"},
        {"NodeLoadDirection", "0", "99", "1", "2d"},
        {"NodeLoadForce", "-1e200", "1e200", "10.0", "9.4f"},
        {"MemberLoadMemberNumber", "1", "32000", "1", "6d"},
        {"MemberLoadType", "0", "99", "1", "2d"},
        {"MemberLoadFPlace", "0.0", "1.0", "0.0", "9.4f"},
        {"MemberLoadFForce", "-1e200", "1e200", "10.0", "9.4f"},
        {"MemberLoadPPlace", "0.0", "1.0", "1.0", "9.4f"},
        {"MemberLoadPForce", "-1e200", "1e200", "10.0", "9.4f"},
        {"MemberLoadQPlace", "0.0", "1.0", "1.0", "9.4f"},
        {"MemberLoadQForce", "-1e200", "1e200", "10.0", "9.4f"},
        {"LoadCaseNumber", "1", "32000", "1", "6d"},
        {"LoadCaseName", "1", "1000", "Belastinggeval", "80s"},
        {"LoadCombinationFactor", "-1e200", "1e200", "1.0", "12.5f"},
        {"MemberForceN1", "-1e200", "1e200", "0.0", "9.3f"},
        {"MemberForceN2", "-1e200", "1e200", "0.0", "9.3f"},
        {"MemberForceD1", "-1e200", "1e200", "0.0", "9.3f"},
        {"MemberForceD2", "-1e200", "1e200", "0.0", "9.3f"},
        {"MemberForceT1", "-1e200", "1e200", "0.0", "9.3f"},
        {"MemberForceT2", "-1e200", "1e200", "0.0", "9.3f"},
        {"MaxMPlace", "-1e200", "1e200", "0.0", "9.6f"},
        {"MaxMValue", "-1e200", "1e200", "0.0", "9.3f"},
        {"NodeDisplacementX", "-1e200", "1e200", "0.0", "11.5f"},
        {"NodeDisplacementY", "-1e200", "1e200", "0.0", "11.5f"},
        {"NodeDisplacementPhi", "-1e200", "1e200", "0.0", "11.5f"},
        {"SupportForceX", "-1e200", "1e200", "0.0", "12.5f"},
        {"SupportForceY", "-1e200", "1e200", "0.0", "12.5f"},
        {"SupportForceM", "-1e200", "1e200", "0.0", "12.5f"},
        {"PrescDispForce", "-1e200", "1e200", "0.0", "12.5f"},
    };
    // The loop takes its length from the array, so a new parameter needs only a new row.
    // fromLatin1 suffices because the literals are plain ASCII.
    for (const auto& r : rows)
        p->AddParameter(QString::fromLatin1(r.name), QString::fromLatin1(r.min), QString::fromLatin1(r.max),
                        QString::fromLatin1(r.def), QString::fromLatin1(r.format));
    return p;
}

// Owns the table. An exception thrown by makeParameters during this initialisation cannot be
// caught in main and ends the program.
std::unique_ptr<TOswParameters> gInstance = makeParameters();

}  // namespace

// Must stay below gInstance: objects in one source file are initialised in order of definition, so
// placed above it this pointer would be null. Initialisers of globals in other source files cannot
// rely on it, because the order between files is not fixed.
TOswParameters* gParameters = gInstance.get();
