/*
 * Reads the daily quest table from JSON, answers lookups in it and lists its authoring faults.
 * LoadFile hands the work to the shared config loader, and Read maps the JSON keys to the fields.
 * ValidateDailyQuestConfig works on a table already read and relies on IsTrackedInPlay to reject
 * quests that could not be finished. It returns its findings as text instead of stopping at the
 * first, so one pass shows them together.
 */
#include "Configs/DailyQuestConfig.h"

#include <fmt/format.h>

#include "Configs/ConfigReading.h"

DailyQuestConfig DailyQuestConfig::Read(engine::JsonReader& reader) {
    DailyQuestConfig t;
    reader.Int("count", t.count);
    // Only the authored fields are read. requestAmount, curAmount and claimed keep their defaults
    // here, as they describe an active quest and not a template.
    ReadRows(reader, "quests", t.quests, [](engine::JsonReader& r, Quest& row) {
        ReadEnum(r, "quest", row.quest);
        r.String("description", row.description);
        r.Int("requestMin", row.requestMin);
        r.Int("requestMax", row.requestMax);
        r.String("questIcon", row.questIcon);
    });
    ReadRows(reader, "rewardsByPosition", t.rewardsByPosition, [](engine::JsonReader& r, QuestPositionReward& row) {
        ReadEnum(r, "item", row.reward.item);
        r.Int("balance", row.reward.balance);
        r.Bool("canClaimX2", row.canClaimX2, false);
    });
    return t;
}

DailyQuestConfig DailyQuestConfig::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<DailyQuestConfig>(file, errors);
}

// The pointer leads into `quests`, so it is good only while the table lives and that list is not
// changed.
const Quest* DailyQuestConfig::GetQuestData(QuestEnum quest) const {
    for (const Quest& q : quests)
        if (q.quest == quest) return &q;
    return nullptr;
}

QuestPositionReward DailyQuestConfig::RewardAt(size_t position) const {
    // Needed before the clamp below: on an empty list size() - 1 would wrap round to a huge index.
    if (rewardsByPosition.empty()) return {};
    // With three entries, position 1 pays entry 1 and position 7 pays entry 2.
    return rewardsByPosition[std::min(position, rewardsByPosition.size() - 1)];
}

// A new QuestEnum value counts as untracked until it gets a case here, and until then the
// validator reports any template that uses it.
bool IsTrackedInPlay(QuestEnum quest) {
    switch (quest) {
        case QuestEnum::Win:
        case QuestEnum::DestroyEnemy:
        case QuestEnum::DestroyBoss:
        case QuestEnum::ProtectHome:
        case QuestEnum::CollectGold:
        case QuestEnum::CollectBlueGem:
            return true;
        default:
            return false;
    }
}

std::vector<std::string> ValidateDailyQuestConfig(const DailyQuestConfig& t, const std::string& file) {
    std::vector<std::string> out;
    const auto error = [&](const std::string& entry, const std::string& message) {
        out.push_back(fmt::format("{0}: {1}: {2}", file, entry, message));
    };
    if (t.count < 1) error("count", fmt::format("{0}; a set needs at least one quest", t.count));
    if (t.quests.empty()) error("quests", "no template to draw a quest from");
    // The size is cast to a signed type because a negative count would otherwise turn into a huge
    // unsigned number in the comparison.
    if (static_cast<int32_t>(t.quests.size()) < t.count)
        error("quests",
              fmt::format("{0} templates for sets of {1}: a set would hold a type twice", t.quests.size(), t.count));
    if (t.rewardsByPosition.empty()) error("rewardsByPosition", "empty; every quest must pay something");
    for (size_t i = 0; i < t.quests.size(); ++i) {
        const Quest& q = t.quests[i];
        const std::string entry = fmt::format("quests[{0}]", q.quest);
        if (q.quest == QuestEnum::NotSet) error(entry, "NotSet is not a quest");
        if (!IsTrackedInPlay(q.quest))
            error(entry, "nothing in play advances this quest, so it can never be completed");
        // Looks only at earlier rows, so the first template of a type is not reported, and a third
        // one is reported twice.
        for (size_t j = 0; j < i; ++j)
            if (t.quests[j].quest == q.quest) error(entry, "a second template of this type is never drawn");
        if (q.requestMin < 1) error(entry, fmt::format("requestMin is {0}; a target is at least 1", q.requestMin));
        if (q.requestMax < q.requestMin)
            error(entry, fmt::format("requestMax {0} is below requestMin {1}", q.requestMax, q.requestMin));
        // "-" is the default of Quest::description, so it marks a text that was never filled in.
        if (q.description.empty() || q.description == "-") error(entry, "no description");
        if (q.questIcon.empty()) error(entry, "no icon");
    }
    for (size_t i = 0; i < t.rewardsByPosition.size(); ++i)
        if (t.rewardsByPosition[i].reward.balance <= 0) error(fmt::format("rewardsByPosition[{0}]", i), "pays nothing");
    return out;
}
