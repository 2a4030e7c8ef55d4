/*
 * Carries a rewarded request from the tap to its outcome. It is either paid on the spot with a
 * SkipAd item or run as a task that tracks the start, awaits the advert, tracks the end and then
 * picks reward, silence or notice by the result. The tracking fields are shared between requests,
 * so each task takes its own copy along and puts it back before reporting the end.
 */
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/AdMulti/INoticePresenter.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void ManagerAdMulti::ShowRewardedAd(std::function<void()> userRewardEarnedCallback, UiName uiName,
                                    const std::string& description, bool useSkipAd) {
    // A paid skip rewards before this call returns and sends no advert events.
    if (useSkipAd && SkipAd()) {
        if (userRewardEarnedCallback) userRewardEarnedCallback();
        return;
    }
    SetTrackingData(EAdType::Rewarded, uiName, description);
    ShowRewardedAsync(std::move(userRewardEarnedCallback), CurrentContext());
}

engine::Task<void> ManagerAdMulti::ShowRewardedAsync(std::function<void()> callback, TrackingContext context) {
    try {
        TrackStartAd();
        const AdResult result = co_await Show(EAdType::Rewarded);
        SetTrackingData(context.adType, context.uiName, context.description);
        // Reported before the reward runs, so a throwing callback cannot lose the end event.
        TrackEndAd(result);
        if (result == AdResult::Completed) {
            if (auto earned = std::move(callback)) earned();
        } else if (result == AdResult::CannotShow) {
            // The advert of the first tap is already coming up; a notice over it would only confuse.
            engine::Log::Info("Rewarded ad already on its way ({} {}); this request is dropped", ToName(context.uiName),
                              context.description);
        } else {
            // Closing the card early lands here too: Show turns every unrewarded result except a
            // pending refusal into NotLoaded.
            ShowDialogConfirm();
        }
    } catch (...) {
        LogRequestError("rewarded");
    }
}

bool ManagerAdMulti::SkipAd() {
    // A refused balance change counts as nothing spent, so neither save nor refresh follows.
    if (!_managerUserData || !_managerUserData->SetBalance(Items::SkipAd, -1)) return false;
    _managerUserData->RequestSave();
    if (auto* events = ServiceLocator::TryGetService<ManagerEvents>())
        events->DispatcherListener(EventId::UpdateCurrency);
    return true;
}

void ManagerAdMulti::ShowDialogConfirm() {
    const bool online = engine::Engine::Get().device().reachability != engine::NetworkReachability::NotReachable;
    const char* descriptionKey = online ? kNoticeNotReadyKey : kNoticeNoInternetKey;
    if (ServiceLocator::ServiceAvailable<INoticePresenter>()) {
        if (auto* presenter = ServiceLocator::GetService<INoticePresenter>()) {
            presenter->ShowConfirm(descriptionKey, kNoticeButtonKey);
            return;
        }
    }
    engine::Log::Info("Ad notice: {} [{}]", descriptionKey, kNoticeButtonKey);
}
