/*
 * Runs the HUD from creation to teardown. Awake fetches the services, subscribes to the events and
 * wires the buttons; Start covers the scene and leaves OnLevelReady with the level controller,
 * which fills the HUD, builds the target rows and opens the doors once loading is done. From then
 * on UpdateUI events redraw the HUD at once, while UpdateScore events queue count-ups that Update
 * advances frame by frame. Both read the level through Level(), which can still be null.
 */
#include "UI/Scene/GameScene/SceneGame.h"

#include <cmath>

#include <fmt/format.h>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupLose/UITargetRemaining.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/SceneTransition.h"
#include "engine/Engine.h"

void SceneGame::Describe(engine::TypeBuilder<SceneGame>& t) {
    t.Field("textScore", &SceneGame::textScore)
        .Field("textLevel", &SceneGame::textLevel)
        .Field("targetRemainingTemplate", &SceneGame::targetRemainingTemplate)
        .Field("targetContainer", &SceneGame::targetContainer)
        .Field("dpadController", &SceneGame::dpadController)
        .Field("joystickController", &SceneGame::joystickController)
        .Field("lifes", &SceneGame::lifes)
        .Field("buttonPause", &SceneGame::buttonPause)
        .Field("buttonTestLevelUp", &SceneGame::buttonTestLevelUp)
        .Field("buttonTestLevelDown", &SceneGame::buttonTestLevelDown)
        .Field("testControls", &SceneGame::testControls)
        .Field("pausedBanner", &SceneGame::pausedBanner);
}

void SceneGame::Awake() {
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerSound = ServiceLocator::GetService<ManagerSound>();
    // Analytics registers itself only once its object exists; the HUD does not report anything
    // that cannot wait for it.
    _managerAnalytics = ServiceLocator::TryGetService<ManagerAnalytics>();
    // A miss here is not final: Level() repeats the lookup whenever the reference is empty.
    if (ServiceLocator::ServiceAvailable<LevelViewController>())
        _levelViewController = ServiceLocator::GetService<LevelViewController>();

    // The listeners are registered under this game object, which lets OnDestroy drop them with a
    // single RemoveListener call.
    _managerEvents->AddListener(gameObject(), EventId::UpdateUI, EventAction::Bind(this, &SceneGame::UpdateUI));
    _managerEvents->AddListener(gameObject(), EventId::UpdateScore, EventAction::Bind(this, &SceneGame::UpdateScore));
    _managerEvents->AddListener(gameObject(), EventId::ChangeController,
                                EventAction::Bind(this, &SceneGame::ShowController));

    ShowController();
    // Counts creations of the scene, not seconds: one Awake adds one.
    ++_managerUserData->tmpData.playTime;

    if (engine::GameObject* test = testControls.Get()) test->SetActive(_managerUserData->data._debug);
    if (engine::GameObject* banner = pausedBanner.Get()) banner->SetActive(false);
    WireButtons();
}

void SceneGame::Start() {
    // A scene without a popup canvas (a test scene, a tool) simply has no doors.
    if (ServiceLocator::ServiceAvailable<CanvasPopup>()) SceneTransition::CoverScene();
    if (LevelViewController* level = Level()) {
        // Loading may finish after this component is gone, so the action holds a Ref and checks it
        // instead of capturing this.
        engine::Ref<SceneGame> self = this;
        level->AddActionAfterInitComplete([self] {
            if (SceneGame* scene = self.Get()) scene->OnLevelReady();
        });
    } else {
        UpdateUI();
    }
}

void SceneGame::OnDestroy() {
    if (_managerEvents) _managerEvents->RemoveListener(gameObject());
    // The click handlers capture this, so they must not outlive the component. A button may
    // already have been destroyed, hence the check on its Ref.
    for (auto& [button, id] : _wired)
        if (engine::UiButton* b = button.Get()) b->OnClick().RemoveListener(id);
    _wired.clear();
}

LevelViewController* SceneGame::Level() {
    if (!_levelViewController && ServiceLocator::ServiceAvailable<LevelViewController>())
        _levelViewController = ServiceLocator::GetService<LevelViewController>();
    return _levelViewController.Get();
}

void SceneGame::PlayAudio(int clip) {
    if (_managerSound) _managerSound->PlayAudio(static_cast<AudioClipId>(clip));
}

void SceneGame::OnLevelReady() {
    PlayAudio(static_cast<int>(AudioClipId::StartGame));
    // The HUD and the target rows are filled before the doors open, so the player does not see
    // them half built.
    UpdateUI();
    InitTargets();
    if (ServiceLocator::ServiceAvailable<CanvasPopup>()) SceneTransition::OpenDoors();
}

void SceneGame::UpdateUI() {
    LevelViewController* level = Level();
    if (!level) return;
    const LevelData& data = level->Data();
    // Writes the score without touching _cachedScore; if a count-up is running, the next Update
    // overwrites this text.
    if (engine::UiText* score = textScore.Get()) score->SetText(fmt::format("{0}", data.Score));
    // The label shows the stored level plus one: a level() of 4 reads 5.
    if (MultiLanguage* label = textLevel.Get()) label->SetExtText(fmt::format(" {0}", _managerUserData->level() + 1));
    if (engine::RectTransform* row = lifes.Get()) {
        int32_t i = 1;
        for (engine::GameObject* icon : row->gameObject()->children()) {
            // Icons are counted from 1 in child order. With Life 2 and three icons, the first two
            // show and the third hides; a Life above the number of icons shows them all.
            const bool show = data.Life >= i;
            if (icon->activeSelf() != show) icon->SetActive(show);
            ++i;
        }
    }
}

void SceneGame::UpdateScore() {
    LevelViewController* level = Level();
    if (!level) return;
    // The start value changes only when a count-up finishes, so quick events share it. With 100
    // cached and the score going to 150 and then 180 within half a second, the entries are 100 to
    // 150 and 100 to 180.
    _countUps.push_back({_cachedScore, level->Data().Score, 0.f});
}

void SceneGame::Update(float deltaTime) {
    if (_countUps.empty()) return;
    engine::UiText* score = textScore.Get();
    // Each count-up runs its own clock; the one started last writes last, as two tweens on one
    // text would.
    for (auto it = _countUps.begin(); it != _countUps.end();) {
        it->elapsed += deltaTime;
        if (it->elapsed >= kScoreCountUpSeconds) {
            if (score) score->SetText(fmt::format("{0}", it->to));
            // Takes the level's current score, not this entry's target, which may be out of date:
            // in a 100 to 150 count-up finishing after the score reached 180, the cache becomes
            // 180.
            if (LevelViewController* level = Level()) _cachedScore = level->Data().Score;
            // erase returns the following entry, so the iterator is advanced only in the other
            // branch.
            it = _countUps.erase(it);
        } else {
            // k stays below 1 here because finished entries took the branch above. From 100 to 150
            // with 0.25 s elapsed, k is 0.5 and the text reads 125.
            const float k = it->elapsed / kScoreCountUpSeconds;
            const auto shown =
                static_cast<int32_t>(static_cast<float>(it->from) + static_cast<float>(it->to - it->from) * k);
            if (score) score->SetText(fmt::format("{0}", shown));
            ++it;
        }
    }
}
