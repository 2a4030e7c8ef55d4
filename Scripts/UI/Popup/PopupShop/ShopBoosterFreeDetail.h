#pragma once
// One booster for watching an advert. Each free panel offers a booster no other panel offers
// at the moment (as far as five random draws can manage); the HUD's booster button puts the
// booster the player asked for here with SetBooster.
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "SubModule/DefineClasses.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class ManagerEvents;

class ShopBoosterFreeDetail : public engine::Component {
public:
    // The boosters offered by all free panels are kept by the game session.

    ConfigRef<ResourceConfigs> resourceConfigs;
    engine::Ref<engine::UiText> textBalance;
    engine::Ref<engine::UiImage> imageBooster;
    engine::Ref<engine::UiButton> buttonBuy;

    static void Describe(engine::TypeBuilder<ShopBoosterFreeDetail>& t) {
        t.Field("resourceConfigs", &ShopBoosterFreeDetail::resourceConfigs)
            .Field("textBalance", &ShopBoosterFreeDetail::textBalance)
            .Field("imageBooster", &ShopBoosterFreeDetail::imageBooster)
            .Field("buttonBuy", &ShopBoosterFreeDetail::buttonBuy);
    }

    void SetBooster(Items booster);
    void OnBuy();
    // The rewarded advert was watched: pays one advert allowance and grants the offer.
    void OnRewardEarned();
    const ItemBalance& commodity() const { return _commodity; }

    // Draws a booster: up to five tries for one not in the session's shop offers, which is then added; if all
    // five are offered already, the fifth draw, not added.
    static Items PickRandomBooster();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();

    ItemBalance _commodity{Items::Gold, 0};
    smallpopups::ButtonWiring _buttons;
};
