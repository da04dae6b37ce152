// The real windows under an X server: the main window with its menus, bars, title and
// child windows; command enabling with the monitor state; the close guard; the
// conditions dialog's lists, Tab order, names and buttons; screenshots for a look.
#include "keyboard_walk.h"
#include "monitor/command_ids.h"
#include "monitor/menu_command_ids.h"
#include "monitor/monitor_session.h"
#include "monitor/paths.h"
#include "monitor/settings_file.h"
#include "monitor/ui/child_frame.h"
#include "monitor/ui/font_metrics.h"
#include "monitor/ui/main_frame.h"
#include "monitor/ui/mnt_cond.h"
#include "monitor/ui/no_srch.h"
#include "monitor/ui/zanto_view.h"
#include "platform/screen_access_text.h"
#include "platform/shared_memory.h"
#include "speech/speech_channel.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/qt_test_app.h"
#include "xlib_requests.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zanto::monitor::ui {
namespace {

using testing::MessageBoxAnswerer;
using testing::SaveScreenshot;

// Pixels at most half opaque do not count, which keeps the faint fringe of smoothed edges out of
// the counts and bounds.
bool Inked(QRgb pixel) {
    return qAlpha(pixel) > 128;
}

// Green and blue must be low as well, since white and light grey also have a high red part.
bool Red(QRgb pixel) {
    return Inked(pixel) && qRed(pixel) > 128 && qGreen(pixel) < 96 && qBlue(pixel) < 96;
}

// QRect's right() and bottom() are the last column and row inside it, hence the <=. The area must
// lie within the image, as pixel() is asked without a range check.
int CountPixels(const QImage& image, const QRect& area, bool (*wanted)(QRgb)) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += wanted(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Joining a null rectangle with another gives the other one, so the first inked pixel starts the
// bounds. An image without ink returns a null rectangle.
QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Inked(image.pixel(x, y))) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Hidden actions are listed too and separators become "-", so this checks how a menu is built;
// VisibleItems below gives what the user would see.
QStringList MenuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// The texts of what a menu shows (menu bars included), separators left out.
QStringList VisibleItems(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        if (action->isVisible() && !action->isSeparator()) {
            texts << action->text();
        }
    }
    return texts;
}

// The menu that `keys`, typed on the real keyboard of the X server, open in `window`.
QMenu* OpenMenuWithKeys(QWidget& window, const QStringList& keys) {
    if (!testing::TypeKeys(window.winId(), keys)) {
        return nullptr;
    }
    // The keys travel through the X server, so the menu opens some time after they are typed. The
    // result is null when no popup appears within five seconds or the popup is not a QMenu.
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000)) {
        return nullptr;
    }
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// One main window with both views on a settings record of its own, in a temporary
// program directory, with shared blocks that no running program uses.
class MainWindowTest : public ::testing::Test {
protected:
    // Prepares the record, paths and environment but opens no window. Tests change settings_,
    // files or variables first and then call Open, which is when the session and the window are
    // built from them.
    void SetUp() override {
        testing::TestApp();
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(BuildPathsFrom(dir_.path().toStdString()));
        // A fresh configuration of the user's own, never the one of whoever runs the tests.
        setenv("XDG_CONFIG_HOME", qPrintable(dir_.filePath(QStringLiteral("config"))), 1);
        setenv("XDG_DATA_HOME", qPrintable(dir_.filePath(QStringLiteral("data"))), 1);
        SetDefaultSettings(settings_);
        settings_.zoneLeft = 10;
        settings_.zoneTop = 10;
        settings_.zoneRight = 109;
        settings_.zoneBottom = 49;
        // CSV output needs no voice files, so monitoring can start in an empty directory. The
        // interval of 200 is the shortest the conditions list offers, which keeps the waits for a
        // tick short.
        settings_.outputKind = kOutputCsv;
        settings_.iconizeWhileMonitoring = 0;
        settings_.monitorInterval = 200;
    }

    // Builds a session and a main window from the current settings_. It may be called again within
    // a test: the old pair is dropped first, and help_ and view_ then point to the new views.
    void Open() {
        // The process id keeps the block names of test programs running side by side apart.
        const std::string suffix = std::to_string(getpid());
        channelName_ = "ZantoUiTestChannel" + suffix;
        // A session of a window closed before goes first: its close unlinks the blocks' names.
        frame_.reset();
        session_.reset();
        session_ = std::make_unique<MonitorSession>(settings_, SystemDevices(),
                                                    SharedBlockNames{"ZantoUiTestArea" + suffix, channelName_});
        frame_ = std::make_unique<CMainFrame>(settings_);
        help_ = new CZantoView;
        // The view refers to the session, so the session is created before it and the frame is
        // dropped before the session, here and in TearDown.
        view_ = new CNoSrch(*session_);
        frame_->OpenDocument(view_, help_);
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    }

    // Ends a run that a test left going, for instance after a failed assertion, before window and
    // session go. frame_ is checked first because a test may have reset it, and view_ would then
    // point to a view that is gone.
    void TearDown() override {
        if (frame_ && view_ != nullptr && view_->flags().monitoring) {
            view_->notify(kNotifyStopMonitor);
        }
        frame_.reset();
        session_.reset();
    }

    // Members are destroyed in reverse order, so frame_ and session_ go before the settings_ they
    // were given, and the directory goes last.
    QTemporaryDir dir_;
    std::string channelName_;
    SetteiData settings_{};
    std::unique_ptr<MonitorSession> session_;
    std::unique_ptr<CMainFrame> frame_;
    // Set by Open and handed to the frame through OpenDocument; the fixture does not delete them.
    // They must not be used once frame_ has been reset.
    CZantoView* help_ = nullptr;
    CNoSrch* view_ = nullptr;
};

