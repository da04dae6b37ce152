// Zanto in a Wayland session (scripts/wayland-session.sh): the number-display window and the
// real Zanto run natively on Wayland or through Xwayland, the screen comes through the
// desktop portal, and what reaches the CSV file is checked. The portal's chooser shares the
// screen while "$XDG_RUNTIME_DIR/share-screen" exists and declines otherwise, so a refusal
// and the reuse of the stored restore token can be shown. Zanto is driven over the
// accessibility bus, which works the same on Wayland and X11.
#include "platform/screen_access_text.h"
#include "tests/support/accessibility_bus.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/zanto_programs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace zanto::testing {
namespace {

const QString kIdle = QString::fromLatin1(kIdleTitle);
const QPoint kNumberPlace(40, 40);
const QString kStart = QStringLiteral("モニタ開始 (S)");
const QString kStop = QStringLiteral("モニタ停止 (P)");
const QString kMessageCaption = QString::fromUtf8(platform::kScreenUnreadableCaption);
constexpr int kFirstReadingMs = 90000;
constexpr int kReadingMs = 45000;

QString ShareFile() {
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/share-screen");
}

// The chooser of the session's portal: shares the screen or declines, as a user would.
void ShareScreenWhenAsked(bool share) {
    QFile file(ShareFile());
    if (share) {
        file.open(QIODevice::WriteOnly);
    } else {
        file.remove();
    }
}

// Where sway put the top-left corner of the window titled `title`.
std::optional<QPoint> WindowPlace(const QString& title) {
    QProcess tree;
    tree.start(QStringLiteral("swaymsg"), {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!tree.waitForFinished(10000)) {
        return std::nullopt;
    }
    std::vector<QJsonObject> nodes{QJsonDocument::fromJson(tree.readAllStandardOutput()).object()};
    while (!nodes.empty()) {
        const QJsonObject node = nodes.back();
        nodes.pop_back();
        if (node.value(QStringLiteral("name")).toString() == title) {
            const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
            return QPoint(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt());
        }
        for (const char* children : {"nodes", "floating_nodes"}) {
            for (const QJsonValue child : node.value(QLatin1String(children)).toArray()) {
                nodes.push_back(child.toObject());
            }
        }
    }
    return std::nullopt;
}

// The end of the portal backend's log, for a failure's message.
std::string PortalLog() {
    QFile log(qEnvironmentVariable("ZANTO_WAYLAND_LOGS") + QStringLiteral("/xdpw.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll().right(3000).toStdString() : std::string();
}

// One Zanto run on the platform `qpa`, with its configuration under `configHome`.
class WaylandZanto {
public:
    WaylandZanto(AccessibilityBus& bus, const QString& qpa, const QString& configHome) : bus_(bus) {
        QProcessEnvironment environment = bus.ProgramEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), qpa);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), configHome);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
    }
    ~WaylandZanto() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    bool Start(const ProgramDir& dir) {
        process_.setWorkingDirectory(QString::fromStdString(dir.path()));
        process_.start(QString::fromStdString(dir.File("Zanto")), {});
        return process_.waitForStarted(10000) && WaitWindow(kIdle, 60000);
    }
    bool WaitWindow(const QString& name, int ms) {
        return PollUntil([&] { return bus_.WindowNames().contains(name); }, ms);
    }
    // The main window's name while monitoring ("... モニタ中 ..."); empty when not monitoring.
    QString MonitoringTitle() {
        for (const QString& name : bus_.WindowNames()) {
            if (name.contains(QStringLiteral("モニタ中"))) {
                return name;
            }
        }
        return {};
    }
    bool WaitMonitoring(int ms) {
        return PollUntil([&] { return !MonitoringTitle().isEmpty(); }, ms);
    }
    bool Press(const QString& window, const QString& button) {
        return PollUntil([&] { return bus_.Press(window, button); }, 20000);
    }
    // Stops monitoring from the tool bar, then closes the window as its close box does.
    void StopAndClose() {
        // The title follows the readings: look it up for each try.
        ASSERT_TRUE(PollUntil([&] { return bus_.Press(MonitoringTitle(), kStop); }, 20000));
        ASSERT_TRUE(WaitWindow(kIdle, 30000));
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("swaymsg"), {QStringLiteral("[pid=%1] kill").arg(process_.processId())}),
            0);
        EXPECT_TRUE(process_.waitForFinished(30000));
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process_.exitCode(), 0) << Output().toStdString();
    }
    QString Output() { return QString::fromLocal8Bit(process_.readAll()); }

private:
    AccessibilityBus& bus_;
    QProcess process_;
};

