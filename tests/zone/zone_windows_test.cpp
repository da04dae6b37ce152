// The zone windows on the X server: the clip viewer's hand-over, caption, drags with Esc
// and the right button, the move cursor on handles, zone OK and cancel; the zone tools'
// refusals, zone OK with monitoring start, and the guides' opening and closing.
#include "monitor/settings.h"
#include "monitor/settings_file.h"
#include "platform/screen_access_text.h"
#include "platform/session_screen.h"
#include "platform/still_picture.h"
#include "tests/support/qt_test_app.h"
#include "zone/ui/clip_canvas.h"
#include "zone/ui/clip_view.h"
#include "zone/ui/zone_tools.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace zanto::zone::ui {
namespace {

using testing::MessageBoxAnswerer;
using testing::SaveScreenshot;

// A 90 x 60 picture: a light background with a dark bar where the zone is.
std::vector<std::uint8_t> BarPicture() {
    // Three bytes per pixel in red, green, blue order, rows packed without padding. The value 220
    // in all three gives a light grey everywhere before the bar is drawn.
    std::vector<std::uint8_t> rgb(90 * 60 * 3, 220);
    // Both loops include their end values, so the bar covers columns 20 to 69 and rows 20 to 39,
    // which is 50 x 20 pixels. The fixture hands over the zone {20, 20, 69, 39} to match it;
    // change both together.
    for (int y = 20; y <= 39; ++y) {
        for (int x = 20; x <= 69; ++x) {
            // The offset of the pixel's red byte: the first bar pixel (20, 20) lies at (20 * 90 +
            // 20) * 3 = 5460.
            const std::size_t at = (static_cast<std::size_t>(y) * 90 + x) * 3;
            rgb[at] = 20;
            rgb[at + 1] = 40;
            rgb[at + 2] = 160;
        }
    }
    return rgb;
}

// Creates the application before a fixture's widget members.
struct AppFirst {
    // Qt widgets need an application object before they are constructed. Base classes are built
    // before members, so a fixture that inherits this may hold QWidget members by value.
    AppFirst() { testing::TestApp(); }
};

// A mouse move with no button held, as the window system delivers it.
void Hover(QWidget& widget, QPoint point) {
    // Both button arguments are NoButton, which tells this move apart from a drag. sendEvent
    // delivers it synchronously, so the handle and cursor can be checked right after the call.
    QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// A clip viewer at work on the bar picture, with its notifications recorded in order in notes_
// where the program would act on them. The viewer deletes itself in one test, hence the QPointer.
class ClipViewTest : public ::testing::Test, protected AppFirst {
protected:
    void SetUp() override {
        owner_.setGeometry(50, 50, 300, 200);
        owner_.show();
        // The callback captures the fixture. TearDown deletes the viewer before the fixture's
        // members go away, so a late notification still finds notes_ alive.
        viewer_ = new CClipView([this](int id, int value) { notes_.emplace_back(id, value); }, &owner_);
        // The zone is given in picture coordinates and the last argument is the picture's origin
        // on the screen. ScreenZone adds the two, so the untouched zone reads (20 + 480, 20 + 280)
        // to (69 + 480, 39 + 280).
        viewer_->HandOver(picture_.data(), 90, 60, {20, 20, 69, 39}, QPoint(480, 280));
        viewer_->PlaceAndShow(owner_.frameGeometry());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer_));
    }
    // After the cancel test the QPointer is already null, and deleting null does nothing.
    void TearDown() override { delete viewer_.data(); }

    ClipCanvas& canvas() { return viewer_->canvas(); }

    // Kept as a member so that the pointer given to HandOver stays valid for the whole test.
    std::vector<std::uint8_t> picture_ = BarPicture();
    QWidget owner_;
    QPointer<CClipView> viewer_;
    // Each entry is the notification id and its value, in the order of arrival.
    std::vector<std::pair<int, int>> notes_;
};

