// The end of a level: the win flow, the defeat with its revive offer, and the revive itself.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"

#include "GamePlay/Controller/ILevelScreens.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

namespace {
// From a win: the first look for lying items, and the last wait after it.
constexpr float kWinFirstCheck = 4.f;
constexpr float kWinForcedAfterCheck = 8.f;
// From a defeat to the revive offer.
constexpr float kLoseOfferDelay = 2.f;
// How often a forced win popup looks again whether a boss shower has ended.
constexpr float kShowerPoll = 0.25f;

ILevelScreens* Screens() {
    if (!ServiceLocator::ServiceAvailable<ILevelScreens>()) return nullptr;
    return ServiceLocator::GetService<ILevelScreens>();
}
}  // namespace

void LevelViewController::ShowResult(LevelResult levelResult) {
    auto& scheduler = engine::Engine::Get().scheduler();
    if (levelResult == LevelResult::Win) {
        // The level is advanced in ShowWinResult, with its rewards: a quit or a kill before the
        // win popup must leave the profile with both or neither.
        CollectAllItems();
        scheduler.Delay(
            kWinFirstCheck, [this] { CheckAndShowWinResult(); }, gameObject());
    } else if (levelResult == LevelResult::Lose) {
        _managerUserData->data.bulletData.Cache();
        _levelState = LevelState::Pause;
        RaiseEvent(EventId::Losing);
        scheduler.Delay(
            kLoseOfferDelay, [this] { ShowLoseResult(); }, gameObject());
    }
}

void LevelViewController::CheckAndShowWinResult() {
    if (NoItemLying() && !IsBossShowerRunning()) {
        ShowWinResult();
        return;
    }
    engine::Engine::Get().scheduler().Delay(
        kWinForcedAfterCheck, [this] { ShowWinResultAfterShower(); }, gameObject());
}

void LevelViewController::ShowWinResultAfterShower() {
    if (_levelState == LevelState::Ended || _levelResult != LevelResult::Win) return;
    // Items that cannot be reached no longer hold the popup back, but a shower still dropping
    // does (its gems fly to the tank as they land), and so does a pause the player opened.
    if (_levelState == LevelState::Playing && !IsBossShowerRunning()) {
        ShowWinResult();
        return;
    }
    engine::Engine::Get().scheduler().Delay(
        kShowerPoll, [this] { ShowWinResultAfterShower(); }, gameObject());
}

void LevelViewController::ShowWinResult() {
    if (_levelState != LevelState::Playing) return;
    _levelState = LevelState::Ended;

    if (!_rewardsClaimed) {
        // Progress and rewards in one step, saved together (RequestSave below).
        _managerUserData->SetLevel(1);
        PayLevelRewards(_managerUserData->tmpData.winReward);
    }
    // The level was advanced just above.
    LogPlayState(ETrackPlayState::Win, _managerUserData->level() - 1);

    _managerAd->ShowInterstitialAd(
        [] {
            if (ILevelScreens* screens = Screens())
                screens->ShowWin();
            else
                engine::Log::Warning("No result screens: the win popup is not shown");
        },
        UiName::PopupWin, "win");

    RaiseEvent(EventId::LevelComplete);
    _managerGenLevelData->UpdateDifficulty(true);
    _managerGenLevelData->Prepare();
    // The level's end is worth keeping even if the process dies before it loses focus.
    _managerUserData->RequestSave();
}

void LevelViewController::ShowLoseResult() {
    if (_levelState != LevelState::Pause || _levelResult != LevelResult::Lose) return;
    const uint64_t offer = ++_reviveOffer;
    _reviveOfferAnswered = false;
    ILevelScreens* screens = Screens();
    if (!screens) {
        engine::Log::Warning("No result screens: the revive offer times out at once");
        _reviveOfferAnswered = true;
        Lose();
        return;
    }
    // Whichever answer comes first is the answer; the other, and any answer to an older
    // offer, does nothing. The controller may be gone by then (the scene was left).
    engine::Ref<LevelViewController> self(this);
    auto answer = [self, offer](bool revive) {
        LevelViewController* level = self.Get();
        if (!level || level->_reviveOffer != offer || level->_reviveOfferAnswered) return;
        level->_reviveOfferAnswered = true;
        if (revive)
            level->Revive();
        else
            level->Lose();
    };
    screens->ShowRevive([answer] { answer(true); }, [answer] { answer(false); });
}

void LevelViewController::Revive() {
    if (_levelState != LevelState::Pause || _levelResult != LevelResult::Lose) {
        engine::Log::Warning("Revive ignored: the level is not waiting for one");
        return;
    }
    _managerUserData->data.bulletData.DeCache();
    _data.Life += 1;
    // Only the units lost since the previous revive: the list is emptied each time.
    auto lost = std::move(_listSpawnOnRevive);
    _listSpawnOnRevive.clear();
    for (const auto& [id, positions] : lost)
        for (const engine::Vec2& position : positions) SpawnSpecialAlly(id, position);
    _levelState = LevelState::Playing;
    _levelResult = LevelResult::NotSet;
    RaiseEvent(EventId::Revive);
}

void LevelViewController::Lose() {
    if (_levelState != LevelState::Pause || _levelResult != LevelResult::Lose) return;
    _managerUserData->data.bulletData.Default();
    _levelState = LevelState::Ended;

    if (!_rewardsClaimed) PayLevelRewards(_managerUserData->tmpData.loseReward);

    _managerAd->ShowInterstitialAd(
        [] {
            if (ILevelScreens* screens = Screens())
                screens->ShowLose();
            else
                engine::Log::Warning("No result screens: the lose popup is not shown");
        },
        UiName::PopupLose, "lose");

    _managerGenLevelData->UpdateDifficulty(false);
    LogPlayState(ETrackPlayState::Lose, _managerUserData->level());
    _managerUserData->RequestSave();
}

void LevelViewController::AddSpawnOnRevive(GameEntityId id, engine::Vec2 position) {
    _listSpawnOnRevive[id].push_back(position);
}
