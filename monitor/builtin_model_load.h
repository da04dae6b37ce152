// The built-in reader's weights as the monitor loads them once at start: the first weights
// file found beside the program or in the install's data directory.
#pragma once

#include "builtin/builtin_reader.h"

#include <optional>
#include <string>

namespace zanto::monitor {

struct BuiltinModelLoad {
    std::optional<builtin::BuiltinModel> model;
    std::string reason; // why there is none, for the main view
};

BuiltinModelLoad LoadBuiltinModelFor(const std::string& programDir);

} // namespace zanto::monitor
