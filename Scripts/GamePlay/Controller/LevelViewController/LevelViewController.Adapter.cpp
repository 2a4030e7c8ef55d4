// Placeholder bodies; the drops-and-rewards work replaces this file.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"

void LevelViewController::AddCurrency(Items, int32_t) {}
void LevelViewController::FreezeAllEnemy() {}
void LevelViewController::AttackAllEnemy() {}
void LevelViewController::UpdateBulletData() {}
