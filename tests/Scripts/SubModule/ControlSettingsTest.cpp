// The control settings as the profile stores them: every one survives a save and a load, and a
// profile written before they existed loads with the shipped controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SubModule/UserDataJson.h"

namespace {

// One row of the table: the label printed when a check fails, and the edit that moves a single
// setting or a related group away from its default.
struct StoredCase {
    const char* what;
    std::function<void(ControlSettings&)> change;
};

}  // namespace

TEST(ControlSettingsTest, EachSettingIsStoredAndReadBack) {
    // Each row edits a freshly built profile, so a failure points at that setting alone. A new
    // control setting needs its own row here, because nothing else in this test would notice that
    // it isn't stored.
    const StoredCase cases[] = {
        {"sides swapped", [](ControlSettings& s) { s.mirrored = true; }},
        {"floating joystick", [](ControlSettings& s) { s.floatingJoystick = true; }},
        {"steering size", [](ControlSettings& s) { s.steerSize = 150; }},
        {"fire size", [](ControlSettings& s) { s.fireSize = 70; }},
        {"steering opacity", [](ControlSettings& s) { s.steerOpacity = 40; }},
        {"fire opacity", [](ControlSettings& s) { s.fireOpacity = 20; }},
        {"steering place", [](ControlSettings& s) { s.steerOffsetX = 120, s.steerOffsetY = -35; }},
        {"fire place", [](ControlSettings& s) { s.fireOffsetX = -60, s.fireOffsetY = 400; }},
        {"steer-up key", [](ControlSettings& s) { s.keys.steerUp = 12; }},
        {"steer-down key", [](ControlSettings& s) { s.keys.steerDown = 14; }},
        {"steer-left key", [](ControlSettings& s) { s.keys.steerLeft = 13; }},
        {"steer-right key", [](ControlSettings& s) { s.keys.steerRight = 15; }},
        {"fire key", [](ControlSettings& s) { s.keys.fire = 9; }},
        {"pause key", [](ControlSettings& s) { s.keys.pause = 19; }},
        {"booster keys",
         [](ControlSettings& s) {
             // Four different numbers, so that two booster keys exchanged on the way out or back
             // would show; equal numbers would hide it.
             s.keys.booster1 = 58, s.keys.booster2 = 59, s.keys.booster3 = 60, s.keys.booster4 = 61;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserData data;
        c.change(data.controls);
        // Guards the table itself: if a row happened to set the default value, the comparison
        // below would pass even for a setting that is never written.
        ASSERT_NE(data.controls, ControlSettings{}) << "the case changes something";
        const auto back = UserDataFromJson(UserDataToJson(data));
        // This must be a fatal check, because the next line dereferences the optional.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->controls, data.controls);
    }
}

TEST(ControlSettingsTest, AProfileFromBeforeTheSettingsLoadsWithTheShippedControls) {
    // A profile as an earlier build wrote it: every other field there, no "controls" at all.
    const std::string stored =
        R"({"_debug":false,"currencyData":[{"item":3,"balance":99999},{"item":0,"balance":1140},{"item":4,"balance":1}],"level":1,"levelCalculateEnemyStar":7,"session":14,"bossIndex":0,"virbrate":true,"useDPadController":true,"language":"en","tankSelecting":1,"tankPreviewing":1,"gamePlayData":{"maxTankAtSameTime":6,"point":0,"difficult":100},"tankInfos":[{"tankId":1},{"tankId":2},{"tankId":3},{"tankId":4}],"offerAndGift":[],"showedUI":[],"showedContent":[],"showedTutorial":[],"giftConfigs":[{"titleKey":"DAILY_GIFT","giftName":"gift_daily","resetGiftType":1,"resetDuration":{"timeType":0,"value":0},"normalRewards":[],"premiumRewards":[]},{"titleKey":"ONLINE_GIFT","giftName":"gift_online","resetGiftType":2,"resetDuration":{"timeType":0,"value":0},"normalRewards":[],"premiumRewards":[]}],"giftClaimData":[],"scienceData":[{"scienceID":3,"level":1},{"scienceID":8,"level":1},{"scienceID":1,"level":1}],"userDataByGameTypes":[{"GameType":0,"level":41}],"bulletData":{"bulletLevel":1,"cachedBulletLevel":1,"bulletMaxCount":1,"cachedBulletMaxCount":1,"bulletMaxCountDefault":1},"towerData":[],"cityUnlocked":[],"equipmentId":0,"bag":[]})";
    // The reader appends remarks about the text to this list. An absent "controls" must leave no
    // remark, since an old profile is a normal input and not a damaged one.
    std::vector<std::string> notes;
    const auto data = UserDataFromJson(stored, nullptr, &notes);
    ASSERT_TRUE(data.has_value());
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_EQ(data->controls, ControlSettings{});
    // at() throws on an empty list, so a lost entry fails the test instead of reading out of
    // bounds.
    EXPECT_EQ(data->userDataByGameTypes.at(0).level, 41) << "the rest of the profile is as it was";
    const ControlSettings& c = data->controls;
    EXPECT_FALSE(c.mirrored);
    EXPECT_FALSE(c.floatingJoystick);
    // The sizes and opacities are checked through the derived factors as well: the comparison with
    // ControlSettings{} would still pass if the defaults themselves changed, while these lines pin
    // them to a factor of 1.
    EXPECT_FLOAT_EQ(c.SteerScale(), 1.f);
    EXPECT_FLOAT_EQ(c.FireScale(), 1.f);
    EXPECT_FLOAT_EQ(c.SteerAlpha(), 1.f);
    EXPECT_FLOAT_EQ(c.FireAlpha(), 1.f);
}
