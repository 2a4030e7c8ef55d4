#pragma once
// The settings the game's maker supplies rather than the designers: advert unit ids, the
// advert network's test-device parameter and platform name, how our own house advert network
// behaves, the store pages and the settings popup's hidden debug code.
//
// File: assets/settings/GameSettings.json
//   { "version": 1,
//     "ads": { "ad_platform": "...",
//              "units": { "rewarded": "...", "interstitial": "...", "banner": "", ... },
//              "testDevice": { "key": "...", "value": "..." },
//              "house": { "loadDelaySeconds": 1.5, "slowLoadDelaySeconds": 20,
//                         "countdownSeconds": 5, "failureMode": "ok" } },
//     "store": { "gamePage": "https://...", "makerPage": "https://..." },
//     "debugCode": { "code": "...", "openChar": "A", "musicChar": "M", "audioChar": "S",
//                    "vibrateChar": "V" } }
//
// Every key is optional: a missing one keeps the default below, a wrong one is an error of the
// file (logged once) and keeps the default too. A store address that is not http(s) is refused,
// so nothing else is ever handed to the system's URL opener.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonReader;
}  // namespace engine

// How the house advert network behaves: as it should, failing every load, failing every
// display, or loading slowly (long enough to tap a rewarded button before anything is ready).
enum class HouseAdMode { Ok = 0, FailLoad = 1, FailShow = 2, Slow = 3 };
// "ok", "fail-load", "fail-show", "slow".
const char* HouseAdModeText(HouseAdMode mode);
std::optional<HouseAdMode> ParseHouseAdMode(std::string_view text);

struct HouseAdSettings {
    // Unscaled seconds from a load request to its answer.
    float loadDelaySeconds = 1.5f;
    float slowLoadDelaySeconds = 20.f;
    // How long an advert card runs before it counts as watched to the end.
    float countdownSeconds = 5.f;
    HouseAdMode failureMode = HouseAdMode::Ok;

    bool operator==(const HouseAdSettings&) const = default;
};

struct AdUnitIds {
    std::string rewarded;
    std::string interstitial;
    // Read by nothing: kept so every identifier the game was ever given has its place.
    std::string banner;
    std::string secondRewarded;
    std::string secondInterstitial;
    std::string thirdRewarded;
    std::string thirdInterstitial;
    std::string applicationId;

    bool operator==(const AdUnitIds&) const = default;
};

struct DebugCodeSettings {
    std::string code = "AMMSSVVA";
    // What the settings popup appends to its input sequence on each event.
    std::string openChar = "A";
    std::string musicChar = "M";
    std::string audioChar = "S";
    std::string vibrateChar = "V";

    bool operator==(const DebugCodeSettings&) const = default;
};

class GameSettings {
public:
    static constexpr const char* kDefaultFile = "settings/GameSettings.json";

    std::string adPlatform = "ironbrick_house";
    AdUnitIds units{"house-rewarded-01", "house-interstitial-01", "", "", "", "", "", ""};
    std::string testDeviceKey = "test_device_hashed_ids";
    std::string testDeviceValue;
    HouseAdSettings house;
    // The game's own store page (rating popup, "rate us") and the maker's listing ("more").
    std::string gameStorePage;
    std::string makerStorePage;
    DebugCodeSettings debugCode;

    bool operator==(const GameSettings&) const = default;

    static GameSettings Read(engine::JsonReader& reader);
    static GameSettings LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The shipped file of the running game's content folder, read once per process (see
    // ClearConfigCache); problems are logged as errors once and the defaults stand in.
    static std::shared_ptr<const GameSettings> Shipped();
    static std::filesystem::path ShippedFile();

    // Only "http://" and "https://" addresses with something after the scheme and no blanks
    // or control characters.
    static bool IsWebAddress(std::string_view url);
};
