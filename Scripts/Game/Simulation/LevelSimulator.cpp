/*
 * Plays levels without a display, using the game's own components, and gathers statistics about
 * them. RunSimulation plays the runs in this process or spreads them over forked workers; each run
 * opens one GameSession with its own seed and data folder. The session boots the game once, and
 * PlayLevel then rebuilds the level objects for each level in turn, while the player's profile
 * carries over from one level to the next. Services are reached through the static ServiceLocator,
 * so runs in parallel are separate processes. The outcomes end up in a SimulationReport, which can
 * be written as a table, JSON or a plot.
 */
#include "Game/Simulation/LevelSimulator.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <charconv>
#include <string_view>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Game/GameComponents.h"
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Controller/PlayerController/Autopilot/Autopilot.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Platform/Clock.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"
#include "engine/Time/Scheduler.h"

namespace {
// Every session starts at the same time of day, so gifts and timers do not depend on when
// the simulation runs.
constexpr const char* kSessionClock = "2024-03-01 12:00:00";
// Frames the boot may take to reach its first scene.
constexpr int32_t kBootFrames = 1200;

// The hits the mission's own unit has taken so far (the headquarters or the ambulance).
int32_t HomeUnitHits(const LevelViewController& level) {
    // The result is the highest loss among the matching units, not their sum, and 0 when there is
    // no container or no such unit.
    int32_t hits = 0;
    if (engine::GameObject* others = level.OtherObjContainer())
        for (engine::GameObject* child : others->children()) {
            const TankController* unit = child->GetComponent<TankController>();
            if (unit && (unit->tankId == GameEntityId::Headquarters || unit->tankId == GameEntityId::Ambulance))
                hits = std::max(hits, unit->data.hpLost);
        }
    return hits;
}

// Why the level is lost at the moment it is decided: the lives check comes first, so lives
// left mean the mission's own unit was destroyed.
std::string LossCause(const LevelViewController& level) {
    // The text is empty unless the level is lost. With 2 lives left in a ProtectHeadQuarter
    // mission the answer is "headquarters"; with 0 lives it is "lives" in the same mission.
    // RunSimulation compares against the exact word "lives", so the two have to change together.
    if (level.levelResult() != LevelResult::Lose) return {};
    if (level.Data().Life <= 0) return "lives";
    switch (level.Data().GameMode) {
        case EGameMode::ProtectHeadQuarter:
            return "headquarters";
        case EGameMode::CoverAlly:
            return "ambulance";
        default:
            return "lives";
    }
}
// Game seconds from the decision to the result screen at most (the win waits for pickups).
constexpr float kResultScreenLimit = 60.f;

// Folders of earlier runs whose process is gone (killed before it could clean up): swept once,
// at the first session of a run.
void SweepDeadRunFolders() {
    // The error code overloads keep a failed sweep from stopping the simulation: an unreadable
    // temporary folder just ends it early.
    std::error_code ec;
    const auto tmp = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    constexpr std::string_view kPrefix = "ironbrick-sim-";
    // The folders are collected first and deleted after the walk, because it is unspecified
    // whether a directory iterator notices entries removed while it is running.
    std::vector<std::filesystem::path> dead;
    for (auto it = std::filesystem::directory_iterator(tmp, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        const std::string rest = name.substr(kPrefix.size());
        long pid = 0;
        // For "ironbrick-sim-4711-0" the rest is "4711-0": the number read is 4711 and end points
        // at the second dash. Reading *end is valid even when the digits run to the end, since a
        // std::string has a null character there. Zero and negative numbers are turned away
        // because kill would take them as process groups, not as one process.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (error != std::errc() || end == rest.data() || *end != '-' || pid <= 0) continue;
        // kill(pid, 0) fails with ESRCH only when no such process exists.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) dead.push_back(it->path());
    }
    for (const auto& folder : dead) std::filesystem::remove_all(folder, ec);
}

// The process id and a counter make the name, such as ironbrick-sim-4711-0 and then
// ironbrick-sim-4711-1, so sessions of one process and of its forked workers do not share a
// folder. The counter also makes the sweep run on the first call alone.
std::filesystem::path FreshDataDir() {
    static int counter = 0;
    if (counter == 0) SweepDeadRunFolders();
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              fmt::format("ironbrick-sim-{}-{}", static_cast<long>(::getpid()), counter++);
    std::error_code ec;
    // A folder left by an earlier process with the same id survives the sweep, because that id is
    // now alive. It is emptied here so that the session does not start from an old profile.
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p, ec);
    return p;
}

// The result can be null, and the callers test it before use.
template <class T>
T* Service() {
    return ServiceLocator::TryGetService<T>();
}

// Positions in the hash are rounded to a thousandth of a cell: enough to see any divergence.
long long Milli(float v) { return std::llround(static_cast<double>(v) * 1000.0); }
}  // namespace

