#include "platform/audio_decode.h"
#include "platform/stream_wav_player.h"

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace zanto::platform {

namespace {

// A playback ends successfully once the sound system has taken its last byte: the next file
// then joins the same stream while this one's tail still plays. The stream is let go only
// when all it held has been played and nothing followed.
class StreamWavPlayer final : public WavPlayer {
public:
    explicit StreamWavPlayer(std::unique_ptr<PcmSystem> system) : system_(std::move(system)) {
        deliverTimer_.setSingleShot(true);
        QObject::connect(&deliverTimer_, &QTimer::timeout, &context_, [this] { DeliverEnds(); });
    }

    bool Open(const std::string& path, std::string* error) override {
        const Busy busy(busy_);
        if (open_) {
            Close(nullptr);
        }
        PcmSound sound;
        if (!DecodeSoundFile(path, sound, error)) {
            return false;
        }
        if (!system_->Ready(error)) {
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
        const PcmFormat format{sound_.sampleRate, sound_.channels};
        if (stream_ && stream_->Format() != format) {
            Retire(std::move(stream_));
        }
        if (!stream_) {
            std::unique_ptr<PcmOutput> stream = system_->NewOutput(format);
            if (!stream->Start(error)) {
                return false;
            }
            stream->SetProgressHandler([this] { OnProgress(); });
            stream->SetDrainedHandler([this] { OnDrained(); });
            stream->SetFailureHandler([this] {
                if (playing_) {
                    Finish(PlaybackEnd::Failure);
                }
                Discard(std::move(stream_));
            });
            stream_ = std::move(stream);
        }
        stream_->Append(reinterpret_cast<const char*>(sound_.samples.data()),
                        sound_.samples.size() * sizeof(std::int16_t));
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
            stream_->Drain();
        }
    }

    void OnDrained() {
        if (playing_) {
            return;
        }
        if (stream_->Written() == stream_->Appended()) {
            Discard(std::move(stream_));
        } else {
            stream_->Drain();
        }
    }

    // A stream of another format plays out what it holds on its own.
    void Retire(std::unique_ptr<PcmOutput> stream) {
        PcmOutput* retired = stream.get();
        retired->SetProgressHandler(nullptr);
        retired->SetFailureHandler([this, retired] { DiscardRetired(retired); });
        retired->SetDrainedHandler([this, retired] { DiscardRetired(retired); });
        retired->Drain();
        retired_.push_back(std::move(stream));
    }

    void DiscardRetired(PcmOutput* retired) {
        const auto found = std::find_if(retired_.begin(), retired_.end(),
                                        [retired](const auto& stream) { return stream.get() == retired; });
        if (found != retired_.end()) {
            Discard(std::move(*found));
            retired_.erase(found);
        }
    }

    // Streams call us from their own handlers: they go once the call has returned.
    void Discard(std::unique_ptr<PcmOutput> stream) {
        discarded_.push_back(std::move(stream));
        QTimer::singleShot(0, &context_, [this] { discarded_.clear(); });
    }

    // Ends the current playback and posts its one end event.
    void Finish(PlaybackEnd end) {
        playing_ = false;
        ends_.push_back({end, deviceId_});
        deliverTimer_.start(0);
    }

    // End events reach the handler from the event loop only, never from inside one of our
    // calls: a caller may wait for an end event in a nested event loop of its own.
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

    std::unique_ptr<PcmSystem> system_;
    QObject context_;
    QTimer deliverTimer_;
    std::deque<std::pair<PlaybackEnd, int>> ends_;
    int busy_ = 0;
    PcmSound sound_;
    std::unique_ptr<PcmOutput> stream_;
    std::vector<std::unique_ptr<PcmOutput>> retired_;
    std::vector<std::unique_ptr<PcmOutput>> discarded_;
    std::int64_t fileEnd_ = 0;
    EndHandler handler_;
    bool open_ = false;
    bool playing_ = false;
    int deviceId_ = 0;
    inline static int lastDeviceId_ = 0;
};

} // namespace

std::unique_ptr<WavPlayer> CreateStreamWavPlayer(std::unique_ptr<PcmSystem> system) {
    return std::make_unique<StreamWavPlayer>(std::move(system));
}

} // namespace zanto::platform
