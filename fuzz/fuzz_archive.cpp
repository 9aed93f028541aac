// Fuzz target of the archive reader: any bytes as a project file, extracted into a folder and
// into memory, which must agree.
#include "FuzzScratch.h"
#include "model/VekArchive.h"

#include <fstream>
#include <iterator>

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

    TMemoryFiles files;
    TArchive inMemory;
    inMemory.SetPathArc(in);
    inMemory.SetFileNameArc("P.OSW");
    inMemory.ArcGetAll(files);
    if (inMemory.ErrorNr() != arc.ErrorNr())
        __builtin_trap();
    if (arc.ErrorNr() == 0) {
        if (inMemory.FilesProcessed() != arc.FilesProcessed())
            __builtin_trap();
        for (const auto& [name, bytes] : files) {
            std::ifstream file(out + "/" + name, std::ios::binary);
            if (std::string(std::istreambuf_iterator<char>(file), {}) != bytes)
                __builtin_trap();
        }
    }
    return 0;
}
