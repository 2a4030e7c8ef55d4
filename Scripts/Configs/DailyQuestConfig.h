#pragma once
// The daily quests' authored table and the quest record.
//
// File: assets/configs/DailyQuestConfig.json
//   { "count": 5,
//     "quests": [ { "quest": "Win", "description": "quest_win", "requestMin": 2, "requestMax": 5,
//                   "questIcon": "quest_icon_win" }, ... ],
//     "rewardsByPosition": [ { "item": "SpinEquipment", "balance": 1, "canClaimX2": false }, ... ] }
//
// `quests` holds one template per quest type; a set of `count` quests is drawn from them. A
// target is drawn from requestMin up to requestMax - 1 (equal bounds give requestMin). The
// quest at position p of a set pays rewardsByPosition[p]; positions past the end of that list
// pay its last entry.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/QuestEnum.h"
#include "SubModule/DefineClasses.h"
#include "engine/Content/JsonReader.h"

// A quest template of the table, and an active quest of the stored set.
struct Quest {
    QuestEnum quest = QuestEnum::NotSet;
    std::string description = "-";
    int32_t requestMin = 0;
    int32_t requestMax = 0;  // excluded
    int32_t requestAmount = 1;
    int32_t curAmount = 0;
    std::string questIcon;  // sprite name; taken from the template again after every load
    bool canClaimX2 = false;
    bool claimed = false;
    ItemBalance reward;

    bool completed() const { return curAmount >= requestAmount; }
    Quest DeepCopy() const { return *this; }
    bool operator==(const Quest&) const = default;
};

struct QuestPositionReward {
    ItemBalance reward;
    bool canClaimX2 = false;

    bool operator==(const QuestPositionReward&) const = default;
};

class DailyQuestConfig {
public:
    static constexpr const char* kDefaultFile = "configs/DailyQuestConfig.json";

    int32_t count = 0;
    std::vector<Quest> quests;
    std::vector<QuestPositionReward> rewardsByPosition;

    bool operator==(const DailyQuestConfig&) const = default;

    static DailyQuestConfig Read(engine::JsonReader& reader);
    static DailyQuestConfig LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The first template of that type, or nullptr.
    const Quest* GetQuestData(QuestEnum quest) const;
    // What the quest at `position` of a set pays (Gold 0 when the list is empty).
    QuestPositionReward RewardAt(size_t position) const;
};

// The quest types something in play advances.
bool IsTrackedInPlay(QuestEnum quest);

std::vector<std::string> ValidateDailyQuestConfig(const DailyQuestConfig& table, const std::string& file);
