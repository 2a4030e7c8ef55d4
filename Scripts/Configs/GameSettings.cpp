/*
 * Loads the ad, store and debug code settings, starting from the defaults in GameSettings and
 * replacing a field when the file gives a sound value. Faults are noted in the JsonReader and do
 * not stop the rest from being read, except for a wrong top level or version, which ends the read
 * with the defaults. Shipped is the way to the settings stored with the assets: it goes through
 * the config cache and logs the faults that LoadFile collects.
 */
#include "Configs/GameSettings.h"

#include <typeindex>

#include <fmt/format.h>

#include "Configs/ConfigReading.h"
#include "Configs/ConfigRef.h"
#include "engine/Content/JsonReader.h"
#include "engine/Core/Log.h"

namespace {

struct ModeName {
    HouseAdMode mode;
    const char* text;
};
// Serves both directions, text to mode and mode to text. A mode without a row here would be
// written as "ok" and could not be parsed.
constexpr ModeName kModeNames[] = {{HouseAdMode::Ok, "ok"},
                                   {HouseAdMode::FailLoad, "fail-load"},
                                   {HouseAdMode::FailShow, "fail-show"},
                                   {HouseAdMode::Slow, "slow"}};

void ReadStorePage(engine::JsonReader& reader, const std::string& key, std::string& out) {
    std::string url;
    if (!reader.String(key, url, std::string())) return;
    // An empty address counts as not given: the field keeps its value and nothing is reported.
    if (url.empty()) return;
    if (!GameSettings::IsWebAddress(url)) {
        reader.Fail(key, "expected an http:// or https:// address without blanks, not '" + url + "'");
        return;
    }
    // Assigned last, after every check, so a refused address leaves the earlier value in place.
    out = url;
}

void ReadSeconds(engine::JsonReader& reader, const std::string& key, float& out) {
    float seconds = out;
    if (!reader.Float(key, seconds, out)) return;
    // Zero is accepted. A value of -1 is reported and the field keeps what it had.
    if (seconds < 0.f) {
        reader.Fail(key, fmt::format("expected seconds of at least 0, not {}", seconds));
        return;
    }
    out = seconds;
}

void ReadOneChar(engine::JsonReader& reader, const std::string& key, std::string& out) {
    std::string text = out;
    if (!reader.String(key, text, out)) return;
    // size counts bytes, so a letter that takes two bytes in UTF-8 is refused as well as an empty
    // or longer text.
    if (text.size() != 1) {
        reader.Fail(key, "expected exactly one character");
        return;
    }
    out = text;
}

}  // namespace

const char* HouseAdModeText(HouseAdMode mode) {
    for (const auto& m : kModeNames)
        if (m.mode == mode) return m.text;
    return "ok";
}

// The match is exact and case-sensitive: "slow" is found, "Slow" gives nullopt, and the caller
// decides what to do then.
std::optional<HouseAdMode> ParseHouseAdMode(std::string_view text) {
    for (const auto& m : kModeNames)
        if (text == m.text) return m.mode;
    return std::nullopt;
}

