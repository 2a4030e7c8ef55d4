#pragma once
// A small world for the advert service: the profile, the event bus, analytics (ready, every
// event recorded) and the advert service over a house network with quick test settings. Cards
// go to a presenter the test closes by hand, notices to a recording presenter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Configs/GameSettings.h"
#include "Manager/AdMulti/House/HouseAdNetwork.h"
#include "Manager/AdMulti/House/IHouseAdPresenter.h"
#include "Manager/AdMulti/INoticePresenter.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

namespace adtest {

class TestCardPresenter : public IHouseAdPresenter {
public:
    struct Shown {
        HouseAdCard card;
        Callbacks callbacks;
    };
    void ShowCard(const HouseAdCard& card, Callbacks callbacks) override {
        shown.push_back({card, std::move(callbacks)});
    }
    // Closes the latest card.
    void Close(bool watchedToEnd) {
        ASSERT_FALSE(shown.empty());
        auto closed = shown.back().callbacks.closed;
        closed(watchedToEnd);
    }
    std::vector<Shown> shown;
};

class TestNoticePresenter : public INoticePresenter {
public:
    void ShowConfirm(const std::string& descriptionKey, const std::string& buttonKey) override {
        notices.emplace_back(descriptionKey, buttonKey);
    }
    std::vector<std::pair<std::string, std::string>> notices;
};

// An advert service for a player whose adverts are removed.
class PremiumAdMulti : public ManagerAdMulti {
public:
    bool NoAds() const override { return true; }
};

struct SentEvent {
    std::string name;
    std::vector<EventParameter> parameters;
    bool operator==(const SentEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SentEvent& e) {
    os << e.name << "(";
    for (const auto& p : e.parameters) {
        os << p.name << "=";
        std::visit([&](const auto& v) { os << v; }, p.value);
        os << ";";
    }
    return os << ")";
}

inline GameSettings TestSettings(HouseAdMode mode = HouseAdMode::Ok) {
    GameSettings s;
    s.adPlatform = "test_platform";
    s.units.rewarded = "test-rewarded";
    s.units.interstitial = "test-interstitial";
    s.testDeviceKey = "test_key";
    s.testDeviceValue = "test_value";
    s.house.loadDelaySeconds = 1.f;
    s.house.slowLoadDelaySeconds = 30.f;
    s.house.countdownSeconds = 5.f;
    s.house.failureMode = mode;
    return s;
}

class AdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SessionState::BeginNew();
        HouseAdNetwork::SetCommandLineMode(std::nullopt);
        cards.shown.clear();
        notices.notices.clear();
        sent.clear();
        engine_ = std::make_unique<engine::Engine>();
        engine_->device().reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
        service = engine_->world().CreateObject("Service");
        userData = service->AddComponent<ManagerUserData>();
        userData->Initialize();
        ServiceLocator::AddService<ManagerUserData>(userData);
        events = std::make_unique<ManagerEvents>();
        ServiceLocator::AddService<ManagerEvents>(events.get());
        analytics = service->AddComponent<ManagerAnalytics>();
        analytics->onEventSent = [this](const std::string& name, const std::vector<EventParameter>& parameters) {
            sent.push_back({name, parameters});
        };
        ServiceLocator::AddService<IHouseAdPresenter>(&cards);
        ServiceLocator::AddService<INoticePresenter>(&notices);
    }
    void TearDown() override {
        engine_.reset();
        SessionState::BeginNew();
        HouseAdNetwork::SetCommandLineMode(std::nullopt);
    }

    // Adds the advert service (of type T), initialises it and runs until the network is up and
    // analytics ready; units have asked for their first advert but it has not arrived yet.
    template <class T = ManagerAdMulti>
    T* BootAds(GameSettings settings = TestSettings()) {
        T* service_ = service->AddComponent<T>();
        service_->settings = std::make_shared<const GameSettings>(std::move(settings));
        ServiceLocator::AddService<ManagerAdMulti>(service_);
        ads = service_;
        EXPECT_TRUE(ads->Initialize().Result());
        Frames(2);
        EXPECT_TRUE(analytics->Ready());
        return service_;
    }
    // Boots and waits for the first adverts to load.
    template <class T = ManagerAdMulti>
    T* BootAdsLoaded(GameSettings settings = TestSettings()) {
        T* s = BootAds<T>(std::move(settings));
        Seconds(1.5f);
        return s;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(1.f / 60.f);
    }
    // Real (unscaled) seconds in frames of at most 0.25 s.
    void Seconds(float seconds) {
        while (seconds > 1e-4f) {
            float step = std::min(seconds, 0.25f);
            engine_->Step(step);
            seconds -= step;
        }
    }
    void SetLevelTotal(int32_t levels) { userData->SetLevel(levels - userData->levelTotal(), EGameType::Classic); }

    HouseAdNetwork& Network() { return *ads->HouseNetwork(); }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& e : sent) names.push_back(e.name);
        return names;
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* service = nullptr;
    ManagerUserData* userData = nullptr;
    std::unique_ptr<ManagerEvents> events;
    ManagerAnalytics* analytics = nullptr;
    ManagerAdMulti* ads = nullptr;
    TestCardPresenter cards;
    TestNoticePresenter notices;
    std::vector<SentEvent> sent;
};

// The three texts of a tracking event.
inline SentEvent TrackEvent(const std::string& name, const std::string& popup, const std::string& description,
                            const std::string& result) {
    return {name, {{"popup", popup}, {"description", description}, {"ad_result", result}}};
}

}  // namespace adtest
