#include "platform/pcm_stream.h"

#include <QAudioSink>

namespace zanto::platform {

namespace {

// Often enough that the server never runs dry while bytes wait; its buffer holds far more.
constexpr int kFeedIntervalMs = 10;
// The sink's buffer is what the server may still hold after the last byte; a little more
// for the way from the server to the device.
constexpr int kDrainMarginMs = 60;

std::string SinkErrorText(QAudio::Error error) {
    switch (error) {
    case QAudio::OpenError:
        return "サウンドサーバに接続できません。";
    case QAudio::IOError:
        return "サウンドサーバへの出力に失敗しました。";
    case QAudio::FatalError:
        return "サウンドサーバとの接続が切れました。";
    default:
        return "音声を再生できません。";
    }
}

} // namespace

PcmStream::PcmStream(const QAudioDevice& device, const QAudioFormat& format)
    : format_(format), sink_(std::make_unique<QAudioSink>(device, format)) {
    feedTimer_.setTimerType(Qt::PreciseTimer);
    feedTimer_.setInterval(kFeedIntervalMs);
    QObject::connect(&feedTimer_, &QTimer::timeout, &context_, [this] { Feed(); });
}

PcmStream::~PcmStream() {
    feedTimer_.stop();
    sink_->disconnect(&context_);
    sink_->stop();
}

bool PcmStream::Start(std::string* error) {
    input_ = sink_->start();
    // Without a server the start fails at once and no state change follows.
    if (!input_ || sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
        if (error) {
            *error = SinkErrorText(sink_->error());
        }
        input_ = nullptr;
        return false;
    }
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, &context_, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
            // Not from inside the sink's own signal: the handler may destroy this stream.
            QTimer::singleShot(0, &context_, [this] {
                feedTimer_.stop();
                if (failure_) {
                    failure_();
                }
            });
        }
    });
    return true;
}

void PcmStream::Append(const char* data, qsizetype size) {
    pending_.append(data, size);
    appended_ += size;
    if (!feedTimer_.isActive()) {
        feedTimer_.start();
    }
    // The first bytes go at once, so that the sound starts without waiting for a tick.
    QTimer::singleShot(0, &context_, [this] { Feed(); });
}

int PcmStream::DrainMs() const {
    const qint64 bufferedUs = format_.durationForBytes(static_cast<qint32>(sink_->bufferSize()));
    return static_cast<int>(bufferedUs / 1000) + kDrainMarginMs;
}

void PcmStream::Feed() {
    if (!input_) {
        return;
    }
    const qsizetype room = std::min<qsizetype>(sink_->bytesFree(), pending_.size());
    qsizetype taken = 0;
    if (room > 0) {
        taken = std::max<qint64>(input_->write(pending_.constData(), room), 0);
        pending_.remove(0, taken);
        written_ += taken;
    }
    if (pending_.isEmpty()) {
        feedTimer_.stop();
    }
    if (progress_) {
        progress_();
    }
}

} // namespace zanto::platform
