#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"

bool ManagerAdMulti::IsInterstitialDue() const {
    if (!_managerUserData) return false;
    return _managerUserData->tmpData.adOn && !NoAds() && _managerUserData->levelTotal() > 2;
}

void ManagerAdMulti::ShowInterstitialAd(std::function<void()> closeCallback, UiName uiName,
                                        const std::string& description) {
    if (!IsInterstitialDue()) {
        if (closeCallback) closeCallback();
        return;
    }
    SetTrackingData(EAdType::Interstitial, uiName, description);
    ShowInterstitialAsync(std::move(closeCallback), CurrentContext());
}

engine::Task<void> ManagerAdMulti::ShowInterstitialAsync(std::function<void()> closeCallback, TrackingContext context) {
    try {
        TrackStartAd();
        const AdResult result = co_await Show(EAdType::Interstitial);
        // The result screens wait on this: it runs before the end is reported, whatever happened.
        if (auto callback = std::move(closeCallback)) callback();
        // Another request may have overwritten the context meanwhile; this advert reports its own.
        SetTrackingData(context.adType, context.uiName, context.description);
        TrackEndAd(result);
    } catch (...) {
        LogRequestError("interstitial");
    }
}
