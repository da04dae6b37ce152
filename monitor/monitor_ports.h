// What the monitor cycle needs from the rest of the program, as small interfaces: the
// windows, the speech side and the offline tools implement them, tests replace them.
#pragma once

#include "monitor/zone_picture.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace zanto::monitor {

// The notifications the cycle sends to the main window (212, 213, 215, ...): delivered at once.
class MainWindowNotifier {
public:
    virtual ~MainWindowNotifier() = default;
    virtual void NotifyMainWindow(int id, int arg) = 0;
};

// The main view that shows the monitor's state.
class MonitorView {
public:
    virtual ~MonitorView() = default;
    // Repaints the view (its colours and texts follow the flags of the cycle).
    virtual void Repaint() = 0;
    // Sets the view frame's caption from the flags ("モニタ中" and the like).
    virtual void RefreshCaption() = 0;
    // Closes the zone guide window when it is open.
    virtual void CloseZoneGuide() = 0;
    // The run's doubt (MonitorCycle::Watch) changed: a number passed on, a picture unread.
    virtual void WatchChanged() {}
    // Before a start: false when the zone covers one of the program's own windows and the
    // user chose not to read it; true otherwise (also where the view cannot tell).
    virtual bool ConfirmZoneOverOwnWindows() { return true; }
};

// The voice output: the companion program and the speech channel, and the monitoring
// program's own playback for the monitor test. Without a channel every call is harmless:
// the error test finds nothing and the writes have no target.
class VoicePort {
public:
    virtual ~VoicePort() = default;
    // The voice branch of the start command: the voice files must be complete, then a
    // companion is launched (visible when `visible`) unless one is attached. False when
    // the start is refused; the port has told the user why.
    virtual bool PrepareVoiceStart(bool visible) = 0;
    // True when the companion has reported a failure since it attached; `errorText` gets
    // its error message. The cycle then ends monitoring and tells the user.
    virtual bool CompanionFailed(QString& errorText) = 0;
    // The channel's begin-monitoring writes (WrCnt, OnMonitF, PntWr, PntRd).
    virtual void BeginMonitoring() = 0;
    // Appends one reading to the ring for the companion to read aloud.
    virtual void AppendValue(std::int32_t value) = 0;
    // The end-of-monitoring steps: OnMonitF = 0 and every companion asked to close.
    virtual void EndMonitoring() = 0;
    // True when the voice files are complete enough for voice output.
    virtual bool WavReady() = 0;
    // Reads a number aloud from the voice files, in this process (returns when done).
    virtual void SpeakDigits(std::span<const std::int32_t> digits, bool unreadable, std::int32_t value) = 0;
};

// The recognition engine as the cycle uses it.
class Recognizer {
public:
    virtual ~Recognizer() = default;
    // Reads `picture` (RGB rows, width x height). Returns 0 with `codes` holding the codes
    // left to right (0..9 a digit, -1 unknown, -2 too small), or -1 when nothing was read.
    virtual int Recognize(const RgbRows& picture, int width, int height, int digitCount,
                          std::vector<std::int32_t>& codes) = 0;
};

// The offline tools that the monitor test and the start command reach.
class MonitorTestTools {
public:
    virtual ~MonitorTestTools() = default;
    // True when all image-viewer slots are taken (the debug test cannot open a viewer).
    virtual bool AllViewerSlotsInUse() = 0;
    // Refreshes the debug window when open, else creates it; false when creating failed.
    virtual bool OpenDebugWindow() = 0;
    // Refreshes the debug window when it is open.
    virtual void RefreshDebugWindow() = 0;
    // Saves the enlarged picture of the test as a bitmap file (asks for the file name).
    virtual void WriteSampleBitmap(const RgbRows& picture, int width, int height) = 0;
    // Opens the data-file search dialog (the start command with Shift, Ctrl and Alt).
    virtual void OpenDataFileSearch() = 0;
};

} // namespace zanto::monitor
