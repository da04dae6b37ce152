/*
 * Builds the reading chain of one companion run. Channel, player, voice player and poller are
 * created in that order, because the later ones are handed pointers or references to the earlier.
 * The poller gets numbers spoken through a callback into the voice player, and what both report
 * leaves the session as changed() or finished().
 */
#include "companion/companion_session.h"

#include "platform/parent_process.h"
#include "platform/wav_player.h"
#include "speech/companion_voice_player.h"

namespace zanto::companion {

PlayerFactory SystemPlayer() {
    return [] { return platform::CreateWavPlayer(); };
}

CompanionSession::CompanionSession(CallMode mode, PlayerFactory createPlayer, std::string channelName)
    : mode_(mode), createPlayer_(std::move(createPlayer)), channelName_(std::move(channelName)) {}

// Defaulted here, where the headers included above complete the types the class header just
// forward-declares; unique_ptr needs them complete to delete.
CompanionSession::~CompanionSession() = default;

void CompanionSession::Start(std::uint32_t window) {
    std::string error;
    channel_ = speech::CompanionChannel::Attach(window, &error, channelName_);
    player_ = createPlayer_();
    voicePlayer_ = std::make_unique<speech::CompanionVoicePlayer>(*player_, channel_.get());
    voicePlayer_->SetRepaintHandler([this] { emit changed(); });
    poller_ = std::make_unique<CallPoller>(channel_.get(), mode_,
                                           [this](std::int32_t number) { return voicePlayer_->SpeakNumber(number); });
    poller_->SetOwnerGone(
        [this, parent = platform::ParentWatch()] { return parent.Gone() || (channel_ && channel_->Orphaned()); });
    connect(poller_.get(), &CallPoller::tickCounted, this, &CompanionSession::changed);
    connect(poller_.get(), &CallPoller::statusChanged, this, &CompanionSession::changed);
    connect(poller_.get(), &CallPoller::closeComplete, this, &CompanionSession::finished);
    // Last, so that the handlers and connections are in place before polling begins.
    poller_->Start();
}

} // namespace zanto::companion
