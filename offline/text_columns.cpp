// UTF-8 character counting: a character starts at every byte that is not a continuation byte.
#include "offline/text_columns.h"

#include <algorithm>
#include <cctype>

namespace zanto::offline {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. Of the three bytes E3 81 82 only E3 passes, so
// they count as one character.
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The casts matter: tolower is undefined for the negative values a plain char can hold.
bool SameNoCase(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

} // namespace

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // `seen` grows only at starting bytes, so a cut never splits a character. For one ASCII
        // letter, a three-byte character and another letter, a count of 2 cuts at byte 4.
        if (StartsCharacter(text[i]) && seen++ == count) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // The size test comes first, as a longer suffix would put the start iterator before the text.
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      SameNoCase);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), SameNoCase);
}

} // namespace zanto::offline
