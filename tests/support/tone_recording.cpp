/*
 * Makes voice files of pure tones, records what is played to the null sink and works out which
 * tones were heard, and when. Raw samples pass through ToneRuns(), which names the strongest tone
 * of each frame, and then through Sounds(), which drops silence and slivers. RecordedSounds() and
 * HeardTone() run the same path on the file as it stands, so they can be asked while SinkRecorder
 * is still writing.
 */
#include "tests/support/tone_recording.h"

#include <QFile>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace zanto::testing {

namespace {

// 160 samples, or 10 ms. A frame this short separates pitches only about 16000 / 160 = 100 Hz
// apart, so the tones of a test should differ by more than that.
constexpr int kFrame = kRecordRate / 100;

// Goertzel's filter: the squared strength of one frequency, found without a full Fourier
// transform. The result is not scaled by `count`, so only values from frames of equal length can
// be compared.
double Goertzel(const short* samples, int count, int hz) {
    const double w = 2 * std::numbers::pi * hz / kRecordRate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (int i = 0; i < count; ++i) {
        const double s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

// The raw signed 16-bit samples of a recording file (empty when it cannot be read).
std::vector<short> ReadRawSamples(const std::string& path) {
    QFile file(QString::fromStdString(path));
    std::vector<short> samples;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // Rounds down, so half a sample at the end of a file still being written is ignored: 5
        // bytes give 2 samples.
        samples.resize(static_cast<std::size_t>(bytes.size()) / 2);
        if (!samples.empty()) {
            std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        }
    }
    return samples;
}

} // namespace

bool MakeTone(const std::string& path, int hz, double seconds) {
    return QProcess::execute("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", QString::fromStdString(path), "synth",
                                     QString::number(seconds), "sine", QString::number(hz), "vol", "0.5"}) == 0;
}

// Runs sox once for the filler and copies the result, then replaces just the numbers that need a
// tone of their own.
bool MakeToneVoiceSet(const std::string& dir, int fillerHz, const std::vector<std::pair<int, int>>& numberTones) {
    const QString filler = QString::fromStdString(dir + "/filler.wav");
    if (!MakeTone(filler.toStdString(), fillerHz, 0.2)) {
        return false;
    }
    std::vector<std::string> names = {"1000.WAV", "Miss.wav"};
    for (int n = 0; n <= 100; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.WAV", n);
        names.emplace_back(name);
    }
    for (const std::string& name : names) {
        // QFile::copy never overwrites, so a file of this name already in `dir` makes the whole
        // call fail.
        if (!QFile::copy(filler, QString::fromStdString(dir + "/" + name))) {
            return false;
        }
    }
    for (const auto& [number, hz] : numberTones) {
        char name[16];
        std::snprintf(name, sizeof name, "/%03d.WAV", number);
        QFile::remove(QString::fromStdString(dir + name));
        if (!MakeTone(dir + name, hz, 0.4)) {
            return false;
        }
    }
    return QFile::remove(filler);
}

SinkRecorder::SinkRecorder(std::string path) : path_(std::move(path)) {}

SinkRecorder::~SinkRecorder() {
    if (parec_.state() != QProcess::NotRunning) {
        parec_.kill();
        parec_.waitForFinished();
    }
}

bool SinkRecorder::Start() {
    parec_.start("parec",
                 {"-d", "nullsink.monitor", "--raw", "--format=s16le", "--channels=1",
                  "--rate=" + QString::number(kRecordRate), "--latency-msec=10", QString::fromStdString(path_)});
    if (!parec_.waitForStarted()) {
        return false;
    }
    // parec opens its stream after it started: wait until data flows into the file.
    for (int i = 0; i < 200 && QFile(QString::fromStdString(path_)).size() == 0; ++i) {
        QThread::msleep(10);
    }
    return QFile(QString::fromStdString(path_)).size() > 0;
}

std::vector<short> SinkRecorder::Stop() {
    parec_.terminate();
    // The file is read only after parec has exited, so that its last samples are included.
    parec_.waitForFinished();
    return ReadRawSamples(path_);
}

std::vector<ToneRun> ToneRuns(const std::vector<short>& samples, const std::vector<int>& tones) {
    std::vector<ToneRun> runs;
    const double frameSeconds = static_cast<double>(kFrame) / kRecordRate;
    // Samples left over at the end that do not fill a frame are not judged.
    for (std::size_t at = 0; at + kFrame <= samples.size(); at += kFrame) {
        const short* frame = &samples[at];
        double energy = 0;
        for (int i = 0; i < kFrame; ++i) {
            energy += static_cast<double>(frame[i]) * frame[i];
        }
        int hz = 0;
        // Compares the mean square with 100 squared, which means an RMS level above 100 without
        // taking a root. Quieter frames keep hz 0.
        if (energy / kFrame > 100.0 * 100.0) {
            double best = 0;
            for (int tone : tones) {
                const double power = Goertzel(frame, kFrame, tone);
                if (power > best) {
                    best = power;
                    hz = tone;
                }
            }
        }
        const double start = static_cast<double>(at) / kRecordRate;
        if (!runs.empty() && runs.back().hz == hz) {
            runs.back().length += frameSeconds;
        } else {
            runs.push_back({hz, start, frameSeconds});
        }
    }
    return runs;
}

std::vector<ToneRun> Sounds(const std::vector<ToneRun>& runs) {
    // A frame that straddles two files can look like a third tone: drop such slivers.
    std::vector<ToneRun> sounds;
    // Slivers go first, so the pieces of one tone on either side can be joined again. A tone at
    // 0.00 s lasting 0.20 s and the same tone at 0.21 s lasting 0.10 s leave a gap of 0.01 s and
    // become one sound of 0.31 s. Pieces that are each under 0.03 s are lost, even if they lie
    // side by side.
    for (const ToneRun& run : runs) {
        if (run.hz == 0 || run.length < 0.03) {
            continue;
        }
        if (!sounds.empty() && sounds.back().hz == run.hz &&
            run.start - (sounds.back().start + sounds.back().length) < 0.03) {
            sounds.back().length = run.start + run.length - sounds.back().start;
        } else {
            sounds.push_back(run);
        }
    }
    return sounds;
}

std::vector<ToneRun> RecordedSounds(const std::string& rawPath, const std::vector<int>& tones) {
    return Sounds(ToneRuns(ReadRawSamples(rawPath), tones));
}

bool HeardTone(const std::string& rawPath, const std::vector<int>& tones, int hz) {
    const std::vector<ToneRun> sounds = RecordedSounds(rawPath, tones);
    return std::ranges::any_of(sounds, [hz](const ToneRun& run) { return run.hz == hz; });
}

} // namespace zanto::testing
