// Every layer is a set of dot products of 16-bit numbers whose length is a multiple of eight
// (3 x 3 patches are gathered first, with zeros past the picture's edge), done with vector
// multiply-add instructions; integer sums give the same result in any order.
#include "builtin/digit_net.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zanto::builtin {
namespace {

// e^(-d / logitUnits) in 1/65536, for the softmax; computed by the compiler, so the same
// everywhere.
constexpr int expSteps = logitUnits * 16;

constexpr double ExpNegative(double x) {
    // e^-x = 1 / e^x; the series of e^x converges fast after halving x below 0.5.
    int halvings = 0;
    // The largest table argument, 511 / 32 = 15.97, takes five halvings to reach 0.499.
    while (x > 0.5) {
        x /= 2.0;
        ++halvings;
    }
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 30; ++n) {
        term *= x / n;
        sum += term;
    }
    // Each squaring undoes one halving, since e^x is the square of e^(x/2).
    for (int i = 0; i < halvings; ++i) {
        sum *= sum;
    }
    return 1.0 / sum;
}

constexpr std::array<std::uint32_t, expSteps> MakeExpTable() {
    std::array<std::uint32_t, expSteps> table{};
    for (int d = 0; d < expSteps; ++d) {
        // Adding 0.5 rounds to nearest: d = 0 gives 65536, d = 32 (one nat) gives 24109, and the
        // last entries round to 0, so cutting the table off at expSteps loses nothing.
        table[static_cast<std::size_t>(d)] =
            static_cast<std::uint32_t>(ExpNegative(static_cast<double>(d) / logitUnits) * 65536.0 + 0.5);
    }
    return table;
}

constexpr std::array<std::uint32_t, expSteps> expTable = MakeExpTable();

// Divides by 2^shift, rounding to nearest with halves going up: 100 with shift 3 gives 104 >> 3 =
// 13, and -100 gives -96 >> 3 = -12. The shift must be at least 1, because the rounding term
// shifts by shift - 1.
std::int32_t Rescale(std::int32_t sum, std::uint8_t shift) {
    return (sum + (std::int32_t{1} << (shift - 1))) >> shift;
}

// The clamp at 0 acts as the layer's rectifier, and the one at 255 lets the result fit the bytes
// the next layer reads.
std::uint8_t ToActivation(std::int32_t sum, std::uint8_t shift) {
    return static_cast<std::uint8_t>(std::clamp<std::int32_t>(Rescale(sum, shift), 0, 255));
}

// Eight 16-bit products at a time, summed in pairs into 32 bits (SSE2 has an instruction for
// it, which compilers do not find on their own here); the plain loop gives the same sum.
template <int Length>
std::int32_t Dot(const std::int16_t* a, const std::int16_t* b) {
    static_assert(Length % 8 == 0);
#if defined(__SSE2__)
    __m128i sum = _mm_setzero_si128();
    for (int i = 0; i < Length; i += 8) {
        // Unaligned loads, because rows inside the vectors and arrays carry no 16-byte alignment
        // guarantee.
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(x, y));
    }
    // Folds the four partial sums into one: 0x4e swaps the two halves, then 0xb1 swaps neighbours,
    // after which the lowest lane holds the total.
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4e));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xb1));
    return _mm_cvtsi128_si32(sum);
#else
    std::int32_t sum = 0;
    for (int i = 0; i < Length; ++i) {
        sum += a[i] * b[i];
    }
    return sum;
#endif
}

// 3 x 3 convolution with zero padding of `Planes` planes of Rows x Columns, then 2 x 2 max
// pooling and the layer's scale: Filters planes of half the size.
template <int Planes, int Filters, int Rows, int Columns>
void ConvolvePool(const PreparedLayer& layer, const std::uint8_t* in, std::uint8_t* out) {
    // One zero cell on every side of a plane, so patches at the border need no special case.
    constexpr int stride = Columns + 2;
    constexpr int paddedPlane = (Rows + 2) * stride;
    std::array<std::uint8_t, Planes * paddedPlane> padded{};
    for (int p = 0; p < Planes; ++p) {
        for (int y = 0; y < Rows; ++y) {
            std::copy_n(in + (p * Rows + y) * Columns, Columns,
                        &padded[static_cast<std::size_t>(p * paddedPlane + (y + 1) * stride + 1)]);
        }
    }
    // The tap count rounded up to a multiple of eight: one plane gives 9 taps in 16 places, eight
    // planes give 72 in 72. This must match the row length PrepareLayer lays out.
    constexpr int used = Planes * 9;
    constexpr int patch = PaddedLength(used);
    std::array<std::int16_t, Rows * Columns * patch> patches; // every element is written below
    for (int y = 0; y < Rows; ++y) {
        for (int x = 0; x < Columns; ++x) {
            std::int16_t* target = &patches[static_cast<std::size_t>((y * Columns + x) * patch)];
            for (int p = 0; p < Planes; ++p) {
                // Row y, column x of the padded plane is the patch's top left corner; the border
                // shifts cells by one, so the patch is centred on cell (y, x).
                const std::uint8_t* source = &padded[static_cast<std::size_t>(p * paddedPlane + y * stride + x)];
                std::int16_t* taps = target + p * 9;
                for (int row = 0; row < 3; ++row) {
                    const std::uint8_t* line = source + row * stride;
                    taps[row * 3] = line[0];
                    taps[row * 3 + 1] = line[1];
                    taps[row * 3 + 2] = line[2];
                }
            }
            // The patch array starts uninitialised, so the places past the last tap have to be
            // cleared here.
            std::fill(target + used, target + patch, std::int16_t{0});
        }
    }
    std::array<std::int32_t, Rows * Columns> sums;
    for (int f = 0; f < Filters; ++f) {
        const std::int16_t* w = &layer.weights[static_cast<std::size_t>(f * patch)];
        for (int i = 0; i < Rows * Columns; ++i) {
            sums[static_cast<std::size_t>(i)] = Dot<patch>(w, &patches[static_cast<std::size_t>(i * patch)]);
        }
        const std::int32_t bias = layer.bias[static_cast<std::size_t>(f)];
        const std::uint8_t shift = layer.shift[static_cast<std::size_t>(f)];
        std::uint8_t* target = out + f * (Rows / 2) * (Columns / 2);
        for (int y = 0; y < Rows / 2; ++y) {
            for (int x = 0; x < Columns / 2; ++x) {
                const std::size_t at = static_cast<std::size_t>(2 * y * Columns + 2 * x);
                const std::int32_t top = std::max(sums[at], sums[at + 1]);
                const std::int32_t below = std::max(sums[at + Columns], sums[at + Columns + 1]);
                // Bias and shift are the same for the whole filter and rescaling never reverses an
                // order, so taking the maximum of the raw sums first gives the same output as
                // pooling afterwards, with one rescale for four cells.
                target[y * (Columns / 2) + x] = ToActivation(std::max(top, below) + bias, shift);
            }
        }
    }
}

