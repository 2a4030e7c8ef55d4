#pragma once
// The mediation network's rewarded unit: hidden ends the show as Completed when the reward
// arrived during this showing, else as Canceled; a display failure ends it as FailedToShow.
#include <memory>

#include "Manager/AdMulti/Base/AdUnit.h"
#include "Manager/AdMulti/House/HouseAdNetwork.h"

class Rewarded : public AdUnit {
public:
    Rewarded(std::shared_ptr<HouseAdNetwork> network, engine::GameObject* owner);

    bool IsLoaded() override { return _network->IsRewardedAdReady(_id); }
    bool CanShow() override { return _network->IsRewardedAdReady(_id); }
    void ShowAd() override;
    engine::Task<bool> LoadAd() override;

    bool Earned() const { return _earn; }

protected:
    // A reward of an earlier showing must not count for this one.
    void OnShowStarting() override { _earn = false; }

private:
    void RegisterEventHandlers();
    void CompleteLoad(bool loaded);

    std::shared_ptr<HouseAdNetwork> _network;
    std::unique_ptr<PendingResult<bool>> _taskLoad;
    bool _earn = false;
    bool _registerEventHandlers = false;
};
