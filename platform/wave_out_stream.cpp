/*
 * Cuts the appended sound into short blocks, queues them on a waveOut device and follows progress
 * by the blocks it hands back. Start() must succeed before Append(), which copies the data and
 * gives it to the device. The device then sets an event, and OnDeviceEvent() frees finished
 * blocks, counts their bytes and calls the handlers. Calls that arise inside Append() or Drain()
 * go through Post() instead, so a handler does not run while its owner is still in the middle of a
 * call.
 */
#include "platform/wave_out_stream.h"

#include "platform/wide_text.h"

#include <QMetaObject>
#include <QWinEventNotifier>
#include <algorithm>

namespace zanto::platform {

namespace {

// What the device may hold ahead of the sound, as the sound server's buffer on Linux:
// enough that the next file of a number is appended before it runs dry, short enough that
// a file's end is reported close to its sound.
constexpr int kBufferMs = 100;
// The device reports its progress block by block.
constexpr int kBlockMs = 20;

// Two bytes a sample: 44100 Hz stereo gives 176400. The first factor is 64-bit, so the product is
// too.
std::int64_t BytesPerSecond(const PcmFormat& format) {
    return std::int64_t{format.sampleRate} * format.channels * 2;
}

} // namespace

std::string WaveOutErrorText(MMRESULT result) {
    wchar_t text[MAXERRORLENGTH] = {};
    // A code the system has no text for is still reported, by its number.
    if (waveOutGetErrorTextW(result, text, MAXERRORLENGTH) != MMSYSERR_NOERROR) {
        return "waveOut error " + std::to_string(result);
    }
    return Utf8FromWide(text);
}

// Dividing and multiplying by the frame size rounds a block down to whole frames: 11025 Hz mono
// gives 441 bytes for 20 ms, hence 440. The lower bound of one frame keeps the block size above
// zero, without which the loop in Append() would not advance.
WaveOutStream::WaveOutStream(PcmFormat format)
    : format_(format), bufferBytes_(BytesPerSecond(format) * kBufferMs / 1000),
      blockBytes_(static_cast<std::size_t>(std::max<std::int64_t>(BytesPerSecond(format) * kBlockMs / 1000 /
                                                                      (2 * format.channels) * (2 * format.channels),
                                                                  2 * format.channels))) {}

WaveOutStream::~WaveOutStream() {
    // The notifier goes first, as it watches the event that is closed at the end.
    notifier_.reset();
    if (device_ != nullptr) {
        // Every block comes back marked done, and the device lets go of its header.
        waveOutReset(device_);
        for (const auto& block : blocks_) {
            waveOutUnprepareHeader(device_, &block->header, sizeof block->header);
        }
        // Closing fails while blocks are still queued, so the reset has to come before it.
        waveOutClose(device_);
    }
    if (event_ != nullptr) {
        CloseHandle(event_);
    }
}

bool WaveOutStream::Start(std::string* error) {
    if (format_.channels < 1 || format_.channels > 8 || format_.sampleRate <= 0) {
        if (error) {
            *error = "再生できない形式です。";
        }
        return false;
    }
    // An auto-reset event, not set at first: being waited for clears it, so nothing here resets
    // it.
    event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = static_cast<WORD>(format_.channels);
    wave.nSamplesPerSec = static_cast<DWORD>(format_.sampleRate);
    wave.nBlockAlign = static_cast<WORD>(2 * format_.channels);
    wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
    wave.wBitsPerSample = 16;
    const MMRESULT opened = event_ == nullptr ? MMSYSERR_NOMEM
                                              : waveOutOpen(&device_, WAVE_MAPPER, &wave,
                                                            reinterpret_cast<DWORD_PTR>(event_), 0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        // Tells the destructor that there is no device to reset or close.
        device_ = nullptr;
        if (error) {
            *error = "サウンドデバイスを開けません: " + WaveOutErrorText(opened);
        }
        return false;
    }
    notifier_ = std::make_unique<QWinEventNotifier>(event_);
    QObject::connect(notifier_.get(), &QWinEventNotifier::activated, &context_, [this] { OnDeviceEvent(); });
    return true;
}

void WaveOutStream::Append(const char* data, std::size_t size) {
    // Counts the whole sound even if a block is refused below; the failure is reported separately.
    appended_ += static_cast<std::int64_t>(size);
    for (std::size_t at = 0; at < size && !failed_; at += blockBytes_) {
        auto block = std::make_unique<Block>();
        block->bytes.assign(data + at, data + std::min(size, at + blockBytes_));
        block->header.lpData = block->bytes.data();
        block->header.dwBufferLength = static_cast<DWORD>(block->bytes.size());
        if (waveOutPrepareHeader(device_, &block->header, sizeof block->header) != MMSYSERR_NOERROR) {
            Fail();
            break;
        }
        if (waveOutWrite(device_, &block->header, sizeof block->header) != MMSYSERR_NOERROR) {
            // The block is destroyed on leaving the loop, so its header must be released first.
            waveOutUnprepareHeader(device_, &block->header, sizeof block->header);
            Fail();
            break;
        }
        blocks_.push_back(std::move(block));
    }
    // A sound shorter than the buffer is taken whole at once.
    Post([this] {
        if (progress_) {
            progress_();
        }
    });
}

// With nothing queued no further block will come back to trigger the handler, so the call is
// posted here. Otherwise OnDeviceEvent() makes it after the last block.
void WaveOutStream::Drain() {
    if (blocks_.empty()) {
        Post([this] {
            if (drained_) {
                drained_();
            }
        });
        return;
    }
    draining_ = true;
}

// At 44100 Hz stereo the buffer is 17640 bytes and a block 3528. A sound of 50000 bytes counts as
// taken after ten blocks: 35280 + 17640 exceeds 50000, and the minimum limits the result to what
// was appended.
std::int64_t WaveOutStream::Written() const {
    return std::min(appended_, played_ + bufferBytes_);
}

void WaveOutStream::OnDeviceEvent() {
    bool progressed = false;
    // One signal may stand for several finished blocks, or for none, as when the device opens.
    // Blocks finish in order, so the first one not done ends the loop.
    while (!blocks_.empty() && (blocks_.front()->header.dwFlags & WHDR_DONE) != 0) {
        Block& block = *blocks_.front();
        waveOutUnprepareHeader(device_, &block.header, sizeof block.header);
        played_ += static_cast<std::int64_t>(block.bytes.size());
        blocks_.pop_front();
        progressed = true;
    }
    if (progressed && progress_) {
        progress_();
    }
    if (draining_ && blocks_.empty()) {
        // Cleared before the call, so that a Drain() made by the handler is not lost.
        draining_ = false;
        if (drained_) {
            drained_();
        }
    }
}

// Reports the first failure only. StreamWavPlayer::Play() still uses the stream after Append(),
// and the failure handler takes the stream away, so the call has to wait for the event loop.
void WaveOutStream::Fail() {
    if (failed_) {
        return;
    }
    failed_ = true;
    Post([this] {
        if (failure_) {
            failure_();
        }
    });
}

void WaveOutStream::Post(std::function<void()> call) {
    // With context_ as the receiver, calls still queued when the stream is destroyed are dropped.
    QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

} // namespace zanto::platform
