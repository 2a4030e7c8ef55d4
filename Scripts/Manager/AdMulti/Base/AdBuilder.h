#pragma once
// One advert network adapter: one unit per advert type, placeholders until the network has
// put its real units in.
#include <map>
#include <memory>

#include "Manager/AdMulti/AdDefines.h"
#include "Manager/AdMulti/Base/AdUnit.h"
#include "engine/Scene/GameObject.h"

class AdBuilder {
public:
    // `owner` bounds the units' waits (the service's object).
    explicit AdBuilder(engine::GameObject* owner = nullptr) : _owner(owner) {}
    virtual ~AdBuilder() = default;
    AdBuilder(const AdBuilder&) = delete;
    AdBuilder& operator=(const AdBuilder&) = delete;

    // The adapter's own set-up (start the network).
    virtual void Initialize() = 0;
    // The network's own debug view, if it has one.
    virtual void OnDebug() = 0;

    // Stores `networkData`, gives every advert type a placeholder and starts the adapter.
    void Initialize(const AdNetworkData& networkData);

    // The unit of that type; never null once initialised.
    AdUnit* Unit(EAdType type) const;

    std::map<EAdType, std::unique_ptr<AdUnit>> adUnits;
    AdNetworkData data;

protected:
    engine::GameObject* _owner = nullptr;
};
