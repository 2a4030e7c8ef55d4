#pragma once
// Level generation: which roster the player's current level in the current region plays, the
// mission that roster makes, the enemies to spawn and the targets to meet, and the adaptive
// difficulty (a score and a cap on enemies alive at once) that rises with wins and falls with
// defeats. Also grades enemies by how far the player has come.
//
// Lives on the persistent "Service" object. When created it registers itself unless a
// ManagerGenLevelData is registered already (a second copy in a later scene stays out of the
// registry) and reads its level table: the template field "gamePlayConfigs" names a table under
// assets/configs, and left out it is the shipped GamePlayConfigs. The registered copy takes its
// entry out when destroyed, so a look-up after that is "not available" rather than a dangling
// pointer. Main thread only.
//
// The prepared level (_enemies, _other, gameMode) changes only through Prepare, so a level
// replayed after a defeat plays the same roster again, with the adapted cap and score.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/GamePlayConfigs.h"
#include "SubModule/DefineClasses.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerUserData;

class ManagerGenLevelData : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ManagerGenLevelData>& t) {
        t.Field("gamePlayConfigs", &ManagerGenLevelData::_gamePlayConfigs);
    }

    // Prepares the current level of the current region. A region that is exhausted (no cycle,
    // every roster won) keeps the previous preparation; so does a region without an entry,
    // which is also reported as an error.
    void Prepare();
    // Prepares from one roster: splits it, derives the mode, applies the mode's additions and
    // shuffles the enemies.
    void Prepare(const std::vector<EntityBalance>& data);

    // A fresh level roster: one entry per prepared enemy, in order, with its type's cap.
    std::vector<LevelConfigEnemy> GetEnemies() const;
    // What the level must achieve: the special entries when there are any, else the enemies.
    // The lists themselves; callers must not change them.
    const std::vector<EntityBalance>& GetTargets() const;
    // The current region has no cycle and its current level is at or past the end of its
    // first part (a region without an entry has no level at all).
    bool IsOutOfLevel();
    // The profile's level in that region, and the region's number of rosters (0 without entry).
    void GetData(EGameType gameType, int32_t& currentLevel, int32_t& maxLevel);

    // After a level: the cap moves by one and the score by winDifficult or loseDifficult,
    // each held within its configured bounds.
    void UpdateDifficulty(bool win);
    // The profile's cap becomes (cap + delta) within [minTankAtSameTime, maxTankAtSameTime],
    // testing the upper bound first.
    void ChangeMaxTankSameTime(int32_t delta);
    // 0.75 at score 0 rising to 1.0 at maxDifficult; 0.75 when maxDifficult is not above 0.
    float GetDifficultPercent();
    // The first configured cap of that type; 1, with a warning, when there is none.
    int32_t GetMaxUnitSameTime(GameEntityId enemyId) const;
    // The enemy's grade (at least 1), from the levels completed since the grading began.
    int32_t GetStar(GameEntityId enemyTankId);

    // The prepared level's mission.
    EGameMode gameMode = EGameMode::DestroyEnemy;

    const GamePlayConfigs& gamePlayConfigs() const { return _gamePlayConfigs.get(); }
    // Replaces the table (tests, tools); the prepared level is left as it is.
    void SetGamePlayConfigs(GamePlayConfigs configs) {
        _gamePlayConfigs = ConfigRef<GamePlayConfigs>::Of(std::move(configs));
    }
    // Reads the table from `file`, logging every problem as an error; what is sound is kept.
    // False when there was any problem.
    bool LoadGamePlayConfigs(const std::filesystem::path& file);
    // The prepared ordinary enemies (with the mode's additions) and special entries.
    const std::vector<EntityBalance>& enemies() const { return _enemies; }
    const std::vector<EntityBalance>& other() const { return _other; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The profile service, fetched on first need: the profile may ask for a preparation
    // before this component's Start has run.
    ManagerUserData& User();
    void FixMode(EGameType gameType);

    ConfigRef<GamePlayConfigs> _gamePlayConfigs;
    std::vector<EntityBalance> _enemies;
    std::vector<EntityBalance> _other;
    ManagerUserData* _user = nullptr;
};
