// The ways the --popup aid takes to the result popups of a level (see DebugPopups.h).
#include "UI/Popup/LevelPopupComponents.h"

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupRevive.h"

namespace levelpopups {

namespace {
// The revive popup's show animation plays out before it is declined.
constexpr int kFramesBeforeDeclining = 60;
constexpr int kEnemiesToCount = 3;
constexpr int kFramesOfAttack = 60 * 20;

LevelViewController* Level() { return ServiceLocator::TryGetService<LevelViewController>(); }

// Something to count on a result popup: the enemies on the field go first. A fresh spawn wears
// a shield for a moment, so the attack goes on until a few are down (or time is up); true then.
bool AttackUntilAFewAreDown(LevelViewController& level, int& attackFrames) {
    if (level.levelState() == LevelState::Playing) level.AttackAllEnemy();
    int destroyed = 0;
    for (const auto& entry : level.Data().DestroyedTanks) destroyed += entry.second;
    return destroyed >= kEnemiesToCount || ++attackFrames >= kFramesOfAttack;
}
}  // namespace

debugpopups::FollowUp DebugLoseTheLevel() {
    if (LevelViewController* level = Level()) level->AddGameMode([] { return LevelResult::Lose; });
    return {};
}

debugpopups::FollowUp DebugWinTheLevel() {
    return [attackFrames = 0]() mutable {
        LevelViewController* level = Level();
        if (!level) return true;
        if (!AttackUntilAFewAreDown(*level, attackFrames)) return false;
        level->AddGameMode([] { return LevelResult::Win; });
        return true;
    };
}

debugpopups::FollowUp DebugLoseAndDecline() {
    // A few enemies down first, so the popup shows what a defeat still pays for them; the lose
    // popup then comes after the revive offer is declined, as a player would.
    return [attackFrames = 0, lost = false, reviveFrames = 0]() mutable {
        LevelViewController* level = Level();
        if (!level) return true;
        if (!lost) {
            if (!AttackUntilAFewAreDown(*level, attackFrames)) return false;
            DebugLoseTheLevel();
            lost = true;
        }
        if (!PopupRevive::IsShowing() || ++reviveFrames < kFramesBeforeDeclining) return false;
        PopupRevive::GetInstance()->OnButtonClosePressed();
        return true;
    };
}

}  // namespace levelpopups
