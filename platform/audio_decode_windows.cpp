// WAV files through the program's own reader: Windows has no libsndfile.
#include "platform/audio_decode.h"
#include "platform/bounded_file.h"
#include "platform/wav_file.h"

namespace zanto::platform {

namespace {

// Ten minutes of 48 kHz stereo float, more than any voice file.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{48000} * 600 * 8 + 4096;

} // namespace

bool DecodeSoundFile(const std::string& path, PcmSound& sound, std::string* error) {
    const BoundedFile file = ReadBoundedFile(path, kMaxFileBytes);
    if (file.status != BoundedFileStatus::Ok) {
        if (error) {
            *error = "ファイルを開けません: " + path + "\n" + file.reason;
        }
        return false;
    }
    std::string reason;
    switch (ParseWav(file.bytes, sound, &reason)) {
    case WavStatus::Ok:
        return true;
    case WavStatus::NotWave:
        if (error) {
            *error = "ファイルを開けません: " + path + "\n" + reason;
        }
        return false;
    case WavStatus::Unsupported:
        break;
    }
    if (error) {
        *error = "再生できない形式です: " + path;
    }
    return false;
}

} // namespace zanto::platform
