// The process's one connection to the desktop sound server (PulseAudio, or PipeWire's
// PulseAudio service), run by the client library's own thread. Everything that touches
// the connection or its streams holds the Lock.
#pragma once

#include <memory>
#include <string>

struct pa_context;
struct pa_threaded_mainloop;

namespace zanto::platform {

class PulseConnection {
public:
    // The connection the players of this process share; made on first use.
    static std::shared_ptr<PulseConnection> Shared();

    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Connects when not connected, so that a server started or restarted since the last
    // call is found. Waits for the server's answer; false with a readable reason when
    // none answers. Called without the Lock.
    bool Connect(std::string* error);

    // Only while connected and under the Lock.
    pa_context* Context() const { return context_; }

    // Blocks the library's thread (and its callbacks) while held; callbacks run with it held.
    class Lock {
    public:
        explicit Lock(PulseConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };

    // Under the Lock: waits for a Signal() from a callback.
    void Wait();
    // From a callback: wakes whoever waits.
    void Signal();

private:
    void Disconnect();

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

} // namespace zanto::platform
