// Counting and cutting UTF-8 text by characters, for the fixed columns and name fields of
// the offline tools.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zanto::offline {

// Number of characters (code points) in `text`.
std::size_t CharacterCount(std::string_view text);

// The first `count` characters of `text`.
std::string FirstCharacters(std::string_view text, std::size_t count);

// True when `text` ends in `suffix`, ASCII letters compared without regard to case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
// The same for the beginning.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

} // namespace zanto::offline
