#pragma once
// How the gift calendars are filled when a cycle starts: one row per calendar kind with its
// cycle, its gifts' unlock times, the gift types they go through and the amounts, plus the
// booster pool and the premium factor they share. The gift service (ManagerGift) draws the
// rewards from this when a cycle begins and stores the result in the profile, so a calendar
// keeps its contents for the whole cycle.
//
// File: assets/configs/GiftCalendarConfigs.json
//   { "boosterPool": ["ItemShieldTank", "ItemIce", ...],     // drawn uniformly; repeats weigh
//     "premiumMultiplier": 5,
//     "giftTypes": [ { "type": 1, "rewards": [ { "kind": "Item", "item": "SpinEquipment", "amount": 1 },
//                                              { "kind": "Gold" } ] }, ... ],
//     "calendars": [ { "resetGiftType": "DailyGift", "cycle": { "timeType": "Day", "value": 31 },
//                      "unlockType": "Day", "unlocks": [0, 1, 2, ...],
//                      "typeSequence": [1, 2, 3, 5, 6, 4],
//                      "gold": { "base": 500, "step": 500, "every": 5 },
//                      "gem":  { "base": 10, "step": 10, "every": 5 } }, ... ] }
//
// A reward slot pays `Gold` G or `BlueGem` M of its gift (the calendar's amounts for the gift's
// position i: base + step x (i div every)), one of the two boosters drawn for the gift
// ("BoosterO", "BoosterR"), or a fixed item ("Item" with "item" and "amount").
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "engine/Content/JsonReader.h"

#define IRONBRICK_GIFT_REWARD_KIND(X) X(Item, 0) X(Gold, 1) X(Gem, 2) X(BoosterO, 3) X(BoosterR, 4)
IRONBRICK_DEFINE_ENUM(EGiftRewardKind, IRONBRICK_GIFT_REWARD_KIND)

struct GiftRewardSlot {
    EGiftRewardKind kind = EGiftRewardKind::Item;
    Items item = Items::Gold;  // for Item
    int32_t amount = 1;        // for Item

    bool operator==(const GiftRewardSlot&) const = default;
};

struct GiftTypeRow {
    int32_t type = 0;
    std::vector<GiftRewardSlot> rewards;

    bool operator==(const GiftTypeRow&) const = default;
};

// An amount that grows with the gift's position i: base + step x (i div every).
struct GiftAmountRule {
    int32_t base = 0;
    int32_t step = 0;
    int32_t every = 1;

    int32_t At(int32_t index) const;
    bool operator==(const GiftAmountRule&) const = default;
};

struct GiftCalendarRow {
    EResetGiftType resetGiftType = EResetGiftType::DoNotReset;
    DurationDetail cycle;
    ETimeType unlockType = ETimeType::Minutes;
    std::vector<int32_t> unlocks;       // one per gift, after the cycle start, in unlock order
    std::vector<int32_t> typeSequence;  // gift k uses entry k mod its size
    GiftAmountRule gold;
    GiftAmountRule gem;

    bool operator==(const GiftCalendarRow&) const = default;
};

class GiftCalendarConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/GiftCalendarConfigs.json";
    // How often the second booster is drawn at most while it equals the first.
    static constexpr int kBoosterDraws = 6;

    std::vector<Items> boosterPool;
    int32_t premiumMultiplier = 5;
    std::vector<GiftTypeRow> giftTypes;
    std::vector<GiftCalendarRow> calendars;

    bool operator==(const GiftCalendarConfigs&) const = default;

    static GiftCalendarConfigs Read(engine::JsonReader& reader);
    static GiftCalendarConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The first row of that kind, or nullptr.
    const GiftCalendarRow* Find(EResetGiftType type) const;
    const GiftTypeRow* FindType(int32_t type) const;
};

// Problems of a calendar table the gift service would trip over, one line each.
std::vector<std::string> ValidateGiftCalendarConfigs(const GiftCalendarConfigs& table, const std::string& file);
