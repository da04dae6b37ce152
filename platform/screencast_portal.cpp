/*
 * Asks the desktop portal over D-Bus to share a monitor and obtains the PipeWire descriptor for
 * its picture. Open goes through session, source choice, start and remote in that order, each step
 * using the session made by the first. The portal answers the first three through a Response
 * signal, which Request turns into an ordinary return value by running a nested event loop. The
 * session handle is kept until Close or the portal's own Closed signal clears it.
 */
#include "platform/screencast_portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>
#include <unistd.h>

namespace zanto::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");

constexpr int kQuickAnswerMs = 20000;
// A sharing dialog waits for the user.
constexpr int kUserAnswerMs = 10 * 60 * 1000;
constexpr int kCallMs = 20000;

constexpr uint kSourceMonitor = 1;
constexpr uint kCursorHidden = 1;
constexpr uint kPersistUntilRevoked = 2;

QDBusConnection Bus() {
    return QDBusConnection::sessionBus();
}

// The portal's ScreenCast version; 0 when there is none.
uint ScreenCastVersion() {
    if (!Bus().isConnected()) {
        return 0;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({kScreenCast, QStringLiteral("version")});
    const QDBusMessage reply = Bus().call(get, QDBus::Block, kCallMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return 0;
    }
    // The property arrives wrapped in a variant; a value that is not a number also becomes 0, the
    // same as no portal.
    return reply.arguments().front().value<QDBusVariant>().variant().toUInt();
}

void ReadPair(const QVariant& value, int* first, int* second) {
    // A property the portal left out does not convert, and the targets keep the values they had.
    if (!value.canConvert<QDBusArgument>()) {
        return;
    }
    const QDBusArgument pair = value.value<QDBusArgument>();
    pair.beginStructure();
    pair >> *first >> *second;
    pair.endStructure();
}

// The first stream of Start's results: its node, position and size.
bool ReadFirstStream(const QVariant& value, quint32* node, ScreenArea* area) {
    if (!value.canConvert<QDBusArgument>()) {
        return false;
    }
    const QDBusArgument streams = value.value<QDBusArgument>();
    bool found = false;
    // Read to the end: an array left open keeps its reader.
    streams.beginArray();
    while (!streams.atEnd()) {
        quint32 id = 0;
        QVariantMap properties;
        streams.beginStructure();
        streams >> id >> properties;
        streams.endStructure();
        // Only the first stream is taken; later ones are read just to get past them. Without a
        // position or size the area keeps its zeros.
        if (!found) {
            found = true;
            *node = id;
            ReadPair(properties.value(QStringLiteral("position")), &area->left, &area->top);
            ReadPair(properties.value(QStringLiteral("size")), &area->width, &area->height);
        }
    }
    streams.endArray();
    return found;
}

// Codes are those of the portal's Response signal: 0 is success and 1 means the user cancelled.
// Request's own -1, for a failed call or a timeout, falls to Failed with the rest.
ScreenAccess AccessFor(int code) {
    switch (code) {
    case 0:
        return ScreenAccess::Ready;
    case 1:
        return ScreenAccess::Refused;
    default:
        return ScreenAccess::Failed;
    }
}

} // namespace

ScreenCastPortal::ScreenCastPortal() {
    // Request paths name the caller by its unique bus name, ':' dropped and '.' as '_'.
    sender_ = Bus().baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
}

ScreenCastPortal::~ScreenCastPortal() {
    Close();
}

bool ScreenCastPortal::Available() {
    return ScreenCastVersion() > 0;
}

// Makes one portal call and waits for its Response. The last argument must be the options map,
// since the token is added there. Returns the response code, or -1 when the call fails or no
// answer comes in time, and then leaves the results untouched. Other events are delivered during
// the wait, so the program's own handlers may run before this returns.
int ScreenCastPortal::Request(const QString& method, QVariantList arguments, QVariantMap* results, int timeoutMs) {
    // The serial makes each token new within the process, so an answer cannot be matched to the
    // wrong request. For sender :1.42, process 812 and the third request, the path ends in
    // 1_42/zanto812_3.
    const QString token = QStringLiteral("zanto%1_%2").arg(::getpid()).arg(++serial_);
    const QString requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender_, token);
    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);

    // Subscribed before the call, so that a quick answer is not missed.
    Bus().connect(kService, requestPath, kRequest, QStringLiteral("Response"), this,
                  SLOT(Responded(uint, QVariantMap)));
    // Cleared before the call, or the answer to the previous request would pass for this one.
    answered_ = false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenCast, method);
    call.setArguments(arguments);
    const QDBusMessage reply = Bus().call(call, QDBus::Block, kCallMs);
    int code = -1;
    if (reply.type() == QDBusMessage::ReplyMessage) {
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &ScreenCastPortal::answered, &loop, &QEventLoop::quit);
        timeout.start(timeoutMs);
        // An answer handled before this point has already emitted its signal, and a loop started
        // now would sleep until the timeout.
        if (!answered_) {
            loop.exec();
        }
        if (answered_) {
            code = static_cast<int>(code_);
            *results = results_;
        }
    }
    // Also done after a timeout, so that a late answer to this request cannot set the fields the
    // next one reads.
    Bus().disconnect(kService, requestPath, kRequest, QStringLiteral("Response"), this,
                     SLOT(Responded(uint, QVariantMap)));
    return code;
}

