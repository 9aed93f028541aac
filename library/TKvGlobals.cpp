// The library's global file-name state.
#include "library/TKvGlobals.h"

#include "library/TKvRegistry.h"
#include "library/base/VekLib.h"

using platform::RegRoot;

// Null before CreateKvGlobals and again after FreeKvGlobals, so code that may run outside that
// span has to test it.
TKvGlobals* KvGlobals = nullptr;

namespace {

std::string WithSeparator(const std::string& folder)
{
    // The empty test has to come first, because back() on an empty string is undefined. An empty
    // folder becomes "/".
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        return folder;
    return folder + "/";
}

std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

}  // namespace

TKvGlobals::TKvGlobals()
{
    std::string common;
    GetCommonFilesDir(common);
    // Set before the registry is read, so this default stays in force when the company-data key
    // does not open.
    FIniFileName = WithSeparator(common) + "CompanyData.set";
    ReadSaveLocationFromRegistry();
}

TKvGlobals::~TKvGlobals() { WriteSaveLocationToRegistry(); }

std::string TKvGlobals::GetBasisFileName() const
{
    const std::string name = VekPathFileName(FInputFileName);
    // The dot is sought in the file name alone, so a dot in a folder name is not taken for an
    // extension. In "a.b/plan.v2.txt" the name has 11 characters and its last dot is at 7, so 4
    // are cut and "a.b/plan.v2" remains.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return FInputFileName;
    return FInputFileName.substr(0, FInputFileName.size() - (name.size() - dot));
}

void TKvGlobals::GetCommonFilesDir(std::string& folder) const
{
    TKvRegistry reg(RegRoot::LocalMachine);
    if (!reg.openKeyReadOnly(kvkeys::kPath))
        return;
    folder = WithSeparator(reg.ReadString(kvkeys::kLastRootFolder, "")) + "Common Files";
}

void TKvGlobals::ReadSaveLocationFromRegistry()
{
    FReadFromClientRegistry = false;
    TKvRegistry reg(RegRoot::LocalMachine);
    if (reg.openKeyReadOnly(kvkeys::kCompanyData) && reg.valueExists(kvkeys::kReadFromClientRegistry))
        FReadFromClientRegistry = reg.ReadBool(kvkeys::kReadFromClientRegistry, true);
    // The machine-wide flag decides which root holds the file name, so it is read before the root
    // changes and the key is then opened again.
    if (FReadFromClientRegistry)
        reg.setRootKey(RegRoot::CurrentUser);
    if (reg.openKeyReadOnly(kvkeys::kCompanyData))
        FIniFileName = Trim(reg.ReadString(kvkeys::kIniFileName, ""));
}

void TKvGlobals::WriteSaveLocationToRegistry()
{
    // The flag goes to the machine-wide root even when the file name goes to the user's, because
    // ReadSaveLocationFromRegistry looks for it there first.
    TKvRegistry reg(RegRoot::LocalMachine);
    if (reg.openKey(kvkeys::kCompanyData, true))
        reg.writeInteger(kvkeys::kReadFromClientRegistry, FReadFromClientRegistry ? 1 : 0);
    if (FReadFromClientRegistry)
        reg.setRootKey(RegRoot::CurrentUser);
    if (reg.openKey(kvkeys::kCompanyData, true))
        reg.writeString(kvkeys::kIniFileName, FIniFileName);
}

void CreateKvGlobals()
{
    if (!KvGlobals)
        KvGlobals = new TKvGlobals();
}

void FreeKvGlobals()
{
    // Deleting runs the destructor, which writes the save location to the registry. Clearing the
    // pointer lets a second call do nothing.
    delete KvGlobals;
    KvGlobals = nullptr;
}
