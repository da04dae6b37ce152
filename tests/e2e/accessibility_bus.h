// What a Qt program shows, read through the accessibility bus (AT-SPI over D-Bus) of a
// private session bus: the texts of a window's widgets, such as a message box's message.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zanto::testing {

class AccessibilityBus {
public:
    AccessibilityBus() = default;
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // Starts a private session bus (the accessibility bus is started on demand by it).
    bool Start();
    // Uses this process's session bus instead (a desktop session's, where a portal lives).
    bool UseSessionBus();
    // The environment under which a Qt program publishes its widgets on that bus.
    QProcessEnvironment ProgramEnvironment() const;

    // The names and descriptions of every accessible object inside the top-level window
    // named `windowName` of any program on the bus (empty when there is none).
    QStringList TextsInWindow(const QString& windowName);

    // The names of every top-level window of every program on the bus.
    QStringList WindowNames();

    // Presses the widget named `objectName` (a button's text) inside the window named
    // `windowName`, as a screen reader does; returns without waiting for what it starts.
    bool Press(const QString& windowName, const QString& objectName);

private:
    bool ConnectAccessibilityBus();

    QString sessionAddress_;
    qint64 daemonPid_ = 0;
    bool connected_ = false;
};

} // namespace zanto::testing
