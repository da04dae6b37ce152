// Screen capture through the screen device context, against windows of known colours on the
// real desktop (Windows itself, or Wine showing its windows on the session's X server).
#include "platform/gdi_screen.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include <windows.h>

namespace zanto::platform {
namespace {

LRESULT CALLBACK PaintColour(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT all;
        GetClientRect(window, &all);
        const HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A borderless topmost window filled with one colour, at (x, y) of the virtual screen.
class ColourWindow {
public:
    ColourWindow(int x, int y, int width, int height, COLORREF colour) {
        static const ATOM windowClass = [] {
            WNDCLASSW description{};
            description.lpfnWndProc = PaintColour;
            description.hInstance = GetModuleHandleW(nullptr);
            description.lpszClassName = L"ColourWindow";
            return RegisterClassW(&description);
        }();
        window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, MAKEINTATOM(windowClass), L"", WS_POPUP, x, y,
                                  width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
        PumpMessages();
    }
    ~ColourWindow() {
        DestroyWindow(window_);
        PumpMessages();
    }
    ColourWindow(const ColourWindow&) = delete;
    ColourWindow& operator=(const ColourWindow&) = delete;
    bool Ok() const { return window_ != nullptr; }

private:
    HWND window_ = nullptr;
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb PixelAt(const std::vector<std::uint8_t>& rows, int width, int x, int y) {
    const std::size_t at = static_cast<std::size_t>((y * width + x) * 3);
    return {rows[at], rows[at + 1], rows[at + 2]};
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << c.r << "," << c.g << "," << c.b;
}

// What the display keeps of a colour: 5-6-5 drops the low bits, and nothing scales them up.
Rgb Shown(int bitsPerPixel, Rgb colour) {
    if (bitsPerPixel != 16) {
        return colour;
    }
    return {colour.r & 0xF8, colour.g & 0xFC, colour.b & 0xF8};
}

// Captures until the pixel at (x, y) of the capture shows `expected`: a window's pixels reach
// the screen a little after it was painted.
bool CaptureShowing(GdiScreen& screen, int left, int top, int width, int height, int x, int y, Rgb expected,
                    std::vector<std::uint8_t>& rows) {
    for (int i = 0; i < 100; ++i) {
        PumpMessages();
        if (screen.CaptureZone(left, top, width, height, rows) == CaptureStatus::Ok &&
            PixelAt(rows, width, x, y) == expected) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Wine keeps a 16-bit display's bitmaps as 5-5-5, which the conversion refuses.
bool Refuses16Bits(GdiScreen& screen) {
    std::vector<std::uint8_t> rows;
    return screen.BitsPerPixel() == 16 && screen.CaptureZone(0, 0, 1, 1, rows) == CaptureStatus::UnsupportedDepth;
}

TEST(GdiScreen, CopiesAWindowsPixelsAtTheDisplaysDepth) {
    std::string error;
    auto screen = GdiScreen::Open(&error);
    ASSERT_TRUE(screen) << error;
    const int bits = screen->BitsPerPixel();
    ASSERT_TRUE(bits == 16 || bits == 24 || bits == 32) << bits;
    if (Refuses16Bits(*screen)) {
        GTEST_SKIP() << "this display's 16-bit bitmaps are not 5-6-5";
    }
    const struct { Rgb colour; } cases[] = {{{0x12, 0x34, 0x56}}, {{0xFF, 0xFF, 0xFF}}, {{0xFF, 0x00, 0x80}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colour);
        const Rgb shown = Shown(bits, c.colour);
        ColourWindow window(20, 30, 40, 20, RGB(c.colour.r, c.colour.g, c.colour.b));
        ASSERT_TRUE(window.Ok());
        std::vector<std::uint8_t> rows;
        ASSERT_TRUE(CaptureShowing(*screen, 10, 25, 60, 30, 10, 5, shown, rows)) << PixelAt(rows, 60, 10, 5);
        ASSERT_EQ(rows.size(), 60u * 30u * 3u);
        EXPECT_EQ(PixelAt(rows, 60, 49, 24), shown); // the window's bottom-right
        EXPECT_NE(PixelAt(rows, 60, 9, 5), shown);   // left of it
        EXPECT_NE(PixelAt(rows, 60, 10, 25), shown); // below it
    }
}

TEST(GdiScreen, ZonesOffTheVirtualScreenAreClippedToBlack) {
    auto screen = GdiScreen::Open();
    ASSERT_TRUE(screen);
    if (Refuses16Bits(*screen)) {
        GTEST_SKIP() << "this display's 16-bit bitmaps are not 5-6-5";
    }
    const ScreenArea area = screen->VirtualScreen();
    ASSERT_GT(area.width, 100);
    ASSERT_GT(area.height, 100);
    const Rgb orange = Shown(screen->BitsPerPixel(), {0xFF, 0x80, 0x00});
    const Rgb black{0, 0, 0};
    {
        ColourWindow window(area.left, area.top, 10, 10, RGB(0xFF, 0x80, 0x00));
        ASSERT_TRUE(window.Ok());
        std::vector<std::uint8_t> rows;
        ASSERT_TRUE(CaptureShowing(*screen, area.left - 5, area.top - 4, 20, 20, 5, 4, orange, rows));
        EXPECT_EQ(PixelAt(rows, 20, 0, 0), black); // off the screen
        EXPECT_EQ(PixelAt(rows, 20, 4, 10), black);
        EXPECT_EQ(PixelAt(rows, 20, 14, 13), orange);
        EXPECT_NE(PixelAt(rows, 20, 15, 14), orange);
    }
    const int right = area.left + area.width;
    const int bottom = area.top + area.height;
    ColourWindow corner(right - 10, bottom - 10, 10, 10, RGB(0xFF, 0x80, 0x00));
    ASSERT_TRUE(corner.Ok());
    std::vector<std::uint8_t> rows;
    ASSERT_TRUE(CaptureShowing(*screen, right - 10, bottom - 10, 300, 200, 9, 9, orange, rows));
    EXPECT_EQ(PixelAt(rows, 300, 10, 0), black);
    EXPECT_EQ(PixelAt(rows, 300, 299, 199), black);
    rows.assign(30 * 30 * 3, 0xEE);
    ASSERT_EQ(screen->CaptureZone(right + 100, area.top - 500, 30, 30, rows), CaptureStatus::Ok);
    EXPECT_EQ(PixelAt(rows, 30, 29, 29), black);
    EXPECT_EQ(screen->CaptureZone(0, 0, 0, 10, rows), CaptureStatus::CopyFailed);
    // The capture bitmap follows the size: a small zone after large ones still reads right.
    ASSERT_EQ(screen->CaptureZone(right - 2, bottom - 2, 2, 2, rows), CaptureStatus::Ok);
    EXPECT_EQ(PixelAt(rows, 2, 1, 1), orange);
}

} // namespace
} // namespace zanto::platform
