// What the WAV player plays through: a stream of 16-bit PCM blocks played back to back, and
// the sound system that makes such streams. A block appended before the stream runs dry
// follows the last one without a gap.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zanto::platform {

struct PcmFormat {
    int sampleRate = 0;
    int channels = 0;

    bool operator==(const PcmFormat&) const = default;
};

class PcmOutput {
public:
    // Leaves the sound system at once: what it still holds is not heard.
    virtual ~PcmOutput() = default;

    // Opens the stream. False with a readable reason when refused.
    virtual bool Start(std::string* error) = 0;
    // Queues bytes behind those already queued.
    virtual void Append(const char* data, std::size_t size) = 0;
    // Asks to be told, through the drained handler, once all that was taken has been played.
    virtual void Drain() = 0;

    virtual const PcmFormat& Format() const = 0;
    virtual std::int64_t Appended() const = 0;
    // Bytes the sound system has taken: at most a short buffer's worth is still to be heard.
    virtual std::int64_t Written() const = 0;

    // Called from the event loop of the thread that made the stream, never from inside a call:
    // after bytes were taken, when the stream failed, when a Drain() is done.
    virtual void SetProgressHandler(std::function<void()> handler) = 0;
    virtual void SetFailureHandler(std::function<void()> handler) = 0;
    virtual void SetDrainedHandler(std::function<void()> handler) = 0;
};

class PcmSystem {
public:
    virtual ~PcmSystem() = default;
    // Whether there is somewhere to play, asked at every file so that a sound system that
    // appeared since the last one is found. False with a readable reason.
    virtual bool Ready(std::string* error) = 0;
    virtual std::unique_ptr<PcmOutput> NewOutput(PcmFormat format) = 0;
};

} // namespace zanto::platform
