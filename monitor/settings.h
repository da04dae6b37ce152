// The persisted settings record of the monitoring program: its exact byte layout (the
// file "SetteiZT.bin" is this struct as it lies in memory), the one global instance and
// its defaults.
//
// ReadSettings takes the file's bytes as they are; the start-up puts back the defaults of
// fields out of range (settings_repair.h). Consumers still clamp or refuse numbers before
// using them as sizes, counts, indexes or waits, and read the text fields only through the
// bounded accessors below.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zanto::monitor {

static_assert(std::endian::native == std::endian::little, "the settings file is stored little-endian as in memory");

inline constexpr std::size_t kSettingsRecordSize = 1132;
inline constexpr std::size_t kSettingsPathFieldSize = 256;

// outputKind values.
inline constexpr std::int32_t kOutputVoice = 0;
inline constexpr std::int32_t kOutputCsv = 1;
inline constexpr std::int32_t kOutputSharedMemory = 2;

struct SetteiData {
    std::int32_t mainLeft;
    std::uint8_t reserved4[12];
    std::int32_t mainTop;
    std::uint8_t reserved20[12];
    std::int32_t mainWidth;
    std::uint8_t reserved36[12];
    std::int32_t mainHeight;
    std::uint8_t reserved52[20];
    // Monitor zone in screen coordinates, right and bottom inclusive.
    std::int32_t zoneLeft;
    std::int32_t zoneTop;
    std::int32_t zoneRight;
    std::int32_t zoneBottom;
    // Words nothing reads; the file carries them with their defaults.
    std::int32_t reservedWord88;
    std::int32_t reservedWord92;
    std::int32_t reservedWord96;
    std::int32_t reservedWord100;
    std::int32_t screenWidth;
    std::int32_t screenHeight;
    std::int32_t topmost; // 1 = topmost main window; any other value = normal Z-order
    std::uint8_t reserved116[28];
    std::int32_t reservedWord144;
    std::uint8_t reserved148[88];
    std::int32_t reservedWord236;
    std::uint8_t reserved240[8];
    std::int32_t reservedWord248;
    std::int32_t reservedWord252;
    std::int32_t reservedWord256;
    std::int32_t iconizeWhileMonitoring; // above 0 = iconise the main window while monitoring
    // CP932 text, zero-terminated inside the field (or filling it: read bounded).
    char lastBitmapPath[kSettingsPathFieldSize];
    char dataFileDir[kSettingsPathFieldSize];
    char wavDir[kSettingsPathFieldSize];
    std::int32_t monitorInterval; // ms from the end of one tick to the next
    std::uint8_t reserved1036[4];
    std::int32_t sampleCount; // equal re-captures that make a picture stable
    std::uint8_t reserved1044[4];
    std::int32_t digitCount;     // digits kept of a reading
    std::int32_t sampleInterval; // ms between captures while waiting for a stable picture
    std::int32_t outputKind;     // kOutputVoice, kOutputCsv or kOutputSharedMemory
    std::uint8_t reserved1060[72];
};

static_assert(sizeof(SetteiData) == kSettingsRecordSize);
static_assert(offsetof(SetteiData, mainLeft) == 0);
static_assert(offsetof(SetteiData, reserved4) == 4);
static_assert(offsetof(SetteiData, mainTop) == 16);
static_assert(offsetof(SetteiData, reserved20) == 20);
static_assert(offsetof(SetteiData, mainWidth) == 32);
static_assert(offsetof(SetteiData, reserved36) == 36);
static_assert(offsetof(SetteiData, mainHeight) == 48);
static_assert(offsetof(SetteiData, reserved52) == 52);
static_assert(offsetof(SetteiData, zoneLeft) == 72);
static_assert(offsetof(SetteiData, zoneTop) == 76);
static_assert(offsetof(SetteiData, zoneRight) == 80);
static_assert(offsetof(SetteiData, zoneBottom) == 84);
static_assert(offsetof(SetteiData, reservedWord88) == 88);
static_assert(offsetof(SetteiData, reservedWord92) == 92);
static_assert(offsetof(SetteiData, reservedWord96) == 96);
static_assert(offsetof(SetteiData, reservedWord100) == 100);
static_assert(offsetof(SetteiData, screenWidth) == 104);
static_assert(offsetof(SetteiData, screenHeight) == 108);
static_assert(offsetof(SetteiData, topmost) == 112);
static_assert(offsetof(SetteiData, reserved116) == 116);
static_assert(offsetof(SetteiData, reservedWord144) == 144);
static_assert(offsetof(SetteiData, reserved148) == 148);
static_assert(offsetof(SetteiData, reservedWord236) == 236);
static_assert(offsetof(SetteiData, reserved240) == 240);
static_assert(offsetof(SetteiData, reservedWord248) == 248);
static_assert(offsetof(SetteiData, reservedWord252) == 252);
static_assert(offsetof(SetteiData, reservedWord256) == 256);
static_assert(offsetof(SetteiData, iconizeWhileMonitoring) == 260);
static_assert(offsetof(SetteiData, lastBitmapPath) == 264);
static_assert(offsetof(SetteiData, dataFileDir) == 520);
static_assert(offsetof(SetteiData, wavDir) == 776);
static_assert(offsetof(SetteiData, monitorInterval) == 1032);
static_assert(offsetof(SetteiData, reserved1036) == 1036);
static_assert(offsetof(SetteiData, sampleCount) == 1040);
static_assert(offsetof(SetteiData, reserved1044) == 1044);
static_assert(offsetof(SetteiData, digitCount) == 1048);
static_assert(offsetof(SetteiData, sampleInterval) == 1052);
static_assert(offsetof(SetteiData, outputKind) == 1056);
static_assert(offsetof(SetteiData, reserved1060) == 1060);

// The one record of the running program (all zero until the settings are read).
SetteiData& Settings();

// Puts the defaults into the fields that have one; the window rectangle, the screen size
// and the reserved areas keep their bytes. The two directories take their defaults from
// Paths() (`programDir` when the files sit beside the program; left empty if a default
// cannot be stored in a field).
void SetDefaultSettings(SetteiData& record = Settings());

// A path text field as a UTF-8 path (bytes that are not CP932 become U+FFFD).
std::string PathFieldText(const char (&field)[kSettingsPathFieldSize]);

// Stores a UTF-8 path into a text field as CP932. A path CP932 cannot hold, or one too
// long for the field, is refused: false, the field untouched, and `message` (if given)
// says why in words for the user.
bool StorePathField(char (&field)[kSettingsPathFieldSize], std::string_view utf8Path, std::string* message = nullptr);

} // namespace zanto::monitor
