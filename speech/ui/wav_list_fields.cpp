/*
 * Turns a scan inventory into the texts of the list check: a group gets its good mark only if
 * every file in it is present.
 */
#include "speech/ui/wav_list_fields.h"

namespace zanto::speech::ui {

namespace {

QString Mark(bool present) {
    return present ? QStringLiteral("○") : QStringLiteral("Ｘ");
}

// Only the value 1 counts as present. The index is not checked, so callers must stay within 0 to
// 999.
bool Present(const WavInventory& inventory, int number) {
    return inventory.wavExist[static_cast<std::size_t>(number)] == 1;
}

} // namespace

WavListFields BuildWavListFields(const WavInventory& inventory) {
    WavListFields fields;
    bool low = true;
    for (int n = 0; n < 100; ++n) {
        low = low && Present(inventory, n);
    }
    bool hundreds = true;
    for (int n = 100; n <= 900; n += 100) {
        hundreds = hundreds && Present(inventory, n);
    }
    // Multiples of 100 are left out, as the hundreds mark covers them: 101 to 199 are candidates,
    // 200 is not.
    for (int n = 101; n < kWavNumbers; ++n) {
        if (n % 100 != 0 && Present(inventory, n)) {
            fields.others << QStringLiteral("%1.wav").arg(n, 3, 10, QLatin1Char('0'));
        }
    }
    fields.low = Mark(low);
    fields.hundreds = Mark(hundreds);
    fields.thousand = Mark(inventory.wav1000Exist == 1);
    fields.miss = Mark(inventory.missExist == 1);
    // The verdict follows wavReady alone and is not derived from the marks above.
    fields.verdict =
        inventory.wavReady == 1 ? QStringLiteral("音声出力モニタ可") : QStringLiteral("不完全、音声出力不可");
    return fields;
}

} // namespace zanto::speech::ui
