/*
 * Pairs the stored members of each profile record with their JSON keys, one overload per record
 * type. The visitor passed in decides what a visit means: the writer adds the key to an object,
 * the reader looks the key up and assigns the member. When a member is itself a record or a list
 * of records, the visitor calls back into that type's overload, so one call on UserData walks the
 * whole profile. A member left out of its list is neither saved nor loaded.
 */
#pragma once
// The stored records' field lists, in stored order. Shared by the profile's writer, its reader and
// the sanitising step, so a key can never be written under one name and read or checked under
// another. `io(key, field)` is called once per field, in stored order.
#include <type_traits>

#include "SubModule/UserData.h"

// The record is a mutable reference because the reader assigns through it. The writer casts const
// away to share the list, so a list must not modify the record itself.
template <class Io>
void ProfileFields(Io& io, ItemBalance& r) {
    io("item", r.item);
    io("balance", r.balance);
}

template <class Io>
void ProfileFields(Io& io, GamePlayData& r) {
    io("maxTankAtSameTime", r.maxTankAtSameTime);
    io("point", r.point);
    io("difficult", r.difficult);
}

template <class Io>
void ProfileFields(Io& io, TankInfo& r) {
    io("tankId", r.tankId);
}

template <class Io>
void ProfileFields(Io& io, DurationDetail& r) {
    io("timeType", r.timeType);
    io("value", r.value);
}

template <class Io>
void ProfileFields(Io& io, GiftData& r) {
    io("id", r.id);
    io("needPremium", r.needPremium);
    io("unlockDuration", r.unlockDuration);
    io("rewards", r.rewards);
}

template <class Io>
void ProfileFields(Io& io, GiftConfigs& r) {
    io("titleKey", r.titleKey);
    io("giftName", r.giftName);
    io("resetGiftType", r.resetGiftType);
    io("resetDuration", r.resetDuration);
    io("normalRewards", r.normalRewards);
    io("premiumRewards", r.premiumRewards);
}

template <class Io>
void ProfileFields(Io& io, GiftClaimData& r) {
    io("giftName", r.giftName);
    io("claimed", r.claimed);
}

template <class Io>
void ProfileFields(Io& io, ScienceData& r) {
    io("scienceID", r.scienceID);
    io("level", r.level);
}

template <class Io>
void ProfileFields(Io& io, UserDataByGameType& r) {
    io("GameType", r.GameType);
    io("level", r.level);
}

template <class Io>
void ProfileFields(Io& io, PlayerBulletData& r) {
    io("bulletLevel", r.bulletLevel);
    // The parked values are stored too, so a profile saved between Cache and DeCache can still
    // restore them after a restart.
    io("cachedBulletLevel", r.cachedBulletLevel);
    io("bulletMaxCount", r.bulletMaxCount);
    io("cachedBulletMaxCount", r.cachedBulletMaxCount);
    io("bulletMaxCountDefault", r.bulletMaxCountDefault);
}

template <class Io>
void ProfileFields(Io& io, TowerData& r) {
    io("eTowerId", r.eTowerId);
    io("level", r.level);
    io("activeCost", r.activeCost);
    io("upgradeCost", r.upgradeCost);
    io("reward", r.reward);
    io("claimDuration", r.claimDuration);
    io("towerPositionIndex", r.towerPositionIndex);
}

template <class Io>
void ProfileFields(Io& io, EquipmentProperty& r) {
    io("property", r.property);
    io("baseStats", r.baseStats);
    io("addStatsPerLevel", r.addStatsPerLevel);
    io("level", r.level);
}

template <class Io>
void ProfileFields(Io& io, EquipmentDetail& r) {
    io("id", r.id);
    io("holeIndex", r.holeIndex);
    // Bound to the private member directly, not through SetLevel, so loading does not touch the
    // properties; their levels come from their own stored entries.
    io("_level", r._level);
    io("properties", r.properties);
}

template <class Io>
void ProfileFields(Io& io, UserData& r) {
    io("_debug", r._debug);
    io("currencyData", r.currencyData);
    io("level", r.level);
    io("levelCalculateEnemyStar", r.levelCalculateEnemyStar);
    io("session", r.session);
    io("bossIndex", r.bossIndex);
    io("virbrate", r.virbrate);
    io("useDPadController", r.useDPadController);
    io("language", r.language);
    io("tankSelecting", r.tankSelecting);
    io("tankPreviewing", r.tankPreviewing);
    io("gamePlayData", r.gamePlayData);
    io("tankInfos", r.tankInfos);
    io("offerAndGift", r.offerAndGift);
    io("showedUI", r.showedUI);
    io("showedContent", r.showedContent);
    io("showedTutorial", r.showedTutorial);
    io("giftConfigs", r.giftConfigs);
    io("giftClaimData", r.giftClaimData);
    io("scienceData", r.scienceData);
    io("userDataByGameTypes", r.userDataByGameTypes);
    io("bulletData", r.bulletData);
    io("towerData", r.towerData);
    io("cityUnlocked", r.cityUnlocked);
    // Stored so that numbering continues after a restart instead of handing out ids already used
    // in the bag.
    io("equipmentId", r.equipmentId);
    // Two levels of lists hang below this key; a bad value inside is noted with a path such as
    // bag[2].properties[0].level.
    io("bag", r.bag);
    io("sidePalette", r.sidePalette);
}

// Does nothing with a field of whatever type, so the concept below depends only on whether a field
// list exists for the record.
struct ProfileAnyField {
    template <class T>
    void operator()(const char*, T&) {}
};

// A record with a field list (as opposed to a number, a text, an enumeration or a list).
template <class T>
concept StoredRecord = std::is_class_v<T> && requires(ProfileAnyField& io, T& record) {
    // Only the call has to resolve; the list's body is not run. Strings and vectors are classes
    // too, but have no overload here and so fail this test.
    ProfileFields(io, record);
};
