#pragma once
// The stand-in for an advert type without a real unit (before the network is ready, the
// banner, or the interstitial when adverts are removed): never loaded, never shown.
#include "Manager/AdMulti/Base/AdUnit.h"

class AdUnitDefault : public AdUnit {
public:
    using AdUnit::AdUnit;
    bool IsLoaded() override { return false; }
    bool CanShow() override { return false; }
    void ShowAd() override {}
    engine::Task<bool> LoadAd() override { return engine::Task<bool>::FromResult(false); }
};