TEST_F(ClipViewTest, HandOverPlacementCaptionAndUnchangedZoneOk) {
    EXPECT_EQ(viewer_->windowTitle(), QStringLiteral("モニタゾーン設定（クリップ画像Viewer 1倍表示）"));
    // At least the picture with a quarter to spare.
    EXPECT_GE(viewer_->width(), 90 * 5 / 4);
    const QRect main = owner_.frameGeometry();
    // The viewer's top-left corner goes to the middle of the owner's frame. pos() and
    // frameGeometry() both include the window decoration, so they can be compared directly.
    EXPECT_EQ(viewer_->pos(), main.topLeft() + QPoint(main.width() / 2, main.height() / 2));
    // The bar's corner pixel and its left neighbour together show that the picture is not shifted.
    // The bar's three channels differ, so swapped red and blue would fail here too.
    EXPECT_EQ(canvas().picture().pixel(20, 20), qRgb(20, 40, 160));
    EXPECT_EQ(canvas().picture().pixel(19, 20), qRgb(220, 220, 220));
    SaveScreenshot(*viewer_, QStringLiteral("clip_viewer_bar"));

    // A confirmation with value 0 only stores the zone, while value 1 also asks for monitoring to
    // start. The viewer is used again after this command, so confirming must not destroy it on the
    // spot.
    viewer_->action(kCmdZoneOkClose)->trigger();
    ASSERT_EQ(notes_.size(), 1u);
    EXPECT_EQ(notes_[0], std::make_pair(kNotifyZoneConfirmed, 0));
    EXPECT_EQ(viewer_->ScreenZone(), (ZoneRect{500, 300, 549, 319}));
    viewer_->action(kCmdZoneOkStart)->trigger();
    EXPECT_EQ(notes_.back(), std::make_pair(kNotifyZoneConfirmed, 1));
}

TEST_F(ClipViewTest, ZoomThreeHandleDragSetsTheZone) {
    // At zoom 3 each zone coordinate is multiplied by three: 20 becomes 60, 69 becomes 207 and 39
    // becomes 117.
    viewer_->action(kCmdZoom3)->trigger();
    EXPECT_EQ(viewer_->windowTitle(), QStringLiteral("モニタゾーン設定（クリップ画像Viewer 3倍表示）"));
    EXPECT_EQ(canvas().trackerRect(), (ZoneRect{60, 60, 207, 117}));

    // The point is the tracker's bottom-right corner, so it lies on a handle. The next hover at
    // (100, 100) is inside the rectangle but away from its handles, and the arrow has to come
    // back.
    Hover(canvas(), QPoint(207, 117));
    EXPECT_EQ(canvas().onHandle(), 1);
    EXPECT_EQ(canvas().cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(canvas().cursor().hotSpot(), QPoint(1, 1));
    Hover(canvas(), QPoint(100, 100));
    EXPECT_EQ(canvas().onHandle(), 2);
    EXPECT_EQ(canvas().cursor().shape(), Qt::ArrowCursor);

    // Dragging the corner from (207, 117) to (210, 119) gives 210 / 3 = 70 and 119 / 3 = 39 with
    // the remainder dropped. The right edge grows by one picture pixel and the bottom stays. The
    // intermediate 209 alone would still give 69.
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, QPoint(207, 117));
    QTest::mouseMove(&canvas(), QPoint(209, 118));
    QTest::mouseMove(&canvas(), QPoint(210, 119));
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, QPoint(210, 119));
    EXPECT_EQ(canvas().zone(), (ZoneRect{20, 20, 70, 39}));
    SaveScreenshot(*viewer_, QStringLiteral("clip_viewer_bar_zoom3"));
}

