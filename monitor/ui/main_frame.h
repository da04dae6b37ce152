// The main window: menus, tool bar, status bar, the two child windows, its title, its
// placement, the close guard and the notifications it accepts from the main view.
#pragma once

#include "monitor/settings.h"
#include "monitor/ui/command_enabling.h"
#include "monitor/ui/frame_placement.h"
#include "monitor/ui/frame_title.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>

class QAction;
class QMdiArea;
class QMenu;

namespace zanto::monitor::ui {

class CChildFrame;
class CNoSrch;
class CZantoView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window for the settings already read (placement, Z-order, title).
    explicit CMainFrame(SetteiData& settings = Settings(), QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Opens the one document: the help view, then the main view, each in its child frame.
    void OpenDocument(CNoSrch* mainView, CZantoView* helpView);

    // The version check dialog; its command is greyed until it is installed.
    void setVersionCheck(std::function<void()> open) { versionCheck_ = std::move(open); }

    // Notifications from the main view: 212 to 217.
    void notify(int id, int argument = 0);

    QAction* action(int commandId) const;
    CNoSrch* mainView() const;
    CZantoView* helpView() const;
    CChildFrame* mainViewFrame() const;
    CChildFrame* helpViewFrame() const;
    QMdiArea* childArea() const { return area_; }
    bool iconisedForMonitoring() const { return iconisedForMonitoring_; }

    // Ends the program as a close request does, once monitoring or a monitor test has
    // stopped: the system's request to end (a logout, a signal) is not refused as the
    // user's close is while monitoring.
    void EndProgram();

    // Greys or enables every command for the current monitor state and settings.
    void UpdateCommandStates();
    void UpdateTitle();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, int commandId, const QString& text);
    void BuildMenus();
    void BuildToolBar();
    void ShowMenusFor(QWidget* activeView);
    void ActivateMainView();
    void RunCommand(int commandId);
    void SetTopmost(int value, const QString& message);
    void ResetSettings();
    void SizeChanged();
    void PlaceChild(CChildFrame* frame);
    MonitorFlags Flags() const;

    SetteiData& settings_;
    LayoutMetrics metrics_;
    TitleState title_;
    bool iconisedForMonitoring_ = false;
    int endWaits_ = 0;
    QMdiArea* area_ = nullptr;
    std::map<int, QAction*> actions_;
    QList<QAction*> mainViewMenus_; // what the help view's menu leaves out
    QPointer<CNoSrch> mainView_;
    QPointer<CZantoView> helpView_;
    QPointer<CChildFrame> mainFrame_;
    QPointer<CChildFrame> helpFrame_;
    std::function<void()> versionCheck_;
};

} // namespace zanto::monitor::ui
