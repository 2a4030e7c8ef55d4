#pragma once
// Headless play of whole levels, as fast as the machine goes: a fresh engine and profile per
// session (a temporary data folder, a fixed clock, one seed), the real boot, the game scene's
// own objects (its level controller, camera and ambience, not its screens), the real profile
// rules, null audio, no rendering and a
// fixed 1/60 s step. The player's tank is driven by the autopilot (or a replay), the result
// screens by a stand-in that declines every revive and goes on.
//
// A simulation plays levels A..B of one region `runs` times, each run on a fresh profile;
// before each level the region and its level counter are set, so every level is played at
// its number whatever happened before.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GamePlay/Controller/ILevelScreens.h"
#include "GamePlay/Elements/Item/IDailyQuestTracker.h"
#include "SubModule/DefineClasses.h"
#include "Game/Simulation/Replay.h"

namespace engine {
class Engine;
}
class Autopilot;

// What became of one level.
struct LevelOutcome {
    int32_t level = 0;
    int32_t run = 0;
    LevelResult result = LevelResult::NotSet;  // NotSet: undecided within the time limit
    float seconds = 0.f;                       // game seconds from the start of play to the result
    int32_t livesLost = 0;
    // Why a lost level was lost: "lives" (the player's tank ran out of them), "headquarters"
    // or "ambulance" (the unit the mission protects was destroyed); empty otherwise.
    std::string lossCause;
    EGameMode gameMode = EGameMode::DestroyEnemy;
    // Hits the headquarters or the ambulance took before the level was decided.
    int32_t homeHits = 0;
    int32_t enemiesDestroyed = 0;
    std::map<Items, int32_t> earned;  // what the level's rewards credited
    int32_t goldBefore = 0;
    int32_t goldAfter = 0;
    int64_t frames = 0;     // frames from the scene load to the result screen
    std::string stateHash;  // hash of the final state (see GameSession::StateText)
};

// The result screens of a headless level: declines the revive at once and notes the end.
class HeadlessLevelScreens : public ILevelScreens {
public:
    int32_t revivesDeclined = 0;
    bool won = false;
    bool lost = false;
    void ShowRevive(std::function<void()>, std::function<void()> timeoutCallback) override {
        ++revivesDeclined;
        if (timeoutCallback) timeoutCallback();
    }
    // Counts the win for the daily quests, as the win popup does when it opens.
    void ShowWin() override {
        won = true;
        TrackDailyQuest(QuestEnum::Win);
    }
    void ShowLose() override { lost = true; }
    bool Done() const { return won || lost; }
};

// Who drives the player's tank in a session's next level: the autopilot, the autopilot
// recorded, or a recording played back.
struct SessionControls {
    // Record the controls into this (the autopilot drives).
    std::vector<ReplayInput>* record = nullptr;
    // Play these back instead of the autopilot.
    const std::vector<ReplayInput>* playback = nullptr;
};

// One booted game on its own temporary data folder; plays levels one after another.
class GameSession {
public:
    static constexpr float kStep = 1.f / 60.f;

    // Boots at once; check ok(). The data folder is removed with the session.
    GameSession(const std::filesystem::path& assetsDir, uint64_t seed);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }

    using Controls = SessionControls;
    // Plays level `level` (1 = the first) of `region` to its result screen, or until
    // `timeLimit` game seconds of play have gone undecided.
    LevelOutcome PlayLevel(EGameType region, int32_t level, Controls controls = {}, float timeLimit = 600.f);

    // The final state of the level just played as text: result, score, lives, every tank's
    // kind and position, the remaining targets and the profile's balances.
    std::string StateText() const;
    std::string StateHash() const;

    engine::Engine& engine() { return *_engine; }

private:
    bool Boot();
    bool LoadLevelTemplates();
    void Frame();

    std::filesystem::path _assetsDir;
    std::filesystem::path _dataDir;
    // Templates made from the game scene's objects, created for every level.
    std::vector<std::string> _levelTemplates;
    std::unique_ptr<engine::Engine> _engine;
    HeadlessLevelScreens _screens;
    std::unique_ptr<ReplayRecorder> _recorder;
    std::unique_ptr<ReplayPlayer> _player;
    bool _ok = false;
    std::string _error;
};

struct SimulationSettings {
    EGameType region = EGameType::Classic;
    int32_t firstLevel = 1;
    int32_t lastLevel = 1;
    int32_t runs = 1;
    uint64_t seed = 1;
    std::filesystem::path assetsDir;
    float levelTimeLimit = 600.f;
    // Processes the runs are spread over (each run keeps its seed: the report is the same
    // whatever the number).
    int32_t jobs = 1;
    // Called after every level (the progress bar); arguments: levels done, levels in all.
    std::function<void(int32_t, int32_t)> progress;
};

struct LevelSummary {
    int32_t level = 0;
    int32_t runs = 0;
    int32_t wins = 0;
    int32_t undecided = 0;
    // Losses by their cause (LevelOutcome::lossCause).
    int32_t lostByLives = 0;
    int32_t lostByHomeUnit = 0;
    double winRate = 0.0;
    double meanSeconds = 0.0;
    double meanLivesLost = 0.0;
    double meanHomeHits = 0.0;
    double meanGold = 0.0;
    double meanEnemies = 0.0;
};

struct SimulationReport {
    SimulationSettings settings;
    std::vector<LevelOutcome> outcomes;
    std::vector<LevelSummary> levels;
    // Profile gold gained over all levels, and the sum of the gold the levels reported.
    int64_t goldCredited = 0;
    int64_t goldReported = 0;
    // Levels whose gold did not add up (each one is also in `errors`).
    std::vector<std::string> errors;

    std::string Table() const;
    std::string Json() const;
    // Draws win rate and mean duration over the level number into a PNG through gnuplot.
    bool WritePlot(const std::filesystem::path& png, std::string& error) const;
};

// Plays the levels; errors of the game itself end in `errors` rather than an exception.
SimulationReport RunSimulation(const SimulationSettings& settings);

// The command line of the tools: "--simulate ..." and "--replay FILE" / "--record FILE".
// Nothing when argv asks for neither (the game runs as usual), else the exit code.
std::optional<int> RunSimulationCommand(int argc, char** argv);
