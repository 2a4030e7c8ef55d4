// The command line of the headless tools: --simulate, --record and --replay.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "Game/GameComponents.h"
#include "Game/Simulation/LevelSimulator.h"
#include "engine/Core/Log.h"

namespace {

// Printed to stderr for a missing value, an unknown option or missing levels; a malformed value
// gets only its own one-line message.
const char* kToolUsage =
    "Headless tools:\n"
    "  --simulate --region R --levels A..B [--runs N] [--seed S] [--report out.png] [--json] [--time-limit SEC]\n"
    "             [--jobs J]\n"
    "        play levels A..B of region R with the autopilot, N runs each on a fresh profile;\n"
    "        prints per level win rate, mean duration, lives lost, gold earned, enemies destroyed;\n"
    "        --jobs spreads the runs over J processes (run k keeps seed S+k: the same report for any J)\n"
    "  --record FILE --region R --levels N [--seed S]\n"
    "        play level N with the autopilot and write its replay\n"
    "  --replay FILE\n"
    "        play a replay back and print the hash of the final state\n"
    "  --assets DIR    the content folder (default: the one this build was made from)\n"
    "  --verbose       also print the game's log\n";

// The whole text has to be the number, so "10s" is refused instead of being read as 10. Overflow
// and empty text fail as well.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Accepts "3..7" as 3 to 7 and "5" as 5 to 5; an open end such as "3.." fails because the part
// after the dots is empty. The range may span at most 10000 levels.
bool ParseLevels(std::string_view text, int32_t& first, int32_t& last) {
    const size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        if (!ParseNumber(text, first)) return false;
        last = first;
    } else if (!ParseNumber(text.substr(0, dots), first) || !ParseNumber(text.substr(dots + 2), last)) {
        return false;
    }
    // The order matters: once first is at least 1 and last is not below it, the subtraction can't
    // overflow.
    return first >= 1 && last >= first && last - first < 10000;
}

