// The device facts the shell configures: safe-area insets and their arithmetic, the network
// flag's values, and vibration staying off hardware in headless runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Device.h"

namespace engine {
namespace {

TEST(SafeAreaTest, InsetsComeOffTheScreen) {
    struct Case {
        const char* name;
        int width, height;
        SafeAreaInsets insets;
        Rect expected;
    };
    // Each expected rectangle starts at the left and top insets, and its size loses the insets of
    // both sides: in the landscape case 1920 - 88 - 34 = 1798 and 1080 - 0 - 21 = 1059. A size
    // that would fall below zero becomes 0, as with 100 - 80 - 80, and the origin stays within the
    // screen, so insets of 10 on a 0 x 0 screen still give x = 0 and y = 0.
    const Case cases[] = {
        {"no insets", 1080, 1920, {}, {0, 0, 1080, 1920}},
        {"portrait notch and home bar", 1080, 1920, {0, 88, 0, 34}, {0, 88, 1080, 1798}},
        {"landscape notch on the left", 1920, 1080, {88, 0, 34, 21}, {88, 0, 1798, 1059}},
        {"all four", 100, 200, {1, 2, 3, 4}, {1, 2, 96, 194}},
        {"insets wider than the screen", 100, 200, {80, 150, 80, 150}, {80, 150, 0, 0}},
        {"one inset past the far edge", 100, 200, {0, 0, 500, 0}, {0, 0, 0, 200}},
        {"negative insets count as none", 100, 200, {-5, -5, -5, -5}, {0, 0, 100, 200}},
        {"no screen", 0, 0, {10, 10, 10, 10}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rect r = SafeAreaWithin(c.width, c.height, c.insets);
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

// Nothing here asks for a recompute: both setters must refresh safeArea from the stored size and
// the stored insets, whichever of the two changed. After the turn the height is 1080 - 88 - 34 =
// 958 at the full width of 1920.
TEST(SafeAreaTest, TheDeviceKeepsItsSafeAreaInStepWithSizeAndInsets) {
    Device device;
    EXPECT_EQ(device.safeArea, (Rect{0, 0, 1080, 1920}));
    device.SetSafeAreaInsets({0, 88, 0, 34});
    EXPECT_EQ(device.safeArea, (Rect{0, 88, 1080, 1798}));
    device.SetScreenSize(1920, 1080);  // turned to landscape: the insets stay, the size changes
    EXPECT_EQ(device.screenWidth, 1920);
    EXPECT_EQ(device.screenHeight, 1080);
    EXPECT_EQ(device.safeArea, (Rect{0, 88, 1920, 958}));
    device.SetSafeAreaInsets({});
    EXPECT_EQ(device.safeArea, (Rect{0, 0, 1920, 1080}));
}

// A bad text gives nullopt as a whole, not a partly filled value. "0,0,0,0" is a real value equal
// to default insets, so a caller can tell "no insets" from "not readable".
TEST(SafeAreaTest, ParsingTheFlag) {
    const std::pair<const char*, std::optional<SafeAreaInsets>> cases[] = {
        {"0,88,0,34", SafeAreaInsets{0, 88, 0, 34}},
        {"1,2,3,4", SafeAreaInsets{1, 2, 3, 4}},
        {"0,0,0,0", SafeAreaInsets{}},
        {"120,0,120,0", SafeAreaInsets{120, 0, 120, 0}},
        {"", std::nullopt},
        {"0,88,0", std::nullopt},       // three values
        {"0,88,0,34,5", std::nullopt},  // five
        {"0,-88,0,34", std::nullopt},   // negative
        {"0, 88,0,34", std::nullopt},   // a space
        {"0,88,0,34,", std::nullopt},   // trailing comma
        {"0,8.5,0,34", std::nullopt},   // not whole
        {"a,b,c,d", std::nullopt},
        {"0,99999999999,0,0", std::nullopt},  // does not fit
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseSafeAreaInsets(text), expected);
    }
}

TEST(NetworkFlagTest, ParsingTheFlag) {
    EXPECT_EQ(ParseNetworkReachability("wifi"), NetworkReachability::ViaLocalAreaNetwork);
    EXPECT_EQ(ParseNetworkReachability("cellular"), NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_EQ(ParseNetworkReachability("none"), NetworkReachability::NotReachable);
    // The match is exact: case and a trailing space both matter, and a bad word does not fall back
    // to NotReachable, although that is what a fresh Device starts with.
    for (const char* bad : {"", "WIFI", "lan", "wifi ", "4g"})
        EXPECT_EQ(ParseNetworkReachability(bad), std::nullopt) << bad;
    EXPECT_EQ(Device{}.reachability, NetworkReachability::NotReachable);
}

TEST(VibrateTest, HeadlessRunsOnlyCount) {
    Engine eng;  // headless by default
    // A virtual pad is connected and brought in by BeginFrame first, so Vibrate runs with a
    // gamepad present and must still do no more than raise its count.
    eng.input().InjectGamepadAdded(1, "virtual", nullptr, true);
    eng.input().BeginFrame();
    eng.device().Vibrate();
    eng.device().Vibrate();
    EXPECT_EQ(eng.device().vibrations, 2);
    Device spare;  // not the engine's: never reaches hardware either
    spare.Vibrate();
    EXPECT_EQ(spare.vibrations, 1);
}

}  // namespace
}  // namespace engine
