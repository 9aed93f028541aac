// Program preferences of the library: language slots of the interface and of generated output,
// and the Enter-key behaviour of the library's dialogs.
#pragma once

#include <string>
#include <vector>

// Locale identifiers recorded for the interface language.
constexpr int kLocaleDutch = 1043;
constexpr int kLocaleEnglishUS = 1033;
constexpr int kLocaleGerman = 1031;
constexpr int kLocaleFrench = 1036;
constexpr int kLocaleSystemDefault = 2048;

class TKvProgramSettings {
public:
    // Sets the defaults through Initialize.
    TKvProgramSettings();
    virtual ~TKvProgramSettings() = default;

    // Defaults, then both language slots 1.
    virtual void Initialize();

    // Stores the slot in the object and in InterfaceLanguageIndex and records the matching locale
    // id (1043, 1033, 1031, 1036; 2048 for slot 4). The process locale is never changed. A slot
    // outside 0..4 is ignored.
    void SetInterfaceLanguage(int slot);
    // Stores the slot in the object and in OutputLanguageIndex; a slot outside 0..4 is ignored.
    void SetOutputLanguage(int slot);

    int InterfaceLanguage() const { return FInterfaceLanguage; }
    int OutputLanguage() const { return FOutputLanguage; }
    bool WindowsStyleEnterKey() const { return FWindowsStyleEnterKey; }
    void SetWindowsStyleEnterKey(bool value) { FWindowsStyleEnterKey = value; }
    // The locale id recorded by SetInterfaceLanguage (what the thread locale would be).
    int ThreadLocale() const { return FThreadLocale; }

    // Identifier of a language ("NL", "EN", "DE", "FR" unless the language file gave others).
    std::string GetLanguageIdentifier(int index) const;
    void SetLanguageIdentifiers(const std::vector<std::string>& identifiers) { FLanguageIdentifiers = identifiers; }

private:
    int FOutputLanguage = 1;
    int FInterfaceLanguage = 1;
    bool FWindowsStyleEnterKey = true;
    int FThreadLocale = kLocaleEnglishUS;
    std::vector<std::string> FLanguageIdentifiers;
};

// The global instance, made by CreateKvProgramSettings at start (which runs Initialize once more)
// and freed by FreeKvProgramSettings.
extern TKvProgramSettings* KvProgramSettings;
void CreateKvProgramSettings();
void FreeKvProgramSettings();