// The fields are filled before the signal, because Request reads them as soon as its loop quits.
void ScreenCastPortal::Responded(uint code, const QVariantMap& results) {
    answered_ = true;
    code_ = code;
    results_ = results;
    emit answered();
}

void ScreenCastPortal::SessionClosed(const QVariantMap& /*details*/) {
    Bus().disconnect(kService, session_, kSession, QStringLiteral("Closed"), this, SLOT(SessionClosed(QVariantMap)));
    // Cleared before the handler runs, so a handler that calls Close or Open does not try to close
    // a session that is already gone.
    session_.clear();
    if (onClosed) {
        onClosed();
    }
}

// Runs the whole exchange and returns what the caller needs to read the stream. Every failure
// after the session exists closes it again, so a session stays open only along with a Ready
// result. May block for minutes while the user decides.
ScreenCast ScreenCastPortal::Open(const QString& restoreToken) {
    ScreenCast cast;
    const uint version = ScreenCastVersion();
    if (version == 0) {
        cast.access = ScreenAccess::PortalMissing;
        return cast;
    }
    // This object holds one session at a time; the earlier one ends before the next is requested.
    Close();
    QVariantMap results;
    int code =
        Request(QStringLiteral("CreateSession"),
                {QVariantMap{{QStringLiteral("session_handle_token"), QStringLiteral("zanto%1").arg(::getpid())}}},
                &results, kQuickAnswerMs);
    if (code != 0) {
        cast.access = AccessFor(code);
        return cast;
    }
    session_ = results.value(QStringLiteral("session_handle")).toString();
    // From here on the portal may end the session by itself, and SessionClosed has to hear of it.
    Bus().connect(kService, session_, kSession, QStringLiteral("Closed"), this, SLOT(SessionClosed(QVariantMap)));
    const QDBusObjectPath session(session_);

    QVariantMap sources{{QStringLiteral("types"), QVariant::fromValue<uint>(kSourceMonitor)},
                        {QStringLiteral("multiple"), false},
                        {QStringLiteral("cursor_mode"), QVariant::fromValue<uint>(kCursorHidden)}};
    // Keeping the permission came with version 4 of the interface.
    if (version >= 4) {
        sources.insert(QStringLiteral("persist_mode"), QVariant::fromValue<uint>(kPersistUntilRevoked));
        if (!restoreToken.isEmpty()) {
            sources.insert(QStringLiteral("restore_token"), restoreToken);
        }
    }
    // Both steps get the long timeout of ten minutes, as a dialog may be open. Start is sent only
    // after the sources were accepted, and its results replace those of the earlier step.
    code = Request(QStringLiteral("SelectSources"), {QVariant::fromValue(session), sources}, &results, kUserAnswerMs);
    if (code == 0) {
        code = Request(QStringLiteral("Start"), {QVariant::fromValue(session), QString(), QVariantMap()}, &results,
                       kUserAnswerMs);
    }
    if (code != 0) {
        cast.access = AccessFor(code);
        Close();
        return cast;
    }
    if (!ReadFirstStream(results.value(QStringLiteral("streams")), &cast.node, &cast.monitor)) {
        Close();
        return cast;
    }
    // The token to pass to a later Open; empty when the portal sent none.
    cast.restoreToken = results.value(QStringLiteral("restore_token")).toString();

    QDBusMessage remote =
        QDBusMessage::createMethodCall(kService, kPath, kScreenCast, QStringLiteral("OpenPipeWireRemote"));
    remote.setArguments({QVariant::fromValue(session), QVariantMap()});
    const QDBusMessage reply = Bus().call(remote, QDBus::Block, kCallMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        Close();
        return cast;
    }
    const auto fd = reply.arguments().front().value<QDBusUnixFileDescriptor>();
    // The D-Bus wrapper closes its own descriptor when it goes out of scope, so the caller gets a
    // duplicate, which it has to close.
    cast.pipeWireFd = fd.isValid() ? ::dup(fd.fileDescriptor()) : -1;
    if (cast.pipeWireFd < 0) {
        Close();
        return cast;
    }
    cast.sessionHandle = session_;
    cast.access = ScreenAccess::Ready;
    return cast;
}

void ScreenCastPortal::Close() {
    // An empty handle means there is no session, so calling this again does nothing.
    if (session_.isEmpty()) {
        return;
    }
    // Unsubscribed before closing, so that ending the session ourselves does not run onClosed as
    // if the desktop had ended it.
    Bus().disconnect(kService, session_, kSession, QStringLiteral("Closed"), this, SLOT(SessionClosed(QVariantMap)));
    Bus().call(QDBusMessage::createMethodCall(kService, session_, kSession, QStringLiteral("Close")), QDBus::Block,
               kCallMs);
    session_.clear();
}

} // namespace zanto::platform
