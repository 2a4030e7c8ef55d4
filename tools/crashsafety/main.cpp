// ironbrick-crashsafety: kills the game with SIGKILL at random moments while it plays and saves,
// and checks after every kill that the profile on disk is whole and has lost no reported win.
//
//   ironbrick-crashsafety --exe PATH --work DIR [--runs N] [--seed S] [--frames F] [--assets DIR]
//
// Each run starts `ironbrick --headless --debug-win` on the same data folder. That mode wins
// every level at once and prints "Level won and saved: N" after the store has committed the win,
// so every such line read from the child (before or after its death) is a promise the file must
// keep. Between runs the file is opened read-only with SQLite itself, never through the game's
// store, which would quietly move a bad file aside and hide the fault:
//   - PRAGMA integrity_check is "ok" and the format version is the store's;
//   - the profile under "data" is text that parses as a JSON object with the profile's keys, and
//     the game's own reader accepts it;
//   - the Classic region's level counter is at least the highest level ever reported saved;
//   - the gold is exactly the rewards of the levels the profile shows as won: never a level
//     without its rewards, nor rewards without their level;
//   - no "profile.db.corrupt-*" file has appeared (the game found nothing to move aside).
// The next run boots from that file, so "the profile always loads" is checked by the runs too; a
// last run without a kill must start, play and quit cleanly.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "SubModule/UserDataJson.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string exe;
    fs::path work;
    std::string assets;  // passed on as --assets when given
    // The gold a level won by --debug-win pays (with the shipped content's science bonus).
    long long winReward = 30;
    int runs = 40;
    uint64_t seed = 1;
    long long frames = 3000;
};

struct RunResult {
    std::vector<int> reportedLevels;  // every "Level won and saved" line, in order
    double firstReportMs = 0;         // from the start to the first of them
    bool killed = false;
    int exitStatus = 0;  // when not killed
    std::string output;  // everything the child printed (stdout and stderr)
};

