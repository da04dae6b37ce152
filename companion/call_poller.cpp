#include "companion/call_poller.h"

namespace zanto::companion {

CallPoller::CallPoller(speech::CompanionChannel* channel, CallMode mode, speech::SpeakNumberFn speak,
                       std::unique_ptr<PollTimer> timer, QObject* parent)
    : QObject(parent), channel_(channel), mode_(mode), speak_(std::move(speak)), pollTimer_(std::move(timer)) {
    pollTimer_->SetDueHandler([this] { Tick(); });
}

void CallPoller::Start() {
    if (mode_ != CallMode::Standalone && !closing_) {
        ArmPoll();
    }
}

void CallPoller::ArmPoll() {
    pollTimer_->Start(kPollIntervalMs);
    pollArmed_ = true;
}

void CallPoller::DisarmPoll() {
    if (pollArmed_) {
        pollTimer_->Stop();
        pollArmed_ = false;
    }
}

void CallPoller::RequestClose() {
    if (closing_) {
        return;
    }
    closing_ = true;
    DisarmPoll();
    if (channel_) {
        channel_->Detach();
    }
    if (!reading_) {
        emit closeComplete();
    }
}

void CallPoller::Wake() {
    if (reading_) {
        wakePending_ = true;
        return;
    }
    // Not started, standalone or closing: no tick is armed, and none reads.
    if (!pollArmed_) {
        return;
    }
    DisarmPoll();
    Poll();
}

void CallPoller::Tick() {
    // A reading runs a nested event loop: no second tick may start inside it.
    DisarmPoll();
    ++tickCount_;
    emit tickCounted();
    if (closing_) {
        return;
    }
    if (mode_ == CallMode::Hidden && ownerGone_ && ownerGone_()) {
        RequestClose();
        return;
    }
    Poll();
}

void CallPoller::Poll() {
    do {
        wakePending_ = false;
        if (!ReadChannel()) {
            return;
        }
    } while (wakePending_);
    ArmPoll();
}

bool CallPoller::ReadChannel() {
    if (!channel_) {
        return true;
    }
    if (!channel_->HasEntries()) {
        // A new monitoring run always reads its first number, even the last one spoken.
        lastSpoken_ = -1;
        emit statusChanged();
        return true;
    }
    reading_ = true;
    const bool spoke = speech::PollChannel(*channel_, lastSpoken_, speak_);
    reading_ = false;
    if (spoke) {
        emit statusChanged();
    }
    if (closing_) {
        emit closeComplete();
        return false;
    }
    return true;
}

} // namespace zanto::companion
