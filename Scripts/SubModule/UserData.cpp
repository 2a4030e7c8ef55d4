/*
 * Implements the profile's own state changes: parking and restoring bullet power around a revive,
 * finding or creating a region's progress, and handing out equipment ids.
 */
#include "SubModule/UserData.h"

#include <algorithm>

// Copies first, then resets. A second call before DeCache would park the fresh start's values over
// the real ones.
void PlayerBulletData::Cache() {
    cachedBulletLevel = bulletLevel;
    cachedBulletMaxCount = bulletMaxCount;
    bulletLevel = 1;
    bulletMaxCount = bulletMaxCountDefault;
}

void PlayerBulletData::DeCache() {
    bulletLevel = cachedBulletLevel;
    bulletMaxCount = cachedBulletMaxCount;
}

// Clears the parked pair as well, so a later DeCache yields 1 and 1; bulletMaxCountDefault is
// kept.
void PlayerBulletData::Default() {
    bulletMaxCount = bulletMaxCountDefault;
    cachedBulletMaxCount = 1;
    bulletLevel = 1;
    cachedBulletLevel = 1;
}

void PlayerBulletData::SetData(int32_t level, int32_t count) {
    bulletLevel = level;
    bulletMaxCount = count;
}

UserDataByGameType& UserData::GetUserDataByGameType(EGameType gameType) {
    for (auto& entry : userDataByGameTypes)
        if (entry.GameType == gameType) return entry;
    // For Classic, a level of 5 becomes 4 wins, and 0 becomes max(0, 1) - 1 = 0.
    UserDataByGameType entry;
    entry.GameType = gameType;
    // Never below 0, like every region level: a profile that lacks `level` reads it as 0.
    entry.level = gameType == EGameType::Classic ? std::max(level, 1) - 1 : 0;
    userDataByGameTypes.push_back(entry);
    return userDataByGameTypes.back();
}

void UserData::Initialize() {
    currencyData.clear();
    offerAndGift.clear();
}

int32_t UserData::uniqueEquipmentId() {
    const int32_t id = equipmentId;
    // Unsigned step: a stored INT32_MAX wraps instead of overflowing.
    equipmentId = static_cast<int32_t>(static_cast<uint32_t>(equipmentId) + 1u);
    return id;
}
