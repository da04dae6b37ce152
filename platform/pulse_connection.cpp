/*
 * Holds a PulseAudio context that runs on a threaded main loop. Connect creates the context and
 * sleeps until the state callback, run on the loop's thread, signals that the state has settled.
 * The context is replaced or dropped under the Lock, which the loop's thread also needs to do its
 * work.
 */
#include "platform/pulse_connection.h"

#include <cerrno>
#include <pulse/context.h>
#include <pulse/thread-mainloop.h>

namespace zanto::platform {

namespace {

const char* const kNoServerText = "音声出力装置が見つかりません。サウンドサーバが動いているか確認してください。";

// Connecting and authorizing count as good but not ready, so they keep the wait going; a failed or
// terminated context ends it.
bool Settled(pa_context_state_t state) {
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
}

} // namespace

std::shared_ptr<PulseConnection> PulseConnection::Shared() {
    // A weak reference, so the connection closes with its last user and the next call makes a
    // fresh one.
    static std::weak_ptr<PulseConnection> shared;
    std::shared_ptr<PulseConnection> connection = shared.lock();
    if (!connection) {
        connection = std::make_shared<PulseConnection>();
        shared = connection;
    }
    return connection;
}

PulseConnection::PulseConnection() : loop_(pa_threaded_mainloop_new()) {
    // A loop that will not start is freed at once; a null loop_ then makes Connect fail and the
    // destructor do nothing.
    if (loop_ && pa_threaded_mainloop_start(loop_) < 0) {
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }
}

PulseConnection::~PulseConnection() {
    if (!loop_) {
        return;
    }
    {
        // The lock must be released before the stop below: stopping waits for the loop's thread,
        // which could not finish while we hold it.
        const Lock lock(*this);
        Disconnect();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

bool PulseConnection::Connect(std::string* error) {
    const auto fail = [error] {
        if (error) {
            *error = kNoServerText;
        }
        return false;
    };
    if (!loop_) {
        return fail();
    }
    const Lock lock(*this);
    if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) {
        return true;
    }
    // A context that failed stays failed: the server is looked for again with a new one.
    Disconnect();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), program_invocation_short_name);
    if (!context_) {
        return fail();
    }
    // Set before connecting, so that no change of state goes by without a signal.
    pa_context_set_state_callback(
        context_, [](pa_context*, void* self) { static_cast<PulseConnection*>(self)->Signal(); }, this);
    // A desktop runs its own server; one is never started for us.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        Disconnect();
        return fail();
    }
    // The wait gives up the lock while it sleeps, which lets the callback run. The state is tested
    // again after each wake-up, because a signal does not say that it has settled.
    while (!Settled(pa_context_get_state(context_))) {
        Wait();
    }
    if (pa_context_get_state(context_) != PA_CONTEXT_READY) {
        Disconnect();
        return fail();
    }
    return true;
}

void PulseConnection::Disconnect() {
    if (!context_) {
        return;
    }
    // Taken off first, because disconnecting changes the state and would call back into this
    // object.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

PulseConnection::Lock::Lock(PulseConnection& connection) : loop_(connection.loop_) {
    pa_threaded_mainloop_lock(loop_);
}

PulseConnection::Lock::~Lock() {
    pa_threaded_mainloop_unlock(loop_);
}

void PulseConnection::Wait() {
    pa_threaded_mainloop_wait(loop_);
}

void PulseConnection::Signal() {
    pa_threaded_mainloop_signal(loop_, 0);
}

} // namespace zanto::platform
