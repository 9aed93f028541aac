// What the model and the analysis need of the profile library: a library profile and the
// operations that temporarily add library profiles to the project sections and look one up.
#pragma once

#include <stdexcept>
#include <string>

class TConstruction;

// A library profile.
struct TProfile {
    std::string sName;         // up to 12 characters
    std::string sDescription;  // up to 30 characters
    double dA = 0.0;           // m2
    double dIxx = 0.0;         // m4
    double dWxx = 0.0;         // m3
};

// Raised when the profile library is needed but not open ("Profile lib is not open").
class EProfileLibError : public std::runtime_error {
public:
    explicit EProfileLibError(const std::string& msg) : std::runtime_error(msg) {}
};

inline constexpr const char* kProfileLibNotOpen = "Profile lib is not open";

// The profile library; the tables subsystem supplies the one instance.
class TOswProfileLibrary {
public:
    virtual ~TOswProfileLibrary() = default;

    // Appends the library profiles named by members without a project section to the project
    // sections (and, with assign, gives those members the section numbers). False, after an
    // error box, when a name is missing or the section table is full. Always followed by RestoreMPr.
    virtual bool GenerateProfileNrs(TConstruction& construction, bool assign) = 0;

    // Undoes GenerateProfileNrs.
    virtual void RestoreMPr(TConstruction& construction) = 0;

    // Fills profile from the library profile of that name; false when the name is not there.
    // Throws EProfileLibError when the library is not open.
    virtual bool GetProfile(const std::string& name, TProfile& profile) = 0;
};

// The program's profile library; nullptr while none is open.
extern TOswProfileLibrary* gpProfileLibrary;
