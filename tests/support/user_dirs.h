// Points the user's settings and data folders of this process (XDG on Linux, the application
// data variables on Windows) at folders of a test's own.
#pragma once

#include <QString>
#include <QtGlobal>

namespace zanto::testing {

inline void PointUserDirsAt(const QString& config, const QString& data) {
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    qputenv("APPDATA", config.toLocal8Bit());
    qputenv("LOCALAPPDATA", data.toLocal8Bit());
}

} // namespace zanto::testing
