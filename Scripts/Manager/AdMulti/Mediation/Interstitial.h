#pragma once
// The mediation network's interstitial unit: hidden ends the show as Completed, a display
// failure as FailedToShow.
#include <memory>

#include "Manager/AdMulti/Base/AdUnit.h"
#include "Manager/AdMulti/House/HouseAdNetwork.h"

class Interstitial : public AdUnit {
public:
    Interstitial(std::shared_ptr<HouseAdNetwork> network, engine::GameObject* owner);

    bool IsLoaded() override { return _network->IsInterstitialReady(_id); }
    bool CanShow() override { return _network->IsInterstitialReady(_id); }
    void ShowAd() override;
    engine::Task<bool> LoadAd() override;

private:
    void RegisterEventHandlers();
    void CompleteLoad(bool loaded);

    std::shared_ptr<HouseAdNetwork> _network;
    std::unique_ptr<PendingResult<bool>> _taskLoad;
    bool _registerEventHandlers = false;
};
