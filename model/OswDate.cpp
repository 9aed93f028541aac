// Date texts of the model.
#include "model/OswDate.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace oswdate {

std::string FormatDate(const std::string& pattern, double dateTime)
{
    using namespace std::chrono;
    double days = std::isfinite(dateTime) ? std::floor(dateTime) : 0.0;
    if (days < -700000.0 || days > 3000000.0)  // outside years 1..9999: show day 0
        days = 0.0;
    const sys_days base = sys_days(year(1899) / December / 30);
    const year_month_day ymd{base + std::chrono::days(static_cast<long>(days))};
    const int y = int(ymd.year());
    const unsigned m = unsigned(ymd.month());
    const unsigned d = unsigned(ymd.day());

    auto two = [](unsigned v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02u", v);
        return std::string(buf);
    };
    std::string out;
    std::size_t i = 0;
    auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < pattern.size() && (pattern[i + n] | 0x20) == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const char c = static_cast<char>(pattern[i] | 0x20);
        if (c == 'd' || c == 'm') {
            const std::size_t n = run(c);
            const unsigned v = (c == 'd') ? d : m;
            out += (n >= 2) ? two(v) : std::to_string(v);
            i += n;
        } else if (c == 'y') {
            const std::size_t n = run(c);
            out += (n <= 2) ? two(static_cast<unsigned>(y % 100)) : std::to_string(y);
            i += n;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

double Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    const sys_days base = sys_days(year(1899) / December / 30);
    const sys_days today = sys_days(year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday);
    return static_cast<double>((today - base).count());
}

}  // namespace oswdate
