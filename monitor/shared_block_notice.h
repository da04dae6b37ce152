// What the user is told when another user of the machine holds the shared-memory blocks
// that this Zanto would make: which outputs are lost and what to do about it.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace zanto::monitor {

inline constexpr const char* kSharedBlockNoticeCaption = "確認";

// A block the main view tried to make, and whether it was made.
struct MadeBlock {
    std::string name;
    bool made = false;
    const char* lostOutput = ""; // what cannot work without it
};

// The message for the blocks that were not made because another user holds them; empty
// when there are none.
QString OtherUsersBlocksNotice(const std::vector<MadeBlock>& blocks);

} // namespace zanto::monitor