// Runs the game until it ends or `killAfter` passes, whichever is first; counted from the start,
// or with `afterFirstWin` from the first win it reports (no kill before one).
RunResult RunGame(const Options& o, int run, std::optional<std::chrono::milliseconds> killAfter,
                  bool afterFirstWin = false) {
    RunResult result;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) {
        std::perror("crashsafety: pipe");
        std::exit(2);
    }
    const std::string frames = std::to_string(o.frames);
    const std::string seed = std::to_string(o.seed * 1000 + static_cast<uint64_t>(run));
    const std::string dataDir = (o.work / "data").string();
    pid_t pid = fork();
    if (pid < 0) {
        std::perror("crashsafety: fork");
        std::exit(2);
    }
    if (pid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        dup2(pipeFd[1], STDERR_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        std::vector<const char*> args = {o.exe.c_str(), "--headless", "--debug-win", "--frames",     frames.c_str(),
                                         "--seed",      seed.c_str(), "--data-dir",  dataDir.c_str()};
        if (!o.assets.empty()) args.insert(args.end(), {"--assets", o.assets.c_str()});
        args.push_back(nullptr);
        execv(o.exe.c_str(), const_cast<char* const*>(args.data()));
        std::perror("crashsafety: exec");
        _exit(127);
    }
    close(pipeFd[1]);

    const auto start = std::chrono::steady_clock::now();
    auto killFrom = start;
    std::string pending;
    auto consume = [&](const char* data, ssize_t n) {
        result.output.append(data, static_cast<size_t>(n));
        pending.append(data, static_cast<size_t>(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string_view line(pending.data(), nl);
            constexpr std::string_view kSaved = "Level won and saved: ";
            if (line.substr(0, kSaved.size()) == kSaved) {
                if (result.reportedLevels.empty()) {
                    killFrom = std::chrono::steady_clock::now();
                    result.firstReportMs = std::chrono::duration<double, std::milli>(killFrom - start).count();
                }
                result.reportedLevels.push_back(std::atoi(std::string(line.substr(kSaved.size())).c_str()));
            }
            pending.erase(0, nl + 1);
        }
    };
    char buffer[4096];
    bool open = true;
    while (open) {
        int timeout = -1;
        if (killAfter && !result.killed && (!afterFirstWin || !result.reportedLevels.empty())) {
            auto left = *killAfter - std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - killFrom);
            if (left.count() <= 0) {
                kill(pid, SIGKILL);
                result.killed = true;
            } else {
                timeout = static_cast<int>(left.count());
            }
        }
        pollfd p{pipeFd[0], POLLIN, 0};
        int ready = poll(&p, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        ssize_t n = read(pipeFd[0], buffer, sizeof buffer);
        if (n <= 0)
            open = false;
        else
            consume(buffer, n);
    }
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A kill that came after the game had already ended on its own is no kill.
    if (result.killed && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) result.killed = false;
    if (!result.killed) result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Checks the file as it lies on disk; the Classic level counter, or an error.
std::optional<int> CheckProfile(const fs::path& file, long long winReward, std::string& error) {
    if (!fs::exists(file)) return 0;  // killed before the first save: nothing to keep yet
    sqlite3* db = nullptr;
    // Read-write, not read-only: a WAL file left by the kill must be replayed as the game would.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return std::nullopt;
    }
    auto scalar = [&](const char* sql, std::string& out) {
        sqlite3_stmt* s = nullptr;
        bool ok = sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW;
        if (ok) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        } else {
            out = sqlite3_errmsg(db);
        }
        sqlite3_finalize(s);
        return ok;
    };
    std::string integrity, version, tables, profile;
    std::optional<int> level;
    if (!scalar("PRAGMA integrity_check", integrity) || integrity != "ok") {
        error = "integrity check: " + integrity;
    } else if (!scalar("PRAGMA user_version", version) || !scalar("SELECT count(*) FROM sqlite_schema", tables)) {
        error = "cannot read the format version: " + version;
    } else if (version == "0" && tables == "0") {
        level = 0;  // created, never committed: the game starts it fresh, as on a first start
    } else if (version != "1") {
        error = "format version " + version;
    } else if (!scalar("SELECT count(*) FROM kv WHERE key = 'data'", profile)) {
        error = "no kv table: " + profile;
    } else if (profile == "0") {
        level = 0;  // the store holds other keys (sound, clock) but no profile yet
    } else if (!scalar("SELECT value FROM kv WHERE key = 'data' AND typeof(value) = 'text'", profile)) {
        error = "the profile is not text";
    } else {
        auto json = nlohmann::json::parse(profile, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            error = "the profile is not a JSON object: " + profile.substr(0, 200);
        } else if (!json.contains("session") || !json.contains("userDataByGameTypes") ||
                   !json.contains("currencyData")) {
            error = "the profile lacks its keys: " + profile.substr(0, 200);
        } else if (std::string why; !UserDataFromJson(profile, &why)) {
            error = "the game cannot read the profile: " + why;
        } else {
            int classic = 0;
            long long won = 0;
            for (const auto& entry : json["userDataByGameTypes"]) {
                if (!entry.is_object()) continue;
                if (entry.value("GameType", -1) == 0) classic = entry.value("level", 0);
                won += entry.value("level", 0);
            }
            long long gold = 0;
            for (const auto& entry : json["currencyData"])
                if (entry.is_object() && entry.value("item", -1) == 0) gold = entry.value("balance", 0);
            // A level and its rewards are saved together, so the gold is exactly what the won
            // levels paid (a debug win destroys nothing and picks nothing up: the win reward).
            if (gold != won * winReward) {
                error = "the profile shows " + std::to_string(won) + " won levels but " + std::to_string(gold) +
                        " gold (expected " + std::to_string(won * winReward) + ")";
            } else {
                level = classic;
            }
        }
    }
    sqlite3_close(db);
    return level;
}

