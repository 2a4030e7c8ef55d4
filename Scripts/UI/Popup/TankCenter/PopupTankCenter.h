#pragma once
// The tank centre: the tank with its equipment holes around it and its score (the summed
// equipment values as one number), and the ways to the tank information, the bag and the
// upgrade popup.
#include <vector>

#include "UI/Popup/SmallPopupSupport.h"
#include "UI/Popup/TankCenter/EquipmentHole.h"
#include "UI/PopupBase.h"

class PopupTankCenter : public PopupBase<PopupTankCenter> {
public:
    engine::Ref<engine::UiText> textScore;
    std::vector<engine::Ref<EquipmentHole>> holes;
    engine::Ref<engine::UiButton> buttonInfo, buttonBag, buttonUpgrade, buttonClose;

    static void Describe(engine::TypeBuilder<PopupTankCenter>& t);

    void Refresh();
    void OnButtonInfoPressed();
    void OnButtonBagPressed();
    void OnButtonUpgradePressed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    smallpopups::ButtonWiring _buttons;
};
