/*
 * Runs the three voice-file commands, each as a modal dialog that holds the caller until it
 * closes. Run picks the command by its menu id and ignores other ids. All three work from the WAV
 * directory in the session's settings: the path search replaces it, the play test and the list
 * check take it from there. The session also supplies the player, the prompt and the inventory.
 */
#include "speech/ui/wav_tools.h"

#include "monitor/menu_command_ids.h"
#include "monitor/monitor_session.h"
#include "platform/wav_player.h"
#include "speech/ui/wav_file_dialog.h"
#include "speech/ui/wav_list_dialog.h"
#include "speech/ui/wav_path_dialog.h"
#include "speech/ui/wav_test_dialog.h"

#include <string>

namespace zanto::speech::ui {

WavTools::WavTools(monitor::MonitorSession& session, QWidget* owner, QString programDir)
    : session_(session), owner_(owner), programDir_(std::move(programDir)) {}

void WavTools::Run(int commandId) {
    switch (commandId) {
    case monitor::kCmdWavPathSearch:
        SearchPath();
        break;
    case monitor::kCmdWavPlayTest:
        PlayTest();
        break;
    case monitor::kCmdWavListCheck:
        ListCheck();
        break;
    default:
        break;
    }
}

void WavTools::SearchPath() {
    CWavPath explanation(owner_);
    if (explanation.exec() != QDialog::Accepted) {
        return;
    }
    const QString current = QString::fromStdString(monitor::PathFieldText(session_.settings().wavDir));
    const QString picked = PickWavFile(owner_, current.isEmpty() ? programDir_ : current);
    if (picked.isEmpty()) {
        return;
    }
    const QString dir = DirectoryOf(picked);
    std::string message;
    // A directory that cannot be stored ends the command with the reason shown, before any new
    // scan.
    if (!monitor::StorePathField(session_.settings().wavDir, dir.toStdString(), &message)) {
        session_.prompt().Ask(QString::fromStdString(message), QStringLiteral("確認"), PromptButtons::Ok);
        return;
    }
    session_.RescanWavDir();
}

void WavTools::PlayTest() {
    // The dialog owns the new player, so the player goes away with it when this function returns.
    CWavTest dialog(QString::fromStdString(monitor::PathFieldText(session_.settings().wavDir)), session_.CreatePlayer(),
                    owner_);
    dialog.exec();
}

void WavTools::ListCheck() {
    // The set may have been made or changed since the last scan.
    session_.RescanWavDir();
    CWavList dialog(session_.wavInventory(), QString::fromStdString(monitor::PathFieldText(session_.settings().wavDir)),
                    owner_);
    dialog.exec();
}

} // namespace zanto::speech::ui
