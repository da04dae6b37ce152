/*
 * Holds the program's single settings record, fills in its defaults and converts its path fields
 * between UTF-8 in the program and CP932 in the record. The default directories go through
 * StorePathField too, so they meet the same checks as other paths.
 */
#include "monitor/settings.h"

#include "monitor/paths.h"
#include "platform/text_codec.h"

#include <cstring>

namespace zanto::monitor {

SetteiData& Settings() {
    static SetteiData record{};
    return record;
}

void SetDefaultSettings(SetteiData& record) {
    record.zoneLeft = 200;
    record.zoneTop = 200;
    // Right and bottom belong to the zone, so these corners span 301 by 201 pixels.
    record.zoneRight = 500;
    record.zoneBottom = 400;
    record.reservedWord88 = 10;
    record.reservedWord92 = 10;
    record.reservedWord96 = 4;
    record.reservedWord100 = 1;
    record.topmost = 1;
    record.reservedWord144 = 0;
    record.reservedWord236 = 2;
    record.reservedWord248 = 255;
    record.reservedWord252 = 0;
    record.reservedWord256 = 0;
    record.iconizeWhileMonitoring = 1;
    std::memset(record.lastBitmapPath, 0, sizeof record.lastBitmapPath);
    // BuildPaths has already refused a directory the fields cannot hold; should it not
    // have run, the directories are left empty rather than stale.
    if (!StorePathField(record.dataFileDir, Paths().dataFileDir) || !StorePathField(record.wavDir, Paths().wavDir)) {
        // Both are cleared even if one was refused, because the first may already have been stored
        // when the second fails.
        std::memset(record.dataFileDir, 0, sizeof record.dataFileDir);
        std::memset(record.wavDir, 0, sizeof record.wavDir);
    }
    record.monitorInterval = 200;
    record.sampleCount = 3;
    record.digitCount = 3;
    record.sampleInterval = 100;
    record.outputKind = kOutputVoice;
}

std::string PathFieldText(const char (&field)[kSettingsPathFieldSize]) {
    return platform::Cp932ToUtf8(platform::BoundedField(field, kSettingsPathFieldSize));
}

bool StorePathField(char (&field)[kSettingsPathFieldSize], std::string_view utf8Path, std::string* message) {
    std::optional<std::string> cp932 = platform::Utf8ToCp932(utf8Path);
    // A zero byte inside the text would end the field early, so such a path is refused rather than
    // stored cut short.
    if (!cp932 || cp932->find('\0') != std::string::npos) {
        if (message) {
            *message = "このパスには Shift-JIS で表せない文字が含まれているため、設定に保存できません。\n" +
                       std::string(utf8Path);
        }
        return false;
    }
    // The limit counts CP932 bytes, not characters: 130 two-byte characters make 260 bytes and are
    // refused.
    if (!platform::StoreField(field, kSettingsPathFieldSize, *cp932)) {
        if (message) {
            *message = "このパスは長すぎるため、設定に保存できません（Shift-JIS で " +
                       std::to_string(kSettingsPathFieldSize - 1) + " バイトまで）。\n" + std::string(utf8Path);
        }
        return false;
    }
    return true;
}

} // namespace zanto::monitor