TEST_F(ClipViewTest, EscOrTheRightButtonDuringADragRestoresTheRectangle) {
    const ZoneRect before = canvas().zone();
    // The point (40, 30) is inside the zone and off its handles, so the drag moves the whole
    // rectangle and keeps its size. The move by (10, 5) turns {20, 20, 69, 39} into {30, 25, 79,
    // 44}.
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, QPoint(40, 30));
    QTest::mouseMove(&canvas(), QPoint(50, 35));
    EXPECT_EQ(canvas().trackerRect(), (ZoneRect{30, 25, 79, 44}));
    QTest::keyClick(&canvas(), Qt::Key_Escape);
    // The button is still down after Esc. This release must not commit the abandoned position.
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, QPoint(50, 35));
    EXPECT_EQ(canvas().zone(), before);
    EXPECT_TRUE(viewer_->isVisible()) << "Esc during a drag belongs to the drag";

    QTest::mousePress(&canvas(), Qt::LeftButton, {}, QPoint(40, 30));
    QTest::mouseMove(&canvas(), QPoint(45, 31));
    // The right press arrives while the left button is held. It ends the drag as Esc does, and the
    // left release that follows must again change nothing.
    QTest::mousePress(&canvas(), Qt::RightButton, {}, QPoint(45, 31));
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, QPoint(45, 31));
    EXPECT_EQ(canvas().zone(), before);

    // Without a drag the same move shifts the zone.
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, QPoint(40, 30));
    // A shift of (5, 1) is added to both corners: 20 + 5 = 25 and 20 + 1 = 21, 69 + 5 = 74 and 39
    // + 1 = 40.
    QTest::mouseMove(&canvas(), QPoint(45, 31));
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, QPoint(45, 31));
    EXPECT_EQ(canvas().zone(), (ZoneRect{25, 21, 74, 40}));
}

TEST_F(ClipViewTest, CancelClosesOnceAndTakesTheGuideAlong) {
    viewer_->action(kCmdAdjustGuide)->trigger();
    // A QPointer turns null when its object is destroyed, so the test can later tell that the
    // guide is really gone and not just hidden.
    QPointer<CMzSetGd> guide = viewer_->guide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("モニタゾーン調整ガイド"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(guide));
    SaveScreenshot(*guide, QStringLiteral("adjust_guide"));

    viewer_->action(kCmdCancel)->trigger();
    QApplication::processEvents();
    // Widgets released with deleteLater are destroyed when their DeferredDelete event is
    // delivered. No event loop runs here, so the test delivers those events itself; without this
    // the two QPointers might still be set.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The whole list is compared, so a second closing notification, for instance from the
    // destructor, would fail the test.
    EXPECT_EQ(notes_, (std::vector<std::pair<int, int>>{{kNotifyClipViewerClosed, 0}}));
    EXPECT_TRUE(guide.isNull());
    EXPECT_TRUE(viewer_.isNull());
}

// The zone tools on a stand-in main view, with a settings file of their own.
class ZoneToolsTest : public ::testing::Test, protected AppFirst {
protected:
    // The defaults are loaded before the tools are built, and the view is exposed before any test
    // sends it input or grabs the mouse.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        monitor::SetDefaultSettings(settings_);
        view_.setGeometry(40, 40, 240, 160);
        view_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
        // The last callback stands for starting the monitor and only counts its calls. The first
        // one tells whether a run is going on; here it answers no.
        tools_ = new ZoneTools(&view_, *screen_, settings_,
                               {[] { return false; }, [] { return false; }, [this] { ++starts_; }}, path());
    }
    // The file lies in the test's own temporary directory, so tests cannot see each other's
    // settings.
    std::string path() const { return dir_.filePath(QStringLiteral("SetteiZT.bin")).toStdString(); }
    // New tools that read `screen`.
    void ReadFrom(std::unique_ptr<platform::ScreenSource> screen) {
        // The old tools go first, while the screen source they were given still exists. Assigning
        // screen_ first would leave them holding a reference to a destroyed object.
        delete tools_;
        screen_ = std::move(screen);
        tools_ = new ZoneTools(&view_, *screen_, settings_,
                               {[] { return false; }, [] { return false; }, [this] { ++starts_; }}, path());
    }
    // The tools work on settings_ itself, so a zone written here counts at the next command
    // without rebuilding them.
    void StoreZone(int left, int top, int right, int bottom) {
        settings_.zoneLeft = left;
        settings_.zoneTop = top;
        settings_.zoneRight = right;
        settings_.zoneBottom = bottom;
    }

    QTemporaryDir dir_;
    // Members are destroyed in reverse order: view_ goes first and takes the tools with it, then
    // the screen source and these settings. Keep both declared before view_, since the tools refer
    // to them.
    monitor::SetteiData settings_{};
    std::unique_ptr<platform::ScreenSource> screen_ = platform::OpenSessionScreen({});
    QWidget view_;
    ZoneTools* tools_ = nullptr; // a child of the view
    int starts_ = 0;
};

