/*
 * Drives ManagerAnalytics through a real engine and checks what it hands to its onEventSent hook
 * and what ends up in the JSON-lines log. The first fixture builds an engine on a temporary data
 * folder, and AddAnalytics attaches the component and copies outgoing events into a list that
 * tests compare whole, order included. Sending depends on a start-up check that needs frames to
 * run, so a test either waits for it or deliberately logs too early. The rotation test uses
 * AnalyticsEventLog directly, and the last test boots the whole game to see who owns the service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Manager/AnalyticsService/AnalyticsEventLog.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "support/GameFixture.h"

namespace {

// One event as it reached the hook. The defaulted comparison covers the name and the parameter
// vector, so a parameter in another position or with another value type counts as a difference.
struct Sent {
    std::string name;
    std::vector<EventParameter> parameters;
    bool operator==(const Sent&) const = default;
};

// gtest picks this up when a comparison fails and prints the event, for example
// play(level=4;state=start;), instead of raw bytes. The visit is needed because a parameter value
// can hold one of several types.
std::ostream& operator<<(std::ostream& os, const Sent& e) {
    os << e.name << "(";
    for (const auto& p : e.parameters) {
        os << p.name << "=";
        std::visit([&](const auto& v) { os << v; }, p.value);
        os << ";";
    }
    return os << ")";
}

// A file that cannot be opened gives an empty list, not an error, so a count of 0 can also mean
// that the file is missing.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ManagerAnalyticsTest : public ::testing::Test {
protected:
    // The session state is reset before the engine is built, so a service registered by an earlier
    // test cannot be picked up here.
    void SetUp() override {
        SessionState::BeginNew();
        engine::EngineConfig config;
        config.dataDir = dir.path();
        engine_ = std::make_unique<engine::Engine>(config);
        object = engine_->world().CreateObject("Service");
    }
    // The engine goes first, so its components are torn down while the session they registered in
    // still stands; the reset then leaves nothing for the next test.
    void TearDown() override {
        engine_.reset();
        SessionState::BeginNew();
    }

    // The hook is set right after the component is created and before any frame runs. With
    // waitUntilReady two frames pass, which is enough for a successful start-up check; pass false
    // to act before the check or to change its outcome.
    ManagerAnalytics* AddAnalytics(bool waitUntilReady = true) {
        auto* a = object->AddComponent<ManagerAnalytics>();
        a->onEventSent = [this](const std::string& name, const std::vector<EventParameter>& parameters) {
            sent.push_back({name, parameters});
        };
        if (waitUntilReady) Frames(2);
        return a;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(1.f / 60.f);
    }

    // Declared ahead of engine_, so it is destroyed after it and the folder outlives the engine
    // that writes there.
    TempDir dir;
    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* object = nullptr;
    // Grows in sending order over the whole test; a test that checks several cases has to clear it
    // between them.
    std::vector<Sent> sent;
};

TEST_F(ManagerAnalyticsTest, EventsBeforeTheStartUpCheckAreDroppedNotQueued) {
    auto* analytics = AddAnalytics(false);
    EXPECT_EQ(ServiceLocator::GetService<ManagerAnalytics>(), analytics) << "registered when created";
    // Both the free-form and the catalogue overload are tried, since each must respect the
    // start-up check.
    analytics->LogEvent("early");
    analytics->LogEvent(ETrackPlayState::Start, 1, GameEntityId::TankAlly1, EGameType::Classic);
    EXPECT_FALSE(analytics->Ready());
    // Capturing starts only now, so the ready message has to come from the two frames below.
    engine::LogCapture log;
    Frames(2);
    ASSERT_TRUE(analytics->Ready());
    EXPECT_TRUE(log.Contains("Analytics ready"));
    EXPECT_TRUE(sent.empty());
    analytics->LogEvent("late");
    // Exactly one event: had the early ones been queued, they would stand in front of "late" here.
    EXPECT_EQ(sent, (std::vector<Sent>{{"late", {}}}));
    // The file agrees with the hook, so a dropped event leaves no trace on disk either.
    EXPECT_EQ(ReadLines(dir.path() / "analytics.jsonl").size(), 1u);
}

TEST_F(ManagerAnalyticsTest, AFailedStartUpCheckLogsAnErrorAndDropsEverythingAfter) {
    auto* analytics = AddAnalytics(false);
    // Has to be set before the first frame, because the check takes its result during the frames
    // that follow.
    analytics->dependencyStatusForCheck = ManagerAnalytics::DependencyStatus::Unavailable;
    engine::LogCapture log;
    // More than the two frames a successful check needs, so not being ready is the final outcome
    // and not just a matter of time.
    Frames(5);
    EXPECT_FALSE(analytics->Ready());
    bool error = false;
    // Level and text must match on the same entry; an unrelated error next to a harmless mention
    // of the status would not do.
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text.find("Unavailable") != std::string::npos) error = true;
    EXPECT_TRUE(error);
    analytics->LogEvent("dropped");
    EXPECT_TRUE(sent.empty());
    // The log file is created by the first written event, so with everything dropped it must not
    // exist at all.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl"));
}

TEST_F(ManagerAnalyticsTest, PlayStateEventsCarryTheirFourTextsAndWinsTheirMilestone) {
    auto* analytics = AddAnalytics();
    // Spells out the parameter order level, state, game_type, tank. The level travels as text, so
    // "4" is expected and not the number 4.
    auto play = [](const char* level, const char* state, const char* gameType, const char* tank) {
        return Sent{"play", {{"level", level}, {"state", state}, {"game_type", gameType}, {"tank", tank}}};
    };
    // A conversion follows the play event only for a win on a milestone level: Win at 3 gives two
    // events, Win at 4 gives one, and Lose or Start at 3 gives one as well.
    struct Case {
        ETrackPlayState state;
        int32_t level;
        GameEntityId tank;
        EGameType gameType;
        std::vector<Sent> expected;
    } cases[] = {
        {ETrackPlayState::Start,
         4,
         GameEntityId::TankAlly2,
         EGameType::Classic,
         {play("4", "start", "Classic", "tank_2")}},
        {ETrackPlayState::Lose,
         3,
         GameEntityId::TankAlly1,
         EGameType::AlienNamMy,
         {play("3", "lose", "AlienNamMy", "tank_1")}},
        {ETrackPlayState::Win,
         3,
         GameEntityId::TankAlly3,
         EGameType::Classic,
         {play("3", "win", "Classic", "tank_3"), {"conversion_play_completed_level_3", {}}}},
        {ETrackPlayState::Win, 4, GameEntityId::TankAlly1, EGameType::Classic, {play("4", "win", "Classic", "tank_1")}},
        {ETrackPlayState::Win,
         20,
         GameEntityId::TankAlly1,
         EGameType::AlienNamCuc,
         {play("20", "win", "AlienNamCuc", "tank_1"), {"conversion_play_completed_level_20", {}}}},
        {ETrackPlayState::Start,
         3,
         GameEntityId::TankAlly1,
         EGameType::Classic,
         {play("3", "start", "Classic", "tank_1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << ToName(c.state) << " " << c.level);
        // Without this each case would also see the events of the cases before it.
        sent.clear();
        analytics->LogEvent(c.state, c.level, c.tank, c.gameType);
        EXPECT_EQ(sent, c.expected);
    }
}

TEST_F(ManagerAnalyticsTest, OnlyTheMilestoneLevelsSendAConversion) {
    auto* analytics = AddAnalytics();
    // The 27 calls cover a negative level, zero and both neighbours of every milestone, yet only
    // five events may come out, in rising order.
    for (int32_t level = -1; level <= 25; ++level) analytics->LogConversionPlay(level);
    std::vector<Sent> expected;
    for (int level : {3, 5, 8, 10, 20})
        expected.push_back({fmt::format("conversion_play_completed_level_{}", level), {}});
    EXPECT_EQ(sent, expected);
}

TEST_F(ManagerAnalyticsTest, ATankOrStateWithoutATextSendsNothingAndRaises) {
    auto* analytics = AddAnalytics();
    for (GameEntityId bad : {GameEntityId::NotSet, GameEntityId::TankBooster, GameEntityId::TankEnemy1}) {
        SCOPED_TRACE(ToName(bad));
        try {
            // A win on level 3 would normally send both a play event and a conversion, so the
            // empty list at the end shows that the tank is checked before either goes out.
            analytics->LogEvent(ETrackPlayState::Win, 3, bad, EGameType::Classic);
            // Reached only if nothing was thrown; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "eTank");
        }
        // The purchase overload takes the tank first and must refuse the same tanks.
        EXPECT_THROW(analytics->LogEvent(bad, 3), engine::ArgumentOutOfRangeError);
    }
    // The cast makes a state with no text. The tank is a valid one, so the state alone has to
    // raise the error.
    EXPECT_THROW(analytics->LogEvent(static_cast<ETrackPlayState>(7), 3, GameEntityId::TankAlly1, EGameType::Classic),
                 engine::ArgumentOutOfRangeError);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ManagerAnalyticsTest, TheOtherCatalogueEventsKeepTheirParameterOrder) {
    auto* analytics = AddAnalytics();
    // The overloads differ only in argument types and order: tank then number is a purchase,
    // number then tank is an upgrade. Swapping the arguments compiles and sends the other event.
    analytics->LogEvent(GameEntityId::TankAlly3, 12);
    // The first argument is the item level and the second the quality, but quality is sent first.
    // Both stay integers, unlike the tank events, whose level is text.
    analytics->LogEvent(4, 2, EEquipmentProperty::DamageCriticalByPercent);
    analytics->LogEvent(ESpinMode::RandomPiece);
    analytics->LogEvent(7, GameEntityId::TankAlly2);
    std::vector<Sent> expected = {
        {"buy_tank", {{"level", "12"}, {"tank", "tank_3"}}},
        {"conversion_buy_tank", {}},
        {"upgrade_item", {{"quality", int64_t{2}}, {"level_item", int64_t{4}}, {"item", "DamageCriticalByPercent"}}},
        {"conversion_upgrade_item", {}},
        {"spin", {{"spin_mode", "RandomPiece"}}},
        {"conversion_spin", {}},
        {"upgrade", {{"level", "7"}, {"tank", "tank_2"}}},
        {"conversion_upgrade", {}},
    };
    EXPECT_EQ(sent, expected);
}

TEST_F(ManagerAnalyticsTest, EachEventIsOneJsonLineWithItsParametersInOrder) {
    // Fixes the time stamp. The two start-up frames amount to 2/60 of a second at most, so the
    // stamp in whole seconds still reads 10:00:00.
    engine_->clock().Set(engine::DateTime::FromParts(2024, 5, 1, 10, 0, 0));
    auto* analytics = AddAnalytics();
    analytics->LogEvent("track_rate", {{"stars", 0}});
    // The names are deliberately not in alphabetical order, so sorted keys would show up. The
    // quotes and the line break must be escaped, or the event would spread over two lines.
    analytics->LogEvent("mixed", {{"z_text", "a \"quoted\"\nline"}, {"a_int", 42}, {"m_real", 0.5}});
    analytics->LogEvent("conversion_ad_on");
    const auto lines = ReadLines(dir.path() / AnalyticsEventLog::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    // ordered_json keeps the keys as they stand in the text; plain nlohmann::json would sort them
    // and hide a wrong order.
    auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first["time"], "2024-05-01 10:00:00");
    EXPECT_EQ(first["event"], "track_rate");
    EXPECT_TRUE(first["params"]["stars"].is_number_integer()) << "an integer stays an integer";
    auto second = nlohmann::ordered_json::parse(lines[1]);
    std::vector<std::string> keys;
    for (auto& [key, value] : second["params"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"z_text", "a_int", "m_real"}));
    EXPECT_EQ(second["params"]["z_text"], "a \"quoted\"\nline");
    EXPECT_EQ(second["params"]["m_real"], 0.5);
    // An event without parameters still carries an empty object, so a reader of the log can rely
    // on the key being there.
    auto third = nlohmann::ordered_json::parse(lines[2]);
    EXPECT_TRUE(third["params"].is_object() && third["params"].empty());
}

TEST_F(ManagerAnalyticsTest, TheLogRotatesBySizeAndKeepsTheNewestFiles) {
    const auto file = dir.path() / "rotating.jsonl";
    // Limits of 300 bytes per file and three rotated files beside the current one.
    AnalyticsEventLog log({file, 300, 3});
    const std::string oneLine = AnalyticsEventLog::ToJsonLine("event_00", {{"n", 0}}, "2024-05-01 10:00:00");
    // The extra 1 is the line break. With a line of 66 bytes, for example, 300 / 67 gives 4 lines
    // per file.
    const int perFile = static_cast<int>(300 / (oneLine.size() + 1));
    // Six full files and one line more, so the current file ends with a single line and older
    // files must have been discarded. At 4 lines per file that is 25 events.
    const int total = perFile * 6 + 1;
    for (int i = 0; i < total; ++i) log.LogEvent(fmt::format("event_{:02}", i), {{"n", i}}, "2024-05-01 10:00:00");

    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::filesystem::exists(AnalyticsEventLog::RotatedFile(file, i))) << i;
    EXPECT_FALSE(std::filesystem::exists(AnalyticsEventLog::RotatedFile(file, 4)));
    // Oldest kept file first: the lines run on without a gap up to the last event.
    std::vector<int> numbers;
    for (int i = 3; i >= 0; --i) {
        const auto part = i == 0 ? file : AnalyticsEventLog::RotatedFile(file, i);
        // The limit holds for the finished file, so rotation has to happen before the line that
        // would exceed it is written.
        EXPECT_LE(std::filesystem::file_size(part), 300u) << part;
        for (const auto& line : ReadLines(part)) numbers.push_back(nlohmann::json::parse(line)["params"]["n"]);
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), total - 1);
    // A step other than 1 would mean an event lost, doubled or put in the wrong file during a
    // rotation.
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
    // Three full rotated files plus the one line in the current file: at 4 lines per file 13
    // events remain, numbered 12 to 24.
    EXPECT_EQ(numbers.size(), static_cast<size_t>(perFile * 3 + 1));
}

TEST_F(ManagerAnalyticsTest, WithoutADataFolderNothingIsWrittenButEventsStillGoOut) {
    // Released explicitly, since assigning the new engine straight away would construct it while
    // the old one was still alive.
    engine_.reset();
    SessionState::BeginNew();
    engine_ = std::make_unique<engine::Engine>();
    // The old object died with the old world, so the fixture's pointer must be renewed before
    // AddAnalytics uses it.
    object = engine_->world().CreateObject("Service");
    auto* analytics = AddAnalytics();
    analytics->LogEvent("anything");
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(analytics->App()->options().file.empty());
}

TEST_F(ManagerAnalyticsTest, ANewInstanceReplacesTheOldAndLeavingUnregisters) {
    auto* first = AddAnalytics();
    auto* otherObject = engine_->world().CreateObject("Other");
    auto* second = otherObject->AddComponent<ManagerAnalytics>();
    // The newest instance wins the registration, even though the first is still alive.
    EXPECT_EQ(ServiceLocator::GetService<ManagerAnalytics>(), second);
    // The replaced one going away leaves the new registration alone.
    engine_->world().Destroy(object);
    Frames(1);
    EXPECT_EQ(ServiceLocator::GetService<ManagerAnalytics>(), second);
    engine_->world().Destroy(otherObject);
    Frames(1);
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<ManagerAnalytics>());
    (void)first;
}

class AnalyticsBootTest : public GameFixture {};

// A newer instance normally takes the registration over, so finding the same pointer after the
// boot scene loads again shows that the second boot object never got as far as registering its
// own.
TEST_F(AnalyticsBootTest, TheBootObjectCarriesTheServiceAndASecondBootObjectLeavesItAlone) {
    auto& eng = Boot();
    Frames(3);
    auto* analytics = ServiceLocator::GetService<ManagerAnalytics>();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->gameObject(), eng.world().FindWithTag("Service"));
    EXPECT_TRUE(analytics->Ready());
    eng.world().LoadScene("SceneBoot");
    Frames(3);
    EXPECT_EQ(ServiceLocator::GetService<ManagerAnalytics>(), analytics);
}

}  // namespace
