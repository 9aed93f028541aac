// Fuzz target of the member-file readers: the input is cut into member files of a working folder,
// which the project store then reads into a model.
// Input: chunks of [file index byte][16-bit little-endian length][bytes]; the index picks one of
// the fifteen member-file names, a repeated index appends to that file.
#include "FuzzScratch.h"
#include "model/OswStoreAll.h"
#include "model/TConstruction.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string work = fuzz_scratch::Folder("work");
    size_t pos = 0;
    while (pos + 3 <= size) {
        const char* name = TStoreAll::kMemberFileNames[data[pos] % 15];
        size_t len = size_t(data[pos + 1]) | (size_t(data[pos + 2]) << 8);
        pos += 3;
        if (len > size - pos)
            len = size - pos;
        if (std::FILE* f = std::fopen((work + "/" + name).c_str(), "ab")) {
            if (len)
                std::fwrite(data + pos, 1, len, f);
            std::fclose(f);
        }
        pos += len;
    }
    static TConstruction model;
    TStoreAll store;
    store.Init(work);
    store.GetData(model);
    store.CleanUp();
    return 0;
}
