// POSIX's reentrant localtime_r.
#include "platform/local_time.h"

namespace zanto::platform {

std::tm LocalTime(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

} // namespace zanto::platform
