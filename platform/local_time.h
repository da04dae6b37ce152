// The calendar time of the local time zone, from the reentrant call each system has.
#pragma once

#include <ctime>

namespace zanto::platform {

std::tm LocalTime(std::time_t seconds);

inline std::tm LocalTimeNow() {
    return LocalTime(std::time(nullptr));
}

} // namespace zanto::platform
