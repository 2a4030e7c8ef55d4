#pragma once
// Facts about the device the game reads: language, screen, network, version; and the two
// settings boot makes (screen sleep, frame-rate target). Headless runs get fixed values that
// tests and flags can change.
#include <string>

#include "engine/Core/Math.h"

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

// The languages the game tells apart, named as the platform reports them.
enum class SystemLanguage {
    Unknown, English, Arabic, French, Indonesian, Portuguese, Russian, Spanish, Thai, Vietnamese,
    Chinese, ChineseSimplified, ChineseTraditional, Hindi, German, Japanese, Korean, Italian
};
const char* ToString(SystemLanguage language);
// From a locale such as "fr", "pt_BR", "zh-Hans", "zh_CN", "zh_TW".
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
};

class Device {
public:
    SystemLanguage systemLanguage = SystemLanguage::English;
    int screenWidth = 1080;
    int screenHeight = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    NetworkReachability reachability = NetworkReachability::NotReachable;
    std::string appVersion = IRONBRICK_VERSION;
    int versionCode = IRONBRICK_VERSION_CODE;

    // Screen sleep time-out in seconds; -1 keeps the screen awake.
    int sleepTimeout = 0;
    int targetFrameRate = 60;

    // Reads the system language from the platform's preferred locales.
    void DetectSystemLanguage();
    void SetSleepTimeout(int seconds);
    void Vibrate();
    int vibrations = 0;
};

}  // namespace engine
