/*
 * Fills the start popup on every activation and starts the level from it. Awake looks up the
 * managers; OnEnable goes to Refresh, which sets the level number, title and target rows from
 * them. Play reaches EnterLevel directly or after an interstitial, the ad button after a rewarded
 * ad; once _entering is set, both buttons ignore further taps. EnterLevel saves the booster choice
 * in SessionState before it asks for the scene change, and RestoreCarriedBoosters hands that
 * choice back later.
 */
#include "UI/Popup/Start/PopupStart.h"

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupLose/UITargetRemaining.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"

#include <fmt/format.h>
#include "Manager/SessionState.h"

void PopupStart::Describe(engine::TypeBuilder<PopupStart>& t) {
    DescribePopupBase(t);
    t.Field("gameplayConfigs", &PopupStart::gameplayConfigs)
        .Field("targetRowTemplate", &PopupStart::targetRowTemplate)
        .Field("container", &PopupStart::container)
        .Field("title", &PopupStart::title)
        .Field("textLevel", &PopupStart::textLevel)
        .Field("buttonPlay", &PopupStart::buttonPlay)
        .Field("buttonPlayByAd", &PopupStart::buttonPlayByAd)
        .Field("buttonClose", &PopupStart::buttonClose);
}

const char* PopupStart::TitleKey(EGameMode gameMode) {
    switch (gameMode) {
        case EGameMode::DestroyEnemy:
            return "Destroy enemies";
        case EGameMode::DestroyBoss:
            return "Destroy boss";
        case EGameMode::ProtectHeadQuarter:
            return "Protect headquarters";
        case EGameMode::CoverAlly:
            return "Support allies";
        case EGameMode::HuntEnemySupportUnit:
            return "Destroy support";
        case EGameMode::CollectItems:
            return "Collect items";
    }
    // There is no default case, so a compiler can warn about an enumerator left out; a value
    // without a case ends in this throw.
    throw engine::ArgumentOutOfRangeError("gameMode", static_cast<int>(gameMode));
}

void PopupStart::Awake() {
    PopupBase::Awake();
    _managerAd = ServiceLocator::GetService<ManagerAdMulti>();
    _managerGenLevelData = ServiceLocator::GetService<ManagerGenLevelData>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _buttons.Wire(buttonPlay, [this] { OnButtonPlayPressed(); });
    _buttons.Wire(buttonPlayByAd, [this] { OnButtonPlayByAdPressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

void PopupStart::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupStart::OnEnable() {
    PopupBase::OnEnable();
    Refresh();
}

void PopupStart::Refresh() {
    levelpopups::PlayAudio(AudioClipId::PopupStartShow);
    _entering = false;

    // The player sees the stored level plus one: a stored 4 shows as " 5", with the leading space.
    if (MultiLanguage* label = textLevel.Get()) label->SetExtText(fmt::format(" {0}", _managerUserData->level() + 1));

    const EGameMode mode = _managerGenLevelData->gameMode;
    for (const Description& d : gameplayConfigs->descriptions) {
        // Only the first entry for the mode counts. Its title merely decides whether the label is
        // set: the key comes from TitleKey, and an empty title leaves the label as it was.
        if (d.gameMode != mode) continue;
        if (!d.title.empty())
            if (MultiLanguage* t = title.Get()) t->SetKey(TitleKey(mode));
        break;
    }

    auto& world = engine::Engine::Get().world();
    _targetRows.clear();
    if (engine::GameObject* parent = container.Get()) {
        // Children left from the last activation go first, or the target list would grow at every
        // opening.
        for (engine::GameObject* child : parent->children()) world.Destroy(child);
        if (targetRowTemplate) {
            // The rows only read the records; the generator's list outlives the popup.
            for (const EntityBalance& target : _managerGenLevelData->GetTargets()) {
                engine::GameObject* row =
                    engine::Engine::Get().templates().Instantiate(*targetRowTemplate.target, parent);
                if (!row) continue;
                if (auto* detail = row->GetComponent<UITargetRemaining>()) {
                    detail->Initialize(const_cast<EntityBalance&>(target));
                    _targetRows.emplace_back(detail);
                }
            }
        }
    }

    // Runs at each activation, so a caller who wants the ad has to set the flag after the popup
    // has become active.
    showAdOnPlay = false;
    engine::Log::Info("Popup start enable");
}

void PopupStart::OnButtonPlayPressed() {
    if (_entering) return;
    if (showAdOnPlay) {
        // Set before the ad, since EnterLevel runs only from its callback and a second tap
        // meanwhile must not ask for another.
        _entering = true;
        _managerAd->ShowInterstitialAd([this] { EnterLevel(); }, UiName::PopupStart, "replay");
        return;
    }
    EnterLevel();
}

void PopupStart::OnButtonPlayByAdPressed() {
    if (_entering) return;
    engine::Ref<PopupStart> self(this);
    _managerAd->ShowRewardedAd(
        [self] {
            if (PopupStart* popup = self.Get()) popup->EnterLevel();
        },
        UiName::PopupStart, "start_game", true);
}

void PopupStart::RestoreCarriedBoosters() {
    for (Items booster : SessionState::Current().carriedBoosters) LevelViewController::AddStartingBooster(booster);
    // Emptied after use so that a later call does not add the same boosters again.
    SessionState::Current().carriedBoosters.clear();
}

void PopupStart::EnterLevel() {
    _entering = true;
    SessionState::Current().carriedBoosters = LevelViewController::StartingBoosters();
    if (ManagerSound* sound = managerSound()) {
        sound->StopMusicWithEffect();
        sound->PlayAudio(AudioClipId::ShootLaser);
    }
    levelpopups::ChangeScene("SceneGame");
}

void PopupStart::OnButtonClosePressed() {
    // EnterLevel does not pass through here, so pressing Play keeps the chosen boosters.
    LevelViewController::RemoveAllStartingBooster();
    PopupBase::OnButtonClosePressed();
}
