// The per-user configuration file "zanto.conf" (INI) in UserConfigDir(): the home of the
// settings the settings record has no field for (update server, learned reader, ...).
#pragma once

#include "platform/user_dirs.h"

#include <QSettings>
#include <QString>
#include <memory>

namespace zanto::platform {

// UserConfigDir() + "/zanto.conf".
QString AppConfigPath();

// The file as INI settings, made user-only (with a user-only folder) when it is missing, so
// that it reads as empty.
std::unique_ptr<QSettings> OpenAppConfig();

// One text setting, e.g. "update/url"; empty when absent.
QString AppConfigText(const QString& key);

// The environment variable `envName` when it is set and not empty, else AppConfigText(key).
QString EnvOrAppConfigText(const char* envName, const QString& key);

} // namespace zanto::platform
