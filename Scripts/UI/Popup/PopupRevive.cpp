/*
 * Offers a revive against a countdown, paid with gold or a rewarded advert. SetReviveCallback
 * stores the two outcomes and enabling the popup starts the countdown; every path then ends in
 * Revive or TimeOut, and _answered lets only the first of them count. Opening the shop or an
 * advert stops the countdown, and coming back without a revive starts it again from the full time.
 * The chosen callback runs after the hide animation.
 */
#include "UI/Popup/PopupRevive.h"

#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void PopupRevive::Describe(engine::TypeBuilder<PopupRevive>& t) {
    DescribePopupBase(t);
    t.Field("progressBar", &PopupRevive::progressBar)
        .Field("textCost", &PopupRevive::textCost)
        .Field("buttonReviveGold", &PopupRevive::buttonReviveGold)
        .Field("buttonReviveAd", &PopupRevive::buttonReviveAd)
        .Field("buttonNoThanks", &PopupRevive::buttonNoThanks)
        .Field("defaultProgress", &PopupRevive::defaultProgress);
}

void PopupRevive::Awake() {
    PopupBase::Awake();
    // DrawBar scales from this size, so it must be stored before the bar is first drawn.
    if (engine::RectTransform* bar = progressBar.Get()) _progressOriginSize = bar->sizeDelta;
    _managerAd = ServiceLocator::GetService<ManagerAdMulti>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _buttons.Wire(buttonReviveGold, [this] { OnButtonReviveByGoldPressed(); });
    _buttons.Wire(buttonReviveAd, [this] { OnButtonReviveByAdPressed(); });
    _buttons.Wire(buttonNoThanks, [this] { OnButtonClosePressed(); });
}

void PopupRevive::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

PopupRevive* PopupRevive::SetReviveCallback(std::function<void()> reviveCallback,
                                            std::function<void()> timeoutCallback) {
    _reviveCallback = std::move(reviveCallback);
    _timeoutCallback = std::move(timeoutCallback);
    // A new offer: the answer of the previous one does not carry over.
    _answered = false;
    _waitingForAd = false;
    return this;
}

void PopupRevive::OnEnable() {
    PopupBase::OnEnable();
    // Every enabling starts the full countdown and reads the price afresh.
    RestartCountdown();
    if (engine::UiText* cost = textCost.Get())
        cost->SetText(ServiceUtils::ToString(_managerUserData->tmpData.costRevive, true));
}

void PopupRevive::RestartCountdown() {
    _progressing = true;
    _progress = defaultProgress;
    DrawBar(1.f);
}

void PopupRevive::DrawBar(float fraction) {
    if (engine::RectTransform* bar = progressBar.Get())
        bar->sizeDelta = {fraction * _progressOriginSize.x, _progressOriginSize.y};
}

void PopupRevive::FixedUpdate() {
    // The countdown stands still while the shop or an advert has cleared _progressing.
    if (!_progressing || _progress < 0.f) return;
    const float before = _progress;
    _progress -= engine::Engine::Get().time().fixedDeltaTime;
    if (_progress <= 0.f) {
        DrawBar(0.f);
        TimeOut();
        return;
    }
    // Draws the time before this step, so the first step still shows a full bar: with 5 s and
    // steps of 0.02 the fractions are 1, then 0.996.
    DrawBar(defaultProgress > 0.f ? before / defaultProgress : 0.f);
}

void PopupRevive::TimeOut() {
    if (_answered) return;
    _answered = true;
    _progressing = false;
    // Taken out before both members are cleared, so the popup keeps neither outcome while it hides
    // and the other one can no longer run.
    std::function<void()> timeout = std::move(_timeoutCallback);
    _reviveCallback = nullptr;
    _timeoutCallback = nullptr;
    Hide("Hide", std::move(timeout));
}

void PopupRevive::Revive() {
    if (_answered) return;
    _answered = true;
    _progressing = false;
    std::function<void()> revive = std::move(_reviveCallback);
    _reviveCallback = nullptr;
    _timeoutCallback = nullptr;
    Hide("Hide", std::move(revive));
}

