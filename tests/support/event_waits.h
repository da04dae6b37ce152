// Waits of a test that keep this process's events flowing, so that timers, processes and
// sockets of the code under test go on meanwhile. The caller has made the application.
#pragma once

#include <functional>

namespace zanto::testing {

// Polls `done` every 10 ms for up to `ms`; whether it held in time.
bool WaitUntil(const std::function<bool()>& done, int ms = 10000);

// Lets `ms` pass.
void RunFor(int ms);

} // namespace zanto::testing
