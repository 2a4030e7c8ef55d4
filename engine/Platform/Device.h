#pragma once
// Facts about the device the game reads: language, screen, network, version; and the two
// settings boot makes (screen sleep, frame-rate target). Headless runs get fixed values that
// tests and flags can change.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/Math.h"

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };
const char* ToString(NetworkReachability reachability);
// The app's --network values: "wifi", "cellular", "none".
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text);

// The languages the game tells apart, named as the platform reports them.
enum class SystemLanguage {
    Unknown,
    English,
    Arabic,
    French,
    Indonesian,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Vietnamese,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    German,
    Japanese,
    Korean,
    Italian
};
const char* ToString(SystemLanguage language);
// From a locale such as "fr", "pt_BR", "zh-Hans", "zh_CN", "zh_TW".
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
};

// What a notch, rounded corners or a home bar take off each edge of the screen, in pixels.
struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SafeAreaInsets&) const = default;
};
// The app's --safe-area value "L,T,R,B": four whole numbers of at least 0.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text);
// The part of a width x height screen the insets leave, in screen pixels (origin top-left, y
// going down, like pointer positions). Insets wider than the screen leave an empty rectangle
// at the edge they reach, never a negative one.
Rect SafeAreaWithin(int width, int height, SafeAreaInsets insets);

class Device {
public:
    SystemLanguage systemLanguage = SystemLanguage::English;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Follows the screen size minus safeAreaInsets (see SetScreenSize); origin top-left, y down.
    Rect safeArea{0, 0, 1080, 1920};
    SafeAreaInsets safeAreaInsets;
    // Stays NotReachable unless the shell is told otherwise (--network).
    NetworkReachability reachability = NetworkReachability::NotReachable;
    std::string appVersion = IRONBRICK_VERSION;
    int versionCode = IRONBRICK_VERSION_CODE;

    // Screen sleep time-out in seconds; -1 keeps the screen awake.
    int sleepTimeout = 0;
    int targetFrameRate = 60;

    // Reads the system language from the platform's preferred locales.
    void DetectSystemLanguage();
    void SetSleepTimeout(int seconds);
    // The screen (window) changed size: the safe area follows, minus the insets.
    void SetScreenSize(int width, int height);
    void SetSafeAreaInsets(SafeAreaInsets insets);

    // One short buzz: the gamepads that can rumble, else the device's own vibrator (SDL haptic),
    // else nothing. Headless runs never touch hardware. Every call is counted, for tests.
    void Vibrate();
    // One buzz of `milliseconds` at `amplitude` (1 to 255, the platforms' scale); counted like
    // the short one and remembered for tests. Headless runs only log it.
    void Vibrate(uint32_t milliseconds, int amplitude);
    int vibrations = 0;
    uint32_t lastVibrationMs = 0;
    int lastVibrationAmplitude = 0;
    static constexpr uint32_t kVibrationMs = 300;

private:
    // Gamepads that can rumble, else the vibrator; nothing outside the engine's own device or
    // in a headless run.
    void Rumble(float strength, uint32_t milliseconds);
    // The vibrator, opened on first use; shared so a copied Device does not close it twice.
    std::shared_ptr<void> haptic_;
    bool hapticProbed_ = false;
};

}  // namespace engine
