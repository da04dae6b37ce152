// A program for the process tests to start: it reports what it was given and what it sees.
//   spawn_probe words FILE WORD...   writes each word on a line of FILE
//   spawn_probe watch FILE           writes "waiting", then "gone" once its parent has ended
//   spawn_probe orphan FILE          starts "watch FILE" and ends once that one is waiting
//   spawn_probe start FILE PROGRAM WORD...
//                                    starts PROGRAM with the words and ends once FILE exists
#include "platform/executable_dir.h"
#include "platform/parent_process.h"
#include "platform/process_spawn.h"
#include "platform/utf8_arguments.h"
#include "platform/utf8_path.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zanto::platform;

std::string Contents(const std::string& file) {
    std::ifstream in(PathFromUtf8(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Append(const std::string& file, const std::string& line) {
    std::ofstream(PathFromUtf8(file), std::ios::binary | std::ios::app) << line << '\n';
}

// Polls for up to 20 s.
template <typename Done>
bool Await(Done done) {
    for (int i = 0; i < 400; ++i) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    if (arguments.size() < 2) {
        return 2;
    }
    const std::string& mode = arguments[0];
    const std::string& file = arguments[1];
    if (mode == "words") {
        for (std::size_t i = 2; i < arguments.size(); ++i) {
            Append(file, arguments[i]);
        }
        return 0;
    }
    if (mode == "watch") {
        const ParentWatch parent;
        if (parent.Gone()) {
            Append(file, "gone at start");
            return 1;
        }
        Append(file, "waiting");
        return Await([&] { return parent.Gone(); }) ? (Append(file, "gone"), 0) : 1;
    }
    if (mode == "orphan") {
        const std::string self = ExecutableDir() + "/" + ExecutableFileName("spawn_probe");
        std::string error;
        if (!SpawnDetached(self, {"watch", file}, &error)) {
            Append(file, error);
            return 1;
        }
        return Await([&] { return Contents(file) == "waiting\n"; }) ? 0 : 1;
    }
    if (mode == "start" && arguments.size() >= 3) {
        std::string error;
        const std::vector<std::string> words(arguments.begin() + 3, arguments.end());
        if (!SpawnDetached(arguments[2], words, &error)) {
            return 1;
        }
        return Await([&] {
            std::error_code ec;
            return std::filesystem::exists(PathFromUtf8(file), ec);
        })
                   ? 0
                   : 1;
    }
    return 2;
}
