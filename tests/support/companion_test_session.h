// A monitoring side for end-to-end tests of ZantoCall: the real channel, the real
// companion started from the build's bin directory, and waits on what it does.
#pragma once

#include "speech/speech_channel.h"
#include "tests/support/core_app.h"
#include "tests/support/event_waits.h"

#include <memory>
#include <string>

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

} // namespace zanto::testing
