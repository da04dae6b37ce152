// Reading and writing the settings file "SetteiZT.bin": the record's 1132 bytes at
// offset 0, the file held exclusively for the short time of one read or write.
#pragma once

#include "monitor/paths.h"
#include "monitor/settings.h"

#include <string>

namespace zanto::monitor {

// Fills `record` from the file (creating an empty file when there is none). False, and
// `record` untouched, when the file cannot be opened, is held by another program for
// longer than about 200 ms or holds fewer than 1132 bytes. Bytes beyond 1132 are ignored. The values are taken as
// they are (see settings.h).
bool ReadSettings(SetteiData& record = Settings(), const std::string& path = Paths().settingsPath);

// Stores the 1132 bytes of `record` at offset 0 without shortening a longer file.
// False when the file cannot be opened, is held by another program, is one whose settings
// the start could not read (it is left alone for the rest of the run) or the write fails.
bool WriteSettings(const SetteiData& record = Settings(), const std::string& path = Paths().settingsPath);

enum class SettingsStart {
    Read,       // the file's record, its out-of-range fields put back to their defaults
    Defaults,   // no whole record there: the defaults, written to the file when it can be
    Unreadable, // a whole record that could not be read (no permission, another user's, in use)
};

// The start-up step: read the file and put back the defaults of what it holds out of range
// (RepairSettings); when the read fails, start from an all-zero record with the defaults.
// They are written to the file unless it holds a whole record that could not be read: the
// user is told (UnreadableSettingsMessage) and WriteSettings never writes that file in
// this run, so its settings survive the close.
SettingsStart LoadOrCreateSettings(SetteiData& record = Settings(), const std::string& path = Paths().settingsPath);

// What the user is told once at the start when the settings file could not be read.
std::string UnreadableSettingsMessage(const std::string& path);

} // namespace zanto::monitor
