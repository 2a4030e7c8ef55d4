#pragma once
// One property row of a piece view: the property's icon and its value at the piece's level,
// orange for the main property, green for the others.
#include "SubModule/ProfileRecords.h"
#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class PropertyDetailUI : public engine::Component {
public:
    ConfigRef<ResourceConfigs> resourceConfigs;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::UiText> textValue;
    engine::Color green{0.25f, 0.70f, 0.31f, 1.f};
    engine::Color orange{1.f, 0.62f, 0.2f, 1.f};

    static void Describe(engine::TypeBuilder<PropertyDetailUI>& t);

    void Initialize(const EquipmentProperty& property, bool main);
    const EquipmentProperty& property() const { return _property; }

private:
    EquipmentProperty _property;
};
