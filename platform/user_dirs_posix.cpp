#include "platform/user_dirs.h"

#include <QDir>

namespace zanto::platform {

namespace {

// The XDG base directory `envName`, or `fallback` under the home directory when it is
// unset, empty or not absolute; with Zanto's own folder appended.
QString ZantoDirUnder(const char* envName, const char* fallback) {
    QString base = qEnvironmentVariable(envName);
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QDir::homePath() + QLatin1String(fallback);
    }
    return base + QStringLiteral("/zanto");
}

} // namespace

QString UserConfigDir() {
    return ZantoDirUnder("XDG_CONFIG_HOME", "/.config");
}

QString UserDataDir() {
    return ZantoDirUnder("XDG_DATA_HOME", "/.local/share");
}

} // namespace zanto::platform
