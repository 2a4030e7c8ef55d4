// Content checks of the level table. Each rule below stands for a way a level could silently
// become unplayable: the game itself accepts the table as it is (a missing cap becomes 1, an
// unwinnable roster simply never ends), so these faults are only caught here.
#include <map>
#include <set>

#include <fmt/format.h>

#include "Configs/GamePlayConfigs.h"
#include "SubModule/Identities.h"

namespace {

// Together with IsRosterEnemy this sorts every roster id: one that passes neither test is reported
// by Roster. The ids are those DeriveGameMode looks for, so a new mission entry has to be added
// there, here and in ModeUses.
bool IsMissionEntry(GameEntityId id) {
    return id == GameEntityId::TankEnemySupportUnit || identities::IsBoss(id) || id == GameEntityId::Headquarters ||
           id == GameEntityId::Ambulance || id == GameEntityId::CollectItem;
}

// Whether a level of `mode` deals with the special entry `id` at all: spawns it, places it or
// counts it down. Any other special entry is a target nothing ever meets.
bool ModeUses(EGameMode mode, GameEntityId id) {
    switch (mode) {
        case EGameMode::DestroyEnemy:
            return false;
        case EGameMode::DestroyBoss:
            return identities::IsBoss(id);
        case EGameMode::ProtectHeadQuarter:
            return id == GameEntityId::Headquarters;
        case EGameMode::CoverAlly:
            return id == GameEntityId::Ambulance;
        case EGameMode::HuntEnemySupportUnit:
            return id == GameEntityId::TankEnemySupportUnit;
        case EGameMode::CollectItems:
            return id == GameEntityId::CollectItem;
    }
    // Reached when the mode is none of the six above. DeriveGameMode returns just those six, so
    // Roster does not get here.
    return false;
}

// Collects the findings of four independent passes as text lines. It keeps references to the table
// and the file name, so both must outlive it, and Run moves the findings out, so an instance is
// good for one run.
class Checker {
public:
    Checker(const GamePlayConfigs& c, const std::string& file) : c_(c), file_(file) {
        // Gathered up front because Regions asks for caps by id. A cap below 1 still counts as
        // present here, so Caps reports its value and NeedsCap does not call it missing as well.
        for (const auto& cap : c.maxUnitSameTime) caps_.insert(cap.gameEntity);
    }

    std::vector<std::string> Run() {
        Bounds();
        Caps();
        Descriptions();
        Regions();
        // out_ is a member, so a plain return would copy the list.
        return std::move(out_);
    }

private:
    template <typename... Args>
    void Report(const std::string& where, fmt::format_string<Args...> f, Args&&... args) {
        // The message is formatted first and then passed as an argument, so braces in a finished
        // message are not read as placeholders. With maximum 2 and minimum 4 the line ends in
        // "maxTankAtSameTime: 2 is below minTankAtSameTime 4".
        out_.push_back(fmt::format("{}: {}: {}", file_, where, fmt::format(f, std::forward<Args>(args)...)));
    }

    void Bounds() {
        // Each bound is tested on its own, so one table can earn several lines. A table left at
        // its defaults, all zeros, gets two: for minTankAtSameTime and for maxDifficult.
        if (c_.minTankAtSameTime < 1)
            Report("minTankAtSameTime", "{} would let the cap fall to no enemy on the field; use 1 or more",
                   c_.minTankAtSameTime);
        if (c_.maxTankAtSameTime < c_.minTankAtSameTime)
            Report("maxTankAtSameTime", "{} is below minTankAtSameTime {}", c_.maxTankAtSameTime, c_.minTankAtSameTime);
        if (c_.maxDifficult <= 0)
            Report("maxDifficult", "{} must be above 0: enemy strength is scaled by difficult / maxDifficult",
                   c_.maxDifficult);
        if (c_.baseDifficult < 0 || c_.baseDifficult > c_.maxDifficult)
            Report("baseDifficult", "{} must lie between 0 and maxDifficult {}", c_.baseDifficult, c_.maxDifficult);
        // Both steps are added to the score, so a defeat has to carry a negative number to ease
        // the game. Zero passes in either field and leaves the score as it is.
        if (c_.winDifficult < 0) Report("winDifficult", "{} would make the game easier after a win", c_.winDifficult);
        if (c_.loseDifficult > 0)
            Report("loseDifficult", "{} would make the game harder after a defeat", c_.loseDifficult);
    }

    void Caps() {
        std::map<GameEntityId, size_t> seen;
        for (size_t i = 0; i < c_.maxUnitSameTime.size(); ++i) {
            const auto& cap = c_.maxUnitSameTime[i];
            const std::string where = fmt::format("maxUnitSameTime[{}]", i);
            if (cap.balance < 1)
                Report(where, "{} has a cap of {}: that type could never spawn", cap.gameEntity, cap.balance);
            // emplace keeps the index already stored, so a third cap of the same type also points
            // back to the first one, not to the second.
            auto [it, fresh] = seen.emplace(cap.gameEntity, i);
            if (!fresh)
                Report(where, "second cap of {} (first at maxUnitSameTime[{}]); only the first is read", cap.gameEntity,
                       it->second);
        }
    }

