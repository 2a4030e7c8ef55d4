/*
 * Drives a booster button that switches a pick for the next level on and off. The pick itself is
 * kept behind LevelViewController's static functions, and the button only asks for it and mirrors
 * it in its animator. Awake gets the services and adds the listeners, OnEnable brings the pick and
 * the stock up to date, and events refresh the stock and the picture after that.
 */
#include "UI/Popup/Start/ButtonBooster.h"

#include <fmt/format.h>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Elements/Side/SideMarking.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Scene/GameScene/GameSceneElements/HudIcons.h"

void ButtonBooster::Awake() {
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    // Tools and some tests run without sound; the button then stays silent.
    _managerSound = ServiceLocator::TryGetService<ManagerSound>();

    // Drawn once here because the palette event only reports later changes.
    UpdateIcon();
    _managerEvents->AddListener(gameObject(), EventId::UpdateCurrency,
                                EventAction::Bind(this, &ButtonBooster::UpdateAmount));
    _managerEvents->AddListener(gameObject(), EventId::SidePaletteChanged,
                                EventAction::Bind(this, &ButtonBooster::UpdateIcon));

    if (auto* button = gameObject()->GetComponent<engine::UiButton>()) {
        _button = button;
        // The call goes through the virtual OnButtonPressed, so a derived button gets its own
        // press behaviour without wiring the click again.
        _clickListener = button->OnClick().AddListener([this] { OnButtonPressed(); });
    }
}

void ButtonBooster::OnEnable() {
    // The pick has no event of its own here, so it is read again whenever the button is enabled.
    UpdateState();
    UpdateAmount();
}

void ButtonBooster::OnDestroy() {
    // Both event listeners were added under this game object, and the removal names only the
    // object, not an event.
    if (_managerEvents) _managerEvents->RemoveListener(gameObject());
    if (engine::UiButton* button = _button.Get()) button->OnClick().RemoveListener(_clickListener);
}

void ButtonBooster::UpdateState() {
    // An animator without the "active" parameter is left alone, so a button can be built without a
    // picked look.
    if (engine::Animator* a = animator.Get())
        if (a->HasParameter(Active)) a->SetBool(Active, LevelViewController::HaveStartingBooster(booster));
}

void ButtonBooster::UpdateIcon() {
    // The shield's picture shows the player's tank, so it wears the player's palette.
    if (engine::UiImage* i = image.Get())
        i->SetSprite(
            HudIcons::PaletteIcon(HudIcons::ItemIcon(*resourceConfigs, booster), SideMarking::CurrentPalette()));
}

void ButtonBooster::UpdateAmount() {
    // The stock shown is the profile's balance, and picking a booster does not write to this text.
    if (engine::UiText* text = textAmount.Get())
        if (_managerUserData) text->SetText(fmt::format("{0}", _managerUserData->GetBalance(booster)));
}

void ButtonBooster::OnButtonPressed() {
    // A press first checks for an existing pick and removes it. Otherwise it tries to add one, and
    // the result of that call decides between the pick sound and the shop. Two presses with the
    // booster in stock therefore pick it and put it back.
    if (LevelViewController::HaveStartingBooster(booster)) {
        PlayAudio(AudioClipId::ButtonBoosterOff);
        LevelViewController::RemoveStartingBooster(booster);
    } else if (LevelViewController::AddStartingBooster(booster)) {
        PlayAudio(AudioClipId::ButtonBoosterOn);
    } else {
        // None owned: the shop's booster tab, with this one offered for an advert.
        PlayAudio(AudioClipId::ButtonFailed);
        OpenShop();
    }
    // Runs after every branch and reads the pick again, so the animator shows the real outcome,
    // including a failed attempt.
    UpdateState();
}

void ButtonBooster::OpenShop() { PopupShop::ShowBoosterOffer(booster); }

void ButtonBooster::PlayAudio(AudioClipId clip) {
    // The sound service is optional, so derived buttons can call this without checking for it.
    if (_managerSound) _managerSound->PlayAudio(clip);
}
