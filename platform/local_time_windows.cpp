// Windows has localtime_s, with its arguments the other way round.
#include "platform/local_time.h"

namespace zanto::platform {

std::tm LocalTime(std::time_t seconds) {
    std::tm local{};
    localtime_s(&local, &seconds);
    return local;
}

} // namespace zanto::platform
