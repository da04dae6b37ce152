// The learned reader's two commands of zanto-read: teaching a sample set and reading with it.
#pragma once

#include "read_options.h"

namespace zanto::tools {

// Both return the exit status and print their results and errors.
int RunTeach(const ReadOptions& options);
int RunLearned(const ReadOptions& options);

} // namespace zanto::tools
