// The sums over the fitted pieces, and what the tank centre and the information list show.
#include "Manager/Equipment/ManagerEquipment.h"

#include <algorithm>

namespace {
// The kinds whose total is capped at _maxPercent; GetStats and IsMaxPercent must agree on them, so
// both ask here.
bool IsDefensivePercent(EEquipmentProperty property) {
    return property == EEquipmentProperty::GenerateShieldWhenHitByPercent ||
           property == EEquipmentProperty::AvoidDamageByPercent ||
           property == EEquipmentProperty::ReducedDamageByPercent;
}
}  // namespace

float ManagerEquipment::GetStats(EEquipmentProperty property) {
    float sum = 0.f;
    for (const auto& piece : Bag()) {
        // A piece in no hole adds nothing.
        if (piece.holeIndex == defaultHoldIndex) continue;
        for (const auto& p : piece.properties)
            if (p.property == property) sum += p.GetStats();
    }
    // The cap applies to the total, not to single pieces: with a cap of 0.6, two pieces of 0.4
    // give 0.6.
    return IsDefensivePercent(property) ? std::min(sum, _maxPercent) : sum;
}

bool ManagerEquipment::IsMaxPercent(EEquipmentProperty property, float value) {
    // Equality counts, because a capped total from GetStats is exactly _maxPercent.
    return IsDefensivePercent(property) && value >= _maxPercent;
}

float ManagerEquipment::GetDamage() {
    // Flat bonuses are added before the percentage applies: 50 flat and 0.5 give 150 * 1.5 = 225.
    return (GetStats(EEquipmentProperty::DamageIncrease) + 100.f) *
           (GetStats(EEquipmentProperty::DamageIncreaseByPercent) + 1.f);
}

float ManagerEquipment::GetHp() {
    return (GetStats(EEquipmentProperty::HPIncrease) + 200.f) *
           (GetStats(EEquipmentProperty::HPIncreaseByPercent) + 1.f);
}

float ManagerEquipment::GetTotalScore() {
    const float h = GetHp();
    // Each part is capped before the sum, not the sum itself. Without equipment the score is 100 +
    // 200 = 300; a defence of 0.5 adds 200 * 0.5 * 2 = 200.
    const float defence = GetStats(EEquipmentProperty::AvoidDamageByPercent) +
                          GetStats(EEquipmentProperty::GenerateShieldWhenHitByPercent) +
                          GetStats(EEquipmentProperty::ReducedDamageByPercent);
    return GetDamage() * (GetStats(EEquipmentProperty::DamageCriticalByPercent) + 1.f) + h + h * defence * 2.f;
}
