// A date and time of day as the clock gives them: plain data that the
// platform's clock returns and pure code and skyutil read.
#pragma once

#include <ctime>

namespace sky {

struct DateTime {
    int year = 1980;     // four digits
    int month = 1;       // 1-12
    int day = 1;         // 1-31
    int weekday = 0;     // 0 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredth = 0;
};

// A broken-down calendar time as a DateTime (hundredths 0).
inline DateTime dateTimeOf(const std::tm& t) {
    DateTime d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.weekday = t.tm_wday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    return d;
}

}  // namespace sky
