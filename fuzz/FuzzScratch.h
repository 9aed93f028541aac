// Scratch folders of the file-reader fuzz targets: made once per process, emptied per input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzz_scratch {

// Removes its folder when the process ends.
struct TScratchRoot
{
    std::filesystem::path dir;
    TScratchRoot()
    {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
        dir = base / ("ostra_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~TScratchRoot()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

inline const std::filesystem::path& Root()
{
    static const TScratchRoot root;
    return root.dir;
}

// A fresh, empty folder of this name under the root.
inline std::string Folder(const std::string& name)
{
    const auto dir = Root() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline void WriteFile(const std::string& name, const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f)
        return;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

} // namespace fuzz_scratch
