// A monitoring side for end-to-end tests of ZantoCall: the real channel, the real
// companion started from the build's bin directory, and waits on what it does.
#pragma once

#include "platform/window_finder.h"
#include "speech/speech_channel.h"
#include "tests/support/core_app.h"
#include "tests/support/event_waits.h"

#include <memory>
#include <string>
#include <vector>

namespace zanto::testing {

// The application of a companion test process.
inline QCoreApplication& CompanionTestApp() {
    return TestCoreApp("companion_test");
}

// A temporary directory removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Creates the channel and, after the test, closes every companion and waits for them.
class ChannelOwner {
public:
    ChannelOwner();
    ~ChannelOwner();
    speech::MonitorChannel& channel() { return *channel_; }
    speech::SpeechChannel& block() { return channel_->block(); }
    // Waits until a companion has attached (CallWnd set, StbyF 1).
    bool WaitAttached();
    // The ring slot of the entry just appended.
    int NewestSlot() const { return speech::NewestSlot(channel_->block().PntWr); }

private:
    std::unique_ptr<speech::MonitorChannel> channel_;
};

// Number of windows with the companion's title on the display.
int CompanionWindowCount();

// The windows with the companion's title, in id order.
std::vector<platform::WindowId> CompanionWindows();

// Starts the companion from `dir` for `owner`'s channel and waits until it has attached;
// a failed start is reported as a test failure with its message.
bool LaunchAttached(ChannelOwner& owner, bool visible, const std::string& dir);

} // namespace zanto::testing
