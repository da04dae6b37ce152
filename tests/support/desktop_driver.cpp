#include "tests/support/desktop_driver.h"

#include "tests/support/event_waits.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/tone_recording.h"

#include <QDir>
#include <QProcess>
#include <X11/Xlib.h>
#include <algorithm>

namespace zanto::testing {

namespace {

// Runs a helper program to its end while this process keeps handling its own events.
bool RunTool(const QString& program, const QStringList& words, QString* error, int ms = 20000) {
    TestApp();
    QProcess process;
    process.start(program, words);
    if (!process.waitForStarted(5000)) {
        if (error != nullptr) {
            *error = program + QStringLiteral(" did not start");
        }
        return false;
    }
    PollUntil([&process] { return process.state() == QProcess::NotRunning; }, ms);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    if (error != nullptr) {
        *error = QString::fromUtf8(process.readAllStandardError());
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Whether a pop-up (an override-redirect window, as a menu's) is shown on the screen.
bool PopupShown() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    bool shown = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && !shown; ++i) {
            XWindowAttributes attributes{};
            shown = XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.override_redirect &&
                    attributes.map_state == IsViewable;
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return shown;
}

} // namespace

bool PollUntil(const std::function<bool()>& done, int ms) {
    TestApp();
    return WaitUntil(done, ms);
}

bool WakeNullSink(const std::string& rawPath, const std::vector<int>& tones, const std::string& warmFile, int warmHz) {
    return PollUntil(
        [&] {
            QProcess::execute(QStringLiteral("paplay"), {QString::fromStdString(warmFile)});
            return HeardTone(rawPath, tones, warmHz);
        },
        30000);
}

void Settle(int ms) {
    TestApp();
    RunFor(ms);
}

bool Xdotool(const QStringList& words, QString* error) {
    return RunTool(QStringLiteral("xdotool"), words, error);
}

bool TypeKeys(WindowId window, const QStringList& keys) {
    if (!Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)})) {
        return false;
    }
    for (const QString& key : keys) {
        if (!Xdotool({QStringLiteral("key"), key})) {
            return false;
        }
        // A menu bar's key opens its menu only once the program has handled it, which under
        // load (and with the accessibility bridge asking the registry about every key) takes
        // longer than any fixed pause: the next key must wait for the menu to be shown.
        if (key.startsWith(QStringLiteral("alt+")) && &key != &keys.back()) {
            PollUntil(PopupShown, 3000);
        }
        // A menu opened by the key before needs a moment to take the next one.
        Settle(250);
    }
    return true;
}

std::vector<WindowId> WaitForNewWindows(const std::string& title, const std::vector<WindowId>& known, int ms) {
    std::vector<WindowId> found;
    PollUntil(
        [&] {
            found = platform::FindWindowsByTitle(title);
            std::erase_if(found, [&known](WindowId id) { return std::ranges::find(known, id) != known.end(); });
            return !found.empty();
        },
        ms);
    return found;
}

bool WindowMapped(WindowId window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XWindowAttributes attributes{};
    const bool known = XGetWindowAttributes(display, window, &attributes) != 0;
    XCloseDisplay(display);
    return known && attributes.map_state == IsViewable;
}

QString SaveScreen(const QString& name) {
    QDir dir(QDir::currentPath());
    dir.mkpath(QStringLiteral("screenshots"));
    const QString path = dir.filePath(QStringLiteral("screenshots/%1.png").arg(name));
    return RunTool(QStringLiteral("/usr/bin/import"), {QStringLiteral("-window"), QStringLiteral("root"), path},
                   nullptr)
               ? path
               : QString();
}

} // namespace zanto::testing
