// Drops, the item cache and the level's rewards: the starting-booster delivery, what a
// destroyed enemy leaves behind (the spin every hundredth kill, the pity-counter rules, the
// weighted table, the boss's gem shower), and the claims that turn the level's gains into
// profile balances.
#include <algorithm>
#include <utility>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Elements/Item/ItemBase.h"
#include "GamePlay/Elements/Map/MapParse.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerPool.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "Manager/SessionState.h"

namespace {

// The carrier appears this far right of the map's right edge, out of sight.
constexpr float kCarrierStartOffset = 3.f;
// From the start of a booster drop: the carrier is sent after 1 s and the first booster lands
// 2.5 s after that, when the carrier passes over the tank.
constexpr float kBoosterDropLead = 1.f;
constexpr float kBoosterCarrierFlight = 2.5f;
// Drop positions are drawn at most this many cells from the tank, towards the map's middle.
constexpr int32_t kBoosterSpread = 4;
constexpr int kBoosterDraws = 50;

// One spin every this many kills since the game was opened.
constexpr int32_t kKillsPerSpin = 100;
// Pity counters: the chance is (counter + 1) %, raised after every miss.
constexpr int32_t kCollectMissionReset = 15;
constexpr int32_t kCollectMissionStep = 5;
constexpr int32_t kStarReset = 15;
constexpr int32_t kStarStep = 15;
// Stars per level: a beginner gets more help.
constexpr int32_t kStarLimitBeginner = 3;
constexpr int32_t kStarLimit = 1;
constexpr int32_t kBeginnerLevels = 10;

// The boss's gem shower.
constexpr float kShowerLead = 1.f;
constexpr int32_t kShowerMin = 10;
constexpr int32_t kShowerMaxExclusive = 15;
constexpr float kShowerSpread = 1.f;
constexpr float kShowerInterval = 0.25f;

// Items sent to the tank leave one after another, this far apart.
constexpr float kCollectInterval = 0.1f;

bool HasNoHome(EGameMode mode) {
    return mode == EGameMode::DestroyEnemy || mode == EGameMode::DestroyBoss ||
           mode == EGameMode::HuntEnemySupportUnit || mode == EGameMode::CollectItems;
}

}  // namespace

// ---------------------------------------------------------------------------------- services

ManagerUserData& LevelViewController::RewardsProfile() {
    if (!_managerUserData) _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    return *_managerUserData;
}

ManagerScience& LevelViewController::RewardsScience() {
    if (!_managerScience) _managerScience = ServiceLocator::GetService<ManagerScience>();
    return *_managerScience;
}

ManagerEvents* LevelViewController::RewardsEvents() {
    if (!_managerEvents) _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    return _managerEvents;
}

MapParse* LevelViewController::RewardsMap() const {
    if (!ServiceLocator::ServiceAvailable<MapParse>()) return nullptr;
    return ServiceLocator::GetService<MapParse>();
}

// ---------------------------------------------------------------------------------- boosters

void LevelViewController::DropStartingBooster() { DropStartingBoosterSequence(); }

