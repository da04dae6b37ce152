/*
 * Works out everything the main view paints as plain data, without a painter or a widget.
 * BuildNoSrchScene takes sizes, monitor rectangles and the state, maps the desktop through a
 * DesktopMap, and then places the texts by the layout font's metrics. The map and the text lines
 * share one vertical layout, so a change to a line's position must be matched in the map's height.
 */
#include "monitor/ui/no_srch_scene.h"

#include <algorithm>

namespace zanto::monitor::ui {

namespace {

const QColor kNormalBackground(128, 192, 192);
const QColor kErrorBackground(192, 0, 0);
const QColor kDigitsColour(128, 0, 128);
const QColor kPathLabelColour(128, 128, 128);
const QColor kPathColour(64, 64, 64);
const QColor kWavOkColour(0, 128, 64);
const QColor kWavMissingColour(128, 0, 128);
const QColor kReaderColour(0, 0, 0);

// The map starts below the first line of text (a quarter line down and a line high) and
// ends above the reader and watch lines, which sit over the WAV path.
constexpr int kOwnLines = 2;

QString OutputKindText(int outputKind) {
    if (outputKind == 0) {
        return QStringLiteral("出力=音声");
    }
    if (outputKind == 1) {
        return QStringLiteral("出力=DF");
    }
    return QStringLiteral("出力=共有メモリ");
}

} // namespace

// Testing is looked at first, so it wins when both flags are set.
QString NoSrchCaption(bool monitoring, bool testing) {
    if (testing) {
        return QStringLiteral("モニタテスト中");
    }
    if (monitoring) {
        return QStringLiteral("モニタ中");
    }
    return QStringLiteral("指示待ち中");
}

DesktopMap::DesktopMap(QSize client, const ViewFontMetrics& font, const QRect& virtualDesktop)
    : origin_(2 * font.averageWidth, font.lineHeight * 5 / 4), virtualTopLeft_(virtualDesktop.topLeft()) {
    // The height left over ends the map where the reader line begins. With a 400 x 300 client,
    // average width 6 and line height 12, the origin is (12, 15) and the room 376 x 234; the map
    // may reach y 249, which is also the reader line's top.
    const int availableWidth = client.width() - 4 * font.averageWidth;
    const int availableHeight = client.height() - font.lineHeight * 7 / 2 - kOwnLines * font.lineHeight;
    if (virtualDesktop.width() > 0 && virtualDesktop.height() > 0) {
        // The smaller ratio keeps the proportions and fits both sides: 1920 x 1080 in 376 x 234
        // gives about 0.196, set by the width. A client too small for its texts would give a
        // negative ratio, which becomes 0; an empty desktop is never divided by and leaves the
        // scale at 0.
        scale_ = std::max(0.0, std::min(static_cast<double>(availableHeight) / virtualDesktop.height(),
                                        static_cast<double>(availableWidth) / virtualDesktop.width()));
    }
}

// Subtracting the desktop's corner first handles monitors left of or above the primary one, whose
// coordinates are negative. With the desktop starting at x -1920, that x lands on the origin.
QPoint DesktopMap::Map(int x, int y) const {
    return {origin_.x() + static_cast<int>((x - virtualTopLeft_.x()) * scale_),
            origin_.y() + static_cast<int>((y - virtualTopLeft_.y()) * scale_)};
}

NoSrchScene BuildNoSrchScene(QSize client, const ViewFontMetrics& font, const QRect& virtualDesktop,
                             const std::vector<QRect>& monitors, const NoSrchState& state) {
    NoSrchScene scene;
    scene.background = state.companionErrorCount != 0 ? kErrorBackground : kNormalBackground;

    const DesktopMap map(client, font, virtualDesktop);
    for (const QRect& monitor : monitors) {
        // The monitor area's exclusive right/bottom minus one, as the corners to draw.
        const QPoint topLeft = map.Map(monitor.left(), monitor.top());
        const QPoint bottomRight = map.Map(monitor.left() + monitor.width() - 1, monitor.top() + monitor.height() - 1);
        scene.monitors.push_back({topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()});
    }
    if (!scene.monitors.empty()) {
        scene.hasMonitors = true;
        scene.firstMonitorOutline = scene.monitors.front();
    }

    const QPoint zoneTopLeft = map.Map(state.zone.left(), state.zone.top());
    const QPoint zoneBottomRight = map.Map(state.zone.right(), state.zone.bottom());
    // One pixel more above and below keeps a flat zone visible when its top and bottom map to the
    // same row.
    MapRect zone{zoneTopLeft.x(), zoneTopLeft.y() - 1, zoneBottomRight.x(), zoneBottomRight.y() + 1};
    // A narrow zone is widened as well. At scale 0.2, x 100 to 107 maps to offsets 20 and 21, a
    // width of 1, which becomes 3.
    if (zone.right - zone.left <= 2) {
        zone.left -= 1;
        zone.right += 1;
    }
    scene.zone = zone;

    const int a9 = font.averageWidth;
    const int h9 = font.lineHeight;
    const int pathLine = client.height() - h9 * 9 / 4;
    // The WAV state matters to voice output only; the other outputs show their kind as ready.
    const bool voice = state.outputKind == 0;
    const bool wavReady = state.wavReady == 1;
    // One colour serves both the WAV text and the output kind, so missing voice files also tint
    // the kind. A wavReady value other than 1 counts as missing.
    const QColor wavColour = wavReady || !voice ? kWavOkColour : kWavMissingColour;
    const int lineWidth = client.width() - a9 - a9 / 2;
    scene.texts = {
        {{a9 / 2, h9 / 4}, QStringLiteral("%1桁ﾓﾆﾀ").arg(state.digitCount), kDigitsColour},
        {{a9, pathLine}, QStringLiteral("[ Wav DF Path ]"), kPathLabelColour},
        {{a9, pathLine + h9}, state.wavDir, kPathColour},
    };
    if (voice) {
        scene.texts.push_back(
            {{19 * a9, pathLine}, wavReady ? QStringLiteral("Wav DF OK") : QStringLiteral("Wav DF 不足"), wavColour});
    }
    scene.texts.push_back({{19 * a9, h9 / 4}, OutputKindText(state.outputKind), wavColour});
    // The reader line is added even when empty, while the watch line below it is added only when
    // it has text.
    scene.texts.push_back({{a9, pathLine - kOwnLines * h9}, state.readerText, kReaderColour, lineWidth});
    if (!state.watchText.isEmpty()) {
        scene.texts.push_back({{a9, pathLine - h9}, state.watchText, kReaderColour, lineWidth});
    }
    return scene;
}

} // namespace zanto::monitor::ui
