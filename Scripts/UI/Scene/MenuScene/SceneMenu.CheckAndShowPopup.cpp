#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerUi.h"
#include "UI/Popup/PopupOfferStarterKit/PopupOfferStarterKit.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "UI/Scene/MenuScene/SceneMenu.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void SceneMenu::CheckAndShowPopup() {
    // Anything on the popup stack, the doors included, waits.
    if (_managerUi->GetCount(UiCategory::Popup) != 0) return;
    const bool opened = ShowOfferGift() || ShowPopupRate();
    if (opened) {
        // The start popup a screen asked for would land on top of the offer: let it go.
        if (PendingOnArrival() == UiName::PopupStart) ShowOnArrival(UiName::NotSet);
        return;
    }
    if (PendingOnArrival() == UiName::NotSet) {
        if (_checkTimer != 0) engine::Engine::Get().scheduler().Cancel(_checkTimer);
        _checkTimer = 0;
        return;
    }
    ShowUI();
}

bool SceneMenu::ShowOfferGift() {
    if (_offerGiftTried) return false;
    if (_managerUserData->levelTotal() <= 0 || _managerUserData->IsOfferGiftClaimed(OfferAndGift::OfferStarterKit))
        return false;
    // Once per visit: closed without claiming, it waits for the next visit of the menu.
    _offerGiftTried = true;
    PopupOfferStarterKit::GetInstance()->Show("Show");
    return true;
}

bool SceneMenu::ShowPopupRate() {
    if (_rateTried) return false;
    if (_managerUserData->IsShowedUI(UiName::PopupRate) || _managerUserData->levelTotal() < kRatePromptLevelTotal)
        return false;
    _rateTried = true;
    PopupTutorial* tutorial = PopupTutorial::GetInstance()->SetTutorial(kRateTutorialPage);
    if (!tutorial) return false;
    tutorial->Show("");
    // Recorded once the prompt is really up, so a page that failed to come up asks again.
    _managerUserData->ShowUI(UiName::PopupRate);
    _managerUserData->RequestSave();
    return true;
}

void SceneMenu::ShowUI() {
    const UiName pending = PendingOnArrival();
    ShowOnArrival(UiName::NotSet);
    switch (pending) {
        case UiName::NotSet:
            return;
        case UiName::PopupStart:
            OnBtnStartPressed();
            return;
        case UiName::PopupTankCenter:
            OnBtnTankPressed();
            return;
        case UiName::PopupUpgrade:
            OnBtnUpgradePressed();
            return;
        case UiName::PopupLuckyWheel:
            OnBtnSpinPressed();
            return;
        case UiName::PopupScience:
            OnButtonSciencePressed();
            return;
        default:
            throw engine::ArgumentOutOfRangeError("showUI", static_cast<int>(pending));
    }
}