TEST_F(ZoneToolsTest, AdjustRefusesBadZonesAndASecondViewer) {
    MessageBoxAnswerer answerer;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Left equals right. Equality is already refused, so a zone has to be at least two pixels
    // wide.
    StoreZone(100, 100, 100, 150);
    tools_->AdjustZone();
    // Zone edges are inclusive, so the last valid column is width - 1. With a screen 1920 wide, a
    // right edge of 1920 is refused and 1919 is accepted below.
    StoreZone(screen.width() - 50, 100, screen.width(), 150);
    tools_->AdjustZone();
    EXPECT_EQ(tools_->clipViewer(), nullptr);

    StoreZone(screen.width() - 50, 100, screen.width() - 1, 150); // on the last column: accepted
    tools_->AdjustZone();
    ASSERT_NE(tools_->clipViewer(), nullptr);
    EXPECT_EQ(tools_->clipViewer()->ScreenZone(), (ZoneRect{screen.width() - 50, 100, screen.width() - 1, 150}));
    // The viewer from the previous call is still open, so this valid zone is refused as well.
    tools_->AdjustZone();

    QStringList seen;
    for (const auto& message : answerer.seen()) {
        seen << message.text + QStringLiteral(" / ") + message.caption;
    }
    // The list is compared in order and in full. Three messages for four calls show that the
    // accepted zone raised none.
    EXPECT_EQ(
        seen,
        QStringList({QStringLiteral("指定範囲の開始点≧終了点になっています / 設定不良です"),
                     QStringLiteral("設定したゾーンは仮想画面の範囲のはみ出しがあります / 設定しなおしてください"),
                     QStringLiteral("クリップ画像Viewerが開いたままです。\nクローズしてやり直してください / 確認")}));
}

TEST_F(ZoneToolsTest, ZoneOkWithStartStoresEvenAnInvertedZoneThenStartsMonitoring) {
    StoreZone(200, 200, 249, 219);
    tools_->AdjustZone();
    ASSERT_NE(tools_->clipViewer(), nullptr);
    ClipCanvas& canvas = tools_->clipViewer()->canvas();
    // The left edge carried past the right one.
    const ZoneRect tracker = canvas.trackerRect();
    // The handle in the middle of the left edge. Dragging it moves only that edge, so the top and
    // bottom stay as they are.
    const QPoint leftHandle(tracker.left, (tracker.top + tracker.bottom) / 2);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, leftHandle);
    // The zone is 50 pixels wide, so a move of 60 takes the left edge from 200 to 260, beyond the
    // right edge at 249.
    QTest::mouseMove(&canvas, leftHandle + QPoint(60, 0));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, leftHandle + QPoint(60, 0));

    tools_->clipViewer()->action(kCmdZoneOkStart)->trigger();
    // The start command closes the viewer at once as far as the tools are concerned; a new
    // adjustment would not be refused.
    EXPECT_EQ(tools_->clipViewer(), nullptr);
    EXPECT_EQ(starts_, 1);
    // The edges are stored as they were drawn, neither swapped nor clamped. The start-before-end
    // check applies when a zone is opened or picked, not at this confirmation.
    EXPECT_EQ((ZoneRect{settings_.zoneLeft, settings_.zoneTop, settings_.zoneRight, settings_.zoneBottom}),
              (ZoneRect{260, 200, 249, 219}));
    monitor::SetteiData file{};
    // Reading the file back shows that the zone was saved and not just changed in memory. A failed
    // read ends the test, as the comparison would then only see zeros.
    ASSERT_TRUE(monitor::ReadSettings(file, path()));
    EXPECT_EQ((ZoneRect{file.zoneLeft, file.zoneTop, file.zoneRight, file.zoneBottom}), (ZoneRect{260, 200, 249, 219}));
}

