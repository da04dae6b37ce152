// Converting a 300 x 200 zone of server pixels into RGB bytes: each common layout's own copy
// beside the per-channel conversion that serves every layout.
#include "platform/pixel_layout.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using zanto::platform::ChannelMasks;
using zanto::platform::PixelLayout;

constexpr int kWidth = 300;
constexpr int kHeight = 200;

void Convert(benchmark::State& state, int bitsPerPixel, ChannelMasks masks, bool generic) {
    const auto layout = PixelLayout::For(bitsPerPixel, masks);
    // Rows are packed without padding: 300 pixels take 1200 bytes at 32 bits, 900 at 24 and 600 at
    // 16.
    const int rowBytes = kWidth * bitsPerPixel / 8;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes) * kHeight);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        // A fixed pattern, so that every run converts the same bytes: 7, 138, then 269 cut to 13,
        // and so on.
        bits[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * 3 * kHeight);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            const std::uint8_t* row = bits.data() + static_cast<std::size_t>(y) * rowBytes;
            std::uint8_t* out = rgb.data() + static_cast<std::size_t>(y) * kWidth * 3;
            if (generic) {
                layout->ConvertRowGeneric(row, false, kWidth, out);
            } else {
                layout->ConvertRow(row, false, kWidth, out);
            }
        }
        benchmark::DoNotOptimize(rgb.data());
        // Makes the compiler treat the written bytes as read; without it the stores of a pass
        // could be dropped as unused.
        benchmark::ClobberMemory();
    }
    // One pass counts as 60000 items, so the reported rate is pixels per second.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

const ChannelMasks kBgr{0xFF0000, 0x00FF00, 0x0000FF};
const ChannelMasks kRgb{0x0000FF, 0x00FF00, 0xFF0000};
// Five, six and five bits from the top down, which fill the 16-bit pixel without a gap.
const ChannelMasks k565{0xF800, 0x07E0, 0x001F};

// Each layout is registered twice with the same data; only the last argument, which picks the
// conversion, differs.
BENCHMARK_CAPTURE(Convert, bgrx32_fast, 32, kBgr, false);
BENCHMARK_CAPTURE(Convert, bgrx32_generic, 32, kBgr, true);
BENCHMARK_CAPTURE(Convert, rgbx32_fast, 32, kRgb, false);
BENCHMARK_CAPTURE(Convert, rgbx32_generic, 32, kRgb, true);
BENCHMARK_CAPTURE(Convert, bgr24_fast, 24, kBgr, false);
BENCHMARK_CAPTURE(Convert, bgr24_generic, 24, kBgr, true);
BENCHMARK_CAPTURE(Convert, rgb565_fast, 16, k565, false);
BENCHMARK_CAPTURE(Convert, rgb565_generic, 16, k565, true);

} // namespace
