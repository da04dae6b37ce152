#include "platform/wav_player.h"

#include "platform/audio_decode.h"
#include "platform/pcm_stream.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>
#include <deque>
#include <utility>

namespace zanto::platform {

namespace {

const char* const kNoServerText = "音声出力装置が見つかりません。サウンドサーバが動いているか確認してください。";

// A playback ends successfully once the server has taken its last byte: the next file
// then joins the same stream while the server still plays this one's tail. The stream
// is let go only when nothing followed before that tail was played.
class AudioWavPlayer final : public WavPlayer {
public:
    AudioWavPlayer() {
        deliverTimer_.setSingleShot(true);
        QObject::connect(&deliverTimer_, &QTimer::timeout, &context_, [this] { DeliverEnds(); });
        lingerTimer_.setSingleShot(true);
        QObject::connect(&lingerTimer_, &QTimer::timeout, &context_, [this] {
            if (!playing_) {
                stream_.reset();
            }
        });
    }

    ~AudioWavPlayer() override { stream_.reset(); }

    bool Open(const std::string& path, std::string* error) override {
        const Busy busy(busy_);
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
        const Busy busy(busy_);
        if (!open_) {
            if (error) {
                *error = "再生するファイルが開かれていません。";
            }
            return false;
        }
        if (playing_) {
            // Played again from its beginning: what was queued of it is not heard.
            Finish(PlaybackEnd::Superseded);
            stream_.reset();
        }
        QAudioFormat format;
        format.setSampleRate(sound_.sampleRate);
        format.setChannelCount(sound_.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        lingerTimer_.stop();
        if (!stream_ || stream_->Format() != format) {
            stream_ = std::make_unique<PcmStream>(device_, format);
            if (!stream_->Start(error)) {
                stream_.reset();
                return false;
            }
            stream_->SetProgressHandler([this] { OnProgress(); });
            stream_->SetFailureHandler([this] {
                if (playing_) {
                    Finish(PlaybackEnd::Failure);
                }
                // Called by the stream itself: it goes once the call has returned.
                failed_ = std::move(stream_);
                QTimer::singleShot(0, &context_, [this] { failed_.reset(); });
            });
        }
        stream_->Append(reinterpret_cast<const char*>(sound_.samples.data()),
                        static_cast<qsizetype>(sound_.samples.size() * sizeof(std::int16_t)));
        fileEnd_ = stream_->Appended();
        playing_ = true;
        return true;
    }

    bool Close(std::string*) override {
        const Busy busy(busy_);
        if (playing_) {
            Finish(PlaybackEnd::Aborted);
            stream_.reset();
        }
        sound_ = PcmSound{};
        open_ = false;
        return true;
    }

    int DeviceId() const override { return deviceId_; }

    void SetEndHandler(EndHandler handler) override { handler_ = std::move(handler); }

private:
    void OnProgress() {
        if (playing_ && stream_->Written() >= fileEnd_) {
            Finish(PlaybackEnd::Successful);
            lingerTimer_.start(stream_->DrainMs());
        }
    }

    // Ends the current playback and posts its one end event.
    void Finish(PlaybackEnd end) {
        playing_ = false;
        ends_.push_back({end, deviceId_});
        deliverTimer_.start(0);
    }

    // End events reach the handler from the event loop only, never from inside one of our
    // calls: the sound server's library may run the event loop while a stream starts or stops.
    void DeliverEnds() {
        if (busy_ > 0) {
            deliverTimer_.start(1);
            return;
        }
        while (!ends_.empty()) {
            const auto [end, deviceId] = ends_.front();
            ends_.pop_front();
            if (handler_) {
                handler_(end, deviceId);
            }
        }
    }

    struct Busy {
        explicit Busy(int& depth) : depth_(depth) { ++depth_; }
        ~Busy() { --depth_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        int& depth_;
    };

    QObject context_;
    QTimer deliverTimer_;
    std::deque<std::pair<PlaybackEnd, int>> ends_;
    int busy_ = 0;
    QTimer lingerTimer_;
    QAudioDevice device_;
    PcmSound sound_;
    std::unique_ptr<PcmStream> stream_;
    std::unique_ptr<PcmStream> failed_;
    qint64 fileEnd_ = 0;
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
