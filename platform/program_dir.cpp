/*
 * Answers with the executable's directory exactly as ExecutableDir gives it.
 */
#include "platform/program_dir.h"

#include "platform/executable_dir.h"

namespace zanto::platform {

std::string ProgramDir() {
    return ExecutableDir();
}

} // namespace zanto::platform
