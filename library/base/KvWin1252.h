// Windows-1252 <-> UTF-8 conversion for texts at the file boundary (project and library files).
#pragma once

#include <string>
#include <string_view>

// Every byte maps to one character; the five bytes that Windows-1252 leaves undefined map to
// the control characters of the same number.
std::string Win1252ToUtf8(std::string_view text);

// Characters without a Windows-1252 byte, and malformed UTF-8, become '?'.
std::string Utf8ToWin1252(std::string_view text);

// True when the text comes back unchanged from Windows-1252 and holds no control characters:
// a name that a project or library file keeps as the user typed it.
bool IsWin1252Storable(std::string_view utf8);

// The message that refuses a text for the named field when IsWin1252Storable says no.
std::string Win1252RefusalMessage(std::string_view field);
