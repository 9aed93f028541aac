// Windows-1252 <-> UTF-8 conversion for texts at the file boundary (project and library files).
#pragma once

#include <string>
#include <string_view>

// Every byte maps to one character; the five bytes that Windows-1252 leaves undefined map to
// the control characters of the same number.
std::string Win1252ToUtf8(std::string_view text);

// Characters without a Windows-1252 byte, and malformed UTF-8, become '?'.
std::string Utf8ToWin1252(std::string_view text);
