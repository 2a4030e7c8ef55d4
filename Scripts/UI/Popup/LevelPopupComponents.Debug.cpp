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
}  // namespace

debugpopups::FollowUp DebugLoseTheLevel() {
    if (LevelViewController* level = Level()) level->AddGameMode([] { return LevelResult::Lose; });
    return {};
}

debugpopups::FollowUp DebugWinTheLevel() {
    // Something to count on the win popup: the enemies on the field go first. A fresh spawn
    // wears a shield for a moment, so the attack goes on until a few are down (or time is up).
    return [attackFrames = 0]() mutable {
        LevelViewController* level = Level();
        if (!level) return true;
        if (level->levelState() == LevelState::Playing) level->AttackAllEnemy();
        int destroyed = 0;
        for (const auto& entry : level->Data().DestroyedTanks) destroyed += entry.second;
        if (destroyed < kEnemiesToCount && ++attackFrames < kFramesOfAttack) return false;
        level->AddGameMode([] { return LevelResult::Win; });
        return true;
    };
}

debugpopups::FollowUp DebugLoseAndDecline() {
    DebugLoseTheLevel();
    // The lose popup comes after the revive offer is declined, as a player would.
    return [reviveFrames = 0]() mutable {
        if (!PopupRevive::IsShowing() || ++reviveFrames < kFramesBeforeDeclining) return false;
        PopupRevive::GetInstance()->OnButtonClosePressed();
        return true;
    };
}

}  // namespace levelpopups