TEST_F(MainWindowTest, OpensWithMenusToolBarTitleAndBothViews) {
    Open();
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("Zanto? V11.80 Ostrel"));
    EXPECT_FALSE(frame_->windowFlags() & Qt::WindowMaximizeButtonHint);

    QStringList menus;
    for (const QAction* menu : frame_->menuBar()->actions()) {
        if (menu->isVisible()) {
            menus << menu->text();
        }
    }
    EXPECT_EQ(menus, QStringList({"ファイル(&F)", "設定(&S)", "モニタ(&M)"}));
    // The submenus appear in the lists below by their titles alone; their commands are looked up
    // by id afterwards.
    const QList<QAction*> top = frame_->menuBar()->actions();
    EXPECT_EQ(MenuTexts(top[0]->menu()),
              QStringList({"ゾーン始点指定(&B)", "現在ゾーンの再設定(&R)", "ゾーン指定ガイド(&G)", "-",
                           "最近使ったファイル", "-", "アプリケーションの終了(&X)"}));
    EXPECT_EQ(MenuTexts(top[1]->menu()),
              QStringList({"設定条件初期化 (&I)", "バージョンチェック (&V)", "起動時ウインドウＺ順(&Z)", "Wav(&W)",
                           "読取り方式(&Y)", "読取り学習(&L)..."}));
    EXPECT_EQ(MenuTexts(top[2]->menu()),
              QStringList({"モニタ条件設定 (&M)", "-", "モニタテスト (&T)", "モニタ開始 (&S)", "モニタ停止 (&P)"}));
    EXPECT_EQ(frame_->action(kCmdTopmost)->text(), QStringLiteral("ウインドウのZ順を最上位とする (&T)"));
    EXPECT_EQ(frame_->action(kCmdNormalZOrder)->text(), QStringLiteral("ウインドウのZ順をノーマルとする (&N)"));
    EXPECT_EQ(frame_->action(kCmdWavPlayTest)->text(), QStringLiteral("WAV DF　音声出力テスト (&T)"));

    auto* tools = frame_->findChild<QToolBar*>();
    ASSERT_NE(tools, nullptr);
    // A 0 stands for a separator, so the nine entries are six commands and three separators.
    const std::vector<int> order = {kCmdZonePick,          0, kCmdZoneAdjust,  0,
                                    kCmdMonitorConditions, 0, kCmdMonitorTest, kCmdMonitorStart,
                                    kCmdMonitorStop};
    const QList<QAction*> buttons = tools->actions();
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == 0) {
            EXPECT_TRUE(buttons[static_cast<qsizetype>(i)]->isSeparator()) << i;
        } else {
            // The same QAction object must serve menu and tool bar. With a copy, enabling a
            // command in one place would leave the other stale.
            EXPECT_EQ(buttons[static_cast<qsizetype>(i)], frame_->action(order[i])) << i;
            EXPECT_FALSE(buttons[static_cast<qsizetype>(i)]->toolTip().isEmpty()) << i;
            EXPECT_FALSE(buttons[static_cast<qsizetype>(i)]->icon().isNull()) << i;
        }
    }
    EXPECT_EQ(tools->iconSize(), QSize(18, 16));
    EXPECT_TRUE(frame_->statusBar()->isVisible());

    EXPECT_EQ(frame_->mainViewFrame()->windowTitle(), QStringLiteral("指示待ち中"));
    EXPECT_EQ(frame_->helpViewFrame()->windowTitle(), QStringLiteral("◆使用上の注意、参考◆"));
    EXPECT_TRUE(frame_->mainViewFrame()->isVisible());
    EXPECT_TRUE(frame_->helpViewFrame()->isVisible());
    // The help view lies behind, showing along the right edge.
    EXPECT_GT(frame_->helpViewFrame()->geometry().right(), frame_->mainViewFrame()->geometry().right());
    SaveScreenshot(*frame_, QStringLiteral("main_window"));
}

