#pragma once
// A language service on small tables of the test's own, with the profile and the event bus it
// works with, for the rules of look-up, fonts and labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/Language/ManagerLanguage.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Scene/World.h"
#include "support/GameFixture.h"
#include <fstream>
#include <nlohmann/json.hpp>

// Three keys, one with an empty Vietnamese text, one made of a word, a blank and a placeholder.
inline constexpr const char* kSmallTable = R"({
  "gold": { "en": "Gold", "vi": "Vàng", "ru": "золото", "ar": "ذهب" },
  "level_n": { "en": "Level {0}", "ar": "المرحلة {0}", "vi": "Màn {0}" },
  "only_en": { "en": "Play", "vi": "" }
})";

inline constexpr const char* kSmallLanguages = R"({ "en": "English", "vi": "Tiếng Việt", "ar": "العربية" })";

// Font files are looked up under the searchFolders; the fixture makes these three (empty).
inline constexpr const char* kSmallFonts = R"({
  "defaultFont": { "path": "default.ttf" },
  "fonts": [
    { "font": { "path": "latin.ttf" }, "languagesCode": ["en", "vi"] },
    { "font": { "path": "arabic.ttf", "script": "Arab", "rightToLeft": true }, "languagesCode": ["ar"] }
  ]
})";

class LanguageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SessionState::BeginNew();
        eng = std::make_unique<engine::Engine>();
        ServiceLocator::AddService<ManagerEvents>(&events);
        engine::GameObject* service = eng->world().CreateObject("Service");
        userData = service->AddComponent<ManagerUserData>();
        userData->data.language = "en";
        ServiceLocator::AddService<ManagerUserData>(userData);
        for (const char* name : {"default.ttf", "latin.ttf", "arabic.ttf"}) std::ofstream(fontsDir.path() / name) << "";
    }
    // Where a font of the small table is found.
    std::string FontPath(const char* name) const { return (fontsDir.path() / name).string(); }
    // A font table made to look for its files in the fixture's font folder.
    std::string WithFontFolder(const char* fonts) const {
        nlohmann::json j = nlohmann::json::parse(fonts);
        j["searchFolders"] = {fontsDir.path().string()};
        return j.dump();
    }
    void TearDown() override {
        eng.reset();
        SessionState::BeginNew();
    }

    // A language service that reads no files: the tables come from the texts given.
    ManagerLanguage* MakeLanguage(const char* table = kSmallTable, const char* languages = kSmallLanguages,
                                  const char* fonts = kSmallFonts) {
        engine::GameObject* o = eng->world().CreateObject("Language");
        o->SetActive(false);
        auto* language = o->AddComponent<ManagerLanguage>();
        language->fileLanguageList.clear();
        language->fileData.clear();
        language->fileFonts.clear();
        o->SetActive(true);
        language->LoadLanguageList(languages, "languages.json");
        language->LoadData(table, "texts.json");
        language->LoadFonts(WithFontFolder(fonts), "fonts.json");
        language->BuildFontMap();
        return language;
    }

    void Frame() { eng->Step(1.f / 60.f); }

    TempDir fontsDir;
    ManagerEvents events;
    std::unique_ptr<engine::Engine> eng;
    ManagerUserData* userData = nullptr;
};