engine::Task<void> LevelViewController::DropStartingBoosterSequence() {
    if (SessionState::Current().boosterStarting.empty() || SessionState::Current().droppingBooster) {
        co_await engine::NextFrame();
        co_return;
    }
    SessionState::Current().droppingBooster = true;
    const uint32_t run = ++SessionState::Current().boosterDropRun;
    // Every wait is bound to the controller's object: when the scene ends the sequence is
    // dropped, and StopStartingBoosterDrop clears what it leaves behind.
    engine::GameObject* owner = gameObject();
    co_await engine::Delay(kBoosterDropLead, owner);
    if (run != SessionState::Current().boosterDropRun) co_return;

    _boosterPositions = GetFreePosition(static_cast<int32_t>(SessionState::Current().boosterStarting.size()));
    if (MapParse* map = RewardsMap(); map && !_boosterPositions.empty()) {
        const engine::Cell topRight = map->GetAnchorPoint(EAnchorPoint::TopRight);
        float highest = _boosterPositions.front().y;
        for (const engine::Vec2& p : _boosterPositions) highest = std::max(highest, p.y);
        const engine::Vec2 at{map->CellToWorldPoint(topRight).x + kCarrierStartOffset, highest};
        // The carrier flies across and removes itself; it carries nothing the drop depends on.
        engine::Engine::Get().templates().Instantiate(prefabConfigs->GetPrefab(GameEntityId::TankBooster),
                                                      tankContainer.Get(), at);
    }

    co_await engine::Delay(kBoosterCarrierFlight, owner);
    if (run != SessionState::Current().boosterDropRun) co_return;

    for (size_t i = 0; i < SessionState::Current().boosterStarting.size(); ++i) {
        const Items booster = SessionState::Current().boosterStarting[i];
        // A booster the HUD added while the carrier was already on its way has no place
        // chosen for it: it gets a fresh one near the tank.
        if (i >= _boosterPositions.size()) {
            const std::vector<engine::Vec2> more = GetFreePosition(1);
            _boosterPositions.push_back(more.empty() ? engine::Vec2::Zero() : more.front());
        }
        DropItem(booster, 1, _boosterPositions[i]);
        RewardsProfile().SetBalance(booster, -1);
        if (ManagerEvents* events = RewardsEvents()) events->DispatcherListener(EventId::UpdateCurrency);
        co_await engine::Delay(0.1f * static_cast<float>(i + 1), owner);
        if (run != SessionState::Current().boosterDropRun) co_return;
    }

    SessionState::Current().boosterStarting.clear();
    _boosterPositions.clear();
    SessionState::Current().droppingBooster = false;
}

void LevelViewController::StopStartingBoosterDrop() {
    // Leaving the level mid-drop must not leave the static mark set (no booster would ever drop
    // again) nor carry the undelivered boosters into the next level: they were not paid for, so
    // the player still owns them and can choose them again. With no drop running the list is
    // the choice made in a start popup for the level about to load, and stays.
    ++SessionState::Current().boosterDropRun;
    if (SessionState::Current().droppingBooster) SessionState::Current().boosterStarting.clear();
    SessionState::Current().droppingBooster = false;
    _boosterPositions.clear();
}

std::vector<engine::Vec2> LevelViewController::GetFreePosition(int32_t amount) {
    std::vector<engine::Vec2> result;
    TankController* tank = _tankAlly.Get();
    MapParse* map = RewardsMap();
    const engine::Vec2 tankPosition = tank ? tank->gameObject()->position() : engine::Vec2::Zero();
    if (tank && map) {
        const engine::Cell c = map->WorldPointToCell(tankPosition);
        const engine::Cell b = map->GetAnchorPoint(EAnchorPoint::BottomLeft);
        const engine::Cell t = map->GetAnchorPoint(EAnchorPoint::TopRight);
        const int32_t dirX = c.x <= b.x + t.x ? 1 : -1;
        const int32_t dirY = c.y <= b.y + t.y ? 1 : -1;
        auto& random = engine::Engine::Get().random();
        std::vector<engine::Cell> taken;
        for (int draw = 0; draw < kBoosterDraws; ++draw) {
            const int32_t dx = random.Range(0, kBoosterSpread + 1);
            const int32_t dy = random.Range(0, kBoosterSpread + 1);
            const engine::Cell cell{c.x + dx * dirX, c.y + dy * dirY, c.z};
            const bool seen = std::any_of(taken.begin(), taken.end(),
                                          [&](const engine::Cell& o) { return o.x == cell.x && o.y == cell.y; });
            if (seen || !map->IsCellInside(cell) || !map->IsEmptyCell(cell)) continue;
            taken.push_back(cell);
            result.push_back(map->CellToWorldPoint(cell));
        }
    }
    while (static_cast<int32_t>(result.size()) < amount) result.push_back(tankPosition);
    return result;
}

// ---------------------------------------------------------------------------------- drops

