#pragma once
// The one controller of the game scene. Everything that happens in a level passes through it:
// it takes the roster, targets and mission from the level generator, creates the map, waits
// for the map to be parsed, spawns the player and the waves, walks the progress checks every
// frame, drives the two updaters, receives every destroyed tank, drops items, keeps the score
// and the rewards, and runs the win, lose and revive flows.
//
// One class over several files, each named after its share of the work:
//   LevelViewController.cpp          creation, registration, the scene's end
//   LevelViewController.Begin.cpp    start, the map, StartGame
//   LevelViewController.Update.cpp   the per-frame walk, the physics step, pause and resume
//   LevelViewController.Config.cpp   lives, progress checks of the missions
//   LevelViewController.Module.cpp   the checks themselves, targets, special units' hooks
//   LevelViewController.Spawn.cpp    spawn points, the player, the waves, special allies
//   LevelViewController.Revive.cpp   the end of a level: win, lose, revive
//   LevelViewController.Rewards.cpp  drops, the item cache, rewards and their claims
//   LevelViewController.Static.cpp   the starting boosters chosen before the level
//   LevelViewController.Adapter.cpp  what pickups ask for: currency, freeze, bomb, bullets
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/DropItemConfigs.h"
#include "Configs/EnemyRewardConfigs.h"
#include "Configs/PrefabConfigs.h"
#include "GamePlay/Controller/ILevelController.h"
#include "GamePlay/Controller/LevelData.h"
#include "GamePlay/Elements/Map/ISpawnPositionReceiver.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Task.h"

class ItemBase;
class ManagerAdMulti;
class ManagerAnalytics;
class ManagerEvents;
class ManagerGenLevelData;
class ManagerScience;
class ManagerSound;
class ManagerUserData;
class SpawnDetech;
class TankController;
class Updater;

class LevelViewController : public engine::Component, public ILevelController, public ISpawnPositionReceiver {
public:
    using Progress = ILevelController::Progress;
    // A drop rule: true when it dropped something at the position.
    using DropItemDelegate = std::function<bool(engine::Vec2)>;

    static void Describe(engine::TypeBuilder<LevelViewController>& t);

    // ---------------------------------------------------------------- authored references
    ConfigRef<PrefabConfigs> prefabConfigs;
    ConfigRef<DropItemConfigs> dropItemConfigs;
    ConfigRef<EnemyRewardConfigs> enemyRewardConfigs;
    engine::Ref<engine::GameObject> tankContainer;
    engine::Ref<engine::GameObject> bulletContainer;
    engine::Ref<engine::GameObject> rewardContainer;
    engine::Ref<engine::GameObject> otherObjContainer;
    engine::Ref<Updater> allyUpdater;
    engine::Ref<Updater> enemyUpdater;

    // ---------------------------------------------------------------- ILevelController
    bool IsPlaying() const override { return _levelResult == LevelResult::NotSet; }
    void EntityDestroy(TankController* tankController) override;
    LevelData& Data() override { return _data; }
    const LevelData& Data() const { return _data; }
    engine::GameObject* TankContainer() const override { return tankContainer.Get(); }
    engine::GameObject* BulletContainer() const override { return bulletContainer.Get(); }
    engine::GameObject* RewardContainer() const override { return rewardContainer.Get(); }
    engine::GameObject* OtherObjContainer() const override { return otherObjContainer.Get(); }
    const engine::Template& GetPrefab(GameEntityId gameEntityId) const override;
    void AddCurrency(Items currency, int32_t balance) override;              // .Adapter
    void CollectItemMission(Items item) override;                            // .Module
    void FreezeAllEnemy() override;                                          // .Adapter
    void AttackAllEnemy() override;                                          // .Adapter
    void UpdateBulletData() override;                                        // .Adapter
    void AddGameMode(Progress progress) override;                            // .Config
    void AddMission(Progress mission) override;                              // .Config
    void AddSpawnOnRevive(GameEntityId id, engine::Vec2 position) override;  // .Revive
    void DontSpawnMoreEnemy() override;                                      // .Spawn
    void DestroyEnemySupport() override;                                     // .Module
    Updater& AllyUpdater() override { return *allyUpdater; }
    Updater& EnemyUpdater() { return *enemyUpdater; }

    // ---------------------------------------------------------------- ISpawnPositionReceiver (.Spawn)
    void AddSpawnPosition(Team team, engine::Vec2 position, bool isBigPosition) override;
    void AddSpawnPosition(GameEntityId gameEntityId, engine::Vec2 position) override;

