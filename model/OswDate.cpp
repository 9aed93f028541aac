// Date and time texts of the model.
#include "model/OswDate.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace oswdate {

namespace {

// Turns a day number into text by a pattern, and reads the clock as such a day number.
// FormatDateTime has Split break the number into calendar and clock parts, then goes through the
// pattern twice: once to look for a 12-hour marker, once to write the output. Day and month names
// come from one shared table, so a SetDateNames call changes every format call after it. Today is
// derived from Now, and both follow local time.
TDateNames& Names()
{
    static TDateNames names{
        {"zo", "ma", "di", "wo", "do", "vr", "za"},
        {"zondag", "maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag"},
        {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
        {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "oktober",
         "november", "december"}};
    return names;
}

// The width is a minimum: zeros fill up a shorter number, while a longer one is written in full.
std::string Padded(long v, int width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*ld", width, v);
    return buf;
}

// Only ASCII letters change, so the bytes of UTF-8 text pass through unaltered and the locale has
// no influence.
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the text is lowered, so word must be given in lower case. A text that ends before the word
// does is no match.
bool StartsWithNoCase(const std::string& s, std::size_t at, const char* word)
{
    for (std::size_t k = 0; word[k]; ++k)
        if (at + k >= s.size() || Lower(s[at + k]) != word[k])
            return false;
    return true;
}

struct TParts {
    int year = 1899, month = 12, day = 30, weekday = 6;  // weekday 0 = Sunday
    long hour = 0, minute = 0, second = 0, milli = 0;
};

// A value that is not finite gives day 0 at midnight, so the conversions to whole numbers below
// get a value they can hold.
TParts Split(double dateTime)
{
    using namespace std::chrono;
    TParts p;
    double days = std::isfinite(dateTime) ? std::floor(dateTime) : 0.0;
    double fraction = std::isfinite(dateTime) ? std::fabs(dateTime - days) : 0.0;
    if (days < -700000.0 || days > 3000000.0) {  // outside years 1..9999: day 0
        days = 0.0;
        fraction = 0.0;
    }
    // The floor of -1.25 is -2 with 0.75 left over; this turns it into day -1 and 0.25, which is
    // 29 December 1899 at 06:00.
    if (dateTime < 0 && fraction > 0) {  // negative moments count their time forward from the day
        days += 1;
        fraction = 1 - fraction;
    }
    const sys_days base = sys_days(year(1899) / December / 30);
    const sys_days day = base + std::chrono::days(static_cast<long>(days));
    const year_month_day ymd{day};
    p.year = int(ymd.year());
    p.month = int(unsigned(ymd.month()));
    p.day = int(unsigned(ymd.day()));
    p.weekday = int(weekday{day}.c_encoding());
    long ms = std::lround(fraction * 86400000.0);
    // Rounding can reach a full day: a fraction of 0.9999999999 gives 86400000 ms. Held at
    // 23:59:59.999, the hour stays below 24 and the date needs no carry.
    if (ms >= 86400000L)
        ms = 86399999L;
    p.hour = ms / 3600000L;
    p.minute = ms / 60000L % 60;
    p.second = ms / 1000L % 60;
    p.milli = ms % 1000;
    return p;
}

}  // namespace

void SetDateNames(const TDateNames& names)
{
    Names() = names;
}

std::string FormatDateTime(const std::string& pattern, double dateTime)
{
    const TParts p = Split(dateTime);
    const TDateNames& names = Names();
    // A 12-hour clock when the pattern holds a marker outside quotes.
    bool twelve = false;
    // This needs a pass of its own because the marker may follow the hour: in "h:nn am/pm" the
    // hour is written before the marker is met. An unclosed quote ends the search.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"' || pattern[i] == '\'') {
            const std::size_t close = pattern.find(pattern[i], i + 1);
            i = close == std::string::npos ? pattern.size() : close;
        } else if (StartsWithNoCase(pattern, i, "am/pm") || StartsWithNoCase(pattern, i, "a/p")) {
            twelve = true;
        }
    }
    long hour = p.hour;
    if (twelve) {
        // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    std::string out;
    bool afterHour = false;  // m and mm right after an hour code are minutes
    std::size_t i = 0;
    // Length of the run of one code letter from i on; upper and lower case count together, so "Dd"
    // is a run of two.
    auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < pattern.size() && Lower(pattern[i + n]) == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const char raw = pattern[i];
        const char c = Lower(raw);
        // An unclosed quote copies the rest of the pattern and ends the loop. Quoted text leaves
        // afterHour alone, so in "h'u'mm" the mm still means minutes.
        if (raw == '"' || raw == '\'') {
            const std::size_t close = pattern.find(raw, i + 1);
            const std::size_t end = close == std::string::npos ? pattern.size() : close;
            out.append(pattern, i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // The choice uses p.hour, since hour may already be folded to 1..12. The case of the
        // marker's first letter sets the case of the output.
        if (StartsWithNoCase(pattern, i, "am/pm")) {
            const bool upper = raw == 'A';
            out += p.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "a/p")) {
            const bool upper = raw == 'A';
            out += p.hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
            i += 3;
            continue;
        }
        switch (c) {
        case 'd': {
            const std::size_t n = run(c);
            if (n == 1)
                out += std::to_string(p.day);
            else if (n == 2)
                out += Padded(p.day, 2);
            else if (n == 3)
                out += names.shortDays[std::size_t(p.weekday)];
            else
                out += names.longDays[std::size_t(p.weekday)];
            i += n;
            break;
        }
        case 'm': {
            // Only m and mm can be minutes; mmm after an hour is still a month name. The hold is
            // used up here, so in "hh:mm mm" the second mm is the month.
            const std::size_t n = run(c);
            if (afterHour && n <= 2)
                out += n == 1 ? std::to_string(p.minute) : Padded(p.minute, 2);
            else if (n == 1)
                out += std::to_string(p.month);
            else if (n == 2)
                out += Padded(p.month, 2);
            else if (n == 3)
                out += names.shortMonths[std::size_t(p.month - 1)];
            else
                out += names.longMonths[std::size_t(p.month - 1)];
            afterHour = false;
            i += n;
            continue;
        }
        case 'y': {
            const std::size_t n = run(c);
            // One or two letters give 2024 as "24"; three or more give all four digits.
            out += n <= 2 ? Padded(p.year % 100, 2) : Padded(p.year, 4);
            i += n;
            break;
        }
        case 'h': {
            const std::size_t n = run(c);
            out += n == 1 ? std::to_string(hour) : Padded(hour, 2);
            i += n;
            afterHour = true;
            continue;
        }
        case 'n':
        case 's': {
            const std::size_t n = run(c);
            const long v = c == 'n' ? p.minute : p.second;
            out += n == 1 ? std::to_string(v) : Padded(v, 2);
            i += n;
            break;
        }
        case 'z': {
            const std::size_t n = run(c);
            // Seven milliseconds are "007" with zzz, but "7" with z or zz.
            out += n >= 3 ? Padded(p.milli, 3) : std::to_string(p.milli);
            i += n;
            break;
        }
        default:
            out += raw;
            ++i;
            continue;  // separators keep an hour code's hold on a following m
        }
        afterHour = false;
    }
    return out;
}

double Today()
{
    return std::floor(Now());
}

double Now()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const sys_days base = sys_days(year(1899) / December / 30);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    const sys_days today = sys_days(year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday);
    const long ms = long(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // The time of day becomes a part of 86400 seconds, so 18:00 adds 0.75 to the day number.
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0;
    return static_cast<double>((today - base).count()) + seconds / 86400.0;
}

}  // namespace oswdate
