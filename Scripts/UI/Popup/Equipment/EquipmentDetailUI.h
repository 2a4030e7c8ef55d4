#pragma once
// The view of one piece: its cell (a picture, not pressable) and one row per property in order,
// the main one first; with no piece, the empty placeholder.
#include <optional>
#include <vector>

#include "UI/CommonElements/RowList.h"
#include "UI/Popup/BagElements/BagItem.h"
#include "UI/Popup/Equipment/PropertyDetailUI.h"

class EquipmentDetailUI : public engine::Component {
public:
    engine::Ref<BagItem> cell;
    engine::Ref<engine::GameObject> placeholder;
    engine::Ref<engine::GameObject> rowContainer;
    engine::TemplateRef rowTemplate;

    static void Describe(engine::TypeBuilder<EquipmentDetailUI>& t);

    void Initialize(const EquipmentDetail* detail);
    const std::optional<EquipmentDetail>& shown() const { return _shown; }
    std::vector<PropertyDetailUI*> ShownRows() const { return _rows.Shown(); }

private:
    std::optional<EquipmentDetail> _shown;
    RowList<PropertyDetailUI> _rows;
};
