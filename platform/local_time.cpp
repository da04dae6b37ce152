// localtime_r where POSIX has it, localtime_s on Windows.
#include "platform/local_time.h"

namespace zanto::platform {

std::tm LocalTime(std::time_t seconds) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local;
}

} // namespace zanto::platform
