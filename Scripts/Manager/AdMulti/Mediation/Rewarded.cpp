#include "Manager/AdMulti/Mediation/Rewarded.h"

#include "Manager/AdMulti/Mediation/MediationAdBuilder.h"
#include "engine/Core/Log.h"

Rewarded::Rewarded(std::shared_ptr<HouseAdNetwork> network, engine::GameObject* owner)
    : AdUnit(owner), _network(std::move(network)) {}

void Rewarded::ShowAd() {
    if (_network->IsRewardedAdReady(_id))
        _network->ShowRewardedAd(_id);
    else
        CompleteShow(AdResult::FailedToShow);
}

void Rewarded::CompleteLoad(bool loaded) {
    if (!_taskLoad) return;
    auto pending = std::move(_taskLoad);
    pending->Complete(loaded);
}

engine::Task<bool> Rewarded::LoadAd() {
    if (!_registerEventHandlers) RegisterEventHandlers();
    if (_taskLoad) {
        engine::Log::Warning("Rewarded {}: load requested several times", _id);
        engine::Task<bool> shared = _taskLoad->Task();
        co_return co_await shared;
    }
    _taskLoad = std::make_unique<PendingResult<bool>>();
    engine::Task<bool> pending = _taskLoad->Task();
    engine::Log::Info("Rewarded {}: load start", _id);
    _network->LoadRewardedAd(_id);
    co_return co_await pending;
}

void Rewarded::RegisterEventHandlers() {
    _registerEventHandlers = true;
    auto& events = _network->RewardedCallbacks;
    std::weak_ptr<bool> alive = _alive;
    // The network's callbacks are per format: a unit answers only for its own id, and only
    // while it is the live unit.
    auto mine = [this, alive](const std::string& adUnitId) {
        auto live = alive.lock();
        return live && *live && adUnitId == _id;
    };
    events.OnAdLoadedEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("Rewarded {}: loaded", _id);
        CompleteLoad(true);
    };
    events.OnAdLoadFailedEvent += [this, mine](const std::string& adUnitId, const HouseAdError& error) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("Rewarded {}: load failed ({} {})", _id, error.code, error.message);
        CompleteLoad(false);
    };
    events.OnAdDisplayedEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (mine(adUnitId)) engine::Log::Info("Rewarded {}: displayed", _id);
    };
    events.OnAdClickedEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (mine(adUnitId)) engine::Log::Info("Rewarded {}: clicked", _id);
    };
    events.OnAdDisplayFailedEvent += [this, mine](const std::string& adUnitId, const HouseAdError& error,
                                                  const HouseAdInfo&) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("Rewarded {}: display failed ({} {})", _id, error.code, error.message);
        _earn = false;
        CompleteShow(AdResult::FailedToShow);
    };
    events.OnAdReceivedRewardEvent += [this, mine](const std::string& adUnitId, const HouseReward& reward,
                                                   const HouseAdInfo&) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("Rewarded {}: reward received ({} x{})", _id, reward.label, reward.amount);
        // A reward arriving when no showing is under way belongs to none.
        if (ShowPending()) _earn = true;
    };
    events.OnAdHiddenEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("Rewarded {}: hidden", _id);
        const AdResult result = _earn ? AdResult::Completed : AdResult::Canceled;
        _earn = false;
        CompleteShow(result);
    };
    events.OnAdRevenuePaidEvent += [mine](const std::string& adUnitId, const HouseAdInfo& info) {
        if (mine(adUnitId)) MediationAdBuilder::OnAdRevenuePaidEvent(adUnitId, info);
    };
}
