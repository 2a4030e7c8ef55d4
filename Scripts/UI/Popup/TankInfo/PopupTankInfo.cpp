#include "UI/Popup/TankInfo/PopupTankInfo.h"

#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/BagElements/BagItem.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"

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
        case EEquipmentProperty::DamageIncrease: value = equipment->GetDamage(); break;
        case EEquipmentProperty::HPIncrease: value = equipment->GetHp(); break;
        case EEquipmentProperty::Unknown:
            engine::Log::Error("Unknow la unknow!!!");
            value = kUnknownValue;
            break;
        default: value = equipment->GetStats(property); break;
    }
    std::string text = ServiceUtils::ValueToString(value);
    if (ManagerEquipment::IsMaxPercent(property, value)) text += " (MAX)";
    return text;
}

void PopupTankInfo::Refresh() {
    for (auto& ref : _rows)
        if (TankInfoRow* row = ref.Get()) row->gameObject()->SetActive(false);
    if (!ServiceLocator::ServiceAvailable<ManagerEquipment>()) return;
    auto* equipment = ServiceLocator::GetService<ManagerEquipment>();
    const std::vector<EEquipmentProperty> properties = equipment->config->availableProperties;
    for (size_t i = 0; i < properties.size(); ++i) {
        TankInfoRow* row = i < _rows.size() ? _rows[i].Get() : nullptr;
        if (!row) {
            engine::GameObject* parent = rowContainer.Get();
            engine::GameObject* object =
                rowTemplate && parent ? engine::Engine::Get().templates().Instantiate(*rowTemplate.target, parent) : nullptr;
            row = object ? object->GetComponent<TankInfoRow>() : nullptr;
            if (!row) {
                engine::Log::Error("PopupTankInfo: the row template {0} cannot be made", rowTemplate.name);
                return;
            }
            _rows.emplace_back(row);
        }
        row->gameObject()->SetActive(true);
        const EEquipmentProperty property = properties[i];
        if (engine::UiImage* image = row->icon.Get())
            image->SetSprite(BagItem::SpriteName(resourceConfigs->GetSprite(property, false)));
        smallpopups::SetLocalizedText(row->textValue.Get(), ValueText(property));
        smallpopups::SetLocalizedText(row->textDescription.Get(), equipment->GetDescription(property));
    }
}

std::vector<TankInfoRow*> PopupTankInfo::ShownRows() const {
    std::vector<TankInfoRow*> out;
    for (const auto& ref : _rows)
        if (TankInfoRow* row = ref.Get(); row && row->gameObject()->activeSelf()) out.push_back(row);
    return out;
}
