// What the list check shows for an inventory: a mark per required group, the other
// three-digit files and the verdict.
#pragma once

#include "speech/speech_channel.h"

#include <QString>
#include <QStringList>

namespace zanto::speech::ui {

struct WavListFields {
    QString low;        // 000 to 099
    QString hundreds;   // 100, 200, ..., 900
    QStringList others; // "%03d.wav" of the present 101..999 that are not multiples of 100
    QString thousand;   // 1000
    QString miss;       // Miss
    QString verdict;
};

WavListFields BuildWavListFields(const WavInventory& inventory);

} // namespace zanto::speech::ui
