/*
 * Turns show results into the fixed words for analytics and reads the unit identifiers from the
 * shipped settings. The settings are asked on each call, so no identifier is cached here.
 */
#include "Manager/AdMulti/AdDefines.h"

#include "Configs/GameSettings.h"

const char* TrackingText(AdResult result) {
    switch (result) {
        case AdResult::NotLoaded:
            return "ad_not_loaded";
        case AdResult::Canceled:
            return "ad_canceled";
        case AdResult::Completed:
            return "ad_completed";
        case AdResult::FailedToShow:
            return "ad_failed_to_show";
        case AdResult::CannotShow:
            return "ad_cannot_show";
    }
    // Reached only by a value outside the enum, which is then reported as not loaded.
    return "ad_not_loaded";
}

std::string AdId::MediationRewarded() { return GameSettings::Shipped()->units.rewarded; }
std::string AdId::MediationInterstitial() { return GameSettings::Shipped()->units.interstitial; }
std::string AdId::MediationBanner() { return GameSettings::Shipped()->units.banner; }
std::string AdId::ApplicationId() { return GameSettings::Shipped()->units.applicationId; }
