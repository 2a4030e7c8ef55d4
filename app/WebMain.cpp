// ironbrick in a browser. The page (web/shell.html) mounts the save folder on the browser's
// lasting storage before main runs; from then on the browser's frame callback drives the
// frames. Everything that only a browser has lives here: the canvas that follows the page,
// the page's safe area, the tab being hidden, the copy of the saves to IndexedDB, and the
// hooks the browser test reads.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "Game/GameComponents.h"
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Controller/PlayerController/DpadController.h"
#include "GamePlay/Controller/PlayerController/FireUIController.h"
#include "GamePlay/Elements/Tank/Module/TankFireBase.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/AdMulti/INoticePresenter.h"
#include "Manager/InAppReviewController/ReviewController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupPause.h"
#include "UI/Scene/GameScene/SceneGame.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Platform/PlatformEvents.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/UI/RectTransform.h"

namespace {

// Where the page mounts the lasting folder, and where the packed content sits.
constexpr const char* kDataDir = "/data";
constexpr const char* kAssetsDir = "/assets";
// Frame times kept for the page hook: about two seconds at 60 frames per second.
constexpr size_t kFrameSamples = 120;

struct WebGame {
    std::unique_ptr<engine::Engine> engine;
    SDL_Window* window = nullptr;
    double lastFrame = 0;
    engine::SafeAreaInsets safeArea;
    bool storageNoticeShown = false;
    bool hidden = false;
    // For the page hook: the player's shots since the page opened, and the cost of recent frames.
    long long frames = 0;
    long long playerShots = 0;
    size_t shotsInFlight = 0;
    const TankController* shooter = nullptr;
    std::array<float, kFrameSamples> frameMs{};
    std::string state;
};

// The shell's one game; main returns while it plays on, so it cannot live on main's stack.
WebGame* game = nullptr;

// The page's safe area in canvas pixels: CSS env(safe-area-inset-*), measured by the page.
engine::SafeAreaInsets PageSafeArea() {
    auto inset = [](int i) { return EM_ASM_INT({ return Module.ironbrickInset ? Module.ironbrickInset($0) : 0; }, i); };
    return {inset(0), inset(1), inset(2), inset(3)};
}

void FollowPage(WebGame& g) {
    engine::Device& device = g.engine->device();
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(g.window, &w, &h);
    if (w > 0 && h > 0 && (w != device.screenWidth || h != device.screenHeight)) device.SetScreenSize(w, h);
    engine::SafeAreaInsets insets = PageSafeArea();
    if (!(insets == g.safeArea)) {
        g.safeArea = insets;
        device.SetSafeAreaInsets(insets);
    }
}

// A refused storage (private browsing) is the player's to know: the game plays on, and every
// save is lost with the tab. Told once, as soon as the game can show a notice.
void ShowStorageNotice(WebGame& g) {
    if (g.storageNoticeShown || !EM_ASM_INT({ return Module.ironbrickStorageRefused ? 1 : 0; })) return;
    if (!ServiceLocator::ServiceAvailable<ManagerUserData>()) return;
    if (!ServiceLocator::GetService<ManagerUserData>()->tmpData.ready) return;
    if (!ServiceLocator::ServiceAvailable<INoticePresenter>()) return;
    // Not the save-failed notice: that one promises a retry at every save, and a browser that
    // refuses storage refuses it for the whole visit.
    INoticePresenter* presenter = ServiceLocator::GetService<INoticePresenter>();
    if (presenter && presenter->CanShow()) {
        presenter->ShowConfirm("web_storage_refused", "ok");
        g.storageNoticeShown = true;
        engine::Log::Warning("Browser storage refused: this session's progress is not kept");
    }
}

void CountPlayerShots(WebGame& g) {
    auto* level = g.engine->world().FindObjectOfType<LevelViewController>();
    TankController* tank = level ? level->TankAlly() : nullptr;
    auto* gun = tank ? tank->gameObject()->GetComponentInChildren<TankFireBase>() : nullptr;
    size_t inFlight = gun ? gun->ShotsInFlight() : 0;
    if (tank != g.shooter) g.shotsInFlight = 0;
    if (inFlight > g.shotsInFlight) g.playerShots += static_cast<long long>(inFlight - g.shotsInFlight);
    g.shooter = tank;
    g.shotsInFlight = inFlight;
}

// An error that escapes a frame ends the game with its message on the page, never a frozen
// canvas.
void StopGame(const char* what) {
    engine::Log::Error("The game stopped: {}", what);
    emscripten_cancel_main_loop();
    EM_ASM(
        {
            if (Module.onAbort) Module.onAbort(UTF8ToString($0));
        },
        what);
}

void RunFrame();

void Frame() {
    try {
        RunFrame();
    } catch (const std::exception& e) {
        StopGame(e.what());
    } catch (...) {
        StopGame("an error of unknown kind");
    }
}

void RunFrame() {
    WebGame& g = *game;
    // Started at 60 per second (see main); from the first frame on, the browser's own frame
    // callback paces it: in step with the display, and none while the tab is hidden.
    if (g.frames == 0) emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    engine::PumpPlatformEvents(*g.engine);
    FollowPage(g);
    double now = emscripten_get_now();
    // A hidden tab gets no frames; coming back must not replay the time it was away.
    float delta = static_cast<float>(std::clamp((now - g.lastFrame) / 1000.0, 0.0, 0.1));
    g.lastFrame = now;
    g.engine->Step(delta);
    CountPlayerShots(g);
    ShowStorageNotice(g);
    g.frameMs[static_cast<size_t>(g.frames) % kFrameSamples] = static_cast<float>(emscripten_get_now() - now);
    ++g.frames;
    if (g.frames == 1)
        EM_ASM({
            if (Module.ironbrickFirstFrame) Module.ironbrickFirstFrame();
        });
}

// A level left running in a hidden tab waits behind the pause popup, as the pause button
// leaves it: the player comes back to a stopped game, not to a lost one.
void PauseLevel(engine::Engine& engine) {
    auto* level = engine.world().FindObjectOfType<LevelViewController>();
    auto* scene = engine.world().FindObjectOfType<SceneGame>();
    if (!level || !scene || level->levelState() != LevelState::Playing) return;
    if (PopupPause::IsShowing() || engine.time().timeScale() == 0.f) return;
    scene->OnBtnPausePressed();
}

// The tab going away is the phone sending the game to the background: pause and save, then
// make sure the save reaches lasting storage before the page may be thrown away.
void RouteFocus(bool hasFocus) {
    if (!game || !game->engine) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(game->window);
    e.window.event = hasFocus ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    if (!hasFocus) PauseLevel(*game->engine);
    engine::RouteEvent(*game->engine, e);
    if (!hasFocus)
        EM_ASM({
            if (Module.ironbrickSync) Module.ironbrickSync();
        });
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    bool hidden = e->hidden != 0;
    if (!game || hidden == game->hidden) return EM_FALSE;
    game->hidden = hidden;
    RouteFocus(!hidden);
    return EM_FALSE;
}

// Where a control is on the screen, in canvas pixels, as "[x,y,w,h]", or "null" while hidden.
std::string ScreenRect(const engine::Component* control) {
    auto* rect = control && control->gameObject()->activeInHierarchy()
                     ? control->gameObject()->GetComponent<engine::RectTransform>()
                     : nullptr;
    if (!rect) return "null";
    engine::Rect r = rect->GetScreenRect();
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.1f,%.1f,%.1f,%.1f]", r.x, r.y, r.width, r.height);
    return buf;
}

}  // namespace

