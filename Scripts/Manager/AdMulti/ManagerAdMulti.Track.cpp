/*
 * Turns the current tracking fields into analytics events. SetTrackingData has to run first, since
 * Track and TrackEndAd read the advert type, popup and description from those fields; a request
 * that waited sets them again before reporting its end. With no analytics service the events are
 * dropped, while the start and end log lines still appear.
 */
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace {

ManagerAnalytics* Analytics() {
    if (!ServiceLocator::ServiceAvailable<ManagerAnalytics>()) return nullptr;
    return ServiceLocator::GetService<ManagerAnalytics>();
}

}  // namespace

void ManagerAdMulti::SetTrackingData(EAdType adType, UiName uiName, const std::string& description) {
    _adType = adType;
    _uiName = uiName;
    _description = description;
}

const char* ManagerAdMulti::GetTrackEventName(EAdType type) {
    switch (type) {
        case EAdType::Banner:
            return "track_ad_banner";
        case EAdType::Interstitial:
            return "track_ad_interstitial";
        case EAdType::Rewarded:
            return "track_ad_rewarded";
    }
    // Reached only by a value outside the enum, which is then counted under the banner name.
    return "track_ad_banner";
}

std::string ManagerAdMulti::GetTrackResult(const std::string& adResult) {
    return ServiceUtils::StringWithInternetState(adResult);
}

void ManagerAdMulti::Track(const std::string& eventName, const std::string& adResult) {
    auto* analytics = Analytics();
    if (!analytics) return;
    // A start on a connected device sends ad_result as "ad_call_have_internet".
    analytics->LogEvent(
        eventName,
        {{"popup", ToName(_uiName)}, {"description", _description}, {"ad_result", GetTrackResult(adResult)}});
}

void ManagerAdMulti::TrackStartAd() {
    engine::Log::Info("Ads show start: {}", ToName(_adType));
    Track(GetTrackEventName(_adType), "ad_call");
}

void ManagerAdMulti::TrackEndAd(AdResult adResult) {
    engine::Log::Info("Ads show end: {} result: {}", ToName(_adType), ToName(adResult));
    Track(GetTrackEventName(_adType), TrackingText(adResult));
    // A completed rewarded advert sends two events, track_ad_rewarded and then
    // conversion_ad_rewarded_completed; other results stop after the first.
    if (adResult != AdResult::Completed) return;
    auto* analytics = Analytics();
    if (!analytics) return;
    switch (_adType) {
        case EAdType::Banner:
            analytics->LogEvent("conversion_ad_banner_completed");
            break;
        case EAdType::Interstitial:
            analytics->LogEvent("conversion_ad_interstitial_completed");
            break;
        case EAdType::Rewarded:
            analytics->LogEvent("conversion_ad_rewarded_completed");
            break;
    }
}
