#include "UI/Scene/GameScene/GameSceneElements/ButtonActiveBooster.h"

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void ButtonActiveBooster::OnButtonPressed() {
    if (LevelViewController::HaveStartingBooster(booster)) {
        // Its drop is under way.
        PlayAudio(AudioClipId::Button);
        return;
    }
    if (LevelViewController::AddStartingBooster(booster)) {
        PlayAudio(AudioClipId::ButtonBoosterOn);
        if (auto* service = ServiceLocator::TryGetService<LevelViewController>()) service->DropStartingBooster();
        return;
    }
    // None owned: the level waits while the player looks at the shop's boosters, with this one
    // offered in its free-booster panel.
    _shopHold = engine::Engine::Get().time().Hold("booster shop");
    PlayAudio(AudioClipId::ButtonFailed);
    engine::Log::Info("Booster {0} not owned", ToName(booster));
    engine::Ref<ButtonActiveBooster> self(this);
    PopupShop::ShowBoosterOffer(booster, [self] {
        if (ButtonActiveBooster* button = self.Get()) button->_shopHold.Release();
    });
}
