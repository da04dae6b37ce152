// Reading the native events that Qt hands to QWidget::nativeEvent (X11 events or Windows messages).
#pragma once

#include "platform/window_finder.h"

#include <QByteArray>

namespace zanto::platform {

// The window that was just put on the screen (a MapNotify event, a WM_WINDOWPOSCHANGED that
// showed it), or 0 when the event is something else.
WindowId MappedWindow(const QByteArray& eventType, const void* message);

// True for the wake message of PostWake().
bool IsWakeMessage(const QByteArray& eventType, const void* message);

} // namespace zanto::platform
