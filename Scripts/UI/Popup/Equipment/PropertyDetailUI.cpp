/*
 * Fills one property row: the icon comes from the resource config, the number from the property's
 * own stats.
 */
#include "UI/Popup/Equipment/PropertyDetailUI.h"

#include "Manager/ServiceUtils.h"
#include "UI/Popup/BagElements/BagItem.h"

void PropertyDetailUI::Describe(engine::TypeBuilder<PropertyDetailUI>& t) {
    t.Field("resourceConfigs", &PropertyDetailUI::resourceConfigs)
        .Field("icon", &PropertyDetailUI::icon)
        .Field("textValue", &PropertyDetailUI::textValue)
        .Field("green", &PropertyDetailUI::green)
        .Field("orange", &PropertyDetailUI::orange);
}

void PropertyDetailUI::Initialize(const EquipmentProperty& property, bool main) {
    _property = property;
    if (engine::UiImage* image = icon.Get())
        image->SetSprite(BagItem::SpriteName(resourceConfigs->GetSprite(property.property, false)));
    if (engine::UiText* text = textValue.Get()) {
        text->SetText("+" + ServiceUtils::ValueToString(property.GetStats()));
        // Set on every call, so a row that showed a main property before does not keep its orange
        // when it is used for another one.
        text->color = main ? orange : green;
    }
}
