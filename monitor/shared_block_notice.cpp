/*
 * Gathers two texts in one pass, a sentence for each lost output and a file path for each block
 * concerned, then joins them with the instructions in between.
 */
#include "monitor/shared_block_notice.h"

#include "platform/shared_memory.h"

namespace zanto::monitor {

QString OtherUsersBlocksNotice(const std::vector<MadeBlock>& blocks) {
    QString lost;
    QString files;
    for (const MadeBlock& block : blocks) {
        // A block that failed for another reason is left out: asking other users to quit would not
        // bring it back.
        if (block.made || !platform::SharedMemoryOfAnotherUser(block.name)) {
            continue;
        }
        lost += QStringLiteral("共有メモリ「%1」は他のユーザーのもので、使えません。%2ができません。\n")
                    .arg(QString::fromStdString(block.name), QString::fromUtf8(block.lostOutput));
        files += QStringLiteral("\n") + QString::fromStdString(platform::SharedMemoryFilePath(block.name));
    }
    if (lost.isEmpty()) {
        return {};
    }
    return lost +
           QStringLiteral("\nこのコンピュータで Zanto を使っている他のユーザーに終了してもらってから、"
                          "Zanto を起動しなおしてください。\n"
                          "それでも使えないときは、管理者に次のファイルを削除してもらってください。") +
           files;
}

} // namespace zanto::monitor
