// UTF-8 text on a Windows console. The program writes UTF-8 everywhere; a Windows console
// shows bytes in its own code page, and switching that page to UTF-8 still garbles characters
// whose bytes reach it in separate writes. So text bound for a console goes out as UTF-16.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace zanto::platform {

// While alive, whichever of std::cout and std::cerr is a Windows console writes its text as
// UTF-16. Streams redirected to a file or a pipe, and all streams elsewhere, pass their bytes
// on unchanged.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

// The length of `text` without a UTF-8 sequence cut off at its end, which must wait for
// the rest of its bytes before it can be converted.
std::size_t CompleteUtf8Length(std::string_view text);

} // namespace zanto::platform
