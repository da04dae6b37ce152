// Follows the WAV directory on disk, so that a voice set made or changed while Zanto runs
// is taken stock of again without a restart.
#pragma once

#include <QFileSystemWatcher>
#include <QTimer>
#include <functional>
#include <string>

namespace zanto::speech {

class VoiceDirWatcher {
public:
    // `changed` runs on the GUI thread after the followed directory's entries changed; a
    // burst of changes (a whole set being written) gives a few calls, not one per file.
    explicit VoiceDirWatcher(std::function<void()> changed);

    // Follows `dir` (UTF-8) from now on instead of the directory before; a directory that
    // does not exist is not followed.
    void Follow(const std::string& dir);

private:
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::function<void()> changed_;
};

} // namespace zanto::speech
