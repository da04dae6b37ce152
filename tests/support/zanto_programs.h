// The programs an end-to-end test runs: Zanto and ZantoCall copied into a program
// directory of their own (so their settings and result files land there), and the
// number-display window whose number they read.
#pragma once

#include "monitor/settings.h"
#include "tests/support/desktop_driver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <string>

namespace zanto::testing {

inline constexpr const char* kIdleTitle = "Zanto? V11.80 Ostrel";

// Menu paths of the main window by their mnemonics.
inline const QStringList kMenuPickZone{QStringLiteral("alt+f"), QStringLiteral("b")};
inline const QStringList kMenuConditions{QStringLiteral("alt+m"), QStringLiteral("m")};
inline const QStringList kMenuStart{QStringLiteral("alt+m"), QStringLiteral("s")};
inline const QStringList kMenuStop{QStringLiteral("alt+m"), QStringLiteral("p")};

// Where the main window is placed, clear of the number window.
inline const QRect kMainWindowPlace(600, 80, 560, 420);

// Settings with the defaults, the window at kMainWindowPlace, normal Z-order, no
// iconising, four digits, the given output and zone, and `directories` as the WAV and
// data-file directories.
monitor::SetteiData TestSettings(std::int32_t outputKind, const QRect& zone, const std::string& directories);

// The text of a CSV result file, and the newest result line's value (-1 when none).
QString CsvFileText(const std::string& path);
int NewestCsvValue(const std::string& path);

// Points this test process at the session's display where the openbox window manager runs
// (ZANTO_DISPLAY_WM): iconising and bringing a window forward are what a window manager does.
// Returns why that cannot be done here, or an empty text once done.
std::string UseManagedDisplay();

class ProgramDir {
public:
    ProgramDir(); // copies the two programs and the built-in reader's weights; check ok()
    bool ok() const { return ok_; }
    std::string path() const { return dir_.path().toStdString(); }
    std::string File(const char* name) const { return dir_.filePath(QLatin1String(name)).toStdString(); }

    // Settings with the defaults, the window at kMainWindowPlace, normal Z-order, no
    // iconising, four digits, the given output and zone.
    monitor::SetteiData Settings(std::int32_t outputKind, const QRect& zone) const;
    bool WriteSettings(const monitor::SetteiData& settings) const;
    bool ReadSettings(monitor::SetteiData* settings) const;

    // The newest result line's value in "RsltZanto.csv"; -1 when there is none.
    int NewestCsvValue() const;
    QString CsvText() const;

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

// number-display with numbers taken from its standard input.
class NumberDisplay {
public:
    ~NumberDisplay();
    // `style`: more number-display options, such as its font.
    bool Start(QPoint at, const QString& first, const QStringList& style = {});
    // Puts a new number on the screen; true once it has been painted.
    bool Show(const QString& number);
    // Screen rectangle of the digits and the moment (QElapsedTimer clock) of the last paint.
    QRect digits() const { return digits_; }
    qint64 paintedAt() const { return paintedAt_; }

private:
    bool WaitShown(const QString& number);

    QProcess process_;
    QRect digits_;
    qint64 paintedAt_ = 0;
};

class ZantoRun {
public:
    ~ZantoRun();
    // Starts the program of `dir` and waits for its main window.
    bool Start(const ProgramDir& dir,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // The same for a program file elsewhere, started in its own directory.
    bool StartProgram(const QString& program,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    WindowId mainWindow() const { return main_; }
    QString Title() const { return QString::fromStdString(platform::WindowTitle(main_)); }
    bool Menu(const QStringList& keys) const { return TypeKeys(main_, keys); }
    bool WaitTitle(const std::function<bool(const QString&)>& matches, int ms) const;
    bool Monitoring() const { return Title().contains(QStringLiteral("モニタ中")); }
    // Asks the main window to close, as its close box does.
    bool RequestClose() const { return platform::RequestWindowClose(main_); }
    // Waits for the program to end; its exit code, or -1 when it is still running.
    int WaitForExit(int ms);
    // Stops monitoring from the menu, waits for the idle title, closes the window and waits
    // for the end: the exit code, or -1 when a step failed.
    int StopMonitoringAndClose();
    // Ends the program at once, as a crash or `kill -9` would.
    void Kill();
    // Sends the program a signal; false when it cannot be sent.
    bool Signal(int signal) const;
    QString Output();

private:
    QProcess process_;
    WindowId main_ = 0;
};

// Milliseconds on a clock shared by the helpers above.
qint64 Now();

} // namespace zanto::testing
