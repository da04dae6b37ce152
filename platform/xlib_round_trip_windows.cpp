// Windows has no Xlib connection under Qt's windows: nothing piles up.
#include "platform/xlib_round_trip.h"

namespace zanto::platform {

void XlibRoundTrip() {}

} // namespace zanto::platform
