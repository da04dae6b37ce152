#include "zone/zone_messages.h"

namespace zanto::zone {

namespace {
const QString kConfirm = QStringLiteral("確認");
} // namespace

ZoneMessage ViewerStillOpenMessage() {
    return {QStringLiteral("クリップ画像Viewerが開いたままです。\nクローズしてやり直してください"), kConfirm};
}

ZoneMessage StartNotBeforeEndMessage() {
    return {QStringLiteral("指定範囲の開始点≧終了点になっています"), QStringLiteral("設定不良です")};
}

ZoneMessage OutsideDesktopMessage() {
    return {QStringLiteral("設定したゾーンは仮想画面の範囲のはみ出しがあります"),
            QStringLiteral("設定しなおしてください")};
}

ZoneMessage CaptureFailedMessage() {
    return {QStringLiteral("RGBデータとして落差が小さい画像が得られました"), kConfirm};
}

ZoneMessage SettingsWriteFailedMessage() {
    return {QStringLiteral("ゾーンを設定ファイル SetteiZT.bin に書き込めませんでした。\n"
                           "ゾーンはプログラム終了時にもう一度書き込みます。"),
            kConfirm};
}

ZoneMessage WaylandScreenMessage() {
    return {
        QStringLiteral("Wayland のデスクトップでは他のプログラムの画面を読み取れないため、ゾーンを指定できません。\n"
                       "X11 (Xorg) のセッションでログインしなおしてから使ってください。"),
        kConfirm};
}

} // namespace zanto::zone
