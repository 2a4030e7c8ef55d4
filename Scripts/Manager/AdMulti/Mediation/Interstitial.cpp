#include "Manager/AdMulti/Mediation/Interstitial.h"

#include "Manager/AdMulti/Mediation/MediationAdBuilder.h"
#include "engine/Core/Log.h"

Interstitial::Interstitial(std::shared_ptr<HouseAdNetwork> network, engine::GameObject* owner)
    : AdUnit(owner), _network(std::move(network)) {}

void Interstitial::ShowAd() {
    if (_network->IsInterstitialReady(_id))
        _network->ShowInterstitial(_id);
    else
        CompleteShow(AdResult::FailedToShow);
}

void Interstitial::CompleteLoad(bool loaded) {
    if (!_taskLoad) return;
    auto pending = std::move(_taskLoad);
    pending->Complete(loaded);
}

engine::Task<bool> Interstitial::LoadAd() {
    if (!_registerEventHandlers) RegisterEventHandlers();
    if (_taskLoad) {
        engine::Log::Warning("Interstitial {}: load requested several times", _id);
        engine::Task<bool> shared = _taskLoad->Task();
        co_return co_await shared;
    }
    _taskLoad = std::make_unique<PendingResult<bool>>();
    engine::Task<bool> pending = _taskLoad->Task();
    engine::Log::Info("Interstitial {}: load start", _id);
    _network->LoadInterstitial(_id);
    co_return co_await pending;
}

void Interstitial::RegisterEventHandlers() {
    _registerEventHandlers = true;
    auto& events = _network->InterstitialCallbacks;
    std::weak_ptr<bool> alive = _alive;
    // The network's callbacks are per format: a unit answers only for its own id, and only
    // while it is the live unit.
    auto mine = [this, alive](const std::string& adUnitId) {
        auto live = alive.lock();
        return live && *live && adUnitId == _id;
    };
    events.OnAdLoadedEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("Interstitial {}: loaded", _id);
        CompleteLoad(true);
    };
    events.OnAdLoadFailedEvent += [this, mine](const std::string& adUnitId, const HouseAdError& error) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("Interstitial {}: load failed ({} {})", _id, error.code, error.message);
        CompleteLoad(false);
    };
    events.OnAdDisplayedEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (mine(adUnitId)) engine::Log::Info("Interstitial {}: displayed", _id);
    };
    events.OnAdClickedEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (mine(adUnitId)) engine::Log::Info("Interstitial {}: clicked", _id);
    };
    events.OnAdDisplayFailedEvent += [this, mine](const std::string& adUnitId, const HouseAdError& error,
                                                  const HouseAdInfo&) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("Interstitial {}: display failed ({} {})", _id, error.code, error.message);
        CompleteShow(AdResult::FailedToShow);
    };
    events.OnAdHiddenEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("Interstitial {}: hidden", _id);
        CompleteShow(AdResult::Completed);
    };
    events.OnAdRevenuePaidEvent += [mine](const std::string& adUnitId, const HouseAdInfo& info) {
        if (mine(adUnitId)) MediationAdBuilder::OnAdRevenuePaidEvent(adUnitId, info);
    };
}