TEST_F(ZoneToolsTest, ZoneOkWithStartDuringARunSaysWhyNothingStarts) {
    MessageBoxAnswerer answerer;
    bool busy = true;
    // The callbacks are given at construction, so the tools are rebuilt with a first callback that
    // reports a run in progress.
    delete tools_;
    tools_ = new ZoneTools(&view_, *screen_, settings_,
                           {[&] { return busy; }, [] { return false; }, [this] { ++starts_; }}, path());
    StoreZone(200, 200, 249, 219);
    tools_->AdjustZone();
    ASSERT_NE(tools_->clipViewer(), nullptr);
    tools_->clipViewer()->action(kCmdZoneOkStart)->trigger();
    // Confirming and starting are separate steps: the start is dropped with one message, while the
    // file checked below already holds the new zone.
    EXPECT_EQ(starts_, 0);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text,
              QStringLiteral("ゾーンは設定しました。\nモニタ中またはモニタテスト中のため、モニタ開始は行いません。"));
    monitor::SetteiData file{};
    ASSERT_TRUE(monitor::ReadSettings(file, path()));
    EXPECT_EQ(file.zoneRight, 249);
    busy = false;
}

TEST_F(ZoneToolsTest, AViewerAboutToOpenCountsAsOpenAndADoubleClickAsAPress) {
    MessageBoxAnswerer answerer;
    tools_->BeginPick();
    // A fast user: the press of the pick arrives as a double-click only.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(10, 10), view_.mapToGlobal(QPointF(10, 10)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // From this event on the button must count as held. Otherwise Ctrl would be swallowed without
    // fixing a start and the release would keep nothing.
    QApplication::sendEvent(&view_, &doubleClick);
    QTest::mouseMove(&view_, QPoint(20, 20));
    QTest::keyPress(&view_, Qt::Key_Control);
    QTest::keyRelease(&view_, Qt::Key_Control);
    QTest::mouseMove(&view_, QPoint(80, 60));
    QTest::mouseRelease(&view_, Qt::LeftButton, {}, QPoint(80, 60));
    // An accepted pick does not open the viewer directly but starts a timer that does. The steps
    // below run in the gap between the two.
    ASSERT_TRUE(tools_->clipTimerActive()) << "the pick was accepted";
    EXPECT_TRUE(answerer.seen().empty());
    // Command 153 before timer 137 has opened the viewer: refused, one viewer only.
    StoreZone(200, 200, 249, 219);
    tools_->AdjustZone();
    EXPECT_EQ(tools_->clipViewer(), nullptr);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text,
              QStringLiteral("クリップ画像Viewerが開いたままです。\nクローズしてやり直してください"));
    // Waiting runs the event loop, which lets the timer fire. The refused command must not have
    // cancelled the pick's own viewer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tools_->clipViewer() != nullptr; }, 3000));
    EXPECT_FALSE(tools_->clipTimerActive());
    tools_->clipViewer()->close();
}

TEST_F(ZoneToolsTest, GuideOpensOnceAndClosesBeforeAnAdjustment) {
    tools_->ShowGuide();
    QPointer<CZoneSetGD> guide = tools_->guide();
    ASSERT_NE(guide, nullptr);
    // The second call has to keep the existing guide; the pointer comparison would notice a
    // replacement.
    tools_->ShowGuide();
    EXPECT_EQ(tools_->guide(), guide.data());
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("モニタゾーン設定ガイド"));
    const QList<QLabel*> texts = guide->findChildren<QLabel*>();
    // The count is asserted before the list is indexed, so a missing label fails the test instead
    // of reading past the end.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[1]->text().startsWith(QStringLiteral("最初からやり直してください。")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(guide));
    SaveScreenshot(*guide, QStringLiteral("zone_guide"));

    StoreZone(200, 200, 249, 219);
    tools_->AdjustZone();
    // The guide is released with a deferred delete, which has to be delivered before the QPointer
    // can be expected to be null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tools_->guide(), nullptr);
    EXPECT_TRUE(guide.isNull());
    tools_->clipViewer()->close();
}

TEST_F(ZoneToolsTest, PickWithoutCtrlKeepsNothingAndGivesTheMouseBack) {
    tools_->BeginPick();
    // With the mouse grabbed, the view receives the moves and the release even when the pointer is
    // outside it. The override cursor likewise applies to the whole application.
    EXPECT_EQ(QWidget::mouseGrabber(), &view_);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(15, 15));
    QTest::mousePress(&view_, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&view_, QPoint(30, 30));
    QTest::mouseRelease(&view_, Qt::LeftButton, {}, QPoint(30, 30));
    // A pick that keeps nothing must still undo the grab and the override cursor. A leftover of
    // either would affect every window of the program.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(tools_->picker().Picking());
    EXPECT_FALSE(tools_->clipTimerActive());
    EXPECT_EQ(view_.windowTitle(), QStringLiteral("指示待ち中"));
}

