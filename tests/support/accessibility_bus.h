// What a Qt program shows, read through the accessibility bus (AT-SPI over D-Bus) of a
// private session bus: the texts of a window's widgets, such as a message box's message,
// what has the keyboard focus and how a screen reader would call it, the windows' roles,
// and the property changes that the programs announce.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zanto::testing {

class AccessibilityBus {
public:
    AccessibilityBus();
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

    // The role name ("frame", "dialog", "filler") of the top-level window named `windowName`.
    QString WindowRole(const QString& windowName);

    // The object with the keyboard focus inside the window named `windowName`: what a screen
    // reader calls it (the name of the label that labels it, else its own name), its role
    // name and its description. Empty when nothing there has the focus.
    struct Focused {
        QString label;
        QString role;
        QString description;
    };
    Focused FocusedIn(const QString& windowName);

    // Asks the programs to announce property changes (names and descriptions), as a
    // screen reader does when it starts, and records them from here on.
    bool WatchPropertyChanges();
    // The texts announced so far for `property` ("accessible-name" or "accessible-description"),
    // oldest first, each read from its object when the change arrived.
    QStringList PropertyChanges(const QString& property) const;

private:
    bool ConnectAccessibilityBus();

    QString sessionAddress_;
    qint64 daemonPid_ = 0;
    bool connected_ = false;
    struct ChangeLog;
    std::unique_ptr<ChangeLog> changes_;
};

} // namespace zanto::testing
