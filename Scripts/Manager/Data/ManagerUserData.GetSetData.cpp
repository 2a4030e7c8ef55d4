/*
 * Answers questions about the loaded profile and changes its once-only flags and region levels.
 * The flags are plain lists in `data` where being present means "done", and they are searched from
 * front to back. Levels are kept per region, and the region being played sits in `tmpData`.
 * Changes stay in memory until the profile is saved.
 */
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ServiceLocator.h"

#include <algorithm>
#include <limits>

namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
    // Marking something twice leaves one entry, so the stored lists do not grow with repeated
    // calls.
    if (!Contains(list, value)) list.push_back(value);
}

}  // namespace

bool ManagerUserData::IsShowedUI(UiName uiName) const { return Contains(data.showedUI, uiName); }
void ManagerUserData::ShowUI(UiName uiName) { AddOnce(data.showedUI, uiName); }

bool ManagerUserData::IsShowedContent(const std::string& content) const {
    return Contains(data.showedContent, content);
}
void ManagerUserData::ShowContent(const std::string& content) { AddOnce(data.showedContent, content); }

bool ManagerUserData::IsOfferGiftClaimed(OfferAndGift id) const { return Contains(data.offerAndGift, id); }
void ManagerUserData::ClaimOfferGift(OfferAndGift id) { AddOnce(data.offerAndGift, id); }

std::optional<TankInfo> ManagerUserData::GetTankAllyInfo(GameEntityId tankId) const {
    for (const auto& info : data.tankInfos)
        if (info.tankId == tankId) return info;
    return std::nullopt;
}

// Not const, because asking for a region without an entry adds one to the profile.
int32_t ManagerUserData::levelByGameType(EGameType gameType) { return data.GetUserDataByGameType(gameType).level; }

int32_t ManagerUserData::levelTotal() const {
    // Summed in 64 bits, so several large levels cannot overflow before the clamp.
    int64_t total = 0;
    for (const auto& entry : data.userDataByGameTypes) total += entry.level;
    return static_cast<int32_t>(
        std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void ManagerUserData::SetLevel(int32_t delta, EGameType gameType) {
    auto& entry = data.GetUserDataByGameType(gameType);
    // Level 3 with a delta of -5 ends at 0, and a rise stops at INT32_MAX.
    const int64_t next = static_cast<int64_t>(entry.level) + delta;
    entry.level = static_cast<int32_t>(std::clamp<int64_t>(next, 0, std::numeric_limits<int32_t>::max()));
}

void ManagerUserData::SetGameType(EGameType gameType) {
    // Save writes only `data`, so this choice is not stored. From here on level() and the
    // one-argument SetLevel refer to the new region.
    tmpData.gameType = gameType;
    // The region's next level is ready before any screen asks for its mission.
    if (auto* genLevelData = ServiceLocator::TryGetService<ManagerGenLevelData>()) genLevelData->Prepare();
}
