// Runs one test of this test program again under strace and reads which file calls it made:
// how a test sees that a save synced its folder, which leaves no other trace.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace ostra_test {

// The environment variable through which the traced test gets its folder.
inline constexpr const char* kTracedFolderVariable = "OSTRA_TRACED_FOLDER";

// Runs the test named filter (a disabled one too) of this program under strace with folder in
// kTracedFolderVariable; returns the lines of its open, rename, link and sync calls, or nothing when
// strace cannot run here (not installed, or tracing not permitted) or the test failed.
inline std::optional<std::vector<std::string>> TraceTest(const std::string& filter, const std::string& folder)
{
    if (std::system("strace -qq -e trace=none true >/dev/null 2>&1") != 0)
        return std::nullopt;
    std::error_code ec;
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec)
        return std::nullopt;
    const std::string log = folder + "/strace.log";
    // LeakSanitizer cannot check a traced process (it stops it with an error at exit), so the
    // traced run of a sanitizer build leaves the leak check to the untraced runs.
    const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -qq -s 4096 -e trace=open,openat,rename,renameat,renameat2,link,linkat,fsync,fdatasync -o '" +
                                log + "' '" + exe + "' --gtest_also_run_disabled_tests '--gtest_filter=" + filter +
                                "' >/dev/null 2>&1";
    setenv(kTracedFolderVariable, folder.c_str(), 1);
    const int rc = std::system(command.c_str());
    unsetenv(kTracedFolderVariable);
    if (rc != 0)
        return std::nullopt;
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::filesystem::remove(log, ec);
    return lines;
}

// Whether the calls give target its name (a rename, or a link of an unnamed temporary file) and
// then open target's folder and sync that descriptor.
inline bool FolderSyncedAfterRenameTo(const std::vector<std::string>& calls, const std::string& target)
{
    const std::string folder = std::filesystem::path(target).parent_path().string();
    size_t i = 0;
    while (i < calls.size() && !((calls[i].find("rename") != std::string::npos || calls[i].find("link") != std::string::npos) &&
                                 calls[i].find("\"" + target + "\"") != std::string::npos &&
                                 calls[i].find(") = 0") != std::string::npos))
        ++i;
    for (; i < calls.size(); ++i) {
        const std::string& c = calls[i];
        const size_t result = c.rfind(") = ");
        if (c.find("open") == std::string::npos || c.find("\"" + folder + "\"") == std::string::npos ||
            c.find("O_DIRECTORY") == std::string::npos || result == std::string::npos)
            continue;
        const std::string fd = c.substr(result + 4);
        for (size_t j = i + 1; j < calls.size(); ++j)
            if (calls[j].find("fsync(" + fd + ")") != std::string::npos ||
                calls[j].find("fdatasync(" + fd + ")") != std::string::npos)
                return true;
    }
    return false;
}

}  // namespace ostra_test
