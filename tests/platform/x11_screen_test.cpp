// Screen capture against real X servers: the depth-24 display ($DISPLAY) and the depth-16
// one ($ZANTO_DISPLAY_DEPTH16) of the test session. A plain window paints known colours.
#include "platform/pixel_layout.h"
#include "platform/x11_screen.h"
#include "tests/support/x11_test_window.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Xlib comes last: its None macro clashes with a gtest name.
#include <X11/Xlib.h>

namespace zanto::platform {
namespace {

using ColourWindow = zanto::testing::X11TestWindow;

// Channels are ints, so a failed comparison prints numbers and not characters.
struct Rgb {
    int r, g, b;
};

// Rows are packed, three bytes a pixel with red first and no padding between rows. In a zone 60
// wide, (10, 5) is at (5 * 60 + 10) * 3 = 930. The position is not checked against the size of
// rows, so callers must keep it inside the zone.
Rgb PixelAt(const std::vector<std::uint8_t>& rows, int width, int x, int y) {
    const std::size_t at = static_cast<std::size_t>((y * width + x) * 3);
    return {rows[at], rows[at + 1], rows[at + 2]};
}

// Compares channel by channel without stopping the test, so one failure shows which channels are
// wrong and where.
void ExpectPixel(const std::vector<std::uint8_t>& rows, int width, int x, int y, Rgb expected) {
    const Rgb got = PixelAt(rows, width, x, y);
    EXPECT_EQ(got.r, expected.r) << "at " << x << "," << y;
    EXPECT_EQ(got.g, expected.g) << "at " << x << "," << y;
    EXPECT_EQ(got.b, expected.b) << "at " << x << "," << y;
}

// Null when the variable is unset. The test must check that before it passes the result on as a
// display name.
const char* Depth16Display() {
    return std::getenv("ZANTO_DISPLAY_DEPTH16");
}

TEST(X11Screen, Depth24GivesTheServersBytes) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "needs an X display (run under scripts/session.sh)";
    }
    std::string error;
    auto screen = X11Screen::Open(nullptr, &error);
    ASSERT_TRUE(screen) << error;
    ASSERT_EQ(screen->BitsPerPixel(), 32);
    // The window covers 20..59 by 30..49 on the screen. A zone taken from (10, 25) therefore has
    // it at columns 10..49 and rows 5..24, which gives the corners checked below.
    ColourWindow window(nullptr, 20, 30, 40, 20, 0x123456);
    ASSERT_TRUE(window.Ok());
    // The first pass uses the screen as it was opened. The pass without shared memory has to come
    // second, because the loop only switches it off, and it must give the same pixels.
    for (bool shared : {true, false}) {
        if (!shared) {
            screen->DisableSharedMemory();
        }
        std::vector<std::uint8_t> rows;
        ASSERT_EQ(screen->CaptureZone(10, 25, 60, 30, rows), CaptureStatus::Ok);
        ASSERT_EQ(rows.size(), 60u * 30u * 3u);
        ExpectPixel(rows, 60, 10, 5, {0x12, 0x34, 0x56});  // window's top-left
        ExpectPixel(rows, 60, 49, 24, {0x12, 0x34, 0x56}); // window's bottom-right
        // One pixel left of the window: together with the match at column 10 this shows that the
        // zone is not shifted sideways.
        const Rgb outside = PixelAt(rows, 60, 9, 5);
        EXPECT_FALSE(outside.r == 0x12 && outside.g == 0x34 && outside.b == 0x56);
    }
}

TEST(X11Screen, Depth16ConvertsFiveSixFive) {
    if (!Depth16Display()) {
        GTEST_SKIP() << "needs ZANTO_DISPLAY_DEPTH16 (run under scripts/session.sh)";
    }
    std::string error;
    auto screen = X11Screen::Open(Depth16Display(), &error);
    ASSERT_TRUE(screen) << error;
    ASSERT_EQ(screen->BitsPerPixel(), 16);
    struct Case {
        unsigned long pixel;
        Rgb expected;
    };
    // Channels are moved up to eight bits with zeros below, not stretched, so white is 248, 252,
    // 248. For 0x1234 the fields are red 2, green 17 and blue 20, giving 2 * 8 = 0x10, 17 * 4 =
    // 0x44 and 20 * 8 = 0xA0.
    const Case cases[] = {
        {0xFFFF, {248, 252, 248}}, {0xF800, {248, 0, 0}},        {0x07E0, {0, 252, 0}},
        {0x001F, {0, 0, 248}},     {0x1234, {0x10, 0x44, 0xA0}},
    };
    int x = 0;
    for (const Case& c : cases) {
        ColourWindow window(Depth16Display(), x, 0, 8, 8, c.pixel);
        ASSERT_TRUE(window.Ok());
        std::vector<std::uint8_t> rows;
        ASSERT_EQ(screen->CaptureZone(x, 0, 8, 8, rows), CaptureStatus::Ok);
        ExpectPixel(rows, 8, 0, 0, c.expected);
        ExpectPixel(rows, 8, 7, 7, c.expected);
        // Windows are 8 wide and placed 10 apart, so a colour is not read from where the one
        // before it was.
        x += 10;
    }
}

