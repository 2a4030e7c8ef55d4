/*
 * Fills the tank information list on every activation. Refresh hides the old rows, then walks the
 * configured properties in order and shows one row for each, with icon, value and description.
 * ValueText picks the source of the number and formats it: damage and hit points have getters of
 * their own, while other known properties go through GetStats.
 */
#include "UI/Popup/TankInfo/PopupTankInfo.h"

#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/BagElements/BagItem.h"
#include "engine/Core/Log.h"

namespace {
// What an Unknown entry of the table shows, so the fault is plain on screen.
constexpr float kUnknownValue = 100000000.f;
}  // namespace

void PopupTankInfo::Describe(engine::TypeBuilder<PopupTankInfo>& t) {
    DescribePopupBase(t);
    t.Field("resourceConfigs", &PopupTankInfo::resourceConfigs)
        .Field("rowContainer", &PopupTankInfo::rowContainer)
        .Field("rowTemplate", &PopupTankInfo::rowTemplate)
        .Field("buttonClose", &PopupTankInfo::buttonClose);
}

void PopupTankInfo::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

void PopupTankInfo::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupTankInfo::OnEnable() {
    PopupBase::OnEnable();
    Refresh();
}

std::string PopupTankInfo::ValueText(EEquipmentProperty property) {
    auto* equipment = ServiceLocator::GetService<ManagerEquipment>();
    float value = 0.f;
    switch (property) {
        case EEquipmentProperty::DamageIncrease:
            value = equipment->GetDamage();
            break;
        case EEquipmentProperty::HPIncrease:
            value = equipment->GetHp();
            break;
        case EEquipmentProperty::Unknown:
            engine::Log::Error("Unknow la unknow!!!");
            // The error is logged but not thrown, so the list still fills and the row shows this
            // number.
            value = kUnknownValue;
            break;
        default:
            value = equipment->GetStats(property);
            break;
    }
    std::string text = ServiceUtils::ValueToString(value);
    // The cap is tested on the number itself, so the suffix does not depend on how the text was
    // formatted.
    if (ManagerEquipment::IsMaxPercent(property, value)) text += " (MAX)";
    return text;
}

void PopupTankInfo::Refresh() {
    // Comes before the service check, so without the service the list is empty rather than stale.
    _rows.HideAll();
    ManagerEquipment* equipment = ServiceLocator::TryGetService<ManagerEquipment>();
    if (!equipment) return;
    const std::vector<EEquipmentProperty> properties = equipment->config->availableProperties;
    for (size_t i = 0; i < properties.size(); ++i) {
        TankInfoRow* row = _rows.Show(i, rowTemplate, rowContainer.Get(), "PopupTankInfo");
        // A row that cannot be made ends the fill; those before it stay visible.
        if (!row) return;
        const EEquipmentProperty property = properties[i];
        if (engine::UiImage* image = row->icon.Get())
            image->SetSprite(BagItem::SpriteName(resourceConfigs->GetSprite(property, false)));
        smallpopups::SetLocalizedText(row->textValue.Get(), ValueText(property));
        smallpopups::SetLocalizedText(row->textDescription.Get(), equipment->GetDescription(property));
    }
}
