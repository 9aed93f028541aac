// Import of projects of the older single-file format (".OS0"), read only, into a model.
#pragma once

#include <functional>
#include <string>

class TConstruction;

// Receives the import's warnings; the program shows them in a warning box. Without a sink the
// warnings are dropped.
using TOswWarningSink = std::function<void(const std::string& text)>;
void OswSetImportWarningSink(TOswWarningSink sink);

// Imports fileName into c (started as a new project first). 0 on success; -1 on any failure,
// after its warning, with c left an empty new project. Counts above the capacities are refused
// before any block is read.
int OswImportOS0(TConstruction& c, const std::string& fileName);
