/*
 * Switches a piece view between its placeholder and a cell with property rows.
 */
#include "UI/Popup/Equipment/EquipmentDetailUI.h"

void EquipmentDetailUI::Describe(engine::TypeBuilder<EquipmentDetailUI>& t) {
    t.Field("cell", &EquipmentDetailUI::cell)
        .Field("placeholder", &EquipmentDetailUI::placeholder)
        .Field("rowContainer", &EquipmentDetailUI::rowContainer)
        .Field("rowTemplate", &EquipmentDetailUI::rowTemplate);
}

// `detail` must not point into shown(), which is emptied before the new piece is copied.
void EquipmentDetailUI::Initialize(const EquipmentDetail* detail) {
    // Hidden before refilling: going from four properties to two would otherwise leave two old
    // rows visible.
    _rows.HideAll();
    _shown.reset();
    if (engine::GameObject* p = placeholder.Get()) p->SetActive(detail == nullptr);
    if (BagItem* c = cell.Get()) c->gameObject()->SetActive(detail != nullptr);
    if (!detail) return;
    _shown = *detail;
    if (BagItem* c = cell.Get()) c->Initialize(*detail, {});
    for (size_t i = 0; i < detail->properties.size(); ++i)
        if (PropertyDetailUI* row = _rows.Show(i, rowTemplate, rowContainer.Get(), "EquipmentDetailUI"))
            row->Initialize(detail->properties[i], i == 0);
}