// ------------------------------------------------------------------------------------ session

GameSession::GameSession(const std::filesystem::path& assetsDir, uint64_t seed)
    : _assetsDir(assetsDir), _dataDir(FreshDataDir()) {
    // Called before the engine exists and again once it is gone, so that each session begins with
    // new session state.
    SessionState::BeginNew();
    engine::EngineConfig config;
    config.headless = true;
    config.seed = seed;
    config.dataDir = _dataDir;
    config.assetsDir = assetsDir;
    config.clock = engine::DateTime::Parse(kSessionClock);
    // Nobody looks: not even the null renderer's walk is needed.
    config.render = false;
    _engine = std::make_unique<engine::Engine>(config);
    // A failed start does not throw: the reason goes into _error, and the caller has to ask ok()
    // before it plays a level.
    if (!StartGame(*_engine, assetsDir)) {
        _error = fmt::format("the game's content in '{}' cannot be used", assetsDir.string());
        return;
    }
    _ok = Boot();
}

// The order matters. The engine is quit and destroyed first, while the screens, recorder and
// player it may still point to are alive, since members go after this body. The data folder is
// removed last, when no engine is left to write into it.
GameSession::~GameSession() {
    if (_engine) _engine->Quit();
    _engine.reset();
    SessionState::BeginNew();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

// Each frame advances the game by the same fixed step, not by measured time, so the speed of the
// machine does not change what happens in a level.
void GameSession::Frame() { _engine->Step(kStep); }

bool GameSession::Boot() {
    if (!LoadLevelTemplates()) return false;
    // The frame count bounds the wait, so a boot that hangs ends in an error instead of an endless
    // loop.
    for (int32_t i = 0; i < kBootFrames; ++i) {
        Frame();
        // Services being ready is not enough. The boot scene must also have been left, with no
        // further load pending, or that load could replace the scene while a level is being set up
        // in it. PlayLevel needs both managers, so they are checked here as well.
        if (ServiceLocator::GetInitializeStatus() == InitializeStatus::Done &&
            _engine->world().PendingSceneLoad().empty() &&
            _engine->world().ActiveScene().name() != _engine->world().BuildList().front() &&
            Service<ManagerUserData>() && Service<ManagerGenLevelData>())
            return true;
    }
    _error = "the boot did not reach the first scene";
    return false;
}

bool GameSession::LoadLevelTemplates() {
    // The game scene's own objects (the level controller with its containers and updaters,
    // the camera, the ambience) without the screens: those are template instances, and a
    // headless level has none.
    const std::filesystem::path file = _assetsDir / "scenes" / "SceneGame.json";
    std::ifstream in(file);
    // Parsing without exceptions gives a discarded value for broken JSON and also for a file that
    // could not be opened, so one check covers both.
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded() || !scene.contains("objects") || !scene["objects"].is_array()) {
        _error = fmt::format("'{}' cannot be read", file.string());
        return false;
    }
    bool haveLevel = false;
    int index = 0;
    // Each node is taken by copy because a name and a version are written into it below.
    for (nlohmann::json node : scene["objects"]) {
        if (!node.is_object() || node.contains("template")) continue;
        for (const auto& component : node.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "LevelViewController") haveLevel = true;
        // The number counts the objects that are kept, so the keys are HeadlessSceneGame0,
        // HeadlessSceneGame1 and so on without gaps. The key is for the template store; an object
        // that has its own name in the scene keeps it.
        const std::string name = fmt::format("HeadlessSceneGame{}", index++);
        if (!node.contains("name")) node["name"] = name;
        // The object is handed over as the text of a whole template, so it is given the version
        // field here.
        node["version"] = 1;
        _engine->templates().AddFromText(name, node.dump(), file.string());
        // Whether the text was accepted is seen by asking for its name afterwards. One refused
        // object fails the session, as a level built from the rest would not be the game's own.
        if (!_engine->templates().Has(name)) {
            _error = fmt::format("an object of '{}' cannot be used", file.string());
            return false;
        }
        _levelTemplates.push_back(name);
    }
    // Without a level controller there would be nothing for PlayLevel to follow, so the session is
    // refused at boot and not at its first level.
    if (!haveLevel) _error = fmt::format("'{}' has no level controller", file.string());
    return haveLevel;
}

