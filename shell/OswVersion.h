// The program's version as built into it.
#pragma once

#include "model/OswVar.h"

#include <string>

// Product version of the program: major, minor (two digits), release, build.
inline const std::string kOswProductVersion =
    std::to_string(gnProgramVersionMajor) + "." + (gnProgramVersionMinor < 10 ? "0" : "") +
    std::to_string(gnProgramVersionMinor) + ".0.0";
