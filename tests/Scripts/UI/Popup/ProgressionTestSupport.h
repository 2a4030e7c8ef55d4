#pragma once
// The small-popups scene plus the services between levels: the equipment service and the
// science service on the shipped tables (a case may hand either a table of its own), and ways
// to put pieces into the bag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/UI/Popup/SmallPopupsTestSupport.h"
#include "Configs/EquipmentConfigs.h"
#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/Science/ManagerScience.h"

namespace progressiontest {

// The new-row values of the upgrade and cost rows, with round value ranges: the prices of
// every level read off the rules directly (360 gold at level 1, 36 pieces at level 10).
inline EquipmentConfigs RoundTable() {
    EquipmentConfigs t;
    t.holeLevelUnlocked = {0, 5, 20};
    t.availableProperties = {EEquipmentProperty::DamageIncrease, EEquipmentProperty::HPIncrease,
                             EEquipmentProperty::AvoidDamageByPercent};
    for (EEquipmentProperty p : t.availableProperties) {
        EquipmentConfigs::Upgrade u;
        u.property = p;
        t.upgradeList.push_back(u);
    }
    for (int32_t q = 1; q <= 5; ++q) t.upgradeCostIncreaseByQualityList.push_back({q, 0.2f});
    t.qualityRandoms = {{1, 60}, {2, 30}, {3, 10}};
    t.statsList = {{EEquipmentProperty::DamageIncrease, 5.f, 10.f, 4.f},
                   {EEquipmentProperty::HPIncrease, 20.f, 40.f, 10.f},
                   {EEquipmentProperty::AvoidDamageByPercent, 0.05f, 0.1f, 0.02f}};
    return t;
}

// A piece made by hand: properties as (kind, base, per level), level 1, in the bag.
inline EquipmentDetail Piece(int32_t id, std::vector<EquipmentProperty> properties, int32_t level = 1,
                             int32_t hole = -1) {
    EquipmentDetail piece(id);
    piece.properties = std::move(properties);
    piece.holeIndex = hole;
    if (level != 1) piece.SetLevel(level);
    return piece;
}

inline EquipmentProperty Prop(EEquipmentProperty kind, float base, float perLevel = 0.f) {
    return EquipmentProperty{kind, base, perLevel, 0};
}

class ProgressionTest : public SmallPopupsTest {
protected:
    void SetUp() override {
        SmallPopupsTest::SetUp();
        engine::GameObject* progression = eng->world().CreateObject("Progression");
        eng->world().DontDestroyOnLoad(progression);
        equipment = progression->AddComponent<ManagerEquipment>();
        science = progression->AddComponent<ManagerScience>();
        Frames(1);
    }

    void UseTable(EquipmentConfigs table) { equipment->config = ConfigRef<EquipmentConfigs>::Of(std::move(table)); }
    // Puts the piece into the profile's bag and returns it.
    EquipmentDetail AddToBag(EquipmentDetail piece) {
        userData->data.bag.push_back(piece);
        return piece;
    }
    void SetGold(int32_t gold) { SetBalance(Items::Gold, gold); }
    void SetBalance(Items item, int32_t balance) { userData->SetBalance(item, balance - userData->GetBalance(item)); }
    // The classic level counter, which is all of levelTotal on a fresh profile.
    void SetLevelTotal(int32_t level) { userData->SetLevel(level - userData->levelTotal(), EGameType::Classic); }

public:
    ManagerEquipment* equipment = nullptr;
    ManagerScience* science = nullptr;
};

}  // namespace progressiontest
