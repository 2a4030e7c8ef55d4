// ironbrick: the game's executable. Parses the command line, starts the engine (with a window
// or headless) and runs frames until the player quits or the frame budget is used up.
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "GameComponents.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Platform/PlatformEvents.h"

namespace {

const char* kUsage =
    "Usage: ironbrick [options]\n"
    "  --headless          no window and no sound; frames advance by a fixed step\n"
    "  --frames N          run N frames, then quit (headless default: 300)\n"
    "  --seed S            seed of the game's random generator (default: 1)\n"
    "  --data-dir DIR      where the save lives (default: the per-user data folder)\n"
    "  --assets DIR        the content folder (default: the one this build was made from)\n"
    "  --clock TIME        start the time of day at \"yyyy-MM-dd HH:mm:ss\" (then it runs with game time)\n"
    "  --help              this text\n"
    "  --version           the game's version\n";

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    uint64_t seed = 1;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::optional<engine::DateTime> clock;
};

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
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
                std::fprintf(stderr, "ironbrick: --seed needs a whole number, not '%.*s'\n", static_cast<int>(v->size()),
                             v->data());
                return 2;
            }
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return 2;
            o.dataDir = std::string(*v);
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
        } else {
            std::fprintf(stderr, "ironbrick: unknown option '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    return std::nullopt;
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

}  // namespace

int main(int argc, char** argv) {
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

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!options.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            std::fprintf(stderr, "ironbrick: cannot start the video system: %s (try --headless)\n", SDL_GetError());
            return 1;
        }
        window = SDL_CreateWindow("Ironbrick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            std::fprintf(stderr, "ironbrick: cannot open a window: %s (try --headless)\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }

    int exitCode = 0;
    {
        engine::EngineConfig config;
        config.headless = options.headless;
        config.seed = options.seed;
        config.dataDir = options.dataDir;
        config.assetsDir = options.assetsDir;
        config.clock = options.clock;
        engine::Engine engine(config);
        engine.device().DetectSystemLanguage();
        if (window) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            engine.device().screenWidth = w;
            engine.device().screenHeight = h;
            engine.device().safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
            engine.render = [renderer] {
                // Navy, the colour of the game's panels, until the battlefield draws itself.
                SDL_SetRenderDrawColor(renderer, 0x1d, 0x2a, 0x3a, 0xff);
                SDL_RenderClear(renderer);
                SDL_RenderPresent(renderer);
            };
        }
        engine::Log::Info("Ironbrick {} (seed {}, data {})", IRONBRICK_VERSION, options.seed, options.dataDir.string());

        if (!StartGame(engine, options.assetsDir)) {
            std::fprintf(stderr, "ironbrick: the game's content in '%s' cannot be used (see the errors above)\n",
                         options.assetsDir.c_str());
            exitCode = 1;
        } else if (options.headless) {
            long long frames = options.frames.value_or(300);
            float period = 1.f / 60.f;
            for (long long i = 0; i < frames && !engine.QuitRequested(); ++i) engine.Step(period);
        } else {
            Uint64 last = SDL_GetTicks64();
            long long frame = 0;
            while (!engine.QuitRequested() && (!options.frames || frame < *options.frames)) {
                engine::PumpPlatformEvents(engine);
                // Frame pacing is the shell's business: the engine only ever sees the delta.
                Uint64 now = SDL_GetTicks64();
                engine.Step(static_cast<float>(now - last) / 1000.f);
                last = now;
                ++frame;
                int target = engine.device().targetFrameRate > 0 ? engine.device().targetFrameRate : 60;
                Uint64 spent = SDL_GetTicks64() - now;
                if (spent < static_cast<Uint64>(1000 / target)) SDL_Delay(static_cast<Uint32>(1000 / target - spent));
            }
        }
        engine.Quit();
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}
