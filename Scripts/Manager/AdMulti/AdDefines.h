#pragma once
// The words of the advert layer: advert types, show results with the texts analytics gets for
// them, the network tags, the unit records and the unit identifiers.
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"

#define IRONBRICK_E_AD_TYPE(X) X(Banner, 0) X(Interstitial, 1) X(Rewarded, 2)
IRONBRICK_DEFINE_ENUM(EAdType, IRONBRICK_E_AD_TYPE)

#define IRONBRICK_AD_RESULT(X) X(NotLoaded, 0) X(Canceled, 1) X(Completed, 2) X(FailedToShow, 3) X(CannotShow, 4)
IRONBRICK_DEFINE_ENUM(AdResult, IRONBRICK_AD_RESULT)

// "ad_not_loaded", "ad_canceled", "ad_completed", "ad_failed_to_show", "ad_cannot_show".
const char* TrackingText(AdResult result);

// Tags of the networks an adapter can stand for. Only the mediation adapter exists (tag 0);
// nothing reads the tag.
#define IRONBRICK_E_AD_NETWORK(X) X(Mediation, 0) X(Direct, 1)
IRONBRICK_DEFINE_ENUM(EAdNetWork, IRONBRICK_E_AD_NETWORK)

struct AdUnitData {
    EAdType type = EAdType::Banner;
    // The network's identifier of the unit.
    std::string id;

    bool operator==(const AdUnitData&) const = default;
};

struct AdNetworkData {
    EAdNetWork netWork = EAdNetWork::Mediation;
    // In the order the units are set up.
    std::vector<AdUnitData> adUnitData;

    bool operator==(const AdNetworkData&) const = default;
};

// The unit identifiers, from the settings file (assets/settings/GameSettings.json). Only the
// mediation network's rewarded and interstitial units are used.
struct AdId {
    static std::string MediationRewarded();
    static std::string MediationInterstitial();
    static std::string MediationBanner();
    static std::string ApplicationId();
};
