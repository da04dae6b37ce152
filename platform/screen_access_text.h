// The messages for a screen this program cannot read, by the reason.
#pragma once

#include "platform/screen_source.h"

namespace zanto::platform {

inline constexpr const char* kScreenUnreadableText =
    "このセッションでは画面を読み取れないため、ゾーンの指定もモニタもできません。\n"
    "(Wayland のデスクトップでは他のプログラムの画面を読み取れません。)\n"
    "X11 (Xorg) のセッションでログインしなおしてから使ってください。";
inline constexpr const char* kScreenUnreadableCaption = "確認";

inline constexpr const char* kPortalMissingText =
    "このセッションでは画面を読み取れないため、ゾーンの指定もモニタもできません。\n"
    "(Wayland のデスクトップで画面を読み取るためのデスクトップポータル (ScreenCast) が見つかりません。)\n"
    "xdg-desktop-portal とデスクトップに合ったバックエンド (GNOME なら xdg-desktop-portal-gnome、"
    "KDE なら xdg-desktop-portal-kde、sway などなら xdg-desktop-portal-wlr) と PipeWire をインストールして"
    "ログインしなおすか、X11 (Xorg) のセッションでログインしなおしてから使ってください。";

inline constexpr const char* kScreenShareRefusedText =
    "画面の共有が許可されなかったため、ゾーンの指定もモニタもできません。\n"
    "もう一度ゾーン指定かモニタ開始をすると、デスクトップが画面の共有を尋ねます。\n"
    "そこで読み取る数字が映っている画面 (モニタ) を選び、共有を許可してください。";

inline constexpr const char* kScreenShareFailedText =
    "デスクトップポータルから画面を受け取れなかったため、ゾーンの指定もモニタもできません。\n"
    "しばらくしてからもう一度試してください。続くときは PipeWire が動いているか確かめ、"
    "デスクトップにログインしなおしてください。";

inline constexpr const char* kScreenShareEndedText =
    "デスクトップが画面の共有を終了したため、画面を読み取れなくなりました。モニタ中であれば停止しました。\n"
    "もう一度ゾーン指定かモニタ開始をすると、画面の共有をあらためて始めます。";

// The message for an access that is not Ready; null when there is nothing to say (a
// permission question is still open).
inline const char* ScreenAccessText(ScreenAccess access) {
    switch (access) {
    case ScreenAccess::PortalMissing:
        return kPortalMissingText;
    case ScreenAccess::Refused:
        return kScreenShareRefusedText;
    case ScreenAccess::Failed:
        return kScreenShareFailedText;
    case ScreenAccess::Unavailable:
        return kScreenUnreadableText;
    case ScreenAccess::Ready:
    case ScreenAccess::Busy:
        return nullptr;
    }
    return nullptr;
}

} // namespace zanto::platform
