#pragma once
// The identities of the game's kinds: which entity an item stands for, which side an entity
// fights on, which kinds count as enemies or bosses, and the equipment properties' item
// forms. They depend only on the definitions, so the tables can use them as well as play.
#include "SubModule/DefineClasses.h"

namespace identities {

// Items that stand for an entity map to it; every other item gives NotSet.
GameEntityId ItemToEntity(Items id);
// The exact inverse of ItemToEntity; an entity without an item form raises
// ArgumentOutOfRangeError naming "gameEntityId".
Items EntityToItem(GameEntityId gameEntityId);
// Allies: the player's tanks, the booster tank, the headquarters and the ambulance.
Team GetTeam(GameEntityId gameEntityId);
bool IsBoss(GameEntityId gameEntityId);
// Ordinary enemies and aliens; neither the support unit nor the bosses count.
bool IsEnemy(GameEntityId gameEntityId);
// 1-8 <-> 601-608; anything else raises ArgumentOutOfRangeError naming "id".
Items EquipmentPropertyToItem(EEquipmentProperty id);
EEquipmentProperty ItemToEquipmentProperty(Items id);

}  // namespace identities
