#include "UI/Scene/GameScene/GameSceneElements/ButtonActiveBooster.h"

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

void ButtonActiveBooster::OnButtonPressed() {
    if (LevelViewController::HaveStartingBooster(booster)) {
        // Its drop is under way.
        PlayAudio(AudioClipId::Button);
        return;
    }
    if (LevelViewController::AddStartingBooster(booster)) {
        PlayAudio(AudioClipId::ButtonBoosterOn);
        if (ServiceLocator::ServiceAvailable<LevelViewController>())
            ServiceLocator::GetService<LevelViewController>()->DropStartingBooster();
        return;
    }
    // None owned. The shop's booster tab is where it would be bought; until the game has a
    // shop the press only says no, and the game keeps running.
    PlayAudio(AudioClipId::ButtonFailed);
    engine::Log::Info("Booster {0} not owned", ToName(booster));
}