void LevelViewController::DropItem(Items item, int32_t balance, engine::Vec2 position) {
    std::erase_if(_cachedItems, [](const engine::Ref<ItemBase>& ref) {
        ItemBase* cached = ref.Get();
        return !cached || !cached->gameObject()->activeSelf();
    });
    if (balance <= 0) return;
    const engine::Template& prefab = prefabConfigs->GetPrefab(item);
    auto* pool = ServiceLocator::GetService<ManagerPool>();
    TankController* tank = _tankAlly.Get();
    // After a win the lying items have already been sent to the tank; anything dropping now (a
    // boss's shower) would be left behind, so it follows them at once.
    const bool collectAtOnce = _levelResult == LevelResult::Win && tank;
    for (int32_t i = 0; i < balance; ++i) {
        engine::GameObject* object = pool->Spawn(prefab, position, 0.f);
        if (!object) {
            engine::Log::Error("Could not create the pickup {0}", item);
            return;
        }
        object->SetParent(rewardContainer.Get());
        object->SetPosition(position);
        ItemBase* itemBase = object->GetComponent<ItemBase>();
        if (!itemBase) continue;
        const bool cached = std::any_of(_cachedItems.begin(), _cachedItems.end(),
                                        [itemBase](const engine::Ref<ItemBase>& ref) { return ref.Get() == itemBase; });
        if (!cached) _cachedItems.emplace_back(itemBase);
        if (collectAtOnce) itemBase->MoveToCharacter(tank->gameObject(), kCollectInterval);
    }
}

void LevelViewController::DropItemsForDestroyedTank(GameEntityId tankId, engine::Vec2 position) {
    if (ServiceUtils::IsBoss(tankId)) {
        DropItem(Items::BlueGem, 1, position);
        BossShower(position);
        return;
    }
    auto& kills = RewardsProfile().tmpData.countEnemyDestroyed;
    kills += 1;
    if (kills >= kKillsPerSpin) {
        kills = 0;
        DropItem(Items::SpinEquipment, 1, position);
        return;
    }
    // A copy: a rule may not change the list, but nothing guarantees a dropped item will not.
    const std::vector<DropItemDelegate> rules = _dropItemDelegates;
    for (const DropItemDelegate& rule : rules)
        if (rule && rule(position)) return;
    DropFromRandomTable(position);
}

engine::Task<void> LevelViewController::BossShower(engine::Vec2 position) {
    // Counted from the first moment, so the win popup waits for the whole shower.
    ++_bossShowersRunning;
    engine::GameObject* owner = gameObject();
    co_await engine::Delay(kShowerLead, owner);
    auto& random = engine::Engine::Get().random();
    const int32_t n = random.Range(kShowerMin, kShowerMaxExclusive);
    for (int32_t i = 0; i < n; ++i) {
        const float dx = random.Range(-kShowerSpread, kShowerSpread);
        const float dy = random.Range(-kShowerSpread, kShowerSpread);
        DropItem(Items::BlueGem, 1, {position.x + dx, position.y + dy});
        co_await engine::Delay(kShowerInterval, owner);
    }
    DropItem(Items::SpinEquipment, 1, position);
    --_bossShowersRunning;
}

void LevelViewController::AddDropRuleCollectMission() {
    // The mission item goes before every other rule.
    _dropItemDelegates.insert(_dropItemDelegates.begin(),
                              [this](engine::Vec2 position) { return DropRuleCollectMission(position); });
}

void LevelViewController::AddDropRuleStar() {
    _dropItemDelegates.push_back([this](engine::Vec2 position) { return DropRuleStar(position); });
}

bool LevelViewController::DropRuleCollectMission(engine::Vec2 position) {
    if (CheckTarget() != LevelResult::NotSet) return false;
    // One mission item at a time: one still lying, or one taken since the last drop.
    for (const auto& ref : _cachedItems) {
        const ItemBase* cached = ref.Get();
        if (cached && cached->item == Items::CollectItem) return false;
    }
    const int32_t r = engine::Engine::Get().random().Range(0, 100);
    if (_fixRandCollectMission < r) {
        _fixRandCollectMission += kCollectMissionStep;
        return false;
    }
    _fixRandCollectMission = kCollectMissionReset;
    DropItem(Items::CollectItem, 1, position);
    return true;
}

bool LevelViewController::DropRuleStar(engine::Vec2 position) {
    const int32_t limit = RewardsProfile().levelTotal() < kBeginnerLevels ? kStarLimitBeginner : kStarLimit;
    if (itemStarDropped >= limit) return false;
    const int32_t r = engine::Engine::Get().random().Range(0, 100);
    if (_fixRandDropItemStar < r) {
        _fixRandDropItemStar += kStarStep;
        return false;
    }
    itemStarDropped += 1;
    _fixRandDropItemStar = kStarReset;
    DropItem(Items::ItemStar, 1, position);
    return true;
}

