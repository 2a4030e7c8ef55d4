// The equipment wheel's prizes come from the equipment service.
#include "Manager/LuckyWheel2/ManagerLuckyWheel2.h"

#include <algorithm>

#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Log.h"

// A property's position in this list is its segment number on the wheel. The list is empty without
// the service, which SpinEquipmentWheel checks before it takes the cost.
std::vector<EEquipmentProperty> ManagerLuckyWheel2::EquipmentSegments() const {
    if (!ServiceLocator::ServiceAvailable<ManagerEquipment>()) return {};
    return ServiceLocator::GetService<ManagerEquipment>()->config->availableProperties;
}

std::optional<WheelSpin> ManagerLuckyWheel2::WinEquipment(ESpinMode mode) {
    ManagerEquipment* equipment = ServiceLocator::GetService<ManagerEquipment>();
    const std::vector<EEquipmentProperty> segments = EquipmentSegments();
    const auto segmentOf = [&](EEquipmentProperty property) {
        for (size_t i = 0; i < segments.size(); ++i)
            if (segments[i] == property) return static_cast<int32_t>(i);
        // A property that is not on the wheel stops it at segment 0; the prize itself is
        // unaffected.
        return 0;
    };
    WheelSpin spin;
    if (mode == ESpinMode::RandomEquipment) {
        // This mode wins a whole piece and leaves `paid` untouched; the other modes fill `paid`
        // instead.
        EquipmentDetail piece = equipment->CollectARandomEquipment();
        spin.segment = segmentOf(piece.GetMainProperty().property);
        spin.equipment = piece;
        return spin;
    }
    const auto row = wheelConfigs->GetConfig(mode);
    // Unusable bounds fall back to 2 and 10, and max never ends up below min: a row of 12 to 5
    // becomes 12 to 12.
    const int32_t min = row && row->balanceMin > 0 ? row->balanceMin : 2;
    const int32_t max = row && row->balanceMax >= min ? row->balanceMax : std::max(min, 10);
    spin.paid = equipment->CollectRandomPieces(min, max);
    spin.segment = segmentOf(ServiceUtils::ItemToEquipmentProperty(spin.paid.item));
    return spin;
}
