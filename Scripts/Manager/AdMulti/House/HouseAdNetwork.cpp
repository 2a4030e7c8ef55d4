/*
 * Plays the part of an advert network with the game's own promotion cards. Each pair of format and
 * unit identifier has a slot: Load fills it after a delay, Show spends it, and the outcome goes to
 * listeners as events. Load answers and display failures go through Later, which drops them if the
 * network is gone, while the displayed and revenue events are raised inside Show. One card can be
 * on screen at a time, and it holds the game's time until the presenter calls closed.
 */
#include "Manager/AdMulti/House/HouseAdNetwork.h"

#include <array>

#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"
#include "Manager/SessionState.h"

namespace {

// The features the cards take turns promoting (translation keys of their texts).
constexpr std::array<const char*, 5> kPromotions = {"house_ad_science", "house_ad_daily_quest", "house_ad_lucky_wheel",
                                                    "house_ad_world_map", "house_ad_tank_center"};

const char* FormatOf(bool rewarded) { return rewarded ? "REWARDED" : "INTER"; }

}  // namespace

HouseAdNetwork::HouseAdNetwork(engine::GameObject* owner, HouseAdSettings settings)
    : _owner(owner), _hasOwner(owner != nullptr), _settings(std::move(settings)) {}

// Kept in the session state and not in this object, so it applies to each network that asks for
// its mode.
void HouseAdNetwork::SetCommandLineMode(std::optional<HouseAdMode> mode) {
    SessionState::Current().launch.adsMode = mode;
}
std::optional<HouseAdMode> HouseAdNetwork::CommandLineMode() { return SessionState::Current().launch.adsMode; }

// A mode from the command line wins; the settings count only when none was given.
HouseAdMode HouseAdNetwork::Mode() const { return CommandLineMode().value_or(_settings.failureMode); }

void HouseAdNetwork::Later(float seconds, std::function<void(HouseAdNetwork&)> fn) {
    // Needs the network to be owned by a shared_ptr. Otherwise the weak pointer is empty and `fn`
    // never runs.
    std::weak_ptr<HouseAdNetwork> weak = weak_from_this();
    auto run = [weak, fn = std::move(fn)] {
        if (auto self = weak.lock()) fn(*self);
    };
    // A network owned by an object goes quiet with it; one without (tools) only with itself.
    engine::Engine::Get().scheduler().Delay(seconds, std::move(run), _hasOwner ? _owner.Get() : nullptr, true);
}

void HouseAdNetwork::SetExtraParameter(const std::string& key, const std::string& value) {
    _extraParameters[key] = value;
    engine::Log::Info("House ads extra parameter {} = {}", key, value);
}

void HouseAdNetwork::InitializeSdk() {
    // A second call does nothing, whether the first is still under way or done, so the initialised
    // event is raised once.
    if (_initialized || _initializing) return;
    _initializing = true;
    engine::Log::Info("House ads starting (mode {})", HouseAdModeText(Mode()));
    // Goes through the scheduler, so a caller can still subscribe to the event after this call.
    Later(0.f, [](HouseAdNetwork& self) {
        self._initializing = false;
        self._initialized = true;
        self.OnSdkInitializedEvent.Raise(HouseSdkConfiguration{});
    });
}

HouseAdInfo HouseAdNetwork::InfoOf(bool rewarded, const std::string& adUnitId, const std::string& placement) const {
    HouseAdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = FormatOf(rewarded);
    info.networkPlacement = adUnitId;
    info.placement = placement;
    return info;
}

void HouseAdNetwork::LoadInterstitial(const std::string& adUnitId) { Load(false, adUnitId); }
void HouseAdNetwork::LoadRewardedAd(const std::string& adUnitId) { Load(true, adUnitId); }
bool HouseAdNetwork::IsInterstitialReady(const std::string& adUnitId) const { return IsReady(false, adUnitId); }
bool HouseAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(true, adUnitId); }
void HouseAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(false, adUnitId, placement);
}
void HouseAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(true, adUnitId, placement);
}

bool HouseAdNetwork::IsReady(bool rewarded, const std::string& adUnitId) const {
    // A unit that was never requested has no slot and counts as not ready; asking does not create
    // one.
    auto it = _slots.find({rewarded, adUnitId});
    return it != _slots.end() && it->second.loaded;
}

void HouseAdNetwork::Load(bool rewarded, const std::string& adUnitId) {
    (rewarded ? _rewardedLoads : _interstitialLoads)++;
    Slot& slot = _slots[{rewarded, adUnitId}];
    // The repeated request has already been counted above, but it gets no answer of its own.
    if (slot.loading) return;  // the answer to the first request is on its way
    slot.loading = true;
    // The mode is fixed when the request is made; a change during the delay affects only later
    // loads.
    const HouseAdMode mode = Mode();
    const float delay = mode == HouseAdMode::Slow ? _settings.slowLoadDelaySeconds : _settings.loadDelaySeconds;
    Later(delay, [rewarded, adUnitId, mode](HouseAdNetwork& self) {
        // Looked up again by key, so the delayed call holds no reference into the container.
        Slot& s = self._slots[{rewarded, adUnitId}];
        s.loading = false;
        // An empty identifier fails in every mode. A failure also clears an advert that an earlier
        // load had made ready.
        if (mode == HouseAdMode::FailLoad || adUnitId.empty()) {
            s.loaded = false;
            self.CallbacksOf(rewarded).OnAdLoadFailedEvent.Raise(adUnitId, HouseAdError{204, "No fill"});
            return;
        }
        s.loaded = true;
        self.CallbacksOf(rewarded).OnAdLoadedEvent.Raise(adUnitId, self.InfoOf(rewarded, adUnitId, ""));
    });
}

