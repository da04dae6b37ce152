/*
 * Plays PCM through a PulseAudio stream fed from a pending buffer. Append() adds to that buffer
 * and writes what the server has room for; the rest goes out when the library's thread calls
 * OnWritable(). Both threads use the buffer and the stream, so calls from outside take the
 * connection's lock. News for the owner, such as progress, failure or a finished drain, is posted
 * to the event loop instead of being called from the library's thread. Start() has to succeed
 * before sound can flow.
 */
#include "platform/pcm_stream.h"

#include "platform/pulse_connection.h"

#include <QMetaObject>
#include <algorithm>
#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

namespace zanto::platform {

namespace {

// What the server may hold ahead of the sound: enough that the next file of a number is
// appended before it runs dry, short enough that a file's end is reported close to its sound.
constexpr int kServerBufferMs = 100;

const char* const kStreamRefusedText = "サウンドサーバに接続できません。";

// After connecting, only the CREATING state keeps Start() waiting: READY is success, while FAILED
// and TERMINATED are not good states.
bool Settled(pa_stream_state_t state) {
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
}

void Forget(pa_operation* operation) {
    if (operation) {
        pa_operation_unref(operation);
    }
}

} // namespace

PcmStream::PcmStream(std::shared_ptr<PulseConnection> connection, PcmFormat format)
    : connection_(std::move(connection)), format_(format) {}

PcmStream::~PcmStream() {
    if (!stream_) {
        return;
    }
    // Once this returns the library's thread no longer calls us: nothing more is posted.
    const PulseConnection::Lock lock(*connection_);
    // A drain still under way would call back with a pointer to this object, so it is cancelled
    // before its reference is dropped.
    if (drain_) {
        pa_operation_cancel(drain_);
        pa_operation_unref(drain_);
    }
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
}

bool PcmStream::Start(std::string* error) {
    const auto refuse = [error] {
        if (error) {
            *error = kStreamRefusedText;
        }
        return false;
    };
    if (!connection_->Connect(error)) {
        return false;
    }
    const PulseConnection::Lock lock(*connection_);
    const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(format_.sampleRate),
                              static_cast<std::uint8_t>(format_.channels)};
    if (!pa_sample_spec_valid(&spec)) {
        return refuse();
    }
    stream_ = pa_stream_new(connection_->Context(), "voice", &spec, nullptr);
    if (!stream_) {
        return refuse();
    }
    // Set before connecting, so that the wait below is woken by the first change of state.
    pa_stream_set_state_callback(stream_, &PcmStream::OnStateChanged, this);
    pa_stream_set_write_callback(stream_, &PcmStream::OnWritable, this);
    // The whole latency, the sound card's included, is what the server may hold.
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    // At 48000 Hz mono, 100 ms is 4800 frames of 2 bytes, so 9600 bytes. The fields set to -1 are
    // left to the server.
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kServerBufferMs * PA_USEC_PER_MSEC, &spec));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
        return refuse();
    }
    while (!Settled(pa_stream_get_state(stream_))) {
        connection_->Wait();
    }
    if (pa_stream_get_state(stream_) != PA_STREAM_READY) {
        return refuse();
    }
    // From here on OnStateChanged() reports failures instead of waking the wait above.
    started_ = true;
    return true;
}

void PcmStream::Append(const char* data, std::size_t size) {
    appended_ += static_cast<std::int64_t>(size);
    const PulseConnection::Lock lock(*connection_);
    // Bytes appended before the stream is ready stay here until a later write takes them.
    pending_.insert(pending_.end(), data, data + size);
    if (stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY) {
        const std::size_t room = pa_stream_writable_size(stream_);
        // The value -1 is the library's error result, not a size; passed on as room it would let
        // the whole buffer be written.
        if (room != static_cast<std::size_t>(-1)) {
            WritePending(room);
        }
    }
}

void PcmStream::Drain() {
    const PulseConnection::Lock lock(*connection_);
    // One at a time: it reports the moment the server's buffer is empty, whatever came after.
    if (drain_ || !stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY) {
        return;
    }
    drain_ = pa_stream_drain(stream_, &PcmStream::OnDrained, this);
}

void PcmStream::OnStateChanged(pa_stream* stream, void* self) {
    auto* that = static_cast<PcmStream*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (!that->started_) {
        that->connection_->Signal();
        return;
    }
    // failed_ keeps the failure from being reported twice.
    if (!PA_STREAM_IS_GOOD(state) && !that->failed_) {
        that->failed_ = true;
        that->Post([that] {
            if (that->failure_) {
                that->failure_();
            }
        });
    }
}

void PcmStream::OnWritable(pa_stream*, std::size_t bytes, void* self) {
    static_cast<PcmStream*>(self)->WritePending(bytes);
}

void PcmStream::OnDrained(pa_stream*, int, void* self) {
    auto* that = static_cast<PcmStream*>(self);
    // Clearing drain_ lets the next Drain() start a new operation.
    Forget(that->drain_);
    that->drain_ = nullptr;
    that->Post([that] {
        if (that->drained_) {
            that->drained_();
        }
    });
}

void PcmStream::WritePending(std::size_t room) {
    // With 10000 bytes pending, 4000 of them taken and room for 2000, this writes 2000 and moves
    // taken_ to 6000.
    const std::size_t size = std::min(room, pending_.size() - taken_);
    if (size == 0) {
        return;
    }
    // Without a free callback the library copies the data, so pending_ may be cleared or grow
    // afterwards. A failed write leaves the counts as they were.
    if (pa_stream_write(stream_, pending_.data() + taken_, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
        return;
    }
    taken_ += size;
    written_ += static_cast<std::int64_t>(size);
    if (taken_ == pending_.size()) {
        pending_.clear();
        taken_ = 0;
        // A last block shorter than the server's start threshold would otherwise wait for more.
        Forget(pa_stream_trigger(stream_, nullptr, nullptr));
    }
    // The count is captured by value because written_ may have moved on by the time the event loop
    // runs this.
    Post([this, written = written_] {
        reportedWritten_ = written;
        if (progress_) {
            progress_();
        }
    });
}

// Queued even when called on the event loop's own thread, so a handler does not run inside
// Append(). With context_ as the receiver, Qt drops calls still waiting once it is destroyed.
void PcmStream::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

} // namespace zanto::platform
