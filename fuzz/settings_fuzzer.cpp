// Feeds arbitrary bytes as the settings file to the start's reading of it, then hands the
// record to the Qt-free code that takes its values: the path fields, the zone's sample-set
// name, the main window's start geometry and the digit count of a reading. A record read
// from a damaged file keeps every field within what a command can store.
#include "monitor/reader_choice.h"
#include "monitor/reading.h"
#include "monitor/settings.h"
#include "monitor/settings_file.h"
#include "monitor/ui/frame_placement.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using namespace zanto::monitor;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

const std::string& FilePath() {
    static const std::string path = "/tmp/zanto-settings-fuzz-" + std::to_string(::getpid()) + ".bin";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (std::FILE* file = std::fopen(FilePath().c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    SetteiData record{};
    LoadOrCreateSettings(record, FilePath());

    Require(record.digitCount >= 2 && record.digitCount <= 4);
    Require(record.outputKind >= kOutputVoice && record.outputKind <= kOutputSharedMemory);
    Require(record.zoneLeft >= -32767 && record.zoneRight <= 32767 && record.zoneLeft < record.zoneRight);
    Require(record.zoneTop >= -32767 && record.zoneBottom <= 32767 && record.zoneTop < record.zoneBottom);
    Require(record.monitorInterval >= 1 && record.sampleCount >= 2 && record.sampleInterval >= 100);

    for (const auto* field : {&record.lastBitmapPath, &record.dataFileDir, &record.wavDir}) {
        Require(PathFieldText(*field).size() <= kSettingsPathFieldSize * 3);
    }
    Require(ZoneSetPath(record).find("/learned/zone_") != std::string::npos);
    const QRect screen(0, 0, 1920, 1080);
    const QRect start =
        ui::StartGeometry({record.mainLeft, record.mainTop, record.mainWidth, record.mainHeight}, screen, {8, 19});
    Require(start.width() > 0 && start.height() > 0 && start.width() <= screen.width() &&
            start.height() <= screen.height());
    Reading reading;
    const std::int32_t codes[] = {1, 2, 3, 4, 5, 6, 7};
    KeepLastDigits(reading, codes, record.digitCount);
    Require(reading.keptCount == record.digitCount);
    return 0;
}
