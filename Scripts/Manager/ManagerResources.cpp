/*
 * Looks up popup templates by the name of their root object, and ties the component's place in the
 * service registry to its enable and destroy hooks.
 */
#include "Manager/ManagerResources.h"

#include "Manager/ServiceLocator.h"
#include "engine/Scene/Template.h"

const engine::Template* ManagerResources::GetPopup(const std::string& popupName) const {
    // Entries without a target are skipped.
    for (const auto& ref : popups)
        if (ref.target && ref.target->root().name == popupName) return ref.target;
    return prefabConfigs->GetPopup(popupName);
}

void ManagerResources::OnEnable() {
    if (!ServiceLocator::ServiceAvailable<ManagerResources>()) ServiceLocator::AddService<ManagerResources>(this);
}

void ManagerResources::OnDestroy() { ServiceLocator::RemoveService<ManagerResources>(this); }