    // ---------------------------------------------------------------- lifecycle (.cpp, .Begin, .Update)
    // While the level is initialising, queues `action` for the start; afterwards runs it at once.
    void AddActionAfterInitComplete(std::function<void()> action);
    void Pause();
    void Resume();
    LevelState levelState() const { return _levelState; }
    LevelResult levelResult() const { return _levelResult; }

    TankController* TankAlly() const { return _tankAlly.Get(); }
    void SetTankAlly(TankController* tank);
    const std::vector<engine::Ref<TankController>>& TankEnemy() const { return _tankEnemy; }

    // ---------------------------------------------------------------- spawning (.Spawn)
    bool GetSpawnPosition(Team team, bool needBigPosition, engine::Vec2& spawnPosition);
    engine::Vec2 GetForeceSpawnPosition(Team team);
    TankController* CreateTank(const engine::Template& prefab, engine::Vec2 position);
    void SpawnTankAlly();
    void SpawnSpecialAlly(GameEntityId id, engine::Vec2 position);
    void SpawnEnemy();
    void SpawnEnemy(LevelConfigEnemy& config, bool needBigPosition);
    bool GetEnemyConfig(LevelConfigEnemy*& configEnemy);
    std::vector<TankController*> GetEnemy(GameEntityId tankId) const;
    // How many enemies of that kind are out (without making a list of them).
    int32_t CountEnemy(GameEntityId tankId) const;
    void Destroy(GameEntityId id);
    int32_t GetEnemyRemaining() const;
    LevelResult CheckAndSpawnEnemy();
    LevelResult CheckAndSpawnAlly();
    const std::vector<LevelConfigEnemy>& Enemies() const { return _enemies; }

    // ---------------------------------------------------------------- missions (.Config, .Module)
    void InitializeProgress();
    LevelResult CheckLife();
    LevelResult CheckMissionComplete();
    LevelResult CleanListTankEnemy();
    LevelResult CheckAndSpawnBoss();
    LevelResult CheckTarget();
    LevelResult CheckExtMissionComplete();
    bool EnemiesDestroyed() const;

    // ---------------------------------------------------------------- end of level (.Revive)
    void ShowResult(LevelResult levelResult);
    void CheckAndShowWinResult();
    void ShowWinResult();
    void ShowLoseResult();
    void Revive();
    void Lose();

    // ---------------------------------------------------------------- drops and rewards (.Rewards)
    void DropStartingBooster();
    std::vector<engine::Vec2> GetFreePosition(int32_t amount);
    void DropItem(Items item, int32_t balance, engine::Vec2 position);
    // The drops of one destroyed enemy-side tank at its position: the boss shower for bosses,
    // otherwise the spin rule, the drop rules and the random table.
    void DropItemsForDestroyedTank(GameEntityId tankId, engine::Vec2 position);
    void CollectAllItems();
    void ClaimReward(int32_t multiplier);
    void ClaimRewardForDestroyedTank(int32_t multiplier);
    void ClaimX2Reward(int32_t multiplier);
    void AddRewardEarned(Items item, int32_t balance);
    // Every credit of the level's rewards goes through here: the amount, raised by the Gold or
    // Gem science for gold and gems, is paid to the profile and counted as earned.
    void CreditLevelReward(Items item, int32_t amount);
    // What CreditLevelReward pays for `amount` of `item`: the figure a result screen shows.
    int32_t CreditedReward(Items item, int32_t amount) const;
    ItemBalance GetTankDestroyReward(GameEntityId enemyId) const;
    void AddDestroyedTank(GameEntityId tankId);
    void InitDropData();
    // The rules tried in order when an ordinary enemy dies.
    void AddDropRuleCollectMission();
    void AddDropRuleStar();
    // True while a boss's gem shower is still dropping (the win popup waits for it).
    bool IsBossShowerRunning() const { return _bossShowersRunning > 0; }
    // True while no dropped item still lies in the scene.
    bool NoItemLying();

    // ---------------------------------------------------------------- starting boosters (.Static)
    static bool AddStartingBooster(Items booster);
    static bool RemoveStartingBooster(Items booster);
    static void RemoveAllStartingBooster();
    static bool HaveStartingBooster(Items booster);
    static const std::vector<Items>& StartingBoosters();
    static bool DroppingBooster();

protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // .Begin
    void ConfigLevelData();
    void LoadLevel();
    void LoadMap();
    void StartGame();
    // .Rewards
    engine::Task<void> DropStartingBoosterSequence();
    engine::Task<void> BossShower(engine::Vec2 position);
    bool DropRuleCollectMission(engine::Vec2 position);
    bool DropRuleStar(engine::Vec2 position);
    void DropFromRandomTable(engine::Vec2 position);
    // Stops a running booster drop and forgets what it had not delivered (the scene's end).
    void StopStartingBoosterDrop();

