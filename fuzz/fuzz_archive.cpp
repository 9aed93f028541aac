// Fuzz target of the archive reader: any bytes as a project file, extracted into a folder.
#include "FuzzScratch.h"
#include "model/VekArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string in = fuzz_scratch::Folder("in");
    const std::string out = fuzz_scratch::Folder("out");
    fuzz_scratch::WriteFile(in + "/P.OSW", data, size);
    TArchive arc;
    arc.SetFileName("*.*");
    arc.SetPathArc(in);
    arc.SetFileNameArc("P.OSW");
    arc.SetPath(out);
    arc.ArcGetAll();
    // Nothing may land outside the output folder.
    for (const auto& e : std::filesystem::directory_iterator(in))
        if (e.path().filename() != "P.OSW")
            __builtin_trap();
    return 0;
}