// Every button has a face of its own. The pick button's is the red character 「始」, the name the
// zone guide gives it; the stop button's a screen crossed out in red, the 「モニタＸ」 of the
// closing message.
TEST_F(MainWindowTest, ToolBarButtonsShowFacesOfTheirOwn) {
    Open();
    const int commands[] = {kCmdZonePick,    kCmdZoneAdjust,   kCmdMonitorConditions,
                            kCmdMonitorTest, kCmdMonitorStart, kCmdMonitorStop};
    std::vector<QImage> faces;
    for (const int command : commands) {
        // A fixed pixel format makes the images comparable and gives Inked an alpha value to read.
        const QImage face =
            frame_->action(command)->icon().pixmap(QSize(18, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(face.size(), QSize(18, 16)) << command;
        EXPECT_GT(CountPixels(face, face.rect(), Inked), 10) << command;
        // Each face is compared with those before it, so six faces give 15 pairs and a failure
        // names both commands.
        for (std::size_t i = 0; i < faces.size(); ++i) {
            EXPECT_NE(face, faces[i]) << command << " has the face of " << commands[i];
        }
        faces.push_back(face);
    }

    // A red glyph across most of the button, not the framed box that stands for a character
    // the font lacks: the edges of the glyph's bounds are far from inked all round.
    const QImage& pick = faces.front();
    const QRect glyph = InkBounds(pick);
    EXPECT_GE(glyph.width(), 10);
    EXPECT_GE(glyph.height(), 10);
    // At least half of the inked pixels must be red; doubling the count avoids a rounding
    // division.
    EXPECT_GE(CountPixels(pick, pick.rect(), Red) * 2, CountPixels(pick, pick.rect(), Inked));
    // Shrinking the bounds by a pixel on each side leaves the interior, so the difference in ink
    // is what lies on the border itself.
    const int inner = CountPixels(pick, glyph.adjusted(1, 1, -1, -1), Inked);
    const int edges = CountPixels(pick, glyph, Inked) - inner;
    // The border's pixel count, with the four corners counted once: 12 x 12 gives 2 * 24 - 4 = 44.
    // The limit is three quarters of it, so at most 32 of those 44 may be inked, where a closed
    // box would ink them all.
    const int edgeLength = 2 * (glyph.width() + glyph.height()) - 4;
    EXPECT_LT(edges * 4, edgeLength * 3) << edges << " of " << edgeLength << " edge pixels inked";

    // Red on both diagonals of the screen, away from where they cross.
    const QImage& stop = faces.back();
    // A 3 x 3 square around each point needs a single red pixel, so smoothing or a shift by one
    // pixel does not fail the test.
    for (const QPoint arm : {QPoint(5, 4), QPoint(13, 4), QPoint(5, 10), QPoint(13, 10)}) {
        EXPECT_GT(CountPixels(stop, QRect(arm - QPoint(1, 1), QSize(3, 3)), Red), 0) << arm.x() << "," << arm.y();
    }
}

TEST_F(MainWindowTest, MainViewFrameCannotBeClosedButTheHelpViewCan) {
    Open();
    // close() returns false when the window refuses it.
    EXPECT_FALSE(frame_->mainViewFrame()->close());
    EXPECT_TRUE(frame_->mainViewFrame()->isVisible());
    EXPECT_FALSE(frame_->mainViewFrame()->windowFlags() & Qt::WindowCloseButtonHint);
    // The help view's window menu offers only its closing, in Japanese; it works.
    QMenu* menu = frame_->helpViewFrame()->systemMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("閉じる(&C)"));
    menu->actions()[0]->trigger();
    EXPECT_FALSE(frame_->helpViewFrame()->isVisible());
    // Shown again so that close() is tried as a second way, besides the menu entry above.
    frame_->helpViewFrame()->show();
    EXPECT_TRUE(frame_->helpViewFrame()->close());
    EXPECT_FALSE(frame_->helpViewFrame()->isVisible());
    // A size change with the help view gone still reaches the main view.
    frame_->resize(frame_->width() + 40, frame_->height() + 30);
    QTest::qWait(50);
    EXPECT_TRUE(frame_->mainViewFrame()->isVisible());
}

// The way out stays open from the keyboard whichever view is active, and once the help
// view is closed the main view takes over with its menus; the program ends from its menu
// and from the window's close.
TEST_F(MainWindowTest, TheProgramEndsFromItsMenuAndItsCloseWhateverTheHelpViewDid) {
    // Both passes need a live window, so Open runs in each and builds a new one after the last has
    // ended.
    for (const bool fromTheMenu : {true, false}) {
        SCOPED_TRACE(fromTheMenu ? "menu" : "window close");
        Open();
        frame_->childArea()->setActiveSubWindow(frame_->helpViewFrame());
        EXPECT_EQ(VisibleItems(frame_->menuBar()->actions()), QStringList({"ファイル(&F)"}));
        QMenu* file = OpenMenuWithKeys(*frame_, {"alt+f"});
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(VisibleItems(file->actions()), QStringList({"アプリケーションの終了(&X)"}));
        // The open menu would take the keys and clicks that follow, so it is closed first.
        ASSERT_TRUE(testing::TypeKeys(frame_->winId(), {"Escape"}));

        frame_->helpViewFrame()->systemMenu()->actions()[0]->trigger();
        // The main view becomes active through the event loop after the help view closes, so its
        // menus are checked after this wait.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return frame_->childArea()->activeSubWindow() == frame_->mainViewFrame(); }, 5000));
        EXPECT_EQ(VisibleItems(frame_->menuBar()->actions()), QStringList({"ファイル(&F)", "設定(&S)", "モニタ(&M)"}));
        EXPECT_TRUE(view_->hasFocus());

        // A position of its own makes the stored values below tell of this close. They are
        // compared with pos(), since a window manager may place the window slightly elsewhere.
        frame_->move(70, 90);
        QTest::qWait(50);
        if (fromTheMenu) {
            file = OpenMenuWithKeys(*frame_, {"alt+f"});
            ASSERT_NE(file, nullptr);
            EXPECT_TRUE(VisibleItems(file->actions()).contains(QStringLiteral("ゾーン始点指定(&B)")));
            // The x is the mnemonic of the exit entry in the menu just opened.
            ASSERT_TRUE(testing::TypeKeys(frame_->winId(), {"x"}));
        } else {
            ASSERT_TRUE(platform::RequestWindowClose(static_cast<platform::WindowId>(frame_->winId())));
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return !frame_->isVisible(); }, 5000));
        SetteiData stored{};
        ASSERT_TRUE(ReadSettings(stored, Paths().settingsPath));
        EXPECT_EQ(stored.mainLeft, frame_->pos().x());
        EXPECT_EQ(stored.mainTop, frame_->pos().y());
        frame_.reset();
        // Without this the second pass could read the first one's file and succeed although its
        // own close had written nothing.
        QFile::remove(QString::fromStdString(Paths().settingsPath));
    }
}

