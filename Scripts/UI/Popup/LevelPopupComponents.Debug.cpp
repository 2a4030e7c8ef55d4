// The --popup aid of the executable: one level popup brought up over a playing level.
#include "UI/Popup/LevelPopupComponents.h"

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupDifficult.h"
#include "UI/Popup/PopupPause.h"
#include "UI/Popup/PopupRevive.h"
#include "UI/Popup/Start/PopupStart.h"
#include "engine/Core/Log.h"

namespace levelpopups {

namespace {
// The doors take about half a second to open; a popup over closed doors shows nothing.
constexpr int kFramesBeforeOpening = 60;
constexpr int kEnemiesToCount = 3;
constexpr int kFramesOfAttack = 60 * 20;
}  // namespace

bool DebugPopupOpener::Known(const std::string& name) {
    return name == "Start" || name == "Pause" || name == "Revive" || name == "Win" || name == "Lose" ||
           name == "Difficult";
}

void DebugPopupOpener::Step() {
    if (!ServiceLocator::ServiceAvailable<LevelViewController>()) return;
    LevelViewController* level = ServiceLocator::GetService<LevelViewController>();
    if (!_opened) {
        if (level->levelState() != LevelState::Playing) return;
        if (++_playingFrames < kFramesBeforeOpening) return;
        _opened = true;
        engine::Log::Info("Opening popup {0} for a look", _name);
        if (_name == "Start") {
            PopupStart::GetInstance()->Show("Show");
        } else if (_name == "Pause") {
            PopupPause::OpenOverGame();
        } else if (_name == "Difficult") {
            PopupDifficult::GetInstance()->Show("Show");
        } else if (_name == "Win") {
            // The win is called below, once there is something to count on the popup.
        } else if (_name == "Revive" || _name == "Lose") {
            level->AddGameMode([] { return LevelResult::Lose; });
        }
        return;
    }
    // Something to count on the win popup: the enemies on the field go first. A fresh spawn
    // wears a shield for a moment, so the attack goes on until a few are down (or time is up).
    if (_name == "Win" && !_winCalled) {
        if (level->levelState() == LevelState::Playing) level->AttackAllEnemy();
        int destroyed = 0;
        for (const auto& entry : level->Data().DestroyedTanks) destroyed += entry.second;
        if (destroyed >= kEnemiesToCount || ++_attackFrames >= kFramesOfAttack) {
            _winCalled = true;
            level->AddGameMode([] { return LevelResult::Win; });
        }
    }
    // The lose popup comes after the revive offer is declined, as a player would.
    // Its show animation plays out first.
    if (_name == "Lose" && !_declined && PopupRevive::IsShowing() && ++_reviveFrames >= kFramesBeforeOpening) {
        _declined = true;
        PopupRevive::GetInstance()->OnButtonClosePressed();
    }
}

}  // namespace levelpopups
