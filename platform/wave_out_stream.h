// One waveform-audio output device (waveOut) opened for one format and fed blocks of PCM,
// which it plays back to back. The device signals each block it has played through an
// event the GUI thread's event loop watches. What lies within a short buffer's reach of the
// played sound counts as taken, as a sound server takes what fits its buffer.
#pragma once

#include "platform/pcm_output.h"

#include <QObject>
#include <deque>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

class QWinEventNotifier;

namespace zanto::platform {

class WaveOutStream final : public PcmOutput {
public:
    explicit WaveOutStream(PcmFormat format);
    ~WaveOutStream() override;
    WaveOutStream(const WaveOutStream&) = delete;
    WaveOutStream& operator=(const WaveOutStream&) = delete;

    bool Start(std::string* error) override;
    void Append(const char* data, std::size_t size) override;
    void Drain() override;

    const PcmFormat& Format() const override { return format_; }
    std::int64_t Appended() const override { return appended_; }
    std::int64_t Written() const override;

    void SetProgressHandler(std::function<void()> handler) override { progress_ = std::move(handler); }
    void SetFailureHandler(std::function<void()> handler) override { failure_ = std::move(handler); }
    void SetDrainedHandler(std::function<void()> handler) override { drained_ = std::move(handler); }

private:
    struct Block {
        WAVEHDR header{};
        std::vector<char> bytes;
    };

    void OnDeviceEvent();
    void Fail();
    void Post(std::function<void()> call);

    PcmFormat format_;
    std::int64_t bufferBytes_;
    std::size_t blockBytes_;
    QObject context_;
    HWAVEOUT device_ = nullptr;
    HANDLE event_ = nullptr;
    std::unique_ptr<QWinEventNotifier> notifier_;
    // In the order the device plays them; each header stays where the device was given it.
    std::deque<std::unique_ptr<Block>> blocks_;
    std::int64_t appended_ = 0;
    std::int64_t played_ = 0;
    bool draining_ = false;
    bool failed_ = false;
    std::function<void()> progress_;
    std::function<void()> failure_;
    std::function<void()> drained_;
};

// The device's error text in UTF-8.
std::string WaveOutErrorText(MMRESULT result);

} // namespace zanto::platform
