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
// False when the file cannot be opened, is held by another program or the write fails.
bool WriteSettings(const SetteiData& record = Settings(), const std::string& path = Paths().settingsPath);

// The start-up step: read the file and put back the defaults of what it holds out of range
// (RepairSettings); when the read fails, start from an all-zero record with
// the defaults and try to write it (a failed write is ignored) unless the file holds a
// whole record that could not be read (in use, no permission). True when the file was
// read, so the caller can note the current screen size.
bool LoadOrCreateSettings(SetteiData& record = Settings(), const std::string& path = Paths().settingsPath);

} // namespace zanto::monitor
