/*
 * Supplies the POSIX wording of both messages; the header's extern gives these constants linkage
 * beyond this file.
 */
#include "platform/desktop_texts.h"

namespace zanto::platform {

const char* const kSoundSettingsNote = "事前にスピーカの設定、およびデスクトップのサウンド設定が必要です。";

const char* const kDisplayDepthAdvice = "デスクトップの画面表示をもっと細かいタイプ（色数の多い設定）に変更ください。";

} // namespace zanto::platform