bool CorruptAsideExists(const fs::path& dataDir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

template <typename T>
bool ParseNumber(const char* text, T& out) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (!end || *end || v < 0) return false;
    out = static_cast<T>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // Every flag takes a value: they come in pairs.
    for (int i = 1; i < argc; i += 2) {
        std::string_view a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = v != nullptr;
        if (a == "--exe" && ok)
            o.exe = v;
        else if (a == "--work" && ok)
            o.work = v;
        else if (a == "--assets" && ok)
            o.assets = v;
        else if (a == "--runs" && ok)
            ok = ParseNumber(v, o.runs);
        else if (a == "--seed" && ok)
            ok = ParseNumber(v, o.seed);
        else if (a == "--frames" && ok)
            ok = ParseNumber(v, o.frames);
        else if (a == "--win-reward" && ok)
            ok = ParseNumber(v, o.winReward);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr,
                         "usage: ironbrick-crashsafety --exe PATH --work DIR [--runs N] [--seed S] [--frames F] "
                         "[--assets DIR] [--win-reward GOLD]\n");
            return 2;
        }
    }
    if (o.exe.empty() || o.work.empty()) {
        std::fprintf(stderr, "crashsafety: --exe and --work are needed\n");
        return 2;
    }
    std::error_code ec;
    fs::remove_all(o.work, ec);
    fs::create_directories(o.work / "data");
    const fs::path file = o.work / "data" / "profile.db";

    // How long one run takes to its first saved win on this machine (and build): the kills are
    // spread over a little more than that, so they land in boot, play, the save itself and after.
    const auto t0 = std::chrono::steady_clock::now();
    RunResult probe = RunGame(o, 0, std::chrono::milliseconds(60000));
    const auto firstRun = std::chrono::steady_clock::now() - t0;
    if (probe.killed || probe.exitStatus != 0 || probe.reportedLevels.empty()) {
        std::fprintf(stderr, "crashsafety: the first, unkilled run failed (status %d, %zu wins):\n%s\n",
                     probe.exitStatus, probe.reportedLevels.size(), probe.output.c_str());
        return 1;
    }
    const double perWinMs =
        std::max(1.0, (std::chrono::duration<double, std::milli>(firstRun).count() - probe.firstReportMs) /
                          static_cast<double>(probe.reportedLevels.size()));
    int promised = probe.reportedLevels.back();
    std::string error;
    auto level = CheckProfile(file, o.winReward, error);
    if (!level || *level < promised) {
        std::fprintf(stderr, "crashsafety: after a clean run the profile is bad: %s (level %d, promised %d)\n",
                     error.c_str(), level.value_or(-1), promised);
        return 1;
    }
    // The next runs start from a saved profile, in the menu (the first went straight to play):
    // one more clean run shows how long their boot takes.
    RunResult again = RunGame(o, 0, std::chrono::milliseconds(60000));
    if (again.killed || again.exitStatus != 0 || again.reportedLevels.empty()) {
        std::fprintf(stderr, "crashsafety: the second, unkilled run failed (status %d):\n%s\n", again.exitStatus,
                     again.output.c_str());
        return 1;
    }
    promised = again.reportedLevels.back();
    std::printf("crashsafety: a clean run won %zu levels, the first after %.0f ms, then one per %.0f ms\n",
                again.reportedLevels.size(), again.firstReportMs, perWinMs);

    std::mt19937_64 rng(o.seed);
    // A third of the kills land anywhere in the boot, the others while levels are being won
    // and saved (up to four levels after the first win, so some saves are cut in the middle).
    std::uniform_real_distribution<double> inBoot(0.0, again.firstReportMs);
    std::uniform_real_distribution<double> inPlay(0.0, perWinMs * 4.0);
    int kills = 0, winsSeen = 0;
    for (int run = 1; run <= o.runs; ++run) {
        const bool boot = run % 3 == 0;
        const auto after = std::chrono::milliseconds(static_cast<long long>(boot ? inBoot(rng) : inPlay(rng)));
        RunResult r = RunGame(o, run, after, !boot);
        kills += r.killed ? 1 : 0;
        winsSeen += static_cast<int>(r.reportedLevels.size());
        if (!r.killed && r.exitStatus != 0) {
            std::fprintf(stderr, "crashsafety: run %d ended with status %d:\n%s\n", run, r.exitStatus,
                         r.output.c_str());
            return 1;
        }
        for (int reported : r.reportedLevels) promised = std::max(promised, reported);
        level = CheckProfile(file, o.winReward, error);
        if (!level) {
            std::fprintf(stderr, "crashsafety: run %d (killed %lld ms after %s): the profile is corrupt: %s\n", run,
                         static_cast<long long>(after.count()), boot ? "the start" : "the first win", error.c_str());
            return 1;
        }
        if (*level < promised) {
            std::fprintf(
                stderr, "crashsafety: run %d (killed %lld ms after %s): level %d was reported saved, the file has %d\n",
                run, static_cast<long long>(after.count()), boot ? "the start" : "the first win", promised, *level);
            return 1;
        }
        if (CorruptAsideExists(o.work / "data")) {
            std::fprintf(stderr, "crashsafety: run %d: the game moved a corrupt store aside:\n%s\n", run,
                         r.output.c_str());
            return 1;
        }
        if (r.output.find("cannot be read") != std::string::npos) {
            std::fprintf(stderr, "crashsafety: run %d: the game could not read its profile:\n%s\n", run,
                         r.output.c_str());
            return 1;
        }
    }

    // The file the last kill left must boot, play and quit like any other.
    RunResult last = RunGame(o, o.runs + 1, std::chrono::milliseconds(60000));
    level = CheckProfile(file, o.winReward, error);
    if (last.killed || last.exitStatus != 0 || last.reportedLevels.empty() || !level ||
        *level < std::max(promised, last.reportedLevels.back())) {
        std::fprintf(stderr, "crashsafety: the last, unkilled run failed (status %d, level %d): %s\n%s\n",
                     last.exitStatus, level.value_or(-1), error.c_str(), last.output.c_str());
        return 1;
    }
    std::printf("crashsafety: %d runs, %d killed, %d wins reported before kills, profile at level %d: ok\n", o.runs,
                kills, winsSeen, *level);
    return 0;
}
