#pragma once
#include <string>
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/PrefabConfigs.h"
#include "Configs/ResourceConfigs.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

// Authored configuration that UI code reaches through the registry. It registers itself when
// enabled, unless a ManagerResources is registered already, and leaves when destroyed.
//
// The tables default to the shipped ones; a template may name others:
//   { "type": "ManagerResources", "fields": { "prefabConfigs": "PrefabConfigs" } }
class ManagerResources : public engine::Component {
public:
    // The object template table (tanks, items, maps, popups).
    ConfigRef<PrefabConfigs> prefabConfigs;
    // The UI pictures.
    ConfigRef<ResourceConfigs> resourceConfigs;
    // Popup templates bound on the component itself; searched before the template table's.
    std::vector<engine::TemplateRef> popups;

    static void Describe(engine::TypeBuilder<ManagerResources>& t) {
        t.Field("prefabConfigs", &ManagerResources::prefabConfigs);
        t.Field("resourceConfigs", &ManagerResources::resourceConfigs);
        t.Field("popups", &ManagerResources::popups);
    }

    // The first popup template whose object is named `popupName`: the component's own list
    // first, then the template table's `popups`; nullptr when none.
    const engine::Template* GetPopup(const std::string& popupName) const;

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
