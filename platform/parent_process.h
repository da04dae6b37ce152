// Noticing that the program which started this process has ended.
#pragma once

#include <sys/types.h>

namespace zanto::platform {

class ParentWatch {
public:
    // Remembers the parent this process had when it started.
    ParentWatch();
    // True once the parent has ended and this process was handed to another one.
    bool Gone() const;

private:
    pid_t parent_;
};

} // namespace zanto::platform