TEST_F(MainWindowTest, MainViewPaintsItsMapAndTurnsRedOnACompanionError) {
    Open();
    // QFontInfo tells the font really used, so this fails where the font is not installed and
    // another one stands in.
    EXPECT_EQ(QFontInfo(view_->font()).family(), QStringLiteral("IPAGothic"));
    QImage picture = view_->grab().toImage();
    // Column 1 lies in the margin left of the map, so it shows the background at any window size.
    EXPECT_EQ(picture.pixelColor(1, picture.height() / 2), QColor(128, 192, 192));
    // The first monitor's bottom-left corner (clear of the zone and the texts), outlined in red.
    const ViewFontMetrics font = MeasureFont(view_->font());
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QRect first = QGuiApplication::screens().front()->geometry();
    // Built from the same size, font and desktop as the view uses, so the test finds the corner
    // without fixed pixel numbers.
    const QPoint corner = DesktopMap(view_->size(), font, desktop).Map(first.left(), first.bottom());
    EXPECT_EQ(picture.pixelColor(corner.x(), corner.y() - 1), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(corner.x() + 1, corner.y() - 1), QColor(255, 0, 0));
    // Further in than the red line the monitor's area is white; below the corner the background
    // starts again.
    EXPECT_EQ(picture.pixelColor(corner.x() + 2, corner.y() - 3), QColor(255, 255, 255));
    EXPECT_EQ(picture.pixelColor(corner.x() + 2, corner.y() + 1), QColor(128, 192, 192));

    // The companion reports an error through the channel: the background turns red.
    std::string error;
    // The test plays the companion: it opens the block the session made under channelName_ and
    // sets the error count in it.
    auto block = platform::SharedMemory::Open(channelName_, sizeof(speech::SpeechChannel), &error);
    ASSERT_NE(block, nullptr) << error;
    static_cast<speech::SpeechChannel*>(block->data())->ErrCnt = 1;
    view_->notify(kNotifyRepaint);
    picture = view_->grab().toImage();
    EXPECT_EQ(picture.pixelColor(1, picture.height() / 2), QColor(192, 0, 0));
    SaveScreenshot(*frame_, QStringLiteral("main_window_companion_error"));
}

// The texts of the view at the first start's size: each where no other text and no part of
// the desktop map is, and none that does not apply to the chosen output.
TEST_F(MainWindowTest, MainViewTextsLieApartAndOnlyThoseThatApplyShow) {
    Open();
    // Checks the scene as it is at the call and returns the text boxes, so the states can be
    // compared by their number of texts.
    auto checkLayout = [this](const char* when) {
        SCOPED_TRACE(when);
        const NoSrchScene scene = view_->Scene();
        const QFontMetrics metrics(view_->font());
        QRect map;
        for (const MapRect& monitor : scene.monitors) {
            map |= QRect(QPoint(monitor.left, monitor.top), QPoint(monitor.right, monitor.bottom));
        }
        // Lines apart by their whole height; the map apart from the ink.
        std::vector<std::pair<QString, QRect>> boxes;
        for (const SceneText& text : scene.texts) {
            const int width = metrics.horizontalAdvance(text.text);
            // A limited text takes up no more than maxWidth, however long it is, so its box is cut
            // to that width.
            boxes.emplace_back(
                text.text, QRect(text.topLeft,
                                 QSize(text.maxWidth > 0 ? std::min(width, text.maxWidth) : width, metrics.height())));
            // tightBoundingRect measures from the baseline, while topLeft is the top of the line;
            // adding the ascent brings the two together.
            const QRect ink =
                metrics.tightBoundingRect(text.text).translated(text.topLeft + QPoint(0, metrics.ascent()));
            EXPECT_FALSE(ink.intersects(map)) << text.text.toStdString();
            EXPECT_FALSE(text.text.startsWith(QStringLiteral("Wav DF"))) << "CSV output needs no voice files";
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto& [text, box] = boxes[i];
            // Starting at i + 1 compares each pair once and no box with itself.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(box.intersects(boxes[j].second))
                    << text.toStdString() << " over " << boxes[j].first.toStdString();
            }
        }
        return boxes;
    };
    const auto idle = checkLayout("idle");
    EXPECT_TRUE(std::any_of(idle.begin(), idle.end(),
                            [](const auto& box) { return box.first.startsWith(QStringLiteral("読取り: ")); }));

    frame_->action(kCmdMonitorStart)->trigger();
    ASSERT_TRUE(view_->flags().monitoring);
    const auto monitoring = checkLayout("monitoring");
    EXPECT_EQ(monitoring.size(), idle.size() + 1) << "the watch line";
    SaveScreenshot(*frame_, QStringLiteral("main_view_monitoring"));
    frame_->action(kCmdMonitorStop)->trigger();
    // The stop command need not end the run at once, so the test waits for the flag before it
    // looks at the idle layout again.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view_->flags().monitoring; }, 10000));
    EXPECT_EQ(checkLayout("stopped").size(), idle.size());
}

