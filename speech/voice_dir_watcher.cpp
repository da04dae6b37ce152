#include "speech/voice_dir_watcher.h"

#include <QStringList>

namespace zanto::speech {

namespace {

// Long enough to gather a burst of new files into one scan, short enough to look immediate.
constexpr int kSettleMs = 250;

} // namespace

VoiceDirWatcher::VoiceDirWatcher(std::function<void()> changed) : changed_(std::move(changed)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    QObject::connect(&settle_, &QTimer::timeout, [this] { changed_(); });
    // Not restarted by later changes: a set written file by file is still seen while it grows.
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] {
        if (!settle_.isActive()) {
            settle_.start();
        }
    });
}

void VoiceDirWatcher::Follow(const std::string& dir) {
    const QString path = QString::fromStdString(dir);
    const QStringList followed = watcher_.directories();
    if (followed.size() == 1 && followed.front() == path) {
        return;
    }
    if (!followed.isEmpty()) {
        watcher_.removePaths(followed);
    }
    if (!path.isEmpty()) {
        watcher_.addPath(path);
    }
}

} // namespace zanto::speech
