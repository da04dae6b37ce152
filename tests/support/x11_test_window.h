// A plain window on a test's X server that shows known pixels for a capture to read.
#pragma once

struct _XDisplay;

namespace zanto::testing {

// A borderless window filled with one pixel value, mapped above the others at (x, y) and
// painted before the constructor returns. Check Ok(): the display may not open.
class X11TestWindow {
public:
    // `displayName` null: $DISPLAY.
    X11TestWindow(const char* displayName, int x, int y, int width, int height, unsigned long pixel);
    ~X11TestWindow();
    X11TestWindow(const X11TestWindow&) = delete;
    X11TestWindow& operator=(const X11TestWindow&) = delete;

    bool Ok() const { return display_ != nullptr; }
    // For painting more on it.
    _XDisplay* display() const { return display_; }
    unsigned long window() const { return window_; }

private:
    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
};

} // namespace zanto::testing
