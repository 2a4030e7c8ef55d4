#include "Manager/Language/ManagerLanguage.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Log.h"

const std::vector<std::string>& ManagerLanguage::LanguageCodes() {
    static const std::vector<std::string> codes{"en", "ar", "fr", "id", "pt", "ru", "es", "th", "vi", "zh-cn", "hi"};
    return codes;
}

// ---------------------------------------------------------------- lifecycle

void ManagerLanguage::Awake() {
    // Registered before loading, so that a label woken by the same scene finds the service.
    if (!ServiceLocator::ServiceAvailable<ManagerLanguage>()) {
        ServiceLocator::AddService<ManagerLanguage>(this);
        _registered = true;
        ServiceUtils::SetLocalizer([this](const std::string& key) { return Get(key); });
    }
    LoadAll();
}

void ManagerLanguage::Start() {
    // The profile is registered by boot before any scene component starts; a language service
    // made without one (tools, tests) reads the fallback language until a profile appears.
    _userData = ServiceLocator::TryGetService<ManagerUserData>();
}

void ManagerLanguage::OnDestroy() {
    if (!_registered) return;
    _registered = false;
    ServiceLocator::RemoveService<ManagerLanguage>(this);
    ServiceUtils::SetLocalizer({});
}

ManagerUserData* ManagerLanguage::UserData() const {
    if (!_userData && ServiceLocator::ServiceAvailable<ManagerUserData>())
        _userData = ServiceLocator::GetService<ManagerUserData>();
    return _userData;
}

std::string ManagerLanguage::CurrentLanguage() const {
    const ManagerUserData* userData = UserData();
    if (!userData || userData->data.language.empty()) return kFallbackLanguage;
    return userData->data.language;
}

// ---------------------------------------------------------------- look-up

std::string ManagerLanguage::Get(const std::string& key) { return Get(key, CurrentLanguage()); }

std::string ManagerLanguage::Get(const std::string& key, const std::string& langCode) {
    if (key.empty()) return {};
    auto entry = _data.find(key);
    if (entry == _data.end()) {
        if (_missingKeys.insert(key).second) engine::Log::Warning("Đa ngôn ngữ chưa có key : " + key);
        return key;
    }
    const auto& texts = entry->second;
    auto text = texts.find(langCode);
    if (text != texts.end() && !text->second.empty()) return text->second;

    engine::Log::Warning("Đa ngôn ngữ chưa có langcode : " + langCode + " key: " + key);
    auto english = texts.find(kFallbackLanguage);
    // A key with no English text either still shows something the player can report.
    if (english == texts.end() || english->second.empty()) return key;
    return english->second;
}

const engine::FontFace& ManagerLanguage::GetFont() const { return GetFont(CurrentLanguage()); }

const engine::FontFace& ManagerLanguage::GetFont(const std::string& langCode) const {
    auto it = _hashFontLanguage.find(langCode);
    if (it != _hashFontLanguage.end()) return it->second;
    engine::Log::Warning("Đa ngôn ngữ chưa có font : " + langCode);
    return defaultFont;
}
