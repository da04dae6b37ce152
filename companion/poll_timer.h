// What arms the companion's poll: a precise Qt timer in the program; a test drives a clock
// of its own through the same interface.
#pragma once

#include <functional>
#include <memory>

namespace zanto::companion {

class PollTimer {
public:
    virtual ~PollTimer() = default;
    // Fires once, from the event loop, `ms` from now; a new start replaces the one before.
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;

    void SetDueHandler(std::function<void()> due) { due_ = std::move(due); }

protected:
    void Fire() {
        if (due_) {
            due_();
        }
    }

private:
    std::function<void()> due_;
};

std::unique_ptr<PollTimer> CreatePollTimer();

} // namespace zanto::companion