// One case's desktop side: the session bus, a program directory, a configuration home and
// the number window, for programs on the platform `qpa` ("wayland" or "xcb").
class WaylandDesktop {
protected:
    void Prepare(const char* qpa) {
        ASSERT_NE(std::getenv("WAYLAND_DISPLAY"), nullptr) << "run under scripts/wayland-session.sh";
        qpa_ = QString::fromLatin1(qpa);
        qputenv("QT_QPA_PLATFORM", qpa);
        // The test's own application (made once, on the first case's platform): the helpers
        // it shares with the X11 end-to-end tests wait in its event loop.
        TestApp();
        ASSERT_TRUE(bus.UseSessionBus());
        ASSERT_TRUE(dir.ok());
        ASSERT_TRUE(config.isValid());
        ShareScreenWhenAsked(true);
    }

    const QString& Qpa() const { return qpa_; }

    // Shows `number` and writes settings whose zone is its digits on the screen. sway places
    // the window (see scripts/wayland-desktop.sh); a native Wayland client does not know
    // where, so its digits come in window coordinates.
    void ShowNumberUnderTheZone(const QString& number) {
        ASSERT_TRUE(display.Start(kNumberPlace, number));
        const std::optional<QPoint> place = WindowPlace(QStringLiteral("number-display"));
        ASSERT_TRUE(place);
        ASSERT_EQ(*place, kNumberPlace);
        ASSERT_TRUE(dir.WriteSettings(dir.Settings(monitor::kOutputCsv, NumberOnScreen())));
    }
    QRect NumberOnScreen() const {
        return qpa_ == QLatin1String("wayland") ? display.digits().translated(kNumberPlace) : display.digits();
    }
    QString StoredToken() const {
        return QSettings(config.filePath(QStringLiteral("zanto/zanto.conf")), QSettings::IniFormat)
            .value(QStringLiteral("screencast/restoreToken"))
            .toString();
    }

    AccessibilityBus bus;
    ProgramDir dir;
    QTemporaryDir config;
    NumberDisplay display;

private:
    QString qpa_;
};

class WaylandEndToEnd : public ::testing::TestWithParam<const char*>, protected WaylandDesktop {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare(GetParam())); }
    void TearDown() override { ShareScreenWhenAsked(true); }
};

TEST_P(WaylandEndToEnd, NumbersReachTheCsvFileAndASecondStartReusesTheRestoreToken) {
    ASSERT_NO_FATAL_FAILURE(ShowNumberUnderTheZone(QStringLiteral("1089")));
    {
        WaylandZanto zanto(bus, Qpa(), config.path());
        ASSERT_TRUE(zanto.Start(dir)) << zanto.Output().toStdString();
        // Nothing is asked at start: the token comes with the first run.
        EXPECT_TRUE(StoredToken().isEmpty());
        ASSERT_TRUE(zanto.Press(kIdle, kStart)) << bus.TextsInWindow(kIdle).join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(zanto.WaitMonitoring(30000)) << zanto.Output().toStdString();
        ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 1089; }, kFirstReadingMs))
            << dir.CsvText().toStdString() << zanto.Output().toStdString();
        ASSERT_TRUE(display.Show(QStringLiteral("2760")));
        const qint64 changed = display.paintedAt();
        ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 2760; }, kReadingMs)) << dir.CsvText().toStdString();
        std::printf("%s: number change on screen to CSV line: %lld ms\n", GetParam(),
                    static_cast<long long>(Now() - changed));
        ASSERT_NO_FATAL_FAILURE(zanto.StopAndClose());
    }
    const QString firstToken = StoredToken();
    ASSERT_FALSE(firstToken.isEmpty());

    // The chooser now declines: only the stored token can give the screen.
    ShareScreenWhenAsked(false);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(dir.File("RsltZanto.csv"))));
    WaylandZanto again(bus, Qpa(), config.path());
    ASSERT_TRUE(again.Start(dir)) << again.Output().toStdString();
    ASSERT_TRUE(again.Press(kIdle, kStart));
    ASSERT_TRUE(again.WaitMonitoring(30000))
        << again.Output().toStdString() << bus.TextsInWindow(kMessageCaption).join(QLatin1Char('|')).toStdString()
        << PortalLog();
    ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 2760; }, kFirstReadingMs))
        << dir.CsvText().toStdString() << again.Output().toStdString();
    ASSERT_NO_FATAL_FAILURE(again.StopAndClose());
    EXPECT_FALSE(StoredToken().isEmpty());
}

TEST_P(WaylandEndToEnd, ARefusedShareIsExplainedAndMonitoringDoesNotStart) {
    ASSERT_NO_FATAL_FAILURE(ShowNumberUnderTheZone(QStringLiteral("1089")));
    ShareScreenWhenAsked(false);
    WaylandZanto zanto(bus, Qpa(), config.path());
    ASSERT_TRUE(zanto.Start(dir)) << zanto.Output().toStdString();
    ASSERT_TRUE(zanto.Press(kIdle, kStart));
    const QString firstLine = QString::fromUtf8(platform::kScreenShareRefusedText).section(QLatin1Char('\n'), 0, 0);
    ASSERT_TRUE(PollUntil(
        [&] { return bus.TextsInWindow(kMessageCaption).join(QLatin1Char('\n')).contains(firstLine); }, 30000))
        << bus.TextsInWindow(kMessageCaption).join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(zanto.Press(kMessageCaption, QStringLiteral("OK")));
    EXPECT_FALSE(zanto.WaitMonitoring(3000));
    EXPECT_EQ(dir.NewestCsvValue(), -1);
    EXPECT_TRUE(StoredToken().isEmpty());
}

