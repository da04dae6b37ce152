/*
 * Supplies the Windows wording of both messages, each of which names Windows itself.
 */
#include "platform/desktop_texts.h"

namespace zanto::platform {

const char* const kSoundSettingsNote = "事前にスピーカの設定、およぶWindows のサウンド設定が必要です。";

const char* const kDisplayDepthAdvice = "Windows デスクトップの画面表示をもっと細かいタイプに変更ください。";

} // namespace zanto::platform
