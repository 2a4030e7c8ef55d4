#pragma once
// The equipment service: the holes of the tank and what is fitted in them, the bag and its
// order, new pieces and their rolls, upgrade prices and upgrades, the sale refund, and the
// summed property values behind the tank centre's score and the tank information list.
//
// A component that registers itself when created unless a ManagerEquipment is registered
// already; it belongs on the persistent "Service" object. The pieces live in the profile's
// bag; every operation works on that list directly. Pieces are handed out as copies (the bag
// may grow or shrink under a screen) and found again by their id.
//
// Files: ManagerEquipment.cpp (holes, bag, fitting), .Config.cpp (table, prices, upgrades, the
// sale), .Random.cpp (new pieces and their rolls, through the game's one random generator),
// .Stats.cpp (the sums, damage, hit points and score).
//
// Whatever changes the bag or pays a price asks the profile for a save at once. Balance changes
// raise no event: the calling screens raise UpdateCurrency, and ChangeEquipment after fitting.
#include <cstdint>
#include <string>
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/EquipmentConfigs.h"
#include "SubModule/DefineClasses.h"
#include "SubModule/ProfileRecords.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerUserData;

class ManagerEquipment : public engine::Component {
public:
    // The cap of the three defensive percentages.
    static constexpr float _maxPercent = 0.75f;
    // The hole index of a piece that lies in the bag.
    static constexpr int32_t defaultHoldIndex = -1;

    ConfigRef<EquipmentConfigs> config;

    static void Describe(engine::TypeBuilder<ManagerEquipment>& t) { t.Field("config", &ManagerEquipment::config); }

    // --- holes and the bag
    // Whether the player's levelTotal reaches the hole's unlock level; false for a hole the
    // table does not have.
    bool IsHoleUnlocked(int32_t holeIndex);
    int32_t HoleCount() const { return static_cast<int32_t>(config->holeLevelUnlocked.size()); }
    // The hole's unlock level; 0 for a hole the table does not have.
    int32_t HoleUnlockLevel(int32_t holeIndex) const;
    // The first piece fitted there / with that id; nullptr when none. The pointer lives until
    // the bag next changes.
    EquipmentDetail* GetEquipmentByHoleIndex(int32_t holeIndex);
    EquipmentDetail* GetEquipmentById(int32_t equipmentId);
    // `current` (when given) goes back to the bag and `change` (when given) is fitted in the
    // hole. Any other piece still in that hole goes back to the bag too, so a hole never holds
    // two. Pieces are found by id.
    void ChangeEquipment(int32_t holeIndex, const EquipmentDetail* current, const EquipmentDetail* change);
    // Every piece (or only those lying in the bag), fitted ones first by hole (highest first),
    // then by quality, level and main property, each descending; ties keep the bag's order.
    std::vector<EquipmentDetail> GetBag(bool includeEquipmentEquipped);
    // The fitted pieces (or the unfitted ones), in bag order.
    std::vector<EquipmentDetail> GetEquipment(bool equipped);
    // The translated description of a property; empty for Unknown.
    std::string GetDescription(EEquipmentProperty property);
    // The text key of that description ("equip_hp"); empty for Unknown.
    static std::string DescriptionKey(EEquipmentProperty property);

    // --- prices, upgrades, the sale
    // The price of the piece's next level: gold, or every tenth level pieces of the main
    // property's kind. KeyNotFoundError when the table has no row for the main property or
    // the quality.
    ItemBalance GetUpgradeCost(const EquipmentDetail& detail) const;
    // Pays GetUpgradeCost and raises the bag's piece of that id one level; false, with nothing
    // changed, when the price cannot be paid or the piece is not in the bag.
    bool Upgrade(const EquipmentDetail& detail);
    // Takes the piece of that id out of the bag and pays back half of what it was worth:
    // quality x 100 gold and every upgrade price paid since level 1, each halved (rounding
    // down). Returns the refund; empty when the piece is not in the bag.
    std::vector<ItemBalance> SellEquipment(const EquipmentDetail& detail);

    // --- new pieces
    // A new piece (GetNewEquipment()) added to the bag; returned as a copy.
    EquipmentDetail CollectARandomEquipment();
    // Rolls a quality on qualityRandoms, then that many properties.
    EquipmentDetail GetNewEquipment();
    // A new piece (level 1, in the bag, not yet added) with `quality` random properties; the
    // first is its main one. Kinds may repeat.
    EquipmentDetail GetNewEquipment(int32_t quality);
    // As above, with the main property replaced by a new main property of kind `main`.
    EquipmentDetail GetNewEquipment(int32_t quality, EEquipmentProperty main);
    // The quality the roll gives for r in 1..100 (the quality table walk).
    int32_t QualityFor(int32_t r) const;
    EEquipmentProperty GetRandEEquipmentProperty();
    // One rolled property at level 0: a main property gets the row's whole per-level value, a
    // second one half. KeyNotFoundError without a Stats row.
    EquipmentProperty GetNewEquipmentProperty(EEquipmentProperty property, bool mainProperty);
    // min..max (both included) pieces of a random available property, added to the balance.
    ItemBalance CollectRandomPieces(int32_t min, int32_t max);

    // --- sums
    // Every property of that kind on every fitted piece; the defensive percentages are capped
    // at 0.75.
    float GetStats(EEquipmentProperty property);
    static bool IsMaxPercent(EEquipmentProperty property, float value);
    float GetDamage();
    float GetHp();
    float GetTotalScore();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ManagerUserData& Profile();
    std::vector<EquipmentDetail>& Bag();
    void RequestSave();

    ManagerUserData* _managerUserData = nullptr;
};
