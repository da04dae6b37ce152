// The voice-file set of the WAV directory: which numbers it has, whether it is complete
// enough for voice output, and where a requested file lies.
#pragma once

#include "speech/speech_channel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::speech {

inline constexpr const char* kThousandFile = "1000.WAV";
inline constexpr const char* kMissFile = "Miss.wav";

// The number a voice file name stands for: 7 or 8 characters whose all but the last four
// are decimal digits ("045.wav", "0045.wav", "1000.wav"). Nothing for any other name.
std::optional<int> VoiceFileNumber(std::string_view fileName);

// 1 when 000 to 100, the thousand and the miss file are all present, else 0.
std::int32_t WavReady(const WavInventory& inventory);

// Takes stock of the *.wav files of `dir` (UTF-8; the extension and "Miss.wav" match in
// any letter case) and publishes the result into `channel` when there is one. An empty or
// unreadable directory gives an empty inventory.
WavInventory ScanWavDir(const std::string& dir, MonitorChannel* channel);

// The names of the regular files of `dir` that end in ".wav" in any letter case, sorted by
// name with numbers by their value (000.wav … 999.wav, 1000.WAV, Miss.wav); empty when the
// directory cannot be read.
std::vector<std::string> ListWavFiles(const std::string& dir);

// The path of the voice file `name` in `dir`: the exact name when it exists, otherwise the
// first entry (in byte order) that equals it without regard to letter case, otherwise the
// exact path (whose opening then fails and is reported).
std::string ResolveVoiceFile(const std::string& dir, const std::string& name);

} // namespace zanto::speech
