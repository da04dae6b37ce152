// A file that is there but refused is reported, never passed over for another one: the user
// should learn that the weights beside the program are damaged.
#include "monitor/builtin_model_load.h"

#include "builtin/model_location.h"

#include <filesystem>
#include <system_error>

namespace zanto::monitor {

BuiltinModelLoad LoadBuiltinModelFor(const std::string& programDir) {
    BuiltinModelLoad load;
    for (const std::string& candidate : BuiltinModelCandidates(programDir)) {
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::path(candidate), error)) {
            continue;
        }
        std::string refusal;
        load.model = builtin::LoadBuiltinModel(candidate, refusal);
        if (!load.model) {
            load.reason = "内蔵の読取りデータ不良: " + refusal;
        }
        return load;
    }
    load.reason = std::string("内蔵の読取りデータ ") + builtinWeightsName + " がありません";
    return load;
}

} // namespace zanto::monitor
