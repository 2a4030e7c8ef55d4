#include "UI/Scene/MenuScene/SceneMenu.h"

#include <fmt/format.h>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/Scene/GameScene/GameSceneElements/HudIcons.h"
#include "UI/SceneTransition.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "Manager/SessionState.h"

void SceneMenu::Awake() { _buttons.Wire(buttonStart, [this] { OnBtnStartPressed(); }); }

void SceneMenu::Start() {
    auto& eng = engine::Engine::Get();
    if (ServiceLocator::ServiceAvailable<CanvasPopup>()) SceneTransition::CoverSceneAndOpenAfter(kDoorsOpenAfter);

    _managerUi = ServiceLocator::GetService<ManagerUi>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    if (ServiceLocator::ServiceAvailable<ManagerSound>()) {
        _managerSound = ServiceLocator::GetService<ManagerSound>();
        _managerSound->PlayMusic(AudioClipId::HomeMusic, true);
    }
    if (MultiLanguage* label = textLevel.Get())
        label->SetExtText(fmt::format(" {0}", _managerUserData->levelByGameType(EGameType::Classic) + 1));

    _checkTimer = eng.scheduler().Repeat(kPopupCheckEvery, kPopupCheckEvery, [this] { CheckAndShowPopup(); }, gameObject());
    CheckAndShowPopup();
}

void SceneMenu::OnDestroy() { _buttons.UnwireAll(); }

void SceneMenu::CheckAndShowPopup() {
    // Anything on the popup stack, the doors included, waits.
    if (_managerUi->GetCount(UiCategory::Popup) != 0) return;
    // The starter offer and the rating prompt come before a requested popup once they are in
    // the game; today nothing else is due.
    if (SessionState::Current().menuShowUI == UiName::NotSet) {
        if (_checkTimer != 0) engine::Engine::Get().scheduler().Cancel(_checkTimer);
        _checkTimer = 0;
        return;
    }
    ShowUI();
}

void SceneMenu::ShowUI() {
    const UiName pending = SessionState::Current().menuShowUI;
    SessionState::Current().menuShowUI = UiName::NotSet;
    switch (pending) {
        case UiName::NotSet: return;
        case UiName::PopupStart: OnBtnStartPressed(); return;
        case UiName::PopupTankCenter:
        case UiName::PopupUpgrade:
        case UiName::PopupLuckyWheel:
        case UiName::PopupScience:
            // Their screens come with the rest of the menu.
            engine::Log::Warning("Menu: {0} is not in the game yet", ToName(pending));
            return;
        default: throw engine::ArgumentOutOfRangeError("showUI", static_cast<int>(pending));
    }
}

void SceneMenu::OnBtnStartPressed() {
    _managerUserData->SetGameType(EGameType::Classic);
    PopupStart::GetInstance()->Show("Show");
}

void UICurrency::Awake() {
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerEvents->AddListener(gameObject(), EventId::UpdateCurrency, EventAction::Bind(this, &UICurrency::UpdateBalance));
}

void UICurrency::OnEnable() { UpdateBalance(); }

void UICurrency::OnDestroy() {
    if (_managerEvents) _managerEvents->RemoveListener(gameObject());
}

void UICurrency::UpdateBalance() {
    const int32_t balance = _managerUserData->GetBalance(currency);
    if (engine::UiText* t = textBalance.Get()) t->SetText(ServiceUtils::ToString(balance, true));
    if (engine::UiImage* i = icon.Get()) i->SetSprite(HudIcons::ItemIcon(*resourceConfigs, currency));
}

void SceneMenu::ShowOnArrival(UiName screen) { SessionState::Current().menuShowUI = screen; }
UiName SceneMenu::PendingOnArrival() { return SessionState::Current().menuShowUI; }
