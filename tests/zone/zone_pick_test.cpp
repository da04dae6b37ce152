// The pick state machine without a screen: Ctrl fixes the start at the last recorded
// move, the release gives the candidate or a refusal, and the titles shown meanwhile.
#include "zone/zone_pick.h"

#include <gtest/gtest.h>

namespace zanto::zone {
namespace {

// The view's client area starts at (100, 50) on the screen.
QPoint ViewToScreen(QPoint client) {
    return client + QPoint(100, 50);
}

class ZonePickTest : public ::testing::Test {
protected:
    ZonePicker picker{ViewToScreen};
};

TEST_F(ZonePickTest, ButtonCtrlAndReleaseGiveTheCandidate) {
    picker.Begin();
    EXPECT_TRUE(picker.Press());
    EXPECT_EQ(picker.Move({10, 20}), QStringLiteral("始点ｻｰﾁ中 (110,70)"));
    std::optional<QString> title;
    EXPECT_TRUE(picker.CtrlDown(&title));
    // The title reads the start point twice.
    EXPECT_EQ(title, QStringLiteral("終点ｻｰﾁ中 (110,70)-(110,70)"));
    EXPECT_EQ(picker.Move({20, 25}), QStringLiteral("終点ｻｰﾁ中 (110,70)-(120,75)"));

    const PickRelease release = picker.Release({20, 25}, false);
    EXPECT_EQ(release.outcome, PickRelease::Outcome::Accepted);
    EXPECT_TRUE(release.releaseGrab);
    const ZoneCandidate& c = picker.candidate();
    EXPECT_EQ((std::array{c.left, c.top, c.right, c.bottom}), (std::array{110, 70, 120, 75}));
    EXPECT_EQ(c.width, 11);
    EXPECT_EQ(c.height, 6);
    EXPECT_EQ(ClipSizeTitle(c), QStringLiteral("Wclip=11 HClip=6"));
    EXPECT_FALSE(picker.Picking());
}

TEST_F(ZonePickTest, CtrlFixesTheStartAtTheLastMoveNotAtThePress) {
    picker.Begin();
    picker.Move({5, 5});
    picker.Press(); // the press itself records no point
    picker.CtrlDown();
    EXPECT_EQ(picker.pick().start, QPoint(105, 55));
    // A second Ctrl while the button is held changes nothing.
    picker.Move({40, 40});
    picker.CtrlDown();
    EXPECT_EQ(picker.pick().start, QPoint(105, 55));
}

TEST_F(ZonePickTest, CtrlWithTheButtonUpIsSwallowedAndDoesNothing) {
    picker.Begin();
    picker.Move({5, 5});
    std::optional<QString> title;
    EXPECT_TRUE(picker.CtrlDown(&title));
    EXPECT_FALSE(title.has_value());
    EXPECT_EQ(picker.pick().startFixed, 0);
    // Outside a pick Ctrl is not the pick's at all.
    ZonePicker idle{ViewToScreen};
    EXPECT_FALSE(idle.CtrlDown());
}

TEST_F(ZonePickTest, ReleaseWithoutCtrlEndsThePickAndKeepsNothing) {
    picker.Begin();
    picker.Press();
    picker.Move({5, 5});
    const PickRelease release = picker.Release({30, 30}, false);
    EXPECT_EQ(release.outcome, PickRelease::Outcome::NothingKept);
    EXPECT_TRUE(release.releaseGrab);
    // A second press and release after the pick has ended have no effect.
    EXPECT_FALSE(picker.Press());
    EXPECT_FALSE(picker.Move({6, 6}).has_value());
    EXPECT_EQ(picker.Release({30, 30}, false).outcome, PickRelease::Outcome::Ignored);
}

TEST_F(ZonePickTest, EndNotBelowAndRightOfTheStartIsRefused) {
    const QPoint ends[] = {{5, 5}, {10, 30}, {30, 10}, {30, 3}};
    for (const QPoint end : ends) {
        picker.Begin();
        picker.Press();
        picker.Move({10, 10});
        picker.CtrlDown();
        const PickRelease release = picker.Release(end, false);
        EXPECT_EQ(release.outcome, PickRelease::Outcome::Refused) << end.x() << "," << end.y();
        EXPECT_EQ(release.message, StartNotBeforeEndMessage());
    }
    EXPECT_EQ(StartNotBeforeEndMessage().text, QStringLiteral("指定範囲の開始点≧終了点になっています"));
    EXPECT_EQ(StartNotBeforeEndMessage().caption, QStringLiteral("設定不良です"));
}

TEST_F(ZonePickTest, CompletedPickWhileTheViewerIsOpenIsRefused) {
    picker.Begin();
    picker.Press();
    picker.Move({10, 10});
    picker.CtrlDown();
    const PickRelease release = picker.Release({40, 40}, true);
    EXPECT_EQ(release.outcome, PickRelease::Outcome::Refused);
    ASSERT_TRUE(release.message.has_value());
    EXPECT_EQ(release.message->text,
              QStringLiteral("クリップ画像Viewerが開いたままです。\nクローズしてやり直してください"));
    EXPECT_EQ(release.message->caption, QStringLiteral("確認"));
}

TEST(ZonePickTitles, StatusTextAndSixteenBitReduction) {
    EXPECT_EQ(StatusTitle(false, false), QStringLiteral("指示待ち中"));
    EXPECT_EQ(StatusTitle(true, false), QStringLiteral("モニタ中"));
    EXPECT_EQ(StatusTitle(true, true), QStringLiteral("モニタテスト中"));
    EXPECT_EQ(ToZoneScreen({65535, 65536}), QPoint(65535, 0));
    EXPECT_EQ(ToZoneScreen({65600, -20}), QPoint(64, -20));
}

} // namespace
} // namespace zanto::zone