TEST_F(ZoneToolsTest, ARefusedPickGivesTheKeyboardBackBeforeItsMessage) {
    MessageBoxAnswerer answerer;
    tools_->BeginPick();
    EXPECT_EQ(QWidget::keyboardGrabber(), &view_);
    // The start point is fixed with Ctrl at (80, 60), the end lies above and left of it.
    QTest::mousePress(&view_, Qt::LeftButton, {}, QPoint(80, 60));
    QTest::mouseMove(&view_, QPoint(80, 60));
    QTest::keyPress(&view_, Qt::Key_Control);
    QTest::keyRelease(&view_, Qt::Key_Control);
    QTest::mouseMove(&view_, QPoint(10, 10));
    QTest::mouseRelease(&view_, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, QStringLiteral("指定範囲の開始点≧終了点になっています"));
    // This was recorded while the message was up. A grab still in force then would send the keys
    // to the view and the box could not be answered from the keyboard. The next check covers the
    // time after it.
    EXPECT_FALSE(answerer.seen()[0].keyboardGrabbed);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_FALSE(tools_->clipTimerActive());
}

// A Wayland session's pick: the monitor's picture frozen in a full-screen window, the same
// gesture on it, the clip viewer on that picture. The shared monitor is a picture here (the
// portal needs a Wayland desktop); its black frame holds one red rectangle.
TEST_F(ZoneToolsTest, OnAFrozenFrameThePickedZoneIsTheDrawnRectangle) {
    MessageBoxAnswerer answerer;
    constexpr int kWidth = 640;
    constexpr int kHeight = 400;
    // Edges are inclusive, so the rectangle is 120 pixels wide and 60 high.
    const ZoneRect drawn{100, 80, 219, 139};
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth * kHeight * 3), 0);
    for (int y = drawn.top; y <= drawn.bottom; ++y) {
        for (int x = drawn.left; x <= drawn.right; ++x) {
            // Only the red byte is set; green and blue stay 0, which gives the pure red checked at
            // the end.
            rgb[static_cast<std::size_t>((y * kWidth + x) * 3)] = 255;
        }
    }
    ReadFrom(std::make_unique<platform::StillPicture>(std::move(rgb), kWidth, kHeight));

    tools_->BeginPick();
    QPointer<FrozenFrame> frozen = tools_->frozenFrame();
    ASSERT_NE(frozen, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frozen));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "no grab: the window itself takes the gesture";
    // The window may be larger than the picture: a picture pixel's centre in the window.
    auto at = [&](int x, int y) {
        // Adding 0.5 aims at the middle of the pixel, so rounding cannot land on its neighbour. In
        // a window 1280 wide, column 100 gives 100.5 * 1280 / 640 = 201, which maps back to 201 /
        // 2 = 100.
        return QPoint(static_cast<int>((x + 0.5) * frozen->width() / kWidth),
                      static_cast<int>((y + 0.5) * frozen->height() / kHeight));
    };
    // The press is put away from the rectangle on purpose: the start has to come from the move
    // that follows, not from here.
    QTest::mousePress(frozen, Qt::LeftButton, {}, at(30, 30));
    QTest::mouseMove(frozen, at(drawn.left, drawn.top));
    // The frozen frame covers the title bar: it shows the pick's title itself.
    EXPECT_EQ(frozen->pickTitle(), QStringLiteral("始点ｻｰﾁ中 (100,80)"));
    QTest::keyPress(frozen, Qt::Key_Control);
    QTest::keyRelease(frozen, Qt::Key_Control);
    QTest::mouseMove(frozen, at(drawn.right, drawn.bottom));
    QTest::mouseRelease(frozen, Qt::LeftButton, {}, at(drawn.right, drawn.bottom));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frozen.isNull()) << "the frozen frame closes with the release";
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools_->clipViewer() != nullptr; }, 3000));
    EXPECT_TRUE(answerer.seen().empty());
    // The result is in picture pixels, whatever the size of the window the gesture was made in.
    EXPECT_EQ(tools_->clipViewer()->ScreenZone(), drawn);
    // The viewer shows the frozen picture: red inside the zone, black around it.
    const QImage& shown = tools_->clipViewer()->canvas().picture();
    // The zone is taken from the canvas because its coordinates belong to the picture shown there,
    // which need not start at the monitor's corner.
    const ZoneRect zone = tools_->clipViewer()->canvas().zone();
    // Two opposite corners are red and the pixels just beyond them black, so a shift by a single
    // pixel in the columns would show up.
    EXPECT_EQ(shown.pixelColor(zone.left, zone.top), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(zone.right, zone.bottom), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(zone.left - 1, zone.top), QColor(0, 0, 0));
    EXPECT_EQ(shown.pixelColor(zone.right + 1, zone.bottom), QColor(0, 0, 0));
    tools_->clipViewer()->close();
}

