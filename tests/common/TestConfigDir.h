// A private configuration and temporary folder for a test run, so no test ever touches the
// user's settings or another test program's temporary files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace ostra_test {

// Creates a fresh folder under the system temporary folder and points QUENDAL_CONFIG_DIR at it,
// and TMPDIR at a folder inside it: test programs run in parallel, and one that counts the
// temporary files it leaves must not see another's. XDG_CONFIG_HOME points inside it too: Qt's
// own settings (the file dialog's history and last folder) would otherwise be the user's, shared
// by every test program and carried from one run into the next. USERPROFILE and PUBLIC, which
// the program prefers to the home folder for its data and base folders, point at it as well: the
// folders a first start makes are the run's, not ones in the user's home. The folder is removed
// at exit, after the objects made during the run are gone: the settings store writes what is
// pending when it is destroyed, which would otherwise make the folder anew.
inline std::string makePrivateConfigDir()
{
    static std::string folder;
    folder = (std::filesystem::temp_directory_path() / "quendal-test-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        std::abort();
    setenv("QUENDAL_CONFIG_DIR", folder.c_str(), 1);
    const std::string temp = folder + "/tmp";
    std::error_code ec;
    if (std::filesystem::create_directory(temp, ec))
        setenv("TMPDIR", temp.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("USERPROFILE", folder.c_str(), 1);
    setenv("PUBLIC", folder.c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return folder;
}

}  // namespace ostra_test