extern "C" {

// Page hooks (called from the page and the browser test).
EMSCRIPTEN_KEEPALIVE void ironbrick_page_hidden() {
    if (game && !game->hidden) {
        game->hidden = true;
        RouteFocus(false);
    }
}

// Wins the level being played through the level's own progress checks, so the real reward,
// level counter and save run: what --debug-win does on the desktop, for the browser test.
EMSCRIPTEN_KEEPALIVE int ironbrick_debug_win_level() {
    if (!game || !game->engine) return 0;
    auto* level = game->engine->world().FindObjectOfType<LevelViewController>();
    if (!level || level->levelState() != LevelState::Playing) return 0;
    level->AddGameMode([] { return LevelResult::Win; });
    engine::Log::Info("Level won from the page hook");
    return 1;
}

// What the game is doing, as one JSON text.
EMSCRIPTEN_KEEPALIVE const char* ironbrick_state() {
    if (!game || !game->engine) return "{}";
    WebGame& g = *game;
    engine::World& world = g.engine->world();
    auto* level = world.FindObjectOfType<LevelViewController>();
    TankController* tank = level ? level->TankAlly() : nullptr;
    int profileLevel = -1;
    if (ServiceLocator::ServiceAvailable<ManagerUserData>()) {
        auto* profile = ServiceLocator::GetService<ManagerUserData>();
        if (profile->tmpData.ready) profileLevel = profile->level();
    }
    size_t n = std::min<size_t>(static_cast<size_t>(g.frames), kFrameSamples);
    std::array<float, kFrameSamples> recent = g.frameMs;
    std::sort(recent.begin(), recent.begin() + static_cast<long>(n));
    // Median and 95th percentile: a scene load's one long frame would swamp a mean.
    float median = n ? recent[n / 2] : 0.f;
    float p95 = n ? recent[std::min(n - 1, n * 95 / 100)] : 0.f;
    const engine::Device& device = g.engine->device();
    char tankAt[64] = "null";
    if (tank) {
        engine::Vec2 p = tank->gameObject()->position();
        std::snprintf(tankAt, sizeof tankAt, "[%.3f,%.3f]", p.x, p.y);
    }
    const std::string dpad = ScreenRect(world.FindObjectOfType<DpadController>());
    const std::string fire = ScreenRect(world.FindObjectOfType<FireUIController>());
    const std::string resume =
        ScreenRect(PopupPause::IsShowing() ? PopupPause::GetInstance()->buttonContinue.Get() : nullptr);
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\":%lld,\"scene\":\"%s\",\"levelState\":%d,\"level\":%d,\"playing\":%s,"
                  "\"tank\":%s,\"shots\":%lld,\"frameMs\":{\"median\":%.3f,\"p95\":%.3f},"
                  "\"screen\":[%d,%d],\"safeArea\":[%d,%d,%d,%d],\"unsaved\":%s,\"paused\":%s,\"dpad\":%s,\"fire\":%s,"
                  "\"continue\":%s}",
                  g.frames, world.ActiveScene().name().c_str(), level ? static_cast<int>(level->levelState()) : -1,
                  profileLevel, level && level->levelState() == LevelState::Playing ? "true" : "false", tankAt,
                  g.playerShots, median, p95, device.screenWidth, device.screenHeight, g.safeArea.left, g.safeArea.top,
                  g.safeArea.right, g.safeArea.bottom, g.engine->store().HasUnsavedChanges() ? "true" : "false",
                  g.engine->time().timeScale() == 0.f ? "true" : "false", dpad.c_str(), fire.c_str(), resume.c_str());
    g.state = buf;
    return g.state.c_str();
}

}  // extern "C"