// 設定 → 読取り方式: a fresh configuration has the built-in reader checked; a choice is stored
// in zanto.conf and the view says which reader reads.
TEST_F(MainWindowTest, TheReaderIsChosenInTheSettingsMenuAndNamedInTheView) {
    Open();
    auto readerText = [this] { return view_->SceneState().readerText; };
    auto checked = [this](int id) {
        // The check marks are brought up to date here, so the answer does not depend on when the
        // window last refreshed its commands.
        frame_->UpdateCommandStates();
        return frame_->action(id)->isChecked();
    };
    EXPECT_TRUE(checked(kCmdReaderBuiltin));
    EXPECT_FALSE(checked(kCmdReaderRules));
    EXPECT_TRUE(readerText().startsWith(QStringLiteral("読取り: "))) << readerText().toStdString();

    frame_->action(kCmdReaderRules)->trigger();
    EXPECT_TRUE(checked(kCmdReaderRules));
    EXPECT_FALSE(checked(kCmdReaderBuiltin));
    EXPECT_EQ(readerText(), QStringLiteral("読取り: 規則"));
    // Reads the file itself under the XDG_CONFIG_HOME set in SetUp, which proves that the choice
    // is written and not just held in memory.
    QSettings conf(dir_.filePath(QStringLiteral("config/zanto/zanto.conf")), QSettings::IniFormat);
    EXPECT_EQ(conf.value(QStringLiteral("reader/kind")).toString(), QStringLiteral("rules"));

    // The taught set of a zone never taught: the view says why it does not read with it.
    frame_->action(kCmdReaderLearned)->trigger();
    EXPECT_TRUE(checked(kCmdReaderLearned));
    EXPECT_TRUE(readerText().contains(QStringLiteral("学習データなし"))) << readerText().toStdString();

    frame_->action(kCmdMonitorStart)->trigger();
    ASSERT_TRUE(view_->flags().monitoring);
    EXPECT_FALSE(frame_->action(kCmdReaderRules)->isEnabled()) << "chosen while idle, as the teaching is";
    frame_->action(kCmdMonitorStop)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view_->flags().monitoring; }, 10000));
}

// Weights beside the program that are not the built-in reader's: the rules read, and the view
// says why.
TEST_F(MainWindowTest, ADamagedWeightsFileLeavesTheRulesAndTheViewSaysWhy) {
    // Written and closed before Open, so the complete file is there when the session is built.
    // dir_ counts as the program's directory through BuildPathsFrom.
    QFile weights(dir_.filePath(QStringLiteral("zanto-reader.weights")));
    ASSERT_TRUE(weights.open(QIODevice::WriteOnly));
    weights.write(QByteArray(4096, 'x'));
    weights.close();
    Open();
    const QString text = view_->SceneState().readerText;
    EXPECT_TRUE(text.startsWith(QStringLiteral("読取り: 規則（内蔵の読取りデータ不良: "))) << text.toStdString();
    EXPECT_EQ(view_->toolTip(), text) << "the whole reason, where the view is too narrow for it";
}

TEST_F(MainWindowTest, HelpViewScrollsInLinesAndPages) {
    Open();
    // The bars count lines and characters, not pixels: a single step of 1 moves by one line, and a
    // maximum of 999 gives 1000 positions.
    const QScrollBar* vertical = help_->verticalScrollBar();
    const QScrollBar* horizontal = help_->horizontalScrollBar();
    EXPECT_EQ(vertical->minimum(), 0);
    EXPECT_EQ(vertical->maximum(), 999);
    EXPECT_EQ(horizontal->maximum(), 59);
    EXPECT_EQ(vertical->singleStep(), 1);
    EXPECT_EQ(vertical->pageStep(), 5);
    EXPECT_EQ(horizontal->pageStep(), 5);
    EXPECT_EQ(vertical->value(), 0);

    // A larger window with the help view in front, for a look at both sections.
    frame_->resize(700, 500);
    frame_->childArea()->setActiveSubWindow(frame_->helpViewFrame());
    QTest::qWait(100);
    QStringList visibleMenus;
    for (const QAction* menu : frame_->menuBar()->actions()) {
        if (menu->isVisible()) {
            visibleMenus << menu->text();
        }
    }
    // The settings and monitor menus belong to the main view and are hidden while the help view is
    // active.
    EXPECT_EQ(visibleMenus, QStringList({"ファイル(&F)"}));
    SaveScreenshot(*frame_, QStringLiteral("help_view"));
}

TEST_F(MainWindowTest, ZOrderCommandsAndSettingsReset) {
    // Set before Open, because the window takes its place in the stacking order when it is
    // created.
    settings_.topmost = 1;
    Open();
    EXPECT_TRUE(frame_->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(frame_->action(kCmdTopmost)->isEnabled());
    EXPECT_TRUE(frame_->action(kCmdNormalZOrder)->isEnabled());

    // Must exist before the commands run: their message boxes are modal, and trigger() does not
    // return until one is answered.
    MessageBoxAnswerer answerer;
    frame_->action(kCmdNormalZOrder)->trigger();
    EXPECT_EQ(settings_.topmost, 0);
    EXPECT_TRUE(frame_->action(kCmdTopmost)->isEnabled());
    EXPECT_FALSE(frame_->action(kCmdNormalZOrder)->isEnabled());
    // The window stays topmost until the next start.
    EXPECT_TRUE(frame_->windowFlags() & Qt::WindowStaysOnTopHint);
    frame_->action(kCmdTopmost)->trigger();
    EXPECT_EQ(settings_.topmost, 1);

    // Reset, first cancelled, then confirmed.
    settings_.digitCount = 4;
    answerer.setAnswer(QStringLiteral("キャンセル"));
    frame_->action(kCmdResetSettings)->trigger();
    EXPECT_EQ(settings_.digitCount, 4);
    answerer.setAnswer(QStringLiteral("OK"));
    frame_->action(kCmdResetSettings)->trigger();
    EXPECT_EQ(settings_.digitCount, 3);
    // The default zone replaces the fixture's right edge of 109.
    EXPECT_EQ(settings_.zoneRight, 500);

    const auto& seen = answerer.seen();
    // One message for each change of order, one question for the cancelled reset, and a question
    // and a closing notice for the confirmed one: 1 + 1 + 1 + 2 = 5. Index 3 is the question asked
    // again.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].text,
              QStringLiteral("最上位ウインドウ指定は解除され、次回起動時よりノーマルウインドウとなります"));
    EXPECT_EQ(seen[0].caption, QStringLiteral("確認"));
    EXPECT_EQ(seen[1].text, QStringLiteral("次回起動時より最上位ウインドウとなります"));
    EXPECT_EQ(seen[2].text, QStringLiteral("設定条件を初期化していいですか？"));
    EXPECT_EQ(seen[2].caption, QStringLiteral("確認要求"));
    EXPECT_EQ(seen[2].buttons, QStringList({"OK", "キャンセル"}));
    EXPECT_EQ(seen[4].text, QStringLiteral("初期化しました。\n本ソフトをいったんクローズしてください。"));
    EXPECT_EQ(seen[4].caption, QStringLiteral("確認"));
}

