// Spawn points, the player's tank, the enemy waves within the roster's caps, special allies.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"

#include <fmt/format.h>

#include "GamePlay/Controller/LevelViewController/SpawnDetech.h"
#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"

namespace {
// The range is half-open: TankEnemy1Big counts as a boss, TankEnemyBigEnd does not. The test
// therefore depends on the order of the ids in the enumeration.
bool IsBoss(GameEntityId id) {
    return ToInt(id) >= ToInt(GameEntityId::TankEnemy1Big) && ToInt(id) < ToInt(GameEntityId::TankEnemyBigEnd);
}
// The pause after the field has filled up, before the next enemy comes.
constexpr float kRefillDelayMin = 1.f;
constexpr float kRefillDelayMax = 5.f;
}  // namespace

// ---------------------------------------------------------------- spawn points

void LevelViewController::AddSpawnPosition(Team team, engine::Vec2 position, bool isBigPosition) {
    // The team's entry is created here, before the template is tried, so a failed instantiation
    // leaves the team known but without a point.
    auto& points = _spawnPosition[team];
    engine::GameObject* object = engine::Engine::Get().templates().Instantiate(GetPrefab(GameEntityId::SpawnDetech),
                                                                               otherObjContainer.Get(), position);
    if (!object) return;
    object->SetPosition(position);
    SpawnDetech* point = object->GetComponent<SpawnDetech>();
    if (!point) {
        engine::Log::Error("Spawn point template '{0}' has no SpawnDetech", object->name());
        return;
    }
    point->SetLevelViewController(this);
    point->isBigPosition = isBigPosition;
    // Only a point that carries its controller and size flag is listed, so the two position
    // lookups never meet a half-prepared one.
    points.emplace_back(point);
}

// One position is kept per id; a second call with the same id replaces the first.
void LevelViewController::AddSpawnPosition(GameEntityId gameEntityId, engine::Vec2 position) {
    _spawnSpecialPosition[gameEntityId] = position;
}

// Picks a random free point, preferring the wanted size. False means that the team is unknown or
// that each of its points is busy or gone; the position is then zero and must not be used.
bool LevelViewController::GetSpawnPosition(Team team, bool needBigPosition, engine::Vec2& spawnPosition) {
    auto it = _spawnPosition.find(team);
    if (it == _spawnPosition.end()) {
        engine::Log::Error("No team {0} in the level", team);
        spawnPosition = engine::Vec2::Zero();
        return false;
    }
    std::vector<SpawnDetech*> candidates;
    for (const auto& ref : it->second)
        if (SpawnDetech* point = ref.Get(); point && !point->Busy() && point->isBigPosition == needBigPosition)
            candidates.push_back(point);
    // Size is a preference, not a condition: with no free point of the wanted size, any free one
    // will do. A big tank may so get a small point.
    if (candidates.empty())
        for (const auto& ref : it->second)
            if (SpawnDetech* point = ref.Get(); point && !point->Busy()) candidates.push_back(point);
    if (candidates.empty()) {
        spawnPosition = engine::Vec2::Zero();
        return false;
    }
    // The upper bound is exclusive: with 3 candidates the index is 0, 1 or 2. An empty list has
    // already returned above.
    const int index = engine::Engine::Get().random().Range(0, static_cast<int>(candidates.size()));
    spawnPosition = candidates[static_cast<size_t>(index)]->gameObject()->position();
    return true;
}

// Unlike GetSpawnPosition, this ignores both Busy and the point's size, so a team with a living
// point always gets one of them. The zero fallback looks the same to the caller as a real point at
// the origin.
engine::Vec2 LevelViewController::GetForeceSpawnPosition(Team team) {
    auto it = _spawnPosition.find(team);
    if (it == _spawnPosition.end()) {
        engine::Log::Error("No team {0} in the level", team);
        return engine::Vec2::Zero();
    }
    std::vector<SpawnDetech*> points;
    for (const auto& ref : it->second)
        if (SpawnDetech* point = ref.Get()) points.push_back(point);
    if (points.empty()) return engine::Vec2::Zero();
    const int index = engine::Engine::Get().random().Range(0, static_cast<int>(points.size()));
    return points[static_cast<size_t>(index)]->gameObject()->position();
}