TEST_F(ZoneToolsTest, UnderWaylandWithoutAPortalThePickSaysWhatIsMissing) {
    MessageBoxAnswerer answerer;
    // Both variables have to be set before OpenSessionScreen is called below. The bus address
    // leads nowhere, so no portal can be reached even on a desktop that has one.
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    ReadFrom(platform::OpenSessionScreen({}));
    tools_->BeginPick();
    StoreZone(200, 200, 249, 219);
    tools_->AdjustZone();
    // Cleared before the checks, so that an assertion that leaves the test early cannot leave
    // later tests in a Wayland session.
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(tools_->picker().Picking());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(tools_->clipViewer(), nullptr);
    // One message from the pick and one from the adjustment: both commands need the screen and
    // each reports the missing portal itself.
    ASSERT_EQ(answerer.seen().size(), 2u);
    for (const auto& message : answerer.seen()) {
        EXPECT_EQ(message.text, QString::fromUtf8(platform::kPortalMissingText));
        EXPECT_EQ(message.caption, QStringLiteral("確認"));
    }
}

// A zone over one of the program's own windows is read back from the program itself: zone
// OK says so, and the start asks whether to go on; a window that will be iconised or a
// zone elsewhere raises no question.
TEST_F(ZoneToolsTest, AZoneOverTheProgramsOwnWindowIsWarnedAtZoneOkAndAskedAtTheStart) {
    MessageBoxAnswerer answerer;
    const QRect place = view_.frameGeometry();
    const QPoint inside = place.center();
    // A 50 x 20 zone starting at the centre of the 240 x 160 view, so it lies entirely inside the
    // window.
    StoreZone(inside.x(), inside.y(), inside.x() + 49, inside.y() + 19);
    tools_->AdjustZone();
    ASSERT_NE(tools_->clipViewer(), nullptr);
    tools_->clipViewer()->Command(kCmdZoneOkClose);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, ZoneOverOwnWindowMessage().text);

    // With iconising off the window stays over the zone during a run, so the start has to ask. The
    // answer becomes the return value: no gives false, yes gives true.
    settings_.iconizeWhileMonitoring = 0;
    answerer.setAnswer(QStringLiteral("いいえ(&N)"));
    EXPECT_FALSE(tools_->ConfirmZoneOverOwnWindows());
    answerer.setAnswer(QStringLiteral("はい(&Y)"));
    EXPECT_TRUE(tools_->ConfirmZoneOverOwnWindows());
    // One warning at zone OK plus two questions.
    ASSERT_EQ(answerer.seen().size(), 3u);
    EXPECT_EQ(answerer.seen()[1].text, StartOverOwnWindowQuestion().text);
    // An iconised window no longer covers the zone, so the call agrees without asking. The count
    // of three at the end confirms it.
    settings_.iconizeWhileMonitoring = 1;
    EXPECT_TRUE(tools_->ConfirmZoneOverOwnWindows());

    // The zone starts 40 pixels beyond the frame's bottom-right corner and so cannot touch the
    // window.
    StoreZone(place.right() + 40, place.bottom() + 40, place.right() + 89, place.bottom() + 59);
    tools_->AdjustZone();
    ASSERT_NE(tools_->clipViewer(), nullptr);
    tools_->clipViewer()->Command(kCmdZoneOkClose);
    EXPECT_TRUE(tools_->ConfirmZoneOverOwnWindows());
    EXPECT_EQ(answerer.seen().size(), 3u);
}

