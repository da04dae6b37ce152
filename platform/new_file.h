// Writing a file under a name that must be free, for temporary files beside the file
// they will replace.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zanto::platform {

// Creates `utf8Path` readable and writable by the user alone and writes `bytes` into it.
// A name that is taken, even by a symbolic link, is refused, so nothing planted there is
// written through; a failed write leaves no file. Empty on success, else why.
std::string WriteNewFile(const std::string& utf8Path, std::span<const std::uint8_t> bytes);

} // namespace zanto::platform
