/*
 * Describes one shop offer whose goods, views and button are bound from a template.
 */
#pragma once
// Gold or gems for watching an advert.
#include "SubModule/DefineClasses.h"
#include "UI/Popup/PopupShop/ShopFieldTraits.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class ShopItemDetail : public engine::Component {
public:
    // Start reads it once for the text and icon, while a purchase reads it afresh, so a later
    // change would be granted but not shown.
    ItemBalance commodity{Items::Gold, 0};
    engine::Ref<engine::UiText> balanceText;
    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::UiButton> buttonBuy;

    static void Describe(engine::TypeBuilder<ShopItemDetail>& t) {
        t.Field("commodity", &ShopItemDetail::commodity)
            .Field("balanceText", &ShopItemDetail::balanceText)
            .Field("image", &ShopItemDetail::image)
            .Field("buttonBuy", &ShopItemDetail::buttonBuy);
    }

    void OnBuy();
    // Run by the advert's reward callback; it goes straight to the purchase.
    void OnRewardEarned();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    smallpopups::ButtonWiring _buttons;
};
