#pragma once
// One engine instance per process (tests make a fresh one per case). It owns every engine
// service and runs the frame. Game code reaches it through engine::Engine::Get().
//
// Order of one frame (Step):
//   0. input starts its frame (the shell has fed the platform's events before Step)
//   1. time advances (scaled by timeScale(), see Time.h), the clock moves with unscaled time
//      and audio (fades, the null backend's playback) with the unscaled delta; then the UI
//      lays out and takes the pointer presses that land on it (before anything else looks)
//   2. physics steps that are due: FixedUpdate of every live component, then the physics
//      step (contacts are delivered after it), then the physics hook
//   3. scheduled calls and task continuations that are due
//   4. Start (first time) and Update of every live component, in hierarchy order
//   5. tweens
//   6. LateUpdate
//   7. destruction of everything destroyed this frame
//   8. a scene load requested this frame
//   9. rendering (the world, then the UI canvases over it; skipped when the configuration
//      says the run draws nothing), then the render hook
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Random.h"
#include "engine/Platform/Clock.h"
#include "engine/Platform/Device.h"
#include "engine/Scene/World.h"
#include "engine/Time/Time.h"

struct SDL_Window;

namespace engine {

class Scheduler;
class Tweens;
class Physics;
class Audio;
class Input;
class RenderSystem;
class KeyValueStore;
class ComponentRegistry;
class TemplateLibrary;
class UiSystem;
class FontLibrary;

struct EngineConfig {
    bool headless = true;
    uint64_t seed = 1;
    // Where the key-value store lives; empty keeps it in memory only.
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    // Where what can be made again is kept between runs (the atlas pages, under "atlas/");
    // empty keeps nothing.
    std::filesystem::path cacheDir;
    std::optional<DateTime> clock;
    // Rendering: windowed runs draw into `window` (the shell owns it); headless runs draw
    // nothing, unless an off-screen picture size is set (screenshots).
    SDL_Window* window = nullptr;
    int offscreenWidth = 0;
    int offscreenHeight = 0;
    // False for a headless run that never looks at a picture or at what the null renderer
    // counts (batch simulations): the frame then skips the render walk and the UI's drawing.
    bool render = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; throws NullReferenceError when there is none.
    static Engine& Get();
    static bool Exists();

    // Runs one frame of `realDelta` seconds.
    void Step(float realDelta);
    // Runs `frames` frames of one fixed step each (the frame-rate target's period).
    void Run(int frames);

    // The application gains or loses focus: every live component hears it.
    void SetFocus(bool hasFocus);
    // The application quits: every live component hears it once.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    const EngineConfig& Config() const { return config_; }
    Time& time() { return time_; }
    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    Tweens& tweens() { return *tweens_; }
    Random& random() { return random_; }
    KeyValueStore& store() { return *store_; }
    Device& device() { return device_; }
    Clock& clock() { return clock_; }
    ComponentRegistry& components() { return *registry_; }
    TemplateLibrary& templates() { return *templates_; }
    Physics& physics() { return *physics_; }
    Audio& audio() { return *audio_; }
    Input& input() { return *input_; }
    RenderSystem& renderer() { return *renderer_; }
    // Content the engine itself reads at construction (the physics and sorting layer tables)
    // that could not be used, one line per file; the game refuses to start with any.
    const std::vector<std::string>& ContentProblems() const { return contentProblems_; }
    UiSystem& ui() { return *ui_; }
    FontLibrary& fonts() { return *fonts_; }

    // Hooks later subsystems (physics, rendering) plug into.
    std::function<void(float fixedDelta)> physicsStep;
    std::function<void()> render;

private:
    EngineConfig config_;
    Time time_;
    Random random_;
    Device device_;
    Clock clock_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<RenderSystem> renderer_;
    std::vector<std::string> contentProblems_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<UiSystem> ui_;
    // Declared after the subsystems components talk to, so objects die first.
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<World> world_;
    bool quitRequested_ = false;
    bool quitSent_ = false;
};

}  // namespace engine
