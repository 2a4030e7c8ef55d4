/*
 * Reads the gift calendar table from JSON, looks up its rows and checks its contents. LoadFile
 * hands the file to the shared config loader, and Read turns the JSON into a table, nesting reward
 * slots in gift types and amount rules in calendars. ValidateGiftCalendarConfigs works on a table
 * already read, using Find, FindType and GiftAmountRule::At, and gathers a line per problem
 * instead of stopping at the first.
 */
#include "Configs/GiftCalendarConfigs.h"

#include <fmt/format.h>

#include "Configs/ConfigReading.h"

namespace {

// Without a child under `key` the rule stays as it was. For a fresh row that means base 0 and step
// 0, which ValidateGiftCalendarConfigs reports as paying nothing.
void ReadAmountRule(engine::JsonReader& reader, const std::string& key, GiftAmountRule& out) {
    auto child = reader.Child(key);
    if (!child) return;
    child->Int("base", out.base);
    child->Int("step", out.step, 0);
    child->Int("every", out.every, 1);
}

void ReadDuration(engine::JsonReader& reader, const std::string& key, DurationDetail& out) {
    auto child = reader.Child(key);
    if (!child) return;
    ReadEnum(*child, "timeType", out.timeType);
    child->Int("value", out.value);
}
}  // namespace

// An `every` of zero or less counts as 1, so the division cannot fail. With base 500, step 500 and
// every 5, gifts 0 to 4 give 500, gift 5 gives 1000 and gift 30 gives 500 + 500 x 6 = 3500.
int32_t GiftAmountRule::At(int32_t index) const {
    const int32_t per = every > 0 ? every : 1;
    return base + step * (index / per);
}

GiftCalendarConfigs GiftCalendarConfigs::Read(engine::JsonReader& reader) {
    GiftCalendarConfigs t;
    ReadEnumList(reader, "boosterPool", t.boosterPool);
    reader.Int("premiumMultiplier", t.premiumMultiplier, 5);
    ReadRows(reader, "giftTypes", t.giftTypes, [](engine::JsonReader& r, GiftTypeRow& row) {
        r.Int("type", row.type);
        ReadRows(r, "rewards", row.rewards, [](engine::JsonReader& s, GiftRewardSlot& slot) {
            ReadEnum(s, "kind", slot.kind);
            // The kind has to be read first, because it decides whether `item` and `amount` are
            // read. For other kinds those two keep their defaults and mean nothing.
            if (slot.kind == EGiftRewardKind::Item) {
                ReadEnum(s, "item", slot.item);
                s.Int("amount", slot.amount);
            }
        });
    });
    ReadRows(reader, "calendars", t.calendars, [](engine::JsonReader& r, GiftCalendarRow& row) {
        ReadEnum(r, "resetGiftType", row.resetGiftType);
        ReadDuration(r, "cycle", row.cycle);
        // Unlock times carry their own unit, separate from the cycle's, so the two can only be
        // compared once both are in seconds.
        ReadEnum(r, "unlockType", row.unlockType);
        ReadIntList(r, "unlocks", row.unlocks);
        ReadIntList(r, "typeSequence", row.typeSequence);
        ReadAmountRule(r, "gold", row.gold);
        ReadAmountRule(r, "gem", row.gem);
    });
    return t;
}

GiftCalendarConfigs GiftCalendarConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<GiftCalendarConfigs>(file, errors);
}

// The result points into `calendars`, so it is valid only while the table lives and that vector is
// not changed.
const GiftCalendarRow* GiftCalendarConfigs::Find(EResetGiftType type) const {
    for (const auto& row : calendars)
        if (row.resetGiftType == type) return &row;
    return nullptr;
}

const GiftTypeRow* GiftCalendarConfigs::FindType(int32_t type) const {
    for (const auto& row : giftTypes)
        if (row.type == type) return &row;
    return nullptr;
}

std::vector<std::string> ValidateGiftCalendarConfigs(const GiftCalendarConfigs& t, const std::string& file) {
    std::vector<std::string> out;
    const auto error = [&](const std::string& entry, const std::string& message) {
        out.push_back(fmt::format("{0}: {1}: {2}", file, entry, message));
    };
    if (t.boosterPool.empty()) error("boosterPool", "empty; every gift draws two boosters from it");
    for (size_t i = 0; i < t.boosterPool.size(); ++i) {
        const Items item = t.boosterPool[i];
        // The range is half open: ItemShieldTank itself is accepted, ItemEndIndexForRandom is not.
        if (ToInt(item) < ToInt(Items::ItemShieldTank) || ToInt(item) >= ToInt(Items::ItemEndIndexForRandom))
            error(fmt::format("boosterPool[{0}]", i), fmt::format("{0} is not a booster", item));
    }
    if (t.premiumMultiplier < 1)
        error("premiumMultiplier",
              fmt::format("{0}; the premium row must pay at least the normal one", t.premiumMultiplier));
    for (const auto& type : t.giftTypes) {
        const std::string entry = fmt::format("giftTypes[{0}]", type.type);
        if (type.rewards.empty()) error(entry, "pays nothing");
        for (const auto& slot : type.rewards)
            if (slot.kind == EGiftRewardKind::Item && slot.amount <= 0)
                error(entry, fmt::format("{0} {1}; a gift must not take anything", slot.item, slot.amount));
    }
    for (EResetGiftType kind : {EResetGiftType::DailyGift, EResetGiftType::OnlineGift})
        if (!t.Find(kind)) error("calendars", fmt::format("no row for {0}, which the profile holds", kind));
    for (const auto& row : t.calendars) {
        const std::string entry = fmt::format("calendars[{0}]", row.resetGiftType);
        if (row.resetGiftType == EResetGiftType::DoNotReset) error(entry, "DoNotReset calendars are never filled");
        // Both lengths go through DurationSeconds, so a cycle in days can be held against unlocks
        // in minutes. The cycle's end is exclusive: with 31 days, an unlock at day 30 passes and
        // one at day 31 is reported.
        const int64_t cycle = DurationSeconds(row.cycle.timeType, row.cycle.value);
        if (cycle <= 0) error(entry, "the cycle must last longer than nothing");
        if (row.unlocks.empty()) error(entry, "has no gift");
        for (size_t i = 0; i < row.unlocks.size(); ++i) {
            const int64_t at = DurationSeconds(row.unlockType, row.unlocks[i]);
            if (row.unlocks[i] < 0) error(entry, fmt::format("unlocks[{0}] is negative", i));
            // Equal neighbours are accepted, so several gifts may unlock at the same moment.
            if (i > 0 && row.unlocks[i] < row.unlocks[i - 1])
                error(entry, fmt::format("unlocks[{0}] comes before the gift ahead of it", i));
            if (at >= cycle) error(entry, fmt::format("unlocks[{0}] is not within the cycle", i));
        }
        if (row.typeSequence.empty()) error(entry, "typeSequence is empty");
        for (int32_t type : row.typeSequence)
            if (!t.FindType(type))
                error(entry, fmt::format("typeSequence names type {0}, which giftTypes lacks", type));
        // Amounts only rise or only fall with the position, so testing the first and last gift
        // covers those between. Base 500, step -100 and every 5 over 31 gifts ends at 500 - 600 =
        // -100 and is reported.
        const auto last = static_cast<int32_t>(row.unlocks.empty() ? 0 : row.unlocks.size() - 1);
        for (const auto& [name, rule] : {std::pair{"gold", row.gold}, std::pair{"gem", row.gem}})
            if (rule.At(0) <= 0 || rule.At(last) <= 0)
                error(entry, fmt::format("{0} pays nothing for some gift", name));
    }
    return out;
}
