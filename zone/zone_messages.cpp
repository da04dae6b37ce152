/*
 * Builds each text and caption pair by value and shows nothing itself; the checks and the pick
 * hand some of these pairs on as refusals. Only ScreenAccessMessage depends on an argument and may
 * return nothing.
 */
#include "zone/zone_messages.h"

#include "platform/screen_access_text.h"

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
    // The file name is fixed in this text and does not follow a changed settings path. The text
    // also promises further write attempts at the next zone OK and at a proper exit, so it must
    // change with that behaviour.
    return {QStringLiteral("ゾーンを設定ファイル SetteiZT.bin に書き込めませんでした。\n"
                           "このゾーンは今回の実行中は有効です。ファイルへの書き込みは、次にゾーンOKを押したときと"
                           "プログラムを正しく終了したときにもう一度試みます。"),
            kConfirm};
}

std::optional<ZoneMessage> ScreenAccessMessage(platform::ScreenAccess access) {
    const char* text = platform::ScreenAccessText(access);
    // Null means there is nothing to report; without this test the caller would get a message with
    // an empty text.
    if (text == nullptr) {
        return std::nullopt;
    }
    return ZoneMessage{QString::fromUtf8(text), QString::fromUtf8(platform::kScreenUnreadableCaption)};
}

ZoneMessage ZoneOverOwnWindowMessage() {
    return {QStringLiteral("設定したゾーンは Zanto のウインドウと重なっています。\n"
                           "このままではモニタで Zanto 自身の表示を読み取ります。"),
            QStringLiteral("ウインドウをずらすか、ゾーンを設定しなおしてください")};
}

ZoneMessage StartOverOwnWindowQuestion() {
    return {QStringLiteral("モニタゾーンが Zanto のウインドウと重なっています。\n"
                           "Zanto 自身の表示を読み取ることになります。\nこのままモニタを開始しますか？"),
            kConfirm};
}

ZoneMessage MonitorBusyStartMessage() {
    return {QStringLiteral("ゾーンは設定しました。\nモニタ中またはモニタテスト中のため、モニタ開始は行いません。"),
            kConfirm};
}

} // namespace zanto::zone
