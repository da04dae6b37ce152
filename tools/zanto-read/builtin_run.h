// The built-in reader's commands of zanto-read: reading with it and printing its candidate
// glyphs for the training program.
#pragma once

#include "read_options.h"

namespace zanto::tools {

// Both return the exit status and print their results and errors.
int RunBuiltin(const ReadOptions& options);
int RunCells(const ReadOptions& options);

} // namespace zanto::tools
