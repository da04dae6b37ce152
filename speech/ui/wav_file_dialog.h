// The path search's file-open dialog: Qt's own dialog with the voice files' filter.
#pragma once

#include <QString>

class QWidget;

namespace zanto::speech::ui {

// Asks for a voice file, starting in `initialDir`; the chosen file's full path, or empty
// when the user cancelled. The dialog is named "wavFileDialog".
QString PickWavFile(QWidget* parent, const QString& initialDir);

// `path` cut at its last "/" ("/" itself for a file in the root directory).
QString DirectoryOf(const QString& path);

} // namespace zanto::speech::ui
