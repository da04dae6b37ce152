// The nested message loop step that every long wait of both programs is built on.
#pragma once

namespace zanto::platform {

enum class PumpMode {
    NoWait,     // dispatch what is waiting now, then return
    WaitForMore // block until at least one event arrives, then dispatch
};

// Dispatches the events waiting for this thread (blocking first for the next one with
// WaitForMore). Returns false once the application has been asked to quit, so that a
// nested wait ends and the outer loop can finish.
bool PumpPending(PumpMode mode = PumpMode::NoWait);

// True once the application has been asked to quit.
bool QuitRequested();

} // namespace zanto::platform