// Leaves the sums with bias but unscaled, because the callers differ: hidden units are clamped to
// bytes, while logits must keep their sign. `sums` needs room for layer.outputs values.
template <int Inputs>
void Dense(const PreparedLayer& layer, const std::uint8_t* in, std::int32_t* sums) {
    constexpr int length = PaddedLength(Inputs);
    std::array<std::int16_t, length> wide{};
    std::copy_n(in, Inputs, wide.begin());
    for (int o = 0; o < layer.outputs; ++o) {
        sums[o] = Dot<length>(&layer.weights[static_cast<std::size_t>(o * length)], wide.data()) +
                  layer.bias[static_cast<std::size_t>(o)];
    }
}

} // namespace

// Spreads the rows out to the padded length that Dot walks, so output o starts at o * length. With
// 9 inputs a row takes 16 places, the last 7 staying zero and adding nothing to the sum.
PreparedLayer PrepareLayer(const IntegerLayer& layer) {
    PreparedLayer prepared;
    prepared.outputs = layer.outputs;
    const int length = PaddedLength(layer.inputsPerOutput);
    prepared.weights.assign(static_cast<std::size_t>(layer.outputs * length), 0);
    for (int o = 0; o < layer.outputs; ++o) {
        std::copy_n(&layer.weights[static_cast<std::size_t>(o * layer.inputsPerOutput)], layer.inputsPerOutput,
                    &prepared.weights[static_cast<std::size_t>(o * length)]);
    }
    prepared.bias = layer.bias;
    prepared.shift = layer.shift;
    return prepared;
}

PreparedNet PrepareNet(const BuiltinModel& model) {
    return {PrepareLayer(model.firstConv), PrepareLayer(model.secondConv), PrepareLayer(model.hidden),
            PrepareLayer(model.output)};
}

// Runs the cells through two convolutions, each halving rows and columns (24 x 20 to 12 x 10 to 6
// x 5), then the hidden and output layers. The template sizes are fixed at compile time, so the
// prepared layers must have exactly these shapes.
ClassChoice ClassifyCells(const PreparedNet& net, const GlyphCells& cells) {
    constexpr int secondRows = cellRows / 2;
    constexpr int secondColumns = cellColumns / 2;
    std::array<std::uint8_t, firstFilters * secondRows * secondColumns> first{};
    ConvolvePool<1, firstFilters, cellRows, cellColumns>(net.firstConv, cells.data(), first.data());
    std::array<std::uint8_t, denseInputs> second{};
    ConvolvePool<firstFilters, secondFilters, secondRows, secondColumns>(net.secondConv, first.data(), second.data());
    std::array<std::int32_t, hiddenUnits> hiddenSums{};
    Dense<denseInputs>(net.hidden, second.data(), hiddenSums.data());
    std::array<std::uint8_t, hiddenUnits> hidden{};
    for (int h = 0; h < hiddenUnits; ++h) {
        hidden[static_cast<std::size_t>(h)] =
            ToActivation(hiddenSums[static_cast<std::size_t>(h)], net.hidden.shift[static_cast<std::size_t>(h)]);
    }
    std::array<std::int32_t, classCount> logits{};
    Dense<hiddenUnits>(net.output, hidden.data(), logits.data());
    for (int c = 0; c < classCount; ++c) {
        logits[static_cast<std::size_t>(c)] =
            Rescale(logits[static_cast<std::size_t>(c)], net.output.shift[static_cast<std::size_t>(c)]);
    }
    ClassChoice choice;
    // On a tie the lowest class wins, as max_element returns the first maximum.
    choice.best = static_cast<int>(std::max_element(logits.begin(), logits.end()) - logits.begin());
    const std::int32_t top = logits[static_cast<std::size_t>(choice.best)];
    std::uint64_t total = 0;
    for (std::int32_t logit : logits) {
        // Measuring from the top logit keeps d at 0 or more, a valid table index; 64 bits keep the
        // difference of two extreme logits from overflowing.
        const std::int64_t d = static_cast<std::int64_t>(top) - logit;
        total += d < expSteps ? expTable[static_cast<std::size_t>(d)] : 0u;
    }
    // The best class adds 65536 itself, so total is never zero and the result is at most 1000.
    // With one rival 32 units behind and the rest negligible, 65536000 / (65536 + 24109) gives
    // 731; two equal leaders give 500.
    choice.confidence = static_cast<int>(std::uint64_t{65536} * 1000u / total);
    return choice;
}

} // namespace zanto::builtin
