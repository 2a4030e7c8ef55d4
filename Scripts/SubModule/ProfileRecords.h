#pragma once
// Records owned by other features but stored inside the profile: science levels, the gift
// calendars and the equipment pieces. Only their data and the few operations that belong to the
// record live here; the rules that change them belong to their services.
//
// Field order is the key order of the stored profile (see UserDataJson.h): never reorder.
#include <cstdint>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"

// The level of one bought science upgrade; created the first time a science is looked up.
struct ScienceData {
    EScienceID scienceID = EScienceID::NotSet;
    int32_t level = 1;

    bool operator==(const ScienceData&) const = default;
};

// One gift of a calendar row.
struct GiftData {
    std::string id;  // "<calendar>_<1-based position>_<normal|premium>", e.g. gift_daily_7_premium
    bool needPremium = false;
    DurationDetail unlockDuration;  // after the cycle start
    std::vector<ItemBalance> rewards;

    bool operator==(const GiftData&) const = default;
};

// One gift calendar with the reward rows of its current cycle.
struct GiftConfigs {
    std::string titleKey;  // localisation key of the title
    std::string giftName;  // "gift_daily" or "gift_online"
    EResetGiftType resetGiftType = EResetGiftType::DoNotReset;
    DurationDetail resetDuration;
    std::vector<GiftData> normalRewards;
    std::vector<GiftData> premiumRewards;

    bool operator==(const GiftConfigs&) const = default;
};

// One property of an equipment piece. "Percent" properties hold fractions (0.25 is 25 %).
struct EquipmentProperty {
    EEquipmentProperty property = EEquipmentProperty::Unknown;
    float baseStats = 0.f;  // value at level 0
    float addStatsPerLevel = 0.f;
    int32_t level = 0;  // kept equal to the owning piece's level

    float GetStats() const { return baseStats + addStatsPerLevel * static_cast<float>(level); }
    EquipmentProperty Clone() const { return *this; }
    std::string GetDebugLog() const;

    bool operator==(const EquipmentProperty&) const = default;
};

// One piece of equipment in the bag, fitted or not.
class EquipmentDetail {
public:
    int32_t id = 0;
    int32_t holeIndex = -1;  // -1: lying in the bag

private:
    // Goes through SetLevel so the properties follow; stored all the same.
    int32_t _level = 1;

public:
    std::vector<EquipmentProperty> properties;  // index 0 is the main property

    EquipmentDetail() = default;
    explicit EquipmentDetail(int32_t id) : id(id) {}

    int32_t level() const { return _level; }
    // The piece and every one of its properties move to `value` together.
    void SetLevel(int32_t value);

    // The first property; a piece without properties is a programming fault
    // (ArgumentOutOfRangeError).
    const EquipmentProperty& GetMainProperty() const;
    EquipmentProperty& GetMainProperty();
    void SetMainProperty(const EquipmentProperty& main);
    int32_t GetQuality() const { return static_cast<int32_t>(properties.size()); }
    EquipmentDetail Clone() const { return *this; }
    std::string GetDebugLog() const;

    bool operator==(const EquipmentDetail&) const = default;

    template <class Io>
    friend void ProfileFields(Io& io, EquipmentDetail& record);
};
