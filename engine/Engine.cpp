#include "engine/Engine.h"

#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/Template.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Time/Scheduler.h"
#include "engine/Time/Tween.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      registry_(std::make_unique<ComponentRegistry>()),
      store_(std::make_unique<KeyValueStore>()),
      scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<Tweens>()),
      world_(std::make_unique<World>()) {
    if (g_current) throw std::logic_error("Only one engine may exist at a time.");
    g_current = this;
    templates_ = std::make_unique<TemplateLibrary>(*registry_, *world_);
    if (!config_.assetsDir.empty()) templates_->SetFolder(config_.assetsDir / "templates");
    if (!config_.dataDir.empty()) store_->Open(config_.dataDir / "profile.db");
    if (config_.clock) clock_.Set(*config_.clock);
    time_.fixedDeltaTime = 0.02f;
}

Engine::~Engine() {
    // Objects go first: their destroy hooks may still use the other services.
    world_.reset();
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
    int fixedSteps = time_.BeginFrame(realDelta);
    clock_.Advance(time_.unscaledDeltaTime);
    for (int i = 0; i < fixedSteps; ++i) {
        world_->RunFixedUpdate();
        if (physicsStep) physicsStep(time_.fixedDeltaTime);
    }
    scheduler_->Tick(time_.deltaTime, time_.unscaledDeltaTime);
    world_->RunUpdate(time_.deltaTime);
    tweens_->Tick(time_.deltaTime, time_.unscaledDeltaTime);
    world_->RunLateUpdate(time_.deltaTime);
    world_->FlushDestroyed();
    world_->ProcessSceneLoad();
    if (render) render();
}

void Engine::Run(int frames) {
    float period = 1.f / static_cast<float>(device_.targetFrameRate > 0 ? device_.targetFrameRate : 60);
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(period);
}

void Engine::SetFocus(bool hasFocus) { world_->BroadcastFocus(hasFocus); }

void Engine::Quit() {
    if (quitSent_) return;
    quitSent_ = true;
    quitRequested_ = true;
    world_->BroadcastQuit();
}

}  // namespace engine
