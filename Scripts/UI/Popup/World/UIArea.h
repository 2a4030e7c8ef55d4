#pragma once
// One region on the world map: its alien and landmark, its progress ("3/12" and a bar), and
// the states its animator plays: "first_show" (the first visit, once), "normal_hide_progress"
// (not started), "normal_show_progress" (under way), "ending" (just completed, once: the
// alien falls, the area is released with fireworks) and "ended".
//
// A completed region whose levels have run out is inert: choosing it tells the player the
// region is cleared instead of opening the start popup on a level that does not exist.
#include <cstdint>
#include <string>

#include "SubModule/DefineClasses.h"
#include "UI/CommonElements/UiFigureAnimation.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "engine/Animation/AnimationEvents.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class ManagerGenLevelData;
class ManagerSound;
class ManagerUserData;

class UIArea : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr const char* kClearedNoticeKey = "world_area_cleared";
    static constexpr float kNoticeSeconds = 3.f;

    EGameType gameType = EGameType::AlienNamMy;
    engine::Ref<engine::GameObject> progressContent;
    engine::Ref<engine::RectTransform> progressBar;
    engine::Ref<engine::UiText> progressText;
    engine::Ref<engine::Animator> animator;
    engine::Ref<UiFigureAnimation> alien;
    engine::Ref<engine::UiButton> buttonSelect;
    std::string explosionEffect = "UiExplosionBurst";
    std::string fireworkEffect = "UiFireworkBurst";

    static void Describe(engine::TypeBuilder<UIArea>& t);

    void OnBtnSelectPressed();
    void OnAlienDeath();
    void OnAreaRelease();
    void SpawnFireWork();
    void OnAnimationEvent(const std::string& name) override;

    // Bar width for a progress: the authored width times current / max, never narrower than
    // the bar is high nor wider than authored.
    static float BarWidth(float authoredWidth, float authoredHeight, int32_t current, int32_t max);
    int32_t currentLevel() const { return _currentLevel; }
    int32_t maxLevel() const { return _maxLevel; }
    // The trigger the last activation fired.
    const std::string& lastState() const { return _lastState; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void UpdateProgress();
    void Trigger(const std::string& name);
    void SpawnEffect(const std::string& templateName);

    ManagerGenLevelData* _managerGenLevelData = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    ManagerSound* _managerSound = nullptr;
    levelpopups::ButtonWiring _buttons;
    engine::Vec2 originProgressBarSize;
    int32_t _currentLevel = 0;
    int32_t _maxLevel = 0;
    std::string _lastState;
};
