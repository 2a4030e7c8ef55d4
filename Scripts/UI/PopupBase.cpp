#include "UI/PopupBase.h"

#include <fmt/format.h>

#include "Configs/ConfigRef.h"
#include "Configs/PrefabConfigs.h"
#include "Manager/ManagerResources.h"
#include "UI/Scene/CanvasPopup.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Scene/Template.h"

namespace popupdetail {

engine::GameObject* CanvasParent() { return ServiceLocator::GetService<CanvasPopup>()->gameObject(); }

engine::GameObject* InstantiatePopup(const std::string& className, engine::GameObject* parent) {
    const engine::Template* found = nullptr;
    if (ServiceLocator::ServiceAvailable<ManagerResources>()) {
        found = ServiceLocator::GetService<ManagerResources>()->GetPopup(className);
    } else {
        // Scenes that carry no resources service still find the shipped popups.
        ConfigRef<PrefabConfigs> shipped;
        found = shipped->GetPopup(className);
    }
    if (!found)
        throw engine::KeyNotFoundError(fmt::format("No popup template named {0} in the popup list.", className));
    return engine::Engine::Get().templates().Instantiate(*found, parent);
}

void BringToFront(engine::GameObject* object) {
    engine::GameObject* parent = object->parent();
    // Under an inactive parent the move out would wake the popup up for a moment: leave it.
    if (!parent || parent->children().back() == object || !parent->activeInHierarchy()) return;
    // Out and back in: the popup becomes the parent's last child. Both moves keep the local
    // placement, and the popup canvas is active, so no activation hook runs on the way.
    object->SetParent(nullptr, false);
    object->SetParent(parent, false);
}

void ResetLocalPosition(engine::GameObject* object) { object->SetLocalPosition({0.f, 0.f}); }

bool HasPopupTemplate(const std::string& className) {
    if (ServiceLocator::ServiceAvailable<ManagerResources>())
        return ServiceLocator::GetService<ManagerResources>()->GetPopup(className) != nullptr;
    ConfigRef<PrefabConfigs> shipped;
    return shipped->GetPopup(className) != nullptr;
}

bool OpenPopupByName(const std::string& className, const std::string& animTriggerName,
                     std::function<void()> hideCallback) {
    engine::GameObject* parent = CanvasParent();
    IPopup* popup = nullptr;
    // A popup is created once per scene and stays under the canvas, shown or not.
    for (engine::GameObject* child : parent->children())
        if (child->name() == className && !child->IsDestroyPending())
            if ((popup = child->GetComponent<IPopup>())) break;
    if (!popup) {
        if (!HasPopupTemplate(className)) {
            engine::Log::Error("No popup template named {0} in the popup list; nothing opened.", className);
            return false;
        }
        engine::GameObject* created = InstantiatePopup(className, parent);
        if (!created || !(popup = created->GetComponent<IPopup>())) {
            engine::Log::Error("The popup template {0} has no popup on its root; nothing opened.", className);
            return false;
        }
    }
    popup->OpenAsPopup(animTriggerName, std::move(hideCallback));
    return true;
}

}  // namespace popupdetail
