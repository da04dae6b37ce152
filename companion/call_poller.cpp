#include "companion/call_poller.h"

namespace zanto::companion {

CallPoller::CallPoller(speech::CompanionChannel* channel, CallMode mode, speech::SpeakNumberFn speak, QObject* parent)
    : QObject(parent), channel_(channel), mode_(mode), speak_(std::move(speak)) {
    pollTimer_.setObjectName(QStringLiteral("モニタタイマ"));
    pollTimer_.setSingleShot(true);
    pollTimer_.setTimerType(Qt::PreciseTimer);
    pollTimer_.setInterval(kPollIntervalMs);
    connect(&pollTimer_, &QTimer::timeout, this, &CallPoller::Tick);
}

void CallPoller::Start() {
    if (mode_ != CallMode::Standalone && !closing_) {
        ArmPoll();
    }
}

void CallPoller::ArmPoll() {
    pollTimer_.start();
    pollArmed_ = true;
}

void CallPoller::RequestClose() {
    if (closing_) {
        return;
    }
    closing_ = true;
    if (pollArmed_) {
        pollTimer_.stop();
        pollArmed_ = false;
    }
    if (channel_) {
        channel_->Detach();
    }
    if (!reading_) {
        emit closeComplete();
    }
}

void CallPoller::Tick() {
    // A reading runs a nested event loop: no second tick may start inside it.
    if (pollArmed_) {
        pollTimer_.stop();
        pollArmed_ = false;
    }
    ++tickCount_;
    emit tickCounted();
    if (closing_) {
        return;
    }
    if (mode_ == CallMode::Hidden && ownerGone_ && ownerGone_()) {
        RequestClose();
        return;
    }
    if (channel_) {
        if (channel_->HasEntries()) {
            reading_ = true;
            const bool spoke = speech::PollChannel(*channel_, lastSpoken_, speak_);
            reading_ = false;
            if (spoke) {
                emit statusChanged();
            }
            if (closing_) {
                emit closeComplete();
                return;
            }
        } else {
            // A new monitoring run always reads its first number, even the last one spoken.
            lastSpoken_ = -1;
            emit statusChanged();
        }
    }
    ArmPoll();
}

} // namespace zanto::companion
