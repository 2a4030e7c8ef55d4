/*
 * Brings the menu up and ties its timers and button handlers to its lifetime. Awake wires the
 * buttons; Start covers the scene with the doors, looks up the managers, fills the level label and
 * sets the dots. It then starts one timer for the dots and one for the automatic popups. The
 * managers must be fetched before the first dot refresh and popup check, which use them unchecked.
 */
#include "UI/Scene/MenuScene/SceneMenu.h"

#include <fmt/format.h>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "Manager/SessionState.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/SceneTransition.h"
#include "engine/Engine.h"

// Each button registered here also gets its handler in Awake, so a new button needs a line in both
// places.
void SceneMenu::Describe(engine::TypeBuilder<SceneMenu>& t) {
    t.Field("textLevel", &SceneMenu::textLevel)
        .Field("notifyQuest", &SceneMenu::notifyQuest)
        .Field("notifySpin", &SceneMenu::notifySpin)
        .Field("notifyUpgrade", &SceneMenu::notifyUpgrade)
        .Field("notifyTank", &SceneMenu::notifyTank)
        .Field("notifyDailyGift", &SceneMenu::notifyDailyGift)
        .Field("notifyOnlineGift", &SceneMenu::notifyOnlineGift)
        .Field("buttonStart", &SceneMenu::buttonStart)
        .Field("buttonWorld", &SceneMenu::buttonWorld)
        .Field("buttonShop", &SceneMenu::buttonShop)
        .Field("buttonSpin", &SceneMenu::buttonSpin)
        .Field("buttonBag", &SceneMenu::buttonBag)
        .Field("buttonUpgrade", &SceneMenu::buttonUpgrade)
        .Field("buttonQuest", &SceneMenu::buttonQuest)
        .Field("buttonCity", &SceneMenu::buttonCity)
        .Field("buttonSetting", &SceneMenu::buttonSetting)
        .Field("buttonTank", &SceneMenu::buttonTank)
        .Field("buttonDailyGift", &SceneMenu::buttonDailyGift)
        .Field("buttonOnlineGift", &SceneMenu::buttonOnlineGift)
        .Field("buttonScience", &SceneMenu::buttonScience);
}

void SceneMenu::Awake() {
    // The handlers capture this, so OnDestroy has to unwire them before the menu goes away.
    _buttons.Wire(buttonStart, [this] { OnBtnStartPressed(); });
    _buttons.Wire(buttonWorld, [this] { OnBtnWorldPressed(); });
    _buttons.Wire(buttonShop, [this] { OnBtnShopPressed(); });
    _buttons.Wire(buttonSpin, [this] { OnBtnSpinPressed(); });
    _buttons.Wire(buttonBag, [this] { OnBtnBagPressed(); });
    _buttons.Wire(buttonUpgrade, [this] { OnBtnUpgradePressed(); });
    _buttons.Wire(buttonQuest, [this] { OnBtnQuestPressed(); });
    _buttons.Wire(buttonCity, [this] { OnButtonCityPressed(); });
    _buttons.Wire(buttonSetting, [this] { OnBtnSettingPressed(); });
    _buttons.Wire(buttonTank, [this] { OnBtnTankPressed(); });
    _buttons.Wire(buttonDailyGift, [this] { OnBtnDailyGiftPressed(); });
    _buttons.Wire(buttonOnlineGift, [this] { OnBtnHourlyGiftPressed(); });
    _buttons.Wire(buttonScience, [this] { OnButtonSciencePressed(); });
}

void SceneMenu::Start() {
    auto& eng = engine::Engine::Get();
    // The doors are popups, so they are used only when a popup canvas exists. Covering comes first
    // so that the rest of the start-up happens behind them.
    if (ServiceLocator::ServiceAvailable<CanvasPopup>()) SceneTransition::CoverSceneAndOpenAfter(kDoorsOpenAfter);

    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerUi = ServiceLocator::GetService<ManagerUi>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    // Sound is optional: without the service the pointer stays null and PlayAudio does nothing.
    if (ServiceLocator::ServiceAvailable<ManagerSound>()) {
        _managerSound = ServiceLocator::GetService<ManagerSound>();
        _managerSound->PlayMusic(AudioClipId::HomeMusic, true);
    }
    // The classic level, whatever region was played last.
    if (MultiLanguage* label = textLevel.Get())
        label->SetExtText(fmt::format(" {0}", _managerUserData->levelByGameType(EGameType::Classic) + 1));

    UpdateNotifyPoints();
    UpdateNotifyGift();
    // Only the spin, upgrade and quest dots are polled here; the gift dots are not.
    _dotsTimer = eng.scheduler().Repeat(
        kDotsRefreshEvery, kDotsRefreshEvery, [this] { UpdateNotifyPoints(); }, gameObject());
    // CheckAndShowPopup cancels this timer itself once there is nothing left to offer and no
    // screen is pending. Until then each tick opens at most one popup.
    _checkTimer = eng.scheduler().Repeat(
        kPopupCheckEvery, kPopupCheckEvery, [this] { CheckAndShowPopup(); }, gameObject());
    // The first check runs at once instead of after half a second. It comes after the timer is
    // stored because it may cancel _checkTimer; with the doors on the popup stack it just returns
    // and leaves the work to a later tick.
    CheckAndShowPopup();
}

void SceneMenu::OnDestroy() { _buttons.UnwireAll(); }

void SceneMenu::PlayAudio(AudioClipId clip) {
    if (_managerSound) _managerSound->PlayAudio(clip);
}

// There is a single slot, so a later request replaces an earlier one, and NotSet clears it.
void SceneMenu::ShowOnArrival(UiName screen) { SessionState::Current().menuShowUI = screen; }
UiName SceneMenu::PendingOnArrival() { return SessionState::Current().menuShowUI; }
