#pragma once
// What the mediation network's two formats share: loading with one pending result however often
// it is asked for, showing when ready, and answering the network's callbacks only for its own id
// while it is the live unit. The formats differ only in how a showing ends.
#include <functional>
#include <memory>
#include <string>

#include "Manager/AdMulti/Base/AdUnit.h"
#include "Manager/AdMulti/House/HouseAdNetwork.h"

class MediationAdUnit : public AdUnit {
public:
    MediationAdUnit(std::shared_ptr<HouseAdNetwork> network, engine::GameObject* owner, bool rewarded);

    bool IsLoaded() override { return Ready(); }
    bool CanShow() override { return Ready(); }
    void ShowAd() override;
    engine::Task<bool> LoadAd() override;

protected:
    using Mine = std::function<bool(const std::string&)>;

    // The name in the log lines ("Interstitial", "Rewarded").
    const char* Label() const { return _rewarded ? "Rewarded" : "Interstitial"; }
    // How the showing ends once the advert is hidden.
    virtual AdResult HiddenResult() = 0;
    virtual void OnDisplayFailed() {}
    // Callbacks only one format has.
    virtual void RegisterOwnHandlers(HouseAdCallbacks&, const Mine&) {}

private:
    bool Ready() const;
    void RegisterEventHandlers();
    void CompleteLoad(bool loaded);

    std::shared_ptr<HouseAdNetwork> _network;
    bool _rewarded;
    std::unique_ptr<PendingResult<bool>> _taskLoad;
    bool _registerEventHandlers = false;
};
