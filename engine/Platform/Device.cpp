/*
 * Turns what SDL and the command line say about the device into the values the game reads, and
 * sends buzzes to hardware. Parsing and geometry are free functions without state, so they work
 * without a running engine; the Device methods store their results in plain fields. Screen size
 * and insets each have a setter, and both recompute the safe area from the stored pair, so they
 * may be called in either order. Both Vibrate overloads record the call first and then go through
 * Rumble, which decides whether any hardware is touched.
 */
#include "engine/Platform/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Input/Input.h"

namespace engine {

const char* ToString(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown:
            return "Unknown";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Hindi:
            return "Hindi";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Italian:
            return "Italian";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

// Folds case and separator first, then splits at the first underscore: "zh-Hans" becomes
// "zh_hans", so lang is "zh" and rest is "hans". Outside Chinese the rest is ignored, so "pt_BR"
// and "pt" give the same answer.
SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    std::string l;
    for (char c : locale) l.push_back(c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::string lang = l.substr(0, l.find('_'));
    std::string rest = l.find('_') == std::string::npos ? "" : l.substr(l.find('_') + 1);
    if (lang == "zh") {
        if (rest.empty()) return SystemLanguage::Chinese;
        // The script is matched by prefix so that a region may follow it, as in "zh_Hans_HK".
        // Regions must match whole. Any other ending, "zh_TW" among them, counts as Traditional.
        if (rest.starts_with("hans") || rest == "cn" || rest == "sg") return SystemLanguage::ChineseSimplified;
        return SystemLanguage::ChineseTraditional;
    }
    // Indonesian is listed twice because "in" is the older code for "id" and some platforms still
    // report it.
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"en", SystemLanguage::English},    {"ar", SystemLanguage::Arabic},     {"fr", SystemLanguage::French},
        {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},    {"th", SystemLanguage::Thai},
        {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},      {"de", SystemLanguage::German},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"it", SystemLanguage::Italian},
    };
    for (auto& [code, value] : table)
        if (lang == code) return value;
    return SystemLanguage::Unknown;
}

void Device::DetectSystemLanguage() {
    // SDL hands over one allocated array, ordered by preference, that ends with an entry whose
    // language is null. On failure it returns null and systemLanguage keeps the value it had.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return;
    // Only the first preference is looked at. If it is a language the table lacks, systemLanguage
    // becomes Unknown; later preferences are not tried.
    if (locales[0].language) {
        std::string code = locales[0].language;
        if (locales[0].country) code += std::string("_") + locales[0].country;
        systemLanguage = SystemLanguageFromLocale(code);
    }
    SDL_free(locales);
}

// SDL's screen saver can only be switched on or off, so the number of seconds is kept in the field
// and only its sign reaches SDL. Before the video subsystem is up, only the field changes.
void Device::SetSleepTimeout(int seconds) {
    sleepTimeout = seconds;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (seconds < 0)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ViaCarrierDataNetwork:
            return "ViaCarrierDataNetwork";
        case NetworkReachability::ViaLocalAreaNetwork:
            return "ViaLocalAreaNetwork";
    }
    return "NotReachable";
}

// Matches exactly, case included: "WiFi" gives nullopt, which lets the caller tell a bad value
// from "none".
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text) {
    if (text == "wifi") return NetworkReachability::ViaLocalAreaNetwork;
    if (text == "cellular") return NetworkReachability::ViaCarrierDataNetwork;
    if (text == "none") return NetworkReachability::NotReachable;
    return std::nullopt;
}

// Walks the text once with `at`, taking a comma before every number but the first. "0,90,0,40"
// gives left 0, top 90, right 0, bottom 40.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text) {
    int values[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
        // from_chars takes no sign or space in front, so "-3" and " 3" fail here as they should.
        if (at == end || *at < '0' || *at > '9') return std::nullopt;
        auto [next, ec] = std::from_chars(at, end, values[i]);
        // A number too large for an int ends here with an out-of-range error.
        if (ec != std::errc()) return std::nullopt;
        at = next;
    }
    // Anything left after the fourth number, be it a space or a fifth value, rejects the whole
    // text.
    if (at != end) return std::nullopt;
    return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

// Left and top are served first, and right and bottom get at most what remains. With a width of
// 100, left 70 and right 50, right is cut to 30 and the result is 0 wide at x = 70. Raising
// negative sizes to 0 beforehand keeps each upper bound at or above 0, which std::clamp requires.
Rect SafeAreaWithin(int width, int height, SafeAreaInsets insets) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    int left = std::clamp(insets.left, 0, width);
    int top = std::clamp(insets.top, 0, height);
    int right = std::clamp(insets.right, 0, width - left);
    int bottom = std::clamp(insets.bottom, 0, height - top);
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(width - left - right),
            static_cast<float>(height - top - bottom)};
}

void Device::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    // The insets are stored as given and cut to fit only in the result, so a screen that shrinks
    // and grows again gets its full insets back.
    safeArea = SafeAreaWithin(width, height, safeAreaInsets);
}

void Device::SetSafeAreaInsets(SafeAreaInsets insets) {
    safeAreaInsets = insets;
    safeArea = SafeAreaWithin(screenWidth, screenHeight, safeAreaInsets);
}

// Leaves lastVibrationMs and lastVibrationAmplitude alone; only the overload with arguments sets
// them.
void Device::Vibrate() {
    ++vibrations;
    Rumble(1.f, kVibrationMs);
}

void Device::Vibrate(uint32_t milliseconds, int amplitude) {
    ++vibrations;
    lastVibrationMs = milliseconds;
    // The amplitude is remembered as passed. Only the strength for Rumble is limited: 128 becomes
    // about 0.5, and 400 becomes 1.
    lastVibrationAmplitude = amplitude;
    if (Engine::Exists() && &Engine::Get().device() == this && Engine::Get().Config().headless)
        Log::Info("Vibrate {0} ms at amplitude {1}", milliseconds, amplitude);
    Rumble(std::clamp(amplitude, 0, 255) / 255.f, milliseconds);
}

void Device::Rumble(float strength, uint32_t milliseconds) {
    // Only the running engine's own device reaches hardware, and never in a headless run.
    if (!Engine::Exists() || &Engine::Get().device() != this || Engine::Get().Config().headless) return;
    // If this returns true the buzz is done, and the vibrator below is neither probed nor played.
    if (Engine::Get().input().RumbleAll(strength, strength, milliseconds)) return;
    if (!hapticProbed_) {
        // Set before the attempt, so a device without a usable vibrator is probed once and not
        // again at every buzz.
        hapticProbed_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            SDL_Haptic* haptic = SDL_HapticOpen(0);
            if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                haptic_ = std::shared_ptr<void>(haptic, [](void* h) {
                    // Shutting down SDL's haptic subsystem closes the devices still open. A Device
                    // that outlives it must not close its handle a second time.
                    if (SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(static_cast<SDL_Haptic*>(h));
                });
            } else if (haptic) {
                SDL_HapticClose(haptic);
            }
        }
    }
    if (haptic_) SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_.get()), strength, milliseconds);
}

}  // namespace engine