    // ---------------------------------------------------------------- state (declaration order as designed)
    std::map<Team, std::vector<engine::Ref<SpawnDetech>>> _spawnPosition;
    std::map<GameEntityId, engine::Vec2> _spawnSpecialPosition;
    std::vector<LevelConfigEnemy> _enemies;
    LevelState _levelState = LevelState::Initializing;
    LevelResult _levelResult = LevelResult::NotSet;
    int32_t _tankCount = 0;
    float _delayShowResult = 0.f;
    std::vector<std::function<void()>> _onInitializeComplted;
    LevelData _data;

    engine::Ref<TankController> _tankAlly;
    std::vector<engine::Ref<TankController>> _tankEnemy;
    // The roster entries a spawn chooses from; kept, since a spawn that finds no free place
    // is tried again every frame.
    std::vector<LevelConfigEnemy*> _enemyCandidates;
    std::vector<Progress> _progress;
    std::vector<Progress> _mission;
    std::vector<DropData> _dropData;
    std::vector<DropItemDelegate> _dropItemDelegates;
    std::vector<engine::Ref<ItemBase>> _cachedItems;

    ManagerSound* _managerSound = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    ManagerEvents* _managerEvents = nullptr;
    ManagerAnalytics* _managerAnalytics = nullptr;
    ManagerAdMulti* _managerAd = nullptr;
    ManagerGenLevelData* _managerGenLevelData = nullptr;
    ManagerScience* _managerScience = nullptr;

    int32_t _fixRandCollectMission = 15;
    int32_t _fixRandDropItemStar = 30;
    int32_t itemStarDropped = 0;
    std::map<GameEntityId, std::vector<engine::Vec2>> _listSpawnOnRevive;

    // ---------------------------------------------------------------- bookkeeping of our own
    // The StartGame poll (a repeating scheduled call); cancelled once the map is parsed.
    uint64_t _startGameSchedule = 0;
    // Running boss gem showers.
    int32_t _bossShowersRunning = 0;
    // The level's rewards were credited (a level end credits once, whatever races it).
    bool _rewardsClaimed = false;
    // Credits the level's end reward, what was collected and what was destroyed, once.
    void PayLevelRewards(int32_t endReward);  // .Rewards

    // Add private members your companion file needs BELOW this line, each under a comment
    // naming the file that owns it.

    // LevelViewController.Rewards.cpp / .Static.cpp / .Adapter.cpp
    // Where the running booster drop puts each booster, in chosen order.
    std::vector<engine::Vec2> _boosterPositions;
    // Bumped whenever a booster drop is called off, so a sequence still waiting sees it is stale.
    // The services the drops and rewards use, fetched on first use when the start has not yet
    // fetched them.
    ManagerUserData& RewardsProfile();
    ManagerScience& RewardsScience();
    ManagerEvents* RewardsEvents();
    // The registered map parser, or nullptr.
    class MapParse* RewardsMap() const;
    // Tests look at the drop state through this.
    friend struct LevelRewardsProbe;

    // ---------------------------------------------------------------- LevelViewController.cpp
public:
    // False while a decided level has not yet run its result flow: the level counter has
    // already moved, so leaving then (the pause popup) would keep the progress and lose the
    // rewards. The pause popup asks before it leaves.
    bool CanLeaveLevel() const { return _levelResult == LevelResult::NotSet || _levelState == LevelState::Ended; }
    // The map object of this level (a child of the controller), once created.
    engine::GameObject* Map() const { return _map.Get(); }
    // Which of `mapCount` map templates a level plays: the first ten classic levels play their
    // own map, everything later cycles through the list by the total of completed levels.
    static size_t MapIndex(EGameType gameType, int32_t levelOfType, int32_t levelTotal, size_t mapCount);

private:
    void RaiseEvent(EventId id);
    // Reports a play state to analytics when the service is there (it is not at boot yet).
    void LogPlayState(ETrackPlayState state, int32_t level);

    // ---------------------------------------------------------------- LevelViewController.Begin.cpp
    engine::Ref<engine::GameObject> _map;

    // ---------------------------------------------------------------- LevelViewController.Update.cpp
    // Zeroes the velocity of every enemy body (and the player's too when `alsoAlly`): frozen
    // or paused tanks must not glide on with the speed their body had.
    void StopTankBodies(bool alsoAlly);

    // ---------------------------------------------------------------- LevelViewController.Revive.cpp
    // The forced win popup still waits for a running boss shower, polling until it ends.
    void ShowWinResultAfterShower();
    // Each revive offer answers once: the paid revive and the time-out may race.
    uint64_t _reviveOffer = 0;
    bool _reviveOfferAnswered = true;
};
