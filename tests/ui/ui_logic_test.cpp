// The window rules that need no screen: title forms, placement, command enabling, the
// conditions lists, the main view's map and texts, and the help page.
#include "monitor/ui/command_enabling.h"
#include "monitor/ui/frame_placement.h"
#include "monitor/ui/frame_title.h"
#include "monitor/ui/help_page.h"
#include "monitor/ui/mnt_cond_lists.h"
#include "monitor/ui/no_srch_accessible.h"
#include "monitor/ui/no_srch_scene.h"

#include <climits>
#include <gtest/gtest.h>

namespace zanto::monitor::ui {
namespace {

TEST(FrameTitle, ThreeForms) {
    TitleState state;
    EXPECT_EQ(FormatTitle(state, false, false), QStringLiteral("Zanto? V11.80 Ostrel"));
    // With no heartbeat yet the mark is a blank, the phase 0, and no value is shown.
    EXPECT_EQ(FormatTitle(state, true, false), QStringLiteral(" 0 モニタ中(Zanto?)"));

    // One int carries three values: the mark in the low four bits, the phase in the next four, the
    // reading from 256 up. Here 1 + 32 + 40192 = 40225 comes back as the star, the 2 and the 157
    // of the title.
    ApplyHeartbeat(state, 1 + 16 * 2 + 256 * 157);
    EXPECT_EQ(FormatTitle(state, true, false), QStringLiteral("*2 モニタ中 157(Zanto?)"));
    EXPECT_EQ(FormatTitle(state, false, true), QStringLiteral("*2 モニタ中 157(Zanto?)"));
    // Idle again: the heartbeat's values stay but the idle form is shown.
    EXPECT_EQ(FormatTitle(state, false, false), QStringLiteral("Zanto? V11.80 Ostrel"));

    // An error outranks both other forms, so the monitoring flag no longer matters to the title.
    state.errorShown = 1;
    EXPECT_EQ(FormatTitle(state, true, false), QStringLiteral("エラー(Zanto？)"));
    EXPECT_EQ(FormatTitle(state, false, false), QStringLiteral("エラー(Zanto？)"));
}

TEST(FrameTitle, HeartbeatDecodesNegativeValueAndPhase) {
    TitleState state;
    // The sum is 16 - 256 = -240. A plain division by 256 would round that to 0, so the decoding
    // has to round downwards to get -1 back, and still find 1 in the phase bits.
    ApplyHeartbeat(state, 0 + 16 * 1 + 256 * -1);
    EXPECT_EQ(state.activityMark, 0);
    EXPECT_EQ(state.phase, 1);
    EXPECT_EQ(state.titleValue, -1);
    // A negative reading is left out of the title, while the 0 below is a real reading and is
    // shown.
    EXPECT_EQ(FormatTitle(state, true, false), QStringLiteral(" 1 モニタ中(Zanto?)"));

    ApplyHeartbeat(state, 1 + 16 * 1 + 256 * 0);
    EXPECT_EQ(state.titleValue, 0);
    EXPECT_EQ(FormatTitle(state, true, false), QStringLiteral("*1 モニタ中 0(Zanto?)"));
}

TEST(FramePlacement, StartGeometry) {
    // The default size expected below, 256 x 228, equals 32 of these widths by 12 of these
    // heights, so other metrics here would need other expected rectangles.
    const LayoutMetrics metrics{8, 19}; // A12 = 8, L12 = 19
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        StoredWindow stored;
        QRect expected;
    };
    // Size and position are judged apart. A size that is zero, negative or above half the screen
    // (640 x 512 here) gives way to the default but keeps the stored position; a position off the
    // screen is centred but keeps the stored size, as in (1280 - 400) / 2 = 440 and (1024 - 300) /
    // 2 = 362. The INT_MIN and INT_MAX rows demand that the checks hold at the ends of the int
    // range.
    const Case cases[] = {
        {"first start: default size, centred", {0, 0, 0, 0}, {(1280 - 256) / 2, (1024 - 228) / 2, 256, 228}},
        {"stored rectangle", {100, 50, 400, 300}, {100, 50, 400, 300}},
        {"half the screen is still allowed", {10, 10, 640, 512}, {10, 10, 640, 512}},
        {"too wide: default size, stored position", {100, 50, 641, 300}, {100, 50, 256, 228}},
        {"too high: default size", {100, 50, 400, 513}, {100, 50, 256, 228}},
        {"one zero dimension: default size", {100, 50, 400, 0}, {100, 50, 256, 228}},
        {"negative size: default size", {100, 50, -400, 300}, {100, 50, 256, 228}},
        {"damaged size: default size", {100, 50, INT_MIN, INT_MIN}, {100, 50, 256, 228}},
        {"damaged position: centred", {INT_MAX, INT_MAX, 400, 300}, {440, 362, 400, 300}},
        {"left 0 with top 100 is used", {0, 100, 400, 300}, {0, 100, 400, 300}},
        {"negative position: centred", {-32000, -32000, 160, 28}, {(1280 - 160) / 2, (1024 - 28) / 2, 160, 28}},
        {"left beyond the screen: centred", {1280, 10, 400, 300}, {440, 362, 400, 300}},
        {"top beyond the screen: centred", {10, 1024, 400, 300}, {440, 362, 400, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartGeometry(c.stored, screen, metrics), c.expected) << c.what;
    }
    // A primary screen to the right of another one: positions are the desktop's.
    const QRect right(1920, 0, 1280, 1024);
    // This screen covers x from 1920 to 3199, so 100 lies left of it and 3200 is the first column
    // past it. Centring adds the screen's own left edge: 1920 + 440 = 2360.
    const Case onTheRight[] = {
        {"first start: centred on that screen", {0, 0, 0, 0}, {1920 + (1280 - 256) / 2, (1024 - 228) / 2, 256, 228}},
        {"stored on it", {2000, 50, 400, 300}, {2000, 50, 400, 300}},
        {"left of it: centred", {100, 50, 400, 300}, {1920 + 440, 362, 400, 300}},
        {"beyond its right edge: centred", {1920 + 1280, 50, 400, 300}, {1920 + 440, 362, 400, 300}},
    };
    for (const Case& c : onTheRight) {
        EXPECT_EQ(StartGeometry(c.stored, right, metrics), c.expected) << c.what;
    }
}

TEST(FramePlacement, HelpViewLiesBehindTheMainView) {
    // The two frames have the same width, 372. The help view starts 24 pixels further right, three
    // character widths, and one line height further down.
    const ChildPlacement placement = PlaceChildFrames(QSize(400, 300), 4, {8, 19});
    EXPECT_EQ(placement.mainView, QRect(0, 0, 400 - 24 - 4, 300));
    EXPECT_EQ(placement.helpView, QRect(24, 19, 400 - 4 - 24, 300 - 19));
    // Only the right and bottom edges of the help view show.
    EXPECT_GT(placement.helpView.right(), placement.mainView.right());
    // Both frames end on row 299 (0 + 300 - 1 and 19 + 281 - 1), so the strict comparison holds
    // through the one taken off.
    EXPECT_GT(placement.helpView.bottom(), placement.mainView.bottom() - 1);
}

TEST(CommandEnabling, FollowsMonitorStateAndZOrder) {
    // The first flag is monitoring, the second testing. Idle commands need both to be off; the
    // stop command looks for monitoring, so it stays disabled during a test.
    const MonitorFlags idle{false, false};
    const MonitorFlags monitoring{true, false};
    const MonitorFlags testing{false, true};
    EXPECT_TRUE(IdleCommandEnabled(idle));
    EXPECT_FALSE(IdleCommandEnabled(monitoring));
    EXPECT_FALSE(IdleCommandEnabled(testing));
    EXPECT_FALSE(StopCommandEnabled(idle));
    EXPECT_TRUE(StopCommandEnabled(monitoring));
    EXPECT_FALSE(StopCommandEnabled(testing));

    EXPECT_FALSE(TopmostCommandEnabled(1));
    EXPECT_TRUE(NormalOrderCommandEnabled(1));
    // Just the value 1 counts as topmost. Anything else is normal order, so for each value tried
    // one of the two commands is enabled and the other is not.
    for (int other : {0, 2, -1}) {
        EXPECT_TRUE(TopmostCommandEnabled(other)) << other;
        EXPECT_FALSE(NormalOrderCommandEnabled(other)) << other;
    }
}

TEST(ConditionLists, EntriesInTheirFixedOrder) {
    // The blank before the number belongs to the entry text, even in " 10" below; a comparison
    // with "2" would fail.
    EXPECT_EQ(ListTexts(ConditionList::Digits), QStringList({" 2", " 3", " 4"}));
    EXPECT_EQ(ListTexts(ConditionList::MonitorInterval),
              QStringList({"200", "300", "400", "500", "750", "1000", "1500", "2000", "3000", "4000", "5000", "6000",
                           "7000", "8000", "9000", "10000"}));
    EXPECT_EQ(ListTexts(ConditionList::SampleCount),
              QStringList({" 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " 10"}));
    EXPECT_EQ(ListTexts(ConditionList::SampleInterval),
              QStringList({"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"}));
    EXPECT_EQ(ListTexts(ConditionList::MainWindow), QStringList({"ノーマル", "アイコン化"}));
    EXPECT_EQ(ListTexts(ConditionList::OutputKind), QStringList({"音声出力", "CSV DF出力", "共有メモリ書込み"}));
    // An index picked among the texts is used to look up the values, so the two lists must be
    // equally long.
    for (ConditionList list : kConditionLists) {
        EXPECT_EQ(ListTexts(list).size(), static_cast<qsizetype>(ListValues(list).size()));
    }
}

TEST(ConditionLists, SelectionOfMatchedAndUnmatchedValues) {
    struct Case {
        ConditionList list;
        int value;
        int index;
    };
    // A value that is not in its list selects that list's own default, not the nearest entry: an
    // interval of 250 gives index 3, which is 500, though 200 and 300 are closer. The defaults
    // differ by list: 3 digits, 2 samples, a sample interval of 100, the iconised main window, and
    // voice output.
    const Case cases[] = {
        {ConditionList::Digits, 2, 0},
        {ConditionList::Digits, 4, 2},
        {ConditionList::Digits, 7, 1},
        {ConditionList::MonitorInterval, 200, 0},
        {ConditionList::MonitorInterval, 10000, 15},
        {ConditionList::MonitorInterval, 250, 3},
        {ConditionList::MonitorInterval, 100, 3},
        {ConditionList::SampleCount, 3, 1},
        {ConditionList::SampleCount, 15, 0},
        {ConditionList::SampleCount, 1, 0},
        {ConditionList::SampleInterval, 1000, 9},
        {ConditionList::SampleInterval, 50, 0},
        {ConditionList::MainWindow, 0, 0},
        {ConditionList::MainWindow, 1, 1},
        {ConditionList::MainWindow, -1, 1},
        {ConditionList::MainWindow, 5, 1},
        {ConditionList::OutputKind, 2, 2},
        {ConditionList::OutputKind, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectedIndex(c.list, c.value), c.index)
            << "list " << static_cast<int>(c.list) << " value " << c.value;
    }
}

TEST(ConditionLists, StoringWritesTheEntryValueIntoItsField) {
    SetteiData record{};
    // The second argument is the entry's index, not its value: index 4 of the intervals 200, 300,
    // 400, 500, 750 stores 750.
    StoreSelection(ConditionList::Digits, 2, record);
    StoreSelection(ConditionList::MonitorInterval, 4, record);
    StoreSelection(ConditionList::SampleCount, 8, record);
    StoreSelection(ConditionList::SampleInterval, 9, record);
    StoreSelection(ConditionList::MainWindow, 0, record);
    StoreSelection(ConditionList::OutputKind, 1, record);
    EXPECT_EQ(record.digitCount, 4);
    EXPECT_EQ(record.monitorInterval, 750);
    EXPECT_EQ(record.sampleCount, 10);
    EXPECT_EQ(record.sampleInterval, 1000);
    EXPECT_EQ(record.iconizeWhileMonitoring, 0);
    EXPECT_EQ(record.outputKind, 1);
    // Reading back, selecting and looking up must return the stored value. The round trip breaks
    // if a list is stored in one field and read from another.
    for (ConditionList list : kConditionLists) {
        EXPECT_EQ(SettingValue(list, record),
                  ListValues(list)[static_cast<std::size_t>(SelectedIndex(list, SettingValue(list, record)))]);
    }
}

TEST(NoSrchScene, CaptionFollowsTheFlags) {
    EXPECT_EQ(NoSrchCaption(false, false), QStringLiteral("指示待ち中"));
    EXPECT_EQ(NoSrchCaption(true, false), QStringLiteral("モニタ中"));
    EXPECT_EQ(NoSrchCaption(false, true), QStringLiteral("モニタテスト中"));
    // With both flags set the test's caption wins.
    EXPECT_EQ(NoSrchCaption(true, true), QStringLiteral("モニタテスト中"));
}

TEST(NoSrchScene, MapsTheDesktopMonitorsAndZone) {
    const ViewFontMetrics font{6, 12};
    // Client 424 x 366: available 400 x 300 above the reader and watch lines; the desktop
    // 1600 x 1200 at scale 0.25.
    NoSrchState state;
    // A QRect made from two points includes both, so right() is 500 and bottom() is 400, the
    // numbers mapped below.
    state.zone = QRect(QPoint(200, 200), QPoint(500, 400));
    const std::vector<QRect> monitors = {QRect(0, 0, 800, 1200), QRect(800, 0, 800, 1200)};
    const NoSrchScene scene = BuildNoSrchScene(QSize(424, 366), font, QRect(0, 0, 1600, 1200), monitors, state);

    ASSERT_EQ(scene.monitors.size(), 2u);
    EXPECT_EQ(scene.monitors[0].left, 12);
    EXPECT_EQ(scene.monitors[0].top, 15);          // below the first line of text
    // The last column is mapped, not the width: 799 * 0.25 = 199.75 becomes 199. The first monitor
    // thus ends at 211 and the second starts at 212, with neither gap nor overlap.
    EXPECT_EQ(scene.monitors[0].right, 12 + 199);  // (800 - 1) * 0.25 truncated
    EXPECT_EQ(scene.monitors[0].bottom, 15 + 299); // (1200 - 1) * 0.25 truncated
    EXPECT_EQ(scene.monitors[1].left, 12 + 200);
    EXPECT_TRUE(scene.hasMonitors);
    EXPECT_EQ(scene.firstMonitorOutline.left, scene.monitors[0].left);
    EXPECT_EQ(scene.firstMonitorOutline.right, scene.monitors[0].right);

    // The zone: one pixel higher and lower than mapped.
    EXPECT_EQ(scene.zone.left, 12 + 50);
    // 200 maps to 50 and 400 to 100, so the zone spans rows 64 to 116 after its extra pixel at
    // both ends. The left and right edges are not widened here.
    EXPECT_EQ(scene.zone.top, 15 + 50 - 1);
    EXPECT_EQ(scene.zone.right, 12 + 125);
    EXPECT_EQ(scene.zone.bottom, 15 + 100 + 1);
}

TEST(NoSrchScene, NegativeVirtualDesktopAndNarrowZone) {
    const ViewFontMetrics font{6, 12};
    NoSrchState state;
    // Positions count from the desktop's left edge: (-1000 + 1600) * 0.125 = 75, and (-995 + 1600)
    // * 0.125 = 75.625 is cut to 75. Both edges fall on one column, so the zone is widened by a
    // pixel each way, to 86 and 88.
    state.zone = QRect(QPoint(-1000, 0), QPoint(-995, 10)); // maps to less than 2 pixels wide
    const NoSrchScene scene = BuildNoSrchScene(QSize(424, 342), font, QRect(-1600, 0, 3200, 1200),
                                               {QRect(0, 0, 1600, 1200), QRect(-1600, 0, 1600, 1200)}, state);
    // Scale min(300 / 1200, 400 / 3200) = 0.125; x = -1600 maps to the left margin.
    EXPECT_EQ(scene.monitors[1].left, 12);
    // The scene keeps the order in which the monitors were given, so index 0 is the right-hand one
    // here.
    EXPECT_EQ(scene.monitors[0].left, 12 + 200);
    EXPECT_EQ(scene.zone.left, 12 + 75 - 1);
    EXPECT_EQ(scene.zone.right, 12 + 75 + 1);
}

TEST(NoSrchScene, TextsAndColoursFollowTheState) {
    const ViewFontMetrics font{6, 12};
    NoSrchState state;
    state.digitCount = 3;
    state.wavDir = QStringLiteral("/home/u/声");
    state.outputKind = 0;
    state.wavReady = 1;
    state.readerText = QStringLiteral("読取り: 内蔵");
    NoSrchScene scene = BuildNoSrchScene(QSize(424, 342), font, QRect(0, 0, 800, 600), {}, state);
    EXPECT_FALSE(scene.hasMonitors);
    EXPECT_EQ(scene.background, QColor(128, 192, 192));
    // Evaluated from the left: 12 * 9 / 4 = 27, hence 315. The path's own text goes 12 lower; the
    // reader's line lies 24 above, leaving room for the watch line between them.
    const int pathLine = 342 - 12 * 9 / 4;
    // Texts are compared by index, so their order in the scene counts as well as their content.
    // The reader's line is the one with a width limit, 424 - 9 = 415.
    const std::vector<SceneText> expected = {
        {{3, 3}, QStringLiteral("3桁ﾓﾆﾀ"), QColor(128, 0, 128)},
        {{6, pathLine}, QStringLiteral("[ Wav DF Path ]"), QColor(128, 128, 128)},
        {{6, pathLine + 12}, QStringLiteral("/home/u/声"), QColor(64, 64, 64)},
        {{114, pathLine}, QStringLiteral("Wav DF OK"), QColor(0, 128, 64)},
        {{114, 3}, QStringLiteral("出力=音声"), QColor(0, 128, 64)},
        {{6, pathLine - 24}, QStringLiteral("読取り: 内蔵"), QColor(0, 0, 0), 424 - 9},
    };
    // Fatal, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(scene.texts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scene.texts[i].topLeft, expected[i].topLeft) << i;
        EXPECT_EQ(scene.texts[i].text, expected[i].text) << i;
        EXPECT_EQ(scene.texts[i].colour, expected[i].colour) << i;
        EXPECT_EQ(scene.texts[i].maxWidth, expected[i].maxWidth) << i;
    }

    // Voice output with missing files says so; the other outputs do not speak of WAV files.
    // While monitoring, the watch line comes under the reader's.
    state.wavReady = 0;
    // The error count alone decides the red background checked for each output kind below. The
    // missing WAV files change the colour of the voice output's text, not the background.
    state.companionErrorCount = 1;
    state.watchText = QStringLiteral("最後: 25 (3 秒前)");
    const struct {
        int kind;
        QString output;
        bool wavState;
        QColor colour;
    } cases[] = {
        {0, QStringLiteral("出力=音声"), true, QColor(128, 0, 128)},
        {1, QStringLiteral("出力=DF"), false, QColor(0, 128, 64)},
        {2, QStringLiteral("出力=共有メモリ"), false, QColor(0, 128, 64)},
        {7, QStringLiteral("出力=共有メモリ"), false, QColor(0, 128, 64)},
    };
    // Kind 7 is no known output and is shown as shared memory, like 2.
    for (const auto& [kind, output, wavState, colour] : cases) {
        state.outputKind = kind;
        scene = BuildNoSrchScene(QSize(424, 342), font, QRect(0, 0, 800, 600), {}, state);
        EXPECT_EQ(scene.background, QColor(192, 0, 0));
        QStringList texts;
        for (const SceneText& text : scene.texts) {
            texts << text.text;
            if (text.text == output) {
                EXPECT_EQ(text.colour, colour) << kind;
            }
        }
        EXPECT_EQ(texts.contains(QStringLiteral("Wav DF 不足")), wavState) << kind;
        EXPECT_TRUE(texts.contains(output)) << kind;
        // The watch text is added last, so back() finds it whatever the number of texts the output
        // kind brings.
        ASSERT_EQ(scene.texts.back().text, state.watchText);
        EXPECT_EQ(scene.texts.back().topLeft, QPoint(6, pathLine - 12));
    }
}

TEST(HelpPage, SectionsFollowTheScrollPosition) {
    const ViewFontMetrics font{6, 20}; // pitch 22
    const ProgramPaths paths{"/usr/bin", "/h/.config/zanto/SetteiZT.bin", "/h/.local/share/zanto/RsltZanto.csv",
                             "/h/.local/share/zanto/voice", "/h/.local/share/zanto"};
    // Lines lie 20 + 2 = 22 pixels apart, the first one pitch down. A heading stands two pitches
    // below the text before it, and its own text starts two pitches below it.
    std::vector<SceneText> texts = HelpPageTexts(font, QPoint(0, 0), paths);
    ASSERT_EQ(texts.size(), 24u);
    EXPECT_EQ(texts[0].text, QStringLiteral("■はじめに"));
    EXPECT_EQ(texts[0].topLeft, QPoint(6, 22));
    EXPECT_EQ(texts[0].colour, QColor(0, 0, 0));
    EXPECT_EQ(texts[1].topLeft, QPoint(6, 44));
    EXPECT_EQ(texts[1].colour, QColor(0, 64, 255));
    EXPECT_EQ(texts[3].text, QStringLiteral("ください"));
    EXPECT_EQ(texts[3].topLeft.y(), 88);
    EXPECT_EQ(texts[4].text, QStringLiteral("■プログラムの概要"));
    EXPECT_EQ(texts[4].topLeft.y(), 88 + 2 * 22);
    EXPECT_EQ(texts[5].text, QStringLiteral("このソフトは、画面に表示された画像の中に"));
    EXPECT_EQ(texts[5].topLeft.y(), 88 + 4 * 22);
    EXPECT_EQ(texts[5].colour, QColor(0, 64, 245));
    // An empty line is still an entry of its own, so it counts in the indexes that follow.
    EXPECT_EQ(texts[10].text, QString());
    EXPECT_EQ(texts[11].text, QStringLiteral("■ファイルの場所"));
    EXPECT_EQ(texts[11].topLeft.y(), texts[10].topLeft.y() + 2 * 22);
    const QString fileLines[] = {QStringLiteral("設定ファイル"),          QString::fromStdString(paths.settingsPath),
                                 QStringLiteral("結果データファイル"),    QString::fromStdString(paths.csvPath),
                                 QStringLiteral("WAV ファイル (初期値)"), QString::fromStdString(paths.wavDir)};
    // The first path line skips the blank one under the heading, hence i + 2: offsets run from 44
    // to 7 * 22 = 154.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(texts[12 + i].text, fileLines[i]);
        EXPECT_EQ(texts[12 + i].topLeft.y(), texts[11].topLeft.y() + (i + 2) * 22);
    }
    EXPECT_EQ(texts[18].text, QStringLiteral("■キーボードでの操作"));
    EXPECT_EQ(texts[18].topLeft.y(), texts[17].topLeft.y() + 2 * 22);

    texts = HelpPageTexts(font, QPoint(3, 2));
    EXPECT_EQ(texts[0].topLeft, QPoint(6 * -2, 22 * -1));
}

TEST(ViewAccessibleText, NameTellsTheStateAndTheLastReadingDescriptionTheTextsInReadingOrder) {
    NoSrchState state;
    // A reading passed while idle is left out of the name; it is told just during monitoring.
    EXPECT_EQ(ViewAccessibleName(state, 4002), QStringLiteral("指示待ち中"));
    state.monitoring = true;
    EXPECT_EQ(ViewAccessibleName(state, std::nullopt), QStringLiteral("モニタ中"));
    EXPECT_EQ(ViewAccessibleName(state, 4002), QStringLiteral("モニタ中 4002"));

    NoSrchScene scene;
    // The description sorts by row, then by column, so (5, 40) comes before (90, 40) although it
    // was added later. The empty text at row 280 adds no blank line.
    scene.texts = {{{90, 40}, QStringLiteral("出力=DF"), Qt::black},
                   {{5, 300}, QStringLiteral("[ Wav DF Path ]"), Qt::black},
                   {{5, 40}, QStringLiteral("4桁ﾓﾆﾀ"), Qt::black},
                   {{5, 280}, QString(), Qt::black},
                   {{5, 260}, QStringLiteral("読取り: 内蔵"), Qt::black}};
    EXPECT_EQ(ViewAccessibleDescription(scene), QStringLiteral("4桁ﾓﾆﾀ\n出力=DF\n読取り: 内蔵\n[ Wav DF Path ]"));
}

} // namespace
} // namespace zanto::monitor::ui