bool PopupRevive::PayAndRevive() {
    // Every refusal comes before the callback is touched, so after a false the offer still stands
    // and can be tried again.
    if (_answered || !_reviveCallback) return false;
    const int32_t cost = _managerUserData->tmpData.costRevive;
    if (!_managerUserData->Enough(Items::Gold, cost)) return false;
    // The price is taken when the revive itself happens (after the hide animation), in the same
    // frame: a popup that never gets there takes nothing. Like the starting boosters, it reaches
    // the disk with the level's end, together with what it bought.
    ManagerUserData* profile = _managerUserData;
    // The old callback is wrapped in one that pays first. It captures the profile and the cost,
    // not the popup, so the price charged is the one checked above even if costRevive changes
    // during the hide.
    _reviveCallback = [profile, cost, revive = std::move(_reviveCallback)] {
        // The revive runs only after the charge has been accepted.
        if (!profile->SetBalance(Items::Gold, -cost)) return;
        if (auto* service = ServiceLocator::TryGetService<ManagerEvents>())
            service->DispatcherListener(EventId::UpdateCurrency);
        if (revive) revive();
    };
    Revive();
    return true;
}

void PopupRevive::OnButtonReviveByGoldPressed() {
    if (_answered || _waitingForAd) return;
    if (PayAndRevive()) {
        levelpopups::PlayAudio(AudioClipId::Button);
        return;
    }
    // Not enough gold: the time must not run out behind the shop.
    _progressing = false;
    levelpopups::PlayAudio(AudioClipId::ButtonFailed);
    engine::Ref<PopupRevive> self(this);
    auto onShopClosed = [self] {
        PopupRevive* popup = self.Get();
        if (!popup || popup->_answered) return;
        // Restarted before the second try: if the gold is still short, the offer goes on with the
        // full time, and if it is enough, Revive stops the countdown again.
        popup->RestartCountdown();
        popup->PayAndRevive();
    };
    if (smallpopups::CanShowPopups()) {
        PopupShop::GetInstance()->Show(EShop::Gold, {}, onShopClosed);
    } else {
        // No screen to buy from (a headless level): the offer simply runs on.
        onShopClosed();
    }
}

void PopupRevive::OnButtonReviveByAdPressed() {
    if (_answered || _waitingForAd) return;
    levelpopups::PlayAudio(AudioClipId::Button);
    // The countdown waits for the advert, whatever it brings.
    _progressing = false;
    _waitingForAd = true;
    engine::Ref<PopupRevive> self(this);
    // A skipped advert counts as a watched one and revives at once.
    if (_managerAd->SkipAd()) {
        OnAdvertEnded(true);
        return;
    }
    // The advert layer's rewarded request, step by step, because the popup must also hear of
    // an advert that brought nothing.
    _managerAd->SetTrackingData(EAdType::Rewarded, UiName::PopupRevive, "revive");
    _managerAd->TrackStartAd();
    _managerAd->Show(EAdType::Rewarded).Then([self](const engine::Task<AdResult>& task) {
        PopupRevive* popup = self.Get();
        // This value stays if Result throws, so a failed request is handled as an advert without
        // reward.
        AdResult result = AdResult::NotLoaded;
        try {
            result = task.Result();
        } catch (...) {
            engine::Log::Error("Revive advert failed");
        }
        if (!popup) return;
        popup->_managerAd->SetTrackingData(EAdType::Rewarded, UiName::PopupRevive, "revive");
        popup->_managerAd->TrackEndAd(result);
        // CannotShow gets no dialog, but it earns no revive either: only Completed does.
        if (result != AdResult::Completed && result != AdResult::CannotShow) popup->_managerAd->ShowDialogConfirm();
        popup->OnAdvertEnded(result == AdResult::Completed);
    });
}

void PopupRevive::OnAdvertEnded(bool rewarded) {
    // Cleared on every result, because the gold and advert buttons refuse to work while it is set.
    _waitingForAd = false;
    // The close button works while the advert is pending, so its result may arrive after the
    // player has declined; it is then ignored.
    if (_answered) return;
    if (rewarded) {
        Revive();
        return;
    }
    RestartCountdown();
}

void PopupRevive::OnButtonClosePressed() {
    if (_answered) return;
    levelpopups::PlayAudio(AudioClipId::Button);
    // Declining is treated as running out of time and runs the same timeout callback.
    TimeOut();
}
