#include "speech/companion_control.h"

#include "platform/executable_dir.h"
#include "platform/process_spawn.h"
#include "platform/program_dir.h"
#include "platform/window_finder.h"

#include <filesystem>

namespace zanto::speech {

namespace {

constexpr const char* kCannotEnter = "モニタに入れません";

} // namespace

bool LaunchCompanion(MonitorChannel* channel, bool visible, const std::string& programDir, CompanionMessage* failure,
                     platform::EndedFlag* started) {
    // CallWnd is left behind by a companion that died: only a live companion window counts.
    if (channel && channel->CallWnd() != 0 && platform::WindowTitle(channel->CallWnd()) == kCompanionTitle) {
        return true;
    }
    CloseCompanions();
    const std::string file = platform::ExecutableFileName(kCompanionProgram);
    const std::string program = programDir + "/" + file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec)) {
        if (failure) {
            *failure = {"起動ディレクトリに ZantoCall.exe が見つかりません", kCannotEnter};
        }
        return false;
    }
    // Where another user may write, the file could be theirs in our program's name.
    if (!platform::IsTrustedProgram(program)) {
        if (failure) {
            *failure = {"ZantoCall が他のユーザーも書き換えられる場所にあるため、起動しません。\n" + program,
                        kCannotEnter};
        }
        return false;
    }
    std::string error;
    if (!platform::SpawnDetached(program, {file, visible ? "1" : "0"}, &error, started)) {
        if (failure) {
            *failure = {kCompanionStartFailed, kCannotEnter};
        }
        return false;
    }
    return true;
}

void WakeCompanion(const MonitorChannel* channel) {
    // Every reading: no title check. A window that is no companion ignores the message.
    if (channel && channel->CallWnd() != 0) {
        platform::PostWake(channel->CallWnd());
    }
}

void CloseCompanions() {
    for (platform::WindowId window : platform::FindWindowsByTitle(kCompanionTitle)) {
        platform::RequestWindowClose(window);
    }
}

void EndCompanionMonitoring(MonitorChannel* channel) {
    if (channel) {
        const std::uint32_t attached = channel->EndMonitoring();
        // CallWnd comes from another process: only a companion's window is asked to close.
        if (attached != 0 && platform::WindowTitle(attached) == kCompanionTitle) {
            platform::RequestWindowClose(attached);
        }
    }
    CloseCompanions();
}

bool CompanionFailed(const MonitorChannel* channel, std::string* errMsg) {
    if (!channel || channel->ErrCnt() == 0) {
        return false;
    }
    if (errMsg) {
        *errMsg = channel->ErrMsg();
    }
    return true;
}

} // namespace zanto::speech
