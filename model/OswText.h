// Small text helpers of the model: cutting to a number of characters, trimming, comparing.
// Texts are UTF-8; lengths count characters (code points), never splitting one.
#pragma once

#include <string>
#include <string_view>

namespace oswtext {

// The first maxChars characters of s.
std::string Cut(std::string_view s, int maxChars);

// s without leading and trailing blanks and control characters (bytes up to ' ').
std::string Trim(std::string_view s);

// Equal when equal after folding ASCII letters to one case.
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace oswtext
