#pragma once
// The science service: the current value of each permanent upgrade for the battle code, its
// next price, and buying it.
//
// A component that registers itself when created unless a ManagerScience is registered
// already; it belongs on the persistent "Service" object, so the registration lives as long
// as the process. It takes the profile service from the registry when it starts (or on first
// use, whichever comes first) and then brings the profile's bullet limit up to the science
// value, so the profile carries it before the first level.
//
// Main thread only. Raises no events: the science popup raises UpdateUI / UpdateCurrency after
// a successful upgrade. An upgrade asks the profile for a save at once.
#include <cstdint>

#include "Configs/ConfigRef.h"
#include "Configs/ScienceConfigs.h"
#include "SubModule/DefineClasses.h"
#include "SubModule/ProfileRecords.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerUserData;

class ManagerScience : public engine::Component {
public:
    // The upgrade table; the shipped ScienceConfigs unless a template names another.
    ConfigRef<ScienceConfigs> config;

    static void Describe(engine::TypeBuilder<ManagerScience>& t) { t.Field("config", &ManagerScience::config); }

    // The profile's entry of that science; a science never looked up gets an entry at level 1,
    // appended to the profile. The reference lives until scienceData next grows.
    ScienceData& GetScienceData(EScienceID scienceID);
    // The first row of the table with that id, or nullptr.
    const ScienceConfig* GetScienceConfig(EScienceID scienceID) const;
    // The value at the current level; logs "Stats {0}: {1}". A science without a row has no
    // value: KeyNotFoundError naming it.
    float GetStats(EScienceID scienceID);
    // The price of the next level; KeyNotFoundError without a row.
    ItemBalance GetCost(EScienceID scienceID);
    // Pays GetCost through the profile; false, with nothing changed, when it cannot be paid.
    // Otherwise one level up (and the bullet limit follows for Bullet); true.
    bool Upgrade(EScienceID scienceID);
    // The menu's science badge: false below 20 BlueGem; otherwise whether any row's next price
    // amount is at most the BlueGem balance, whatever that price's currency.
    bool Upgradeable();
    // A level's reward raised by its science: gold by the Gold science's percentage, gems
    // (BlueGem, RedGem) by the Gem science's, as whole percent the science popup shows
    // (value x 100, truncated), rounding the bonus down. Other items, amounts below 1 and a
    // science without a row stay as they are.
    int32_t RewardWithScienceBonus(Items item, int32_t amount);
    // A fraction as the whole percent shown to the player (0.05 -> 5), truncated.
    static int32_t PercentOf(float value) { return static_cast<int32_t>(value * 100.f); }
    // bulletMaxCountDefault := the Bullet value truncated; bulletMaxCount rises to it when
    // below. KeyNotFoundError without a Bullet row.
    void UpdateBulletMaxCount();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ManagerUserData& Profile();
    const ScienceConfig& RowOf(EScienceID scienceID) const;

    ManagerUserData* _managerUserData = nullptr;
};
