// The main view's side of the offline tools: the ten viewer slots and their windows, the
// debug window, the data-file search dialog and the digit search on a file, and what the
// monitor test asks of them (the debug window, the sample bitmap write).
#pragma once

#include "monitor/monitor_ports.h"
#include "monitor/reading.h"
#include "monitor/settings.h"
#include "offline/debug_log.h"
#include "offline/ui/offline_notifications.h"
#include "offline/viewer_slots.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <string>

class QWidget;

namespace zanto::offline::ui {

class CDebug;
class CDFSrch;
class CGazoView;

// What the tools need of the main view.
struct OfflineHost {
    QWidget* view = nullptr; // owner of the tool windows and parent of their messages
    std::string programDir;
    // Takes a file's reading as the main view's recognition result and redraws the view.
    std::function<void(const monitor::Reading&)> showReading;
    // Reads a number aloud with the main view's player, as after a monitor test.
    std::function<void(const monitor::Reading&)> speak;
};

class OfflineTools : public QObject, public monitor::MonitorTestTools, public OfflineNotified {
    Q_OBJECT
public:
    OfflineTools(monitor::SetteiData& settings, OfflineHost host, DebugLog& log = ProgramDebugLog());
    ~OfflineTools() override;

    // What the monitor test and the start command ask for.
    bool AllViewerSlotsInUse() override;
    bool OpenDebugWindow() override;
    void RefreshDebugWindow() override;
    void WriteSampleBitmap(const monitor::RgbRows& picture, int width, int height) override;
    void OpenDataFileSearch() override;

    // Notifications of the tool windows: 112, 116, 117, 123, 127, 208, 247, 248, 249.
    void notify(int id, int argument = 0) override;

    // Fills a free slot from a bitmap file and opens a viewer on it.
    void OpenImageViewer(const std::string& path);
    void CloseAllViewers();
    // The recognition run on the dialog's request path (notification 249).
    void SearchDigitsInFile();
    // "画像スキャン": the recognition on every listed file, one line each in the debug log.
    void ScanListedFiles();

    const ViewerSlots& viewerSlots() const { return slots_; }
    CGazoView* viewer(int slot) const;
    CDebug* debugWindow() const;
    CDFSrch* dataFileDialog() const;

private:
    void Tell(const QString& text, const QString& caption);
    bool OpenOrRefreshDebugWindow();
    void RefreshDebugText();
    void OpenViewerOnSlot(int slot);

    monitor::SetteiData& settings_;
    OfflineHost host_;
    DebugLog& log_;
    ViewerSlots slots_;
    std::array<QPointer<CGazoView>, kViewerSlotCount> viewers_;
    QPointer<CDebug> debug_;
    QPointer<CDFSrch> dialog_;
};

} // namespace zanto::offline::ui
