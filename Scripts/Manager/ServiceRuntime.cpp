/*
 * Boots the game once: Awake keeps a single tagged object across scene loads and starts the
 * services, then Update checks their status each frame until it is Done, applies the device
 * settings and loads the first scene. `_ready` is true only between Awake and that hand-over.
 */
#include "Manager/ServiceRuntime.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void ServiceRuntime::Awake() {
    auto& world = engine::Engine::Get().world();
    for (engine::GameObject* existing : world.FindObjectsWithTag("Service")) {
        // The search can return this very object, so it is skipped; a different one means this
        // copy must go.
        if (existing == gameObject()) continue;
        engine::Log::Info("Service runtime existed.");
        world.Destroy(gameObject());
        return;
    }
    gameObject()->SetTag("Service");
    world.DontDestroyOnLoad(gameObject());
    // Boot failures end in the task; the game then stays in the boot scene.
    ServiceLocator::Initialize(gameObject()).Then([](const engine::Task<void>&) {});
    _ready = true;
}

void ServiceRuntime::Update(float) {
    if (!_ready || ServiceLocator::GetInitializeStatus() != InitializeStatus::Done) return;
    // Cleared before the load, because this object outlives the scene and would otherwise launch
    // again next frame.
    _ready = false;
    ConfigGameMode();
    LetStartTheGame();
}

void ServiceRuntime::ConfigGameMode() {
    auto& device = engine::Engine::Get().device();
    device.SetSleepTimeout(-1);
    device.targetFrameRate = 60;
}

void ServiceRuntime::LetStartTheGame() {
    auto* userData = ServiceLocator::GetService<ManagerUserData>();
    userData->SetGameType(EGameType::Classic);
    const std::string next = !_firstScene.empty()          ? _firstScene
                             : userData->data.session == 1 ? "SceneGame"
                                                           : "SceneMenu";
    engine::Engine::Get().world().LoadScene(next);
}
