#include "tests/support/tone_segments.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace zanto::testing {

namespace {
// Pitches of neighbouring test tones lie at least 200 Hz apart; a window that holds the
// end of one and the start of the next lies in between.
constexpr double kPitchStepHz = 120;
// Sign changes of a signal this faint, such as a resampler's ripple before a sound, are no
// part of its pitch.
constexpr int kCrossingLevel = 200;
// Fewer crossings, as in a sliver of sound at a window's edge, tell no pitch.
constexpr int kPitchCrossings = 5;
} // namespace

std::vector<ToneSegment> FindTones(const std::vector<std::int16_t>& samples, int rate) {
    const std::size_t window = static_cast<std::size_t>(rate / 100);
    std::vector<ToneSegment> tones;
    std::vector<double> frequencies;
    bool inTone = false;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        double energy = 0;
        int crossings = 0;
        std::size_t firstCrossing = 0;
        std::size_t lastCrossing = 0;
        int lastValue = 0;
        for (std::size_t i = at; i < at + window; ++i) {
            const int value = samples[i];
            energy += static_cast<double>(value) * value;
            if (value == 0) {
                // A cut to silence is no crossing; a sample on the axis is the middle of one.
                continue;
            }
            if ((value < 0) != (lastValue < 0) && lastValue != 0 &&
                std::max(std::abs(value), std::abs(lastValue)) > kCrossingLevel) {
                firstCrossing = crossings == 0 ? i : firstCrossing;
                lastCrossing = i;
                ++crossings;
            }
            lastValue = value;
        }
        const bool loud = std::sqrt(energy / static_cast<double>(window)) > 500;
        const double time = static_cast<double>(at) / rate;
        // Measured between the window's first and last crossing: a sound that starts or ends
        // inside the window keeps its pitch.
        const bool pitched = crossings >= kPitchCrossings;
        const double frequency = pitched ? (crossings - 1) * static_cast<double>(rate) /
                                               (2.0 * static_cast<double>(lastCrossing - firstCrossing))
                                         : 0;
        // Files that follow each other without a pause are told apart by their pitch.
        const bool newPitch =
            inTone && pitched && !frequencies.empty() && std::abs(frequency - tones.back().frequency) > kPitchStepHz;
        if (loud && (!inTone || newPitch)) {
            tones.push_back({time, time, 0});
            frequencies.clear();
        }
        if (loud) {
            tones.back().endS = time + static_cast<double>(window) / rate;
            if (pitched) {
                frequencies.push_back(frequency);
                std::nth_element(frequencies.begin(), frequencies.begin() + static_cast<long>(frequencies.size() / 2),
                                 frequencies.end());
                tones.back().frequency = frequencies[frequencies.size() / 2];
            }
        }
        inTone = loud;
    }
    return tones;
}

std::vector<std::int16_t> ReadRawSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes[2 * i]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(low | (high << 8));
    }
    return samples;
}

} // namespace zanto::testing
