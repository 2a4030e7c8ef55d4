/*
 * Turns the level table from JSON into GamePlayConfigs and back into text, and holds the roster
 * rules shared with the content checks. Read walks the object through small helpers that note each
 * problem in the JsonReader and carry on, so one pass reports as much as it can. ToJson lays out
 * the text by hand and has to use the same keys as Read, or a written table would not load again.
 * Ranges, duplicates and missing caps are not judged here but in ValidateGamePlayConfigs.
 */
#include "Configs/GamePlayConfigs.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Configs/ConfigReading.h"
#include "SubModule/Identities.h"
#include "engine/Content/JsonReader.h"

namespace {

// Both fields are read before the results are combined, so an entry with two faults gets two
// reports. On false, out may be half filled, and the callers drop it.
bool ReadBalance(engine::JsonReader& r, EntityBalance& out) {
    const bool entity = ReadEnum(r, "gameEntity", out.gameEntity);
    const bool balance = r.IsObject() && r.Int("balance", out.balance);
    return entity && balance;
}

// A roster keeps its sound entries; a broken entry is reported and left out. A broken roster
// still takes its place (empty), so the levels after it keep their numbers.
void ReadRosters(engine::JsonReader& r, const std::string& key, std::vector<ListEntityBalance>& out, bool optional) {
    r.Each(
        key,
        [&](engine::JsonReader& rosterReader, size_t) {
            // The reference stays valid while the entries are read, because out does not grow
            // again until this callback has returned.
            ListEntityBalance& roster = out.emplace_back();
            if (!rosterReader.IsObject()) {
                rosterReader.Fail("expected an object {\"data\": [...]}");
                return;
            }
            rosterReader.Each("data", [&](engine::JsonReader& entryReader, size_t) {
                EntityBalance entry;
                if (ReadBalance(entryReader, entry)) roster.data.push_back(entry);
            });
        },
        optional);
}

// The JSON library adds the quotes and escapes, so a text containing a quote or a backslash stays
// valid. It throws if the text is not valid UTF-8.
std::string Quote(const std::string& text) { return nlohmann::json(text).dump(); }

// Doubled braces are fmt's way to write a single one. TankEnemy1 with 10 becomes {"gameEntity":
// "TankEnemy1", "balance": 10}. Enumerator names contain nothing to escape, so Quote is not
// needed.
std::string BalanceJson(const EntityBalance& b) {
    return fmt::format("{{\"gameEntity\": \"{}\", \"balance\": {}}}", b.gameEntity, b.balance);
}

std::string RosterJson(const ListEntityBalance& roster) {
    std::string out = "{\"data\": [";
    for (size_t i = 0; i < roster.data.size(); ++i) {
        if (i) out += ", ";
        out += BalanceJson(roster.data[i]);
    }
    return out + "]}";
}

// A list with one element per line at `indent`; "[]" when empty.
template <class T, class F>
std::string ListJson(const std::vector<T>& list, const std::string& indent, F&& element) {
    if (list.empty()) return "[]";
    std::string out = "[\n";
    for (size_t i = 0; i < list.size(); ++i) {
        // With an indent of two blanks the elements stand at four and the closing bracket at two.
        // The opening bracket gets no indent because it follows its key on the same line.
        out += indent + "  " + element(list[i]);
        // JSON allows no comma after the last element, so that one gets just the line break.
        out += i + 1 < list.size() ? ",\n" : "\n";
    }
    return out + indent + "]";
}

}  // namespace

GamePlayConfigs GamePlayConfigs::Read(engine::JsonReader& r) {
    GamePlayConfigs c;
    if (!r.IsObject()) {
        r.Fail("expected an object");
        return c;
    }
    r.Int("minTankAtSameTime", c.minTankAtSameTime);
    r.Int("maxTankAtSameTime", c.maxTankAtSameTime);
    r.Int("baseDifficult", c.baseDifficult);
    r.Int("maxDifficult", c.maxDifficult);
    r.Int("winDifficult", c.winDifficult);
    r.Int("loseDifficult", c.loseDifficult);
    r.Each("maxUnitSameTime", [&](engine::JsonReader& e, size_t) {
        EntityBalance cap;
        if (ReadBalance(e, cap)) c.maxUnitSameTime.push_back(cap);
    });
    r.Each("descriptions", [&](engine::JsonReader& e, size_t) {
        Description d;
        bool ok = ReadEnum(e, "gameMode", d.gameMode);
        if (e.IsObject()) {
            // The call stands left of && on purpose: with ok first, an unknown mode would skip the
            // reads and leave faults in the texts unreported.
            ok = e.String("title", d.title) && ok;
            ok = e.String("description", d.description) && ok;
        }
        if (ok) c.descriptions.push_back(std::move(d));
    });
    // The two authoring lists are passed as optional; the begin and loop lists of a region are
    // not.
    ReadRosters(r, "mode1Begin", c.mode1Begin, true);
    ReadRosters(r, "mode1Loop", c.mode1Loop, true);
    r.Each("data", [&](engine::JsonReader& e, size_t) {
        GamePlayConfig region;
        const bool ok = ReadEnum(e, "GameType", region.GameType);
        if (!e.IsObject()) return;
        // Read even when the region name was bad, so faults inside the rosters are reported in the
        // same run.
        ReadRosters(e, "begin", region.begin, false);
        ReadRosters(e, "loop", region.loop, false);
        // Without a known region the rosters belong nowhere; the rest of the table still loads.
        if (ok) c.data.push_back(std::move(region));
    });
    return c;
}

