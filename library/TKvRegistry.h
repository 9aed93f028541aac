// Registry accessor of the library: a key opened under a root, with readers that give the
// default for a missing value (or one of another type).
#pragma once

#include "platform/core/Registry.h"

#include <string>

class TKvRegistry : public platform::Registry {
public:
    explicit TKvRegistry(platform::RegRoot root = platform::RegRoot::CurrentUser) : Registry(root) {}

    bool ReadBool(const std::string& name, bool def) const { return readBool(name, def); }
    int ReadInteger(const std::string& name, int def) const { return readInteger(name, def); }
    std::string ReadString(const std::string& name, const std::string& def) const
    {
        return readString(name, def);
    }
};

// Registry keys of the library.
namespace kvkeys {
inline constexpr const char* kPath = "Software\\Brevant\\Path";
inline constexpr const char* kCompanyData = "Software\\Brevant\\CompanyData";
inline constexpr const char* kLastRootFolder = "Last Root folder";
inline constexpr const char* kReadFromClientRegistry = "ReadFromClientRegistry";
inline constexpr const char* kIniFileName = "inifilename";
inline constexpr const char* kRootKeyIsCurrentUser = "RootKeyIsCurrentUser";
}  // namespace kvkeys
