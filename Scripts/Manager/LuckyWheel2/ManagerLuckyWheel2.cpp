/*
 * Runs two prize wheels that share one pattern: check the configuration, take one spin item from
 * the profile, award the prize, request a save and return what the wheel should show. The first
 * wheel draws its segment from a table by a random number, while the second leaves the choice to
 * WinEquipment and looks up the segment afterwards. An empty result means that no spin took place.
 */
#include "Manager/LuckyWheel2/ManagerLuckyWheel2.h"

#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void ManagerLuckyWheel2::Awake() {
    if (!ServiceLocator::ServiceAvailable<ManagerLuckyWheel2>()) ServiceLocator::AddService<ManagerLuckyWheel2>(this);
}

void ManagerLuckyWheel2::OnDestroy() { ServiceLocator::RemoveService<ManagerLuckyWheel2>(this); }

ManagerUserData& ManagerLuckyWheel2::Profile() {
    if (!_managerUserData) _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    if (!_managerUserData) throw engine::NullReferenceError("ManagerLuckyWheel2: the profile service is empty");
    return *_managerUserData;
}

// Adds the prize to the profile itself, so a caller must not pay it again. `index` comes back
// negative when no segment matches the draw.
ItemBalance ManagerLuckyWheel2::GetRandomGift(int32_t& index) {
    const LuckyWheel2Configs& table = *configs;
    const float r = engine::Engine::Get().random().Range(0.f, LuckyWheel2Configs::kDrawMax);
    index = table.SegmentFor(r);
    if (index < 0) {
        engine::Log::Error("Lucky wheel sai.");
        return ItemBalance{Items::Gold, 0};
    }
    const ItemBalance prize = table.data[static_cast<size_t>(index)].GetItemBalance(engine::Engine::Get().random());
    Profile().SetBalance(prize.item, prize.balance);
    return prize;
}

std::optional<WheelSpin> ManagerLuckyWheel2::SpinLuckyWheel2() {
    // Checked before the payment, so an empty table costs the player nothing.
    if (configs->data.empty()) {
        engine::Log::Error("Lucky wheel sai.");
        return std::nullopt;
    }
    ManagerUserData& profile = Profile();
    // The payment doubles as the balance check: a refused withdrawal ends the spin before anything
    // is drawn.
    if (!profile.SetBalance(Items::SpinEquipment, -1)) return std::nullopt;
    WheelSpin spin;
    spin.paid = GetRandomGift(spin.segment);
    profile.RequestSave();
    return spin;
}

std::optional<WheelSpin> ManagerLuckyWheel2::SpinEquipmentWheel(ESpinMode mode) {
    const Items cost = LuckyWheelConfigs::CostItem(mode);
    ManagerUserData& profile = Profile();
    if (!profile.Enough(cost, 1)) return std::nullopt;
    // Has to come before the payment, since WinEquipment uses the equipment service without
    // testing for it.
    if (EquipmentSegments().empty()) {
        engine::Log::Error("Cau hinh lucky wheel sai.");
        return std::nullopt;
    }
    if (!profile.SetBalance(cost, -1)) return std::nullopt;
    std::optional<WheelSpin> spin = WinEquipment(mode);
    if (!spin) {
        // Nothing was won, so nothing is spent.
        profile.SetBalance(cost, 1);
        return std::nullopt;
    }
    // Requested after both the cost and the prize are booked, and before listeners hear of the new
    // balance.
    profile.RequestSave();
    if (ServiceLocator::ServiceAvailable<ManagerEvents>())
        if (ManagerEvents* events = ServiceLocator::GetService<ManagerEvents>())
            events->DispatcherListener(EventId::UpdateCurrency);
    if (ServiceLocator::ServiceAvailable<ManagerAnalytics>())
        if (ManagerAnalytics* analytics = ServiceLocator::GetService<ManagerAnalytics>()) analytics->LogEvent(mode);
    return spin;
}
