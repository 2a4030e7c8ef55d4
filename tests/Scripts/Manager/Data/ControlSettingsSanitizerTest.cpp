// Stored control settings brought into range: sizes and opacities into their bounds (0 stays,
// it is "as shipped"), places within reach, keys that are no keys, the back key and keys bound
// twice back to the defaults; the game then starts with usable controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Manager/Data/ProfileSanitizer.h"
#include "SubModule/UserDataJson.h"

namespace {

struct Case {
    const char* what;
    std::string stored;  // the stored "controls" object
    std::function<bool(const ControlSettings&)> holds;
    std::string logged;  // part of a change line; empty: no change at all
};

}  // namespace

TEST(ControlSettingsSanitizerTest, StoredControlsAreBroughtIntoRange) {
    const std::vector<Case> cases = {
        {"nothing stored", R"({})", [](const ControlSettings& c) { return c == ControlSettings{}; }, ""},
        {"every value in range", R"({"steerSize":150,"fireSize":70,"steerOpacity":20,"fireOpacity":100})",
         [](const ControlSettings& c) { return c.steerSize == 150 && c.fireSize == 70 && c.steerOpacity == 20; }, ""},
        {"a size past the largest", R"({"steerSize":900})",
         [](const ControlSettings& c) { return c.steerSize == ControlSettings::kMaxSize; },
         "controls.steerSize: 900 -> 150"},
        {"a size under the least", R"({"fireSize":10})",
         [](const ControlSettings& c) { return c.fireSize == ControlSettings::kMinSize; },
         "controls.fireSize: 10 -> 70"},
        {"a negative size", R"({"fireSize":-40})", [](const ControlSettings& c) { return c.fireSize == 0; },
         "controls.fireSize: -40 -> 0"},
        {"an opacity too faint to see", R"({"steerOpacity":3})",
         [](const ControlSettings& c) { return c.steerOpacity == ControlSettings::kMinOpacity; },
         "controls.steerOpacity: 3 -> 20"},
        {"an opacity over full", R"({"fireOpacity":250})",
         [](const ControlSettings& c) { return c.fireOpacity == ControlSettings::kMaxOpacity; },
         "controls.fireOpacity: 250 -> 100"},
        {"a place far off any screen", R"({"steerOffsetX":2000000000,"fireOffsetY":-2000000000})",
         [](const ControlSettings& c) {
             return c.steerOffsetX == ControlSettings::kMaxOffset && c.fireOffsetY == -ControlSettings::kMaxOffset;
         },
         "controls.steerOffsetX: 2000000000 -> 4000"},
        {"a key that is no key", R"({"keys":{"fire":70000}})",
         [](const ControlSettings& c) { return c.keys.fire == ProfileSanitizer::kMaxKey; }, "controls.keys.fire"},
        {"the back key", R"({"keys":{"pause":41}})", [](const ControlSettings& c) { return c.keys.pause == 0; },
         "controls.keys.pause: 41 is the back key"},
        {"one key for two actions", R"({"keys":{"steerUp":26,"fire":26}})",
         [](const ControlSettings& c) { return c.keys.steerUp == 26 && c.keys.fire == 0; },
         "controls.keys.fire: 26 is a key another action already has"},
        {"a wrong type", R"({"mirrored":"yes","steerSize":"big"})",
         [](const ControlSettings& c) { return !c.mirrored && c.steerSize == 0; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = UserDataFromJson(R"({"controls":)" + c.stored + "}");
        ASSERT_TRUE(data.has_value());
        // Only the controls' lines: the rest of this bare profile has its own repairs.
        std::vector<std::string> changes;
        for (const auto& line : ProfileSanitizer::Sanitize(*data))
            if (line.rfind("controls", 0) == 0) changes.push_back(line);
        EXPECT_TRUE(c.holds(data->controls));
        if (c.logged.empty()) {
            EXPECT_TRUE(changes.empty()) << changes.front();
        } else {
            bool found = false;
            for (const auto& line : changes) found = found || line.find(c.logged) != std::string::npos;
            EXPECT_TRUE(found) << "no change line with \"" << c.logged << "\"";
        }
    }
}
