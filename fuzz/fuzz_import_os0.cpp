// Fuzz target of the old single-file format import: any bytes as an ".OS0" file.
#include "FuzzScratch.h"
#include "model/TConstruction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string in = fuzz_scratch::Folder("in");
    const std::string name = in + "/OUD.OS0";
    fuzz_scratch::WriteFile(name, data, size);
    static TConstruction model;
    model.CImportOS0(name);
    return 0;
}