void HouseAdNetwork::FailDisplayNextFrame(bool rewarded, const std::string& adUnitId, HouseAdError error,
                                          HouseAdInfo info) {
    // The error and info are moved into the delayed call, so they do not depend on the caller's
    // variables.
    Later(0.f, [rewarded, adUnitId, error = std::move(error), info = std::move(info)](HouseAdNetwork& self) {
        self.CallbacksOf(rewarded).OnAdDisplayFailedEvent.Raise(adUnitId, error, info);
    });
}

IHouseAdPresenter& HouseAdNetwork::Presenter() {
    // Asked anew for each card, so a presenter registered later takes over from the next card on.
    if (auto* presenter = ServiceLocator::TryGetService<IHouseAdPresenter>()) return *presenter;
    return _headless;
}

void HouseAdNetwork::Show(bool rewarded, const std::string& adUnitId, const std::string& placement) {
    HouseAdInfo info = InfoOf(rewarded, adUnitId, placement);
    auto it = _slots.find({rewarded, adUnitId});
    if (it == _slots.end() || !it->second.loaded) {
        FailDisplayNextFrame(rewarded, adUnitId, {-24, "Ad not ready"}, info);
        return;
    }
    // Tested before the slot is spent, so an advert refused here stays loaded and can be shown
    // later.
    if (_cardOnScreen) {
        FailDisplayNextFrame(rewarded, adUnitId, {-23, "Another advert is on screen"}, info);
        return;
    }
    // Shown or not, a loaded advert is good for one attempt only.
    it->second.loaded = false;
    if (Mode() == HouseAdMode::FailShow) {
        FailDisplayNextFrame(rewarded, adUnitId, {-1, "Display failed"}, info);
        return;
    }

    // Set before the events are raised: a listener that asks for another loaded advert straight
    // away is refused with -23.
    _cardOnScreen = true;
    _cardHold = engine::Engine::Get().time().Hold("advert card");
    CallbacksOf(rewarded).OnAdDisplayedEvent.Raise(adUnitId, info);
    CallbacksOf(rewarded).OnAdRevenuePaidEvent.Raise(adUnitId, info);

    HouseAdCard card;
    card.adUnitId = adUnitId;
    card.rewarded = rewarded;
    card.countdownSeconds = _settings.countdownSeconds;
    // The counter goes round the five texts: a value of 7 gives index 2, house_ad_lucky_wheel, and
    // the next card gets index 3.
    card.promotionKey = kPromotions[static_cast<size_t>(_nextPromotion++) % kPromotions.size()];

    std::weak_ptr<HouseAdNetwork> weak = weak_from_this();
    // Shared by both callbacks. Once the card is closed, further closes and clicks are ignored, so
    // a presenter that reports twice cannot grant a second reward.
    auto closedOnce = std::make_shared<bool>(false);
    IHouseAdPresenter::Callbacks callbacks;
    callbacks.clicked = [weak, rewarded, adUnitId, info, closedOnce] {
        auto self = weak.lock();
        if (!self || *closedOnce) return;
        self->CallbacksOf(rewarded).OnAdClickedEvent.Raise(adUnitId, info);
    };
    callbacks.closed = [weak, rewarded, adUnitId, info, closedOnce](bool watchedToEnd) {
        if (*closedOnce) return;
        *closedOnce = true;
        if (auto self = weak.lock()) self->OnCardClosed(rewarded, adUnitId, info, watchedToEnd);
    };
    // Comes last, because a presenter may call closed before ShowCard returns, and by then the
    // flag and the hold must be in place.
    Presenter().ShowCard(card, std::move(callbacks));
}

void HouseAdNetwork::OnCardClosed(bool rewarded, const std::string& adUnitId, const HouseAdInfo& info,
                                  bool watchedToEnd) {
    // The screen and the time hold are released before any event, so a listener can show the next
    // loaded advert from its handler.
    _cardOnScreen = false;
    _cardHold.Release();
    // The reward comes before the hidden event, so a listener knows at hiding time whether it was
    // earned. A rewarded card closed early, or an interstitial, raises only the hidden event.
    if (rewarded && watchedToEnd) RewardedCallbacks.OnAdReceivedRewardEvent.Raise(adUnitId, HouseReward{}, info);
    CallbacksOf(rewarded).OnAdHiddenEvent.Raise(adUnitId, info);
}

void HouseAdNetwork::ShowMediationDebugger() const {
    engine::Log::Info("House ads debug: mode {}, initialised {}, card on screen {}", HouseAdModeText(Mode()),
                      _initialized, _cardOnScreen);
    // Lists only units that were requested at least once, since Load is what creates a slot.
    for (const auto& [key, slot] : _slots)
        engine::Log::Info("House ads debug: {} {} loading {} loaded {}", FormatOf(key.first), key.second, slot.loading,
                          slot.loaded);
}
