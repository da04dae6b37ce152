#include "platform/wav_player.h"

#include "platform/audio_decode.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>

namespace zanto::platform {

namespace {

// The sink reports that it has taken the last data while the server still holds some of
// it; the end is announced only once that has been played.
constexpr int kDrainMarginMs = 60;

const char* const kNoServerText = "音声出力装置が見つかりません。サウンドサーバが動いているか確認してください。";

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

class AudioWavPlayer final : public WavPlayer {
public:
    AudioWavPlayer() {
        drainTimer_.setSingleShot(true);
        QObject::connect(&drainTimer_, &QTimer::timeout, &context_, [this] { Finish(PlaybackEnd::Successful); });
    }

    ~AudioWavPlayer() override { DropSink(); }

    bool Open(const std::string& path, std::string* error) override {
        if (open_) {
            Close(nullptr);
        }
        PcmSound sound;
        if (!DecodeSoundFile(path, sound, error)) {
            return false;
        }
        device_ = QMediaDevices::defaultAudioOutput();
        if (device_.isNull()) {
            if (error) {
                *error = kNoServerText;
            }
            return false;
        }
        sound_ = std::move(sound);
        open_ = true;
        deviceId_ = ++lastDeviceId_;
        return true;
    }

    bool Play(std::string* error) override {
        if (!open_) {
            if (error) {
                *error = "再生するファイルが開かれていません。";
            }
            return false;
        }
        if (playing_) {
            Finish(PlaybackEnd::Superseded);
        }
        QAudioFormat format;
        format.setSampleRate(sound_.sampleRate);
        format.setChannelCount(sound_.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        data_.setData(reinterpret_cast<const char*>(sound_.samples.data()),
                      static_cast<qsizetype>(sound_.samples.size() * sizeof(std::int16_t)));
        data_.open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device_, format);
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, &context_,
                         [this](QAudio::State state) { OnSinkState(state); });
        sink_->start(&data_);
        // Without a server the start fails at once and no state change follows.
        if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
            if (error) {
                *error = SinkErrorText(sink_->error());
            }
            DropSink();
            return false;
        }
        playing_ = true;
        if (sound_.samples.empty()) {
            drainTimer_.start(0);
        }
        return true;
    }

    bool Close(std::string*) override {
        if (playing_) {
            Finish(PlaybackEnd::Aborted);
        }
        DropSink();
        sound_ = PcmSound{};
        open_ = false;
        return true;
    }

    int DeviceId() const override { return deviceId_; }

    void SetEndHandler(EndHandler handler) override { handler_ = std::move(handler); }

private:
    void OnSinkState(QAudio::State state) {
        if (!playing_ || !sink_) {
            return;
        }
        if (state == QAudio::IdleState && data_.atEnd() && !drainTimer_.isActive()) {
            drainTimer_.start(DrainMs());
        } else if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
            // Not from inside the sink's own signal: Finish() destroys the sink.
            QTimer::singleShot(0, &context_, [this] {
                if (playing_) {
                    Finish(PlaybackEnd::Failure);
                }
            });
        }
    }

    // What the server still holds when the sink has taken the last byte: at most its buffer.
    int DrainMs() const {
        const qint64 bufferedUs = sink_->format().durationForBytes(static_cast<qint32>(sink_->bufferSize()));
        return static_cast<int>(bufferedUs / 1000) + kDrainMarginMs;
    }

    // Ends the current playback and posts its one end event.
    void Finish(PlaybackEnd end) {
        playing_ = false;
        drainTimer_.stop();
        DropSink();
        const int deviceId = deviceId_;
        QMetaObject::invokeMethod(
            &context_,
            [this, end, deviceId] {
                if (handler_) {
                    handler_(end, deviceId);
                }
            },
            Qt::QueuedConnection);
    }

    void DropSink() {
        if (sink_) {
            sink_->disconnect(&context_);
            sink_->stop();
            sink_.reset();
        }
        data_.close();
    }

    QObject context_;
    QTimer drainTimer_;
    QAudioDevice device_;
    PcmSound sound_;
    QBuffer data_;
    std::unique_ptr<QAudioSink> sink_;
    EndHandler handler_;
    bool open_ = false;
    bool playing_ = false;
    int deviceId_ = 0;
    inline static int lastDeviceId_ = 0;
};

} // namespace

std::unique_ptr<WavPlayer> CreateWavPlayer() {
    return std::make_unique<AudioWavPlayer>();
}

} // namespace zanto::platform
