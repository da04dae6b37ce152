// A complete voice set (000 to 999, 1000 and Miss) of empty files, for tests where only the
// names of the voice files count.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace zanto::testing {

// False when a file could not be made.
inline bool TouchVoiceSet(const QString& dir) {
    QStringList names{QStringLiteral("1000.wav"), QStringLiteral("Miss.wav")};
    for (int n = 0; n <= 999; ++n) {
        names << QStringLiteral("%1.wav").arg(n, 3, 10, QLatin1Char('0'));
    }
    for (const QString& name : names) {
        QFile file(QDir(dir).filePath(name));
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
    }
    return true;
}

} // namespace zanto::testing
