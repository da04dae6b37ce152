/*
 * Implements PollTimer on a single-shot QTimer: one Start leads to at most one due call, and the
 * next needs a new Start.
 */
#include "companion/poll_timer.h"

#include <QTimer>

namespace zanto::companion {

namespace {

class QtPollTimer final : public PollTimer {
public:
    QtPollTimer() {
        timer_.setObjectName(QStringLiteral("モニタタイマ"));
        timer_.setSingleShot(true);
        // Qt's default coarse type may shift a timeout by about 5 percent.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
    }

    void Start(int ms) override { timer_.start(ms); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<PollTimer> CreatePollTimer() {
    return std::make_unique<QtPollTimer>();
}

} // namespace zanto::companion
