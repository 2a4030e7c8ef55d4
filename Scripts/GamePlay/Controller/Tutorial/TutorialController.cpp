/*
 * Decides whether a tutorial page is due and records it in the profile. ShowTutorial is a chain of
 * checks, each of which returns false and leaves the profile untouched; only after ShowPage
 * succeeds is the name stored and a save requested.
 */
#include "GamePlay/Controller/Tutorial/TutorialController.h"

#include <algorithm>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "GamePlay/Controller/Tutorial/ITutorialPages.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void TutorialController::Start() {
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    engine::Engine::Get().scheduler().Delay(
        kShowAfter, [this] { ShowTutorial(); }, gameObject());
}

bool TutorialController::ShowTutorial() {
    // ShowTutorial is public and may be called before Start has fetched the profile.
    if (!_managerUserData) _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    if (_managerUserData->tmpData.gameType != EGameType::Classic) return false;
    // The table is asked for the stored level plus one: a stored 0 looks up row 1.
    const TutorialConfigData* row = _configs->GetTutorials(_managerUserData->levelByGameType(EGameType::Classic) + 1);
    if (!row) return false;
    auto& shown = _managerUserData->data.showedTutorial;
    if (std::find(shown.begin(), shown.end(), row->tutorialName) != shown.end()) return false;
    if (!ServiceLocator::ServiceAvailable<ITutorialPages>()) return false;
    // Recorded once it is up: a page that could not come up is offered again next time.
    if (!ServiceLocator::GetService<ITutorialPages>()->ShowPage(row->tutorialName)) return false;
    shown.push_back(row->tutorialName);
    _managerUserData->RequestSave();
    return true;
}
