/*
 * Finds the voice files of a directory and judges whether the set is complete. ScanWavDir lists
 * the .wav files, turns each name into a number or the miss file, marks it in a fresh inventory,
 * and only then works out readiness and publishes the result. ResolveVoiceFile goes the other way,
 * from a wanted name to a path on disk. Both ignore letter case, because names on disk may be
 * written differently from the names asked for.
 */
#include "speech/voice_files.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace zanto::speech {

namespace {

// Only this much of a directory entry's name is looked at.
constexpr std::size_t kNameLimit = 127;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter for bytes above 127, which tolower must not get as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool HasWavExtension(std::string_view name) {
    // The length check comes first: on a shorter name the subtraction would wrap round and substr
    // would throw.
    return name.size() >= 4 && EqualsIgnoringCase(name.substr(name.size() - 4), ".wav");
}

bool IsFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts as one; directories, "." and
    // ".." among them, do not.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names of the regular files in `dir`; empty when it cannot be read.
std::vector<std::string> ListFiles(const std::string& dir) {
    std::vector<std::string> names;
    DIR* stream = opendir(dir.c_str());
    if (!stream) {
        return names;
    }
    while (const dirent* entry = readdir(stream)) {
        std::string name(entry->d_name);
        if (IsFile(dir + "/" + name)) {
            names.push_back(std::move(name));
        }
    }
    closedir(stream);
    return names;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Name order as a person reads it: runs of digits by their value (so 999 comes before 1000),
// everything else by letter without regard to case; exact bytes decide a tie.
bool ComesFirstByName(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::size_t runA = std::find_if_not(a.begin() + i, a.end(), IsDigit) - a.begin() - i;
            const std::size_t runB = std::find_if_not(b.begin() + j, b.end(), IsDigit) - b.begin() - j;
            std::string_view digitsA = a.substr(i, runA);
            std::string_view digitsB = b.substr(j, runB);
            // Leading zeros do not count towards the value. A run of zeros only gives npos, which
            // min turns into the whole length, leaving an empty run that sorts as the smallest.
            digitsA.remove_prefix(std::min(digitsA.find_first_not_of('0'), digitsA.size()));
            digitsB.remove_prefix(std::min(digitsB.find_first_not_of('0'), digitsB.size()));
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare correctly as text. No conversion is needed, so long runs cannot overflow.
            if (digitsA.size() != digitsB.size()) {
                return digitsA.size() < digitsB.size();
            }
            if (digitsA != digitsB) {
                return digitsA < digitsB;
            }
            i += runA;
            j += runB;
            continue;
        }
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[j]));
        if (x != y) {
            return x < y;
        }
        ++i;
        ++j;
    }
    // At least one name is used up here, and the one with less left comes first. "045.wav" and
    // "45.wav" both reach their end, so the bytes decide and "045.wav" leads.
    if (a.size() - i != b.size() - j) {
        return a.size() - i < b.size() - j;
    }
    return a < b;
}

} // namespace

std::optional<int> VoiceFileNumber(std::string_view fileName) {
    // This length also keeps the number to at most four digits, 9999. The last four characters are
    // not checked here; ScanWavDir passes only names ending in ".wav".
    if (fileName.size() != 7 && fileName.size() != 8) {
        return std::nullopt;
    }
    int number = 0;
    for (char c : fileName.substr(0, fileName.size() - 4)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

std::int32_t WavReady(const WavInventory& inventory) {
    // The first 101 entries are the numbers 0 to 100; higher ones may be missing without affecting
    // readiness.
    const bool low = std::all_of(inventory.wavExist.begin(), inventory.wavExist.begin() + 101,
                                 [](std::int32_t present) { return present == 1; });
    return low && inventory.wav1000Exist == 1 && inventory.missExist == 1 ? 1 : 0;
}

std::vector<std::string> ListWavFiles(const std::string& dir) {
    std::vector<std::string> names = ListFiles(dir);
    std::erase_if(names, [](const std::string& name) { return !HasWavExtension(name); });
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return ComesFirstByName(a, b); });
    return names;
}

WavInventory ScanWavDir(const std::string& dir, MonitorChannel* channel) {
    WavInventory inventory;
    for (const std::string& fullName : ListWavFiles(dir)) {
        const std::string_view name = std::string_view(fullName).substr(0, kNameLimit);
        if (const auto number = VoiceFileNumber(name)) {
            // "045.wav" and "0045.wav" mark the same entry. Numbers above 1000 fit neither branch
            // and leave no trace.
            if (*number < kWavNumbers) {
                inventory.wavExist[static_cast<std::size_t>(*number)] = 1;
            } else if (*number == 1000) {
                inventory.wav1000Exist = 1;
            }
        } else if (EqualsIgnoringCase(name, kMissFile)) {
            inventory.missExist = 1;
        }
    }
    inventory.wavReady = WavReady(inventory);
    if (channel) {
        channel->PublishInventory(dir, inventory);
    }
    return inventory;
}

std::string ResolveVoiceFile(const std::string& dir, const std::string& name) {
    const std::string exact = dir + "/" + name;
    if (IsFile(exact)) {
        return exact;
    }
    std::vector<std::string> names = ListFiles(dir);
    // readdir promises no order, so sorting makes the choice repeatable: for "045.WAV", "045.Wav"
    // wins over "045.wav" because capitals come first in byte order.
    std::sort(names.begin(), names.end());
    for (const std::string& candidate : names) {
        if (EqualsIgnoringCase(candidate, name)) {
            return dir + "/" + candidate;
        }
    }
    return exact;
}

} // namespace zanto::speech
