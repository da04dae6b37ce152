// The per-user configuration file "$XDG_CONFIG_HOME/zanto/zanto.conf" (INI): the home of the
// settings the settings record has no field for (update server, learned reader, ...).
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace zanto::platform {

// "$XDG_CONFIG_HOME/zanto"; XDG_CONFIG_HOME falls back to "~/.config" when it is unset,
// empty or not an absolute path.
QString UserConfigDir();

// "$XDG_DATA_HOME/zanto" (the CSV file and voice files of an installed program);
// XDG_DATA_HOME falls back to "~/.local/share" as above.
QString UserDataDir();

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
