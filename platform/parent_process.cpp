#include "platform/parent_process.h"

#include <unistd.h>

namespace zanto::platform {

namespace {
// Taken while the process starts, before a slow start-up gives the parent time to end.
const pid_t startingParent = getppid();
} // namespace

ParentWatch::ParentWatch() : parent_(startingParent) {}

bool ParentWatch::Gone() const {
    return getppid() != parent_;
}

} // namespace zanto::platform
