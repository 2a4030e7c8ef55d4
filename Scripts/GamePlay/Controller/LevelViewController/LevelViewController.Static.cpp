// The starting boosters: chosen in the start popup (or from the game HUD during a level) and
// delivered by the carrier when the level starts. The list is static so that a choice made in
// the menu scene survives the change into the game scene.
#include <algorithm>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "Manager/SessionState.h"

bool LevelViewController::AddStartingBooster(Items booster) {
    if (HaveStartingBooster(booster)) return false;
    // Each booster is paid with one unit when it lands; one the player cannot pay for is refused
    // here, and the caller offers the shop.
    if (!ServiceLocator::GetService<ManagerUserData>()->Enough(booster, 1)) return false;
    SessionState::Current().boosterStarting.push_back(booster);
    return true;
}

bool LevelViewController::RemoveStartingBooster(Items booster) {
    auto it = std::find(SessionState::Current().boosterStarting.begin(), SessionState::Current().boosterStarting.end(),
                        booster);
    if (it == SessionState::Current().boosterStarting.end()) return false;
    SessionState::Current().boosterStarting.erase(it);
    return true;
}

void LevelViewController::RemoveAllStartingBooster() { SessionState::Current().boosterStarting.clear(); }

bool LevelViewController::HaveStartingBooster(Items booster) {
    return std::find(SessionState::Current().boosterStarting.begin(), SessionState::Current().boosterStarting.end(),
                     booster) != SessionState::Current().boosterStarting.end();
}

const std::vector<Items>& LevelViewController::StartingBoosters() { return SessionState::Current().boosterStarting; }
bool LevelViewController::DroppingBooster() { return SessionState::Current().droppingBooster; }
