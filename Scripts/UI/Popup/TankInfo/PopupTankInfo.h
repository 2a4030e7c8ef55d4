#pragma once
// The tank information list: for every property a piece can have (in the table's order), its
// icon, the tank's summed value ("(MAX)" at the cap) and what it does. Damage and hit points
// show the tank's totals.
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "UI/CommonElements/RowList.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/Popup/TankInfo/TankInfoRow.h"
#include "UI/PopupBase.h"

class PopupTankInfo : public PopupBase<PopupTankInfo> {
public:
    ConfigRef<ResourceConfigs> resourceConfigs;
    engine::Ref<engine::GameObject> rowContainer;
    engine::TemplateRef rowTemplate;
    engine::Ref<engine::UiButton> buttonClose;

    static void Describe(engine::TypeBuilder<PopupTankInfo>& t);

    void Refresh();
    // The value text of one property ("1,250", "12%", "75% (MAX)").
    static std::string ValueText(EEquipmentProperty property);
    std::vector<TankInfoRow*> ShownRows() const { return _rows.Shown(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    RowList<TankInfoRow> _rows;
    smallpopups::ButtonWiring _buttons;
};
