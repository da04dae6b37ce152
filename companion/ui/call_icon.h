// The companion's window icon, drawn rather than loaded so the program is one file.
#pragma once

#include <QIcon>

namespace zanto::companion {

QIcon CallIcon();

} // namespace zanto::companion
