/*
 * Runs the built programs for end-to-end tests: a folder with copies of them and their settings, a
 * number display to be read from the screen, and the main program itself. The usual path is to
 * fill a ProgramDir, write its settings, start a NumberDisplay and a ZantoRun, and then read
 * window titles or the CSV file. Both process classes talk to their child through a QProcess and
 * wait by polling with a time limit, so a stuck program ends in a failed result. Their destructors
 * end a child that still runs.
 */
#include "tests/support/zanto_programs.h"

#include "monitor/settings_file.h"
#include "speech/companion_control.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zanto::testing {

namespace fs = std::filesystem;

// Milliseconds since the first call in this process; one clock for all callers, so their times can
// be subtracted from each other.
qint64 Now() {
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

namespace {

// The build's programs, or a copy of them named by ZANTO_PROGRAMS_DIR (a test run as another
// user who cannot read the build tree).
QString ProgramPath(const char* name) {
    const QString copies = qEnvironmentVariable("ZANTO_PROGRAMS_DIR");
    return (copies.isEmpty() ? QStringLiteral(ZANTO_BIN_DIR) : copies) + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

// Each early return leaves before ok_ is set, so it becomes true only when the copying went
// through.
ProgramDir::ProgramDir() {
    if (!dir_.isValid()) {
        return;
    }
    std::error_code error;
    for (const char* program : {"Zanto", "ZantoCall"}) {
        fs::copy_file(fs::path(ProgramPath(program).toStdString()), fs::path(File(program)), error);
        if (error) {
            return;
        }
    }
    // The built-in reader's weights lie beside the programs, as installed.
    const fs::path weights(ProgramPath("zanto-reader.weights").toStdString());
    // Missing weights are accepted; only a copy that fails counts as an error.
    if (fs::exists(weights, error)) {
        fs::copy_file(weights, fs::path(File("zanto-reader.weights")), error);
        if (error) {
            return;
        }
    }
    ok_ = true;
}

monitor::SetteiData ProgramDir::Settings(std::int32_t outputKind, const QRect& zone) const {
    return TestSettings(outputKind, zone, path());
}

// Starts from the program's defaults and then fixes what a test depends on, such as the window's
// place and the digit count.
monitor::SetteiData TestSettings(std::int32_t outputKind, const QRect& zone, const std::string& directories) {
    monitor::SetteiData settings{};
    monitor::SetDefaultSettings(settings);
    settings.mainLeft = kMainWindowPlace.x();
    settings.mainTop = kMainWindowPlace.y();
    settings.mainWidth = kMainWindowPlace.width();
    settings.mainHeight = kMainWindowPlace.height();
    settings.topmost = 0;
    settings.iconizeWhileMonitoring = 0;
    settings.digitCount = 4;
    settings.outputKind = outputKind;
    settings.zoneLeft = zone.left();
    settings.zoneTop = zone.top();
    // QRect's right() and bottom() name the last pixel inside: a zone at left 10 with width 100
    // stores 109, not 110.
    settings.zoneRight = zone.right();
    settings.zoneBottom = zone.bottom();
    monitor::StorePathField(settings.wavDir, directories);
    monitor::StorePathField(settings.dataFileDir, directories);
    return settings;
}

bool ProgramDir::WriteSettings(const monitor::SetteiData& settings) const {
    return monitor::WriteSettings(settings, File("SetteiZT.bin"));
}

bool ProgramDir::ReadSettings(monitor::SetteiData* settings) const {
    return monitor::ReadSettings(*settings, File("SetteiZT.bin"));
}

QString ProgramDir::CsvText() const {
    return CsvFileText(File("RsltZanto.csv"));
}

int ProgramDir::NewestCsvValue() const {
    // The qualifier is needed because the member function of the same name hides the free one.
    return testing::NewestCsvValue(File("RsltZanto.csv"));
}

QString CsvFileText(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// Takes the third field of the first line. A file that cannot be read, a line with fewer than
// three fields or a value that is no integer gives -1.
int NewestCsvValue(const std::string& path) {
    // "YYYY/MM/DD,hh:mm:ss,value,unreadable,readCount,digit..."; the newest line first.
    const QStringList fields = CsvFileText(path).section(QStringLiteral("\r\n"), 0, 0).split(QLatin1Char(','));
    bool ok = false;
    const int value = fields.size() > 2 ? fields[2].toInt(&ok) : -1;
    return ok ? value : -1;
}

NumberDisplay::~NumberDisplay() {
    if (process_.state() != QProcess::NotRunning) {
        process_.write("quit\n");
        // Gets 5 s to leave by itself after "quit" before it is killed.
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
}

// Returns only after the display has reported the first number as shown, so a capture may follow
// at once.
bool NumberDisplay::Start(QPoint at, const QString& first, const QStringList& style) {
    process_.start(ProgramPath("number-display"), QStringList{QStringLiteral("--stdin"), QStringLiteral("--at"),
                                                              QStringLiteral("%1,%2").arg(at.x()).arg(at.y())} +
                                                      style + QStringList{first});
    return process_.waitForStarted(5000) && WaitShown(first);
}

bool NumberDisplay::Show(const QString& number) {
    process_.write((number + QLatin1Char('\n')).toLatin1());
    return WaitShown(number);
}

bool NumberDisplay::WaitShown(const QString& number) {
    // "shown NUMBER at X Y W H"
    const QString prefix = QStringLiteral("shown %1 at ").arg(number);
    return PollUntil(
        [&] {
            // Reads past lines about other numbers and stops at the first match, which leaves
            // later lines for the next wait.
            while (process_.canReadLine()) {
                const QString line = QString::fromLatin1(process_.readLine()).trimmed();
                if (line.startsWith(prefix)) {
                    paintedAt_ = Now();
                    const QStringList words = line.mid(prefix.size()).split(QLatin1Char(' '));
                    // With another count of words the number still counts as shown, but digits_
                    // keeps its former value.
                    if (words.size() == 4) {
                        digits_ = QRect(words[0].toInt(), words[1].toInt(), words[2].toInt(), words[3].toInt());
                    }
                    return true;
                }
            }
            return false;
        },
        20000);
}

ZantoRun::~ZantoRun() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
        // A companion it started would wait for its close forever.
        for (WindowId window : platform::FindWindowsByTitle(speech::kCompanionTitle)) {
            platform::RequestWindowClose(window);
        }
    }
}

bool ZantoRun::Start(const ProgramDir& dir, const QProcessEnvironment& environment) {
    return StartProgram(QString::fromStdString(dir.File("Zanto")), environment);
}

bool ZantoRun::StartProgram(const QString& program, const QProcessEnvironment& environment) {
    // Listed before the start, so that a window with the same title from another run is not taken
    // for this one.
    const std::vector<WindowId> before = platform::FindWindowsByTitle(kIdleTitle);
    // Merged so that Output() returns standard output and standard error together.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(QFileInfo(program).path());
    process_.start(program, {});
    if (!process_.waitForStarted(10000)) {
        std::fprintf(stderr, "Zanto did not start: %s\n", qPrintable(process_.errorString()));
        return false;
    }
    const std::vector<WindowId> found = WaitForNewWindows(kIdleTitle, before, 60000);
    if (found.empty()) {
        std::fprintf(stderr, "no window titled %s\n", kIdleTitle);
        return false;
    }
    main_ = found.front();
    // The window is there; let it be mapped and painted before anyone types at it.
    if (!PollUntil([this] { return WindowMapped(main_); }, 20000)) {
        return false;
    }
    Settle(500);
    return true;
}

bool ZantoRun::WaitTitle(const std::function<bool(const QString&)>& matches, int ms) const {
    return PollUntil([&] { return matches(Title()); }, ms);
}

// Returns the program's exit code, 128 if it crashed or was killed, or -1 if it is still running
// after `ms`.
int ZantoRun::WaitForExit(int ms) {
    PollUntil([this] { return process_.state() == QProcess::NotRunning; }, ms);
    if (process_.state() != QProcess::NotRunning) {
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : 128;
}

// Each step waits for the one before: the idle title shows that monitoring has ended, and only
// then is the window asked to close. A step that fails gives -1.
int ZantoRun::StopMonitoringAndClose() {
    const bool stopped =
        Menu(kMenuStop) && WaitTitle([](const QString& title) { return title == QLatin1String(kIdleTitle); }, 30000);
    return stopped && RequestClose() ? WaitForExit(30000) : -1;
}

void ZantoRun::Kill() {
    process_.kill();
    process_.waitForFinished();
}

bool ZantoRun::Signal(int signal) const {
    // processId() is 0 when nothing runs, and kill() with pid 0 would signal the test's own
    // process group.
    return process_.processId() > 0 && kill(static_cast<pid_t>(process_.processId()), signal) == 0;
}

QString ZantoRun::Output() {
    return QString::fromLocal8Bit(process_.readAll());
}

// An empty result means DISPLAY now names the managed display; otherwise the text says why it was
// left unchanged.
std::string UseManagedDisplay() {
    const char* managed = std::getenv("ZANTO_DISPLAY_WM");
    if (managed == nullptr) {
        return "needs ZANTO_DISPLAY_WM (scripts/session.sh with openbox installed)";
    }
    if (QCoreApplication::instance() != nullptr) {
        return "the display is chosen before the first connection: run this case on its own (ctest does)";
    }
    setenv("DISPLAY", managed, 1);
    return {};
}

} // namespace zanto::testing