// The pick as a user makes it: the menu, the gesture on the frozen frame, the clip viewer's
// zone OK with start. xdotool reaches X11 programs only, so Zanto runs through Xwayland here.
class WaylandPick : public ::testing::Test, protected WaylandDesktop {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare("xcb")); }
};

TEST_F(WaylandPick, AZonePickedOnTheFrozenFrameIsMonitored) {
    ASSERT_NO_FATAL_FAILURE(ShowNumberUnderTheZone(QStringLiteral("1089")));
    ASSERT_TRUE(dir.WriteSettings(dir.Settings(monitor::kOutputCsv, QRect(600, 600, 40, 20))));
    WaylandZanto zanto(bus, Qpa(), config.path());
    ASSERT_TRUE(zanto.Start(dir)) << zanto.Output().toStdString();

    const QPoint start = NumberOnScreen().topLeft();
    const QPoint end = NumberOnScreen().bottomRight();
    ASSERT_TRUE(zanto.Press(kIdle, QStringLiteral("ゾーン始点指定(B)")));
    ASSERT_TRUE(zanto.WaitWindow(QStringLiteral("ゾーン始点指定"), 30000))
        << bus.WindowNames().join(QLatin1Char('|')).toStdString();
    Settle(500);
    const std::vector<QStringList> gesture = {
        {"mousemove", QString::number(start.x() + 30), QString::number(start.y() + 20)},
        {"mousedown", "1"},
        {"mousemove", QString::number(start.x()), QString::number(start.y())},
        {"keydown", "ctrl"},
        {"keyup", "ctrl"},
        {"mousemove", QString::number(end.x()), QString::number(end.y())},
        {"mouseup", "1"},
    };
    for (const QStringList& step : gesture) {
        ASSERT_TRUE(Xdotool(step)) << step.join(' ').toStdString();
        Settle(150);
    }
    const QString viewer = QStringLiteral("モニタゾーン設定（クリップ画像Viewer 1倍表示）");
    ASSERT_TRUE(zanto.WaitWindow(viewer, 30000)) << bus.WindowNames().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(zanto.Press(viewer, QStringLiteral("ゾーンOK→自動クローズ→モニタ開始(M)")))
        << bus.TextsInWindow(viewer).join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 1089; }, kFirstReadingMs))
        << dir.CsvText().toStdString() << zanto.Output().toStdString();
    monitor::SetteiData stored{};
    ASSERT_TRUE(dir.ReadSettings(&stored));
    EXPECT_EQ(QRect(QPoint(stored.zoneLeft, stored.zoneTop), QPoint(stored.zoneRight, stored.zoneBottom)),
              QRect(start, end));
    ASSERT_NO_FATAL_FAILURE(zanto.StopAndClose());
}

// Run in a desktop of its own (see CMakeLists.txt): the portal's backend does not come back.
class WaylandSharingEnds : public ::testing::Test, protected WaylandDesktop {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare("wayland")); }
};

TEST_F(WaylandSharingEnds, TheUserIsToldAndMonitoringStops) {
    ASSERT_NO_FATAL_FAILURE(ShowNumberUnderTheZone(QStringLiteral("1089")));
    WaylandZanto zanto(bus, Qpa(), config.path());
    ASSERT_TRUE(zanto.Start(dir)) << zanto.Output().toStdString();
    ASSERT_TRUE(zanto.Press(kIdle, kStart));
    ASSERT_TRUE(PollUntil([&] { return dir.NewestCsvValue() == 1089; }, kFirstReadingMs))
        << dir.CsvText().toStdString() << zanto.Output().toStdString();

    QFile pidFile(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/portal-backend.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const qint64 backend = pidFile.readAll().trimmed().toLongLong();
    ASSERT_GT(backend, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(backend), SIGTERM), 0);

    const QString firstLine = QString::fromUtf8(platform::kScreenShareEndedText).section(QLatin1Char('\n'), 0, 0);
    ASSERT_TRUE(PollUntil(
        [&] { return bus.TextsInWindow(kMessageCaption).join(QLatin1Char('\n')).contains(firstLine); }, 30000))
        << bus.TextsInWindow(kMessageCaption).join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(zanto.Press(kMessageCaption, QStringLiteral("OK")));
    EXPECT_TRUE(zanto.WaitWindow(kIdle, 30000)) << "monitoring stopped";
}

INSTANTIATE_TEST_SUITE_P(NativeAndXwayland, WaylandEndToEnd, ::testing::Values("wayland", "xcb"));

} // namespace
} // namespace zanto::testing
