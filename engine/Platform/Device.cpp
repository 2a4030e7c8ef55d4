#include "engine/Platform/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

const char* ToString(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown: return "Unknown";
        case SystemLanguage::English: return "English";
        case SystemLanguage::Arabic: return "Arabic";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Indonesian: return "Indonesian";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Thai: return "Thai";
        case SystemLanguage::Vietnamese: return "Vietnamese";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Hindi: return "Hindi";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Italian: return "Italian";
    }
    return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    std::string l;
    for (char c : locale) l.push_back(c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::string lang = l.substr(0, l.find('_'));
    std::string rest = l.find('_') == std::string::npos ? "" : l.substr(l.find('_') + 1);
    if (lang == "zh") {
        if (rest.empty()) return SystemLanguage::Chinese;
        if (rest.starts_with("hans") || rest == "cn" || rest == "sg") return SystemLanguage::ChineseSimplified;
        return SystemLanguage::ChineseTraditional;
    }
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
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return;
    if (locales[0].language) {
        std::string code = locales[0].language;
        if (locales[0].country) code += std::string("_") + locales[0].country;
        systemLanguage = SystemLanguageFromLocale(code);
    }
    SDL_free(locales);
}

void Device::SetSleepTimeout(int seconds) {
    sleepTimeout = seconds;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (seconds < 0) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
}

void Device::Vibrate() { ++vibrations; }

}  // namespace engine
