#pragma once
// The mediation network's interstitial unit: hidden ends the show as Completed, a display
// failure as FailedToShow.
#include <memory>

#include "Manager/AdMulti/Mediation/MediationAdUnit.h"

class Interstitial : public MediationAdUnit {
public:
    Interstitial(std::shared_ptr<HouseAdNetwork> network, engine::GameObject* owner);

protected:
    AdResult HiddenResult() override { return AdResult::Completed; }
};
