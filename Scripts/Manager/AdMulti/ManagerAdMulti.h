#pragma once
// The advert service: interstitial adverts at a few natural breaks, rewarded adverts the player
// chooses to watch, through a list of network adapters tried in order (today one, the mediation
// adapter over our house network).
//
// Requests never block their caller: each runs as a task on the main thread and calls back when
// the advert has ended. An interstitial is due only while adverts are on (tmpData.adOn), not
// removed (NoAds) and the player has completed more than 2 levels; its close action runs exactly
// once either way. A rewarded request may be paid with one SkipAd item instead; otherwise its
// reward action runs only when the advert was watched to the end, and the player gets a notice
// when it brings no reward. Every advert's start and end go to analytics.
//
// Files: ManagerAdMulti.cpp (set-up, network fallback, debug), .Interstitial.cpp, .Rewarded.cpp,
// .Track.cpp (analytics).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Configs/GameSettings.h"
#include "Manager/AdMulti/AdDefines.h"
#include "Manager/AdMulti/Base/AdBuilder.h"
#include "Manager/IService.h"
#include "SubModule/DefineClasses.h"
#include "engine/Scene/GameObject.h"

class ManagerUserData;
class HouseAdNetwork;

class ManagerAdMulti : public engine::Component, public IService {
public:
    // Translation keys of the no-reward notice.
    static constexpr const char* kNoticeNotReadyKey = "ad_not_ready";
    static constexpr const char* kNoticeNoInternetKey = "ad_no_internet";
    static constexpr const char* kNoticeButtonKey = "ok";

    // The settings the adapters are built from; null reads the shipped settings file. Set it
    // before Initialize.
    std::shared_ptr<const GameSettings> settings;
    // The network adapters, tried in order.
    std::vector<std::unique_ptr<AdBuilder>> ads;

    // Builds the unit list (rewarded first; the interstitial only while adverts are not removed)
    // and starts the adapter. Completes at once with true; the units load afterwards.
    engine::Task<bool> Initialize() override;
    void Destroy() override {}

    // Interstitial adverts removed for this player (the profile's no-adverts status).
    virtual bool NoAds() const;
    // Adverts on, not removed, more than 2 levels completed.
    bool IsInterstitialDue() const;

    // `closeCallback` runs exactly once: when the advert has ended, whatever its result, or at
    // once when no interstitial is due.
    void ShowInterstitialAd(std::function<void()> closeCallback, UiName uiName, const std::string& description);
    // `userRewardEarnedCallback` runs only when the reward is earned or a skip-ad item is spent.
    void ShowRewardedAd(std::function<void()> userRewardEarnedCallback, UiName uiName, const std::string& description,
                        bool useSkipAd);

    // --- the settings popup's debug buttons
    void ShowInterstitialAdTest();
    void ShowRewardedAdTest();
    void OnDebug();

    // --- inner steps, open for the debug screen and tests
    // Each adapter's unit of that type in turn; Completed as soon as one completes. When none
    // does: CannotShow if a unit refused because an advert of that type is already on its way
    // (the player tapped twice), else NotLoaded.
    engine::Task<AdResult> Show(EAdType adType);
    // Spends one SkipAd item; false when the player holds none.
    bool SkipAd();
    void ShowDialogConfirm();
    void TrackStartAd();
    void TrackEndAd(AdResult adResult);
    void Track(const std::string& eventName, const std::string& adResult);
    static const char* GetTrackEventName(EAdType type);
    // `adResult` followed by "_have_internet" or "_no_internet".
    static std::string GetTrackResult(const std::string& adResult);
    void SetTrackingData(EAdType adType, UiName uiName, const std::string& description);

    // The first adapter's unit of that type (null before Initialize); its house network.
    AdUnit* Unit(EAdType type) const;
    HouseAdNetwork* HouseNetwork() const;

private:
    struct TrackingContext {
        EAdType adType = EAdType::Banner;
        UiName uiName = UiName::NotSet;
        std::string description;
    };
    engine::Task<void> ShowInterstitialAsync(std::function<void()> closeCallback, TrackingContext context);
    engine::Task<void> ShowRewardedAsync(std::function<void()> callback, TrackingContext context);
    engine::Task<void> ShowRewardedAdTestAsync();
    TrackingContext CurrentContext() const { return {_adType, _uiName, _description}; }
    // Nobody awaits a request: an error escaping one (a throwing callback) is logged here, inside
    // a catch handler, instead of vanishing with the task.
    static void LogRequestError(const char* what);

    EAdType _adType = EAdType::Banner;
    std::string _description;
    ManagerUserData* _managerUserData = nullptr;
    UiName _uiName = UiName::NotSet;
};