TEST(X11Screen, ZonesOffTheScreenAreClippedNotFatal) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "needs an X display (run under scripts/session.sh)";
    }
    auto screen = X11Screen::Open();
    ASSERT_TRUE(screen);
    ColourWindow window(nullptr, 0, 0, 10, 10, 0xFF8000);
    ASSERT_TRUE(window.Ok());
    std::vector<std::uint8_t> rows;
    // Screen position (0, 0) lands at (5, 4) of the zone and the window's last pixel (9, 9) at
    // (14, 13). The result keeps the full 20 by 20 size that was asked for.
    ASSERT_EQ(screen->CaptureZone(-5, -4, 20, 20, rows), CaptureStatus::Ok);
    ExpectPixel(rows, 20, 0, 0, {0, 0, 0}); // off the screen: black
    ExpectPixel(rows, 20, 5, 4, {0xFF, 0x80, 0x00});
    ExpectPixel(rows, 20, 14, 13, {0xFF, 0x80, 0x00});

    const int w = screen->Width();
    const int h = screen->Height();
    // Only the zone's first 10 columns and rows are on the screen; its far corner must be black.
    ASSERT_EQ(screen->CaptureZone(w - 10, h - 10, 300, 200, rows), CaptureStatus::Ok);
    ExpectPixel(rows, 300, 299, 199, {0, 0, 0});
    // A zone wholly off the screen still succeeds, whereas the next one, with no width, is a
    // failure.
    ASSERT_EQ(screen->CaptureZone(w + 100, -500, 30, 30, rows), CaptureStatus::Ok);
    EXPECT_EQ(screen->CaptureZone(0, 0, 0, 10, rows), CaptureStatus::CopyFailed);
    // Still alive and still capturing.
    ASSERT_EQ(screen->CaptureZone(0, 0, 10, 10, rows), CaptureStatus::Ok);
    // The same connection must still deliver real pixels after the odd requests above.
    ExpectPixel(rows, 10, 9, 9, {0xFF, 0x80, 0x00});
}

TEST(X11Screen, NoDisplayIsAClearFailure) {
    std::string error;
    EXPECT_FALSE(X11Screen::Open(":987", &error));
    EXPECT_FALSE(error.empty());
    // Emptied so that the text found below must come from the second call.
    error.clear();
    // An empty name is not the same as a null one: it fails, and the message has to mention
    // DISPLAY.
    EXPECT_FALSE(X11Screen::Open("", &error));
    EXPECT_NE(error.find("DISPLAY"), std::string::npos);
}

