#pragma once
// The icon of an item as every counter and result row draws it: the picture the resource table
// gives for the amount shown (a bigger pile for a bigger amount), and for equipment pieces and
// spins a frame with a small property or spin picture on top. The main image keeps its height
// whatever the picture's proportions, so a row of icons stays level.
#include <cstdint>
#include <string>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"

class SmartIconCurrency : public engine::Component {
public:
    // Always the picture for one unit, whatever the amount (booster buttons, price tags).
    bool simple = false;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::UiImage> subIcon;
    ConfigRef<ResourceConfigs> resourceConfigs;

    static void Describe(engine::TypeBuilder<SmartIconCurrency>& t) {
        t.Field("simple", &SmartIconCurrency::simple)
            .Field("icon", &SmartIconCurrency::icon)
            .Field("subIcon", &SmartIconCurrency::subIcon)
            .Field("resourceConfigs", &SmartIconCurrency::resourceConfigs);
    }

    void Initialize(const ItemBalance& itemBalance);
    // An equipment piece of `quality` properties with its property's picture on top (the lucky
    // wheel's cells).
    void Initialize(EEquipmentProperty property, int32_t quality);

    // The sprite names Initialize chooses, for screens that draw elsewhere and for tests:
    // the main picture and the small one on top (empty: none).
    struct Pictures {
        std::string main;
        std::string sub;
    };
    static Pictures Choose(const ResourceConfigs& configs, const ItemBalance& itemBalance, bool simple);
    static Pictures Choose(const ResourceConfigs& configs, EEquipmentProperty property, int32_t quality);

    const Pictures& shown() const { return _shown; }

private:
    void Apply(const Pictures& pictures);
    Pictures _shown;
};
