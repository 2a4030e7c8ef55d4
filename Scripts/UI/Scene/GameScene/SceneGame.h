#pragma once
// The game scene's screen: the HUD over the battlefield. It shows the score (counting up when
// it grows), the level, the lives left, a row per target still to destroy, the steering
// control the player chose, the booster buttons and the pause button; it keeps the doors shut
// until the level has loaded.
//
// One class over three files:
//   SceneGame.cpp         creation, start-up, the HUD refresh and the score count-up
//   SceneGame.Button.cpp  the pause and test buttons
//   SceneGame.Config.cpp  which steering control is shown, the target rows
#include <cstdint>
#include <vector>

#include "Manager/Language/MultiLanguage.h"
#include "engine/Time/Time.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiText.h"

class LevelViewController;
class ManagerAnalytics;
class ManagerEvents;
class ManagerSound;
class ManagerUserData;
class UITargetRemaining;

class SceneGame : public engine::Component {
public:
    static constexpr float kScoreCountUpSeconds = 0.5f;

    engine::Ref<engine::UiText> textScore;
    engine::Ref<MultiLanguage> textLevel;
    engine::TemplateRef targetRemainingTemplate;
    engine::Ref<engine::GameObject> targetContainer;
    engine::Ref<engine::GameObject> dpadController;
    engine::Ref<engine::GameObject> joystickController;
    engine::Ref<engine::RectTransform> lifes;
    // The layout's buttons, wired to the handlers when the scene is created.
    engine::Ref<engine::UiButton> buttonPause;
    engine::Ref<engine::UiButton> buttonTestLevelUp;
    engine::Ref<engine::UiButton> buttonTestLevelDown;
    // Shown only in debug mode.
    engine::Ref<engine::GameObject> testControls;
    // Shown while the game is paused without a pause popup.
    engine::Ref<engine::GameObject> pausedBanner;

    static void Describe(engine::TypeBuilder<SceneGame>& t);

    // The HUD refresh (every UpdateUI): score, level label, life icons.
    void UpdateUI();
    // Counts the score text up from the last counted score to the level's score.
    void UpdateScore();
    // Shows the control the profile chose and hides the other.
    void ShowController();
    // One row per target record of the level, under targetContainer.
    void InitTargets();

    void OnBtnPausePressed();
    void OnBtnTestLevelPressed(int32_t delta);

    int32_t cachedScore() const { return _cachedScore; }
    size_t runningCountUps() const { return _countUps.size(); }
    bool paused() const { return _paused; }
    const std::vector<engine::Ref<UITargetRemaining>>& targetRows() const { return _targetRows; }

protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    struct CountUp {
        int32_t from = 0;
        int32_t to = 0;
        float elapsed = 0.f;
    };

    // The start-up action, run once the level has loaded.
    void OnLevelReady();
    LevelViewController* Level();
    void PlayAudio(int clip);
    void WireButtons();
    void ResumeFromPause();

    engine::Ref<LevelViewController> _levelViewController;
    ManagerEvents* _managerEvents = nullptr;
    ManagerAnalytics* _managerAnalytics = nullptr;
    ManagerSound* _managerSound = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    int32_t _cachedScore = 0;

    std::vector<CountUp> _countUps;
    std::vector<engine::Ref<UITargetRemaining>> _targetRows;
    std::vector<std::pair<engine::Ref<engine::UiButton>, uint64_t>> _wired;
    bool _paused = false;
    engine::TimeHold _pauseHold;
};
