#pragma once
// Booster packs of the shop. A pack shows "x" and the total number of boosters in it; the
// soft-currency pack sells it for gold or gems. Without enough of the currency the shop plays
// the failure sound and says so, and its list stays where it was.
#include <string>
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "SubModule/DefineClasses.h"
#include "UI/Popup/PopupShop/ShopFieldTraits.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class ManagerShop;
class ManagerUserData;

class ShopBoosterDetail : public engine::Component {
public:
    ConfigRef<ResourceConfigs> resourceConfigs;
    std::vector<ItemBalance> commodity;
    engine::Ref<engine::UiText> balance;
    engine::Ref<engine::UiButton> buttonBuy;

    virtual void OnBuy() = 0;
    virtual void UpdatePrice() = 0;

    // "x" and the sum of the pack's amounts.
    std::string BalanceText() const;

protected:
    template <typename C>
    static void DescribeShopBoosterDetail(engine::TypeBuilder<C>& t) {
        t.template Field<ConfigRef<ResourceConfigs>>("resourceConfigs", &C::resourceConfigs)
            .template Field<std::vector<ItemBalance>>("commodity", &C::commodity)
            .template Field<engine::Ref<engine::UiText>>("balance", &C::balance)
            .template Field<engine::Ref<engine::UiButton>>("buttonBuy", &C::buttonBuy);
    }

    void Start() override;
    void OnDestroy() override;

    ManagerShop* _managerShop = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    smallpopups::ButtonWiring _buttons;
};

class ShopBoosterDetailSoftCurrency : public ShopBoosterDetail {
public:
    ItemBalance price{Items::Gold, 0};
    engine::Ref<engine::UiText> textPrice;
    engine::Ref<engine::UiImage> imagePrice;

    static void Describe(engine::TypeBuilder<ShopBoosterDetailSoftCurrency>& t) {
        DescribeShopBoosterDetail(t);
        t.Field("price", &ShopBoosterDetailSoftCurrency::price)
            .Field("textPrice", &ShopBoosterDetailSoftCurrency::textPrice)
            .Field("imagePrice", &ShopBoosterDetailSoftCurrency::imagePrice);
    }

    void OnBuy() override;
    void UpdatePrice() override;
};