TEST_F(MainWindowTest, NotificationsDriveTheTitle) {
    Open();
    frame_->notify(kNotifyMonitorError, 0);
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("エラー(Zanto？)"));
    frame_->notify(kNotifyMonitorErrorClear, 0);
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("Zanto? V11.80 Ostrel"));

    // The frame remembers that it was minimised for monitoring apart from being minimised, so that
    // a later restore can be told from any other.
    frame_->notify(kNotifyIconize, 0);
    EXPECT_TRUE(frame_->isMinimized());
    EXPECT_TRUE(frame_->iconisedForMonitoring());
    frame_->notify(kNotifyRestoreNormal, 0);
    EXPECT_FALSE(frame_->isMinimized());
    EXPECT_FALSE(frame_->iconisedForMonitoring());
}

// Qt's windows share one Xlib connection whose input XCB reads. Xlib keeps a record of each
// request it sent there until it next hears back itself, so a title that the heartbeat changes
// with every reading must leave no request unanswered, or the records pile up while monitoring.
TEST_F(MainWindowTest, ATitleChangeLeavesNoXlibRequestUnanswered) {
    Open();
    for (int round = 0; round < 3; ++round) {
        for (const int id : {kNotifyMonitorError, kNotifyMonitorErrorClear}) {
            const QString before = frame_->windowTitle();
            frame_->notify(id, 0);
            // An unchanged title might send no request at all, and the check below would then
            // prove nothing.
            ASSERT_NE(frame_->windowTitle(), before);
            EXPECT_TRUE(testing::QtXlibRequestsAnswered())
                << "round " << round << ", title " << frame_->windowTitle().toStdString();
        }
    }
}

TEST_F(MainWindowTest, ARestoreDuringAMonitorTestEndsTheTestInsteadOfHanging) {
    Open();
    MessageBoxAnswerer answerer(QStringLiteral("いいえ"));
    frame_->notify(kNotifyIconize, 0);
    ASSERT_TRUE(frame_->isMinimized());
    // The restore arrives while the test waits for a stable picture.
    bool restoredDuringTest = false;
    // A timer of 0 fires as soon as events are processed, which happens inside the test command
    // below while it waits. The captured locals are therefore still alive.
    QTimer::singleShot(0, frame_.get(), [&] {
        restoredDuringTest = view_->flags().testing;
        frame_->showNormal();
    });
    // Returns when the test has ended; if the restore did not end it, this call would be where the
    // test program hangs.
    view_->Command(kCmdMonitorTest);
    // Makes sure the restore came in the middle of the run, and not before it began or after it
    // was over.
    EXPECT_TRUE(restoredDuringTest);
    EXPECT_FALSE(view_->flags().testing);
    EXPECT_FALSE(frame_->iconisedForMonitoring());
    QStringList texts;
    for (const auto& message : answerer.seen()) {
        texts << message.text;
    }
    EXPECT_EQ(texts,
              QStringList({QStringLiteral("ユーザー中断されました"), QStringLiteral("モニタテストが完了しました")}));
}

TEST_F(MainWindowTest, InAWaylandSessionWithoutAPortalTheTestAndStartSayWhyAndRefuse) {
    MessageBoxAnswerer answerer;
    // Set before Open so that the session is created as in a Wayland session, with a bus address
    // where nothing answers. The display variable is removed as soon as the window is up.
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    Open();
    qunsetenv("WAYLAND_DISPLAY");
    // Nothing is asked at start: the screen is needed only by a run or a pick.
    QTest::qWait(300);
    EXPECT_TRUE(answerer.seen().empty());
    view_->Command(kCmdMonitorTest);
    view_->Command(kCmdMonitorStart);
    EXPECT_FALSE(view_->flags().monitoring);
    EXPECT_FALSE(view_->flags().testing);
    // Two refusals, one for the test and one for the start; neither flag may be left on by the
    // attempt.
    ASSERT_EQ(answerer.seen().size(), 2u);
    for (const auto& message : answerer.seen()) {
        EXPECT_EQ(message.text, QString::fromUtf8(platform::kPortalMissingText));
        EXPECT_EQ(message.caption, QStringLiteral("確認"));
    }
    EXPECT_TRUE(frame_->isVisible()) << "the program goes on: help, settings and closing still work";
}

TEST_F(MainWindowTest, TheIconiseFlagEndsWithItsRun) {
    settings_.iconizeWhileMonitoring = 1;
    Open();
    frame_->action(kCmdMonitorStart)->trigger();
    ASSERT_TRUE(view_->flags().monitoring);
    EXPECT_TRUE(frame_->iconisedForMonitoring());
    view_->Command(kCmdMonitorStop);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view_->flags().monitoring; }, 5000));
    // The flag goes with the end of the run, while the window may still be minimised. Were it
    // kept, a later restore would be taken for one that ends a run.
    EXPECT_FALSE(frame_->iconisedForMonitoring());
    frame_->showNormal();
}

