#pragma once
// The bag: every piece, fitted or not; pressing pieces picks them for sale (a picked cell
// shrinks a little, the preview shows the piece picked last). Selling pays back each picked
// piece and shows the refund, merged per item, in the claim popup with its doubling offer.
#include <vector>

#include "UI/Popup/BagElements/Bag.h"
#include "UI/Popup/Equipment/EquipmentDetailUI.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"

class PopupBag : public PopupBase<PopupBag> {
public:
    engine::Ref<Bag> bag;
    engine::Ref<EquipmentDetailUI> preview;
    engine::Ref<engine::UiButton> buttonSell, buttonClose;

    static void Describe(engine::TypeBuilder<PopupBag>& t);

    void OnItemPressed(const EquipmentDetail& detail, BagItem& cell);
    void OnButtonSellPressed();
    // The ids of the pieces picked for sale, in the order picked.
    const std::vector<int32_t>& selectedItems() const { return _selectedItems; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ClearSelection();
    void UpdateSellButton();

    std::vector<int32_t> _selectedItems;
    smallpopups::ButtonWiring _buttons;
};
