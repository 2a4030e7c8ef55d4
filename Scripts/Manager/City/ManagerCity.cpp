#include "Manager/City/ManagerCity.h"

#include <algorithm>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"

void ManagerCity::Awake() {
    if (!ServiceLocator::ServiceAvailable<ManagerCity>()) ServiceLocator::AddService<ManagerCity>(this);
}

void ManagerCity::Start() { Profile(); }

// The city scene comes and goes; only the registered instance leaves, so a copy that never
// registered cannot take a newer one's entry with it.
void ManagerCity::OnDestroy() { ServiceLocator::RemoveService<ManagerCity>(this); }

ManagerUserData& ManagerCity::Profile() {
    if (!_managerUserData) _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    if (!_managerUserData) throw engine::NullReferenceError("ManagerCity: the profile service is empty");
    return *_managerUserData;
}

bool ManagerCity::CityUnLocked(int32_t cityIndex) {
    const auto& unlocked = Profile().data.cityUnlocked;
    return std::find(unlocked.begin(), unlocked.end(), cityIndex) != unlocked.end();
}
