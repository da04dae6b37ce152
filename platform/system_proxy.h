// The proxy every network request of the process goes through.
#pragma once

namespace zanto::platform {

// From here on, requests take the system's proxy: https_proxy / no_proxy and the desktop's
// settings. Called once at program start.
void UseSystemProxy();

} // namespace zanto::platform
