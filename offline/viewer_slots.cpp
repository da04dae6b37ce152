// Slot allocation and the viewer's caption and scroll ranges.
#include "offline/viewer_slots.h"

#include "offline/text_columns.h"

#include <algorithm>
#include <cstdio>

namespace zanto::offline {

int ViewerSlots::FreeSlot() const {
    for (int i = 0; i < kViewerSlotCount; ++i) {
        if (slots_[static_cast<std::size_t>(i)].number == -1) {
            return i;
        }
    }
    return -1;
}

void ViewerSlots::Fill(int index, BgrImage picture, const std::string& name) {
    // A FreeSlot result of -1 becomes a huge unsigned index here, so at() throws std::out_of_range
    // before anything is changed.
    ViewerSlot& target = slot(index);
    target.picture = std::move(picture);
    target.name = FirstCharacters(name, kViewerNameCharacters);
    target.zoom = 1.0;
    target.number = index;
    lastOpenedSlot_ = index;
}

// The name, the zoom and lastOpenedSlot_ keep their values, so lastOpenedSlot() may name a slot
// that is free again.
void ViewerSlots::Release(int index) {
    ViewerSlot& target = slot(index);
    target.picture = BgrImage{};
    target.number = -1;
}

// A path ending in "/" gives an empty name.
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ViewerCaption(const ViewerSlot& slot) {
    char zoom[32];
    // %g drops trailing zeros: zoom 1.0 shows as 100 and 0.125 as 12.5.
    std::snprintf(zoom, sizeof zoom, "%g", slot.zoom * 100);
    return "◆画像Viewer Sr[" + std::to_string(slot.number + 1) + "] 表示[" + zoom + " %] DF[" + slot.name + "] ﾄﾞｯﾄ[" +
           std::to_string(slot.picture.width) + " x " + std::to_string(slot.picture.height) + "] ﾓｰﾀﾞﾚｽ,親画面操作可";
}

int ViewerScrollMaximum(int pixels) {
    // The division drops the remainder: 1000 pixels give 62, while 100 pixels give 6, which is
    // raised to 20.
    return std::max(pixels / kViewerScrollPixels, 20);
}

} // namespace zanto::offline
