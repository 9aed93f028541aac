// Text helpers of the table engine: cutting UTF-8 texts on whole characters to a byte limit,
// the shortened cell text, the real number format of cells, the number readers of the record
// replay and the place lines of records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nesvik {

// The longest prefix of text of at most maxBytes bytes that ends on a whole UTF-8 character.
std::string_view CutText(std::string_view text, std::size_t maxBytes);

// A cell text as displays and records carry it: texts of 255 bytes or more become their first
// (at most) 250 bytes and "****".
std::string ShortenCellText(std::string text);

// A real number as a cell shows it: "%.Nf" or, with the exponent flag, "%.Ne" (exponent with
// sign and two digits at least), with the program's decimal separator.
std::string FormatReal(double value, std::int32_t decimals, bool exponent, char decimalSeparator);

// Reads the longest leading decimal integer (blanks, sign, digits) of text; no digits read as 0.
// False when the number does not fit 32 bits.
bool ReadIntPrefix(std::string_view text, std::int32_t& value);

// Reads the longest leading real number (blanks, sign, digits with one decimal separator,
// exponent) of text; no digits read as 0.0. False when it is beyond the range of a double.
bool ReadRealPrefix(std::string_view text, double& value, char decimalSeparator);

// A place or row line of a record without its line end: the letter and two numbers in fields
// of four characters ("S%4d%4d"); numbers that do not fit four characters are written in the
// wide form, both in fields of at least five characters with a blank between them.
std::string PlaceLine(char letter, std::int32_t first, std::int32_t second);

// Reads the two numbers of a place or row line (letter included, line end excluded): the four-
// character fields of a line of 9 characters, else the wide form. False for anything else, a
// negative number or one of more than eight digits.
bool ReadPlaceLine(std::string_view line, std::int32_t& first, std::int32_t& second);

}  // namespace nesvik
