#pragma once
// The upgrade popup: first choose a piece; then it shows the piece as it is and as it will be
// one level up, and the price with a bar of how much of it the player holds. The upgrade button
// pays and raises the piece, or says what is missing.
#include <optional>
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "UI/Popup/BagElements/Bag.h"
#include "UI/Popup/Equipment/EquipmentDetailUI.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"

class PopupUpgrade : public PopupBase<PopupUpgrade> {
public:
    engine::Ref<Bag> bag;
    engine::Ref<EquipmentDetailUI> currentView;
    engine::Ref<EquipmentDetailUI> previewView;
    // Step 1 (choose a piece) and step 2 (the piece, its price and the button).
    engine::Ref<engine::GameObject> stepChoose;
    engine::Ref<engine::GameObject> stepUpgrade;
    engine::Ref<engine::UiImage> priceIcon;
    engine::Ref<engine::UiImage> priceBar;
    engine::Ref<engine::UiText> priceText;
    std::vector<engine::Ref<engine::GameObject>> effects;
    engine::Ref<engine::UiButton> buttonUpgrade, buttonInfo, buttonClose;

    static void Describe(engine::TypeBuilder<PopupUpgrade>& t);

    void OnItemPressed(const EquipmentDetail& detail, BagItem& cell);
    void OnButtonUpgradePressed();
    void OnButtonInfoPressed();

    const std::optional<EquipmentDetail>& cachedEquipmentDetail() const { return _cachedEquipmentDetail; }
    // The bar's fill for `balance` against `price` (at most full).
    static float BarFill(int32_t balance, int32_t price);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowStep1();
    void ShowSelection();

    std::optional<EquipmentDetail> _cachedEquipmentDetail;
    engine::Ref<BagItem> _prevItem;
    smallpopups::ButtonWiring _buttons;
};
