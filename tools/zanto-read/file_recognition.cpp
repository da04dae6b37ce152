// Reads the file, enlarges it when asked, runs the engine once and decodes the reading.
#include "file_recognition.h"

#include "monitor/zone_picture.h"
#include "offline/bitmap_decode.h"
#include "offline/bitmap_writer.h"
#include "offline/engine_bitmap_reader.h"
#include "platform/utf8_path.h"

#include <fstream>

namespace zanto::tools {
namespace {

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return text;
}

// The enlarged zone picture as a bitmap image whose pixel bytes are the zone's red, green,
// blue: the engine then loads exactly the values the monitor hands it.
std::optional<offline::EngineBitmap> EnlargeLikeTheMonitor(const offline::EngineBitmap& file, std::string& error) {
    auto picture = offline::DecodeBitmapRows(file.image, file.width, file.height, 24, {});
    monitor::ZoneCapture zone;
    if (!picture || !monitor::PrepareZoneBuffers(zone, 0, 0, file.width, file.height)) {
        error = "the picture cannot be enlarged";
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& bgr = picture.value().pixels;
    for (std::size_t i = 0; i < bgr.size(); i += 3) {
        zone.current[i] = bgr[i + 2];
        zone.current[i + 1] = bgr[i + 1];
        zone.current[i + 2] = bgr[i];
    }
    monitor::EnlargePicture(zone);

    offline::BgrImage enlarged;
    enlarged.width = zone.enlargedWidth;
    enlarged.height = zone.enlargedHeight;
    enlarged.rowBytes = 3 * zone.enlargedWidth;
    enlarged.pixels = std::move(zone.enlarged);
    offline::EngineBitmap result;
    result.width = enlarged.width;
    result.height = enlarged.height;
    result.bitsPerPixel = 24;
    result.image = offline::BgrImageToBitmap24(enlarged, offline::PelsPerMeter(96), offline::PelsPerMeter(96));
    if (result.image.empty()) {
        error = "the enlarged picture is empty";
        return std::nullopt;
    }
    return result;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(platform::PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace

FileRecognition RecognizeFile(const std::string& path, const ReadOptions& options) {
    FileRecognition result;
    auto read = offline::ReadBitmapFile(path);
    if (!read) {
        result.error = OneLine(read.error().text) + " (" + read.error().caption + ")";
        return result;
    }
    offline::EngineBitmap input = std::move(read.value());
    if (options.enlarge) {
        auto enlarged = EnlargeLikeTheMonitor(input, result.error);
        if (!enlarged) {
            return result;
        }
        input = std::move(*enlarged);
    }

    // The output starts as a copy of the input, so modes 3 and 4 and a failed run leave
    // the input picture in it.
    std::vector<std::uint8_t> output = input.image;
    const bool drawing = !options.outPath.empty();
    engine::SetImageSize(input.width, input.height);
    engine::AllocPixels(input.width, input.height);
    result.rc = engine::RecognizeBmp(input.image, output, options.digitCount, drawing ? options.outputMode : 3,
                                     drawing && options.frames ? 1 : 0);
    result.ran = true;
    result.stages = engine::ReadStageResults();
    if (result.rc == 0) {
        result.codes = engine::Digits();
        monitor::KeepLastDigits(result.reading, result.codes, options.digitCount);
        monitor::DecodeReading(result.reading);
    }
    if (drawing && !WriteFile(options.outPath, output)) {
        result.error = "cannot write " + options.outPath;
    }
    return result;
}

} // namespace zanto::tools
