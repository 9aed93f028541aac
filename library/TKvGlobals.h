// The library's global file-name state: the work file name reports print, the help page of the
// last library message box and where the company-data file is (read at start, written at exit).
#pragma once

#include <string>

class TKvGlobals {
public:
    // Reads the common-files folder and the save location from the registry.
    TKvGlobals();
    // Writes the save location back; keys that cannot be written are skipped silently.
    ~TKvGlobals();
    TKvGlobals(const TKvGlobals&) = delete;
    TKvGlobals& operator=(const TKvGlobals&) = delete;

    void SetWorkFileName(const std::string& fileName) { FInputFileName = fileName; }
    // The work file name without its extension.
    std::string GetBasisFileName() const;
    // "Last Root folder" of the machine-wide path key + "/Common Files"; folder is left as it
    // was when that key does not open.
    void GetCommonFilesDir(std::string& folder) const;
    void ReadSaveLocationFromRegistry();
    void WriteSaveLocationToRegistry();

    const std::string& InputFileName() const { return FInputFileName; }
    const std::string& HelpPage() const { return FHelpPage; }
    void SetHelpPage(const std::string& page) { FHelpPage = page; }
    bool ReadFromClientRegistry() const { return FReadFromClientRegistry; }
    const std::string& IniFileName() const { return FIniFileName; }

private:
    std::string FInputFileName;
    std::string FHelpPage;
    bool FReadFromClientRegistry = false;
    std::string FIniFileName;
};

// The global instance, made by CreateKvGlobals at start and freed by FreeKvGlobals at the end.
extern TKvGlobals* KvGlobals;
void CreateKvGlobals();
void FreeKvGlobals();
