/*
 * Opens a monitoring channel, starts a companion on it and follows it by polling window titles and
 * fields of the channel's block. LaunchAttached needs a live ChannelOwner, whose constructor also
 * creates the application that the waits run in. Its destructor ends monitoring first, then waits
 * for the companion windows to go.
 */
#include "tests/support/companion_test_session.h"

#include "platform/window_finder.h"
#include "speech/companion_control.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace zanto::testing {

TempDir::TempDir() {
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zanto_companion_XXXXXX"));
    // `dir` is destroyed when this constructor returns and would take the directory with it, so
    // the destructor deletes it instead.
    dir.setAutoRemove(false);
    path_ = dir.isValid() ? dir.path().toStdString() : std::string();
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) {
        std::filesystem::remove_all(path_, ec);
    }
}

ChannelOwner::ChannelOwner() {
    CompanionTestApp();
    std::string error;
    channel_ = speech::MonitorChannel::Create(&error);
    EXPECT_TRUE(channel_) << error;
}

ChannelOwner::~ChannelOwner() {
    speech::EndCompanionMonitoring(channel_.get());
    EXPECT_TRUE(WaitUntil([] { return CompanionWindowCount() == 0; })) << "a companion did not close";
}

bool ChannelOwner::WaitAttached() {
    return WaitUntil([this] { return channel_->CallWnd() != 0 && channel_->block().StbyF == 1; });
}

int CompanionWindowCount() {
    return static_cast<int>(platform::FindWindowsByTitle(speech::kCompanionTitle).size());
}

std::vector<platform::WindowId> CompanionWindows() {
    auto windows = platform::FindWindowsByTitle(speech::kCompanionTitle);
    std::sort(windows.begin(), windows.end());
    return windows;
}

bool LaunchAttached(ChannelOwner& owner, bool visible, const std::string& dir) {
    speech::CompanionMessage failure;
    const bool started = speech::LaunchCompanion(&owner.channel(), visible, dir, &failure);
    EXPECT_TRUE(started) << failure.text;
    // A failed start returns at once instead of sitting out WaitAttached's 10 seconds.
    return started && owner.WaitAttached();
}

} // namespace zanto::testing
