/*
 * Turns the science levels stored in the profile into values, prices and reward bonuses by way of
 * the config table. GetStats and GetCost both find the row first and then read the level through
 * GetScienceData. Upgrade builds on GetCost, and the bullet limit and reward bonus build on
 * GetStats. The profile service is fetched once by Profile and its pointer kept.
 */
#include "Manager/Science/ManagerScience.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"

namespace {
// Below this many gems the badge stays off, whatever the prices.
constexpr int32_t kBadgeMinimumBlueGem = 20;
}  // namespace

void ManagerScience::Awake() {
    if (!ServiceLocator::ServiceAvailable<ManagerScience>()) ServiceLocator::AddService<ManagerScience>(this);
}

void ManagerScience::Start() {
    // Called for its effect: the profile service is fetched now, and a missing one throws here
    // rather than at some later use.
    Profile();
    // A table without a Bullet row must not stop the game from starting: the profile keeps
    // its limit and the content check names the missing row.
    if (!GetScienceConfig(EScienceID::Bullet)) {
        engine::Log::Error("Science table '{}' has no row for Bullet; the bullet limit is left as it is.",
                           config.name());
        return;
    }
    UpdateBulletMaxCount();
}

void ManagerScience::OnDestroy() {
    // Only the registered instance leaves, so a stale pointer never stays in the registry.
    ServiceLocator::RemoveService<ManagerScience>(this);
}

ManagerUserData& ManagerScience::Profile() {
    if (!_managerUserData) _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    // GetService throws by itself when nothing is registered; this catches a service registered as
    // null.
    if (!_managerUserData) throw engine::NullReferenceError("ManagerScience: the profile service is empty");
    return *_managerUserData;
}

const ScienceConfig& ManagerScience::RowOf(EScienceID scienceID) const {
    if (const ScienceConfig* row = GetScienceConfig(scienceID)) return *row;
    throw engine::KeyNotFoundError(fmt::format("Science table '{0}' has no row for {1}", config.name(), scienceID));
}

ScienceData& ManagerScience::GetScienceData(EScienceID scienceID) {
    auto& list = Profile().data.scienceData;
    for (auto& entry : list)
        if (entry.scienceID == scienceID) return entry;
    // Queries such as GetCost and Upgradeable come through here too, so merely reading a level can
    // add an entry to the profile.
    ScienceData entry;
    entry.scienceID = scienceID;
    list.push_back(entry);
    return list.back();
}

const ScienceConfig* ManagerScience::GetScienceConfig(EScienceID scienceID) const { return config->Find(scienceID); }

float ManagerScience::GetStats(EScienceID scienceID) {
    // The row is looked up first, so a science without one throws before an entry for it is added
    // to the profile.
    const ScienceConfig& row = RowOf(scienceID);
    const float value = row.GetValue(GetScienceData(scienceID).level);
    engine::Log::Info("Stats {0}: {1}", scienceID, value);
    return value;
}

ItemBalance ManagerScience::GetCost(EScienceID scienceID) {
    const ScienceConfig& row = RowOf(scienceID);
    return row.GetCost(GetScienceData(scienceID).level);
}

bool ManagerScience::Upgrade(EScienceID scienceID) {
    const ItemBalance cost = GetCost(scienceID);
    // The price goes in as a negative change: a cost of 30 is passed as -30. Payment comes before
    // the level changes, so a refusal leaves the level alone.
    if (!Profile().SetBalance(cost.item, -cost.balance)) return false;
    GetScienceData(scienceID).level += 1;
    // Must follow the level change, since the limit is computed from the current level. The save
    // is requested last, when both are up to date.
    if (scienceID == EScienceID::Bullet) UpdateBulletMaxCount();
    Profile().RequestSave();
    return true;
}

int32_t ManagerScience::RewardWithScienceBonus(Items item, int32_t amount) {
    EScienceID science = EScienceID::NotSet;
    if (item == Items::Gold) science = EScienceID::Gold;
    if (item == Items::BlueGem || item == Items::RedGem) science = EScienceID::Gem;
    // The row test keeps GetStats below from throwing for a science the table lacks.
    if (science == EScienceID::NotSet || amount <= 0 || !GetScienceConfig(science)) return amount;
    const int64_t percent = PercentOf(GetStats(science));
    if (percent <= 0) return amount;
    // Worked in 64 bits because the product can exceed int32_t; the result is then capped at
    // INT32_MAX. An amount of 30 at 25 percent gives 30 + 750 / 100 = 37.
    const int64_t raised = static_cast<int64_t>(amount) + static_cast<int64_t>(amount) * percent / 100;
    return static_cast<int32_t>(std::min<int64_t>(raised, INT32_MAX));
}

bool ManagerScience::Upgradeable() {
    const int32_t gems = Profile().GetBalance(Items::BlueGem);
    // Comes before the loop, so with 19 gems even a price of 10 gives false.
    if (gems < kBadgeMinimumBlueGem) return false;
    for (const auto& row : config->data)
        if (row.GetCost(GetScienceData(row.scienceID).level).balance <= gems) return true;
    return false;
}

void ManagerScience::UpdateBulletMaxCount() {
    const auto count = static_cast<int32_t>(GetStats(EScienceID::Bullet));
    auto& bullets = Profile().data.bulletData;
    bullets.bulletMaxCountDefault = count;
    // With a count of 12, a bulletMaxCount of 10 becomes 12 while one of 15 stays.
    if (bullets.bulletMaxCount < count) bullets.bulletMaxCount = count;
}
