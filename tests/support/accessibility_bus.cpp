/*
 * Inspects and operates the windows of running programs over D-Bus through AT-SPI, as a screen
 * reader does. A caller first starts a private session bus or adopts the current one, and programs
 * run with the matching environment register there. Queries connect to the separate accessibility
 * bus on first use, then walk from the registry's root through the applications to windows of a
 * given title. Helper calls block, and a failed one counts as an empty result. Property changes
 * are collected only after watching has begun and while the Qt event loop runs.
 */
#include "tests/support/accessibility_bus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QProcess>
#include <csignal>
#include <optional>
#include <utility>
#include <vector>

namespace zanto::testing {

namespace {

// Qt keeps open connections in a table for the whole process, under these names. The helpers fetch
// theirs by name, so none has to be passed in, and only one AccessibilityBus should be in use per
// process at a time.
const QString kSessionName = QStringLiteral("zanto-e2e-session");
const QString kAccessibilityName = QStringLiteral("zanto-e2e-a11y");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

using ObjectRef = std::pair<QString, QString>; // bus name, object path

// Waits up to 5 s for the answer. An error, a timeout or a missing connection comes back as a
// message of another type than ReplyMessage, so callers check the type and the arguments before
// reading.
QDBusMessage Call(const ObjectRef& object, const QString& interface, const QString& method,
                  const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(object.first, object.second, interface, method);
    message.setArguments(arguments);
    return QDBusConnection(kAccessibilityName).call(message, QDBus::Block, 5000);
}

QString StringProperty(const ObjectRef& object, const QString& name) {
    const QDBusMessage reply =
        Call(object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {kAccessible, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    // Properties.Get wraps its value in a D-Bus variant, which is unpacked here before it becomes
    // text.
    return reply.arguments().front().value<QDBusVariant>().variant().toString();
}

// Each child comes with its own bus name, which must be kept beside the path: the registry's
// children are applications living on other connections.
std::vector<ObjectRef> Children(const ObjectRef& object) {
    std::vector<ObjectRef> children;
    const QDBusMessage reply = Call(object, kAccessible, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return children;
    }
    const QDBusArgument list = reply.arguments().front().value<QDBusArgument>();
    // The argument is read like a stream, so the begin and end calls must follow the reply's
    // layout exactly: an array of structures, each a bus name and an object path.
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        children.emplace_back(service, path.path());
    }
    list.endArray();
    return children;
}

// Adds the object's own texts before those of its children. `depth` counts the levels below the
// object: at 0 only the object itself is read, at 6 the object and six levels under it. Each
// object costs three blocking calls unless it is at the last level.
void CollectTexts(const ObjectRef& object, int depth, QStringList* texts) {
    for (const QString& property : {QStringLiteral("Name"), QStringLiteral("Description")}) {
        const QString text = StringProperty(object, property);
        if (!text.isEmpty()) {
            texts->append(text);
        }
    }
    if (depth > 0) {
        for (const ObjectRef& child : Children(object)) {
            CollectTexts(child, depth - 1, texts);
        }
    }
}

// The windows of every program on the bus that are named `windowName`.
std::vector<ObjectRef> WindowsNamed(const QString& windowName) {
    std::vector<ObjectRef> windows;
    const ObjectRef root(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root"));
    for (const ObjectRef& application : Children(root)) {
        for (const ObjectRef& window : Children(application)) {
            if (StringProperty(window, QStringLiteral("Name")) == windowName) {
                windows.push_back(window);
            }
        }
    }
    return windows;
}

QString RoleName(const ObjectRef& object) {
    const QDBusMessage reply = Call(object, kAccessible, QStringLiteral("GetRoleName"));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               ? reply.arguments().front().toString()
               : QString();
}

bool HasFocus(const ObjectRef& object) {
    // The states arrive as 32-bit words with one bit per state. State 12 lies in the first word,
    // where its mask is 1u << 12 = 4096.
    constexpr int kStateFocused = 12;
    const QDBusMessage reply = Call(object, kAccessible, QStringLiteral("GetState"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    QList<uint> words;
    reply.arguments().front().value<QDBusArgument>() >> words;
    return !words.isEmpty() && (words.front() & (1u << kStateFocused)) != 0;
}

// The objects that label `object` (its "labelled by" relation).
std::vector<ObjectRef> LabelledBy(const ObjectRef& object) {
    constexpr uint kRelationLabelledBy = 2;
    std::vector<ObjectRef> labels;
    const QDBusMessage reply = Call(object, kAccessible, QStringLiteral("GetRelationSet"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return labels;
    }
    const QDBusArgument relations = reply.arguments().front().value<QDBusArgument>();
    relations.beginArray();
    while (!relations.atEnd()) {
        uint type = 0;
        relations.beginStructure();
        relations >> type;
        // Each relation holds its type and then an array of targets. Targets of other types are
        // read too, to move the stream on to the next relation.
        relations.beginArray();
        while (!relations.atEnd()) {
            QString service;
            QDBusObjectPath path;
            relations.beginStructure();
            relations >> service >> path;
            relations.endStructure();
            if (type == kRelationLabelledBy) {
                labels.emplace_back(service, path.path());
            }
        }
        relations.endArray();
        relations.endStructure();
    }
    relations.endArray();
    return labels;
}

// Goes depth first and checks each child before what lies below it, but never `object` itself. At
// depth 0 the direct children are still checked, so a call with 6 covers seven levels.
std::optional<ObjectRef> FindFocused(const ObjectRef& object, int depth) {
    for (const ObjectRef& child : Children(object)) {
        if (HasFocus(child)) {
            return child;
        }
        if (depth > 0) {
            if (std::optional<ObjectRef> below = FindFocused(child, depth - 1)) {
                return below;
            }
        }
    }
    return std::nullopt;
}

// The first object named `name` below `object`, looked for breadth first.
std::optional<ObjectRef> FindNamed(const ObjectRef& object, const QString& name, int depth) {
    std::vector<ObjectRef> level = Children(object);
    // `level` holds all objects at one distance from the start, so the match nearest to the window
    // wins over a deeper one of the same name. A depth of 6 checks six levels, beginning with the
    // direct children.
    for (int i = 0; i < depth && !level.empty(); ++i) {
        std::vector<ObjectRef> next;
        for (const ObjectRef& child : level) {
            if (StringProperty(child, QStringLiteral("Name")) == name) {
                return child;
            }
            const std::vector<ObjectRef> below = Children(child);
            next.insert(next.end(), below.begin(), below.end());
        }
        level = std::move(next);
    }
    return std::nullopt;
}

// Records the PropertyChange events that reach the connection.
class ChangeRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<std::pair<QString, QString>> seen; // property, new text

public slots:
    // The event names the object, not its new text: that is read from the object at once,
    // as a screen reader does.
    void Record(const QDBusMessage& message) {
        const QVariantList arguments = message.arguments();
        if (arguments.isEmpty()) {
            return;
        }
        const QString property = arguments[0].toString();
        const ObjectRef source(message.service(), message.path());
        if (property == QLatin1String("accessible-name")) {
            seen.emplace_back(property, StringProperty(source, QStringLiteral("Name")));
        } else if (property == QLatin1String("accessible-description")) {
            seen.emplace_back(property, StringProperty(source, QStringLiteral("Description")));
        }
    }
};

} // namespace

struct AccessibilityBus::ChangeLog {
    ChangeRecorder recorder;
};

// Constructor and destructor are defined here because the owning pointer to ChangeLog needs the
// complete type.
AccessibilityBus::AccessibilityBus() = default;

AccessibilityBus::~AccessibilityBus() {
    // The recorder goes while its connection still exists, and both connections are closed before
    // the daemon they lead to is ended.
    changes_.reset();
    if (connected_) {
        QDBusConnection::disconnectFromBus(kAccessibilityName);
    }
    QDBusConnection::disconnectFromBus(kSessionName);
    // UseSessionBus sets no process id, so an adopted bus keeps running. The check also matters
    // because kill() with 0 or a negative number addresses whole groups of processes.
    if (daemonPid_ > 0) {
        ::kill(static_cast<pid_t>(daemonPid_), SIGTERM);
    }
}

bool AccessibilityBus::Start() {
    QProcess daemon;
    // With --fork the started process prints the address and id of the daemon and then exits,
    // leaving the daemon in the background. Waiting for the end is thus waiting for readiness, and
    // the id has to come from the output, as QProcess only knows the process that has exited.
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--fork"),
                                                 QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
    if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0) {
        return false;
    }
    const QStringList lines = QString::fromLatin1(daemon.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (lines.size() < 2) {
        return false;
    }
    sessionAddress_ = lines[0].trimmed();
    // Text that is no number becomes 0 and is refused by the check below.
    daemonPid_ = lines[1].trimmed().toLongLong();
    return !sessionAddress_.isEmpty() && daemonPid_ > 0;
}

bool AccessibilityBus::UseSessionBus() {
    sessionAddress_ = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    return !sessionAddress_.isEmpty();
}

QProcessEnvironment AccessibilityBus::ProgramEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    // Makes Qt programs offer their accessible objects without a screen reader having been
    // announced on the desktop.
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    return environment;
}

// Connects once and then answers from connected_. The flag is set only when the second bus was
// reached, so after a failure the next query tries again.
bool AccessibilityBus::ConnectAccessibilityBus() {
    if (connected_) {
        return true;
    }
    QDBusConnection session = QDBusConnection::connectToBus(sessionAddress_, kSessionName);
    if (!session.isConnected()) {
        return false;
    }
    // The accessibility bus is separate from the session bus, and its address is asked for on the
    // latter. The service may first have to be started by the bus, so this call may take up to 10
    // s.
    const QDBusMessage reply =
        session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                     QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    connected_ = QDBusConnection::connectToBus(reply.arguments().front().toString(), kAccessibilityName).isConnected();
    return connected_;
}

// The texts of all windows with this title go into one list. An empty list can also mean that
// there is no such window or no connection.
QStringList AccessibilityBus::TextsInWindow(const QString& windowName) {
    QStringList texts;
    if (!ConnectAccessibilityBus()) {
        return texts;
    }
    const ObjectRef root(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root"));
    for (const ObjectRef& application : Children(root)) {
        for (const ObjectRef& window : Children(application)) {
            if (StringProperty(window, QStringLiteral("Name")) == windowName) {
                CollectTexts(window, 6, &texts);
            }
        }
    }
    return texts;
}

QStringList AccessibilityBus::WindowNames() {
    QStringList names;
    if (!ConnectAccessibilityBus()) {
        return names;
    }
    const ObjectRef root(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root"));
    for (const ObjectRef& application : Children(root)) {
        for (const ObjectRef& window : Children(application)) {
            // A window without a title, or one that does not answer, appears as an empty string.
            names.append(StringProperty(window, QStringLiteral("Name")));
        }
    }
    return names;
}

bool AccessibilityBus::Press(const QString& windowName, const QString& objectName) {
    if (!ConnectAccessibilityBus()) {
        return false;
    }
    const ObjectRef root(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root"));
    for (const ObjectRef& application : Children(root)) {
        for (const ObjectRef& window : Children(application)) {
            if (StringProperty(window, QStringLiteral("Name")) != windowName) {
                continue;
            }
            // If this window has no such object, the search goes on with the next one of the same
            // title.
            if (const std::optional<ObjectRef> target = FindNamed(window, objectName, 6)) {
                QDBusMessage message = QDBusMessage::createMethodCall(
                    target->first, target->second, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"));
                // Action 0 is the first action the object offers.
                message.setArguments({0});
                // The press may open a modal dialog, which holds the reply back: do not wait for it.
                return QDBusConnection(kAccessibilityName).send(message);
            }
        }
    }
    return false;
}

QString AccessibilityBus::WindowRole(const QString& windowName) {
    if (!ConnectAccessibilityBus()) {
        return {};
    }
    const std::vector<ObjectRef> windows = WindowsNamed(windowName);
    return windows.empty() ? QString() : RoleName(windows.front());
}

AccessibilityBus::Focused AccessibilityBus::FocusedIn(const QString& windowName) {
    Focused focused;
    if (!ConnectAccessibilityBus()) {
        return focused;
    }
    for (const ObjectRef& window : WindowsNamed(windowName)) {
        const std::optional<ObjectRef> object = FindFocused(window, 6);
        if (!object) {
            continue;
        }
        const std::vector<ObjectRef> labels = LabelledBy(*object);
        // An input field often has no name and is described by a label beside it, so the name of
        // the first labelling object is preferred. Without one, the object's own name is used.
        focused.label = StringProperty(labels.empty() ? *object : labels.front(), QStringLiteral("Name"));
        focused.role = RoleName(*object);
        focused.description = StringProperty(*object, QStringLiteral("Description"));
        break;
    }
    return focused;
}

bool AccessibilityBus::WatchPropertyChanges() {
    if (!ConnectAccessibilityBus()) {
        return false;
    }
    // A second call begins with an empty log; the old recorder is destroyed, and its subscription
    // with it.
    changes_ = std::make_unique<ChangeLog>();
    QDBusConnection bus(kAccessibilityName);
    // The empty service and path accept events from every object of every program. The
    // subscription comes before the registration below, so that the first events are not missed.
    if (!bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                     QStringLiteral("PropertyChange"), &changes_->recorder, SLOT(Record(QDBusMessage)))) {
        return false;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    // Subscribing to the signal is not enough: programs may send such events only when a listener
    // for them is registered with the registry.
    message.setArguments({QStringLiteral("object:property-change"), QStringList(), QString()});
    return bus.call(message, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

// Gives the texts in the order of arrival, as far as the event loop has delivered them. Only
// "accessible-name" and "accessible-description" are recorded, so any other property gives an
// empty list, as does asking before WatchPropertyChanges.
QStringList AccessibilityBus::PropertyChanges(const QString& property) const {
    QStringList texts;
    if (changes_) {
        for (const auto& [name, text] : changes_->recorder.seen) {
            if (name == property) {
                texts << text;
            }
        }
    }
    return texts;
}

} // namespace zanto::testing

#include "accessibility_bus.moc"
