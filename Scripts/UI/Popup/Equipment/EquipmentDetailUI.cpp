#include "UI/Popup/Equipment/EquipmentDetailUI.h"

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"

void EquipmentDetailUI::Describe(engine::TypeBuilder<EquipmentDetailUI>& t) {
    t.Field("cell", &EquipmentDetailUI::cell)
        .Field("placeholder", &EquipmentDetailUI::placeholder)
        .Field("rowContainer", &EquipmentDetailUI::rowContainer)
        .Field("rowTemplate", &EquipmentDetailUI::rowTemplate);
}

void EquipmentDetailUI::Initialize(const EquipmentDetail* detail) {
    for (auto& ref : _rows)
        if (PropertyDetailUI* row = ref.Get()) row->gameObject()->SetActive(false);
    _shown.reset();
    if (engine::GameObject* p = placeholder.Get()) p->SetActive(detail == nullptr);
    if (BagItem* c = cell.Get()) c->gameObject()->SetActive(detail != nullptr);
    if (!detail) return;
    _shown = *detail;
    if (BagItem* c = cell.Get()) c->Initialize(*detail, {});
    for (size_t i = 0; i < detail->properties.size(); ++i) {
        PropertyDetailUI* row = i < _rows.size() ? _rows[i].Get() : nullptr;
        if (!row) {
            engine::GameObject* parent = rowContainer.Get();
            engine::GameObject* object =
                rowTemplate && parent ? engine::Engine::Get().templates().Instantiate(*rowTemplate.target, parent) : nullptr;
            row = object ? object->GetComponent<PropertyDetailUI>() : nullptr;
            if (!row) {
                engine::Log::Error("EquipmentDetailUI: the row template {0} cannot be made", rowTemplate.name);
                return;
            }
            if (i < _rows.size()) _rows[i] = engine::Ref<PropertyDetailUI>(row);
            else _rows.emplace_back(row);
        }
        row->gameObject()->SetActive(true);
        row->Initialize(detail->properties[i], i == 0);
    }
}

std::vector<PropertyDetailUI*> EquipmentDetailUI::ShownRows() const {
    std::vector<PropertyDetailUI*> out;
    for (const auto& ref : _rows)
        if (PropertyDetailUI* row = ref.Get(); row && row->gameObject()->activeSelf()) out.push_back(row);
    return out;
}
