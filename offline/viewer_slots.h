// The ten image-viewer slots of the main view, and the numbers a viewer window is drawn
// from: its caption and its scroll ranges.
#pragma once

#include "offline/bgr_image.h"

#include <array>
#include <cstdint>
#include <string>

namespace zanto::offline {

inline constexpr int kViewerSlotCount = 10;
inline constexpr std::size_t kViewerNameCharacters = 31;
// One scroll step moves the picture by this many pixels.
inline constexpr int kViewerScrollPixels = 16;

struct ViewerSlot {
    std::int32_t number = -1; // its own index while in use, -1 while free
    BgrImage picture;
    double zoom = 1.0;
    std::string name; // the file name without directory, at most 31 characters
};

class ViewerSlots {
public:
    // The lowest free slot, or -1 when all ten are in use.
    int FreeSlot() const;
    bool AllInUse() const { return FreeSlot() < 0; }
    // Puts the picture and the name (cut to 31 characters) in slot `index`, zoom 1.0,
    // marks it used and makes it the last opened slot.
    void Fill(int index, BgrImage picture, const std::string& name);
    // Releases the slot's picture and marks it free.
    void Release(int index);
    const ViewerSlot& slot(int index) const { return slots_.at(static_cast<std::size_t>(index)); }
    ViewerSlot& slot(int index) { return slots_.at(static_cast<std::size_t>(index)); }
    int lastOpenedSlot() const { return lastOpenedSlot_; }

private:
    std::array<ViewerSlot, kViewerSlotCount> slots_;
    int lastOpenedSlot_ = -1;
};

// The file name of a path: its part after the last "/".
std::string FileNameOf(const std::string& path);

// "◆画像Viewer Sr[n] 表示[z %] DF[name] ﾄﾞｯﾄ[w x h] ﾓｰﾀﾞﾚｽ,親画面操作可", n counted from 1.
std::string ViewerCaption(const ViewerSlot& slot);

// The end of a scroll range for a picture side of `pixels`: max(pixels / 16, 20).
int ViewerScrollMaximum(int pixels);

} // namespace zanto::offline
