// Records the null sink's monitor (parec, mono, at the tone helpers' rate) and knows when each
// sample was taken: every block that arrives says its last sample was taken no later than
// now; the earliest such bound of the recording fixes the time of sample 0. The null sink
// renders a few milliseconds ahead, so times come out that much early.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <functional>
#include <vector>

namespace zanto::testing {

class TimedRecorder {
public:
    // `nowMs`: the clock the sample times are given on.
    explicit TimedRecorder(std::function<double()> nowMs);
    ~TimedRecorder();

    bool Started();
    // When sample `index` was taken.
    double SampleMs(double index) const;
    // The first loud sample of the sound whose 10 ms tone frames start at `runStartS`.
    double OnsetSample(double runStartS) const;
    const std::vector<short>& samples() const { return samples_; }

private:
    void Take();

    std::function<double()> nowMs_;
    QProcess parec_;
    QByteArray bytes_;
    std::vector<short> samples_;
    double firstSampleMs_;
};

} // namespace zanto::testing
