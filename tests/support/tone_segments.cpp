#include "tests/support/tone_segments.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace zanto::testing {

namespace {
// Pitches of neighbouring test tones lie at least 200 Hz apart; a window that holds the
// end of one and the start of the next lies in between.
constexpr double kPitchStepHz = 120;
} // namespace

std::vector<ToneSegment> FindTones(const std::vector<std::int16_t>& samples, int rate) {
    const std::size_t window = static_cast<std::size_t>(rate / 100);
    std::vector<ToneSegment> tones;
    std::vector<double> frequencies;
    bool inTone = false;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        double energy = 0;
        int crossings = 0;
        for (std::size_t i = at; i < at + window; ++i) {
            energy += static_cast<double>(samples[i]) * samples[i];
            if (i > at && (samples[i] < 0) != (samples[i - 1] < 0))
                ++crossings;
        }
        const bool loud = std::sqrt(energy / static_cast<double>(window)) > 500;
        const double time = static_cast<double>(at) / rate;
        const double frequency = crossings * 100.0 / 2;
        // Files that follow each other without a pause are told apart by their pitch.
        const bool newPitch = inTone && std::abs(frequency - tones.back().frequency) > kPitchStepHz;
        if (loud && (!inTone || newPitch)) {
            tones.push_back({time, time, 0});
            frequencies.clear();
        }
        if (loud) {
            tones.back().endS = time + static_cast<double>(window) / rate;
            frequencies.push_back(frequency);
            std::nth_element(frequencies.begin(), frequencies.begin() + static_cast<long>(frequencies.size() / 2),
                             frequencies.end());
            tones.back().frequency = frequencies[frequencies.size() / 2];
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
