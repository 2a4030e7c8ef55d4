#pragma once
// What a spin of a lucky wheel costs and pays. The equipment wheel has two modes: one
// SpinEquipment wins a new piece of equipment (through ManagerEquipment), one
// SpinPieceOfEquipment wins a handful of pieces of one kind. The second wheel costs one
// SpinEquipment and pays the item of a segment drawn by its weights. Every spin spends exactly
// one spin, credits what it won before returning, and asks for a save at once; what it returns
// is what was credited, so the wheel popups show exactly that.
//
// A component that registers itself when created unless a ManagerLuckyWheel2 is registered
// already; it belongs on the persistent "Service" object. Main thread only. Raises no events
// except the equipment wheel's UpdateCurrency, which its spin raises at once (the second wheel's
// popup raises it when the wheel stops).
#include <cstdint>
#include <optional>
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/LuckyWheel2Configs.h"
#include "Configs/LuckyWheelConfigs.h"
#include "SubModule/DefineClasses.h"
#include "SubModule/ProfileRecords.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerUserData;

// What one spin won.
struct WheelSpin {
    // The segment the wheel stops on, counted from the first segment.
    int32_t segment = 0;
    // The items credited (the pieces of the pieces mode, the second wheel's prize).
    ItemBalance paid;
    // The piece put into the bag by the equipment mode.
    std::optional<EquipmentDetail> equipment;
};

class ManagerLuckyWheel2 : public engine::Component {
public:
    ConfigRef<LuckyWheel2Configs> configs;
    ConfigRef<LuckyWheelConfigs> wheelConfigs;

    static void Describe(engine::TypeBuilder<ManagerLuckyWheel2>& t) {
        t.Field("configs", &ManagerLuckyWheel2::configs).Field("wheelConfigs", &ManagerLuckyWheel2::wheelConfigs);
    }

    // Draws a segment and credits its prize; `index` receives the segment's position. The last
    // segment wins when the weights fall short of the draw. Gold 0 (nothing credited, index -1,
    // "Lucky wheel sai.") for a table without segments.
    ItemBalance GetRandomGift(int32_t& index);

    // The second wheel: spends one SpinEquipment and pays GetRandomGift. Nothing (and nothing
    // spent) without a spin or without segments.
    std::optional<WheelSpin> SpinLuckyWheel2();
    // The equipment wheel in `mode`: spends one of the mode's spins, then wins a new piece
    // (RandomEquipment) or 2..10 pieces of one kind (RandomPiece, the row's bounds); raises
    // UpdateCurrency and reports the spin to analytics. Nothing (and nothing spent) without a
    // spin. ArgumentOutOfRangeError naming "mode" for a mode that is not one of the two.
    std::optional<WheelSpin> SpinEquipmentWheel(ESpinMode mode);
    // The equipment wheel's segments: one per property that can be rolled, in that order.
    std::vector<EEquipmentProperty> EquipmentSegments() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ManagerUserData& Profile();
    // The equipment half (ManagerLuckyWheel2.Equipment.cpp).
    std::optional<WheelSpin> WinEquipment(ESpinMode mode);

    ManagerUserData* _managerUserData = nullptr;
};
