// A first start's window placement beside the zone: the centred window stays where it is
// unless it covers the zone (with room for its frame), and then moves to the side with the
// most room, still on the screen.
#include "monitor/ui/clear_of_zone.h"

#include <gtest/gtest.h>

namespace zanto::monitor::ui {
namespace {

const QRect kScreen(0, 0, 1280, 1024);
const QRect kCentred(490, 412, 300, 200);

struct ClearCase {
    const char* what;
    QRect zone;
    QRect expected;
};

TEST(ClearOfZone, MovesBesideTheZoneOnlyWhenItCoversIt) {
    const ClearCase cases[] = {
        {"far from the zone", QRect(40, 40, 60, 20), kCentred},
        {"just outside the clearance", QRect(490 + 300 + kZoneClearance, 500, 40, 20), kCentred},
        {"an inverted zone is no zone", QRect(QPoint(600, 500), QPoint(550, 480)), kCentred},
        // Most room right of it: the window moves right and keeps its height.
        {"zone left of the centre", QRect(400, 480, 100, 40), QRect(500 + kZoneClearance, 412, 300, 200)},
        {"zone right of the centre", QRect(700, 480, 100, 40), QRect(700 - kZoneClearance - 300, 412, 300, 200)},
        // A band across the screen leaves room only above and below: more below.
        {"band across the screen", QRect(0, 400, 1280, 60), QRect(490, 460 + kZoneClearance, 300, 200)},
        // No side has room for the whole window: below, pulled back onto the screen, covers least.
        {"zone nearly as large as the screen", QRect(100, 100, 1080, 700), QRect(490, 824, 300, 200)},
    };
    for (const ClearCase& c : cases) {
        const QRect placed = ClearOfZone(kCentred, kScreen, c.zone);
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_TRUE(kScreen.contains(placed)) << c.what;
    }
}

} // namespace
} // namespace zanto::monitor::ui
