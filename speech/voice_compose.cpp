/*
 * Works out which voice files speak a number and in what order, then passes their names one by one
 * to a play callback. SpeakDigits picks between two rules: the whole-number rule, which depends on
 * the files present, and the digit rule, which looks at each place on its own. Both build the
 * complete list before the first file is played.
 */
#include "speech/voice_compose.h"

#include "speech/voice_files.h"

#include <cstdio>

namespace zanto::speech {

namespace {

// Padded to three digits, so 45 gives "045.WAV"; the remainder keeps the name within the buffer.
std::string ThreeDigitFile(std::int32_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.WAV", static_cast<int>(number % 1000));
    return name;
}

// A thousands digit: "1000.WAV" alone for 1, preceded by the digit's own file above 1.
void AppendThousands(std::int32_t digit, std::vector<std::string>& files) {
    if (digit > 1) {
        files.push_back(ThreeDigitFile(digit));
    }
    files.push_back(kThousandFile);
}

} // namespace

std::vector<std::string> ComposeFileNames(std::int32_t number, const IsPresentFn& isPresent) {
    std::vector<std::string> files;
    if (number < 0) {
        return files;
    }
    if (number <= 999 && isPresent(number)) {
        files.push_back(ThreeDigitFile(number));
        return files;
    }
    // 2345 gives 002.WAV, 1000.WAV, 300.WAV and 045.WAV, and so does 12345. Zero parts are silent,
    // so 0 without its own file gives an empty list.
    const std::int32_t thousands = (number / 1000) % 10;
    const std::int32_t hundreds = (number / 100) % 10;
    const std::int32_t rest = number % 100;
    if (thousands != 0) {
        AppendThousands(thousands, files);
    }
    if (hundreds != 0) {
        files.push_back(ThreeDigitFile(hundreds * 100));
    }
    if (rest != 0) {
        files.push_back(ThreeDigitFile(rest));
    }
    return files;
}

std::vector<std::string> DigitFileNames(std::span<const std::int32_t> digits) {
    std::vector<std::string> files;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The place counted from the right, 0 for the ones: {2, -1, 5} gives 200.WAV, Miss.wav,
        // 010.WAV and 005.WAV.
        const std::size_t position = count - 1 - i;
        const std::int32_t digit = digits[i];
        if (position > 3 || digit == 0) {
            continue;
        }
        const bool unreadable = digit < 0 || digit > 9;
        if (unreadable) {
            files.push_back(kMissFile);
        }
        const std::int32_t spoken = unreadable ? 1 : digit;
        switch (position) {
        case 0:
            // In the ones place Miss.wav stands alone, with no 1 after it.
            if (!unreadable) {
                files.push_back(ThreeDigitFile(spoken));
            }
            break;
        case 1:
            files.push_back(ThreeDigitFile(spoken * 10));
            break;
        case 2:
            files.push_back(ThreeDigitFile(spoken * 100));
            break;
        default:
            AppendThousands(spoken, files);
            break;
        }
    }
    return files;
}

// An empty list counts as success, since no play has failed.
bool ComposeNumber(std::int32_t number, const IsPresentFn& isPresent, const PlayFileFn& play) {
    if (number < 0) {
        return false;
    }
    for (const std::string& file : ComposeFileNames(number, isPresent)) {
        if (!play(file)) {
            return false;
        }
    }
    return true;
}

void SpeakDigits(std::span<const std::int32_t> digits, bool hasUnreadable, std::int32_t value,
                 const IsPresentFn& isPresent, const PlayFileFn& play) {
    if (!hasUnreadable) {
        ComposeNumber(value, isPresent, play);
        return;
    }
    for (const std::string& file : DigitFileNames(digits)) {
        play(file);
    }
}

} // namespace zanto::speech
