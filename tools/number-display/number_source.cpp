/*
 * Feeds numbers to a display from two sources that share one signal: a timer that walks a fixed
 * list, and standard input read in chunks whenever the notifier reports it readable. Chunks gather
 * in pending_ until a newline completes a line, which is then shown, taken as a request to quit,
 * or ignored.
 */
#include "number_source.h"

#include <unistd.h>

namespace zanto::tools {

bool IsNumberLine(const QString& line) {
    const QString text = line.trimmed();
    if (text.isEmpty() || text.size() > 9) {
        return false;
    }
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

NumberSource::NumberSource(QStringList numbers, int cycleMs) : numbers_(std::move(numbers)) {
    if (cycleMs > 0 && numbers_.size() > 1) {
        connect(&cycle_, &QTimer::timeout, this, &NumberSource::Step);
        cycle_.start(cycleMs);
    }
}

void NumberSource::FollowStandardInput() {
    input_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(input_, &QSocketNotifier::activated, this, &NumberSource::ReadInput);
}

void NumberSource::Step() {
    // next_ starts at 1 because First() supplies entry 0, so three numbers step 1, 2, 0, 1. The
    // constructor connects the timer only for two or more numbers, which keeps the index valid and
    // the modulo nonzero.
    emit numberChosen(numbers_.at(next_));
    next_ = (next_ + 1) % static_cast<int>(numbers_.size());
}

void NumberSource::ReadInput() {
    char buffer[256];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
        // End of input (or an error): nothing more will come, keep showing what we have.
        input_->setEnabled(false);
        return;
    }
    pending_.append(buffer, count);
    qsizetype end = 0;
    // One read may carry several lines or part of one: "12\n3" passes on 12 and leaves 3 for the
    // next chunk.
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QByteArray line = pending_.left(end);
        pending_.remove(0, end + 1);
        TakeLine(line);
    }
    // A line without an end this long is no number: drop it.
    if (pending_.size() > 64) {
        pending_.clear();
    }
}

void NumberSource::TakeLine(const QByteArray& line) {
    const QString text = QString::fromUtf8(line).trimmed();
    if (text == QLatin1String("quit")) {
        emit quitRequested();
    } else if (IsNumberLine(text)) {
        emit numberChosen(text);
    }
}

} // namespace zanto::tools
