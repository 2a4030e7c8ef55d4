#pragma once
// The mediation network's rewarded unit: hidden ends the show as Completed when the reward
// arrived during this showing, else as Canceled; a display failure ends it as FailedToShow.
#include <memory>

#include "Manager/AdMulti/Mediation/MediationAdUnit.h"

class Rewarded : public MediationAdUnit {
public:
    Rewarded(std::shared_ptr<HouseAdNetwork> network, engine::GameObject* owner);

    bool Earned() const { return _earn; }

protected:
    // A reward of an earlier showing must not count for this one.
    void OnShowStarting() override { _earn = false; }
    AdResult HiddenResult() override;
    void OnDisplayFailed() override { _earn = false; }
    void RegisterOwnHandlers(HouseAdCallbacks& events, const Mine& mine) override;

private:
    bool _earn = false;
};
