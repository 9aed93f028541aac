// Text helpers of the library: version numbers, names with a number suffix "Name (12)", the line
// scrambler of the language file and base64 + zlib decoding.
#pragma once

#include <string>
#include <vector>

std::string StringRemoveCharacter(const std::string& text, char character);
std::string DeleteSpaces(const std::string& text);
// DeleteSpaces with every "-" and "/" made "." ("Print - Page - Setup/Options" -> "Print.Page.Setup.Options").
std::string GetHelpPageName(const std::string& text);

// When text has a "." after its first character: returns the number before the first "." and
// leaves what follows it in text; otherwise -1 and text unchanged. A part that is no decimal
// number throws EConvertError.
int StripUntilPoint(std::string& text);
// Up to four numbers separated by "."; missing parts are -1 ("6.1" gives 6, 1, -1, -1).
void DecodeVersionNumber(const std::string& text, int& major, int& minor, int& release, int& build);
// Whether newVersion is newer than oldVersion (or equal, with orEqual). A missing part of the old
// version counts as -1; on equal majors a missing new minor answers false.
bool IsVersionNewerOrEqual(const std::string& oldVersion, const std::string& newVersion, bool orEqual);
bool IsCompleteVersionNewer(const std::string& oldVersion, const std::string& newVersion);
// "6.10.2" gives "6.10"; "6" gives "6".
std::string MajorMinorVersion(const std::string& text);

// Number suffix: text ending in " (digits)". openPosition is the 0-based index of "(" or -1;
// length is the text's length.
void FindParentheses(const std::string& text, int& openPosition, int& length);
// The suffix number, 0 without one; "Name ()" throws EConvertError.
int ExtractNumber(const std::string& text);
// The text before " (digits)", or the whole text without a suffix.
std::string ExtractName(const std::string& text);

// Scrambles or unscrambles one line of the language file (its own inverse). Works on the bytes
// of the file (Windows-1252). An empty line throws ERangeError.
std::string CryptString(const std::string& text);
void CryptStringList(std::vector<std::string>& lines);

// Base64 (white space skipped) then zlib inflation; the bytes as a string. Bad base64 or a bad
// zlib stream throws EConvertError, as does output beyond 256 MiB.
std::string DecodeAndUnCompress(const std::string& text);
