// The result data file "RsltZanto.csv": rewritten whole with the three newest result
// lines at every output, removed at the start of a CSV monitoring run.
#pragma once

#include <string>
#include <string_view>

namespace zanto::monitor {

// Replaces the file's content with `text`. False when the file cannot be opened or
// written (for example a directory in its place, or no permission).
bool RewriteCsvFile(const std::string& path, std::string_view text);

// Removes the file. A missing file is fine; a write-protected one (no write permission
// for its owner) is removed as well. False, with a message for the user, when something
// is in the way that cannot be removed.
bool RemoveCsvFile(const std::string& path, std::string* message = nullptr);

} // namespace zanto::monitor
