// Reading the X11 events that Qt hands to QWidget::nativeEvent.
#pragma once

#include "platform/x11_windows.h"

#include <QByteArray>

namespace zanto::platform {

// The window a MapNotify event is about, or 0 when the event is something else.
WindowId MappedWindow(const QByteArray& eventType, const void* message);

// True for the wake message of PostWake().
bool IsWakeMessage(const QByteArray& eventType, const void* message);

} // namespace zanto::platform
