/*
 * Keeps one currency's counter in step with the player's balance. UpdateBalance redraws the text
 * and the icon both on UpdateCurrency events and whenever the component is enabled, so the counter
 * is filled without waiting for an event. It uses the user data service unchecked, so Awake must
 * have run first.
 */
#include "UI/Scene/MenuScene/MenuElements/UICurrency.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/PopupShop/PopupShop.h"

void UICurrency::Awake() {
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerSound = ServiceLocator::TryGetService<ManagerSound>();
    _managerEvents->AddListener(gameObject(), EventId::UpdateCurrency,
                                EventAction::Bind(this, &UICurrency::UpdateBalance));
    _buttons.Wire(buttonShop, [this] { OnButtonShopPressed(); });
}

void UICurrency::OnEnable() { UpdateBalance(); }

void UICurrency::OnDestroy() {
    // The click handler captures this, so it is taken off before the component goes.
    _buttons.UnwireAll();
    if (_managerEvents) _managerEvents->RemoveListener(gameObject());
}

void UICurrency::UpdateBalance() {
    const int32_t balance = _managerUserData->GetBalance(currency);
    if (engine::UiText* t = textBalance.Get()) t->SetText(ServiceUtils::ToString(balance, true));
    if (SmartIconCurrency* i = icon.Get()) i->Initialize({currency, balance});
}

void UICurrency::OnButtonShopPressed() {
    // A currency other than gems or gold keeps this default tab and opens the shop without a
    // sound.
    EShop tab = EShop::Gold;
    if (currency == Items::BlueGem) {
        if (_managerSound) _managerSound->PlayAudio(AudioClipId::TakeGem);
        tab = EShop::Gem;
    } else if (currency == Items::Gold) {
        if (_managerSound) _managerSound->PlayAudio(AudioClipId::TakeGold);
    }
    PopupShop::GetInstance()->Show(tab);
}