// Sets up the profile, empties the scene, creates the level objects and the controls, then steps
// frames until a result screen is called or a time limit passes. An undecided level comes back
// with the result NotSet. The steps depend on each other: the level is generated before its
// objects exist, and the controls are registered after them.
LevelOutcome GameSession::PlayLevel(EGameType region, int32_t level, Controls controls, float timeLimit) {
    LevelOutcome out;
    out.level = level;
    ManagerUserData* profile = Service<ManagerUserData>();
    ManagerGenLevelData* generator = Service<ManagerGenLevelData>();
    // Without a booted session the outcome holds just the level number and its default values.
    if (!_ok || !profile || !generator) return out;

    // The region and its counter as the world map leaves them when this level is chosen.
    profile->SetGameType(region);
    // The number passed is the distance from the current counter to level - 1. For level 5 with
    // the counter at 2 it is 5 - 1 - 2 = 2, and with the counter at 7 it is -3, so levels can be
    // played in any order.
    profile->SetLevel(level - 1 - profile->levelByGameType(region), region);
    generator->Prepare();
    // Read before the level starts, so that the difference to goldAfter is what this level brought
    // in.
    out.goldBefore = profile->GetBalance(Items::Gold);

    // A new value clears the marks of the previous level. If they stayed, Done() could end the
    // loop below before its first frame.
    _screens = HeadlessLevelScreens{};
    _recorder.reset();
    _player.reset();
    auto& world = _engine->world();
    // A fresh field: whatever the last level (or the boot) left in the active scene goes.
    for (engine::GameObject* root : world.ActiveScene().roots()) world.Destroy(root);
    Frame();  // destruction is flushed at the end of this frame
    for (const std::string& name : _levelTemplates)
        if (!_engine->templates().Instantiate(name)) {
            _error = fmt::format("the game scene's object '{}' cannot be created", name);
            return out;
        }
    // The number of the first frame this level will be stepped with. Recording and playback count
    // from it, so a replay does not depend on how many frames came before the level.
    const int64_t firstFrame = _engine->time().frameCount + 1;

    // The controls and the result screens, registered after the scene's own objects so
    // they are the ones the level and the player's tank find.
    ServiceLocator::AddService<ILevelScreens>(&_screens);
    engine::GameObject* pilotObject = world.CreateObject("Autopilot");
    // Playback wins when both playback and record are given, and the pilot object then stays
    // empty. With neither, the autopilot is added with its default settings.
    if (controls.playback) {
        _player = std::make_unique<ReplayPlayer>(*controls.playback, firstFrame);
        ServiceLocator::AddService<IMoveController>(_player.get());
        ServiceLocator::AddService<IFireController>(_player.get());
    } else if (controls.record) {
        // The caller's recording is emptied first, so it holds this level alone.
        controls.record->clear();
        // The object is inactive while the component is added, so registerSelf is already false
        // when the pilot wakes. The recorder is then registered as the controller in its place and
        // gets the pilot for both moving and firing.
        pilotObject->SetActive(false);
        Autopilot* pilot = pilotObject->AddComponent<Autopilot>();
        pilot->registerSelf = false;
        pilotObject->SetActive(true);
        _recorder = std::make_unique<ReplayRecorder>(pilot, pilot, firstFrame, *controls.record);
        ServiceLocator::AddService<IMoveController>(_recorder.get());
        ServiceLocator::AddService<IFireController>(_recorder.get());
    } else {
        pilotObject->AddComponent<Autopilot>();
    }

    LevelViewController* controller = Service<LevelViewController>();
    // The level object can be destroyed while frames are stepped, so the controller is fetched
    // through this reference after every frame and the loop ends when it is gone. A kept plain
    // pointer would dangle.
    engine::Ref<LevelViewController> levelRef(controller);
    auto& scheduler = _engine->scheduler();
    const double loaded = scheduler.ScaledNow();
    // A negative time means that the moment has not come yet. Both are set once, first the start
    // of play and then the decision, and the limits below depend on which of them are set.
    double playFrom = -1.0, decidedAt = -1.0;
    int32_t startLife = 0;
    std::string lossCause;
    int32_t homeHits = 0;
    while (!_screens.Done()) {
        Frame();
        LevelViewController* lvc = levelRef.Get();
        if (!lvc) break;
        const double now = scheduler.ScaledNow();
        // The lives are noted in the first frame after initializing, since livesLost is measured
        // against this number.
        if (playFrom < 0.0 && lvc->levelState() != LevelState::Initializing) {
            playFrom = now;
            startLife = lvc->Data().Life;
        }
        // Counted before the decision is noted: the hit that destroys the unit decides the level.
        if (decidedAt < 0.0) homeHits = std::max(homeHits, HomeUnitHits(*lvc));
        // The cause is taken in the frame where the result first appears, because the level goes
        // on running until its result screen and its data may change by then.
        if (decidedAt < 0.0 && lvc->levelResult() != LevelResult::NotSet) {
            decidedAt = now;
            lossCause = LossCause(*lvc);
        }
        // Three limits in game seconds keep the loop finite: 30 to get past initializing,
        // timeLimit from the start of play to the decision, and kResultScreenLimit from there to
        // the screen. If play starts at 2 and timeLimit is 300, an undecided level is given up
        // once the clock passes 302.
        if (playFrom < 0.0 && now - loaded > 30.0) break;  // never started
        if (decidedAt < 0.0 && playFrom >= 0.0 && now - playFrom > timeLimit) break;
        if (decidedAt >= 0.0 && now - decidedAt > kResultScreenLimit) break;
    }
    // Both ends count: when frame 100 was the last one before the level, firstFrame is 101, and
    // after three frames the count is 103 - 101 + 1 = 3.
    out.frames = _engine->time().frameCount - firstFrame + 1;
    // If the controller is gone, these fields keep their defaults, while the frames, the gold and
    // the hash are still filled in.
    if (LevelViewController* lvc = levelRef.Get()) {
        const LevelData& data = lvc->Data();
        // The screens decide the result, not the controller. A level that was decided but did not
        // reach its screen in time counts as NotSet.
        out.result = _screens.won ? LevelResult::Win : _screens.lost ? LevelResult::Lose : LevelResult::NotSet;
        // The duration stops at the decision, so the wait for the result screen does not lengthen
        // it. An undecided level is measured up to now.
        const double end = decidedAt >= 0.0 ? decidedAt : scheduler.ScaledNow();
        out.seconds = playFrom >= 0.0 ? static_cast<float>(end - playFrom) : 0.f;
        // Lives gained during play do not count as negative losses: starting with 3 and ending
        // with 4 gives 0.
        out.livesLost = std::max(0, startLife - data.Life);
        out.gameMode = data.GameMode;
        if (out.result == LevelResult::Lose) out.lossCause = lossCause;
        out.homeHits = homeHits;
        for (const auto& [item, count] : data.DestroyedTanks) out.enemiesDestroyed += count;
        out.earned = data.EarnedItems;
    }
    // Read after the loop, so gold credited on the way to the result screen is included.
    out.goldAfter = profile->GetBalance(Items::Gold);
    out.stateHash = StateHash();
    return out;
}

