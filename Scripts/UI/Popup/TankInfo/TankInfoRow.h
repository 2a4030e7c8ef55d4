#pragma once
// One line of the tank information list: a property's icon, its summed value and what it does.
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class TankInfoRow : public engine::Component {
public:
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::UiText> textValue;
    engine::Ref<engine::UiText> textDescription;

    static void Describe(engine::TypeBuilder<TankInfoRow>& t) {
        t.Field("icon", &TankInfoRow::icon)
            .Field("textValue", &TankInfoRow::textValue)
            .Field("textDescription", &TankInfoRow::textDescription);
    }
};
