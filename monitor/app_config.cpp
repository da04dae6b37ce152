#include "monitor/app_config.h"

#include <QDir>

namespace zanto::monitor {

QString UserConfigDir() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/zanto");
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
