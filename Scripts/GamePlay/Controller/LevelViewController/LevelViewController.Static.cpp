// The starting boosters: chosen in the start popup (or from the game HUD during a level) and
// delivered by the carrier when the level starts. The list is static so that a choice made in
// the menu scene survives the change into the game scene.
#include <algorithm>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"

std::vector<Items> LevelViewController::_boosterStarting;
bool LevelViewController::_droppingBooster = false;
uint32_t LevelViewController::_boosterDropRun = 0;

bool LevelViewController::AddStartingBooster(Items booster) {
    if (HaveStartingBooster(booster)) return false;
    // Each booster is paid with one unit when it lands; one the player cannot pay for is refused
    // here, and the caller offers the shop.
    if (!ServiceLocator::GetService<ManagerUserData>()->Enough(booster, 1)) return false;
    _boosterStarting.push_back(booster);
    return true;
}

bool LevelViewController::RemoveStartingBooster(Items booster) {
    auto it = std::find(_boosterStarting.begin(), _boosterStarting.end(), booster);
    if (it == _boosterStarting.end()) return false;
    _boosterStarting.erase(it);
    return true;
}

void LevelViewController::RemoveAllStartingBooster() { _boosterStarting.clear(); }

bool LevelViewController::HaveStartingBooster(Items booster) {
    return std::find(_boosterStarting.begin(), _boosterStarting.end(), booster) != _boosterStarting.end();
}
