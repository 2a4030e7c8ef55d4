// ironbrick: the game's executable. Parses the command line, starts the engine (with a window
// or headless) and runs frames until the player quits or the frame budget is used up.
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Game/Debug/LayoutTour.h"
#include "Game/GameComponents.h"
#include "Game/Simulation/LevelSimulator.h"
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/AdMulti/House/HouseAdNetwork.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/MobileNotification/DesktopNotificationPlatform.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/DebugPopups.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Platform/PlatformEvents.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Render/RenderSystem.h"

namespace {

const char* kUsage =
    "Usage: ironbrick [options]\n"
    "  --headless          no window and no sound; frames advance by a fixed step\n"
    "  --frames N          run N frames, then quit (headless default: 300)\n"
    "  --seed S            seed of the game's random generator (default: 1)\n"
    "  --data-dir DIR      where the save lives (default: the per-user data folder)\n"
    "  --assets DIR        the content folder (default: the one this build was made from)\n"
    "  --scene NAME        start in this scene of the build list instead of the boot scene\n"
    "  --template NAME     then also create an instance of this template at the origin\n"
    "  --clock TIME        start the time of day at \"yyyy-MM-dd HH:mm:ss\" (then it runs with game time)\n"
    "  --network NET       what the device reports as its connection: wifi, cellular or none (default: none)\n"
    "  --safe-area L,T,R,B insets of the screen's safe area in pixels, as on a notched phone (default: 0,0,0,0)\n"
    "  --screenshot FILE   after --frames frames (default: 300), save the picture as a PNG and quit;\n"
    "                      headless runs draw it off screen in software\n"
    "  --size WxH          the picture's size for --screenshot (default: 1080x1920), else the window's\n"
    "                      (default: 540x960)\n"
    "  --ads MODE          the house adverts: ok, fail-load, fail-show or slow (default: the settings file's)\n"
    "  --analytics-stdout  also print every analytics event to standard output as a JSON line\n"
    "  --debug-win         (headless) win every level as soon as it plays and go straight on to the\n"
    "                      next; prints \"Level won and saved: N\" once the win is on disk\n"
    "  --popup NAME        bring up a popup by its class name (PopupTankCenter, PopupWin, ...) in the\n"
    "                      scene where it belongs, the way the game does; the level popups also by\n"
    "                      Start, Pause, Revive, Win, Lose or Difficult (with --screenshot, to look at it)\n"
    "  --layout-tour DIR   (headless) open every screen of the layout matrix in turn, save a picture of\n"
    "                      each to DIR and check that no text or button leaves the screen or the safe\n"
    "                      area and no two texts overlap; fails with the list of faults\n"
    "  --notifications     print the local notifications the game has scheduled (kept in the data\n"
    "                      folder by windowed runs), in local time, and quit\n"
    "  --help              this text\n"
    "  --version           the game's version\n"
    "  --simulate ...      play levels headless with the autopilot and print a table (see README)\n"
    "  --record FILE ...   play a level with the autopilot and write its replay\n"
    "  --replay FILE       play a replay back and print the hash of its final state\n";

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    uint64_t seed = 1;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::string scene;
    std::string templateName;
    std::optional<engine::DateTime> clock;
    engine::NetworkReachability network = engine::NetworkReachability::NotReachable;
    engine::SafeAreaInsets safeAreaInsets;
    std::filesystem::path screenshot;
    std::optional<std::pair<int, int>> size;
    std::optional<HouseAdMode> ads;
    bool analyticsStdout = false;
    bool debugWin = false;
    bool notifications = false;
    std::string popup;
    std::filesystem::path layoutTour;
};

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "WxH", both whole numbers from 1 to 16384.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return std::nullopt;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
    return std::pair{w, h};
}

