// Time of one recognition, as the monitor runs it, on pictures the size of typical
// enlarged zones, made from the rendered number pictures of the tests.
#include "engine/engine.h"
#include "monitor/zone_picture.h"
#include "offline/bitmap_image_reader.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace zanto;

// The rendered picture scaled to exactly width x height, as RGB rows.
monitor::RgbRows ZonePicture(const std::string& fixture, int width, int height) {
    auto file = offline::LoadBitmapImage(std::string(ZANTO_SOURCE_DIR) + "/tests/tools/fixtures/numbers/" + fixture);
    if (!file) {
        return {};
    }
    const offline::BgrImage& picture = file.value();
    monitor::RgbRows rgb(picture.pixels.size());
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = picture.pixels[i + 2];
        rgb[i + 1] = picture.pixels[i + 1];
        rgb[i + 2] = picture.pixels[i];
    }
    monitor::RgbRows scaled;
    monitor::EnlargePicture(rgb, picture.width, picture.height, scaled, width, height);
    return scaled;
}

void Recognize(benchmark::State& state, const std::string& fixture, int width, int height) {
    const monitor::RgbRows picture = ZonePicture(fixture, width, height);
    if (picture.empty()) {
        state.SkipWithError(("missing fixture " + fixture).c_str());
        return;
    }
    std::int32_t rc = 0;
    for (auto _ : state) {
        engine::SetImageSize(width, height);
        engine::AllocPixels(width, height);
        rc = engine::RecognizeRaw(picture, 3);
        benchmark::DoNotOptimize(rc);
    }
    state.counters["rc"] = rc;
    state.counters["boxes"] = rc == 0 ? engine::BoxCount() : 0;
}

} // namespace

BENCHMARK_CAPTURE(Recognize, three_digits_240x80, std::string("345_dejavusans_24_dark.bmp"), 240, 80)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recognize, four_digits_480x64, std::string("1089_liberationsans_16_dark.bmp"), 480, 64)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recognize, band_300x50, std::string("2760_dejavumono_24_bright.bmp"), 300, 50)
    ->Unit(benchmark::kMicrosecond);
