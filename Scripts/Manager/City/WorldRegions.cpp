/*
 * Answers questions about the world's regions by comparing levels won with the level count, and
 * puts the world back to its beginning. GetProgress reads both numbers afresh, and completion, the
 * final region's opening and the end of the game all build on it. An instance holds references to
 * the profile and level services, so it must not outlive either.
 */
#include "Manager/City/WorldRegions.h"

#include <algorithm>
#include <limits>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"

bool WorldRegions::IsAlienRegion(EGameType gameType) {
    return std::find(kAlienRegions.begin(), kAlienRegions.end(), gameType) != kAlienRegions.end();
}

bool WorldRegions::IsRegularRegion(EGameType gameType) {
    return std::find(kRegularRegions.begin(), kRegularRegions.end(), gameType) != kRegularRegions.end();
}

// These keys are compared with texts already recorded in the profile, so a changed prefix or
// enumeration name would make content seen before count as new.
std::string WorldRegions::FirstShowContent(EGameType gameType) { return kFirstShowPrefix + ToName(gameType); }

std::string WorldRegions::AreaCompleteContent(EGameType gameType) { return kAreaCompletePrefix + ToName(gameType); }

std::vector<std::string> WorldRegions::ResetContents() {
    // Gives 19 keys: the three fixed ones and two for each of the eight regions, starting with
    // "area_complete_AlienBacMy" and "first_showAlienBacMy".
    std::vector<std::string> contents = {kWorldWarning, kWorldWarningTamGiacQuy, kEndGameTutorial};
    for (const EGameType region : kAlienRegions) {
        contents.push_back(AreaCompleteContent(region));
        contents.push_back(FirstShowContent(region));
    }
    return contents;
}

WorldRegions WorldRegions::FromServices() {
    auto* user = ServiceLocator::GetService<ManagerUserData>();
    auto* levels = ServiceLocator::GetService<ManagerGenLevelData>();
    if (!user) throw engine::NullReferenceError("WorldRegions: the profile service is empty");
    if (!levels) throw engine::NullReferenceError("WorldRegions: the level service is empty");
    return WorldRegions(*user, *levels);
}

WorldRegions::Progress WorldRegions::GetProgress(EGameType gameType) const {
    Progress progress;
    // GetData fills both numbers through its arguments. 9 levels won of 10 is not complete, while
    // 10 or 12 of 10 is.
    _levels.GetData(gameType, progress.currentLevel, progress.levelCount);
    return progress;
}

bool WorldRegions::IsComplete(EGameType gameType) const { return GetProgress(gameType).complete(); }

bool WorldRegions::CanOpenWorldMap() const { return _user.levelTotal() >= kWorldMapMinLevelTotal; }

bool WorldRegions::IsFinalRegionAvailable() const {
    // Stops at the first incomplete region, so the regions after it are not asked about and gain
    // no profile entry from this call.
    return std::all_of(kRegularRegions.begin(), kRegularRegions.end(),
                       [this](EGameType region) { return IsComplete(region); });
}

// Looks at the final region alone; whether the seven regular ones are complete is not checked
// again here.
bool WorldRegions::IsGameFinished() const { return IsComplete(kFinalRegion); }

// Asking does not record anything: the answer stays true until kEndGameTutorial is recorded as
// shown in the profile.
bool WorldRegions::ShouldShowEndGame() const { return IsGameFinished() && !_user.IsShowedContent(kEndGameTutorial); }

void WorldRegions::ResetWorld() {
    // The world map's button lowers by a large fixed step; the largest step makes "back to 0"
    // hold whatever the level (SetLevel never goes below 0).
    for (const EGameType region : kAlienRegions) _user.SetLevel(std::numeric_limits<int32_t>::min(), region);

    // Levels alone are not enough: with these keys still recorded, a region at level 0 would count
    // as already introduced and already celebrated. Contents outside this list stay recorded.
    const std::vector<std::string> forget = ResetContents();
    std::erase_if(_user.data.showedContent, [&forget](const std::string& content) {
        return std::find(forget.begin(), forget.end(), content) != forget.end();
    });
    // Throwing away a whole world's progress is not something to lose to a crash before the
    // next loss of focus.
    _user.RequestSave();
}
