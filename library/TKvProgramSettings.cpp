// Program preferences of the library.
#include "library/TKvProgramSettings.h"

#include "library/base/KvStrings.h"

// Holds the language slots and the Enter-key choice in one global heap object, with both slots
// mirrored in index variables outside it. The setters write object and index together, and a slot
// outside the range changes neither. The pointer is null until the create function has run and
// again after the free function.
TKvProgramSettings* KvProgramSettings = nullptr;

TKvProgramSettings::TKvProgramSettings() { TKvProgramSettings::Initialize(); }

void TKvProgramSettings::Initialize()
{
    FOutputLanguage = 1;
    FInterfaceLanguage = 1;
    FWindowsStyleEnterKey = true;
    SetOutputLanguage(1);
    SetInterfaceLanguage(1);
}

void TKvProgramSettings::SetInterfaceLanguage(int slot)
{
    if (slot < 0 || slot >= kLanguageSlotCount)
        return;
    FInterfaceLanguage = slot;
    InterfaceLanguageIndex = slot;
    static constexpr int kLocales[] = {kLocaleDutch, kLocaleEnglishUS, kLocaleGerman, kLocaleFrench};
    FThreadLocale = slot < 4 ? kLocales[slot] : kLocaleSystemDefault;
}

void TKvProgramSettings::SetOutputLanguage(int slot)
{
    if (slot < 0 || slot >= kLanguageSlotCount)
        return;
    FOutputLanguage = slot;
    OutputLanguageIndex = slot;
}

std::string TKvProgramSettings::GetLanguageIdentifier(int index) const
{
    // A loaded list that is too short falls back per index: with two identifiers loaded, index 2
    // still gives "DE".
    if (index >= 0 && index < static_cast<int>(FLanguageIdentifiers.size()))
        return FLanguageIdentifiers[static_cast<size_t>(index)];
    static const char* const kDefaults[] = {"NL", "EN", "DE", "FR"};
    return index >= 0 && index < 4 ? kDefaults[index] : "";
}

void CreateKvProgramSettings()
{
    if (!KvProgramSettings) {
        KvProgramSettings = new TKvProgramSettings();
        KvProgramSettings->Initialize();
    }
}

void FreeKvProgramSettings()
{
    delete KvProgramSettings;
    KvProgramSettings = nullptr;
}