// Writes the state as lines of text, so two sessions that differ can be compared line by line and
// not just by their hash. The order of the lines is part of the result: tanks follow their
// container and balances follow the enum table.
std::string GameSession::StateText() const {
    std::string text;
    LevelViewController* lvc = Service<LevelViewController>();
    ManagerUserData* profile = Service<ManagerUserData>();
    if (lvc) {
        const LevelData& d = lvc->Data();
        text += fmt::format("result {} state {} score {} life {}\n", ToName(lvc->levelResult()),
                            ToName(lvc->levelState()), d.Score, d.Life);
        if (engine::GameObject* tanks = lvc->TankContainer())
            for (engine::GameObject* child : tanks->children()) {
                const TankController* t = child->GetComponent<TankController>();
                // Inactive tanks and children without a controller are left out, so they do not
                // influence the hash.
                if (!t || !child->activeSelf()) continue;
                // Positions are written as whole thousandths, 1.25 becoming 1250, which keeps the
                // formatting of floats out of the text.
                const engine::Vec2 p = child->position();
                text += fmt::format("tank {} {} {} hp {}\n", ToInt(t->tankId), Milli(p.x), Milli(p.y), t->data.hp());
            }
        for (const EntityBalance& target : d.Targets)
            text += fmt::format("target {} {}\n", ToInt(target.gameEntity), target.balance);
    }
    if (profile)
        for (const auto& entry : EnumTable<Items>::entries) {
            const int32_t balance = profile->GetBalance(entry.value);
            // Empty balances are skipped, so an item the profile does not hold adds no line.
            if (balance != 0) text += fmt::format("balance {} {}\n", ToInt(entry.value), balance);
        }
    // The frame number counts from the start of the engine, so the same field reached one frame
    // later gives another hash.
    text += fmt::format("frame {}\n", _engine->time().frameCount);
    return text;
}

// Padded to 16 hexadecimal digits, so all hashes have the same length.
std::string GameSession::StateHash() const { return fmt::format("{:016x}", Fnv1a64(StateText())); }

// ---------------------------------------------------------------------------------- simulation