int main() {
    // Finger events are the game's pointers; the browser's mouse is one more pointer, and
    // neither is copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "ironbrick: cannot start the video system: %s\n", SDL_GetError());
        return 1;
    }
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    game = new WebGame();
    // Resizable: SDL then keeps the canvas at the page's size (times the pixel ratio).
    game->window = SDL_CreateWindow("Ironbrick", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    std::max(1, static_cast<int>(cssW)), std::max(1, static_cast<int>(cssH)),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!game->window) {
        std::fprintf(stderr, "ironbrick: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }

    engine::EngineConfig config;
    config.headless = false;
    config.seed = static_cast<uint64_t>(EM_ASM_DOUBLE({ return Module.ironbrickSeed || 1; }));
    config.dataDir = kDataDir;
    config.assetsDir = kAssetsDir;
    config.window = game->window;
    game->engine = std::make_unique<engine::Engine>(config);
    engine::Engine& engine = *game->engine;
    engine.device().DetectSystemLanguage();
    if (engine.renderer().IsNull()) {
        std::fprintf(stderr, "ironbrick: cannot draw into the page (see the errors above)\n");
        return 1;
    }
    engine::PixelSize out = engine.renderer().OutputSize();
    engine.device().SetScreenSize(out.width, out.height);
    FollowPage(*game);
    engine.store().onSaved = [] {
        EM_ASM({
            if (Module.ironbrickSync) Module.ironbrickSync();
        });
    };
    // A store page or any other address opens in a new tab; the game keeps its own.
    ReviewController::UrlOpener() = [](const std::string& url) {
        return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, url.c_str()) != 0;
    };
    engine::Log::Info("Ironbrick {} in the browser (data {})", IRONBRICK_VERSION, kDataDir);
    if (!StartGame(engine, kAssetsDir)) {
        std::fprintf(stderr, "ironbrick: the game's content cannot be used (see the errors above)\n");
        return 1;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    game->lastFrame = emscripten_get_now();
    // A frame rate of 0 (the bare frame callback) runs no frames in headless browsers; 60 is
    // the game's own target and still follows the browser's frame callback.
    emscripten_set_main_loop(Frame, 60, 1);
    return 0;
}
