// What Xlib knows of the requests sent on the connection under Qt's windows.
#pragma once

namespace zanto::testing {

// True when Xlib has heard back for every request it sent on Qt's connection; false also
// when the program does not run on X11.
bool QtXlibRequestsAnswered();

} // namespace zanto::testing