// The pick inside a main window, as in the program: the range shows in the main window's
// title bar while the pick goes on, and Ctrl counts however it arrives: held during the drag
// (the key itself lost to another window) or pressed in another of the program's windows.
class PickInMainWindowTest : public ::testing::Test, protected AppFirst {
protected:
    void SetUp() override {
        monitor::SetDefaultSettings(settings_);
        mainWindow_.setWindowTitle(kMainTitle);
        mainWindow_.setGeometry(60, 60, 300, 220);
        // The view is a child widget, not a window of its own, so the pick's titles have to go to
        // the window that contains it.
        view_ = new QWidget(&mainWindow_);
        view_->setGeometry(10, 10, 240, 160);
        mainWindow_.show();
        other_.setGeometry(500, 60, 100, 100);
        other_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow_));
        tools_ = new ZoneTools(view_, *screen_, settings_, {[] { return false; }, [] { return false; }, [] {}},
                               dir_.filePath(QStringLiteral("SetteiZT.bin")).toStdString());
    }
    // A move with the button and Ctrl held, as the window system reports it.
    void CtrlDrag(QPoint local) {
        // The event carries Ctrl only as a modifier; no key press is sent. It stands for the case
        // where the key itself went elsewhere.
        QMouseEvent move(QEvent::MouseMove, local, view_->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                         Qt::ControlModifier);
        QApplication::sendEvent(view_, &move);
    }
    QPoint Screen(QPoint local) const { return view_->mapToGlobal(local); }

    const QString kMainTitle = QStringLiteral("Zanto? V11.80 Ostrel");
    QTemporaryDir dir_;
    monitor::SetteiData settings_{};
    std::unique_ptr<platform::ScreenSource> screen_ = platform::OpenSessionScreen({});
    // Declared after the settings and the screen source, so it is destroyed before them and takes
    // the view and the tools along.
    QWidget mainWindow_;
    QWidget other_; // a window of the program outside the main window's family
    QWidget* view_ = nullptr;
    ZoneTools* tools_ = nullptr;
};

TEST_F(PickInMainWindowTest, TheRangeShowsInTheMainWindowsTitleAndCtrlHeldDuringTheDragCounts) {
    tools_->BeginPick();
    QTest::mousePress(view_, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(view_, QPoint(20, 20));
    const QPoint start = Screen(QPoint(20, 20));
    EXPECT_EQ(mainWindow_.windowTitle(), QStringLiteral("始点ｻｰﾁ中 (%1,%2)").arg(start.x()).arg(start.y()));
    // The start must be fixed at the earlier move to (20, 20) before this one is recorded. In the
    // other order the start and the end would both be (90, 70).
    CtrlDrag(QPoint(90, 70));
    EXPECT_EQ(tools_->picker().pick().start, start);
    const QPoint end = Screen(QPoint(90, 70));
    EXPECT_EQ(mainWindow_.windowTitle(),
              QStringLiteral("終点ｻｰﾁ中 (%1,%2)-(%3,%4)").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()));
    QTest::mouseRelease(view_, Qt::LeftButton, {}, QPoint(90, 70));
    EXPECT_EQ(mainWindow_.windowTitle(), kMainTitle);
    EXPECT_TRUE(tools_->clipTimerActive());
    // The width counts both edges: 90 - 20 + 1 = 71.
    EXPECT_EQ(tools_->picker().candidate().width, 71);
}

TEST_F(PickInMainWindowTest, CtrlPressedInAnotherWindowOfTheProgramFixesTheStart) {
    tools_->BeginPick();
    QTest::mousePress(view_, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(view_, QPoint(30, 25));
    // The key goes to a window that is neither the view nor its parent, so it reaches the pick
    // only if the tools watch the whole application. The start is the last move in the view, (30,
    // 25).
    QTest::keyPress(&other_, Qt::Key_Control);
    EXPECT_EQ(tools_->picker().pick().start, Screen(QPoint(30, 25)));
    QTest::mouseMove(view_, QPoint(60, 50));
    QTest::mouseRelease(view_, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_TRUE(tools_->clipTimerActive());
    EXPECT_EQ(mainWindow_.windowTitle(), kMainTitle);
}

} // namespace
} // namespace zanto::zone::ui
