// Date texts of the model: day numbers counted from 30 December 1899 formatted by a short date
// pattern (d, dd, m, mm, yy, yyyy; other characters literal, letters case-insensitive).
#pragma once

#include <string>

namespace oswdate {

std::string FormatDate(const std::string& pattern, double dateTime);
// Today as a day number (local time, whole days).
double Today();

}  // namespace oswdate
