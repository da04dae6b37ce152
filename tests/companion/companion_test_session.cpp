/*
 * Supports tests that run the real companion program against a channel owned by the test.
 * ChannelOwner creates the monitoring side of the channel, and WaitAttached then waits until a
 * started companion has entered itself in the block. Its destructor ends monitoring and waits for
 * the companion's windows to go, so that one test leaves none behind for the next. The waits go
 * through WaitUntil, which keeps Qt events running and therefore needs the application from
 * TestApp.
 */
#include "companion_test_session.h"

#include "platform/window_finder.h"
#include "speech/companion_control.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <gtest/gtest.h>

namespace zanto::testing {

QCoreApplication* TestApp() {
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "companion_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return app;
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the time, so one that already holds succeeds even with ms at
    // 0. A condition that is never true makes this a plain pause of about ms.
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return true;
}

TempDir::TempDir() {
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zanto_companion_XXXXXX"));
    // The local object would otherwise delete the directory when the constructor returns. The
    // destructor removes it instead.
    dir.setAutoRemove(false);
    path_ = dir.isValid() ? dir.path().toStdString() : std::string();
}

TempDir::~TempDir() {
    // With an error code a failed removal is not thrown out of the destructor.
    std::error_code ec;
    if (!path_.empty()) {
        std::filesystem::remove_all(path_, ec);
    }
}

ChannelOwner::ChannelOwner() {
    TestApp();
    std::string error;
    channel_ = speech::MonitorChannel::Create(&error);
    EXPECT_TRUE(channel_) << error;
}

ChannelOwner::~ChannelOwner() {
    speech::EndCompanionMonitoring(channel_.get());
    EXPECT_TRUE(WaitUntil([] { return CompanionWindowCount() == 0; })) << "a companion did not close";
}

bool ChannelOwner::WaitAttached() {
    // Both fields are checked, as a window id alone does not show that the companion is standing
    // by.
    return WaitUntil([this] { return channel_->CallWnd() != 0 && channel_->block().StbyF == 1; });
}

int CompanionWindowCount() {
    return static_cast<int>(platform::FindWindowsByTitle(speech::kCompanionTitle).size());
}

} // namespace zanto::testing
