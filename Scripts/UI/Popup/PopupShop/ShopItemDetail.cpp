/*
 * Gives the goods set in the template for one rewarded advert. Start shows them and wires the
 * button, OnBuy asks for the advert, and OnRewardEarned buys the goods for one Ad, then shows the
 * claim.
 */
#include "UI/Popup/PopupShop/ShopItemDetail.h"

#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "Manager/Shop/ManagerShop.h"
#include "engine/Core/Log.h"

void ShopItemDetail::Start() {
    if (engine::UiText* text = balanceText.Get()) text->SetText(ServiceUtils::ToString(commodity.balance, false));
    if (engine::UiImage* icon = image.Get()) icon->sprite = smallpopups::ItemIcon(commodity.item, commodity.balance);
    _buttons.Wire(buttonBuy, [this] { OnBuy(); });
}

void ShopItemDetail::OnDestroy() { _buttons.UnwireAll(); }

void ShopItemDetail::OnBuy() {
    engine::Log::Info("Buy by ad and get item: {0} : {1}", commodity.item, commodity.balance);
    // The panel may be destroyed before the advert ends, so the callback checks a Ref.
    engine::Ref<ShopItemDetail> self(this);
    ServiceLocator::GetService<ManagerAdMulti>()->ShowRewardedAd(
        [self] {
            if (ShopItemDetail* offer = self.Get()) offer->OnRewardEarned();
        },
        UiName::PopupShop, ToName(commodity.item), true);
}

void ShopItemDetail::OnRewardEarned() {
    // The purchase callback captures this copy alone, so it needs nothing from the panel.
    const ItemBalance goods = commodity;
    ServiceLocator::GetService<ManagerShop>()->Buy({Items::Ad, 1}, {goods}, [goods] {
        smallpopups::ShowClaim({goods});
        smallpopups::DispatchUpdateCurrency();
    });
}
