/*
 * Runs the config validator against the shipped assets and against small broken asset folders, and
 * compares the text of its reports. A validator gets a root folder, then named checks through
 * AddCheck, and Run executes them and returns a report with separate errors and warnings. Most
 * faults are table-driven: a FixtureCase ties a folder to one check and the messages it must give.
 * The remaining tests cover the prefab table, a check that throws, and a table read by two checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Configs/ConfigValidator.h"
#include "Configs/PrefabConfigs.h"
#include "Game/GameComponents.h"
#include "support/GameFixture.h"

namespace {

// Built from the path the compiler was given for this source file, so the fixtures are read from
// the source tree. If that path is relative, the tests depend on the working directory.
const std::filesystem::path kFixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";

// The length test must come first: with a suffix longer than the text, the unsigned subtraction
// would wrap round and compare would throw out_of_range.
bool HasSuffix(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Matches a complete line, not a part of one, so expected messages have to be spelled out in full.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ConfigValidatorTest, TheShippedTablesPassAndOnlyWaitForTemplatesAndPictures) {
    const ConfigReport report = ValidateConfigs(DefaultAssetsDir());
    // Streaming the report prints its findings when the expectation fails, which tells which table
    // broke.
    EXPECT_TRUE(report.Ok()) << report.ToString();
    // Templates and art come after the tables; nothing else may be left to warn about.
    for (const auto& warning : report.Warnings()) EXPECT_TRUE(HasSuffix(warning, "does not exist yet")) << warning;
}

// The fixture name serves three purposes: folder under the fixtures directory, name of the check,
// and suffix of the generated test name. It must therefore be unique and use only letters, digits
// and underscores, as googletest demands of parameter names.
struct FixtureCase {
    const char* fixture;
    // A plain function pointer, so it can hold one of the Check functions or a lambda without
    // captures.
    void (*check)(ConfigValidator&);
    std::vector<std::string> errors;  // exactly these, in this order
};

class ConfigValidatorFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ConfigValidatorFixtureTest, ReportsExactlyTheFaultOfTheFixture) {
    const FixtureCase& c = GetParam();
    ConfigValidator v(kFixtures / c.fixture);
    // Just one check is registered, so faults that other checks might find in a sparse fixture
    // folder do not enter the expected list.
    v.AddCheck(c.fixture, c.check);
    const ConfigReport report = v.Run();
    EXPECT_FALSE(report.Ok());
    // Compares the full list in order. An extra message, a missing one or a change in the order in
    // which a check reports all fail the case.
    EXPECT_EQ(report.Errors(), c.errors) << report.ToString();
}

// Each entry lists its messages in reporting order. In drop_bad_rows the unreadable row 4 comes
// before rows 1 to 3, because reading problems precede the rule checks. In resource_order, Gold up
// to 100 stands behind Gold up to 500; the first covering row wins, so an amount of 50 already
// stops at the earlier one. In drop_no_template the drop check also depends on the prefab table. A
// new entry needs its folder, except where, as in no_such_fixture, the absent table is the point.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ConfigValidatorFixtureTest,
    ::testing::Values(
        FixtureCase{"reward_missing_enemy",
                    CheckEnemyRewardConfigs,
                    {"configs/EnemyRewardConfigs.json: configs: no reward for TankEnemy5; every enemy-side type that "
                     "can be destroyed needs one"}},
        FixtureCase{"reward_negative_and_twice",
                    CheckEnemyRewardConfigs,
                    {"configs/EnemyRewardConfigs.json: configs[TankEnemy1]: a second reward for TankEnemy1; only the "
                     "first is ever used",
                     "configs/EnemyRewardConfigs.json: configs[TankEnemy2]: reward is -5 Gold; a reward cannot take "
                     "from the player"}},
        FixtureCase{"science_missing_row",
                    CheckScienceConfigs,
                    {"configs/ScienceConfigs.json: data: no row for HomeHP, which the game reads"}},
        FixtureCase{"science_bad_prices",
                    CheckScienceConfigs,
                    {"configs/ScienceConfigs.json: data[Ice]: a second row for Ice; only the first is ever used",
                     "configs/ScienceConfigs.json: data[Armor]: baseUpgradeCost is -50; a price must not be negative",
                     "configs/ScienceConfigs.json: data[Damage]: additionUpgradeCostPerLevel is -10; prices must not "
                     "fall with the level"}},
        FixtureCase{
            "science_bad_values",
            CheckScienceConfigs,
            {"configs/ScienceConfigs.json: data[Armor]: additionValue is -1; an upgrade must not lower the value",
             "configs/ScienceConfigs.json: data[Life]: baseValue is 0.5; Life is truncated to 0 at level 1",
             "configs/ScienceConfigs.json: data[Ice]: baseValue is 0; Ice lasts no time at level 1"}},
        FixtureCase{
            "tower_missing_and_bad",
            CheckTowerConfigs,
            {"configs/TowerConfigs.json: data: no row for TowerStar",
             "configs/TowerConfigs.json: data[TowerIce level 0]: activeCost is -10; a price must not be negative",
             "configs/TowerConfigs.json: data[TowerLife level 0]: claimDuration is 0; it must be above 0 "
             "seconds"}},
        FixtureCase{
            "tutorial_twice",
            CheckTutorialConfigs,
            {"configs/TutorialConfigs.json: data[level 2]: a second row for level 2; only the first is ever used",
             "configs/TutorialConfigs.json: data[level 3]: page 'tutorial_1' is already shown at level 1; a "
             "page shows once per profile",
             "configs/TutorialConfigs.json: data[level 0]: levels are numbered from 1; this row is never shown"}},
        FixtureCase{
            "tutorial_not_json", CheckTutorialConfigs, {"configs/TutorialConfigs.json: (root): not valid JSON"}},
        FixtureCase{"equipment_missing_rows",
                    CheckEquipmentConfigs,
                    {"configs/EquipmentConfigs.json: holeLevelUnlocked[2]: level 10 does not rise above the hole "
                     "before (10); holes open in order",
                     "configs/EquipmentConfigs.json: availableProperties[HPIncrease]: no statsList row: its value "
                     "cannot be rolled",
                     "configs/EquipmentConfigs.json: availableProperties[HPIncrease]: no upgradeList row: a piece with "
                     "it as main property has no price",
                     "configs/EquipmentConfigs.json: availableProperties[Unknown]: Unknown is no property a piece can "
                     "have",
                     "configs/EquipmentConfigs.json: upgradeCostIncreaseByQualityList: no row for quality 2, which can "
                     "be rolled: its pieces have no price"}},
        FixtureCase{"equipment_bad_ranges",
                    CheckEquipmentConfigs,
                    {"configs/EquipmentConfigs.json: qualityRandoms[1]: percent 120 is outside 0..100",
                     "configs/EquipmentConfigs.json: qualityRandoms[2]: percent -20 is outside 0..100",
                     "configs/EquipmentConfigs.json: statsList[DamageIncrease]: a whole-number range excludes its "
                     "maximum: it needs baseStatsMax above baseStatsMin",
                     "configs/EquipmentConfigs.json: statsList[AvoidDamageByPercent]: baseStatsMin 0.2 is above "
                     "baseStatsMax 0.1",
                     "configs/EquipmentConfigs.json: upgradeList[AvoidDamageByPercent]: costBaseCoin and costBasePiece "
                     "must be above 0: an upgrade is never free",
                     "configs/EquipmentConfigs.json: upgradeList[AvoidDamageByPercent]: prices must not fall with the "
                     "level"}},
        FixtureCase{"no_such_fixture",
                    CheckScienceConfigs,
                    {"configs/ScienceConfigs.json: (root): missing; the game cannot read this table"}},
        FixtureCase{"drop_bad_rows",
                    CheckDropItemConfigs,
                    {"configs/DropItemConfigs.json: data[4].item: 'Gld' is not a value of Items",
                     "configs/DropItemConfigs.json: data[1] (Tank1): Tank1 cannot be a pickup; taking it would stop "
                     "the level",
                     "configs/DropItemConfigs.json: data[2] (ItemIce): balance is 0; a drop is at least one pickup",
                     "configs/DropItemConfigs.json: data[3] (ItemLife): percent is -3; a weight cannot be negative"}},
        FixtureCase{"drop_over_100",
                    CheckDropItemConfigs,
                    {"configs/DropItemConfigs.json: data: percents add up to 130; rows past 100 % can never drop"}},
        FixtureCase{"drop_no_template",
                    CheckDropItemConfigs,
                    {"configs/DropItemConfigs.json: data[1] (ItemLife): ItemLife has no pickup template in "
                     "configs/PrefabConfigs.json"}},
        FixtureCase{"resource_order",
                    CheckResourceConfigs,
                    {"configs/ResourceConfigs.json: listImageData[Gold up to 100]: never chosen: an earlier Gold row "
                     "already covers amounts up to 500",
                     "configs/ResourceConfigs.json: listImageEquipmentHole[quality 1]: a second row for quality 1; "
                     "only the first is ever used",
                     "configs/ResourceConfigs.json: listImageEquipmentHole[quality 0]: a piece has at least one "
                     "property, so quality starts at 1"}}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.fixture); });

TEST(ConfigValidatorTest, ASmallTemplateTableNamesEveryMissingAndWrongEntry) {
    ConfigValidator v(kFixtures / "prefab_small");
    v.AddCheck("PrefabConfigs", CheckPrefabConfigs);
    const ConfigReport report = v.Run();
    const auto errors = report.Errors();
    // Shared start of the messages; each expected line below is this prefix plus the list, the row
    // and the fault.
    const std::string file = "configs/PrefabConfigs.json: ";
    // Looks for selected messages instead of comparing the whole list, so a table this small may
    // produce further errors without failing the test. The loop keeps the temporary strings alive
    // until it ends.
    for (const std::string& expected : {
             file + "tankPrefabs: no tank template for TankEnemy5",
             file + "tankPrefabs: no tank template for Alien10",
             file + "otherPrefabs: no template for Headquarters",
             file + "itemPrefabs: no pickup template for ItemStar, which levels drop",
             file + "tankPrefabs[TankAlly1]: a second row for TankAlly1; only the first is ever used",
             file + "tankPrefabs[TankEnemyEnd]: a range marker is not an object",
             file + "itemPrefabs[Tank2]: Tank2 cannot be a pickup; taking it would stop the level",
             file + "maps: 3 maps; the first classic levels play maps 0 to 10, so at least 11 are needed",
             file + "popups[PopupWin]: a second entry for PopupWin; only the first is ever used",
         })
        EXPECT_TRUE(Contains(errors, expected)) << expected << "\n" << report.ToString();
    // TankAlly1 is listed twice, which is an error of its own, but it must not also count as
    // absent.
    EXPECT_FALSE(Contains(errors, file + "tankPrefabs: no tank template for TankAlly1"));
    // SpawnDetech has a row, so the entity is covered; only its template is absent, and that
    // belongs to the warnings checked next.
    EXPECT_FALSE(Contains(errors, file + "otherPrefabs: no template for SpawnDetech"));
    // Templates come later: naming one that is not there is only a warning.
    EXPECT_TRUE(
        Contains(report.Warnings(), file + "otherPrefabs[SpawnDetech]: template 'SpawnDetech' does not exist yet"));
}

TEST(ConfigValidatorTest, ATemplateThatIsAnotherTankThanItsRowIsAnError) {
    // A complete asset folder is assembled here: the shipped prefab table, which has no errors of
    // its own, joined with templates from the fixture. Whatever error appears must then come from
    // the templates.
    TempDir dir;
    // copy_file does not create parent folders, so configs has to exist before the table is copied
    // into it.
    std::filesystem::create_directories(dir.path() / "configs");
    std::filesystem::copy_file(DefaultAssetsDir() / PrefabConfigs::kDefaultFile,
                               dir.path() / PrefabConfigs::kDefaultFile);
    // Without the recursive option, files in subfolders of templates would not be copied.
    std::filesystem::copy(kFixtures / "prefab_wrong_template" / "templates", dir.path() / "templates",
                          std::filesystem::copy_options::recursive);
    ConfigValidator v(dir.path());
    v.AddCheck("PrefabConfigs", CheckPrefabConfigs);
    const ConfigReport report = v.Run();
    // The row says TankEnemy3 but the template of that name describes TankEnemy5. Being the sole
    // expected error, it also shows that the other rows, whose templates do not exist, stay
    // warnings.
    EXPECT_EQ(report.Errors(), std::vector<std::string>{"configs/PrefabConfigs.json: tankPrefabs[TankEnemy3]: template "
                                                        "'TankEnemy3' is the tank TankEnemy5"})
        << report.ToString();
    // The two templates that exist are no longer reported as missing.
    for (const auto& warning : report.Warnings()) {
        EXPECT_EQ(warning.find("'TankEnemy3' does not exist"), std::string::npos) << warning;
        EXPECT_EQ(warning.find("'ItemStar' does not exist"), std::string::npos) << warning;
    }
}

TEST(ConfigValidatorTest, ACheckThatStopsIsReportedAndTheOthersStillRun) {
    ConfigValidator v(DefaultAssetsDir());
    // The exception must not leave Run. It becomes one error made of the check's name and the
    // exception's text.
    v.AddCheck("Boom", [](ConfigValidator&) { throw std::runtime_error("bad table"); });
    v.AddCheck("ScienceConfigs", CheckScienceConfigs);
    // Registered after the throwing check, so its warning can appear only if the run carried on to
    // the end. It writes to the report through the validator it is handed.
    v.AddCheck("Late", [](ConfigValidator& self) { self.Report().Warning("late check ran"); });
    const ConfigReport report = v.Run();
    EXPECT_EQ(report.Errors(), std::vector<std::string>{"check Boom stopped: bad table"});
    EXPECT_TRUE(Contains(report.Warnings(), "late check ran"));
    // Names are kept in the order of registration, including that of the check that stopped.
    EXPECT_EQ(v.CheckNames(), (std::vector<std::string>{"Boom", "ScienceConfigs", "Late"}));
}

TEST(ConfigValidatorTest, ATablesOwnProblemsAreReportedOnceHoweverManyChecksReadIt) {
    ConfigValidator v(kFixtures / "drop_bad_rows");
    v.AddCheck("first", CheckDropItemConfigs);
    v.AddCheck("second", CheckDropItemConfigs);
    // Run returns a temporary report; storing the errors with auto makes a copy that outlives it.
    const auto errors = v.Run().Errors();
    // Both checks read the same table, but its reading problem must be counted once, not once per
    // check. Messages from the rules of the check itself are not counted here.
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "configs/DropItemConfigs.json: data[4].item: 'Gld' is not a value of Items"),
              1);
}

}  // namespace
