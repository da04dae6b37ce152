// Readings and local times for the result output tests.
#pragma once

#include "monitor/reading.h"

#include <algorithm>
#include <ctime>
#include <vector>

// Fills only the decoded part of the reading; the kept codes stay as Reading initialises them. The
// copy has no bound, so digits must fit into readDigits.
inline zanto::monitor::Reading MakeReading(std::int32_t value, const std::vector<std::int32_t>& digits,
                                           std::int32_t unreadable = 0) {
    zanto::monitor::Reading reading;
    reading.value = value;
    reading.unreadable = unreadable;
    reading.readCount = static_cast<std::int32_t>(digits.size());
    std::copy(digits.begin(), digits.end(), reading.readDigits.begin());
    return reading;
}

// std::tm counts years from 1900 and months from 0, so 2018/10 is stored as 118 and 9. Weekday and
// day of the year stay 0.
inline std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}
