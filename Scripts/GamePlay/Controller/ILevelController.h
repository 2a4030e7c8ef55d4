#pragma once
// What the battlefield's pieces (tanks, their modules, bullets, pickups) ask of the level
// controller. The level controller implements it and registers itself under this type in the
// ServiceLocator as well as under its own class, so the tank side never depends on level play;
// tests stand in for it with a small fake.
#include <cstdint>
#include <functional>

#include "GamePlay/Controller/LevelData.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

class TankController;
class Updater;

class ILevelController {
public:
    virtual ~ILevelController() = default;

    // True while the level has no result yet (neither won nor lost).
    virtual bool IsPlaying() const = 0;
    // A tank's hit points reached 0: lives, score, drops, and its removal from its side's
    // updater. Called by the tank itself before it hides.
    virtual void EntityDestroy(TankController* tankController) = 0;

    // The level's mutable state.
    virtual LevelData& Data() = 0;

    // Scene nodes the battlefield parents its objects under.
    virtual engine::GameObject* TankContainer() const = 0;
    virtual engine::GameObject* BulletContainer() const = 0;
    virtual engine::GameObject* RewardContainer() const = 0;
    // Spawn points, special allies, explosions and other effects.
    virtual engine::GameObject* OtherObjContainer() const = 0;

    // The object template of an entity (shield bubbles, particle effects, ...) from the level's
    // template table. An id without a row is an authoring fault: KeyNotFoundError.
    virtual const engine::Template& GetPrefab(GameEntityId gameEntityId) const = 0;

    // --- pickups
    // Adds `balance` to the level's collected amount of `currency`.
    virtual void AddCurrency(Items currency, int32_t balance) = 0;
    // A mission item was picked up.
    virtual void CollectItemMission(Items item) = 0;
    // Enemies stop acting for the science value Ice, in seconds.
    virtual void FreezeAllEnemy() = 0;
    virtual void AttackAllEnemy() = 0;
    // Stores the player tank's bullet level and shot limit into the profile.
    virtual void UpdateBulletData() = 0;

    // --- special units (headquarters, ambulance, support unit)
    // A progress check: NotSet while undecided, Win or Lose to end the level.
    using Progress = std::function<LevelResult()>;
    // Appends a progress check, walked every frame after the level's own checks.
    virtual void AddGameMode(Progress progress) = 0;
    // Appends an extra mission that must return Win before the level can be won.
    virtual void AddMission(Progress mission) = 0;
    // Remembers where a lost special unit is re-created when the player revives.
    virtual void AddSpawnOnRevive(GameEntityId id, engine::Vec2 position) = 0;
    // Stops the roster: nothing more spawns.
    virtual void DontSpawnMoreEnemy() = 0;
    // The enemy support unit was destroyed (its own target already counted down).
    virtual void DestroyEnemySupport() = 0;
    // The updater of the player's side: the player's tank, the headquarters, the ambulance.
    virtual Updater& AllyUpdater() = 0;
};
