// zanto-read: prints what the recognition engine reads in bitmap files.
#include "builtin_run.h"
#include "file_recognition.h"
#include "learned_run.h"
#include "platform/info_flags.h"
#include "platform/utf8_arguments.h"
#include "platform/utf8_console.h"
#include "read_options.h"
#include "result_format.h"

#include <iostream>

// Parses everything before doing any work, so a bad argument ends with status 2 and no file
// touched. At most one of the four reader commands below can be set, because the parser rejects
// combinations; with none set, the engine reads the files.
int main(int argc, char** argv) {
    using namespace zanto::tools;
    const zanto::platform::Utf8Console console;
    const ParsedOptions parsed = ParseReadOptions(zanto::platform::Utf8Arguments(argc, argv));
    if (!parsed.options) {
        std::cerr << "zanto-read: " << parsed.error << '\n' << UsageText();
        return 2;
    }
    const ReadOptions& options = *parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << zanto::platform::VersionLine("zanto-read");
        return 0;
    }
    if (!options.teachSet.empty()) {
        return RunTeach(options);
    }
    if (!options.learnedSet.empty()) {
        return RunLearned(options);
    }
    if (options.builtin) {
        return RunBuiltin(options);
    }
    if (options.cells) {
        return RunCells(options);
    }
    int status = 0;
    for (const std::string& path : options.files) {
        const FileRecognition result = RecognizeFile(path, options);
        // An error and a result can both exist: when the run succeeds but its picture cannot be
        // written, the message goes to standard error, the reading is still printed and the status
        // becomes 1. A nonzero engine return code alone leaves the status at 0.
        if (!result.error.empty()) {
            std::cerr << "zanto-read: " << path << ": " << result.error << '\n';
            status = 1;
        }
        if (!result.ran) {
            continue;
        }
        std::cout << (options.json ? FormatJson(result) : FormatTextLine(path, result)) << std::endl;
    }
    return status;
}
