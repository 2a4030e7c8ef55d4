#pragma once
// The adapter of the mediation network (today our house network): starts the network, puts
// the real units in once it reports ready, and reports ad revenue.
#include <memory>
#include <string>

#include "Configs/GameSettings.h"
#include "Manager/AdMulti/Base/AdBuilder.h"
#include "Manager/AdMulti/House/HouseAdNetwork.h"

class MediationAdBuilder : public AdBuilder {
public:
    MediationAdBuilder(engine::GameObject* owner, std::shared_ptr<const GameSettings> settings);

    void Initialize() override;
    void OnDebug() override;
    using AdBuilder::Initialize;

    // The revenue-paid callback of both units: a negative revenue is dropped with a warning,
    // anything else is logged and sent as "ad_impression".
    static void OnAdRevenuePaidEvent(const std::string& adUnitId, const HouseAdInfo& adInfo);

    bool Ready() const { return _ready; }
    HouseAdNetwork& Network() const { return *_network; }

private:
    void OnSdkInitialized(const HouseSdkConfiguration& configuration);

    std::shared_ptr<const GameSettings> _settings;
    std::shared_ptr<HouseAdNetwork> _network;
    bool _ready = false;

    // What the revenue report names beside each advert (the platform, a setting, and the
    // country code the network reported at start-up) is kept by the game session.
};
