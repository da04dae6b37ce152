#include "platform/user_dirs.h"

#include <QDir>
#include <shlobj.h>

namespace zanto::platform {

namespace {

// The folder the session's variable `variable` names, else the known folder it stands for.
QString ZantoDirIn(const char* variable, REFKNOWNFOLDERID id) {
    QString folder = QDir::fromNativeSeparators(qEnvironmentVariable(variable));
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        PWSTR path = nullptr;
        folder.clear();
        if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path))) {
            folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
        }
        CoTaskMemFree(path);
    }
    // Without a profile folder the files have no place of their own: under the home folder
    // rather than the root of a drive.
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    return folder + QStringLiteral("/Zanto");
}

} // namespace

QString UserConfigDir() {
    return ZantoDirIn("APPDATA", FOLDERID_RoamingAppData);
}

QString UserDataDir() {
    return ZantoDirIn("LOCALAPPDATA", FOLDERID_LocalAppData);
}

} // namespace zanto::platform
