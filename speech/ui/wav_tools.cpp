#include "speech/ui/wav_tools.h"

#include "monitor/ui/menu_command_ids.h"
#include "monitor/ui/no_srch.h"
#include "speech/ui/wav_file_dialog.h"
#include "speech/ui/wav_list_dialog.h"
#include "speech/ui/wav_path_dialog.h"
#include "speech/ui/wav_test_dialog.h"

#include <string>

namespace zanto::speech::ui {

WavTools::WavTools(monitor::ui::CNoSrch& view, monitor::SetteiData& settings, QString programDir)
    : view_(view), settings_(settings), programDir_(std::move(programDir)) {}

void WavTools::Run(int commandId) {
    switch (commandId) {
    case monitor::ui::kCmdWavPathSearch:
        SearchPath();
        break;
    case monitor::ui::kCmdWavPlayTest:
        PlayTest();
        break;
    case monitor::ui::kCmdWavListCheck:
        ListCheck();
        break;
    default:
        break;
    }
}

void WavTools::SearchPath() {
    CWavPath explanation(&view_);
    if (explanation.exec() != QDialog::Accepted) {
        return;
    }
    const QString current = QString::fromStdString(monitor::PathFieldText(settings_.wavDir));
    const QString picked = PickWavFile(&view_, current.isEmpty() ? programDir_ : current);
    if (picked.isEmpty()) {
        return;
    }
    const QString dir = DirectoryOf(picked);
    std::string message;
    if (!monitor::StorePathField(settings_.wavDir, dir.toStdString(), &message)) {
        view_.Ask(QString::fromStdString(message), QStringLiteral("確認"), monitor::PromptButtons::Ok);
        return;
    }
    view_.RescanWavDir();
}

void WavTools::PlayTest() {
    CWavTest dialog(QString::fromStdString(monitor::PathFieldText(settings_.wavDir)), &view_);
    dialog.exec();
}

void WavTools::ListCheck() {
    // The set may have been made or changed since the last scan.
    view_.RescanWavDir();
    CWavList dialog(view_.wavInventory(), QString::fromStdString(monitor::PathFieldText(settings_.wavDir)), &view_);
    dialog.exec();
}

} // namespace zanto::speech::ui
