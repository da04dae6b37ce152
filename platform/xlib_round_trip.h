// A round trip on the Xlib connection under Qt's own windows.
#pragma once

namespace zanto::platform {

// Qt lets XCB read that connection, so Xlib keeps a small record of every request it sends
// there (a window title's WM_NAME, for one) until it next waits for an answer itself. A title
// that changes with every reading would grow that list as long as the program runs; this wait
// lets Xlib drop the records. Does nothing outside X11.
void XlibRoundTrip();

} // namespace zanto::platform
