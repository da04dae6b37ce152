/*
 * Collects mono 16-bit samples from a parec child process and places them on the caller's clock.
 * Take runs as output arrives, which needs Qt events to be processed; it appends the samples and
 * tightens the estimated time of sample 0. SampleMs and OnsetSample read that shared state, so
 * their answers mean something only after a block has come in.
 */
#include "timed_recorder.h"

#include "tests/support/tone_recording.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zanto::testing {

TimedRecorder::TimedRecorder(std::function<double()> nowMs)
    : nowMs_(std::move(nowMs)), firstSampleMs_(std::numeric_limits<double>::max()) {
    QObject::connect(&parec_, &QProcess::readyReadStandardOutput, [this] { Take(); });
    parec_.start("parec", {"--device=nullsink.monitor", "--format=s16le", "--rate=" + QString::number(kRecordRate),
                           "--channels=1", "--raw", "--latency-msec=10"});
}

TimedRecorder::~TimedRecorder() {
    parec_.terminate();
    parec_.waitForFinished(5000);
}

bool TimedRecorder::Started() {
    return parec_.waitForStarted(5000);
}

double TimedRecorder::SampleMs(double index) const {
    return firstSampleMs_ + index * 1000.0 / kRecordRate;
}

double TimedRecorder::OnsetSample(double runStartS) const {
    const std::size_t frame = kRecordRate / 100;
    const auto start = static_cast<std::size_t>(runStartS * kRecordRate);
    // Searches 10 ms either side of the frame's start; a quiet stretch falls back to the start
    // itself.
    for (std::size_t i = start > frame ? start - frame : 0; i < std::min(samples_.size(), start + frame); ++i) {
        if (std::abs(samples_[i]) > 1000) {
            return static_cast<double>(i);
        }
    }
    return static_cast<double>(start);
}

void TimedRecorder::Take() {
    const QByteArray bytes = parec_.readAllStandardOutput();
    const double now = nowMs_();
    bytes_.append(bytes);
    // A block may end mid-sample: the odd byte stays in bytes_ until its other half arrives.
    const auto count = static_cast<std::size_t>(bytes_.size()) / 2;
    samples_.resize(count);
    std::memcpy(samples_.data(), bytes_.constData(), count * 2);
    firstSampleMs_ = std::min(firstSampleMs_, now - static_cast<double>(count) * 1000.0 / kRecordRate);
}

} // namespace zanto::testing
