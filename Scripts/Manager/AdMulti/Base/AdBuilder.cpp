/*
 * Puts a placeholder under every advert type before the adapter's own Initialize runs, so that
 * set-up can replace entries and Unit still finds the rest.
 */
#include "Manager/AdMulti/Base/AdBuilder.h"

#include "Manager/AdMulti/Base/AdUnitDefault.h"

void AdBuilder::Initialize(const AdNetworkData& networkData) {
    data = networkData;
    for (const auto& entry : EnumTable<EAdType>::entries)
        adUnits[entry.value] = std::make_unique<AdUnitDefault>(_owner);
    Initialize();
}

AdUnit* AdBuilder::Unit(EAdType type) const {
    auto it = adUnits.find(type);
    return it == adUnits.end() ? nullptr : it->second.get();
}
