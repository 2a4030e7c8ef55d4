#pragma once
// Our own advert network, standing where a mediation SDK would: it answers the same requests
// (start up, load a unit, ask whether it is ready, show it) and reports back through the same
// callbacks (loaded, load failed, displayed, display failed, clicked, hidden, revenue paid, and
// for rewarded units reward received). Its adverts are cards promoting the game's own features;
// nothing is fetched from anywhere and every advert earns 0 revenue.
//
// Every answer comes later, never inside the request: loads after the configured delay, start-up
// and display failures on the next frame, the rest when the card is closed. All timing is in
// unscaled time, because a full-screen advert pauses the game underneath (time scale 0 from the
// moment the card appears until it is gone; the previous scale is put back).
//
// Failure modes (settings file "failureMode", overridden by the command line's --ads): "ok",
// "fail-load" (every load fails), "fail-show" (every display fails and uses up the loaded
// advert), "slow" (loads take slowLoadDelaySeconds).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Configs/GameSettings.h"
#include "Manager/AdMulti/House/HeadlessHouseAdPresenter.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Time.h"

struct HouseAdInfo {
    std::string adUnitIdentifier;
    // "INTER" or "REWARDED".
    std::string adFormat;
    std::string networkName = "House";
    std::string networkPlacement;
    std::string placement;
    double revenue = 0.0;
};

struct HouseAdError {
    int code = 0;
    std::string message;
};

struct HouseSdkConfiguration {
    // The house network serves everybody alike: "XX", the code for "no particular country".
    std::string countryCode = "XX";
};

struct HouseReward {
    std::string label = "house_reward";
    int amount = 1;
};

// A callback list: handlers run in the order added. One added while the list is being raised
// waits for the next raise.
template <typename... Args>
class HouseEvent {
public:
    using Handler = std::function<void(Args...)>;
    HouseEvent& operator+=(Handler handler) {
        handlers_.push_back(std::make_shared<Handler>(std::move(handler)));
        return *this;
    }
    void Raise(Args... args) const {
        auto handlers = handlers_;
        for (auto& h : handlers)
            if (*h) (*h)(args...);
    }
    size_t Count() const { return handlers_.size(); }

private:
    std::vector<std::shared_ptr<Handler>> handlers_;
};

// The callbacks of one advert format.
struct HouseAdCallbacks {
    HouseEvent<const std::string&, const HouseAdInfo&> OnAdLoadedEvent;
    HouseEvent<const std::string&, const HouseAdError&> OnAdLoadFailedEvent;
    HouseEvent<const std::string&, const HouseAdInfo&> OnAdDisplayedEvent;
    HouseEvent<const std::string&, const HouseAdError&, const HouseAdInfo&> OnAdDisplayFailedEvent;
    HouseEvent<const std::string&, const HouseAdInfo&> OnAdClickedEvent;
    HouseEvent<const std::string&, const HouseAdInfo&> OnAdHiddenEvent;
    HouseEvent<const std::string&, const HouseAdInfo&> OnAdRevenuePaidEvent;
    // Rewarded units only.
    HouseEvent<const std::string&, const HouseReward&, const HouseAdInfo&> OnAdReceivedRewardEvent;
};

class HouseAdNetwork : public std::enable_shared_from_this<HouseAdNetwork> {
public:
    // `owner` bounds the network's timers: they are dropped once it is destroyed.
    HouseAdNetwork(engine::GameObject* owner, HouseAdSettings settings);
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // --- start-up
    HouseEvent<const HouseSdkConfiguration&> OnSdkInitializedEvent;
    void SetExtraParameter(const std::string& key, const std::string& value);
    // Reports OnSdkInitializedEvent on the next frame; a second call does nothing.
    void InitializeSdk();
    bool IsInitialized() const { return _initialized; }
    const std::map<std::string, std::string>& ExtraParameters() const { return _extraParameters; }

    // --- interstitial adverts
    HouseAdCallbacks InterstitialCallbacks;
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "");

    // --- rewarded adverts
    HouseAdCallbacks RewardedCallbacks;
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");

    // Logs the network's own view of every unit (the debug screen of a real network).
    void ShowMediationDebugger() const;

    // --- behaviour
    // The mode in force: the command line's when given, else the settings'.
    HouseAdMode Mode() const;
    // Changes the settings' mode (the command line's still wins).
    void SetMode(HouseAdMode mode) { _settings.failureMode = mode; }
    const HouseAdSettings& Settings() const { return _settings; }
    // From the command line (--ads) for the whole process; nullopt leaves the settings in charge.
    static void SetCommandLineMode(std::optional<HouseAdMode> mode);
    static std::optional<HouseAdMode> CommandLineMode();

    bool CardOnScreen() const { return _cardOnScreen; }
    // Loads asked of the network so far, per format (for tests and the debug view).
    int LoadRequests(bool rewarded) const { return rewarded ? _rewardedLoads : _interstitialLoads; }

private:
    struct Slot {
        bool loading = false;
        bool loaded = false;
    };
    using SlotKey = std::pair<bool, std::string>;  // (rewarded, unit id)

    void Load(bool rewarded, const std::string& adUnitId);
    bool IsReady(bool rewarded, const std::string& adUnitId) const;
    void Show(bool rewarded, const std::string& adUnitId, const std::string& placement);
    void FailDisplayNextFrame(bool rewarded, const std::string& adUnitId, HouseAdError error, HouseAdInfo info);
    void OnCardClosed(bool rewarded, const std::string& adUnitId, const HouseAdInfo& info, bool watchedToEnd);
    HouseAdCallbacks& CallbacksOf(bool rewarded) { return rewarded ? RewardedCallbacks : InterstitialCallbacks; }
    HouseAdInfo InfoOf(bool rewarded, const std::string& adUnitId, const std::string& placement) const;
    IHouseAdPresenter& Presenter();
    // Runs `fn` after `seconds` of unscaled time if this network and its owner still exist.
    void Later(float seconds, std::function<void(HouseAdNetwork&)> fn);

    engine::Ref<engine::GameObject> _owner;
    bool _hasOwner = false;
    HouseAdSettings _settings;
    bool _initialized = false;
    bool _initializing = false;
    std::map<std::string, std::string> _extraParameters;
    std::map<SlotKey, Slot> _slots;
    bool _cardOnScreen = false;
    engine::TimeHold _cardHold;
    int _nextPromotion = 0;
    int _interstitialLoads = 0;
    int _rewardedLoads = 0;
    HeadlessHouseAdPresenter _headless;
};
