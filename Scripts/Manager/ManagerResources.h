#pragma once
#include <string>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

// Authored configuration that UI code reaches through the registry. It registers itself when
// enabled, unless a ManagerResources is registered already, and leaves when destroyed.
class ManagerResources : public engine::Component {
public:
    // The popup templates; a popup is created from the one named after its class.
    std::vector<engine::TemplateRef> popups;

    static void Describe(engine::TypeBuilder<ManagerResources>& t) { t.Field("popups", &ManagerResources::popups); }

    // The first popup template whose object is named `popupName`, or nullptr.
    const engine::Template* GetPopup(const std::string& popupName) const;

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
