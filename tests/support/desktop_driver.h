// Driving programs on the test's X server as a user would: xdotool for the mouse and the
// keys, window look-ups by title, screenshots of the whole screen.
#pragma once

#include "platform/window_finder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace zanto::testing {

using platform::WindowId;

// WaitUntil and RunFor (event_waits.h) in the test application, which they create when
// it does not exist yet.
// Polls `done` for up to `ms`; whether it held in time.
bool PollUntil(const std::function<bool()>& done, int ms);

// Plays `warmFile` with paplay until its pitch `warmHz` shows in the recording at `rawPath`:
// the idle null sink takes a while to wake up and swallows what comes meanwhile.
bool WakeNullSink(const std::string& rawPath, const std::vector<int>& tones, const std::string& warmFile, int warmHz);

// Lets `ms` pass (for what has no sign to wait for, such as a menu that needs a moment
// before the next key).
void Settle(int ms);

// Runs xdotool with `words`; false (with its error output in `error`) when it failed.
bool Xdotool(const QStringList& words, QString* error = nullptr);

// Gives the window the keyboard focus, then types the key combinations one after
// another ("alt+m", "s"), with a short pause after each so menus can open.
bool TypeKeys(WindowId window, const QStringList& keys);

// The windows titled exactly `title` that are not in `known`, waited for up to `ms`.
std::vector<WindowId> WaitForNewWindows(const std::string& title, const std::vector<WindowId>& known, int ms);

// Whether the window is mapped (shown) on the screen.
bool WindowMapped(WindowId window);

// Saves the whole screen as PNG into "screenshots" under the working directory (the
// build tree when run by ctest); returns the file's path, empty on failure.
QString SaveScreen(const QString& name);

} // namespace zanto::testing
