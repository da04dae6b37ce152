// Messages that send the user to a part of the desktop the program runs on: each system's
// build takes the texts of its own file (desktop_texts_posix.cpp, desktop_texts_windows.cpp).
#pragma once

namespace zanto::platform {

// The play test's reminder to set up the loudspeakers and the desktop's sound output.
extern const char* const kSoundSettingsNote;

// What to change when the screen's colour depth is too low for a bitmap file.
extern const char* const kDisplayDepthAdvice;

} // namespace zanto::platform
