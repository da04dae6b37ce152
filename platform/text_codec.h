// Conversion between the program's UTF-8 text and the CP932 bytes of record fields
// that go to files and shared memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zanto::platform {

// UTF-8 -> CP932. Empty optional when the text holds a character CP932 cannot encode
// or is not valid UTF-8.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// CP932 -> UTF-8. Bytes that are not valid CP932 become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// The first byte of a double-byte CP932 character.
bool IsCp932LeadByte(unsigned char byte);

// The text of a fixed-size, zero-terminated field: up to the first zero byte, or the
// whole field when it has none.
std::string_view BoundedField(const char* field, std::size_t size);

// CP932 text cut to at most `limit` bytes without splitting a double-byte character.
std::string_view CutCp932(std::string_view text, std::size_t limit);

// Stores `cp932` with its terminating zero into a fixed-size field, zero-filling the
// rest. False (field untouched) when the text and its zero do not fit.
bool StoreField(char* field, std::size_t size, std::string_view cp932);

} // namespace zanto::platform
