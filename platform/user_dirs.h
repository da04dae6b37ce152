// The user's own folders for the files of an installed program: its settings, and its
// results and voice files.
#pragma once

#include <QString>

namespace zanto::platform {

// "$XDG_CONFIG_HOME/zanto"; XDG_CONFIG_HOME falls back to "~/.config" when it is unset,
// empty or not an absolute path. Windows: "%APPDATA%/Zanto", the roaming application data
// (the known folder when the variable is unset, empty or not absolute).
QString UserConfigDir();

// "$XDG_DATA_HOME/zanto" (the CSV file and voice files of an installed program);
// XDG_DATA_HOME falls back to "~/.local/share" as above. Windows: "%LOCALAPPDATA%/Zanto",
// the application data that stays on this machine, as above.
QString UserDataDir();

} // namespace zanto::platform