GamePlayConfigs GamePlayConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<GamePlayConfigs>(file, errors);
}

// Commas between the keys are written by hand: each value ends in one except data, which comes
// last. A key added after data must move that comma.
std::string GamePlayConfigs::ToJson() const {
    std::string out = "{\n";
    out += fmt::format("  \"minTankAtSameTime\": {},\n", minTankAtSameTime);
    out += fmt::format("  \"maxTankAtSameTime\": {},\n", maxTankAtSameTime);
    out += fmt::format("  \"baseDifficult\": {},\n", baseDifficult);
    out += fmt::format("  \"maxDifficult\": {},\n", maxDifficult);
    out += fmt::format("  \"winDifficult\": {},\n", winDifficult);
    out += fmt::format("  \"loseDifficult\": {},\n", loseDifficult);
    out += "  \"maxUnitSameTime\": " + ListJson(maxUnitSameTime, "  ", BalanceJson) + ",\n";
    out += "  \"descriptions\": " +
           ListJson(descriptions, "  ",
                    [](const Description& d) {
                        return fmt::format("{{\"gameMode\": \"{}\", \"title\": {}, \"description\": {}}}", d.gameMode,
                                           Quote(d.title), Quote(d.description));
                    }) +
           ",\n";
    out += "  \"mode1Begin\": " + ListJson(mode1Begin, "  ", RosterJson) + ",\n";
    out += "  \"mode1Loop\": " + ListJson(mode1Loop, "  ", RosterJson) + ",\n";
    out += "  \"data\": " +
           ListJson(data, "  ",
                    [](const GamePlayConfig& region) {
                        return fmt::format(
                            "{{\n      \"GameType\": \"{}\",\n      \"begin\": {},\n      \"loop\": {}\n    }}",
                            region.GameType, ListJson(region.begin, "      ", RosterJson),
                            ListJson(region.loop, "      ", RosterJson));
                    }) +
           "\n";
    return out + "}\n";
}

// The pointer leads into data, so it is good only while the table lives and that list is not
// changed.
const GamePlayConfig* GamePlayConfigs::Find(EGameType gameType) const {
    for (const auto& region : data)
        if (region.GameType == gameType) return &region;
    return nullptr;
}

bool IsRosterEnemy(GameEntityId id) { return identities::IsEnemy(id); }

// The order of the tests is the priority, not the order of the entries. A roster of TankEnemy1,
// Ambulance and CollectItem gives CollectItems, although the ambulance stands first. An empty
// roster falls through to DestroyEnemy.
EGameMode DeriveGameMode(const std::vector<EntityBalance>& roster) {
    auto has = [&roster](auto&& test) {
        for (const auto& entry : roster)
            if (test(entry.gameEntity)) return true;
        return false;
    };
    // Builds a test for one id. The id is captured by value because the parameter is gone by the
    // time has runs the test.
    auto is = [](GameEntityId wanted) { return [wanted](GameEntityId id) { return id == wanted; }; };
    if (has(is(GameEntityId::CollectItem))) return EGameMode::CollectItems;
    if (has(is(GameEntityId::TankEnemySupportUnit))) return EGameMode::HuntEnemySupportUnit;
    if (has(is(GameEntityId::Ambulance))) return EGameMode::CoverAlly;
    if (has(is(GameEntityId::Headquarters))) return EGameMode::ProtectHeadQuarter;
    if (has(identities::IsBoss)) return EGameMode::DestroyBoss;
    return EGameMode::DestroyEnemy;
}

// A region type added later gets Alien1 unless it is given its own case here.
GameEntityId CollectItemsFiller(EGameType gameType) {
    return gameType == EGameType::Classic ? GameEntityId::TankEnemy1 : GameEntityId::Alien1;
}
