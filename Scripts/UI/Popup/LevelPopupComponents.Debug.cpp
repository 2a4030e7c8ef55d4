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
            // Something to count on the popup: the enemies on the field go first.
            level->AttackAllEnemy();
            level->AddGameMode([] { return LevelResult::Win; });
        } else if (_name == "Revive" || _name == "Lose") {
            level->AddGameMode([] { return LevelResult::Lose; });
        }
        return;
    }
    // The lose popup comes after the revive offer is declined, as a player would.
    // Its show animation plays out first.
    if (_name == "Lose" && !_declined && PopupRevive::IsShowing() && ++_reviveFrames >= kFramesBeforeOpening) {
        _declined = true;
        PopupRevive::GetInstance()->OnButtonClosePressed();
    }
}

}  // namespace levelpopups