void LevelViewController::DropFromRandomTable(engine::Vec2 position) {
    const float r = engine::Engine::Get().random().Range(0.f, 100.f);
    float sum = 0.f;
    for (const DropData& row : _dropData) {
        sum += row.percent;
        if (r <= sum) {
            DropItem(row.item, row.balance, position);
            return;
        }
    }
}

void LevelViewController::InitDropData() {
    _dropData = dropItemConfigs->data;
    if (HasNoHome(_data.GameMode))
        std::erase_if(_dropData, [](const DropData& row) {
            return row.item == Items::ItemShieldHome || row.item == Items::ItemHealthHome;
        });
}

void LevelViewController::CollectAllItems() {
    TankController* tank = _tankAlly.Get();
    if (!tank) return;
    float delay = kCollectInterval;
    for (const auto& ref : _cachedItems) {
        ItemBase* item = ref.Get();
        // One already taken waits in the pool; sending it would only move a hidden object.
        if (!item || !item->gameObject()->activeInHierarchy()) continue;
        item->MoveToCharacter(tank->gameObject(), delay);
        delay += kCollectInterval;
    }
}

bool LevelViewController::NoItemLying() {
    return std::none_of(_cachedItems.begin(), _cachedItems.end(), [](const engine::Ref<ItemBase>& ref) {
        const ItemBase* item = ref.Get();
        return item && item->gameObject()->activeInHierarchy();
    });
}

// ---------------------------------------------------------------------------------- rewards

void LevelViewController::AddDestroyedTank(GameEntityId tankId) {
    _data.DestroyedTanks[ServiceUtils::EntityToItem(tankId)] += 1;
    // Only a target still open counts down: a roster with the same type twice must fill the
    // second once the first is met, and a met target must never go below zero.
    for (EntityBalance& target : _data.Targets) {
        if (target.gameEntity == tankId && target.balance > 0) {
            target.balance -= 1;
            break;
        }
    }
}

ItemBalance LevelViewController::GetTankDestroyReward(GameEntityId enemyId) const {
    return enemyRewardConfigs->GetReward(enemyId);
}

void LevelViewController::AddRewardEarned(Items item, int32_t balance) { _data.EarnedItems[item] += balance; }

int32_t LevelViewController::CreditedReward(Items item, int32_t amount) const {
    // Without a science service (bare test scenes) a level pays its plain rewards.
    ManagerScience* science = ServiceLocator::TryGetService<ManagerScience>();
    return science ? science->RewardWithScienceBonus(item, amount) : amount;
}

void LevelViewController::CreditLevelReward(Items item, int32_t amount) {
    const int32_t credited = CreditedReward(item, amount);
    RewardsProfile().SetBalance(item, credited);
    AddRewardEarned(item, credited);
}

void LevelViewController::ClaimReward(int32_t multiplier) {
    // A copy: crediting must not be disturbed by anything the profile change sets off.
    const std::map<Items, int32_t> collected = _data.CollectedItems;
    for (const auto& [item, count] : collected) CreditLevelReward(item, multiplier * count);
}

void LevelViewController::ClaimRewardForDestroyedTank(int32_t multiplier) {
    const std::map<Items, int32_t> destroyed = _data.DestroyedTanks;
    for (const auto& [itemForm, count] : destroyed) {
        const ItemBalance reward = GetTankDestroyReward(ServiceUtils::ItemToEntity(itemForm));
        CreditLevelReward(reward.item, count * multiplier * reward.balance);
    }
}

void LevelViewController::PayLevelRewards(int32_t endReward) {
    if (_rewardsClaimed) return;
    AddCurrency(Items::Gold, endReward);
    ClaimReward(1);
    ClaimRewardForDestroyedTank(1);
    _rewardsClaimed = true;
}

void LevelViewController::ClaimX2Reward(int32_t multiplier) {
    // The result popup shows only what the bonus added.
    _data.EarnedItems.clear();
    ClaimReward(multiplier);
    ClaimRewardForDestroyedTank(multiplier);
}
