#include "SubModule/UserData.h"

#include <algorithm>
#include <limits>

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
    UserDataByGameType entry;
    entry.GameType = gameType;
    // Wide arithmetic: a stored `level` of INT32_MIN must not wrap.
    entry.level = gameType == EGameType::Classic
                      ? static_cast<int32_t>(std::max<int64_t>(std::numeric_limits<int32_t>::min(),
                                                               static_cast<int64_t>(level) - 1))
                      : 0;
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
