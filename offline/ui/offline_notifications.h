// Ids of the offline tools' commands and of the notifications they send to the main view.
#pragma once

namespace zanto::offline::ui {

inline constexpr int kNotifyDataFileDialogClosed = 112;
inline constexpr int kNotifyCloseAllViewers = 117;
inline constexpr int kNotifyViewFile = 123;
inline constexpr int kNotifyDotCheck = 127;
inline constexpr int kNotifyViewerClosed = 208;
inline constexpr int kNotifyPrintLog = 247;
inline constexpr int kNotifyDebugWindowClosed = 248;
inline constexpr int kNotifySearchDigits = 249;

inline constexpr int kCmdClose = 238;
inline constexpr int kCmdPrintLog = 125;
inline constexpr int kCmdSaveLog = 126;
inline constexpr int kCmdDotCheck = 127;

// Where a tool window sends its notifications: the main view's side of the tools.
class OfflineNotified {
public:
    virtual ~OfflineNotified() = default;
    virtual void notify(int id, int argument = 0) = 0;
};

} // namespace zanto::offline::ui
