/*
 * Builds the help page as a list of positioned, coloured strings and paints nothing itself. A
 * running y walks down the page, so a line added to one section shifts the sections after it.
 * Scrolling only moves the starting point: lines above the view stay in the list with negative
 * positions.
 */
#include "monitor/ui/help_page.h"

#include <utility>

namespace zanto::monitor::ui {

QString HelpCaption() {
    return QStringLiteral("◆使用上の注意、参考◆");
}

QColor HelpBackground() {
    return {192, 192, 192};
}

std::vector<SceneText> HelpPageTexts(const ViewFontMetrics& font, QPoint scroll, const ProgramPaths& paths) {
    // Multiplied before dividing, since 11 / 10 alone is 1 in integers: a line height of 20 gives
    // a pitch of 22.
    const int pitch = font.lineHeight * 11 / 10;
    // One character of margin at scroll 0. With averageWidth 8, x is 8 unscrolled and 8 * (1 - 3)
    // = -16 at scroll 3.
    const int x = font.averageWidth * (1 - scroll.x());
    int y = pitch * (1 - scroll.y());
    const QColor heading(0, 0, 0);

    std::vector<SceneText> texts;
    texts.push_back({{x, y}, QStringLiteral("■はじめに"), heading});
    const QColor intro(0, 64, 255);
    for (const char* line : {"この説明は本ソフト画面の", "右端、下端をひろげて見て", "ください"}) {
        y += pitch;
        texts.push_back({{x, y}, QString::fromUtf8(line), intro});
    }

    y += 2 * pitch;
    texts.push_back({{x, y}, QStringLiteral("■プログラムの概要"), heading});
    y += pitch;
    const QColor overview(0, 64, 245);
    for (const char* line : {"このソフトは、画面に表示された画像の中に", "ある数字を画像処理によって取り出し、その",
                             "数字を音声読み上げしたり、結果をファイル", "もしくは共有メモリ出力するためのものです。",
                             "モニタ内容はタイマじかけで自動更新します。", ""}) {
        // The empty last string also takes a line and leaves a gap.
        y += pitch;
        texts.push_back({{x, y}, QString::fromUtf8(line), overview});
    }

    // Beside the program or in the user's directories: the page says which.
    y += 2 * pitch;
    texts.push_back({{x, y}, QStringLiteral("■ファイルの場所"), heading});
    y += pitch;
    const QColor label(0, 64, 245);
    const QColor path(64, 64, 64);
    // These pointers refer into `paths` and are used only during this call.
    const std::pair<const char*, const std::string*> files[] = {
        {"設定ファイル", &paths.settingsPath},
        {"結果データファイル", &paths.csvPath},
        {"WAV ファイル (初期値)", &paths.wavDir},
    };
    for (const auto& [name, file] : files) {
        y += pitch;
        texts.push_back({{x, y}, QString::fromUtf8(name), label});
        y += pitch;
        texts.push_back({{x + font.averageWidth * 2, y}, QString::fromStdString(*file), path});
    }

    // For those who work without the mouse.
    y += 2 * pitch;
    texts.push_back({{x, y}, QStringLiteral("■キーボードでの操作"), heading});
    for (const char* line :
         {"ダイアログの項目は Tab で順に移ります。", "モニタ停止は Alt+M のあと P です。",
          "アイコン化してモニタ中は、Alt+Tab などの", "ウィンドウ切替えで主画面を戻すと", "モニタを停止します。"}) {
        y += pitch;
        texts.push_back({{x, y}, QString::fromUtf8(line), overview});
    }
    return texts;
}

} // namespace zanto::monitor::ui
