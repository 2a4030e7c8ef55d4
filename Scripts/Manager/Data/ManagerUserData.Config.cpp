#include "Manager/Data/ManagerUserData.h"

#include <algorithm>
#include <limits>

#include "Manager/Data/ProfileSanitizer.h"
#include "SubModule/UserDataJson.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void ManagerUserData::SanitizeUserData() {
    const auto changes = ProfileSanitizer::Sanitize(data);
    for (const std::string& change : changes) engine::Log::Warning("Stored profile: {}", change);
    // The next save keeps the repaired text as the previous generation, not a 50 MB text or a
    // value the game cannot use.
    if (!changes.empty() && !_savedText.empty()) _savedText = UserDataToJson(data);
}

void ManagerUserData::WorkOnFirstSession() {
    if (data.session < std::numeric_limits<int32_t>::max()) ++data.session;
    if (data.session > 1) return;
    data.Initialize();
    // In this order: the balance list keeps the order items were first touched.
    SetBalance(Items::Ad, 99999);
    SetBalance(Items::Gold, 0);
    SetBalance(Items::Tank1, 1);
    data.tankSelecting = GameEntityId::TankAlly1;
}

void ManagerUserData::CheckAndAddTank() {
    for (GameEntityId id :
         {GameEntityId::TankAlly1, GameEntityId::TankAlly2, GameEntityId::TankAlly3, GameEntityId::TankBooster}) {
        const bool present = std::any_of(data.tankInfos.begin(), data.tankInfos.end(),
                                         [id](const TankInfo& info) { return info.tankId == id; });
        if (!present) data.tankInfos.push_back(TankInfo{id});
    }
}

// The calendars start with empty rows; the gift service fills them when it starts.
void ManagerUserData::CheckAndAddGiftConfig() {
    const auto ensure = [this](const char* titleKey, const char* giftName, EResetGiftType type) {
        const bool present = std::any_of(data.giftConfigs.begin(), data.giftConfigs.end(),
                                         [giftName](const GiftConfigs& c) { return c.giftName == giftName; });
        if (present) return;
        GiftConfigs config;
        config.titleKey = titleKey;
        config.giftName = giftName;
        config.resetGiftType = type;
        data.giftConfigs.push_back(std::move(config));
    };
    ensure("DAILY_GIFT", "gift_daily", EResetGiftType::DailyGift);
    ensure("ONLINE_GIFT", "gift_online", EResetGiftType::OnlineGift);
}

// On a new install levelTotal is still 0, so this runs again at every start until the first won
// level; from then on the value stays.
void ManagerUserData::FixLevelCalculatorEnemyStar() {
    if (data.levelCalculateEnemyStar <= 0) data.levelCalculateEnemyStar = levelTotal();
}

// Profiles from before bullet power was carried over load it as zeros.
void ManagerUserData::FixBulletData() {
    data.bulletData.bulletLevel = std::clamp(data.bulletData.bulletLevel, 1, 999);
    data.bulletData.bulletMaxCount = std::clamp(data.bulletData.bulletMaxCount, 1, 999);
}

const char* ManagerUserData::LanguageCode(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Arabic:
            return "ar";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::Indonesian:
            return "id";
        case SystemLanguage::Portuguese:
            return "pt";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Spanish:
            return "es";
        case SystemLanguage::Thai:
            return "th";
        case SystemLanguage::Vietnamese:
            return "vi";
        case SystemLanguage::ChineseSimplified:
            return "zh-cn";
        case SystemLanguage::Hindi:
            return "hi";
        default:
            return "en";  // English, traditional and plain Chinese, everything else
    }
}

// A chosen language is never overridden by the device's.
void ManagerUserData::Language() {
    if (!data.language.empty()) return;
    const engine::SystemLanguage system = engine::Engine::Get().device().systemLanguage;
    data.language = LanguageCode(system);
    engine::Log::Info("Language = {} code = {}", engine::ToString(system), data.language);
}
