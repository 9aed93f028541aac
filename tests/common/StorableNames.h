// Names entered into the program: which ones a Windows-1252 project or library file keeps.
#pragma once

struct TStorableNameCase {
    const char* name;  // what the case shows
    const char* text;  // UTF-8
    bool storable;
    bool pasted;  // no key types it: it arrives by a paste
};

inline constexpr TStorableNameCase kStorableNameCases[] = {
    {"Windows-1252 letters", "Staaf \u00e9 \u20ac", true, false},
    {"Chinese", "\u94a2\u6881 1", false, false},
    {"emoji", "Staaf \U0001F600", false, false},
    {"control character", "Staaf\x01" "1", false, true},
};