// Returns an exit code when the program should stop right away.
std::optional<int> ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* flag) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ironbrick: %s needs a value\n%s", flag, kUsage);
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            std::printf("Ironbrick %s: a top-down tank battle game.\n%s", IRONBRICK_VERSION, kUsage);
            return 0;
        } else if (a == "--version") {
            std::printf("ironbrick %s\n", IRONBRICK_VERSION);
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            auto v = value("--frames");
            long long n = 0;
            if (!v) return 2;
            if (!ParseNumber(*v, n) || n < 0) {
                std::fprintf(stderr, "ironbrick: --frames needs a whole number of at least 0, not '%.*s'\n",
                             static_cast<int>(v->size()), v->data());
                return 2;
            }
            o.frames = n;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return 2;
            if (!ParseNumber(*v, o.seed)) {
                std::fprintf(stderr, "ironbrick: --seed needs a whole number, not '%.*s'\n",
                             static_cast<int>(v->size()), v->data());
                return 2;
            }
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return 2;
            o.dataDir = std::string(*v);
        } else if (a == "--template") {
            auto v = value("--template");
            if (!v) return 2;
            o.templateName = std::string(*v);
        } else if (a == "--scene") {
            auto v = value("--scene");
            if (!v) return 2;
            o.scene = std::string(*v);
        } else if (a == "--assets") {
            auto v = value("--assets");
            if (!v) return 2;
            o.assetsDir = std::string(*v);
        } else if (a == "--clock") {
            auto v = value("--clock");
            if (!v) return 2;
            o.clock = engine::DateTime::Parse(std::string(*v));
            if (!o.clock) {
                std::fprintf(stderr, "ironbrick: --clock needs \"yyyy-MM-dd HH:mm:ss\", not '%.*s'\n",
                             static_cast<int>(v->size()), v->data());
                return 2;
            }
        } else if (a == "--network") {
            auto v = value("--network");
            if (!v) return 2;
            auto network = engine::ParseNetworkReachability(*v);
            if (!network) {
                std::fprintf(stderr, "ironbrick: --network needs wifi, cellular or none, not '%.*s'\n",
                             static_cast<int>(v->size()), v->data());
                return 2;
            }
            o.network = *network;
        } else if (a == "--safe-area") {
            auto v = value("--safe-area");
            if (!v) return 2;
            auto insets = engine::ParseSafeAreaInsets(*v);
            if (!insets) {
                std::fprintf(stderr, "ironbrick: --safe-area needs four whole pixel counts L,T,R,B, not '%.*s'\n",
                             static_cast<int>(v->size()), v->data());
                return 2;
            }
            o.safeAreaInsets = *insets;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return 2;
            if (v->empty()) {
                std::fprintf(stderr, "ironbrick: --screenshot needs a file name\n");
                return 2;
            }
            o.screenshot = std::string(*v);
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v) return 2;
            o.size = ParseSize(*v);
            if (!o.size) {
                std::fprintf(stderr, "ironbrick: --size needs WxH in pixels (1 to 16384 each), not '%.*s'\n",
                             static_cast<int>(v->size()), v->data());
                return 2;
            }
        } else if (a == "--ads") {
            auto v = value("--ads");
            if (!v) return 2;
            o.ads = ParseHouseAdMode(*v);
            if (!o.ads) {
                std::fprintf(stderr, "ironbrick: --ads needs ok, fail-load, fail-show or slow, not '%.*s'\n",
                             static_cast<int>(v->size()), v->data());
                return 2;
            }
        } else if (a == "--analytics-stdout") {
            o.analyticsStdout = true;
        } else if (a == "--debug-win") {
            o.debugWin = true;
        } else if (a == "--layout-tour") {
            auto v = value("--layout-tour");
            if (!v || v->empty()) {
                std::fprintf(stderr, "ironbrick: --layout-tour needs a folder for the pictures\n");
                return 2;
            }
            o.layoutTour = std::string(*v);
        } else if (a == "--notifications") {
            o.notifications = true;
        } else if (a == "--popup") {
            auto v = value("--popup");
            if (!v) return 2;
            o.popup = std::string(*v);
            if (!debugpopups::Find(o.popup)) {
                std::fprintf(stderr, "ironbrick: --popup needs one of %s; not '%s'\n",
                             debugpopups::KnownNames().c_str(), o.popup.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "ironbrick: unknown option '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    return std::nullopt;
}

// --debug-win: the quickest loop that plays and saves, for the crash-safety test. Each level is
// won through its own progress checks (so the real reward, level counter and save path run), and
// the line is printed only once the store holds the win, so a reader may trust it after a kill.
struct QuickWin {
    engine::Ref<LevelViewController> armed;
    bool reported = false;
};

void QuickWinStep(engine::Engine& engine, QuickWin& q) {
    if (!ServiceLocator::ServiceAvailable<ManagerUserData>()) return;
    ManagerUserData* profile = ServiceLocator::GetService<ManagerUserData>();
    auto& world = engine.world();
    if (!profile->tmpData.ready || !world.PendingSceneLoad().empty()) return;
    LevelViewController* level = world.FindObjectOfType<LevelViewController>();
    if (!level) {
        if (world.ActiveScene().name() != "SceneGame") world.LoadScene("SceneGame");
        return;
    }
    if (level != q.armed.Get()) {
        if (level->levelState() != LevelState::Playing) return;
        level->AddGameMode([] { return LevelResult::Win; });
        q.armed = engine::Ref<LevelViewController>(level);
        q.reported = false;
        return;
    }
    if (q.reported || level->levelState() != LevelState::Ended || level->levelResult() != LevelResult::Win) return;
    if (!profile->SavedToDisk()) return;
    q.reported = true;
    std::printf("Level won and saved: %d\n", profile->level());
    std::fflush(stdout);
    world.LoadScene("SceneGame");
}

// Frames the boot may take to open the asked scene before --template gives up on it.
constexpr int kBootFrameLimit = 600;
// A headless picture is drawn over the last frames before it is saved (texts are shaped when
// drawn and settle their sizes on the next frame); the frames before draw nothing.
constexpr int kScreenshotDrawnFrames = 3;

bool CreateTemplate(engine::Engine& engine, const Options& options);

// Says when the first frame of each scene the game enters has been shown: the line a
// start-up measurement from outside stops its clock at.
class FirstFrames {
public:
    void After(engine::Engine& engine) {
        // Runs that draw only the frames pictures are taken of show no frame to time.
        if (!engine.Config().render) return;
        const std::string& scene = engine.world().ActiveScene().name();
        if (scene == last_) return;
        last_ = scene;
        engine::Log::Info("First frame of {} shown.", scene);
    }

private:
    std::string last_;
};

// Boots the game and runs its frames; the exit code.
int Run(engine::Engine& engine, const Options& options) {
    if (!BootGame(engine, options.assetsDir, options.scene)) {
        std::fprintf(stderr, "ironbrick: the game's content in '%s' cannot be used (see the errors above)\n",
                     options.assetsDir.c_str());
        return 1;
    }
    if (!options.templateName.empty() && !CreateTemplate(engine, options)) return 1;
    int exitCode = 0;
    if (options.headless) {
        long long frames = options.frames.value_or(300);
        float period = 1.f / 60.f;
        QuickWin quickWin;
        debugpopups::Opener popupOpener(debugpopups::Find(options.popup));
        std::optional<LayoutTour> tour;
        if (!options.layoutTour.empty()) {
            tour.emplace(engine, options.layoutTour);
            if (!options.frames) frames = 60 * 120;
        }
        FirstFrames firstFrames;
        for (long long i = 0; i < frames && !engine.QuitRequested(); ++i) {
            engine.Step(period);
            if (!options.screenshot.empty() && i >= frames - kScreenshotDrawnFrames)
                engine.renderer().Render(engine.world());
            firstFrames.After(engine);
            if (options.debugWin) QuickWinStep(engine, quickWin);
            popupOpener.Step(engine);
            if (tour) {
                tour->Step();
                if (tour->Done()) break;
            }
        }
        if (tour) {
            for (const std::string& fault : tour->Faults()) std::fprintf(stderr, "layout: %s\n", fault.c_str());
            if (!tour->Done()) std::fprintf(stderr, "ironbrick: the layout tour did not get through every screen\n");
            if (tour->Failed()) std::fprintf(stderr, "ironbrick: a picture of the layout tour could not be saved\n");
            if (!tour->Done() || tour->Failed() || !tour->Faults().empty())
                exitCode = 1;
            else
                std::printf("layout: %zu screens checked, no fault\n", LayoutTour::Screens().size());
        }
        // With no frame run there is no picture yet: draw the world as it stands.
        if (!options.screenshot.empty() && frames == 0) engine.renderer().Render(engine.world());
    } else {
        Uint64 last = SDL_GetTicks64();
        long long frame = 0;
        std::optional<long long> limit = options.frames;
        if (!options.screenshot.empty() && !limit) limit = 300;
        debugpopups::Opener popupOpener(debugpopups::Find(options.popup));
        FirstFrames firstFrames;
        while (!engine.QuitRequested() && (!limit || frame < *limit)) {
            engine::PumpPlatformEvents(engine);
            // Frame pacing is the shell's business: the engine only ever sees the delta.
            Uint64 now = SDL_GetTicks64();
            engine.Step(static_cast<float>(now - last) / 1000.f);
            firstFrames.After(engine);
            last = now;
            ++frame;
            popupOpener.Step(engine);
            int target = engine.device().targetFrameRate > 0 ? engine.device().targetFrameRate : 60;
            Uint64 spent = SDL_GetTicks64() - now;
            if (spent < static_cast<Uint64>(1000 / target)) SDL_Delay(static_cast<Uint32>(1000 / target - spent));
        }
    }
    if (!options.screenshot.empty()) {
        if (engine.renderer().SaveScreenshot(options.screenshot)) {
            engine::Log::Info("Screenshot saved to {}", options.screenshot.string());
        } else {
            std::fprintf(stderr, "ironbrick: cannot save the screenshot '%s' (see the errors above)\n",
                         options.screenshot.c_str());
            exitCode = 1;
        }
    }
    return exitCode;
}

// --template: once the asked scene is up (the boot scene opens it when the services are ready),
// an instance of the template at the origin. False, with a message, when it cannot be made or
// reports errors while it is built (a map that does not load, say).
bool CreateTemplate(engine::Engine& engine, const Options& options) {
    auto& world = engine.world();
    const std::string& scene = options.scene;
    for (int i = 0; i < kBootFrameLimit && !scene.empty() && world.ActiveScene().name() != scene; ++i)
        engine.Step(1.f / 60.f);
    if (!scene.empty() && world.ActiveScene().name() != scene) {
        std::fprintf(stderr, "ironbrick: the scene '%s' did not open (see the errors above)\n", scene.c_str());
        return false;
    }
    int errors = 0;
    const int sink = engine::Log::AddSink([&errors](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) ++errors;
    });
    engine::GameObject* instance = engine.templates().Instantiate(options.templateName);
    // Components finish building in their first frame.
    if (instance) engine.Step(1.f / 60.f);
    engine::Log::RemoveSink(sink);
    if (!instance || errors > 0) {
        std::fprintf(stderr, "ironbrick: the template '%s' cannot be created (see the errors above)\n",
                     options.templateName.c_str());
        return false;
    }
    return true;
}

// A frame that throws ends the program with a clear message instead of an abort. What it left
// half changed is not saved: the store keeps the last good save.
int FrameFailed(const std::string& what) {
    engine::Log::Error("Stopped by an error: {}", what);
    std::fprintf(stderr, "ironbrick: stopped by an error: %s\n", what.c_str());
    if (ServiceLocator::ServiceAvailable<ManagerUserData>())
        if (auto* profile = ServiceLocator::GetService<ManagerUserData>()) profile->tmpData.ready = false;
    return 1;
}

std::filesystem::path DefaultDataDir() {
    if (char* pref = SDL_GetPrefPath("", "ironbrick")) {
        std::filesystem::path p = pref;
        SDL_free(pref);
        return p;
    }
    if (const char* home = std::getenv("HOME")) return std::filesystem::path(home) / ".local/share/ironbrick";
    return "ironbrick-data";
}

// What can be made again (the atlas pages): $XDG_CACHE_HOME/ironbrick, else
// ~/.cache/ironbrick; none when neither is known.
std::filesystem::path DefaultCacheDir() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return std::filesystem::path(cache) / "ironbrick";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".cache/ironbrick";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // The headless tools (simulation, replays) take the command line over.
    if (auto code = RunSimulationCommand(argc, argv)) return *code;
    Options options;
    if (auto code = ParseArgs(argc, argv, options)) return *code;

    if (options.headless) {
        // Never let SDL go looking for a display or a sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (options.assetsDir.empty()) options.assetsDir = DefaultAssetsDir();
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "ironbrick: cannot create the data folder '%s': %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }

    if (options.notifications) {
        engine::Clock clock;
        if (options.clock) clock.Set(*options.clock);
        return PrintNotificationSchedule(options.dataDir, clock.Now());
    }

    SDL_Window* window = nullptr;
    if (!options.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            std::fprintf(stderr, "ironbrick: cannot start the video system: %s (try --headless)\n", SDL_GetError());
            return 1;
        }
        // Any shape will do: the camera fits the view to whatever the player makes of it.
        auto [w, h] = options.size.value_or(std::pair{540, 960});
        // Flat pictures in draw order need no depth buffer: a screen-sized one is memory
        // (a phone's graphics memory, or the process's own under a software driver) for nothing.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window = SDL_CreateWindow("Ironbrick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            std::fprintf(stderr, "ironbrick: cannot open a window: %s (try --headless)\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
    }

    int exitCode = 0;
    {
        engine::EngineConfig config;
        config.headless = options.headless;
        config.seed = options.seed;
        config.dataDir = options.dataDir;
        config.assetsDir = options.assetsDir;
        config.cacheDir = DefaultCacheDir();
        config.clock = options.clock;
        config.window = window;
        if (options.headless && (!options.screenshot.empty() || !options.layoutTour.empty())) {
            // Pictures without a window: drawn in software, off screen.
            auto [w, h] = options.size.value_or(std::pair{1080, 1920});
            config.offscreenWidth = w;
            config.offscreenHeight = h;
            // Only the frames a picture is taken of are drawn (the last ones of the run, or
            // those the layout tour asks for): drawing 1080x1920 in software every frame would
            // cost nearly all of the run.
            config.render = false;
        }
        engine::Engine engine(config);
        engine.device().DetectSystemLanguage();
        if (window && engine.renderer().IsNull()) {
            std::fprintf(stderr, "ironbrick: cannot draw into the window (see the errors above; try --headless)\n");
            exitCode = 1;
        }
        if (!engine.renderer().IsNull()) {
            // The screen is what the renderer draws on, in its pixels; a window's resizes
            // reach the device through the platform's events.
            engine::PixelSize out = engine.renderer().OutputSize();
            engine.device().SetScreenSize(out.width, out.height);
        }
        // After the window has set the screen size: the safe area follows it from now on.
        engine.device().reachability = options.network;
        engine.device().SetSafeAreaInsets(options.safeAreaInsets);
        engine::Log::Info("Ironbrick {} (seed {}, data {})", IRONBRICK_VERSION, options.seed, options.dataDir.string());

        HouseAdNetwork::SetCommandLineMode(options.ads);
        ManagerAnalytics::SetPrintToStdout(options.analyticsStdout);

        if (exitCode == 0) {
            try {
                exitCode = Run(engine, options);
            } catch (const std::exception& e) {
                exitCode = FrameFailed(e.what());
            } catch (...) {
                exitCode = FrameFailed("an error of unknown kind");
            }
        }
        try {
            engine.Quit();
        } catch (const std::exception& e) {
            exitCode = FrameFailed(e.what());
        }
    }
    // The engine (and with it the window's renderer) is gone; the window can follow.
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}
