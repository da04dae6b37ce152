// A POSIX terminal takes UTF-8 bytes as they are: nothing to redirect.
#include "platform/utf8_console.h"

namespace zanto::platform {

struct Utf8Console::Streams {};

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

} // namespace zanto::platform