// ---------------------------------------------------------------- the player's side

// A numbered tank from its template in the tank container; null (logged) when the template
// makes no tank.
TankController* LevelViewController::CreateTank(const engine::Template& prefab, engine::Vec2 position) {
    engine::GameObject* object = engine::Engine::Get().templates().Instantiate(prefab, tankContainer.Get(), position);
    if (!object) return nullptr;
    object->SetPosition(position);
    // Player and enemy tanks share one running number, which keeps names from the same template
    // apart.
    object->SetName(fmt::format("{0}_{1}", prefab.name(), _tankCount++));
    TankController* tank = object->GetComponent<TankController>();
    if (!tank) engine::Log::Error("Tank template '{0}' has no tank controller", prefab.name());
    return tank;
}

// Takes a forced position, so a busy point cannot hold up the player's return. If no tank can be
// made, _tankAlly stays as it was and the next CheckAndSpawnAlly tries again.
void LevelViewController::SpawnTankAlly() {
    const engine::Vec2 position = GetForeceSpawnPosition(Team::Allies);
    const engine::Template& prefab = GetPrefab(_managerUserData->data.tankSelecting);
    TankController* tank = CreateTank(prefab, position);
    if (!tank) return;
    SetTankAlly(tank);
    allyUpdater->Begin(tank);
    RaiseEvent(EventId::UpdateUI);
}

// A deactivated tank counts as missing, just like a destroyed one. The check only respawns and
// never decides the level, hence the constant NotSet.
LevelResult LevelViewController::CheckAndSpawnAlly() {
    const TankController* tank = _tankAlly.Get();
    if (!tank || !tank->gameObject()->activeSelf()) SpawnTankAlly();
    return LevelResult::NotSet;
}

void LevelViewController::SpawnSpecialAlly(GameEntityId id, engine::Vec2 position) {
    if (id != GameEntityId::Ambulance && id != GameEntityId::Headquarters)
        throw engine::ArgumentOutOfRangeError("id", ToName(id));
    const engine::Template& prefab = GetPrefab(id);
    engine::GameObject* object =
        engine::Engine::Get().templates().Instantiate(prefab, otherObjContainer.Get(), position);
    if (!object) return;
    object->SetPosition(position);
    TankController* unit = object->GetComponent<TankController>();
    if (!unit) {
        engine::Log::Error("Template '{0}' of {1} has no tank controller; it stands there inert", prefab.name(), id);
        return;
    }
    // Listed first, then started: the unit adds itself to the updater while it starts, and
    // must be listed (and so advanced) exactly once.
    allyUpdater->Add(unit);
    unit->Begin();
}

// ---------------------------------------------------------------- the enemy waves

LevelResult LevelViewController::CheckAndSpawnEnemy() {
    const int32_t max = _managerUserData->data.gamePlayData.maxTankAtSameTime;
    // The delay runs down only while there is room and the roster has enemies left; on a full
    // field it stands still.
    if (static_cast<int32_t>(_tankEnemy.size()) >= max || GetEnemyRemaining() <= 0) return LevelResult::NotSet;
    _data.delayNextSpawnEnemy -= engine::Engine::Get().time().deltaTime;
    // The delay is renewed only when the field becomes full; until then it stays below zero and
    // each call tries another spawn. With a cap of 3 and one tank left, two calls can bring two
    // tanks, and the second sets a new pause of 1 to 5 seconds. A failed spawn is likewise retried
    // on the next call.
    if (_data.delayNextSpawnEnemy < 0.f) {
        SpawnEnemy();
        if (static_cast<int32_t>(_tankEnemy.size()) == max)
            _data.delayNextSpawnEnemy = engine::Engine::Get().random().Range(kRefillDelayMin, kRefillDelayMax);
    }
    // An empty field skips the rest of the pause: from 0, the next call with a positive frame time
    // goes below zero and spawns.
    if (_tankEnemy.empty()) _data.delayNextSpawnEnemy = 0.f;
    return LevelResult::NotSet;
}

