// The one message for a session whose screen this program cannot read.
#pragma once

namespace zanto::monitor {

inline constexpr const char* kScreenUnreadableText =
    "このセッションでは画面を読み取れないため、ゾーンの指定もモニタもできません。\n"
    "(Wayland のデスクトップでは他のプログラムの画面を読み取れません。)\n"
    "X11 (Xorg) のセッションでログインしなおしてから使ってください。";
inline constexpr const char* kScreenUnreadableCaption = "確認";

} // namespace zanto::monitor
