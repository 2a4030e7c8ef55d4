/*
 * Drives one map region from its saved level progress. Activation reads the current and maximum
 * level, picks one animator trigger from them and the once-only flags in ManagerUserData, and
 * refreshes the bar while levels remain. The animator then calls back by event name, which is how
 * the sounds, the death pose and the spawned effects are timed to the clips. Awake has to run
 * first: it fetches the managers and records the authored bar size that later widths are scaled
 * from.
 */
#include "UI/Popup/World/UIArea.h"

#include <algorithm>

#include <fmt/format.h>

#include "Manager/City/WorldRegions.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/Start/PopupStart.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"
#include "engine/Scene/Template.h"

void UIArea::Describe(engine::TypeBuilder<UIArea>& t) {
    t.Field("gameType", &UIArea::gameType)
        .Field("progressContent", &UIArea::progressContent)
        .Field("progressBar", &UIArea::progressBar)
        .Field("progressText", &UIArea::progressText)
        .Field("animator", &UIArea::animator)
        .Field("alien", &UIArea::alien)
        .Field("buttonSelect", &UIArea::buttonSelect)
        .Field("explosionEffect", &UIArea::explosionEffect)
        .Field("fireworkEffect", &UIArea::fireworkEffect);
}

void UIArea::Awake() {
    _managerGenLevelData = ServiceLocator::GetService<ManagerGenLevelData>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerSound = ServiceLocator::TryGetService<ManagerSound>();
    // Captured before UpdateProgress overwrites sizeDelta; scaling from the current width instead
    // would shrink the bar further at each activation.
    if (engine::RectTransform* bar = progressBar.Get()) originProgressBarSize = bar->sizeDelta;
    _buttons.Wire(buttonSelect, [this] { OnBtnSelectPressed(); });
}

void UIArea::OnDestroy() { _buttons.UnwireAll(); }

float UIArea::BarWidth(float authoredWidth, float authoredHeight, int32_t current, int32_t max) {
    // For a bar authored 200 by 20, progress 3/12 gives 50, while 0/12 gives 0 and is raised to
    // 20. A max of 0 skips the division and yields the full 200.
    const float width = max > 0 ? authoredWidth * static_cast<float>(current) / static_cast<float>(max) : authoredWidth;
    // The inner min keeps the lower bound from exceeding the upper one, which std::clamp requires:
    // a bar 10 wide and 20 high gets the range 10 to 10.
    return std::clamp(width, std::min(authoredHeight, authoredWidth), authoredWidth);
}

void UIArea::Trigger(const std::string& name) {
    // Recorded even when there is no animator to receive the trigger.
    _lastState = name;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void UIArea::OnEnable() {
    _managerGenLevelData->GetData(gameType, _currentLevel, _maxLevel);
    // A region with 0 of 0 levels fails this test too and is treated as complete.
    if (_currentLevel < _maxLevel) {
        if (_currentLevel > 0) {
            Trigger("normal_show_progress");
        } else {
            const std::string firstShow = WorldRegions::FirstShowContent(gameType);
            if (_managerUserData->IsShowedContent(firstShow)) {
                Trigger("normal_hide_progress");
            } else {
                Trigger("first_show");
                // The flag is set as the trigger fires, not when the clip ends, so closing the map
                // halfway does not replay the first visit.
                _managerUserData->ShowContent(firstShow);
                _managerUserData->RequestSave();
            }
        }
        UpdateProgress();
        return;
    }
    // The completed branch leaves the progress holder and bar untouched; their look is up to the
    // animator and the authored layout.
    const std::string complete = WorldRegions::AreaCompleteContent(gameType);
    if (_managerUserData->IsShowedContent(complete)) {
        Trigger("ended");
    } else {
        Trigger("ending");
        _managerUserData->ShowContent(complete);
        _managerUserData->RequestSave();
    }
}

void UIArea::UpdateProgress() {
    if (engine::GameObject* holder = progressContent.Get()) holder->SetActive(true);
    if (engine::RectTransform* bar = progressBar.Get())
        bar->sizeDelta = {BarWidth(originProgressBarSize.x, originProgressBarSize.y, _currentLevel, _maxLevel),
                          originProgressBarSize.y};
    if (engine::UiText* text = progressText.Get()) text->SetText(fmt::format("{0}/{1}", _currentLevel, _maxLevel));
}

void UIArea::OnBtnSelectPressed() {
    levelpopups::PlayAudio(AudioClipId::Button);
    // Read again at the tap, since the levels stored at activation may be out of date by now.
    _managerGenLevelData->GetData(gameType, _currentLevel, _maxLevel);
    // The choice is stored before the check below, so it stays selected even when only the cleared
    // notice appears.
    _managerUserData->SetGameType(gameType);
    // A region with no more levels would start on the roster of the last level prepared.
    if (_managerGenLevelData->IsOutOfLevel()) {
        PopupQuickNotification::GetInstance()->SetKeyAndShow(kClearedNoticeKey, kNoticeSeconds);
        return;
    }
    PopupStart::GetInstance()->Show("Show");
}

void UIArea::SpawnEffect(const std::string& templateName) {
    UiFigureAnimation* figure = alien.Get();
    engine::GameObject* at = figure ? figure->gameObject() : gameObject();
    // Parented beside the figure rather than under it, so the effect does not inherit the figure's
    // own transform or active state.
    engine::GameObject* effect = engine::Engine::Get().templates().Instantiate(templateName, at->parent());
    if (!effect) return;
    auto* from = at->GetComponent<engine::RectTransform>();
    auto* to = effect->GetComponent<engine::RectTransform>();
    // Copying the anchored position lines the effect up with the figure only if both rectangles
    // use the same anchors, as they share a parent.
    if (from && to) to->anchoredPosition = from->anchoredPosition;
}

void UIArea::OnAlienDeath() {
    // The sound service is optional here, having come from TryGetService, so a scene without one
    // still gets the effect and the death pose.
    if (_managerSound) _managerSound->PlayAudio(AudioClipId::TankExplosion);
    SpawnEffect(explosionEffect);
    if (UiFigureAnimation* figure = alien.Get()) figure->SetAnimation("Front_Death", false);
}

void UIArea::OnAreaRelease() {
    SpawnEffect(fireworkEffect);
    if (_managerSound) _managerSound->PlayAudio(AudioClipId::BattleVictory);
}

void UIArea::SpawnFireWork() { SpawnEffect(fireworkEffect); }

// These strings have to match the event names authored in the clips; an unknown name is ignored
// without a log.
void UIArea::OnAnimationEvent(const std::string& name) {
    if (name == "OnAlienDeath")
        OnAlienDeath();
    else if (name == "OnAreaRelease")
        OnAreaRelease();
    else if (name == "SpawnFireWork")
        SpawnFireWork();
}
