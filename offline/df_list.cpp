// Listing rules of the data-file search dialog.
#include "offline/df_list.h"

#include "offline/text_columns.h"
#include "platform/local_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace zanto::offline {
namespace {

// Supplies the rules behind a list of bitmap files: which names appear, how an entry looks, what
// is selected after a deletion, and which new names are refused. ListDataFiles filters a directory
// through IsListedDataFile and formats the survivors with DfListEntry. The refusal functions
// return a message or nothing and change no file. RenameTargetRefusal judges against the list
// passed in, not the disk, so its answer is only as fresh as that list.
constexpr std::string_view kBmpEnding = ".bmp";

// The local date of a file's last change, as year, month, day.
std::tm LocalDate(const std::filesystem::file_time_type& written) {
    // The file clock's epoch depends on the implementation, so the time is converted to the system
    // clock before it can become a time_t.
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    return platform::LocalTime(seconds);
}

} // namespace

std::string DfListEntry(const std::string& name, int year, int month, int day) {
    std::string line = FirstCharacters(name, kDfNameColumns);
    // Pads by characters, not bytes, so names with multi-byte characters still line up. It relies
    // on the cut above, since a negative difference would become an enormous length.
    line.append(kDfNameColumns - CharacterCount(line), ' ');
    char date[16];
    // The double remainder keeps the year at two digits even when negative: 2024 gives 24, -1
    // gives 99.
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", ((year % 100) + 100) % 100, month % 100, day % 100);
    return line + date;
}

bool IsListedDataFile(const std::string& name, const std::string& prefix) {
    if (!StartsWithNoCase(name, prefix) || !EndsWithNoCase(name, kBmpEnding) ||
        name.size() < prefix.size() + kBmpEnding.size()) {
        return false;
    }
    const std::size_t end = name.size() - kBmpEnding.size();
    // Leaves out names with a c before the ending, the form ConvertedFileName produces. The test
    // for 0 covers the bare name ".bmp", which has no character to look at.
    return end == 0 || (name[end - 1] != 'C' && name[end - 1] != 'c');
}

std::vector<DfEntry> ListDataFiles(const std::string& directory, const std::string& prefix) {
    std::vector<DfEntry> entries;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& item : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = item.path().filename().string();
        std::error_code itemError;
        if (!item.is_regular_file(itemError) || !IsListedDataFile(name, prefix)) {
            continue;
        }
        const auto written = item.last_write_time(itemError);
        // A file whose time cannot be read stays listed; the zeroed date shows as 00/01/00.
        const std::tm date = itemError ? std::tm{} : LocalDate(written);
        entries.push_back({name, DfListEntry(name, date.tm_year + 1900, date.tm_mon + 1, date.tm_mday)});
    }
    // Directory order is unspecified, so the names are sorted, by byte value: capitals come before
    // small letters.
    std::sort(entries.begin(), entries.end(), [](const DfEntry& a, const DfEntry& b) { return a.name < b.name; });
    return entries;
}

std::string ConvertedFileName(const std::string& path) {
    if (EndsWithNoCase(path, kBmpEnding)) {
        std::string result = path;
        // Inserting before the ending keeps its spelling: "A.BMP" becomes "Ac.BMP".
        result.insert(path.size() - kBmpEnding.size(), 1, 'c');
        return result;
    }
    return path + "c.bmp";
}

std::string JoinDfPath(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '/') {
        return directory + name;
    }
    return directory + "/" + name;
}

int SelectionAfterDelete(int deleted, int countBefore) {
    // The following entry moves up into the freed place, so the index stays: deleting 2 of 5
    // selects 2. Deleting the last, 4 of 5, selects 3, and deleting the only entry gives -1.
    if (deleted < countBefore - 1) {
        return deleted;
    }
    return countBefore - 2 >= 0 ? countBefore - 2 : -1;
}

std::optional<DfRefusal> RenameNameRefusal(const std::string& newName) {
    if (newName.empty()) {
        return DfRefusal{"ファイルが有効に定義されていません", "確認"};
    }
    if (newName.find('/') != std::string::npos || newName == "." || newName == "..") {
        return DfRefusal{"ファイル名に / は使えません\n" + newName, "確認"};
    }
    return std::nullopt;
}

std::optional<DfRefusal> RenameTargetRefusal(const std::string& newName, const std::string& directory,
                                             const std::vector<DfEntry>& listed) {
    // The comparison is exact, so a name differing only in case passes, while a listed file's own
    // unchanged name is refused.
    if (std::any_of(listed.begin(), listed.end(), [&](const DfEntry& entry) { return entry.name == newName; })) {
        return DfRefusal{"同一名のファイルが存在します。", "書替えできません"};
    }
    return PathRefusal(JoinDfPath(directory, newName));
}

std::optional<DfRefusal> PrefixRefusal(const std::string& prefix) {
    if (CharacterCount(prefix) > kMaxPrefixCharacters) {
        return DfRefusal{"DF検索用先頭文字列は26文字までです\n" + prefix, "確認"};
    }
    return std::nullopt;
}

std::optional<DfRefusal> PathRefusal(const std::string& path) {
    // Counts bytes, unlike the prefix rule, so multi-byte characters use up the limit faster.
    if (path.size() > kMaxDfPathBytes) {
        return DfRefusal{"パスが長すぎるため処理できません（255 バイトまで）\n" + path, "確認"};
    }
    return std::nullopt;
}

} // namespace zanto::offline
