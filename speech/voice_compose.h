// The rules that turn a number, or a digit list with unreadable digits, into the voice
// files to play one after another.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zanto::speech {

// Whether the voice file of a number 0..999 was found by the last scan.
using IsPresentFn = std::function<bool(std::int32_t number)>;
// Plays one voice file by its bare name; false stops a composition.
using PlayFileFn = std::function<bool(const std::string& name)>;

// The files of the whole-number rule: the number's own file when present, otherwise
// thousands, hundreds and rest. Digits above the thousands are not spoken; a negative
// number gives no files.
std::vector<std::string> ComposeFileNames(std::int32_t number, const IsPresentFn& isPresent);

// The files of the digit rule for digits given most significant first, -1 for an
// unreadable digit: "Miss.wav" stands in for it, followed by the 1 of its place.
std::vector<std::string> DigitFileNames(std::span<const std::int32_t> digits);

// Plays the number by the whole-number rule; stops at the first failed play and reports it.
// A negative number plays nothing and fails.
bool ComposeNumber(std::int32_t number, const IsPresentFn& isPresent, const PlayFileFn& play);

// Zanto's one-shot reading: the whole-number rule for `value` when every digit was read,
// otherwise the digit rule. Every file is played whatever the result of the one before.
void SpeakDigits(std::span<const std::int32_t> digits, bool hasUnreadable, std::int32_t value,
                 const IsPresentFn& isPresent, const PlayFileFn& play);

} // namespace zanto::speech