TEST_F(MainWindowTest, CommandsFollowTheMonitorStateAndCloseIsRefusedWhileMonitoring) {
    Open();
    auto enabled = [this](int id) { return frame_->action(id)->isEnabled(); };
    // The zone guide is checked just here, while idle; the loop for the monitoring state leaves it
    // out.
    for (int id :
         {kCmdMonitorTest, kCmdMonitorStart, kCmdZonePick, kCmdZoneAdjust, kCmdMonitorConditions, kCmdZoneGuide}) {
        EXPECT_TRUE(enabled(id)) << id;
    }
    EXPECT_FALSE(enabled(kCmdMonitorStop));

    frame_->action(kCmdMonitorStart)->trigger();
    ASSERT_TRUE(view_->flags().monitoring);
    for (int id : {kCmdMonitorTest, kCmdMonitorStart, kCmdZonePick, kCmdZoneAdjust}) {
        EXPECT_FALSE(enabled(id)) << id;
    }
    EXPECT_TRUE(enabled(kCmdMonitorStop));
    // The conditions can be opened during a run, unlike the zone and start commands.
    EXPECT_TRUE(enabled(kCmdMonitorConditions));
    EXPECT_EQ(frame_->mainViewFrame()->windowTitle(), QStringLiteral("モニタ中"));
    // The heartbeat of the first tick turns the title into its monitoring form.
    EXPECT_TRUE(QTest::qWaitFor([this] { return frame_->windowTitle().contains(QStringLiteral("モニタ中")); }, 5000))
        << frame_->windowTitle().toStdString();

    // Refusing the close shows a modal message, so the answerer has to be in place before close()
    // is called.
    MessageBoxAnswerer answerer;
    EXPECT_FALSE(frame_->close());
    EXPECT_TRUE(frame_->isVisible());
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(
        answerer.seen()[0].text,
        QStringLiteral("モニタ中です。「モニタＸ］ボタンクリックで\nモニタを停止させてからクローズしてください。"));
    EXPECT_EQ(answerer.seen()[0].caption, QStringLiteral("確認"));

    frame_->action(kCmdMonitorStop)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view_->flags().monitoring; }, 10000));
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("Zanto? V11.80 Ostrel"));
    EXPECT_TRUE(enabled(kCmdMonitorStart));
    EXPECT_FALSE(enabled(kCmdMonitorStop));
    EXPECT_EQ(frame_->mainViewFrame()->windowTitle(), QStringLiteral("指示待ち中"));
}

TEST_F(MainWindowTest, RestoringTheIconisedWindowEndsMonitoringAtOnce) {
    settings_.iconizeWhileMonitoring = 1;
    Open();
    frame_->action(kCmdMonitorStart)->trigger();
    ASSERT_TRUE(view_->flags().monitoring);
    EXPECT_TRUE(frame_->isMinimized());
    EXPECT_TRUE(frame_->iconisedForMonitoring());

    // No stop command is given: the restore itself ends the run, and the flag is checked without a
    // wait, so this must happen within showNormal().
    frame_->showNormal();
    EXPECT_FALSE(view_->flags().monitoring);
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("Zanto? V11.80 Ostrel"));
}

TEST_F(MainWindowTest, CloseStoresTheWindowRectangleAndWritesTheSettings) {
    Open();
    frame_->move(60, 70);
    frame_->resize(333, 222);
    // Lets the window manager carry out the move and the new size before the position is read.
    QTest::qWait(50);
    // Read before closing and used in place of 60 and 70, which the window manager may have
    // adjusted.
    const QPoint position = frame_->pos();
    EXPECT_TRUE(frame_->close());
    EXPECT_EQ(settings_.mainLeft, position.x());
    EXPECT_EQ(settings_.mainTop, position.y());
    EXPECT_EQ(settings_.mainWidth, 333);
    EXPECT_EQ(settings_.mainHeight, 222);

    // The close updates the record in memory and also writes it, so the file is read into a fresh
    // record to check the second part.
    SetteiData stored{};
    ASSERT_TRUE(ReadSettings(stored, Paths().settingsPath));
    EXPECT_EQ(stored.mainWidth, 333);
    EXPECT_EQ(stored.mainHeight, 222);
    EXPECT_EQ(stored.outputKind, kOutputCsv);
}

// The conditions dialog on a record of its own.
class ConditionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::TestApp();
        SetDefaultSettings(record_);
    }
    SetteiData record_{};
};

TEST_F(ConditionsDialogTest, ListsShowTheSettingsAndUnmatchedValuesTheirDefaults) {
    // Set before the dialog is built, since its lists take their selection from the record at that
    // time. 250, 15 and -1 are in no list; 2 is a valid output kind and must be kept.
    record_.monitorInterval = 250;
    record_.sampleCount = 15;
    record_.iconizeWhileMonitoring = -1;
    record_.outputKind = 2;
    CMntCond dialog(record_);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("モニタ条件設定"));
    EXPECT_EQ(dialog.list(ConditionList::Digits)->currentText(), QStringLiteral(" 3"));
    EXPECT_EQ(dialog.list(ConditionList::MonitorInterval)->currentText(), QStringLiteral("500"));
    EXPECT_EQ(dialog.list(ConditionList::MonitorInterval)->count(), 16);
    EXPECT_EQ(dialog.list(ConditionList::SampleCount)->currentText(), QStringLiteral(" 2"));
    EXPECT_EQ(dialog.list(ConditionList::SampleInterval)->currentText(), QStringLiteral("100"));
    EXPECT_EQ(dialog.list(ConditionList::MainWindow)->currentText(), QStringLiteral("アイコン化"));
    EXPECT_EQ(dialog.list(ConditionList::OutputKind)->currentText(), QStringLiteral("共有メモリ書込み"));
    for (ConditionList list : kConditionLists) {
        EXPECT_FALSE(dialog.list(list)->isEditable());
    }
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("ｷｬﾝｾﾙ"));

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    SaveScreenshot(dialog, QStringLiteral("conditions_dialog"));

    // OK replaces what was outside the lists by the shown defaults.
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record_.monitorInterval, 500);
    EXPECT_EQ(record_.sampleCount, 2);
    EXPECT_EQ(record_.iconizeWhileMonitoring, 1);
    EXPECT_EQ(record_.outputKind, 2);
    EXPECT_EQ(record_.digitCount, 3);
}

