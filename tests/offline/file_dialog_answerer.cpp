/*
 * A repeating 20 ms timer looks for a visible modal QFileDialog, notes its state and then accepts
 * or rejects it. Polling is needed because the tested call blocks in the dialog's own event loop.
 */
#include "file_dialog_answerer.h"

#include <QApplication>
#include <QFileDialog>

namespace zanto::testing {

FileDialogAnswerer::FileDialogAnswerer(QString answer) : answer_(std::move(answer)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        // Recorded before selectFile, which changes the selection.
        seen_.push_back({dialog->windowTitle(), dialog->directory().absolutePath(), dialog->selectedFiles()});
        if (answer_.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(answer_);
        // accept is protected in QFileDialog, so it is called by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer_.start();
}

} // namespace zanto::testing
