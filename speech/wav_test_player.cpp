/*
 * Keeps at most one file open on the player. Start closes the previous file, opens the new one and
 * returns while it plays; deviceOpen_ tells Start and the destructor whether a close is due.
 */
#include "speech/wav_test_player.h"

namespace zanto::speech {

WavTestPlayer::WavTestPlayer(platform::WavPlayer& player, UserPrompt& prompt, SetTitleFn setTitle)
    : player_(player), prompt_(prompt), setTitle_(std::move(setTitle)) {}

WavTestPlayer::~WavTestPlayer() {
    if (deviceOpen_) {
        player_.Close(nullptr);
    }
}

bool WavTestPlayer::Start(const std::string& path) {
    if (deviceOpen_) {
        player_.Close(nullptr);
        deviceOpen_ = false;
    }
    std::string error;
    if (!player_.Open(path, &error)) {
        prompt_.Ask(QString::fromStdString(error), QString());
        if (setTitle_) {
            setTitle_(QStringLiteral("無題"));
        }
        return false;
    }
    // Set before starting, so that a file that opens but fails to start is still closed later.
    deviceOpen_ = true;
    if (!player_.Play(&error)) {
        prompt_.Ask(QString::fromStdString(error), QString());
        return false;
    }
    return true;
}

} // namespace zanto::speech
