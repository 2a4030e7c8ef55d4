#pragma once
// The equipment popup of one hole: above, the piece fitted there now (or the empty place);
// below, the piece chosen from the bag to replace it. The fit button puts the chosen piece in
// the hole (the one there goes back to the bag); with nothing chosen it empties the hole.
#include <optional>

#include "Manager/Language/MultiLanguage.h"
#include "UI/Popup/BagElements/Bag.h"
#include "UI/Popup/Equipment/EquipmentDetailUI.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"

class PopupEquipment : public PopupBase<PopupEquipment> {
public:
    engine::Ref<EquipmentDetailUI> currentView;
    engine::Ref<EquipmentDetailUI> selectedView;
    engine::Ref<Bag> bag;
    engine::Ref<MultiLanguage> fitLabel;
    engine::Ref<engine::UiButton> buttonFit, buttonInfo, buttonClose;

    static void Describe(engine::TypeBuilder<PopupEquipment>& t);

    // Opens the popup for `holeIndex` with the tank centre's hole refresh as its hide callback.
    static void OpenForHole(int32_t holeIndex, std::function<void()> hideCallback);
    void ChangeHole(int32_t holeIndex);
    void SelectEquipment(const EquipmentDetail& detail, BagItem& cell);
    void OnButtonFitPressed();
    void OnButtonInfoPressed();
    void OnButtonClosePressed() override;

    int32_t holeChanging() const { return _holeChanging; }
    const std::optional<EquipmentDetail>& currentEquipment() const { return _currentEquipment; }
    const std::optional<EquipmentDetail>& selectedEquipment() const { return _selectedEquipment; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ResetState();
    void UpdateFitLabel();

    int32_t _holeChanging = -1;
    std::optional<EquipmentDetail> _currentEquipment;
    std::optional<EquipmentDetail> _selectedEquipment;
    engine::Ref<BagItem> _prevSelect;
    smallpopups::ButtonWiring _buttons;
};
