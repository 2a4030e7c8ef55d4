/*
 * Runs one advert of either format through the network and turns its callbacks into results.
 * LoadAd sends the request and waits; the loaded or load-failed callback ends that wait through
 * CompleteLoad. ShowAd only starts a showing, which the hidden or display-failed callback ends
 * later through CompleteShow. The handlers are attached by the first LoadAd, so a unit must have
 * been asked to load before it can hear how a showing ends.
 */
#include "Manager/AdMulti/Mediation/MediationAdUnit.h"

#include "Manager/AdMulti/Mediation/MediationAdBuilder.h"
#include "engine/Core/Log.h"

MediationAdUnit::MediationAdUnit(std::shared_ptr<HouseAdNetwork> network, engine::GameObject* owner, bool rewarded)
    : AdUnit(owner), _network(std::move(network)), _rewarded(rewarded) {}

bool MediationAdUnit::Ready() const {
    return _rewarded ? _network->IsRewardedAdReady(_id) : _network->IsInterstitialReady(_id);
}

// With no advert ready the showing ends here as FailedToShow, because the network is not called
// and so no callback would end it.
void MediationAdUnit::ShowAd() {
    if (!Ready()) {
        CompleteShow(AdResult::FailedToShow);
        return;
    }
    if (_rewarded)
        _network->ShowRewardedAd(_id);
    else
        _network->ShowInterstitial(_id);
}

void MediationAdUnit::CompleteLoad(bool loaded) {
    if (!_taskLoad) return;
    // The slot is emptied before the result is given out: if completing resumes the waiter at once
    // and it calls LoadAd again, that call must find no load pending and start a new one. An
    // answer that comes with nothing pending has already been ignored above.
    auto pending = std::move(_taskLoad);
    pending->Complete(loaded);
}

engine::Task<bool> MediationAdUnit::LoadAd() {
    if (!_registerEventHandlers) RegisterEventHandlers();
    if (_taskLoad) {
        engine::Log::Warning("{} {}: load requested several times", Label(), _id);
        // A second caller waits for the load already under way, and no second request goes to the
        // network; both get the same result.
        engine::Task<bool> shared = _taskLoad->Task();
        co_return co_await shared;
    }
    _taskLoad = std::make_unique<PendingResult<bool>>();
    // Taken before the request is sent. A callback that arrives inside the network's load call
    // empties _taskLoad, so reading it afterwards would go through a null pointer.
    engine::Task<bool> pending = _taskLoad->Task();
    engine::Log::Info("{} {}: load start", Label(), _id);
    if (_rewarded)
        _network->LoadRewardedAd(_id);
    else
        _network->LoadInterstitial(_id);
    co_return co_await pending;
}

void MediationAdUnit::RegisterEventHandlers() {
    // Handlers are added with +=, so registering twice would answer each callback twice. The flag
    // limits it to once per unit, however many loads follow.
    _registerEventHandlers = true;
    auto& events = _rewarded ? _network->RewardedCallbacks : _network->InterstitialCallbacks;
    std::weak_ptr<bool> alive = _alive;
    // The network's callbacks are per format: a unit answers only for its own id, and only
    // while it is the live unit.
    Mine mine = [this, alive](const std::string& adUnitId) {
        auto live = alive.lock();
        // The order of the tests matters: _id is reached through this, so it is read only after
        // the flag has shown that the unit still exists.
        return live && *live && adUnitId == _id;
    };
    events.OnAdLoadedEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("{} {}: loaded", Label(), _id);
        CompleteLoad(true);
    };
    events.OnAdLoadFailedEvent += [this, mine](const std::string& adUnitId, const HouseAdError& error) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("{} {}: load failed ({} {})", Label(), _id, error.code, error.message);
        CompleteLoad(false);
    };
    events.OnAdDisplayedEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (mine(adUnitId)) engine::Log::Info("{} {}: displayed", Label(), _id);
    };
    events.OnAdClickedEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (mine(adUnitId)) engine::Log::Info("{} {}: clicked", Label(), _id);
    };
    events.OnAdDisplayFailedEvent +=
        [this, mine](const std::string& adUnitId, const HouseAdError& error, const HouseAdInfo&) {
            if (!mine(adUnitId)) return;
            engine::Log::Info("{} {}: display failed ({} {})", Label(), _id, error.code, error.message);
            // Runs before the result goes out, so the format has dropped its own state (a rewarded
            // unit its earned flag) by the time the showing ends.
            OnDisplayFailed();
            CompleteShow(AdResult::FailedToShow);
        };
    RegisterOwnHandlers(events, mine);
    events.OnAdHiddenEvent += [this, mine](const std::string& adUnitId, const HouseAdInfo&) {
        if (!mine(adUnitId)) return;
        engine::Log::Info("{} {}: hidden", Label(), _id);
        CompleteShow(HiddenResult());
    };
    events.OnAdRevenuePaidEvent += [mine](const std::string& adUnitId, const HouseAdInfo& info) {
        if (mine(adUnitId)) MediationAdBuilder::OnAdRevenuePaidEvent(adUnitId, info);
    };
}