// Checks the form of the text and contacts nothing. The scheme must be in lower case and be
// followed by something other than a slash.
bool GameSettings::IsWebAddress(std::string_view url) {
    std::string_view rest;
    // The 8 and 7 below are the lengths of the two prefixes and must change with them.
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    // The bytes are taken as unsigned because plain char may be signed: bytes above 0x7f would
    // then be negative, fall under the 0x20 limit and be refused as blanks.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

GameSettings GameSettings::Read(engine::JsonReader& reader) {
    GameSettings s;
    if (!reader.IsObject()) {
        reader.Fail("expected an object with \"version\", \"ads\", \"store\" and \"debugCode\"");
        return s;
    }
    // Preset to 1, with 1 as the fallback too, so a file that names no version is read as version
    // 1.
    int32_t version = 1;
    reader.Int("version", version, 1);
    if (version != 1) {
        reader.Fail("version", fmt::format("this build reads version 1, not {}", version));
        // Leaves before any section is read, so a file of another version cannot mix its values
        // with the defaults.
        return s;
    }
    // Each section is optional, and so is each group inside it: without it the block is skipped
    // and the defaults stay. The reads inside pass the field's present value as the fallback for
    // the same reason.
    if (auto ads = reader.Child("ads", true)) {
        ads->String("ad_platform", s.adPlatform, s.adPlatform);
        if (auto units = ads->Child("units", true)) {
            units->String("rewarded", s.units.rewarded, s.units.rewarded);
            units->String("interstitial", s.units.interstitial, s.units.interstitial);
            units->String("banner", s.units.banner, s.units.banner);
            units->String("secondRewarded", s.units.secondRewarded, s.units.secondRewarded);
            units->String("secondInterstitial", s.units.secondInterstitial, s.units.secondInterstitial);
            units->String("thirdRewarded", s.units.thirdRewarded, s.units.thirdRewarded);
            units->String("thirdInterstitial", s.units.thirdInterstitial, s.units.thirdInterstitial);
            units->String("applicationId", s.units.applicationId, s.units.applicationId);
        }
        if (auto device = ads->Child("testDevice", true)) {
            device->String("key", s.testDeviceKey, s.testDeviceKey);
            device->String("value", s.testDeviceValue, s.testDeviceValue);
        }
        if (auto house = ads->Child("house", true)) {
            ReadSeconds(*house, "loadDelaySeconds", s.house.loadDelaySeconds);
            ReadSeconds(*house, "slowLoadDelaySeconds", s.house.slowLoadDelaySeconds);
            ReadSeconds(*house, "countdownSeconds", s.house.countdownSeconds);
            // Starts from the text of the present mode, so without the key it parses back to the
            // same mode. An unknown word is reported and leaves the mode unchanged.
            std::string mode = HouseAdModeText(s.house.failureMode);
            if (house->String("failureMode", mode, mode)) {
                if (auto parsed = ParseHouseAdMode(mode))
                    s.house.failureMode = *parsed;
                else
                    house->Fail("failureMode", "expected ok, fail-load, fail-show or slow, not '" + mode + "'");
            }
        }
    }
    if (auto store = reader.Child("store", true)) {
        ReadStorePage(*store, "gamePage", s.gameStorePage);
        ReadStorePage(*store, "makerPage", s.makerStorePage);
    }
    if (auto debug = reader.Child("debugCode", true)) {
        debug->String("code", s.debugCode.code, s.debugCode.code);
        ReadOneChar(*debug, "openChar", s.debugCode.openChar);
        ReadOneChar(*debug, "musicChar", s.debugCode.musicChar);
        ReadOneChar(*debug, "audioChar", s.debugCode.audioChar);
        ReadOneChar(*debug, "vibrateChar", s.debugCode.vibrateChar);
        if (s.debugCode.code.empty()) {
            debug->Fail("code", "an empty code would switch debug mode on at every opening");
            // The report alone would leave the empty code in place, so the value of a fresh
            // DebugCodeSettings is put back.
            s.debugCode.code = DebugCodeSettings{}.code;
        }
    }
    return s;
}

GameSettings GameSettings::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<GameSettings>(file, errors);
}

std::filesystem::path GameSettings::ShippedFile() { return ConfigAssetsDir() / kDefaultFile; }

// The cache key is the type together with the path. The loader captures path by reference, so it
// must run before this function returns. Faults are logged and not passed on: the caller gets
// settings with defaults where the file was unsound.
std::shared_ptr<const GameSettings> GameSettings::Shipped() {
    const auto path = ShippedFile();
    auto shared =
        configcache::Get(std::type_index(typeid(GameSettings)), path, [&path]() -> std::shared_ptr<const void> {
            std::vector<std::string> errors;
            auto settings = std::make_shared<const GameSettings>(LoadFile(path, errors));
            for (const auto& e : errors) engine::Log::Error("{}", e);
            return settings;
        });
    // The cache holds pointers to const void, so the type is lost on the way. The cast is right
    // because the key and the loader above both name GameSettings; change all three together.
    return std::static_pointer_cast<const GameSettings>(shared);
}