TEST(PixelLayout, ConversionTable) {
    // One pixel in the server's byte order and the colour it must become. Masks apply to the
    // pixel's value, so the same masks go with different bytes when msbFirst changes.
    struct Case {
        const char* what;
        int bitsPerPixel;
        ChannelMasks masks;
        bool msbFirst;
        std::vector<std::uint8_t> bits; // one pixel as the server stores it
        Rgb expected;
    };
    // Masks are listed red, green, blue. The name gives the order of the bytes in memory when the
    // low byte comes first: 0x123456 is stored as 56 34 12, blue first.
    const ChannelMasks bgr{0xFF0000, 0x00FF00, 0x0000FF};
    const ChannelMasks rgbOrder{0x0000FF, 0x00FF00, 0xFF0000};
    const ChannelMasks rgb565{0xF800, 0x07E0, 0x001F};
    const ChannelMasks rgb101010{0x3FF00000, 0x000FFC00, 0x000003FF};
    const Case cases[] = {
        {"32 bits, pad byte 0xff", 32, bgr, false, {0x56, 0x34, 0x12, 0xFF}, {0x12, 0x34, 0x56}},
        {"32 bits MSB first", 32, bgr, true, {0x00, 0x12, 0x34, 0x56}, {0x12, 0x34, 0x56}},
        {"24 bits packed", 24, bgr, false, {0x56, 0x34, 0x12}, {0x12, 0x34, 0x56}},
        {"24 bits packed MSB first", 24, bgr, true, {0x12, 0x34, 0x56}, {0x12, 0x34, 0x56}},
        {"24 bits, red in the low byte", 24, rgbOrder, false, {0x12, 0x34, 0x56}, {0x12, 0x34, 0x56}},
        {"32 bits, red in the low byte, MSB first", 32, rgbOrder, true, {0x00, 0x56, 0x34, 0x12}, {0x12, 0x34, 0x56}},
        {"32 bits, pad byte first (xRGB)",
         32,
         {0x0000FF00, 0x00FF0000, 0xFF000000},
         false,
         {0xFF, 0x12, 0x34, 0x56},
         {0x12, 0x34, 0x56}},
        {"32 bits, pad byte first (xBGR)",
         32,
         {0xFF000000, 0x00FF0000, 0x0000FF00},
         false,
         {0x00, 0x56, 0x34, 0x12},
         {0x12, 0x34, 0x56}},
        {"5-6-5 white is not scaled up", 16, rgb565, false, {0xFF, 0xFF}, {248, 252, 248}},
        {"5-6-5", 16, rgb565, false, {0x34, 0x12}, {0x10, 0x44, 0xA0}},
        {"5-6-5 MSB first", 16, rgb565, true, {0x12, 0x34}, {0x10, 0x44, 0xA0}},
        // 10-10-10: red 0x3FF, green 0x155, blue 0x0AA -> their top eight bits.
        {"10-10-10", 32, rgb101010, false, {0xAA, 0x54, 0xF5, 0x3F}, {0xFF, 0x55, 0x2A}},
    };
    for (const Case& c : cases) {
        // The layout depends on pixel size and masks alone; the byte order is passed with each
        // row.
        const auto layout = PixelLayout::For(c.bitsPerPixel, c.masks);
        ASSERT_TRUE(layout) << c.what;
        // Two pixels: the second one shows that the step between pixels is right.
        std::vector<std::uint8_t> bits = c.bits;
        bits.insert(bits.end(), c.bits.begin(), c.bits.end());
        // Filled with 0xEE, so a byte left unwritten does not pass for a black channel.
        std::vector<std::uint8_t> rgb(6, 0xEE);
        layout->ConvertRow(bits.data(), c.msbFirst, 2, rgb.data());
        SCOPED_TRACE(c.what);
        ExpectPixel(rgb, 2, 0, 0, c.expected);
        ExpectPixel(rgb, 2, 1, 0, c.expected);
    }
    // Layouts the conversion does not know: 5-5-5, 8-8-8 in 16 bits, 6-6-6, 8 bits.
    EXPECT_FALSE(PixelLayout::For(16, {0x7C00, 0x03E0, 0x001F}));
    // These masks are accepted at 24 and 32 bits, so this shows that size and masks are judged
    // together.
    EXPECT_FALSE(PixelLayout::For(16, bgr));
    EXPECT_FALSE(PixelLayout::For(32, {0x3F000, 0x00FC0, 0x0003F}));
    EXPECT_FALSE(PixelLayout::For(8, {0xE0, 0x1C, 0x03}));
}

// The copies of the common layouts against the per-channel conversion, over a row of
// arbitrary pixels in both byte orders.
TEST(PixelLayout, FastCopiesGiveTheGenericBytes) {
    const struct {
        int bitsPerPixel;
        ChannelMasks masks;
    } layouts[] = {{32, {0xFF0000, 0x00FF00, 0x0000FF}},
                   {32, {0x0000FF, 0x00FF00, 0xFF0000}},
                   {24, {0xFF0000, 0x00FF00, 0x0000FF}},
                   {24, {0x0000FF, 0x00FF00, 0xFF0000}},
                   {32, {0x0000FF00, 0x00FF0000, 0xFF000000}},
                   {32, {0xFF000000, 0x00FF0000, 0x0000FF00}},
                   {16, {0xF800, 0x07E0, 0x001F}},
                   {32, {0x3FF00000, 0x000FFC00, 0x000003FF}}};
    // One more than 256, so a copy that works in blocks of two, four or more pixels also has one
    // left over to handle.
    constexpr int width = 257;
    // Sized for the widest pixel, four bytes. Narrower layouts read only the front of it: a 16-bit
    // row uses 514 of the 1028 bytes.
    std::vector<std::uint8_t> bits(width * 4);
    // A fixed seed gives the same bytes in every run, so a failure can be repeated. The bytes come
    // from bit 16 upwards because the low bits of such a generator repeat after short periods.
    std::uint32_t seed = 12345;
    for (std::uint8_t& byte : bits) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    for (const auto& l : layouts) {
        for (const bool msbFirst : {false, true}) {
            SCOPED_TRACE(::testing::Message() << l.bitsPerPixel << " bits, red mask " << std::hex << l.masks.red
                                            << (msbFirst ? ", MSB first" : ""));
            const auto layout = PixelLayout::For(l.bitsPerPixel, l.masks);
            ASSERT_TRUE(layout);
            // The two buffers start with different fills. A byte that neither conversion writes
            // then differs and fails the comparison.
            std::vector<std::uint8_t> fast(width * 3, 0xEE);
            std::vector<std::uint8_t> generic(width * 3, 0x11);
            layout->ConvertRow(bits.data(), msbFirst, width, fast.data());
            layout->ConvertRowGeneric(bits.data(), msbFirst, width, generic.data());
            EXPECT_EQ(fast, generic);
        }
    }
}

