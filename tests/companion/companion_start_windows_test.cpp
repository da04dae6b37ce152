// Zanto's side of the companion on Windows: ZantoCall.exe started hidden or shown, found by
// its title among every top-level window, closed with WM_CLOSE, and ending with its owner.
#include "platform/executable_dir.h"
#include "platform/process_spawn.h"
#include "platform/window_finder.h"
#include "speech/companion_control.h"
#include "tests/support/companion_test_session.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <windows.h>

using namespace zanto;
using namespace zanto::testing;

namespace {

HWND HandleOf(platform::WindowId window) {
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(window)));
}

} // namespace

TEST(CompanionStart, HiddenCompanionIsFoundStaysHiddenAndClosesAtTheEnd) {
    ChannelOwner owner;
    ASSERT_TRUE(LaunchAttached(owner, false, platform::ExecutableDir()));
    const platform::WindowId window = owner.channel().CallWnd();
    EXPECT_EQ(CompanionWindows(), std::vector<platform::WindowId>{window});
    EXPECT_FALSE(IsWindowVisible(HandleOf(window)));
    // Another program showing it does not make it stay.
    ShowWindow(HandleOf(window), SW_SHOWNA);
    WaitUntil([] { return false; }, 500);
    EXPECT_FALSE(IsWindowVisible(HandleOf(window)));

    speech::EndCompanionMonitoring(&owner.channel());
    EXPECT_EQ(owner.channel().CallWnd(), 0u);
    EXPECT_EQ(owner.block().OnMonitF, 0);
    EXPECT_TRUE(WaitUntil([] { return CompanionWindowCount() == 0; }));
    EXPECT_FALSE(IsWindow(HandleOf(window)));
}

TEST(CompanionStart, VisibleFlagShowsTheStatusWindow) {
    ChannelOwner owner;
    ASSERT_TRUE(LaunchAttached(owner, true, platform::ExecutableDir()));
    const platform::WindowId window = owner.channel().CallWnd();
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(HandleOf(window)) != FALSE; }));
}

TEST(CompanionStart, StaleCompanionIsClosedBeforeANewStart) {
    ChannelOwner owner;
    ASSERT_TRUE(LaunchAttached(owner, false, platform::ExecutableDir()));
    const platform::WindowId stale = owner.channel().CallWnd();
    owner.block().CallWnd = 0; // a companion left over from a run that lost track of it
    ASSERT_TRUE(LaunchAttached(owner, false, platform::ExecutableDir()));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(HandleOf(stale)); }));
    EXPECT_EQ(CompanionWindows(), std::vector<platform::WindowId>{owner.channel().CallWnd()});
}

TEST(CompanionStart, AHiddenCompanionEndsWhenItsOwnerIsGone) {
    ChannelOwner owner;
    TempDir dir;
    const std::string release = dir.path() + "/release";
    // The probe stands in for Zanto: it starts the companion as Zanto does, and ends on a sign.
    const std::string bin = platform::ExecutableDir();
    const std::string companion = bin + "/" + platform::ExecutableFileName(speech::kCompanionProgram);
    std::string error;
    ASSERT_TRUE(platform::SpawnDetached(
        bin + "/" + platform::ExecutableFileName("spawn_probe"),
        {"start", release, companion, platform::ExecutableFileName(speech::kCompanionProgram), "0"}, &error))
        << error;
    ASSERT_TRUE(owner.WaitAttached());
    EXPECT_EQ(CompanionWindowCount(), 1);
    QFile(QString::fromStdString(release)).open(QIODevice::WriteOnly);
    EXPECT_TRUE(WaitUntil([] { return CompanionWindowCount() == 0; }));
}
