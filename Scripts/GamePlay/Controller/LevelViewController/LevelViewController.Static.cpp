// Placeholder bodies; the drops-and-rewards work replaces this file.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"

std::vector<Items> LevelViewController::_boosterStarting;
bool LevelViewController::_droppingBooster = false;

bool LevelViewController::AddStartingBooster(Items) { return false; }
bool LevelViewController::RemoveStartingBooster(Items) { return false; }
void LevelViewController::RemoveAllStartingBooster() { _boosterStarting.clear(); }
bool LevelViewController::HaveStartingBooster(Items) { return false; }
