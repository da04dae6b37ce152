/*
 * Checks a loaded record and overwrites what is out of range, mostly from a freshly built default
 * record. The helpers judge a value or replace it and report whether they did; RepairSettings
 * joins those reports into its result. Fields without a check, such as the screen size, keep their
 * bytes.
 */
#include "monitor/settings_repair.h"

#include "platform/text_codec.h"

#include <cstring>

namespace zanto::monitor {

namespace {

bool Within(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

bool IsCoordinate(std::int32_t value) {
    return Within(value, -kSettingsCoordinateLimit, kSettingsCoordinateLimit);
}

bool ProperZone(const SetteiData& record) {
    // Strictly greater: left 100 with right 100 fails, although inclusive edges would make that
    // one pixel wide.
    return IsCoordinate(record.zoneLeft) && IsCoordinate(record.zoneTop) && IsCoordinate(record.zoneRight) &&
           IsCoordinate(record.zoneBottom) && record.zoneRight > record.zoneLeft && record.zoneBottom > record.zoneTop;
}

// Puts `fallback` into `value` when `valid` says no; true when it did.
bool Replace(std::int32_t& value, bool valid, std::int32_t fallback) {
    if (valid) {
        return false;
    }
    value = fallback;
    return true;
}

bool IsTextField(const char (&field)[kSettingsPathFieldSize]) {
    // Without a terminator the field counts as damaged, even if all its bytes are good CP932.
    if (std::memchr(field, '\0', kSettingsPathFieldSize) == nullptr) {
        return false;
    }
    // CP932 has no code for U+FFFD, so it only appears where the bytes were not CP932.
    return platform::Cp932ToUtf8(platform::BoundedField(field, kSettingsPathFieldSize)).find("\xEF\xBF\xBD") ==
           std::string::npos;
}

bool RepairText(char (&field)[kSettingsPathFieldSize], const char (&fallback)[kSettingsPathFieldSize]) {
    if (IsTextField(field)) {
        return false;
    }
    // Copies the whole field, so no bytes of the damaged text remain behind the new terminator.
    std::memcpy(field, fallback, kSettingsPathFieldSize);
    return true;
}

} // namespace

bool RepairSettings(SetteiData& record) {
    // Zeroed first, since SetDefaultSettings does not set every field.
    SetteiData defaults{};
    SetDefaultSettings(defaults);
    bool repaired = false;
    // The corners are replaced together: putting back only a bad right edge could pair a stored
    // left of 600 with the default right of 500.
    if (!ProperZone(record)) {
        record.zoneLeft = defaults.zoneLeft;
        record.zoneTop = defaults.zoneTop;
        record.zoneRight = defaults.zoneRight;
        record.zoneBottom = defaults.zoneBottom;
        repaired = true;
    }
    // `|=` evaluates its right side even when `repaired` is already true; with `||` the first
    // repair would skip all later ones.
    repaired |= Replace(record.mainLeft, IsCoordinate(record.mainLeft), 0);
    repaired |= Replace(record.mainTop, IsCoordinate(record.mainTop), 0);
    repaired |= Replace(record.mainWidth, Within(record.mainWidth, 0, kSettingsCoordinateLimit), 0);
    repaired |= Replace(record.mainHeight, Within(record.mainHeight, 0, kSettingsCoordinateLimit), 0);
    // The ranges of the monitor conditions dialog's lists.
    repaired |= Replace(record.monitorInterval, Within(record.monitorInterval, 1, 10000), defaults.monitorInterval);
    repaired |= Replace(record.sampleCount, Within(record.sampleCount, 2, 10), defaults.sampleCount);
    repaired |= Replace(record.sampleInterval, Within(record.sampleInterval, 100, 1000), defaults.sampleInterval);
    repaired |= Replace(record.digitCount, Within(record.digitCount, 2, 4), defaults.digitCount);
    repaired |=
        Replace(record.outputKind, Within(record.outputKind, kOutputVoice, kOutputSharedMemory), defaults.outputKind);
    repaired |= RepairText(record.lastBitmapPath, defaults.lastBitmapPath);
    repaired |= RepairText(record.dataFileDir, defaults.dataFileDir);
    repaired |= RepairText(record.wavDir, defaults.wavDir);
    return repaired;
}

} // namespace zanto::monitor
