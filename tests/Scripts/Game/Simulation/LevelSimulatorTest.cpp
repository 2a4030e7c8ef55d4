// Whole levels played headless through the real boot, level controller and profile: the
// autopilot wins the first classic level, the simulator's table and summary for 2 levels x 2
// runs, and replays that give back the very same final state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Game/GameComponents.h"
#include "Game/Simulation/LevelSimulator.h"
#include "Game/Simulation/Replay.h"

namespace {

// The fixtures are found from the assets folder: its parent is taken as the project root, which
// also holds the tests folder.
std::filesystem::path ReplayFixtures() { return DefaultAssetsDir().parent_path() / "tests" / "fixtures" / "replays"; }

TEST(LevelSimulator, AutopilotWinsTheFirstClassicLevel) {
    GameSession session(DefaultAssetsDir(), 1);
    ASSERT_TRUE(session.ok()) << session.error();
    const LevelOutcome o = session.PlayLevel(EGameType::Classic, 1);
    EXPECT_EQ(o.result, LevelResult::Win);
    EXPECT_GT(o.enemiesDestroyed, 0);
    EXPECT_GT(o.seconds, 1.f);
    // The profile gained exactly what the level said it credited.
    ASSERT_TRUE(o.earned.count(Items::Gold));
    // The lookup with at() relies on the assertion above, which stops the test when the level
    // credited no gold.
    EXPECT_EQ(o.goldAfter - o.goldBefore, o.earned.at(Items::Gold));
}

TEST(LevelSimulator, TwoLevelsTwoRunsMakeATableAndASummary) {
    SimulationSettings settings;
    settings.region = EGameType::Classic;
    settings.firstLevel = 1;
    settings.lastLevel = 2;
    settings.runs = 2;
    settings.seed = 3;
    settings.assetsDir = DefaultAssetsDir();
    std::vector<std::pair<int32_t, int32_t>> progress;
    // The callback writes into a local list by reference, so that list has to outlive the
    // simulation.
    settings.progress = [&](int32_t done, int32_t total) { progress.push_back({done, total}); };
    const SimulationReport r = RunSimulation(settings);

    EXPECT_TRUE(r.errors.empty()) << r.Table();
    // One outcome per level and run: 2 levels times 2 runs.
    ASSERT_EQ(r.outcomes.size(), 4u);
    EXPECT_EQ(progress.back(), (std::pair<int32_t, int32_t>{4, 4}));
    ASSERT_EQ(r.levels.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const LevelSummary& s = r.levels[i];
        EXPECT_EQ(s.level, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(s.runs, 2);
        // The rate is a fraction of the runs, not a percentage: one win in two runs is 0.5.
        EXPECT_DOUBLE_EQ(s.winRate, s.wins / 2.0);
        EXPECT_GT(s.meanSeconds, 0.0);
        EXPECT_GT(s.meanGold, 0.0);
    }
    // Each run is its own fresh profile: the runs differ only by their seed.
    EXPECT_EQ(r.outcomes[0].run, 1);
    // Outcomes are ordered run by run. Run 1 fills indexes 0 and 1 with levels 1 and 2, so index 2
    // is level 1 of run 2.
    EXPECT_EQ(r.outcomes[2].run, 2);
    EXPECT_EQ(r.outcomes[2].level, 1);
    EXPECT_GT(r.goldCredited, 0);
    // The gold that reached the profiles must equal what the levels reported; the table prints
    // "(adds up)" for this and the JSON carries both sums.
    EXPECT_EQ(r.goldCredited, r.goldReported);

    const std::string table = r.Table();
    EXPECT_NE(table.find("win rate"), std::string::npos);
    EXPECT_NE(table.find("(adds up)"), std::string::npos);
    const nlohmann::json j = nlohmann::json::parse(r.Json());
    EXPECT_EQ(j["levels"].size(), 2u);
    EXPECT_EQ(j["outcomes"].size(), 4u);
    EXPECT_EQ(j["goldCredited"], j["goldReported"]);
}

TEST(LevelSimulator, SameSeedSameLevel) {
    std::string first;
    for (int i = 0; i < 2; ++i) {
        // Each pass builds its own session, so the second starts from the seed alone and not from
        // the profile the first one left.
        GameSession session(DefaultAssetsDir(), 11);
        ASSERT_TRUE(session.ok()) << session.error();
        const LevelOutcome o = session.PlayLevel(EGameType::Classic, 2);
        if (i == 0)
            first = o.stateHash;
        else
            EXPECT_EQ(o.stateHash, first);
    }
}

TEST(Replay, RecordedLevelReplaysToTheSameState) {
    Replay replay;
    replay.region = EGameType::Classic;
    replay.level = 1;
    replay.seed = 5;
    std::string recordedHash;
    {
        GameSession session(DefaultAssetsDir(), replay.seed);
        ASSERT_TRUE(session.ok()) << session.error();
        SessionControls controls;
        // The recorder appends to the replay through this pointer, so the replay is declared
        // outside the block. The block ends the recording session before the playback session is
        // built.
        controls.record = &replay.inputs;
        recordedHash = session.PlayLevel(replay.region, replay.level, controls).stateHash;
    }
    // A recording of a few frames would make equal hashes prove little.
    ASSERT_GT(replay.inputs.size(), 60u);
    // Through the file format, as --replay reads it.
    std::string error;
    std::optional<Replay> back = Replay::Parse(replay.Write(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->inputs, replay.inputs);
    GameSession session(DefaultAssetsDir(), back->seed);
    ASSERT_TRUE(session.ok()) << session.error();
    SessionControls controls;
    // The inputs are borrowed from the parsed replay, which therefore has to live until the level
    // has been played.
    controls.playback = &back->inputs;
    EXPECT_EQ(session.PlayLevel(back->region, back->level, controls).stateHash, recordedHash);
}

TEST(Replay, CommittedReplayKeepsItsGoldenHash) {
    // When the game's rules change on purpose, record it again:
    //   ironbrick --record tests/fixtures/replays/classic-level1.ibr --region Classic --levels 1 --seed 7
    // and put the hash it prints here.
    constexpr const char* kGoldenHash = "9a2a48c183ee9ca9";
    std::string error;
    std::optional<Replay> replay = Replay::Load(ReplayFixtures() / "classic-level1.ibr", error);
    ASSERT_TRUE(replay) << error;
    GameSession session(DefaultAssetsDir(), replay->seed);
    ASSERT_TRUE(session.ok()) << session.error();
    SessionControls controls;
    controls.playback = &replay->inputs;
    const LevelOutcome o = session.PlayLevel(replay->region, replay->level, controls);
    EXPECT_EQ(o.result, LevelResult::Win);
    // The hash only tells that something differs, so a failure also prints the state text to
    // compare.
    EXPECT_EQ(o.stateHash, kGoldenHash) << session.StateText();
}

TEST(Replay, WritesRunsCompactly) {
    Replay r;
    r.region = EGameType::AlienBacMy;
    r.level = 4;
    r.seed = 99;
    // Equal neighbouring inputs become one run of letter, flag and length. The default input
    // writes N0, {1, true} writes U1 and {4, false} writes R0; the header's 155 frames are 120 +
    // 30 + 5.
    r.inputs.assign(120, ReplayInput{});
    r.inputs.insert(r.inputs.end(), 30, ReplayInput{1, true});
    r.inputs.insert(r.inputs.end(), 5, ReplayInput{4, false});
    EXPECT_EQ(r.Write(),
              "ironbrick-replay 1\nregion AlienBacMy\nlevel 4\nseed 99\nframes 155\ninput N0*120 U1*30 R0*5\n");
}

// The error is only a part of the expected message. The name becomes the test's suffix, so it must
// be unique and made of letters, digits or underscores.
struct BadReplay {
    const char* name;
    std::string text;
    const char* error;
};

// In ZeroRun the header also says 0 frames, so the count agrees and only the empty run itself can
// be the reason. FramesDisagree is the reverse: a valid run of 3 against a header of 4.
const BadReplay kBadReplays[] = {
    {"Empty", "", "empty"},
    {"NotAReplay", "hello 1\n", "not an ironbrick replay"},
    {"NewerVersion", "ironbrick-replay 2\n", "version 2"},
    {"UnknownRegion", "ironbrick-replay 1\nregion Atlantis\n", "unknown region"},
    {"BadRun", "ironbrick-replay 1\nregion Classic\nlevel 1\nseed 1\nframes 3\ninput X0*3\n", "bad input run"},
    {"ZeroRun", "ironbrick-replay 1\nregion Classic\nlevel 1\nseed 1\nframes 0\ninput U0*0\n", "bad input run"},
    {"FramesDisagree", "ironbrick-replay 1\nregion Classic\nlevel 1\nseed 1\nframes 4\ninput U0*3\n", "header says 4"},
    {"MissingSeed", "ironbrick-replay 1\nregion Classic\nlevel 1\nframes 0\n", "misses"},
    {"UnknownField", "ironbrick-replay 1\nspeed 3\n", "unknown field"},
};

class BadReplayCases : public ::testing::TestWithParam<BadReplay> {};

TEST_P(BadReplayCases, IsRejectedWithAReason) {
    std::string error;
    EXPECT_FALSE(Replay::Parse(GetParam().text, error));
    // The reason is searched for as a substring, so the wording around it may change.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Texts, BadReplayCases, ::testing::ValuesIn(kBadReplays),
                         [](const ::testing::TestParamInfo<BadReplay>& info) { return std::string(info.param.name); });

}  // namespace