void LevelViewController::SpawnEnemy() {
    const int32_t max = _managerUserData->data.gamePlayData.maxTankAtSameTime;
    if (static_cast<int32_t>(_tankEnemy.size()) >= max) return;
    LevelConfigEnemy* config = nullptr;
    if (GetEnemyConfig(config) && config) SpawnEnemy(*config, false);
}

void LevelViewController::SpawnEnemy(LevelConfigEnemy& config, bool needBigPosition) {
    engine::Vec2 position;
    // The position comes first, so with no free point nothing is created and the roster entry
    // stays unspent.
    if (!GetSpawnPosition(Team::Enemies, needBigPosition, position)) return;
    const engine::Template& prefab = GetPrefab(config.enemyId);
    TankController* tank = CreateTank(prefab, position);
    if (!tank) return;
    // CountEnemy and GetEnemy match on this id, so it must be set for the per-entry cap to hold.
    tank->tankId = config.enemyId;
    enemyUpdater->Begin(tank);
    _tankEnemy.emplace_back(tank);
    // Booked only once the tank exists and is listed; the early returns above cost the roster
    // nothing.
    config.Spawn();
    RaiseEvent(EventId::UpdateUI);
}

// Picks a random roster entry that may still spawn and is below its own cap. Bosses are left out,
// so this can return false while GetEnemyRemaining, which counts them too, is still above zero.
bool LevelViewController::GetEnemyConfig(LevelConfigEnemy*& configEnemy) {
    configEnemy = nullptr;
    // A member buffer, refilled on each call. Its pointers lead into _enemies and hold only as
    // long as that list is not resized.
    std::vector<LevelConfigEnemy*>& entries = _enemyCandidates;
    entries.clear();
    for (LevelConfigEnemy& entry : _enemies)
        if (!IsBoss(entry.enemyId)) entries.push_back(&entry);
    auto& random = engine::Engine::Get().random();
    // Shuffles from the back: with 3 entries, one of 0 to 2 swaps with index 2, then one of 0 to 1
    // with index 1. Taking the first fitting entry afterwards gives each fitting one the same
    // chance.
    for (size_t n = entries.size(); n >= 2; --n) {
        const size_t k = static_cast<size_t>(random.Range(0, static_cast<int>(n)));
        std::swap(entries[k], entries[n - 1]);
    }
    // An entry with a cap of 2 and two of its tanks on the field is passed over, and the next in
    // shuffled order is tried.
    for (LevelConfigEnemy* entry : entries)
        if (entry->CanSpawn() && CountEnemy(entry->enemyId) < entry->maxTankAtSameTime) {
            configEnemy = entry;
            return true;
        }
    return false;
}

int32_t LevelViewController::CountEnemy(GameEntityId tankId) const {
    int32_t n = 0;
    // References whose tank is gone are skipped here, whereas the overall cap goes by the plain
    // size of the list.
    for (const auto& ref : _tankEnemy)
        if (TankController* tank = ref.Get(); tank && tank->tankId == tankId) ++n;
    return n;
}

std::vector<TankController*> LevelViewController::GetEnemy(GameEntityId tankId) const {
    std::vector<TankController*> out;
    for (const auto& ref : _tankEnemy)
        if (TankController* tank = ref.Get(); tank && tank->tankId == tankId) out.push_back(tank);
    return out;
}

// Books a loss on the first roster entry with this id; an id outside the roster changes nothing.
// EntityDestroy calls it for enemy tanks.
void LevelViewController::Destroy(GameEntityId id) {
    for (LevelConfigEnemy& entry : _enemies)
        if (entry.enemyId == id) {
            entry.Destroy();
            return;
        }
}

int32_t LevelViewController::GetEnemyRemaining() const {
    int32_t remaining = 0;
    for (const LevelConfigEnemy& entry : _enemies) remaining += entry.AmountRemaining();
    return remaining;
}

void LevelViewController::DontSpawnMoreEnemy() {
    for (LevelConfigEnemy& entry : _enemies) entry.DontSpawnMoreEnemy();
}
