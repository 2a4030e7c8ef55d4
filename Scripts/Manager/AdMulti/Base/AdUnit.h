#pragma once
// One advert unit of one network: loads itself in the background (a cycle of at most two
// attempts, kRetryDelaySeconds apart), shows when asked and preloads the next advert after
// every show, whatever its result.
//
// Only one show may be pending: a request made while one is (a double tap before the advert
// covers the screen) is refused with CannotShow and the pending show goes on untouched.
#include <memory>
#include <optional>
#include <string>

#include "Manager/AdMulti/AdDefines.h"
#include "Manager/AdMulti/Base/PendingResult.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Task.h"

class AdUnit {
public:
    // Two minutes between the two attempts of a load cycle.
    static constexpr float kRetryDelaySeconds = 120.f;

    // `owner` bounds the unit's waits: they are dropped when it is destroyed.
    explicit AdUnit(engine::GameObject* owner = nullptr);
    virtual ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    virtual bool IsLoaded() = 0;
    virtual bool CanShow() = 0;
    virtual void ShowAd() = 0;
    virtual engine::Task<bool> LoadAd() = 0;

    void Initialize(const std::string& adId) { _id = adId; }
    // Starts a load cycle unless one is running (its waiting time included); does not wait.
    void Load();
    engine::Task<void> LoadAsync();
    // Up to two attempts, kRetryDelaySeconds apart.
    engine::Task<void> TryLoad();
    engine::Task<AdResult> Show();

    const std::string& Id() const { return _id; }
    bool LoadCycleRunning() const { return _tscLoadAd.has_value(); }
    bool ShowPending() const { return _tscShow != nullptr; }

protected:
    // A showing is about to start (nothing of the previous one may count for it).
    virtual void OnShowStarting() {}
    // Completes the pending show with `result` and forgets it first, so whoever resumes sees a
    // unit free for the next show. False when no show was pending.
    bool CompleteShow(AdResult result);

    std::string _id;
    std::optional<engine::Task<void>> _tscLoadAd;
    std::unique_ptr<PendingResult<AdResult>> _tscShow;
    engine::Ref<engine::GameObject> _owner;
    bool _hasOwner = false;
    // Lets a resumed load cycle tell that its unit has been replaced meanwhile.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
