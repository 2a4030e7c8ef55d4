#pragma once
// The level table: every region's rosters, the bounds of the adaptive difficulty, the per-type
// caps on enemies alive at once and the mission texts of the start popup.
//
// File: assets/configs/GamePlayConfigs.json, one JSON object whose keys are the field names
// below (nested records likewise), read by the convention of Configs/ConfigReading.h:
// enumerations by name ("TankEnemy1", "Classic", "CollectItems") or by number. The level tool
// writes names, one roster per line, so the rosters stay readable in a diff.
//
// A roster is a list of EntityBalance. Ordinary enemies (TankEnemy1-6, the aliens) carry how
// many spawn; the special entries (support unit, bosses, headquarters, ambulance, mission item)
// carry a target count and decide the level's mission (see ManagerGenLevelData).
//
// The authoring generator (AutoGenMode1 / AutoGen) builds the 66-roster cycle the classic
// campaign loops over. Only the level tool (tools/levelgen) runs it; the game reads its stored
// output like any other roster.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"

namespace engine {
class JsonReader;
class Random;
}  // namespace engine

// The mission texts for one mode; both are localisation keys.
struct Description {
    EGameMode gameMode = EGameMode::DestroyEnemy;
    std::string title;
    std::string description;

    bool operator==(const Description&) const = default;
};

// One level roster.
struct ListEntityBalance {
    std::vector<EntityBalance> data;

    bool operator==(const ListEntityBalance&) const = default;
};

// The rosters of one region: `begin` is played once in order, then `loop` cycles forever. A
// region without a loop runs out of levels once its begin part is won.
struct GamePlayConfig {
    EGameType GameType = EGameType::Classic;
    std::vector<ListEntityBalance> begin;
    std::vector<ListEntityBalance> loop;

    bool operator==(const GamePlayConfig&) const = default;
};

class GamePlayConfigs {
public:
    // Where the shipped table lives, under the assets folder.
    static constexpr const char* kDefaultFile = "configs/GamePlayConfigs.json";
    // Length of the generated cycle.
    static constexpr int32_t kAutoGenCount = 66;

    int32_t minTankAtSameTime = 0;               // lower bound of the cap on simultaneous enemies
    int32_t maxTankAtSameTime = 0;               // upper bound of that cap
    int32_t baseDifficult = 0;                   // lower bound of the difficulty score
    int32_t maxDifficult = 0;                    // upper bound of the difficulty score
    int32_t winDifficult = 0;                    // added to the score after a win
    int32_t loseDifficult = 0;                   // added to the score after a defeat
    std::vector<EntityBalance> maxUnitSameTime;  // per enemy type, how many may be alive at once
    std::vector<Description> descriptions;       // per mode, the start popup's texts
    std::vector<ListEntityBalance> mode1Begin;   // authoring scratch list; the game never reads it
    std::vector<ListEntityBalance> mode1Loop;    // the generator's output; the game never reads it
    std::vector<GamePlayConfig> data;            // the rosters, one entry per region

    bool operator==(const GamePlayConfigs&) const = default;

    // --- authoring generator (the level tool only) -------------------------------------------

    // The mode (as EGameMode numbers) and difficulty of each generated roster.
    static const int32_t kAutoGenModes[kAutoGenCount];
    static const int32_t kAutoGenDifficulties[kAutoGenCount];

    // Replaces mode1Loop with 66 rosters: for each i, AutoGen(difficulty[i]) followed by
    // AutoGen(mode[i], difficulty[i]). Draws from `random` only, so a seed replays the cycle.
    void AutoGenMode1(engine::Random& random);
    // The same with the engine's generator.
    void AutoGenMode1();
    // TankEnemy1..TankEnemy4 in that order, one count drawn per type from the difficulty's
    // lists (a draw is made even when the list holds only zeros); a zero count is left out.
    // A difficulty outside 1-5 raises ArgumentOutOfRangeError naming "difficult".
    static std::vector<EntityBalance> AutoGen(int32_t difficult, engine::Random& random);
    // The mode's special entry (none for DestroyEnemy). A mode outside the six raises
    // ArgumentOutOfRangeError naming "gameMode"; a difficulty outside 1-5 one naming "diff".
    static std::vector<EntityBalance> AutoGen(EGameMode gameMode, int32_t diff);

    // --- reading and writing -----------------------------------------------------------------

    // Reads the table from `reader`. Every problem is recorded in the reader (file and JSON
    // path); an unsound roster entry, description, cap or region is left out, the rest is kept.
    // A roster that is not an object stays as an empty roster so later levels keep their place.
    static GamePlayConfigs Read(engine::JsonReader& reader);
    // Reads a file; `errors` receives one line per problem (none: the file is sound).
    static GamePlayConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);
    // The table as the level tool writes it: one roster per line, enumerations by name.
    std::string ToJson() const;

    // The first region entry of that type, or nullptr.
    const GamePlayConfig* Find(EGameType gameType) const;
};

// --- roster rules shared by the level generator and the content checks ---------------------

// Spawned from the roster by count: TankEnemy1-6 and the alien range.
bool IsRosterEnemy(GameEntityId id);
// The mission a roster plays, by the first rule that applies: mission item, support unit,
// ambulance, headquarters, boss, otherwise destroy the enemies.
EGameMode DeriveGameMode(const std::vector<EntityBalance>& roster);
// The enemy that fills a CollectItems level up to 999: TankEnemy1 in the classic campaign,
// Alien1 in every alien region.
GameEntityId CollectItemsFiller(EGameType gameType);

// Content checks of a loaded table, one line per problem, each naming `file` and the entry
// (data[2].begin[4] ...): a region without an entry, an enemy type without a cap, a roster
// whose mode cannot be derived, a roster whose targets its mode can never meet (a special
// entry the mode does not count, the same type twice), and bounds that contradict each other.
// Empty when the table is sound.
std::vector<std::string> ValidateGamePlayConfigs(const GamePlayConfigs& configs,
                                                 const std::string& file = GamePlayConfigs::kDefaultFile);
