// The desktop portal's restore token, kept in zanto.conf ("screencast/restoreToken") so that
// the screen-sharing question is asked once, not at every start.
#pragma once

#include "platform/portal_screen.h"

namespace zanto::monitor {

platform::RestoreTokenStore ScreenTokenStore();

} // namespace zanto::monitor
