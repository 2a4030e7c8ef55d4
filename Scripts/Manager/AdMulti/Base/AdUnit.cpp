/*
 * Drives the load cycle and the show of one advert unit as coroutines. Show checks the unit,
 * starts the advert and waits for CompleteShow to supply the result, then begins the next load
 * even when nothing was shown.
 */
#include "Manager/AdMulti/Base/AdUnit.h"

#include "engine/Core/Log.h"

AdUnit::AdUnit(engine::GameObject* owner) : _owner(owner), _hasOwner(owner != nullptr) {}

AdUnit::~AdUnit() { *_alive = false; }

void AdUnit::Load() { LoadAsync(); }

engine::Task<void> AdUnit::LoadAsync() {
    if (_tscLoadAd) co_return;
    // The shared flag outlives the unit, so it can be checked after a wait before any member is
    // touched.
    auto alive = _alive;
    engine::Task<void> cycle = TryLoad();
    // A cycle that finished at once is not stored, so it does not block the next Load.
    if (cycle.IsCompleted()) co_return;
    _tscLoadAd = cycle;
    co_await cycle;
    if (!*alive) co_return;
    _tscLoadAd.reset();
}

engine::Task<void> AdUnit::TryLoad() {
    auto alive = _alive;
    int attempts = 0;
    while (true) {
        bool loaded = co_await LoadAd();
        if (!*alive || loaded) co_return;
        ++attempts;
        // The first failure makes this 1 and leads to the wait; the second makes it 2 and ends the
        // cycle.
        if (attempts > 1) {
            engine::Log::Warning("Ad unit {} not loaded after {} attempts; waiting for the next show", _id, attempts);
            co_return;
        }
        engine::GameObject* owner = _hasOwner ? _owner.Get() : nullptr;
        // A unit that had an owner stops once it is gone; one made without an owner goes on
        // waiting.
        if (_hasOwner && !owner) co_return;
        co_await engine::Delay(kRetryDelaySeconds, owner, true);
        if (!*alive) co_return;
    }
}

bool AdUnit::CompleteShow(AdResult result) {
    if (!_tscShow) return false;
    auto pending = std::move(_tscShow);
    pending->Complete(result);
    return true;
}

engine::Task<AdResult> AdUnit::Show() {
    if (_tscShow) {
        engine::Log::Warning("Ad unit {}: a show is already pending, this one is refused", _id);
        co_return AdResult::CannotShow;
    }
    AdResult result = AdResult::NotLoaded;
    if (!IsLoaded()) {
        result = AdResult::NotLoaded;
    } else if (!CanShow()) {
        result = AdResult::CannotShow;
    } else {
        _tscShow = std::make_unique<PendingResult<AdResult>>();
        engine::Task<AdResult> pending = _tscShow->Task();
        OnShowStarting();
        ShowAd();
        // The unit's destruction drops this coroutine rather than resuming it, so `this` is
        // still alive whenever we go on.
        result = co_await pending;
    }
    _tscShow.reset();
    Load();
    co_return result;
}