    void Descriptions() {
        std::map<EGameMode, size_t> seen;
        for (size_t i = 0; i < c_.descriptions.size(); ++i) {
            const auto& d = c_.descriptions[i];
            const std::string where = fmt::format("descriptions[{}]", i);
            auto [it, fresh] = seen.emplace(d.gameMode, i);
            if (!fresh)
                Report(where, "second description of {} (first at descriptions[{}]); only the first is shown",
                       d.gameMode, it->second);
            if (d.title.empty()) Report(where, "{} has no title key", d.gameMode);
            if (d.description.empty()) Report(where, "{} has no description key", d.gameMode);
        }
        // Looks for modes with no entry whatsoever. One whose title or description is empty is in
        // the map already and got its own line above.
        for (const EGameMode mode : AllValues<EGameMode>())
            if (!seen.count(mode)) Report("descriptions", "no description of {}", mode);
    }

    void Regions() {
        std::map<EGameType, size_t> seen;
        for (size_t i = 0; i < c_.data.size(); ++i) {
            const auto& region = c_.data[i];
            const std::string where = fmt::format("data[{}] ({})", i, region.GameType);
            auto [it, fresh] = seen.emplace(region.GameType, i);
            if (!fresh) {
                Report(where, "second entry of {} (first at data[{}]); only the first is played", region.GameType,
                       it->second);
                // The rosters of a repeated region are not checked, because Find returns the first
                // entry. Removing the first entry can therefore bring up reports for the second.
                continue;
            }
            if (region.begin.empty() && region.loop.empty()) Report(where, "no rosters: the region has no level");
            // Paths count from 0 and levels from 1, so data[0].begin[4] is shown as level 5.
            for (size_t r = 0; r < region.begin.size(); ++r)
                Roster(region.begin[r].data, region.GameType,
                       fmt::format("data[{}].begin[{}] ({} level {})", i, r, region.GameType, r + 1));
            for (size_t r = 0; r < region.loop.size(); ++r)
                Roster(region.loop[r].data, region.GameType,
                       fmt::format("data[{}].loop[{}] ({} cycle {})", i, r, region.GameType, r + 1));
        }
        for (const EGameType type : AllValues<EGameType>())
            if (!seen.count(type)) Report("data", "no entry of {}: the region cannot be prepared", type);
    }

    // The text in why is joined on directly after the table name, so it must be empty or start
    // with a blank.
    void NeedsCap(GameEntityId id, const std::string& where, const char* why) {
        if (!caps_.count(id)) Report(where, "{} has no cap in maxUnitSameTime{}", id, why);
    }

    // The mission is derived from the whole roster before any entry is judged. A roster with both
    // Headquarters and Ambulance becomes CoverAlly, so its Headquarters entry is reported as a
    // target that mode does not use.
    void Roster(const std::vector<EntityBalance>& roster, EGameType region, const std::string& where) {
        // Must come before DeriveGameMode, which would answer DestroyEnemy for an empty list and
        // hide the problem.
        if (roster.empty()) {
            Report(where, "empty roster: no mission can be derived from it");
            return;
        }
        const EGameMode mode = DeriveGameMode(roster);
        std::map<GameEntityId, size_t> seen;
        bool hasEnemy = false;
        for (size_t k = 0; k < roster.size(); ++k) {
            const auto& entry = roster[k];
            const GameEntityId id = entry.gameEntity;
            const std::string at = fmt::format("{}.data[{}]", where, k);
            // Tested ahead of the enemy check so that the range marker gets its own message
            // however that check would class it.
            if (id == GameEntityId::AlienEnd) {
                Report(at, "AlienEnd only marks the end of the alien range; it is no alien");
                continue;
            }
            if (!IsRosterEnemy(id) && !IsMissionEntry(id)) {
                Report(at, "{} is neither an enemy nor a mission entry: no mode can be derived for it", id);
                continue;
            }
            // There is no continue here: the entry still goes through the duplicate, cap and mode
            // checks, so all its problems show in one run.
            if (entry.balance < 1)
                Report(at, "{} has a count of {}; a roster entry needs at least 1", id, entry.balance);
            auto [it, fresh] = seen.emplace(id, k);
            if (!fresh)
                // A kill counts down the first entry with some left, so such a roster is winnable;
                // but the start popup and the HUD would show the one kind as two targets.
                Report(at,
                       "{} appears twice (first at data[{}]): the screens would show it as two targets; "
                       "put the counts together in one entry",
                       id, it->second);
            if (IsRosterEnemy(id)) {
                hasEnemy = true;
                NeedsCap(id, at, "");
            } else if (!ModeUses(mode, id)) {
                Report(at, "{} is a target a {} level never spawns nor counts: the level cannot be won as shown", id,
                       mode);
            } else if (mode == EGameMode::HuntEnemySupportUnit) {
                // ModeUses has already passed, so in this mode the id can only be
                // TankEnemySupportUnit.
                NeedsCap(id, at, " (support units spawn with the enemies)");
            }
        }
        // The filler needs a cap even when the roster does not list it, since it comes from the
        // region and not from the entries. If it is listed too, a missing cap is reported for both
        // the entry and the roster.
        if (mode == EGameMode::CollectItems)
            NeedsCap(CollectItemsFiller(region), where, " (it fills CollectItems levels)");
        if (mode == EGameMode::ProtectHeadQuarter && !hasEnemy)
            Report(where, "ProtectHeadQuarter roster without attackers is won the moment it starts");
    }

    const GamePlayConfigs& c_;
    const std::string& file_;
    std::set<GameEntityId> caps_;
    std::vector<std::string> out_;
};

}  // namespace

// The temporary Checker lives until the end of this statement, which is long enough for Run to
// move its findings into the result.
std::vector<std::string> ValidateGamePlayConfigs(const GamePlayConfigs& configs, const std::string& file) {
    return Checker(configs, file).Run();
}
