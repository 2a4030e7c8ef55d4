/*
 * Fits, finds, sorts and describes the equipment in the profile's bag. All access goes through Bag
 * and Profile, which fetch the profile service on first use and keep it. Whether a piece is fitted
 * is stored in its holeIndex alone, with defaultHoldIndex for a piece in no hole. The two lookups
 * return pointers into the bag, which adding or removing a piece can invalidate, while GetBag and
 * GetEquipment return copies whose changes do not reach the profile. ChangeEquipment therefore
 * takes its arguments as ids to look up again.
 */
#include "Manager/Equipment/ManagerEquipment.h"

#include <algorithm>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/Language/ManagerLanguage.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"

void ManagerEquipment::Awake() {
    // The first instance stays registered; a later one does not replace it.
    if (!ServiceLocator::ServiceAvailable<ManagerEquipment>()) ServiceLocator::AddService<ManagerEquipment>(this);
}

// Called for its effect: the service is fetched now, so a missing profile shows at the start and
// not at the first use of the bag.
void ManagerEquipment::Start() { Profile(); }

void ManagerEquipment::OnDestroy() { ServiceLocator::RemoveService<ManagerEquipment>(this); }

ManagerUserData& ManagerEquipment::Profile() {
    if (!_managerUserData) _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    if (!_managerUserData) throw engine::NullReferenceError("ManagerEquipment: the profile service is empty");
    return *_managerUserData;
}

std::vector<EquipmentDetail>& ManagerEquipment::Bag() { return Profile().data.bag; }

void ManagerEquipment::RequestSave() { Profile().RequestSave(); }

bool ManagerEquipment::IsHoleUnlocked(int32_t holeIndex) {
    // The check protects the direct indexing below, which also needs HoleCount to be no larger
    // than the table. A hole with level 10 opens when levelTotal reaches 10.
    if (holeIndex < 0 || holeIndex >= HoleCount()) return false;
    return Profile().levelTotal() >= config->holeLevelUnlocked[static_cast<size_t>(holeIndex)];
}

int32_t ManagerEquipment::HoleUnlockLevel(int32_t holeIndex) const {
    // 0 for an index outside the table, which looks the same as a hole open from the beginning.
    if (holeIndex < 0 || holeIndex >= HoleCount()) return 0;
    return config->holeLevelUnlocked[static_cast<size_t>(holeIndex)];
}

// Null for an empty hole. Asking for defaultHoldIndex would give the first piece that is not
// fitted.
EquipmentDetail* ManagerEquipment::GetEquipmentByHoleIndex(int32_t holeIndex) {
    for (auto& piece : Bag())
        if (piece.holeIndex == holeIndex) return &piece;
    return nullptr;
}

EquipmentDetail* ManagerEquipment::GetEquipmentById(int32_t equipmentId) {
    for (auto& piece : Bag())
        if (piece.id == equipmentId) return &piece;
    return nullptr;
}

// Either pointer may be null: without change the current piece is only taken off, without current
// the new one is only fitted. The index is stored as given, so whether the hole is unlocked must
// be asked beforehand.
void ManagerEquipment::ChangeEquipment(int32_t holeIndex, const EquipmentDetail* current,
                                       const EquipmentDetail* change) {
    if (current)
        if (EquipmentDetail* piece = GetEquipmentById(current->id)) piece->holeIndex = defaultHoldIndex;
    if (change) {
        // Clears the hole of any other piece, even one the caller did not name as current, so that
        // two pieces never share it. The new piece has a single holeIndex, so fitting it also
        // frees the hole it was in.
        for (auto& piece : Bag())
            if (piece.holeIndex == holeIndex && piece.id != change->id) piece.holeIndex = defaultHoldIndex;
        if (EquipmentDetail* piece = GetEquipmentById(change->id)) piece->holeIndex = holeIndex;
    }
    RequestSave();
}

namespace {
// Lets the sort below compare pieces without properties, where front() would be undefined.
EEquipmentProperty MainKind(const EquipmentDetail& piece) {
    return piece.properties.empty() ? EEquipmentProperty::Unknown : piece.properties.front().property;
}
}  // namespace

std::vector<EquipmentDetail> ManagerEquipment::GetBag(bool includeEquipmentEquipped) {
    std::vector<EquipmentDetail> list = includeEquipmentEquipped ? Bag() : GetEquipment(false);
    if (list.size() < 2) return list;
    // Hole first, then quality, level and main kind, each from high to low: among unfitted pieces,
    // quality 3 at level 2 comes before quality 2 at level 9. Full ties keep their order in the
    // bag, so the list does not jump between calls.
    std::stable_sort(list.begin(), list.end(), [](const EquipmentDetail& a, const EquipmentDetail& b) {
        if (a.holeIndex != b.holeIndex) return a.holeIndex > b.holeIndex;
        if (a.GetQuality() != b.GetQuality()) return a.GetQuality() > b.GetQuality();
        if (a.level() != b.level()) return a.level() > b.level();
        return ToInt(MainKind(a)) > ToInt(MainKind(b));
    });
    return list;
}

std::vector<EquipmentDetail> ManagerEquipment::GetEquipment(bool equipped) {
    std::vector<EquipmentDetail> list;
    for (const auto& piece : Bag())
        if ((piece.holeIndex != defaultHoldIndex) == equipped) list.push_back(piece);
    return list;
}

// Kinds not listed, Unknown among them, give an empty key, which GetDescription answers with an
// empty text without asking the language service.
std::string ManagerEquipment::DescriptionKey(EEquipmentProperty property) {
    switch (property) {
        case EEquipmentProperty::DamageIncrease:
            return "equip_damage";
        case EEquipmentProperty::DamageIncreaseByPercent:
            return "equip_damagebypercent";
        case EEquipmentProperty::DamageCriticalByPercent:
            return "equip_criitical";
        case EEquipmentProperty::HPIncrease:
            return "equip_hp";
        case EEquipmentProperty::HPIncreaseByPercent:
            return "equip_hpbypercent";
        case EEquipmentProperty::GenerateShieldWhenHitByPercent:
            return "equip_shieldwhenhit";
        case EEquipmentProperty::AvoidDamageByPercent:
            return "equip_avoid";
        case EEquipmentProperty::ReducedDamageByPercent:
            return "equip_reduce";
        default:
            return {};
    }
}

std::string ManagerEquipment::GetDescription(EEquipmentProperty property) {
    const std::string key = DescriptionKey(property);
    if (key.empty()) return {};
    // Without a language service the key itself is shown.
    if (ManagerLanguage* language = ServiceLocator::TryGetService<ManagerLanguage>()) return language->Get(key);
    return key;
}
