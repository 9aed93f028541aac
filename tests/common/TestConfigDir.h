// A private configuration folder for a test run, so no test ever touches the user's settings.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace ostra_test {

// Creates a fresh folder under the system temporary folder and points QUENDAL_CONFIG_DIR at it.
inline std::string makePrivateConfigDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quendal-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    setenv("QUENDAL_CONFIG_DIR", pattern.c_str(), 1);
    return pattern;
}

}  // namespace ostra_test
