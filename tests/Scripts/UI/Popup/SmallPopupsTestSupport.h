/*
 * Builds a running engine with its services wired by hand, so popup tests can act on real
 * components and read back the effects. SetUp puts the managers on one service object or in the
 * fixture, registers services by hand and creates the popup canvas last; a test then moves time
 * with Frames or Seconds, which step the engine. What happened is read from the sent events, the
 * card presenter and the currency counter. TearDown destroys the engine before the managers the
 * fixture owns.
 */
#pragma once
// A scene for the shop, settings and small popups: the shipped content and popup templates,
// the core services by hand (profile, events, UI stack, shop, sound, language, analytics that
// records what it sends, adverts over a quick house network) and the scene's popup canvas.
// Advert cards go to a presenter the test closes by hand unless a case installs the real card.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Manager/AdMulti/AdTestSupport.h"
#include "Game/GameComponents.h"
#include "Manager/AdMulti/House/HouseAdNetwork.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/Language/ManagerLanguage.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "Manager/Shop/ManagerShop.h"
#include "UI/Popup/PopupSetting/PopupSetting.h"
#include "UI/Popup/PopupShop/ShopBoosterFreeDetail.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Scene/World.h"
#include "engine/UI/UiButton.h"

class SmallPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Session state is reached through statics and outlives a fixture, so leftovers of an
        // earlier test in the same process are removed before the engine exists.
        SessionState::BeginNew();
        HouseAdNetwork::SetCommandLineMode(std::nullopt);
        SessionState::Current().settingsTestMode.clear();
        SessionState::Current().shopFreeBoosters.clear();
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        eng = std::make_unique<engine::Engine>(config);
        eng->device().reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
        RegisterGameComponents(eng->components());
        eng->templates().SetFolder(DefaultAssetsDir() / "templates");

        service = eng->world().CreateObject("Service");
        // Inactive while the first components are added, so the audio configs and the event hook
        // are in place by the time the object is switched on.
        service->SetActive(false);
        userData = service->AddComponent<ManagerUserData>();
        sound = service->AddComponent<ManagerSound>();
        sound->audioConfigs = std::make_shared<AudioConfigs>();
        language = service->AddComponent<ManagerLanguage>();
        analytics = service->AddComponent<ManagerAnalytics>();
        analytics->onEventSent = [this](const std::string& name, const std::vector<EventParameter>& parameters) {
            sent.push_back({name, parameters});
        };
        service->SetActive(true);
        eng->world().DontDestroyOnLoad(service);
        userData->Initialize();
        ServiceLocator::AddService<ManagerUserData>(userData);
        events = std::make_unique<ManagerEvents>();
        ServiceLocator::AddService<ManagerEvents>(events.get());
        ui = std::make_unique<ManagerUi>();
        ui->Initialize();
        ServiceLocator::AddService<ManagerUi>(ui.get());
        shop = std::make_unique<ManagerShop>();
        ServiceLocator::AddService<ManagerShop>(shop.get());
        ServiceLocator::AddService<IHouseAdPresenter>(&cards);

        // Added once the profile, events and card presenter are registered; its settings go in
        // before Initialize.
        ads = service->AddComponent<ManagerAdMulti>();
        ads->settings = std::make_shared<const GameSettings>(adtest::TestSettings());
        ServiceLocator::AddService<ManagerAdMulti>(ads);
        ads->Initialize();

        canvas = eng->templates().Instantiate("CanvasPopup");
        Frames(2);
    }
    void TearDown() override {
        // Members are destroyed in reverse order and eng is declared first, so without this reset
        // the world would outlive events, ui and shop, whose addresses were given to the registry.
        eng.reset();
        SessionState::BeginNew();
        SessionState::Current().shopFreeBoosters.clear();
        SessionState::Current().settingsTestMode.clear();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Step(1.f / 60.f);
    }
    // Real (unscaled) seconds in frames of at most 1/30 s.
    void Seconds(float seconds) {
        // Steps of 1/30 s and then the rest: 0.05 s becomes about 0.033 and 0.017. The small
        // threshold ends the loop on what float subtraction leaves over, so no extra near-empty
        // frame runs; zero or less runs none.
        while (seconds > 1e-4f) {
            const float step = std::min(seconds, 1.f / 30.f);
            eng->Step(step);
            seconds -= step;
        }
    }
    // Clicks the button at `path` below `root`.
    static void Click(engine::GameObject* root, const std::string& path) {
        // A failed ASSERT returns from Click only; the test is marked as failed but goes on after
        // the call.
        engine::GameObject* o = root->Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<engine::UiButton>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& e : sent) names.push_back(e.name);
        return names;
    }
    int CurrencyUpdates() const { return currencyUpdates; }
    // Counts UpdateCurrency from now on.
    void CountCurrencyUpdates() {
        // Call this once per test: each call adds another listener to the same counter, so two
        // calls would count one event twice.
        listener = eng->world().CreateObject("CurrencyListener");
        events->AddListener(listener, EventId::UpdateCurrency, EventAction::Make([this] { ++currencyUpdates; }));
    }

public:
    // Open to the case tables' lambdas.
    std::unique_ptr<engine::Engine> eng;
    // These raw pointers belong to the engine's world and dangle once TearDown has reset eng.
    engine::GameObject* service = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* listener = nullptr;
    ManagerUserData* userData = nullptr;
    ManagerSound* sound = nullptr;
    ManagerLanguage* language = nullptr;
    ManagerAnalytics* analytics = nullptr;
    ManagerAdMulti* ads = nullptr;
    std::unique_ptr<ManagerEvents> events;
    std::unique_ptr<ManagerUi> ui;
    std::unique_ptr<ManagerShop> shop;
    adtest::TestCardPresenter cards;
    std::vector<adtest::SentEvent> sent;
    int currencyUpdates = 0;
};