// Runs Xvfb at the given depth on a free display for the length of a test.
class DepthServer {
public:
    // The search starts at 100 + 3 * depth, so depth 30 tries from :190 and depth 15 from :145.
    // name_ is set only once a server has answered; if none does, it stays empty and the caller
    // has to check name().
    explicit DepthServer(int depth) {
        // A display number of each depth's own, free of another server's socket and lock.
        for (int n = 100 + 3 * depth; n < 200 && name_.empty(); ++n) {
            const std::string display = ":" + std::to_string(n);
            if (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0 ||
                access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0) {
                continue;
            }
            pid_ = fork();
            // In the child, execlp returns only if Xvfb could not be started. _exit then ends the
            // child at once; otherwise it would carry on as a second copy of the test program, and
            // a plain exit would run the parent's exit handlers.
            if (pid_ == 0) {
                const std::string screen = "320x240x" + std::to_string(depth);
                // With -noreset the server keeps its state when its last client leaves, which
                // happens as soon as the probe below closes its connection. The cast is needed
                // because the list must end in a null pointer, and a bare NULL may be passed as an
                // integer.
                execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            // Tries to connect up to 100 times, 100 ms apart, so a server gets about ten seconds
            // to come up. The connection is only a probe; setting name_ also ends the outer loop.
            for (int i = 0; i < 100; ++i) {
                if (Display* d = XOpenDisplay(display.c_str())) {
                    XCloseDisplay(d);
                    name_ = display;
                    break;
                }
                usleep(100000);
            }
        }
    }
    ~DepthServer() {
        // The check matters: kill with a pid of -1 would signal every process the user may signal.
        // Waiting afterwards reaps the child, so the server is gone when the destructor returns.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Null when no server answered. Tests must assert on it first, since a null name elsewhere in
    // these tests selects the default display. The pointer belongs to this object and must not
    // outlive it.
    const char* name() const { return name_.empty() ? nullptr : name_.c_str(); }

private:
    pid_t pid_ = -1;
    std::string name_;
};

TEST(X11Screen, Depth30ConvertsTenTenTenAndDepth15IsRefusedAsADepth) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "needs Xvfb (run under scripts/session.sh)";
    }
    {
        // Declared before the screen and the window, so it is destroyed after them and their
        // connections close while the server still runs. Xlib by default ends the whole process
        // when a connection it uses has died. The inner block also stops this server before the
        // next one starts.
        DepthServer server(30);
        ASSERT_NE(server.name(), nullptr) << "Xvfb at depth 30 did not start";
        std::string error;
        auto screen = X11Screen::Open(server.name(), &error);
        ASSERT_TRUE(screen) << error;
        // red 0x3FF, green 0x155, blue 0x0AA
        ColourWindow window(server.name(), 4, 4, 8, 8, 0x3FF554AA);
        ASSERT_TRUE(window.Ok());
        std::vector<std::uint8_t> rows;
        // The zone is exactly the window, so its first and last pixels are the window's corners.
        ASSERT_EQ(screen->CaptureZone(4, 4, 8, 8, rows), CaptureStatus::Ok);
        ExpectPixel(rows, 8, 0, 0, {0xFF, 0x55, 0x2A});
        ExpectPixel(rows, 8, 7, 7, {0xFF, 0x55, 0x2A});
    }
    DepthServer server(15);
    ASSERT_NE(server.name(), nullptr) << "Xvfb at depth 15 did not start";
    std::string error;
    // Opening a depth-15 display succeeds; the refusal comes from the capture, with a status of
    // its own that callers can tell from a failed copy.
    auto screen = X11Screen::Open(server.name(), &error);
    ASSERT_TRUE(screen) << error;
    std::vector<std::uint8_t> rows;
    EXPECT_EQ(screen->CaptureZone(0, 0, 8, 8, rows), CaptureStatus::UnsupportedDepth);
}

} // namespace
} // namespace zanto::platform
