// One monitor tick's work on a static 300 x 200 zone: capture, comparison, enlargement and
// recognition, each alone and together.
#include "monitor/engine_recognizer.h"
#include "monitor/zone_picture.h"
#include "platform/x11_screen.h"
#include "tests/support/seven_segment.h"

#include <benchmark/benchmark.h>

namespace {

using zanto::monitor::RgbRows;

// Three dark seven-segment digits ("527") on a light ground, filling a 300 x 200 zone.
RgbRows DigitPicture() {
    constexpr int width = 300, height = 200;
    RgbRows rows(width * height * 3, 235);
    // Rectangles must lie inside the picture, because nothing is clipped here: an x beyond the
    // width would land in the next row.
    auto fill = [&](int x, int y, int w, int h) {
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) {
                // Rows follow each other from the top, three bytes a pixel: x 30, y 40 is pixel
                // 12030 and starts at byte 36090.
                std::uint8_t* p = &rows[static_cast<std::size_t>((yy * width + xx) * 3)];
                p[0] = p[1] = p[2] = 20;
            }
        }
    };
    constexpr int digits[3] = {5, 2, 7};
    for (int d = 0; d < 3; ++d) {
        // The digits start at x 30, 115 and 200, a step of 85.
        zanto::testing::DrawSevenSegment(digits[d], 30 + d * 85, 40, 60, 120, 12, fill);
    }
    return rows;
}

zanto::monitor::ZoneCapture PreparedZone() {
    zanto::monitor::ZoneCapture zone;
    zanto::monitor::PrepareZoneBuffers(zone, 100, 100, 300, 200);
    zone.current = DigitPicture();
    // Equal pictures give the comparison its full work, since equality is settled only once every
    // byte has been looked at.
    zone.previous = zone.current;
    return zone;
}

void BM_Compare(benchmark::State& state) {
    auto zone = PreparedZone();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zanto::monitor::PicturesEqual(zone.current, zone.previous));
    }
}

void BM_Enlarge(benchmark::State& state) {
    auto zone = PreparedZone();
    for (auto _ : state) {
        // The source picture stays the same between passes, so each pass enlarges the same input.
        zanto::monitor::EnlargePicture(zone);
        benchmark::DoNotOptimize(zone.enlarged.data());
    }
}

void BM_Recognise(benchmark::State& state) {
    auto zone = PreparedZone();
    // Done once ahead of the loop, so that only the recognition is timed.
    zanto::monitor::EnlargePicture(zone);
    zanto::monitor::EngineRecognizer recognizer;
    std::vector<std::int32_t> codes;
    int result = 0;
    for (auto _ : state) {
        result = recognizer.Recognize(zone.enlarged, zone.enlargedWidth, zone.enlargedHeight, 3, codes);
        benchmark::DoNotOptimize(codes.data());
    }
    // Shows the outcome of the last pass, so that the time of a run that read nothing is not taken
    // for that of a reading.
    state.SetLabel(result == 0 ? "read " + std::to_string(codes.size()) + " boxes" : "nothing read");
}

// A tick on a static zone: a first capture, sampleCount (3) equal re-captures and their
// comparisons, then the enlargement and the recognition of a repeated reading.
void BM_TickWork(benchmark::State& state) {
    auto screen = zanto::platform::X11Screen::Open();
    if (!screen) {
        state.SkipWithError("no X display (run under scripts/session.sh)");
        return;
    }
    auto zone = PreparedZone();
    zanto::monitor::EngineRecognizer recognizer;
    std::vector<std::int32_t> codes;
    for (auto _ : state) {
        screen->CaptureZone(zone.left, zone.top, zone.width, zone.height, zone.previous);
        for (int i = 0; i < 3; ++i) {
            // Each re-capture goes into the other buffer and is compared with the first capture,
            // not with the one just before it.
            screen->CaptureZone(zone.left, zone.top, zone.width, zone.height, zone.current);
            benchmark::DoNotOptimize(zanto::monitor::PicturesEqual(zone.current, zone.previous));
        }
        // The captures have overwritten this buffer with whatever the screen shows. Putting the
        // digits back gives the recognition the same input on any display; building the picture is
        // part of the measured time.
        zone.current = DigitPicture();
        zanto::monitor::EnlargePicture(zone);
        recognizer.Recognize(zone.enlarged, zone.enlargedWidth, zone.enlargedHeight, 3, codes);
        benchmark::DoNotOptimize(codes.data());
    }
}

BENCHMARK(BM_Compare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Enlarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Recognise)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickWork)->Unit(benchmark::kMicrosecond);

} // namespace
