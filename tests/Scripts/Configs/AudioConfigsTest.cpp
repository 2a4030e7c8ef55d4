/*
 * Tests the table that maps sound ids to clip files, both as shipped and as small tables built in
 * memory or written to a temporary folder. Text goes in through Load, which fills a list of
 * errors, or LoadShared, which reports to the log; the rows that survive then answer look-ups by
 * id. Name look-ups and CheckClips work on the table and a folder alone, while the tests that
 * fetch clip objects first create an engine. The helpers above the tests write input files and
 * search or join the reported lines.
 */
#include "Configs/AudioConfigs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "Game/GameComponents.h"
#include "engine/Audio/Audio.h"
#include "engine/Audio/WavFile.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "support/GameFixture.h"

namespace {

std::filesystem::path ShippedTable() { return DefaultAssetsDir() / AudioConfigs::kDefaultFile; }

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // caller can read the file straight away. Binary mode keeps the bytes as given on every
    // platform.
    std::ofstream(file, std::ios::binary) << text;
}

// Matches a part of a line, not the whole, so an expected message can leave out the temporary
// folder that precedes the file name.
bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace

// ---------------------------------------------------------------- the shipped table

TEST(AudioConfigsTest, TheShippedTableReadsCleanlyWithARowForEveryId) {
    std::vector<std::string> errors;
    AudioConfigs table = AudioConfigs::Load(ShippedTable(), &errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    for (AudioClipId id : AllValues<AudioClipId>()) EXPECT_NE(table.FindRow(id), nullptr) << ToName(id);
    // NotSet and Removed_1 passed the row check above, so an empty name here means a row without a
    // sound, not an absent row.
    EXPECT_EQ(table.GetClipName(AudioClipId::NotSet), "");
    EXPECT_EQ(table.GetClipName(AudioClipId::Removed_1), "");
    EXPECT_EQ(table.GetClipName(AudioClipId::HomeMusic), "music/home.wav");
    EXPECT_EQ(table.GetClipName(AudioClipId::BattleMusic), "music/battle.wav");
    EXPECT_FALSE(table.war_noise.empty());
    // What the authoring command writes is what we ship.
    std::ifstream in(ShippedTable(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compares the whole text, so a hand edit that changes only spacing, key order or line ends in
    // the shipped file fails here even if it reads the same.
    EXPECT_EQ(table.ToText(), text);
}

// Every shipped sound by the numbers: there, decodable, audible, unclipped, of its length.
TEST(AudioConfigsTest, EveryShippedSoundPassesTheListeningChecks) {
    AudioConfigs table = AudioConfigs::Load(ShippedTable());
    std::vector<std::string> problems = table.CheckClips(DefaultAssetsDir() / "audio");
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(AudioConfigsTest, ClipsAreLoadedThroughTheEnginesAudio) {
    engine::EngineConfig config;
    config.assetsDir = DefaultAssetsDir();
    // GetAudioClip takes no engine argument, so the engine has to exist before the look-ups and
    // outlive the clip pointers used below.
    engine::Engine eng(config);
    AudioConfigs table = AudioConfigs::Load(ShippedTable());
    const engine::AudioClip* button = table.GetAudioClip(AudioClipId::Button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name(), "sfx/button.wav");
    EXPECT_GT(button->length(), 0.02f);
    EXPECT_LE(button->length(), 1.f);
    // A second request must give the same object, not a second copy of the sound.
    EXPECT_EQ(table.GetAudioClip(AudioClipId::Button), button);
    EXPECT_EQ(table.GetAudioClip(AudioClipId::Removed_1), nullptr);
    // Equal sizes mean that no war noise was dropped on the way from names to clips.
    EXPECT_EQ(table.GetWarNoise().size(), table.war_noise.size());
}

// ---------------------------------------------------------------- look-ups

TEST(AudioConfigsTest, TheFirstRowOfAnIdWinsAndAbsentRowsGiveNothing) {
    AudioConfigs t;
    // Button appears twice with different files, and Warning has a row with an empty name;
    // DoorOpen has no row at all. The look-ups below tell these three situations apart.
    t.audioData = {{AudioClipId::Button, "sfx/a.wav"}, {AudioClipId::Warning, ""}, {AudioClipId::Button, "sfx/b.wav"}};
    EXPECT_EQ(t.GetClipName(AudioClipId::Button), "sfx/a.wav");
    // The address must be that of the row inside audioData, not of a copy. Such a pointer dangles
    // once the vector reallocates, so don't hold it while adding rows.
    EXPECT_EQ(t.FindRow(AudioClipId::Button), &t.audioData[0]);
    EXPECT_EQ(t.GetClipName(AudioClipId::Warning), "");
    EXPECT_EQ(t.FindRow(AudioClipId::DoorOpen), nullptr);
    EXPECT_EQ(t.GetClipName(AudioClipId::DoorOpen), "");
    // The name look-ups above ran without an engine; only the clip look-ups need one. Default
    // settings are enough, since both ids end in an empty name and no file is wanted.
    engine::Engine eng;
    EXPECT_EQ(t.GetAudioClip(AudioClipId::DoorOpen), nullptr);
    EXPECT_EQ(t.GetAudioClip(AudioClipId::Warning), nullptr);
}

TEST(AudioConfigsTest, AddMissingAudioClipIdAppendsEmptyRowsInNumericOrder) {
    AudioConfigs t;
    // These rows are deliberately out of numeric order: the call must leave existing rows where
    // they are and only append after them.
    t.audioData = {{AudioClipId::Button, "sfx/button.wav"},
                   {AudioClipId::NotSet, ""},
                   {AudioClipId::BulletLoading, "sfx/bullet_loading.wav"}};
    int added = t.AddMissingAudioClipId();
    const auto all = AllValues<AudioClipId>();
    EXPECT_EQ(added, static_cast<int>(all.size()) - 3);
    ASSERT_EQ(t.audioData.size(), all.size());
    EXPECT_EQ(t.audioData[0].audioClipId, AudioClipId::Button);
    EXPECT_EQ(t.audioData[0].AudioClip, "sfx/button.wav");
    std::vector<AudioClipId> appended;
    // The three original rows hold indexes 0 to 2, so whatever was added starts at 3.
    for (size_t i = 3; i < t.audioData.size(); ++i) {
        appended.push_back(t.audioData[i].audioClipId);
        EXPECT_EQ(t.audioData[i].AudioClip, "");
    }
    std::vector<AudioClipId> expected;
    for (AudioClipId id : all)
        if (id != AudioClipId::Button && id != AudioClipId::NotSet && id != AudioClipId::BulletLoading)
            expected.push_back(id);
    EXPECT_EQ(appended, expected);
    // The rows just added are empty yet count as present, so a second call finds nothing to add.
    EXPECT_EQ(t.AddMissingAudioClipId(), 0);
}

TEST(AudioConfigsTest, SavedTablesReadBackTheSame) {
    TempDir dir;
    AudioConfigs t;
    // The quotes in the first name test escaping, the empty name tests a row without a sound, and
    // id 145 before id 1 shows that saving does not sort the rows.
    t.audioData = {{AudioClipId::Warning2, "sfx/a \"quoted\".wav"}, {AudioClipId::HomeMusic, ""}};
    t.war_noise = {"sfx/n1.wav", "sfx/n2.wav"};
    ASSERT_TRUE(t.Save(dir.path() / "t.json"));
    std::vector<std::string> errors;
    AudioConfigs back = AudioConfigs::Load(dir.path() / "t.json", &errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    EXPECT_EQ(back.audioData, t.audioData);
    EXPECT_EQ(back.war_noise, t.war_noise);
}

// ---------------------------------------------------------------- broken tables

TEST(AudioConfigsTest, BrokenTablesNameTheFileAndThePlaceAndKeepTheSoundRows) {
    // One broken input, a part of the error it must produce, and the number of rows left in the
    // table afterwards.
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file at all
        const char* message;
        size_t rowsKept;
    };
    // A faulty row is dropped whole while its neighbours stay: in "id not a number", row 0 (127)
    // is sound and row 1 has a text for its id, so one row is kept. Paths in the messages count
    // from 0, hence audioData[1].
    const Case cases[] = {
        {"no file", nullptr, "t.json: (root): cannot be read", 0},
        {"not JSON", "{ \"audioData\": [", "t.json: (root): not valid JSON", 0},
        {"not an object", "[1, 2]", "t.json: (root): expected an object", 0},
        {"no rows", "{ \"war_noise\": [] }", "t.json: audioData: missing", 0},
        {"id not a number",
         R"({ "audioData": [ { "audioClipId": 127, "AudioClip": "a.wav" }, { "audioClipId": "Button", "AudioClip": null } ] })",
         "t.json: audioData[1].audioClipId: expected a whole number", 1},
        {"id not an AudioClipId", R"({ "audioData": [ { "audioClipId": 999, "AudioClip": "a.wav" } ] })",
         "t.json: audioData[0].audioClipId: 999 is not an AudioClipId", 0},
        {"name does not match",
         R"({ "audioData": [ { "audioClipId": 127, "name": "DoorOpen", "AudioClip": "a.wav" } ] })",
         "t.json: audioData[0].name: \"DoorOpen\" does not match audioClipId 127 (Button)", 0},
        {"misspelt key", R"({ "audioData": [ { "audioClipId": 127, "audioClip": "a.wav" } ] })",
         "t.json: audioData[0].audioClip: unknown key", 0},
        {"no clip key", R"({ "audioData": [ { "audioClipId": 127 } ] })",
         "t.json: audioData[0].AudioClip: missing (null for a row without a sound)", 0},
        {"clip not a text", R"({ "audioData": [ { "audioClipId": 127, "AudioClip": 5 } ] })",
         "t.json: audioData[0].AudioClip: expected a text", 0},
        {"noise not a file", R"({ "audioData": [], "war_noise": [ "a.wav", 3 ] })",
         "t.json: war_noise[1]: expected the file of a sound", 0},
        {"newer version", R"({ "version": 2, "audioData": [] })", "t.json: version: this build reads version 1, not 2",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        auto file = dir.path() / "t.json";
        // With no text the file is never created, which is how the "no file" case comes about.
        if (c.text) WriteText(file, c.text);
        std::vector<std::string> errors;
        AudioConfigs t = AudioConfigs::Load(file, &errors);
        EXPECT_TRUE(AnyContains(errors, c.message)) << Joined(errors);
        // Searching backwards from position 0 can match only at the start, so this demands that
        // each error line begins with the full path of the file.
        for (const auto& e : errors) EXPECT_EQ(e.rfind(file.string(), 0), 0u) << e;
        EXPECT_EQ(t.audioData.size(), c.rowsKept);
    }
}

TEST(AudioConfigsTest, ABrokenTableNamedByATemplateIsLoggedAndPlaysWhatIsSound) {
    TempDir dir;
    auto file = dir.path() / "t.json";
    WriteText(
        file,
        R"({ "audioData": [ { "audioClipId": 127, "AudioClip": "a.wav" }, { "audioClipId": -4, "AudioClip": null } ] })");
    // The capture must be in place before the load, because LoadShared is given no error list and
    // its complaints are read from the log.
    engine::LogCapture log;
    auto table = AudioConfigs::LoadShared(file);
    // Exactly one line: the sound Button row adds nothing, and the bad id is reported once.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, file.string() + ": audioData[1].audioClipId: -4 is not an AudioClipId");
    EXPECT_EQ(table->GetClipName(AudioClipId::Button), "a.wav");
}

// ---------------------------------------------------------------- the listening checks themselves

TEST(AudioConfigsTest, TheChecksCatchBadSounds) {
    TempDir dir;
    // Makes a sine tone at 22050 samples a second: 0.3 s is about 6615 samples, and a step of 0.2
    // radians gives roughly 700 Hz. Full scale is 1, so an amplitude of 1.4 overshoots and 0.0 is
    // pure silence.
    auto tone = [](double seconds, double amplitude) {
        std::vector<float> s(static_cast<size_t>(seconds * 22050));
        for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(amplitude * std::sin(i * 0.2));
        return engine::EncodeWavPcm16(s, 22050);
    };
    ASSERT_TRUE(engine::WriteFileBytes(dir.path() / "good.wav", tone(0.3, 0.3)));
    ASSERT_TRUE(engine::WriteFileBytes(dir.path() / "loud.wav", tone(0.3, 1.4)));
    ASSERT_TRUE(engine::WriteFileBytes(dir.path() / "silent.wav", tone(0.3, 0.0)));
    ASSERT_TRUE(engine::WriteFileBytes(dir.path() / "long.wav", tone(1.8, 0.3)));
    // This file exists but holds two bytes that are no WAV header, unlike gone.wav below, which is
    // never written.
    ASSERT_TRUE(engine::WriteFileBytes(dir.path() / "text.wav", std::vector<uint8_t>{'h', 'i'}));

    struct Case {
        AudioClipId id;
        const char* file;
        const char* problem;  // nullptr: no problem for this id
    };
    // The allowed length depends on the id, so one file can pass for one and fail for another:
    // long.wav at 1.8 s is too long for an effect (1.00) and an explosion (1.60) but fine for a
    // door, and good.wav at 0.3 s suits Button but not music.
    const Case cases[] = {
        {AudioClipId::Button, "good.wav", nullptr},
        {AudioClipId::TakeGold, "loud.wav", "TakeGold (118): loud.wav clips"},
        {AudioClipId::TakeGem, "silent.wav", "TakeGem (117): silent.wav is silent"},
        {AudioClipId::ShootShort, "long.wav", "ShootShort (109): long.wav lasts 1.800 s; effect: 0.02 to 1.00 s"},
        {AudioClipId::TankExplosion, "long.wav",
         "TankExplosion (111): long.wav lasts 1.800 s; explosion: 0.60 to 1.60 s"},
        {AudioClipId::DoorClose, "long.wav", nullptr},  // doors may run up to 2 s
        {AudioClipId::HomeMusic, "good.wav", "HomeMusic (1): good.wav lasts 0.300 s; music loop: 20.00 to 40.00 s"},
        {AudioClipId::Warning, "gone.wav", "Warning (125): gone.wav"},
        {AudioClipId::Warning2, "text.wav", "Warning2 (145): text.wav is not a WAV file we can check"},
        {AudioClipId::DoorOpen, "", "DoorOpen (149): no sound"},
    };
    AudioConfigs t;
    // The cases go in first, so Button's first row is good.wav. Were loud.wav added before it, the
    // check would judge the clipping file and the Button case would fail.
    for (const auto& c : cases) t.audioData.push_back({c.id, c.file});
    t.audioData.push_back({AudioClipId::Button, "loud.wav"});  // a second row is never played
    t.war_noise = {"good.wav"};
    std::vector<std::string> problems = t.CheckClips(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(ToName(c.id));
        // The id and colon belong to the prefix so that lines of Warning (125) are not mixed up
        // with those of Warning2 (145).
        std::string prefix = fmt::format("{} ({}): ", ToName(c.id), ToInt(c.id));
        // Counts the complaints about the clip itself. Button also gets a line about its two rows,
        // which is expected and checked separately, so lines containing "rows;" are left out.
        int lines = 0;
        for (const auto& p : problems)
            if (p.rfind(prefix, 0) == 0 && p.find("rows;") == std::string::npos) ++lines;
        if (c.problem)
            EXPECT_TRUE(AnyContains(problems, c.problem)) << Joined(problems);
        else
            EXPECT_EQ(lines, 0) << Joined(problems);
    }
    EXPECT_TRUE(AnyContains(problems, "Button (127): 2 rows; only the first one plays"));
    // BulletLoading was given no row, so it must be reported; NotSet and Removed_1 have none
    // either, but must not be.
    EXPECT_TRUE(AnyContains(problems, "BulletLoading (150): no row"));
    EXPECT_FALSE(AnyContains(problems, "NotSet (0): no row"));
    EXPECT_FALSE(AnyContains(problems, "Removed_1"));

    // The list held good.wav during the first check, so emptying it now is what brings up the
    // war_noise line.
    t.war_noise.clear();
    EXPECT_TRUE(AnyContains(t.CheckClips(dir.path()), "war_noise: empty"));
}