void ProgressBar(int32_t done, int32_t total) {
    // Draws only on a terminal, since the carriage returns would clutter a redirected log, and not
    // for a single level.
    if (!::isatty(2) || total < 2) return;
    constexpr int kWidth = 40;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    // The precisions cut both 40-character strings to length: 3 of 8 levels gives 15 hashes and 25
    // spaces. The carriage return redraws the bar in place, and the newline follows only when the
    // last level is done.
    std::fprintf(stderr, "\r[%.*s%.*s] %d/%d levels", filled, "########################################",
                 kWidth - filled, "                                        ", done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

// Reads the arguments twice. The first pass only looks for a mode, so an ordinary game start
// returns before any option can be rejected; the second is strict. The exit code is 2 for a bad
// command line, 1 when the work itself fails and 0 otherwise.
std::optional<int> RunSimulationCommand(int argc, char** argv) {
    enum class Mode { None, Simulate, Record, Replay } mode = Mode::None;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--simulate") mode = Mode::Simulate;
        if ((a == "--record" || a == "--replay") && i + 1 < argc) {
            mode = a == "--record" ? Mode::Record : Mode::Replay;
            file = argv[i + 1];
        }
    }
    if (mode == Mode::None) return std::nullopt;

    SimulationSettings settings;
    settings.assetsDir = DefaultAssetsDir();
    std::string report;
    bool json = false, verbose = false, haveLevels = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument and moves i onto it, so the loop doesn't read it as an option.
        // On nullopt the message is already out and the caller just returns 2.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ironbrick: %s needs a value\n%s", argv[i], kToolUsage);
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        // Call this only after value(): i then stands on the value, and argv[i - 1] is the option
        // to name.
        auto bad = [&](const char* what, std::string_view v) {
            std::fprintf(stderr, "ironbrick: %s needs %s, not '%.*s'\n", argv[i - 1], what, static_cast<int>(v.size()),
                         v.data());
            return 2;
        };
        if (a == "--simulate") {
        } else if (a == "--record" || a == "--replay") {
            // Steps over the file name, which the first pass has already stored.
            ++i;
        } else if (a == "--region") {
            auto v = value();
            if (!v) return 2;
            auto region = FromName<EGameType>(*v);
            if (!region) return bad("a region (Classic, AlienNamMy, AlienBacMy, ... as in EGameType)", *v);
            settings.region = *region;
        } else if (a == "--levels" || a == "--level") {
            auto v = value();
            if (!v) return 2;
            if (!ParseLevels(*v, settings.firstLevel, settings.lastLevel)) return bad("A..B or N, levels from 1", *v);
            haveLevels = true;
        } else if (a == "--runs") {
            auto v = value();
            if (!v) return 2;
            if (!ParseNumber(*v, settings.runs) || settings.runs < 1) return bad("a whole number of at least 1", *v);
        } else if (a == "--jobs") {
            auto v = value();
            if (!v) return 2;
            if (!ParseNumber(*v, settings.jobs) || settings.jobs < 1 || settings.jobs > 256)
                return bad("a number of processes from 1 to 256", *v);
        } else if (a == "--seed") {
            auto v = value();
            if (!v) return 2;
            // The seed is unsigned, so 0 is accepted and a negative number is refused.
            if (!ParseNumber(*v, settings.seed)) return bad("a whole number", *v);
        } else if (a == "--time-limit") {
            auto v = value();
            if (!v) return 2;
            // Parsed as an integer, so "2.5" is an error; without the option the limit stays at
            // the 600 game seconds of SimulationSettings.
            int32_t seconds = 0;
            if (!ParseNumber(*v, seconds) || seconds < 1) return bad("game seconds, at least 1", *v);
            settings.levelTimeLimit = static_cast<float>(seconds);
        } else if (a == "--report") {
            auto v = value();
            if (!v) return 2;
            report = std::string(*v);
        } else if (a == "--assets") {
            auto v = value();
            if (!v) return 2;
            settings.assetsDir = std::string(*v);
        } else if (a == "--json") {
            json = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--headless") {
            // Always headless.
        } else {
            std::fprintf(stderr, "ironbrick: unknown option '%s' for the headless tools\n%s", argv[i], kToolUsage);
            return 2;
        }
    }
    // A replay brings its own region, level and seed, so it needs no levels here, and --region,
    // --levels and --seed have no effect on it.
    if (mode != Mode::Replay && !haveLevels) {
        std::fprintf(stderr, "ironbrick: --levels is needed\n%s", kToolUsage);
        return 2;
    }

    // Never let SDL go looking for a display or a sound card; the game's chatter stays out
    // of the table unless asked for (errors still show).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The final 1 replaces a value already in the environment. Both variables have to be set
    // before SDL initializes, so before any session boots below.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!verbose) engine::Log::SetStderrLevel(engine::LogLevel::Error);

    if (mode == Mode::Simulate) {
        settings.progress = ProgressBar;
        SimulationReport result = RunSimulation(settings);
        // Only the result goes to stdout; the progress bar, the messages and the report notice use
        // stderr, so the JSON can be piped on.
        std::fputs(json ? result.Json().c_str() : result.Table().c_str(), stdout);
        if (!report.empty()) {
            std::string error;
            // The table or JSON is already printed here, so a failed plot costs only the picture
            // and the exit code.
            if (!result.WritePlot(report, error)) {
                std::fprintf(stderr, "ironbrick: %s\n", error.c_str());
                return 1;
            }
            std::fprintf(stderr, "report written to %s\n", report.c_str());
        }
        // Errors collected during the run make the command fail even though the results were
        // printed.
        return result.errors.empty() ? 0 : 1;
    }

    if (mode == Mode::Record) {
        // Declared before the session and so destroyed after it: the recorder writes through a
        // reference to replay.inputs, which has to outlive it.
        Replay replay;
        replay.region = settings.region;
        // A recording holds one level, so of a range such as 3..7 only level 3 is played.
        replay.level = settings.firstLevel;
        replay.seed = settings.seed;
        GameSession session(settings.assetsDir, replay.seed);
        if (!session.ok()) {
            std::fprintf(stderr, "ironbrick: %s\n", session.error().c_str());
            return 1;
        }
        GameSession::Controls controls;
        controls.record = &replay.inputs;
        const LevelOutcome o = session.PlayLevel(replay.region, replay.level, controls, settings.levelTimeLimit);
        std::string error;
        // Saved whatever the result was; a lost or undecided level makes a replay too, and the
        // exit code is still 0.
        if (!replay.Save(file, error)) {
            std::fprintf(stderr, "ironbrick: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s level %d: %s after %.1f s, %zu frames recorded to %s\nhash %s\n", ToName(replay.region).data(),
                    replay.level, ToName(o.result).data(), o.seconds, replay.inputs.size(), file.c_str(),
                    o.stateHash.c_str());
        return 0;
    }

    std::string error;
    std::optional<Replay> replay = Replay::Load(file, error);
    if (!replay) {
        std::fprintf(stderr, "ironbrick: %s\n", error.c_str());
        return 1;
    }
    // The seed has to come from the file, because the recorded controls fit only the level that
    // this seed produces.
    GameSession session(settings.assetsDir, replay->seed);
    if (!session.ok()) {
        std::fprintf(stderr, "ironbrick: %s\n", session.error().c_str());
        return 1;
    }
    GameSession::Controls controls;
    controls.playback = &replay->inputs;
    // The time limit is not part of the replay file, so it comes from the command line or its
    // default.
    const LevelOutcome o = session.PlayLevel(replay->region, replay->level, controls, settings.levelTimeLimit);
    // Prints the hash in the same form as --record, for comparing the two. The command makes no
    // comparison itself, and the exit code is 0 whatever the hash is.
    std::printf("%s level %d: %s after %.1f s\nhash %s\n", ToName(replay->region).data(), replay->level,
                ToName(o.result).data(), o.seconds, o.stateHash.c_str());
    return 0;
}
