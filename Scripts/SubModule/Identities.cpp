/*
 * Translates between the numbering of items, entities and equipment properties, and sorts entities
 * into sides and kinds. Single identities go through a switch, while runs of consecutive numbers
 * are shifted by the distance between their first members. Nothing here holds state, so calls may
 * come in any order. Failure differs by direction: an item without an entity yields NotSet,
 * whereas the other conversions throw.
 */
#include "SubModule/Identities.h"

#include "engine/Core/Errors.h"

namespace identities {

namespace {

template <NamedEnum E>
engine::ArgumentOutOfRangeError OutOfRange(const char* paramName, E value) {
    // ToName falls back to the decimal text, so even a number outside the enumeration gives a
    // readable error.
    return engine::ArgumentOutOfRangeError(paramName, ToName(value));
}

}  // namespace

GameEntityId ItemToEntity(Items id) {
    const int32_t v = ToInt(id);
    switch (id) {
        case Items::Tank1:
            return GameEntityId::TankAlly1;
        case Items::Tank2:
            return GameEntityId::TankAlly2;
        case Items::Tank3:
            return GameEntityId::TankAlly3;
        case Items::EnemySupport:
            return GameEntityId::TankEnemySupportUnit;
        case Items::TankBooster:
            return GameEntityId::TankBooster;
        case Items::CollectItem:
            return GameEntityId::CollectItem;
        case Items::Headquarters:
            return GameEntityId::Headquarters;
        case Items::Ambulance:
            return GameEntityId::Ambulance;
        default:
            break;
    }
    // Relies on both enumerations listing the run in the same order without gaps: Enemy3 is 10, so
    // 100 + 10 - 8 = 102, TankEnemy3.
    if (v >= ToInt(Items::Enemy1) && v <= ToInt(Items::Enemy6))
        return static_cast<GameEntityId>(ToInt(GameEntityId::TankEnemy1) + v - ToInt(Items::Enemy1));
    if (v >= ToInt(Items::TankEnemy1Big) && v <= ToInt(Items::TankEnemy4Big))
        return static_cast<GameEntityId>(ToInt(GameEntityId::TankEnemy1Big) + v - ToInt(Items::TankEnemy1Big));
    // Stops at Alien10, so the marker AlienEnd falls through to NotSet.
    if (v >= ToInt(Items::Alien1) && v <= ToInt(Items::Alien10))
        return static_cast<GameEntityId>(ToInt(GameEntityId::Alien1) + v - ToInt(Items::Alien1));
    return GameEntityId::NotSet;
}

// Mirrors ItemToEntity case by case and range by range; a kind added to one must be added to the
// other or the round trip breaks.
Items EntityToItem(GameEntityId gameEntityId) {
    const int32_t v = ToInt(gameEntityId);
    switch (gameEntityId) {
        case GameEntityId::TankAlly1:
            return Items::Tank1;
        case GameEntityId::TankAlly2:
            return Items::Tank2;
        case GameEntityId::TankAlly3:
            return Items::Tank3;
        case GameEntityId::TankBooster:
            return Items::TankBooster;
        case GameEntityId::TankEnemySupportUnit:
            return Items::EnemySupport;
        case GameEntityId::Headquarters:
            return Items::Headquarters;
        case GameEntityId::Ambulance:
            return Items::Ambulance;
        case GameEntityId::CollectItem:
            return Items::CollectItem;
        default:
            break;
    }
    if (v >= ToInt(GameEntityId::TankEnemy1) && v <= ToInt(GameEntityId::TankEnemy6))
        return static_cast<Items>(ToInt(Items::Enemy1) + v - ToInt(GameEntityId::TankEnemy1));
    if (v >= ToInt(GameEntityId::TankEnemy1Big) && v <= ToInt(GameEntityId::TankEnemy4Big))
        return static_cast<Items>(ToInt(Items::TankEnemy1Big) + v - ToInt(GameEntityId::TankEnemy1Big));
    if (v >= ToInt(GameEntityId::Alien1) && v <= ToInt(GameEntityId::Alien10))
        return static_cast<Items>(ToInt(Items::Alien1) + v - ToInt(GameEntityId::Alien1));
    // NotSet ends here too, so a result of ItemToEntity needs checking before it is passed back
    // in.
    throw OutOfRange("gameEntityId", gameEntityId);
}

Team GetTeam(GameEntityId gameEntityId) {
    switch (gameEntityId) {
        case GameEntityId::TankAlly1:
        case GameEntityId::TankAlly2:
        case GameEntityId::TankAlly3:
        case GameEntityId::TankBooster:
        case GameEntityId::Headquarters:
        case GameEntityId::Ambulance:
            return Team::Allies;
        default:
            // Catches everything not listed above, including map objects, effects and NotSet, so a
            // new player-side kind must be added to the cases.
            return Team::Enemies;
    }
}

bool IsBoss(GameEntityId gameEntityId) {
    const int32_t v = ToInt(gameEntityId);
    return v >= ToInt(GameEntityId::TankEnemy1Big) && v <= ToInt(GameEntityId::TankEnemy4Big);
}

bool IsEnemy(GameEntityId gameEntityId) {
    const int32_t v = ToInt(gameEntityId);
    return (v >= ToInt(GameEntityId::TankEnemy1) && v <= ToInt(GameEntityId::TankEnemy6)) ||
           (v >= ToInt(GameEntityId::Alien1) && v <= ToInt(GameEntityId::AlienEnd));
}

Items EquipmentPropertyToItem(EEquipmentProperty id) {
    const int32_t v = ToInt(id);
    // Without this check Unknown (0) would become 600, PieceEquipmentCommon, which is an item but
    // no property.
    if (v < ToInt(EEquipmentProperty::DamageIncrease) || v > ToInt(EEquipmentProperty::ReducedDamageByPercent))
        throw OutOfRange("id", id);
    // Properties and their items run in step 600 apart: HPIncrease, 4, becomes 604.
    return static_cast<Items>(v + 600);
}

EEquipmentProperty ItemToEquipmentProperty(Items id) {
    const int32_t v = ToInt(id);
    if (v < ToInt(Items::PieceEquipmentDamageIncrease) || v > ToInt(Items::PieceEquipmentReducedDamageByPercent))
        throw OutOfRange("id", id);
    return static_cast<EEquipmentProperty>(v - 600);
}

}  // namespace identities
