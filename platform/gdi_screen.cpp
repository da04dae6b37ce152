#include "platform/gdi_screen.h"

#include "platform/capture_rect.h"
#include "platform/pixel_layout.h"

#include <optional>
#include <windows.h>

namespace zanto::platform {

namespace {

// 16-bit bits are asked for as 5-6-5 words with bit fields (a plain 16-bit DIB is 5-5-5);
// GetDIBits answers with the fields it delivered, which a bitmap of another layout may keep.
// 24 and 32 bits are blue, green, red bytes (and a pad byte).
constexpr ChannelMasks kMasks565{0xF800, 0x07E0, 0x001F};
constexpr ChannelMasks kMasksBgr{0xFF0000, 0x00FF00, 0x0000FF};

struct DibHeader {
    BITMAPINFOHEADER header;
    DWORD masks[3]; // red, green, blue: only with BI_BITFIELDS
};

struct DibRows {
    std::size_t stride = 0; // 0: nothing was read
    ChannelMasks masks;
};

} // namespace

struct GdiScreen::State {
    HDC screen = nullptr;
    HDC memory = nullptr;
    // The capture bitmap, kept while the captured size stays the same (a monitoring run's).
    HBITMAP bitmap = nullptr;
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    std::vector<std::uint8_t> bits;

    ~State() {
        DropBitmap();
        if (memory) {
            DeleteDC(memory);
        }
        if (screen) {
            DeleteDC(screen);
        }
    }

    void DropBitmap() {
        if (bitmap) {
            DeleteObject(bitmap);
            bitmap = nullptr;
        }
        bitmapWidth = bitmapHeight = 0;
    }

    bool EnsureBitmap(int width, int height) {
        if (bitmap && bitmapWidth == width && bitmapHeight == height) {
            return true;
        }
        DropBitmap();
        bitmap = CreateCompatibleBitmap(screen, width, height);
        if (!bitmap) {
            return false;
        }
        bitmapWidth = width;
        bitmapHeight = height;
        return true;
    }

    // Copies the rectangle of the screen into the bitmap and reads its rows top-down at
    // `bitsPerPixel` into `bits`.
    DibRows Read(int x, int y, int width, int height, int bitsPerPixel) {
        if (!EnsureBitmap(width, height)) {
            return {};
        }
        const HGDIOBJ original = SelectObject(memory, bitmap);
        const bool copied = original && BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
        // A bitmap is read while no context holds it: the context's own one goes back in.
        if (original) {
            SelectObject(memory, original);
        }
        if (!copied) {
            return {};
        }
        DibHeader dib{};
        dib.header.biSize = sizeof dib.header;
        dib.header.biWidth = width;
        dib.header.biHeight = -height; // top-down rows
        dib.header.biPlanes = 1;
        dib.header.biBitCount = static_cast<WORD>(bitsPerPixel);
        dib.header.biCompression = bitsPerPixel == 16 ? BI_BITFIELDS : BI_RGB;
        if (bitsPerPixel == 16) {
            dib.masks[0] = kMasks565.red;
            dib.masks[1] = kMasks565.green;
            dib.masks[2] = kMasks565.blue;
        }
        const std::size_t stride =
            (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
        bits.resize(stride * static_cast<std::size_t>(height));
        const int rows = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), bits.data(),
                                   reinterpret_cast<BITMAPINFO*>(&dib), DIB_RGB_COLORS);
        if (rows != height) {
            return {};
        }
        if (bitsPerPixel != 16) {
            return {stride, kMasksBgr};
        }
        return {stride, {dib.masks[0], dib.masks[1], dib.masks[2]}};
    }
};

std::unique_ptr<GdiScreen> GdiScreen::Open(std::string* error) {
    auto state = std::make_unique<State>();
    state->screen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    if (state->screen) {
        state->memory = CreateCompatibleDC(state->screen);
    }
    if (!state->memory) {
        if (error) {
            *error = "画面を読み取れません。画面のデバイスコンテキストを作成できません。";
        }
        return nullptr;
    }
    return std::unique_ptr<GdiScreen>(new GdiScreen(std::move(state)));
}

GdiScreen::GdiScreen(std::unique_ptr<State> state) : state_(std::move(state)) {}

GdiScreen::~GdiScreen() = default;

int GdiScreen::BitsPerPixel() const {
    return GetDeviceCaps(state_->screen, BITSPIXEL);
}

ScreenArea GdiScreen::VirtualScreen() const {
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

CaptureStatus GdiScreen::CaptureZone(int left, int top, int width, int height, std::vector<std::uint8_t>& destination) {
    if (!SizeDestination(width, height, destination)) {
        return CaptureStatus::CopyFailed;
    }
    const int bitsPerPixel = BitsPerPixel();
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) {
        return CaptureStatus::UnsupportedDepth;
    }
    // Clipped in the virtual screen's own frame, whose origin is its top-left corner.
    const ScreenArea area = VirtualScreen();
    const CaptureRect on =
        ClipToPicture(left - area.left, top - area.top, width, height, area.width, area.height, destination);
    if (on.Empty()) {
        return CaptureStatus::Ok;
    }
    const int readWidth = static_cast<int>(on.x1 - on.x0);
    const int readHeight = static_cast<int>(on.y1 - on.y0);
    const DibRows read = state_->Read(static_cast<int>(on.x0) + area.left, static_cast<int>(on.y0) + area.top,
                                      readWidth, readHeight, bitsPerPixel);
    if (read.stride == 0) {
        return CaptureStatus::CopyFailed;
    }
    const std::optional<PixelLayout> layout = PixelLayout::For(bitsPerPixel, read.masks);
    if (!layout) {
        return CaptureStatus::UnsupportedDepth;
    }
    for (int y = 0; y < readHeight; ++y) {
        layout->ConvertRow(state_->bits.data() + static_cast<std::size_t>(y) * read.stride, false, readWidth,
                           destination.data() + on.Offset(on.x0, on.y0 + y));
    }
    return CaptureStatus::Ok;
}

} // namespace zanto::platform
