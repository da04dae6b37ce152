// Starting another program directly (no shell), without waiting for it.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace zanto::platform {

// Starts `program` (a path, not looked up in PATH) with `arguments` as argv[1..] and the
// caller's environment. The child is not waited for: it is reaped in the background so
// that it never lingers as a zombie. False, with a reason in `error`, when it could not
// be started. When `ended` is given it receives a flag that turns true once the child has
// ended.
using EndedFlag = std::shared_ptr<const std::atomic<bool>>;
bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments, std::string* error,
                   EndedFlag* ended = nullptr);

} // namespace zanto::platform
