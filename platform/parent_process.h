// Noticing that the program which started this process has ended.
#pragma once

namespace zanto::platform {

// The parent is the one this process had when it started: taken while the process starts,
// before a slow start-up gives the parent time to end.
class ParentWatch {
public:
    // True once that parent has ended.
    bool Gone() const;
};

} // namespace zanto::platform
