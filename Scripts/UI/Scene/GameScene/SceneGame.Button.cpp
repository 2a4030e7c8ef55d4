// The HUD's buttons: pause, and the debug controls that jump between levels.
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupPause.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/Scene/GameScene/SceneGame.h"
#include "UI/SceneTransition.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace {

void ChangeScene(const std::string& sceneName) {
    if (ServiceLocator::ServiceAvailable<CanvasPopup>())
        SceneTransition::LoadScene(sceneName);
    else
        engine::Engine::Get().world().LoadScene(sceneName);
}

}  // namespace

void SceneGame::WireButtons() {
    auto wire = [this](const engine::Ref<engine::UiButton>& ref, std::function<void()> fn) {
        if (engine::UiButton* b = ref.Get()) _wired.emplace_back(ref, b->OnClick().AddListener(std::move(fn)));
    };
    wire(buttonPause, [this] { OnBtnPausePressed(); });
    wire(buttonTestLevelUp, [this] { OnBtnTestLevelPressed(1); });
    wire(buttonTestLevelDown, [this] { OnBtnTestLevelPressed(-1); });
}

// With the popup canvas in the scene the pause popup takes over: time stops, and its buttons
// resume, go home or replay through the doors. A scene without popups (bare test scenes)
// pauses on the button itself, and a second press resumes.
void SceneGame::OnBtnPausePressed() {
    PlayAudio(static_cast<int>(AudioClipId::Button));
    if (ServiceLocator::ServiceAvailable<CanvasPopup>()) {
        if (PopupPause::IsShowing()) return;
        PopupPause::GetInstance()->Show([] {}, [] { ChangeScene("SceneMenu"); }, [] { ChangeScene("SceneGame"); });
        return;
    }
    if (_paused) {
        ResumeFromPause();
        return;
    }
    _pauseHold = engine::Engine::Get().time().Hold("pause button");
    _paused = true;
    if (engine::GameObject* banner = pausedBanner.Get()) banner->SetActive(true);
    engine::Log::Info("Game paused");
}

void SceneGame::ResumeFromPause() {
    _pauseHold.Release();
    _paused = false;
    if (engine::GameObject* banner = pausedBanner.Get()) banner->SetActive(false);
}

void SceneGame::OnBtnTestLevelPressed(int32_t delta) {
    if (_managerUserData->level() + delta <= 0) return;
    _managerUserData->SetLevel(delta);
    auto* generator = ServiceLocator::GetService<ManagerGenLevelData>();
    generator->UpdateDifficulty(delta > 0);
    generator->Prepare();
    ChangeScene("SceneGame");
}
