// The other process of the shared-memory tests:
//   shared_memory_peer open NAME SIZE EXPECT REPLY  the block holds EXPECT: write REPLY (exit 0);
//                                                    1 when it held something else, 2 unopened
//   shared_memory_peer hold NAME SIZE                create the block, fill it with 0x5a, say
//                                                    "ready" and keep it until a line arrives
#include "platform/shared_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

using zanto::platform::SharedMemory;

int main(int argc, char** argv) {
    if (argc < 4) {
        return 3;
    }
    const std::string command = argv[1];
    const std::string name = argv[2];
    const auto size = static_cast<std::size_t>(std::strtoul(argv[3], nullptr, 10));
    std::string error;
    if (command == "open" && argc == 6) {
        const auto view = SharedMemory::Open(name, size, &error);
        if (!view) {
            std::cerr << error << "\n";
            return 2;
        }
        auto* text = static_cast<char*>(view->data());
        const bool expected = std::strncmp(text, argv[4], size) == 0;
        std::snprintf(text, size, "%s", argv[5]);
        return expected ? 0 : 1;
    }
    if (command == "hold" && argc == 4) {
        const auto block = SharedMemory::Create(name, size, &error);
        if (!block) {
            std::cerr << error << "\n";
            return 2;
        }
        std::memset(block->data(), 0x5a, size);
        std::cout << "ready" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        return 0;
    }
    return 3;
}
