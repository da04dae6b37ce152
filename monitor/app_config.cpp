#include "monitor/app_config.h"

#include <QDir>

namespace zanto::monitor {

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

QString AppConfigPath() {
    return UserConfigDir() + QStringLiteral("/zanto.conf");
}

std::unique_ptr<QSettings> OpenAppConfig() {
    return std::make_unique<QSettings>(AppConfigPath(), QSettings::IniFormat);
}

QString AppConfigText(const QString& key) {
    return OpenAppConfig()->value(key).toString();
}

QString EnvOrAppConfigText(const char* envName, const QString& key) {
    const QString fromEnv = qEnvironmentVariable(envName);
    return fromEnv.isEmpty() ? AppConfigText(key) : fromEnv;
}

} // namespace zanto::monitor
