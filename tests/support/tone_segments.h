// Finds the tones in a mono recording: where each one starts and ends and its pitch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zanto::testing {

struct ToneSegment {
    double startS = 0;
    double endS = 0;
    double frequency = 0; // median over the segment, from zero crossings

    double Ms() const { return (endS - startS) * 1000; }
};

// Segments of 10 ms windows whose level is above the silence threshold; a change of pitch
// by more than about 120 Hz starts a new segment.
std::vector<ToneSegment> FindTones(const std::vector<std::int16_t>& samples, int rate);

// Reads raw signed 16-bit little-endian mono samples.
std::vector<std::int16_t> ReadRawSamples(const std::string& path);

} // namespace zanto::testing
