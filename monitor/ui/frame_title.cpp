/*
 * Keeps the title's state apart from its text, which is formatted anew on request. A heartbeat
 * replaces mark, phase and value together but leaves the error flag, which overrides the other
 * forms while it is 1.
 */
#include "monitor/ui/frame_title.h"

#include "program_version.h"

namespace zanto::monitor::ui {

void ApplyHeartbeat(TitleState& state, int argument) {
    // For example, 0x1234 gives mark 4, phase 3 and value 18.
    state.activityMark = argument & 15;
    state.phase = (argument >> 4) & 15;
    state.titleValue = argument >> 8;
}

QString FormatTitle(const TitleState& state, bool monitoring, bool testing) {
    if (state.errorShown == 1) {
        return QStringLiteral("エラー(Zanto？)");
    }
    if (monitoring || testing) {
        const QString mark = state.activityMark == 1 ? QStringLiteral("*") : QStringLiteral(" ");
        if (state.titleValue == -1) {
            return mark + QStringLiteral("%1 モニタ中(Zanto?)").arg(state.phase);
        }
        return mark + QStringLiteral("%1 モニタ中 %2(Zanto?)").arg(state.phase).arg(state.titleValue);
    }
    return QStringLiteral("Zanto? V%1 Ostrel").arg(zanto::kProgramVersion, 4, 'f', 2);
}

} // namespace zanto::monitor::ui
