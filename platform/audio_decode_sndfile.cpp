// Sound files of any format libsndfile reads.
#include "platform/audio_decode.h"

#include <sndfile.h>

namespace zanto::platform {

namespace {

// A voice file of several minutes is a mistake; refuse to hold more than this in memory.
constexpr sf_count_t kMaxFrames = sf_count_t{48000} * 600;

} // namespace

bool DecodeSoundFile(const std::string& path, PcmSound& sound, std::string* error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        if (error) {
            *error = "ファイルを開けません: " + path + "\n" + sf_strerror(nullptr);
        }
        return false;
    }
    if (info.channels <= 0 || info.channels > 8 || info.samplerate <= 0 || info.frames < 0 ||
        info.frames > kMaxFrames) {
        sf_close(file);
        if (error) {
            *error = "再生できない形式です: " + path;
        }
        return false;
    }
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    sound.samples.assign(static_cast<std::size_t>(info.frames * info.channels), 0);
    const sf_count_t read = sf_readf_short(file, sound.samples.data(), info.frames);
    sf_close(file);
    if (read < 0) {
        if (error) {
            *error = "ファイルを読めません: " + path;
        }
        return false;
    }
    sound.samples.resize(static_cast<std::size_t>(read * info.channels));
    return true;
}

} // namespace zanto::platform
