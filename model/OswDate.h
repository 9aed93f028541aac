// Date and time texts of the model: moments as day numbers counted from 30 December 1899 (the
// fraction is the time of day), formatted by the program's date-time patterns.
#pragma once

#include <array>
#include <string>

namespace oswdate {

// Pattern codes (letters in any case): d dd (day), ddd dddd (day name), m mm (month; minutes
// right after an hour code), mmm mmmm (month name), yy yyyy (year), h hh (hour), n nn (minute),
// s ss (second), z zzz (millisecond), am/pm and a/p (12-hour clock with its marker); text in
// double or single quotes is copied, any other character stands for itself.
std::string FormatDateTime(const std::string& pattern, double dateTime);
// The same formatter; kept for callers that only format dates.
inline std::string FormatDate(const std::string& pattern, double dateTime)
{
    return FormatDateTime(pattern, dateTime);
}

// Day and month names used by ddd, dddd, mmm and mmmm (Sunday first, January first). The
// start-up takes them from the desktop's language; until then they are Dutch.
struct TDateNames {
    std::array<std::string, 7> shortDays, longDays;
    std::array<std::string, 12> shortMonths, longMonths;
};
void SetDateNames(const TDateNames& names);

// Today as a day number (local time, whole days).
double Today();
// The current moment as a day number with the time of day as fraction (local time).
double Now();

}  // namespace oswdate
