// Console output as UTF-16 through WriteConsoleW.
#include "platform/utf8_console.h"

#include <iostream>
#include <streambuf>
#include <string>
#include <vector>
#include <windows.h>

namespace zanto::platform {

namespace {

// Collects the stream's bytes and hands the complete characters to WriteConsoleW on every flush.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    // No put area is set, so single characters arrive here and blocks in xsputn; both only append,
    // and nothing is shown until a flush.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            pending_.push_back(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        return count;
    }

    int sync() override {
        // A character cut off at the end stays in pending_ for the next flush. If "a" and 0xC3 are
        // waiting, complete is 1: "a" is written, and 0xC3 waits for its second byte.
        const std::size_t complete = CompleteUtf8Length(pending_);
        if (complete == 0) {
            return 0;
        }
        const int bytes = static_cast<int>(complete);
        const int units = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(units), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, wide.data(), units);
        // The text is dropped before the write, so a failed write is not repeated at the next
        // flush; the -1 then marks the stream as bad.
        pending_.erase(0, complete);
        DWORD written = 0;
        return WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) ? 0 : -1;
    }

private:
    HANDLE console_;
    std::string pending_;
};

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe, which leaves redirected streams alone.
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

} // namespace

struct Utf8Console::Streams {
    struct Redirect {
        std::ostream* stream;
        std::streambuf* original;
        // The stream holds only a plain pointer to this buffer, so it must live until the original
        // is put back.
        std::unique_ptr<ConsoleBuffer> buffer;
    };
    std::vector<Redirect> redirects;
};

Utf8Console::Utf8Console() : streams_(std::make_unique<Streams>()) {
    for (auto [stream, handleId] :
         {std::pair{&std::cout, STD_OUTPUT_HANDLE}, std::pair{&std::cerr, STD_ERROR_HANDLE}}) {
        const HANDLE handle = GetStdHandle(handleId);
        if (!IsConsole(handle)) {
            continue;
        }
        // Text already in the old buffer goes out first, which keeps the output in order.
        stream->flush();
        auto buffer = std::make_unique<ConsoleBuffer>(handle);
        std::streambuf* original = stream->rdbuf(buffer.get());
        streams_->redirects.push_back({stream, original, std::move(buffer)});
    }
}

Utf8Console::~Utf8Console() {
    for (Streams::Redirect& redirect : streams_->redirects) {
        // The flush must come while the console buffer is still installed. The original is
        // restored before streams_ frees that buffer, since std::cout and std::cerr outlive this
        // object and would keep a dangling pointer.
        redirect.stream->flush();
        redirect.stream->rdbuf(redirect.original);
    }
}

} // namespace zanto::platform
