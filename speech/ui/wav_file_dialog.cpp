/*
 * Lets the user pick one voice file through a Qt file dialog and cuts a path down to its
 * directory. PickWavFile keeps the visible filter text but swaps the pattern in the dialog's file
 * model, once at the start and again on each filter change.
 */
#include "speech/ui/wav_file_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>

namespace zanto::speech::ui {

namespace {

const QString kWavFilter = QStringLiteral("Wav files(*.wav)");

// The file system's names are case-sensitive here, while voice files are found in any
// letter case ("000.WAV"): the shown filter stays, its matching ignores the case.
void MatchWavInAnyCase(QFileDialog& dialog, const QString& filter) {
    // The model is a child object only of Qt's own dialog, which is why PickWavFile sets
    // DontUseNativeDialog; if none is found, the filter stays as it is.
    if (auto* model = dialog.findChild<QFileSystemModel*>()) {
        if (filter == kWavFilter) {
            model->setNameFilters({QStringLiteral("*.[wW][aA][vV]")});
        }
    }
}

} // namespace

QString PickWavFile(QWidget* parent, const QString& initialDir) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("wavFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({kWavFilter, QStringLiteral("All files (*.*)")});
    dialog.setDirectory(initialDir);
    dialog.selectFile(QStringLiteral("*.wav"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { MatchWavInAnyCase(dialog, filter); });
    // filterSelected reports only later changes, so the initial filter is handled here.
    MatchWavInAnyCase(dialog, dialog.selectedNameFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

QString DirectoryOf(const QString& path) {
    // "/wav/000.wav" gives "/wav", "/000.wav" gives "/", and a name without a slash gives an empty
    // string.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        return {};
    }
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace zanto::speech::ui
