#include "platform/app_config.h"

#include "platform/private_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace zanto::platform {

namespace {

// The file holds the screen-sharing token. QSettings rewrites it through a new file that
// takes the old one's mode, so a file made user-only before every open stays user-only.
void MakePrivateConfigFile() {
    const QString folder = UserConfigDir();
    QDir().mkpath(QFileInfo(folder).path());
    MakePrivateDirectory(folder.toStdString());
    const int fd = OpenPrivateFile(AppConfigPath().toStdString(), O_RDONLY | O_CREAT);
    if (fd >= 0) {
        close(fd);
    }
}

} // namespace

QString AppConfigPath() {
    return UserConfigDir() + QStringLiteral("/zanto.conf");
}

std::unique_ptr<QSettings> OpenAppConfig() {
    MakePrivateConfigFile();
    return std::make_unique<QSettings>(AppConfigPath(), QSettings::IniFormat);
}

QString AppConfigText(const QString& key) {
    return OpenAppConfig()->value(key).toString();
}

QString EnvOrAppConfigText(const char* envName, const QString& key) {
    const QString fromEnv = qEnvironmentVariable(envName);
    return fromEnv.isEmpty() ? AppConfigText(key) : fromEnv;
}

} // namespace zanto::platform
