// Test helpers for sound: voice files that are pure tones (made with sox) and a recording
// of the null sink (parec) split into runs of one tone each.
#pragma once

#include <QProcess>
#include <string>
#include <utility>
#include <vector>

namespace zanto::testing {

inline constexpr int kRecordRate = 16000;

// Writes a mono 16-bit WAV file holding a sine of `hz` for `seconds`.
bool MakeTone(const std::string& path, int hz, double seconds);

// A voice set in `dir` (000.WAV to 100.WAV, 1000.WAV, Miss.wav) in which every file holds
// the filler tone (0.2 s) except the numbers of `numberTones`, each with a tone of its own
// (0.4 s, "%03d.WAV").
bool MakeToneVoiceSet(const std::string& dir, int fillerHz, const std::vector<std::pair<int, int>>& numberTones);

// Records the default null sink's monitor into `path` as raw mono samples until Stop().
// Start() returns once samples reach the file.
class SinkRecorder {
public:
    explicit SinkRecorder(std::string path);
    ~SinkRecorder();
    bool Start();
    std::vector<short> Stop();

private:
    std::string path_;
    QProcess parec_;
};

// A stretch of the recording in which one tone (or silence, hz 0) dominates.
struct ToneRun {
    int hz;
    double start; // seconds from the start of the recording
    double length;
};

// Splits the recording into 10 ms frames, names each frame by the strongest of `tones`
// (0 when quiet) and merges equal neighbours into runs.
std::vector<ToneRun> ToneRuns(const std::vector<short>& samples, const std::vector<int>& tones);

// The runs that are tones, silence and slivers shorter than 30 ms left out.
std::vector<ToneRun> Sounds(const std::vector<ToneRun>& runs);

// The sounds of a recording still being written: Sounds(ToneRuns(...)) of the raw samples
// that have reached `rawPath` so far.
std::vector<ToneRun> RecordedSounds(const std::string& rawPath, const std::vector<int>& tones);

// Whether the recording so far holds a sound of pitch `hz`.
bool HeardTone(const std::string& rawPath, const std::vector<int>& tones, int hz);

} // namespace zanto::testing
