// Placeholder bodies; the drops-and-rewards work replaces this file.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"

void LevelViewController::DropStartingBooster() {}
std::vector<engine::Vec2> LevelViewController::GetFreePosition(int32_t) { return {}; }
void LevelViewController::DropItem(Items, int32_t, engine::Vec2) {}
void LevelViewController::DropItemsForDestroyedTank(GameEntityId, engine::Vec2) {}
void LevelViewController::CollectAllItems() {}
void LevelViewController::ClaimReward(int32_t) {}
void LevelViewController::ClaimRewardForDestroyedTank(int32_t) {}
void LevelViewController::ClaimX2Reward(int32_t) {}
void LevelViewController::AddRewardEarned(Items, int32_t) {}
ItemBalance LevelViewController::GetTankDestroyReward(GameEntityId) const { return {}; }
void LevelViewController::AddDestroyedTank(GameEntityId) {}
void LevelViewController::InitDropData() {}
void LevelViewController::AddDropRuleCollectMission() {}
void LevelViewController::AddDropRuleStar() {}
bool LevelViewController::NoItemLying() { return true; }
void LevelViewController::StopStartingBoosterDrop() {}