TEST_F(ConditionsDialogTest, CancelAndEscapeKeepTheRecord) {
    record_.sampleCount = 15;
    // Each way out gets a new dialog, as the first is finished once it is rejected.
    for (bool useEscape : {false, true}) {
        CMntCond dialog(record_);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Index 4 stands for 6 samples and index 2 for 4 digits, so both lists differ from the
        // record when the dialog is left.
        dialog.list(ConditionList::SampleCount)->setCurrentIndex(4);
        dialog.list(ConditionList::Digits)->setCurrentIndex(2);
        if (useEscape) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            dialog.cancelButton()->click();
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // 15 is in no list, so this also shows that opening and cancelling does not replace a
        // value by the default on display.
        EXPECT_EQ(record_.sampleCount, 15);
        EXPECT_EQ(record_.digitCount, 3);
    }
}

TEST_F(ConditionsDialogTest, TabReachesEveryControlInReadingOrderEachNamedByItsLabel) {
    CMntCond dialog(record_);
    const std::vector<QWidget*> walk = testing::TabWalk(dialog);
    // Fatal because front() on an empty vector is undefined; the walk is empty when the dialog
    // does not become active or gets no focus.
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk.front(), dialog.list(ConditionList::Digits));
    EXPECT_EQ(
        testing::SpokenLabels(walk),
        QStringList({QStringLiteral("桁数"), QStringLiteral("モニタインタバル"), QStringLiteral("サンプリング回数"),
                     QStringLiteral("インタバル　ms"), QStringLiteral("モニタ中の主画面"), QStringLiteral("出力タイプ"),
                     QStringLiteral("OK"), QStringLiteral("ｷｬﾝｾﾙ")}));
    std::vector<QWidget*> stops = testing::TabStops(dialog);
    // Just the number is compared, since TabStops lists widgets in child order and not in Tab
    // order. A control that Tab skips makes the walk shorter than the stops.
    EXPECT_EQ(stops.size(), walk.size());
    // The notes under a list are read with it.
    EXPECT_TRUE(
        dialog.list(ConditionList::SampleCount)->accessibleDescription().contains(QStringLiteral("デフォルト＝２回")));
    EXPECT_TRUE(dialog.list(ConditionList::OutputKind)
                    ->accessibleDescription()
                    .contains(QStringLiteral("初回と数字変化時のみ")));
}

TEST_F(ConditionsDialogTest, EnterInTheIntervalListMovesToOk) {
    // The main Enter key and the one on the number pad have different key codes, so both are
    // tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        CMntCond dialog(record_);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QComboBox* interval = dialog.list(ConditionList::MonitorInterval);
        interval->setFocus();
        // Key presses are sent to the list directly, but moving on to OK depends on focus, so the
        // list must really have it first.
        ASSERT_TRUE(QTest::qWaitFor([interval] { return interval->hasFocus(); }, 2000));

        // One step down from the default 200 gives 300, a change that the confirmation has to
        // store.
        QTest::keyClick(interval, Qt::Key_Down);
        EXPECT_EQ(interval->currentText(), QStringLiteral("300"));
        QTest::keyClick(interval, key);
        EXPECT_TRUE(dialog.okButton()->hasFocus()) << key;
        // In this list Enter moves the focus and must not also press the default button, which
        // would close the dialog.
        EXPECT_TRUE(dialog.isVisible()) << key;

        // Enter on the OK button confirms.
        QTest::keyClick(dialog.okButton(), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << key;
        EXPECT_EQ(record_.monitorInterval, 300);
        // The first pass stored 300; without this the second would start there and one step down
        // would give 400.
        record_.monitorInterval = 200;
    }
}

TEST_F(ConditionsDialogTest, ConfirmedChoicesAreStored) {
    CMntCond dialog(record_);
    // Indexes, not values, are set here, and each stands for an entry other than the one in use at
    // the start or for the end of its list: 15 is the last interval, 10000, and 3 the sample
    // interval 400.
    dialog.list(ConditionList::Digits)->setCurrentIndex(2);
    dialog.list(ConditionList::MonitorInterval)->setCurrentIndex(15);
    dialog.list(ConditionList::SampleCount)->setCurrentIndex(8);
    dialog.list(ConditionList::SampleInterval)->setCurrentIndex(3);
    dialog.list(ConditionList::MainWindow)->setCurrentIndex(0);
    dialog.list(ConditionList::OutputKind)->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(record_.digitCount, 4);
    EXPECT_EQ(record_.monitorInterval, 10000);
    EXPECT_EQ(record_.sampleCount, 10);
    EXPECT_EQ(record_.sampleInterval, 400);
    EXPECT_EQ(record_.iconizeWhileMonitoring, 0);
    EXPECT_EQ(record_.outputKind, 1);
}

} // namespace
} // namespace zanto::monitor::ui
