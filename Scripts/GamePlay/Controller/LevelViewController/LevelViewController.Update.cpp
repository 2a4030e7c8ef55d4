// The per-frame walk of the progress checks, the two updaters, the freeze, pause and resume.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"

#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "engine/Physics/Rigidbody2D.h"

namespace {
// From a win to the earliest moment the win popup may come.
constexpr float kDelayShowResult = 1.2f;

void StopBody(TankController* tank) {
    if (!tank) return;
    engine::Rigidbody2D* body = tank->data2.rigidbody2D.Get();
    if (!body) body = tank->gameObject()->GetComponent<engine::Rigidbody2D>();
    if (body) body->SetLinearVelocity(engine::Vec2::Zero());
}
}  // namespace

void LevelViewController::Update(float deltaTime) {
    if (_levelResult == LevelResult::NotSet) {
        // By index and by copy: a check may append checks (a special unit starting) while the
        // list is walked.
        for (size_t i = 0; i < _progress.size(); ++i) {
            if (_levelState != LevelState::Playing) break;
            Progress check = _progress[i];
            const LevelResult result = check ? check() : LevelResult::NotSet;
            if (result != LevelResult::NotSet) {
                _levelResult = result;
                _delayShowResult = kDelayShowResult;
                ShowResult(result);
                break;
            }
        }
    } else if (_levelResult == LevelResult::Win && _levelState == LevelState::Playing) {
        _delayShowResult -= deltaTime;
        // A boss's gem shower still dropping would otherwise lose its gems to the popup.
        if (_delayShowResult <= 0.f && NoItemLying() && !IsBossShowerRunning()) ShowWinResult();
    }

    if (_levelState != LevelState::Playing) {
        // A lost level freezes the field: nothing is advanced, and nothing may glide either.
        if (_levelState == LevelState::Pause) StopTankBodies(true);
        return;
    }
    if (Updater* ally = allyUpdater.Get()) ally->Progress(deltaTime);
    if (_data.EnemyFreeze > 0.f) {
        _data.EnemyFreeze -= deltaTime;
        StopTankBodies(false);
    } else if (Updater* enemy = enemyUpdater.Get()) {
        enemy->Progress(deltaTime);
    }
}

void LevelViewController::FixedUpdate() {
    if (_levelState != LevelState::Playing) {
        if (_levelState == LevelState::Pause) StopTankBodies(true);
        return;
    }
    if (Updater* ally = allyUpdater.Get()) ally->ProgressFixed();
    if (_data.EnemyFreeze <= 0.f) {
        if (Updater* enemy = enemyUpdater.Get()) enemy->ProgressFixed();
    } else {
        // The moves are not advanced while frozen, so the bodies would keep their last speed.
        StopTankBodies(false);
    }
}

void LevelViewController::StopTankBodies(bool alsoAlly) {
    for (const auto& ref : _tankEnemy) StopBody(ref.Get());
    if (alsoAlly) StopBody(_tankAlly.Get());
}

void LevelViewController::Pause() {
    if (_levelState == LevelState::Playing) _levelState = LevelState::Pause;
}

void LevelViewController::Resume() {
    // A lost level waits for the revive offer; only a revive brings it back.
    if (_levelState == LevelState::Pause && _levelResult != LevelResult::Lose) _levelState = LevelState::Playing;
}
