/*
 * Builds the engine's services, drives them through each frame and takes them down in a fixed
 * order. One global pointer marks the live engine; it is cleared only after the world and most
 * services are gone, so destroy hooks can still call Get. Quit and RequestQuit both stop Run
 * through the same flag, but only Quit tells the world.
 */
#include "engine/Engine.h"

#include "engine/Core/Errors.h"
#include "engine/Animation/AnimationComponents.h"
#include "engine/Audio/Audio.h"
#include "engine/Core/Log.h"
#include "engine/Input/Input.h"
#include "engine/Physics/ContactLog.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsComponents.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/Template.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Tilemap/TiledMapSource.h"
#include "engine/Tilemap/Tilemap.h"
#include "engine/Time/Scheduler.h"
#include "engine/Time/Tween.h"
#include "engine/UI/Fonts.h"
#include "engine/UI/UiSystem.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

// Members are built in the order the header declares them, so config_ is filled before the
// services that read it. Get() can't return this engine until the body has set g_current, so
// service constructors must not rely on it.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      registry_(std::make_unique<ComponentRegistry>()),
      store_(std::make_unique<KeyValueStore>()),
      scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<Tweens>()),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<Audio>(config_.headless)),
      renderer_(std::make_unique<RenderSystem>(config_)),
      fonts_(std::make_unique<FontLibrary>()),
      ui_(std::make_unique<UiSystem>()),
      physics_(std::make_unique<Physics>()),
      world_(std::make_unique<World>()) {
    // Throwing here skips ~Engine, so g_current keeps pointing at the first engine.
    if (g_current) throw std::logic_error("Only one engine may exist at a time.");
    g_current = this;
    world_->engine_ = this;
    // Built here and not in the initialiser list: it needs the world, which is declared after it
    // and would still be null there.
    templates_ = std::make_unique<TemplateLibrary>(*registry_, *world_);
    // The engine's own components, so content can name them in every program alike.
    RegisterRenderComponents(*registry_);
    RegisterPhysicsComponents(*registry_);
    RegisterAnimationComponents(*registry_);
    RegisterUiComponents(*registry_);
    renderer_->SetOverlay([this](RenderBackend& backend) { ui_->Render(*world_, backend); });
    registry_->Register<Tilemap>("Tilemap");
    registry_->Register<TiledMapSource>("TiledMapSource");
    registry_->Register<ContactLog>("ContactLog");
    // A table that can't be used doesn't throw; it is noted in contentProblems_ and construction
    // goes on.
    if (!config_.assetsDir.empty()) {
        templates_->SetFolder(config_.assetsDir / "templates");
        audio_->SetFolder(config_.assetsDir / "audio");
        if (!physics_->LoadLayers(config_.assetsDir / "physics" / "layers.json"))
            contentProblems_.push_back((config_.assetsDir / "physics" / "layers.json").string() +
                                       ": the physics layer table cannot be used (see the errors above)");
        if (!renderer_->SortingLayersOk())
            contentProblems_.push_back((config_.assetsDir / "render" / "sorting_layers.json").string() +
                                       ": the sorting layer table cannot be used (see the errors above)");
    }
    if (!config_.dataDir.empty()) store_->Open(config_.dataDir / "profile.db");
    if (config_.clock) clock_.Set(*config_.clock);
    time_.fixedDeltaTime = 0.02f;
}

Engine::~Engine() {
    // Objects go first, while the world still exists: their destroy hooks may still use it
    // and the other services.
    for (Scene* s : {&world_->ActiveScene(), &world_->PersistentScene()})
        for (GameObject* root : std::vector<GameObject*>(s->roots())) world_->Destroy(root);
    world_->FlushDestroyed();
    // Reverse of the declaration order, spelled out so that g_current is cleared after these. The
    // store, templates and registry go later as plain members, when Get() already throws.
    world_.reset();
    physics_.reset();
    ui_.reset();
    fonts_.reset();
    renderer_.reset();
    audio_.reset();
    input_.reset();
    tweens_.reset();
    scheduler_.reset();
    g_current = nullptr;
}

Engine& Engine::Get() {
    if (!g_current) throw NullReferenceError("No engine is running.");
    return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

void Engine::Step(float realDelta) {
    input_->BeginFrame();
    int fixedSteps = time_.BeginFrame(realDelta);
    clock_.Advance(time_.unscaledDeltaTime);
    audio_->Update(time_.unscaledDeltaTime);
    ui_->ProcessInput(*world_, *input_);
    for (int i = 0; i < fixedSteps; ++i) {
        world_->RunFixedUpdate();
        physics_->Step(time_.fixedDeltaTime);
        if (physicsStep) physicsStep(time_.fixedDeltaTime);
    }
    scheduler_->Tick(time_.deltaTime, time_.unscaledDeltaTime);
    world_->RunUpdate(time_.deltaTime);
    // Tweens move before LateUpdate, so LateUpdate sees this frame's tweened values.
    tweens_->Tick(time_.deltaTime, time_.unscaledDeltaTime);
    world_->RunLateUpdate(time_.deltaTime);
    world_->FlushDestroyed();
    world_->ProcessSceneLoad();
    if (config_.render) renderer_->Render(*world_);
    // Unlike the renderer, this hook runs even when config_.render is false.
    if (render) render();
}

void Engine::Run(int frames) {
    // A target of 0 or less falls back to 60, a period of 1/60 s.
    float period = 1.f / static_cast<float>(device_.targetFrameRate > 0 ? device_.targetFrameRate : 60);
    // The flag is tested between frames, so a quit asked for during a frame lets that frame
    // finish.
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(period);
}

void Engine::SetFocus(bool hasFocus) { world_->BroadcastFocus(hasFocus); }

void Engine::Quit() {
    // Set before the broadcast, quitSent_ stops a component that calls Quit() from its handler
    // from starting a second one. RequestQuit() leaves it alone, so a later Quit() still
    // broadcasts.
    if (quitSent_) return;
    quitSent_ = true;
    quitRequested_ = true;
    world_->BroadcastQuit();
}

}  // namespace engine
