// One stream to the desktop sound server that plays blocks of 16-bit PCM back to back: a
// block appended before the server runs dry follows the last one without the silence a new
// stream puts before its first sound. The server holds only a short buffer, so that what it
// has taken is heard soon after.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct pa_operation;
struct pa_stream;

namespace zanto::platform {

class PulseConnection;

struct PcmFormat {
    int sampleRate = 0;
    int channels = 0;

    bool operator==(const PcmFormat&) const = default;
};

class PcmStream {
public:
    PcmStream(std::shared_ptr<PulseConnection> connection, PcmFormat format);
    // Leaves the server at once: what it still holds is not heard.
    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    // Opens the stream on the connected server. False with a readable reason when refused.
    bool Start(std::string* error);
    // Queues bytes behind those already queued; they are handed to the server as it takes them.
    void Append(const char* data, std::size_t size);
    // Asks to be told, through the drained handler, once the server has played all it holds.
    void Drain();

    const PcmFormat& Format() const { return format_; }
    std::int64_t Appended() const { return appended_; }
    // Bytes the server has taken, as last reported to this thread.
    std::int64_t Written() const { return reportedWritten_; }

    // Called from the event loop of the thread that made the stream, never from inside a call:
    // after the server took bytes, when the stream failed, when a Drain() is done.
    void SetProgressHandler(std::function<void()> handler) { progress_ = std::move(handler); }
    void SetFailureHandler(std::function<void()> handler) { failure_ = std::move(handler); }
    void SetDrainedHandler(std::function<void()> handler) { drained_ = std::move(handler); }

private:
    static void OnStateChanged(pa_stream* stream, void* self);
    static void OnWritable(pa_stream* stream, std::size_t bytes, void* self);
    static void OnDrained(pa_stream* stream, int success, void* self);
    // Under the connection's lock.
    void WritePending(std::size_t room);
    void Post(std::function<void()> call);

    std::shared_ptr<PulseConnection> connection_;
    PcmFormat format_;
    QObject context_;
    pa_stream* stream_ = nullptr;
    pa_operation* drain_ = nullptr;
    bool started_ = false;
    bool failed_ = false;
    // The bytes not yet taken, from `taken_` on; shared with the library's thread.
    std::vector<char> pending_;
    std::size_t taken_ = 0;
    std::int64_t written_ = 0;
    std::int64_t reportedWritten_ = 0;
    std::int64_t appended_ = 0;
    std::function<void()> progress_;
    std::function<void()> failure_;
    std::function<void()> drained_;
};

} // namespace zanto::platform
