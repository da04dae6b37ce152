// Decodes any bitmap depth to RGB rows and applies the monitor's zone enlargement.
#include "zone_rgb.h"

#include "offline/bitmap_image_reader.h"

namespace zanto::tools {

// On failure the result is empty and `error` holds the reason; on success `error` is left as it
// was.
std::optional<ZoneRgb> LoadZoneRgb(const std::string& path, bool enlarge, std::string& error) {
    auto file = offline::LoadBitmapImage(path);
    if (!file) {
        error = file.error().text + " (" + file.error().caption + ")";
        // Line breaks become spaces so that the message stays on the single line ForEachZone
        // prints.
        for (char& c : error) {
            c = c == '\n' ? ' ' : c;
        }
        return std::nullopt;
    }
    const offline::BgrImage& picture = file.value();
    ZoneRgb zone;
    zone.width = picture.width;
    zone.height = picture.height;
    zone.rows.resize(picture.pixels.size());
    // Swaps the first and third byte of each pixel: 10 20 30 in BGR becomes 30 20 10. The bound i
    // + 2 keeps an incomplete last triple from being touched.
    for (std::size_t i = 0; i + 2 < zone.rows.size(); i += 3) {
        zone.rows[i] = picture.pixels[i + 2];
        zone.rows[i + 1] = picture.pixels[i + 1];
        zone.rows[i + 2] = picture.pixels[i];
    }
    if (enlarge) {
        const monitor::PictureSize size = monitor::EnlargedSize(zone.width, zone.height);
        if (size.width < 1 || size.height < 1) {
            error = "the picture cannot be enlarged";
            return std::nullopt;
        }
        // A separate buffer is needed because the old rows are read while the new ones are
        // written; width and height change only after the call that still needs the old values.
        monitor::RgbRows enlarged;
        monitor::EnlargePicture(zone.rows, zone.width, zone.height, enlarged, size.width, size.height);
        zone.rows = std::move(enlarged);
        zone.width = size.width;
        zone.height = size.height;
    }
    return zone;
}

} // namespace zanto::tools
