// One stream to the desktop sound server (PulseAudio) that plays blocks of 16-bit PCM back
// to back, without the silence a new stream puts before its first sound. The server holds
// only a short buffer, so that what it has taken is heard soon after.
#pragma once

#include "platform/pcm_output.h"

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

class PcmStream final : public PcmOutput {
public:
    PcmStream(std::shared_ptr<PulseConnection> connection, PcmFormat format);
    ~PcmStream() override;
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    // Opens the stream on the connected server.
    bool Start(std::string* error) override;
    // The bytes are handed to the server as it takes them.
    void Append(const char* data, std::size_t size) override;
    void Drain() override;

    const PcmFormat& Format() const override { return format_; }
    std::int64_t Appended() const override { return appended_; }
    // As last reported to this thread.
    std::int64_t Written() const override { return reportedWritten_; }

    void SetProgressHandler(std::function<void()> handler) override { progress_ = std::move(handler); }
    void SetFailureHandler(std::function<void()> handler) override { failure_ = std::move(handler); }
    void SetDrainedHandler(std::function<void()> handler) override { drained_ = std::move(handler); }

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
