// The list check dialog: the state of the last scan of the WAV directory, group by group,
// with the verdict. It does not scan again.
#pragma once

#include "speech/speech_channel.h"

#include <QDialog>

namespace zanto::speech::ui {

class CWavList : public QDialog {
    Q_OBJECT
public:
    // Controls are named "control<id>" after their ids (162 to 167, 253).
    CWavList(const WavInventory& inventory, const QString& wavDir, QWidget* parent = nullptr);
};

} // namespace zanto::speech::ui