namespace {

// One run: a fresh session on the run's own seed plays every level in turn.
void PlayRun(const SimulationSettings& settings, int32_t run, SimulationReport& report,
             const std::function<void()>& levelDone) {
    // With the seed 7, the run of index 2 plays on seed 9 in whichever process it lands. The
    // session is kept for all the levels of the run, so what is earned in one level is there in
    // the next.
    GameSession session(settings.assetsDir, settings.seed + static_cast<uint64_t>(run));
    // A run that cannot boot adds an error and no outcomes, so the summaries count fewer runs than
    // were asked for.
    if (!session.ok()) {
        report.errors.push_back(fmt::format("run {}: {}", run + 1, session.error()));
        return;
    }
    for (int32_t level = settings.firstLevel; level <= settings.lastLevel; ++level) {
        LevelOutcome o;
        // An exception in one level does not end the run. The outcome keeps its default values,
        // gets its level number and is still added to the report, and the next level is played.
        try {
            o = session.PlayLevel(settings.region, level, {}, settings.levelTimeLimit);
        } catch (const std::exception& e) {
            report.errors.push_back(fmt::format("run {} level {}: {}", run + 1, level, e.what()));
            o.level = level;
        }
        o.run = run + 1;
        // Gold is missing from the earned items when there was none, so it is looked up with 0 as
        // the fallback.
        const int32_t reported = o.earned.count(Items::Gold) ? o.earned.at(Items::Gold) : 0;
        report.goldCredited += o.goldAfter - o.goldBefore;
        report.goldReported += reported;
        // Gold going from 100 to 130 has to match 30 reported. Undecided levels are left out of
        // this check, as they were stopped before their end, but they still count in both sums
        // above.
        if (o.result != LevelResult::NotSet && o.goldAfter - o.goldBefore != reported)
            report.errors.push_back(fmt::format("run {} level {}: gold went up by {} but the level reported {}",
                                                run + 1, level, o.goldAfter - o.goldBefore, reported));
        report.outcomes.push_back(std::move(o));
        if (levelDone) levelDone();
    }
}

// What a worker process hands back: its runs' outcomes, gold sums and errors.
nlohmann::json RunsToJson(const SimulationReport& r) {
    // The keys and the order inside each pair have to match RunsFromJson, so a new field goes into
    // both. Enums travel as their numbers, and the earned items as pairs of item and amount,
    // because the keys of a JSON object must be texts.
    nlohmann::json j;
    j["goldCredited"] = r.goldCredited;
    j["goldReported"] = r.goldReported;
    j["errors"] = r.errors;
    j["outcomes"] = nlohmann::json::array();
    for (const LevelOutcome& o : r.outcomes) {
        nlohmann::json earned = nlohmann::json::array();
        for (auto [item, amount] : o.earned) earned.push_back({ToInt(item), amount});
        j["outcomes"].push_back({{"level", o.level},
                                 {"run", o.run},
                                 {"result", ToInt(o.result)},
                                 {"seconds", o.seconds},
                                 {"livesLost", o.livesLost},
                                 {"lossCause", o.lossCause},
                                 {"gameMode", ToInt(o.gameMode)},
                                 {"homeHits", o.homeHits},
                                 {"enemiesDestroyed", o.enemiesDestroyed},
                                 {"earned", earned},
                                 {"goldBefore", o.goldBefore},
                                 {"goldAfter", o.goldAfter},
                                 {"frames", o.frames},
                                 {"stateHash", o.stateHash}});
    }
    return j;
}

// Both at() and get() throw on a missing key or a wrong type, and the handler turns that into
// false, so a truncated or foreign file does not end the parent process.
bool RunsFromJson(const nlohmann::json& j, SimulationReport& r) {
    try {
        r.goldCredited += j.at("goldCredited").get<int64_t>();
        r.goldReported += j.at("goldReported").get<int64_t>();
        for (const auto& e : j.at("errors")) r.errors.push_back(e.get<std::string>());
        for (const auto& x : j.at("outcomes")) {
            LevelOutcome o;
            o.level = x.at("level").get<int32_t>();
            o.run = x.at("run").get<int32_t>();
            o.result = static_cast<LevelResult>(x.at("result").get<int32_t>());
            o.seconds = x.at("seconds").get<float>();
            o.livesLost = x.at("livesLost").get<int32_t>();
            o.lossCause = x.at("lossCause").get<std::string>();
            o.gameMode = static_cast<EGameMode>(x.at("gameMode").get<int32_t>());
            o.homeHits = x.at("homeHits").get<int32_t>();
            o.enemiesDestroyed = x.at("enemiesDestroyed").get<int32_t>();
            for (const auto& e : x.at("earned"))
                o.earned[static_cast<Items>(e.at(0).get<int32_t>())] = e.at(1).get<int32_t>();
            o.goldBefore = x.at("goldBefore").get<int32_t>();
            o.goldAfter = x.at("goldAfter").get<int32_t>();
            o.frames = x.at("frames").get<int64_t>();
            o.stateHash = x.at("stateHash").get<std::string>();
            r.outcomes.push_back(std::move(o));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Spreads the runs over `workers` processes, run r to worker r % workers; each run has its own
// seed and its own fresh profile, so what a run gives does not depend on who plays it. The
// outcomes come back in run order, as one process would have made them.
void PlayRunsInWorkers(const SimulationSettings& settings, int32_t workers, SimulationReport& report) {
    std::vector<std::filesystem::path> files;
    std::vector<pid_t> children;
    // Created before the first fork, so the parent and all workers know the same folder. It also
    // moves the folder counter past 0, which keeps the workers from sweeping.
    const std::filesystem::path dir = FreshDataDir();
    // A fork copies unwritten output buffers as well. Flushing them first keeps the same text from
    // being printed again by a worker.
    std::fflush(nullptr);
    for (int32_t w = 0; w < workers; ++w) {
        files.push_back(dir / fmt::format("worker-{}.json", w));
        const pid_t pid = ::fork();
        if (pid == 0) {
            SimulationReport mine;
            // With 3 workers and 8 runs, worker 0 plays runs 0, 3 and 6, worker 1 plays 1, 4 and
            // 7, and worker 2 plays 2 and 5. No progress callback is passed, because the parent
            // reports progress itself.
            for (int32_t run = w; run < settings.runs; run += workers) PlayRun(settings, run, mine, {});
            std::ofstream out(files.back());
            out << RunsToJson(mine).dump();
            // The file is closed by hand because _exit runs no destructors and would lose buffered
            // text. Leaving through _exit also keeps the worker from running the exit handlers it
            // copied from the parent. The exit code tells whether the write succeeded; errors
            // inside the runs travel in the file.
            out.close();
            ::_exit(out ? 0 : 1);
        }
        if (pid < 0) report.errors.push_back(fmt::format("worker {} could not be started", w + 1));
        // A failed fork is stored too, as a negative id, so that the index of a child stays the
        // index of its file and its part.
        children.push_back(pid);
    }
    std::vector<SimulationReport> parts(static_cast<size_t>(workers));
    for (int32_t w = 0; w < workers; ++w) {
        const pid_t pid = children[static_cast<size_t>(w)];
        if (pid < 0) continue;
        // The parent waits for a worker before it reads that worker's file, since the file is
        // complete once the process has ended. Workers are waited for in their own order, so a
        // slow first one holds back the reading of the others.
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::ifstream in(files[static_cast<size_t>(w)]);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        // A worker killed by a signal, a non-zero exit code, broken JSON and missing fields all
        // lead to the same error, and the other workers' results are still used.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || j.is_discarded() ||
            !RunsFromJson(j, parts[static_cast<size_t>(w)]))
            report.errors.push_back(fmt::format("worker {} gave no results (its runs are missing)", w + 1));
        // Progress moves in steps of one worker: the outcomes of the parts read so far are added
        // up. For 3 levels and 4 runs the total is 12.
        if (settings.progress) {
            const int32_t levels = std::max(0, settings.lastLevel - settings.firstLevel + 1);
            int32_t done = 0;
            for (int32_t k = 0; k <= w; ++k)
                done += static_cast<int32_t>(parts[static_cast<size_t>(k)].outcomes.size());
            settings.progress(std::min(done, levels * settings.runs), levels * settings.runs);
        }
    }
    // All started workers have been waited for by now, so none still writes into the folder.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    for (SimulationReport& part : parts) {
        report.goldCredited += part.goldCredited;
        report.goldReported += part.goldReported;
        for (auto& o : part.outcomes) report.outcomes.push_back(std::move(o));
        for (auto& e : part.errors) report.errors.push_back(std::move(e));
    }
    // The sort has to be stable: the outcomes of a run stand in the order they were played, and
    // comparing by run alone leaves that order untouched.
    std::stable_sort(report.outcomes.begin(), report.outcomes.end(),
                     [](const LevelOutcome& a, const LevelOutcome& b) { return a.run < b.run; });
    // Errors name their run first ("run N ..."): in run order too, as one process lists them.
    auto runOf = [](const std::string& e) {
        // The text "run 3 level 2: ..." gives 3. Messages about workers do not begin with a run,
        // so they get the largest number and go to the end of the list.
        int32_t n = 0;
        return std::sscanf(e.c_str(), "run %d", &n) == 1 ? n : INT32_MAX;
    };
    std::stable_sort(report.errors.begin(), report.errors.end(),
                     [&](const std::string& a, const std::string& b) { return runOf(a) < runOf(b); });
}

}  // namespace

// Plays all runs, then condenses the outcomes into one summary per level. The summaries are made
// from the outcomes alone, so they do not depend on how many processes played them.
SimulationReport RunSimulation(const SimulationSettings& settings) {
    SimulationReport report;
    report.settings = settings;
    // A range given backwards, such as 5 to 3, would give -1 levels and is taken as none.
    const int32_t levels = std::max(0, settings.lastLevel - settings.firstLevel + 1);
    const int32_t total = levels * std::max(0, settings.runs);
    // Between one worker and one per run: 8 jobs for 3 runs give 3 workers, and 0 jobs give 1. No
    // worker is started without a run to play.
    const int32_t workers = std::min(std::max(1, settings.jobs), std::max(1, settings.runs));
    if (workers > 1) {
        PlayRunsInWorkers(settings, workers, report);
    } else {
        int32_t done = 0;
        for (int32_t run = 0; run < settings.runs; ++run)
            PlayRun(settings, run, report, [&] {
                // The counter lives outside the loop over the runs, so progress goes on from one
                // run to the next.
                if (settings.progress) settings.progress(++done, total);
            });
    }
    for (int32_t level = settings.firstLevel; level <= settings.lastLevel; ++level) {
        LevelSummary s;
        s.level = level;
        for (const LevelOutcome& o : report.outcomes) {
            // Every outcome is looked at for every level, so the outcomes need no particular order
            // here.
            if (o.level != level) continue;
            ++s.runs;
            if (o.result == LevelResult::Win) ++s.wins;
            if (o.result == LevelResult::NotSet) ++s.undecided;
            if (o.result == LevelResult::Lose && o.lossCause == "lives") ++s.lostByLives;
            // Any cause other than "lives" counts as the loss of the mission's own unit, which
            // puts the headquarters and the ambulance into one column.
            if (o.result == LevelResult::Lose && o.lossCause != "lives") ++s.lostByHomeUnit;
            // The mean fields hold plain sums until the division below. Undecided levels are part
            // of them, with the time they ran until they were stopped.
            s.meanSeconds += o.seconds;
            s.meanLivesLost += o.livesLost;
            s.meanHomeHits += o.homeHits;
            s.meanGold += o.earned.count(Items::Gold) ? o.earned.at(Items::Gold) : 0;
            s.meanEnemies += o.enemiesDestroyed;
        }
        // A level without outcomes keeps its zeros, where a division would give not-a-number. With
        // 3 wins in 4 runs the rate is 0.75, which the table shows as 75%.
        if (s.runs > 0) {
            s.winRate = static_cast<double>(s.wins) / s.runs;
            s.meanSeconds /= s.runs;
            s.meanLivesLost /= s.runs;
            s.meanHomeHits /= s.runs;
            s.meanGold /= s.runs;
            s.meanEnemies /= s.runs;
        }
        report.levels.push_back(s);
    }
    return report;
}

std::string SimulationReport::Table() const {
    std::string out = fmt::format("Region {}, levels {}..{}, {} run(s), seed {}\n", ToName(settings.region),
                                  settings.firstLevel, settings.lastLevel, settings.runs, settings.seed);
    // The widths in this heading are repeated in the row format below; the row gives the percent
    // sign its own place by making that number one narrower.
    out += fmt::format("{:>5}  {:<20}  {:>8}  {:>10}  {:>10}  {:>8}  {:>9}  {:>9}  {:>10}  {:>9}  {:>9}\n", "level",
                       "mission", "win rate", "duration s", "lives lost", "gold", "destroyed", "undecided",
                       "lost:lives", "lost:home", "home hits");
    for (const LevelSummary& s : levels) {
        std::string mission;
        // The mission name is taken from the first outcome of the level and stays empty if there
        // is none.
        for (const LevelOutcome& o : outcomes)
            if (o.level == s.level) {
                mission = std::string(ToName(o.gameMode));
                break;
            }
        out += fmt::format(
            "{:>5}  {:<20}  {:>7.0f}%  {:>10.1f}  {:>10.2f}  {:>8.1f}  {:>9.1f}  {:>9}  {:>10}  {:>9}  {:>9.2f}\n",
            s.level, mission, s.winRate * 100.0, s.meanSeconds, s.meanLivesLost, s.meanGold, s.meanEnemies, s.undecided,
            s.lostByLives, s.lostByHomeUnit, s.meanHomeHits);
    }
    // The two sums come from different sources, the profile's balance and the levels' own reports,
    // so comparing them shows gold that was lost or counted twice.
    out += fmt::format("gold credited {} / reported by the levels {}{}\n", goldCredited, goldReported,
                       goldCredited == goldReported ? " (adds up)" : " (DOES NOT ADD UP)");
    for (const std::string& e : errors) out += "error: " + e + "\n";
    return out;
}

std::string SimulationReport::Json() const {
    // The ordered type keeps the keys as they are added here, where the plain one would sort them
    // by name, so the text keeps its layout from one report to the next.
    nlohmann::ordered_json j;
    j["region"] = ToName(settings.region);
    j["firstLevel"] = settings.firstLevel;
    j["lastLevel"] = settings.lastLevel;
    j["runs"] = settings.runs;
    j["seed"] = settings.seed;
    j["levels"] = nlohmann::ordered_json::array();
    for (const LevelSummary& s : levels)
        j["levels"].push_back({{"level", s.level},
                               {"runs", s.runs},
                               {"wins", s.wins},
                               {"undecided", s.undecided},
                               {"lostByLives", s.lostByLives},
                               {"lostByHomeUnit", s.lostByHomeUnit},
                               {"meanHomeUnitHits", s.meanHomeHits},
                               {"winRate", s.winRate},
                               {"meanSeconds", s.meanSeconds},
                               {"meanLivesLost", s.meanLivesLost},
                               {"meanGold", s.meanGold},
                               {"meanEnemiesDestroyed", s.meanEnemies}});
    j["outcomes"] = nlohmann::ordered_json::array();
    for (const LevelOutcome& o : outcomes) {
        nlohmann::ordered_json earned = nlohmann::ordered_json::object();
        // Items are written by name here, for a reader; the exchange between processes uses
        // numbers and is separate from this format.
        for (const auto& [item, count] : o.earned) earned[std::string(ToName(item))] = count;
        j["outcomes"].push_back({{"run", o.run},
                                 {"level", o.level},
                                 {"mission", ToName(o.gameMode)},
                                 {"result", ToName(o.result)},
                                 {"lossCause", o.lossCause},
                                 {"homeUnitHits", o.homeHits},
                                 {"seconds", o.seconds},
                                 {"livesLost", o.livesLost},
                                 {"enemiesDestroyed", o.enemiesDestroyed},
                                 {"earned", earned},
                                 {"stateHash", o.stateHash}});
    }
    j["goldCredited"] = goldCredited;
    j["goldReported"] = goldReported;
    j["errors"] = errors;
    return j.dump(2) + "\n";
}

// Writes a data file and a script next to the image, out.png.dat and out.png.gp for out.png, and
// has gnuplot draw from them. On failure it returns false with the reason in error.
bool SimulationReport::WritePlot(const std::filesystem::path& png, std::string& error) const {
    const std::filesystem::path dataFile = png.string() + ".dat";
    const std::filesystem::path scriptFile = png.string() + ".gp";
    {
        // The stream lives in its own block so that the file is closed before gnuplot reads it.
        std::ofstream data(dataFile);
        // The script refers to these columns by number, so 1:4 draws lives lost over the level. A
        // column put in between would shift the curves behind it.
        data << "# level winrate% seconds livesLost gold destroyed\n";
        for (const LevelSummary& s : levels)
            data << fmt::format("{} {:.2f} {:.2f} {:.3f} {:.2f} {:.2f}\n", s.level, s.winRate * 100.0, s.meanSeconds,
                                s.meanLivesLost, s.meanGold, s.meanEnemies);
        // The comma stores the message first and then makes false the returned value; the returns
        // below work the same way.
        if (!data) return error = fmt::format("cannot write '{}'", dataFile.string()), false;
    }
    {
        std::ofstream gp(scriptFile);
        // Two panels share the horizontal axis, which reaches half a level past each end: levels 1
        // to 10 give 0.5 to 10.5, so the outer bars are not cut off.
        gp << "set terminal pngcairo size 1200,900 font 'Sans,11'\n"
           << fmt::format("set output '{}'\n", png.string()) << "set multiplot layout 2,1 title "
           << fmt::format("'Autopilot on {} levels {}..{}, {} run(s) each, seed {}'\n", ToName(settings.region),
                          settings.firstLevel, settings.lastLevel, settings.runs, settings.seed)
           << "set grid\nset xlabel 'level'\nset xtics 1\n"
           << fmt::format("set xrange [{}:{}]\n", settings.firstLevel - 0.5, settings.lastLevel + 0.5)
           << "set key outside top center horizontal opaque\n"
           << "set ylabel 'win rate (%)'\nset yrange [0:105]\nset y2tics\nset y2range [0:*]\nset y2label 'lives lost'\n"
           << "set style fill solid 0.6\nset boxwidth 0.7\n"
           << fmt::format(
                  "plot '{}' using 1:2 with boxes lc rgb '#3b7dd8' title 'win rate', '' using 1:4 axes x1y2 with "
                  "linespoints lw 2 lc rgb '#d8563b' title 'mean lives lost (right axis)'\n",
                  dataFile.string())
           << "set ylabel 'mean duration (game s)'\nset autoscale y\nset y2range [0:*]\nset y2label 'enemies "
              "destroyed'\n"
           << fmt::format(
                  "plot '{}' using 1:3 with linespoints lw 2 pt 7 lc rgb '#2c9c5a' title 'duration', '' using 1:6 "
                  "axes x1y2 with linespoints lw 1 dt 2 lc rgb '#777777' title 'enemies destroyed (right axis)'\n",
                  dataFile.string())
           << "unset multiplot\n";
        if (!gp) return error = fmt::format("cannot write '{}'", scriptFile.string()), false;
    }
    // Error output is joined to normal output, so what gnuplot complains about can be read from
    // the pipe and put into the message.
    const std::string command = fmt::format("gnuplot '{}' 2>&1", scriptFile.string());
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return error = "cannot run gnuplot", false;
    // Everything is read until the end before the pipe is closed, so gnuplot does not stall on a
    // full pipe.
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
    const int status = ::pclose(pipe);
    // The two helper files go whether the drawing worked or not, and a failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove(dataFile, ec);
    std::filesystem::remove(scriptFile, ec);
    // Success needs both a zero exit status and an image that exists at the wanted place.
    if (status != 0 || !std::filesystem::exists(png))
        return error = fmt::format("gnuplot failed (is it installed? tools/bootstrap.sh installs it): {}", said), false;
    return true;
}
