#include "platform/parent_process.h"

#include <unistd.h>

namespace zanto::platform {

namespace {
const pid_t startingParent = getppid();
} // namespace

bool ParentWatch::Gone() const {
    // An orphan is handed to another process (init or a subreaper).
    return getppid() != startingParent;
}

} // namespace zanto::platform
