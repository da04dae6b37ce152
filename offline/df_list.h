// The list of the data-file search dialog: which bitmap files of a directory are listed,
// how a line reads, the result file's name, and the rules of the list commands.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zanto::offline {

inline constexpr std::size_t kDfNameColumns = 20;
inline constexpr std::size_t kMaxPrefixCharacters = 26;
// The longest path the dialog hands on (selected path, request path, result path), in bytes.
inline constexpr std::size_t kMaxDfPathBytes = 255;

// One listed file: its whole name (given back by the list commands) and the line shown.
struct DfEntry {
    std::string name;
    std::string line;
};

// A line of the list: the name filled with blanks to 20 columns, then from column 20 the
// date as "yy/mm/dd" (year modulo 100). A longer name is cut at 20 columns by the date.
std::string DfListEntry(const std::string& name, int year, int month, int day);

// Whether a directory entry named `name` is listed for `prefix`: it begins with the prefix
// and ends in ".bmp", and the character before ".bmp" is not C or c (the result files).
// Letters of the prefix and of ".bmp" are compared without regard to case.
bool IsListedDataFile(const std::string& name, const std::string& prefix);

// The regular files of `directory` that are listed for `prefix`, sorted by name, each with
// its line (the date of its last change in local time).
std::vector<DfEntry> ListDataFiles(const std::string& directory, const std::string& prefix);

// The result file of a recognition run: c inserted before the name's final ".bmp"; a name
// without that ending gets "c.bmp" appended, so it never equals the input.
std::string ConvertedFileName(const std::string& path);

// `directory` + "/" + `name`, without doubling a separator at the end of the directory.
std::string JoinDfPath(const std::string& directory, const std::string& name);

// The line selected after deleting line `deleted` of a list of `countBefore` lines:
// the same index while it is not the last line, else the new last line; -1 for none.
int SelectionAfterDelete(int deleted, int countBefore);

// A refusal to show, as text and caption.
struct DfRefusal {
    std::string text;
    std::string caption;
};

// Why the rename dialog does not accept `newName`: empty, or not a plain file name.
std::optional<DfRefusal> RenameNameRefusal(const std::string& newName);
// Why the rename to `newName` is refused once the dialog has accepted it: a listed file
// already has the name (byte for byte), or the new path would be too long.
std::optional<DfRefusal> RenameTargetRefusal(const std::string& newName, const std::string& directory,
                                             const std::vector<DfEntry>& listed);

// Refusals of the list's inputs: a prefix of more than 26 characters, and a path longer
// than the dialog passes on.
std::optional<DfRefusal> PrefixRefusal(const std::string& prefix);
std::optional<DfRefusal> PathRefusal(const std::string& path);

} // namespace zanto::offline
