// Text dump of a calculated project: the input and, per load case and combination, the results
// as fixed-width columns.
#pragma once

#include <string>

class TConstruction;

// Writes the dump of the calculated model; false (nothing written) when the file cannot be
// created. A write error afterwards throws std::ios_base::failure and leaves no file behind.
bool OswDumpAll(TConstruction& model, const std::string& fileName);
// The same for the program's model (gpConstruction).
bool OswDumpAll(const std::string& fileName);
