#include "UI/Popup/PopupShop/ShopBoosterDetail.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "Manager/Shop/ManagerShop.h"
#include "UI/Popup/PopupShop/Elements/UIBoosterDetail.h"

std::string ShopBoosterDetail::BalanceText() const {
    int64_t sum = 0;
    for (const auto& c : commodity) sum += c.balance;
    return "x" + std::to_string(sum);
}

void ShopBoosterDetail::Start() {
    _managerShop = ServiceLocator::GetService<ManagerShop>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    if (engine::UiText* text = balance.Get()) text->SetText(BalanceText());
    // The pack's content lines show what is in this pack; a line for a booster it does not
    // hold is hidden.
    for (UIBoosterDetail* line : gameObject()->GetComponentsInChildren<UIBoosterDetail>(true))
        line->gameObject()->SetActive(line->Initialize(commodity));
    UpdatePrice();
    _buttons.Wire(buttonBuy, [this] { OnBuy(); });
}

void ShopBoosterDetail::OnDestroy() { _buttons.UnwireAll(); }

void ShopBoosterDetailSoftCurrency::UpdatePrice() {
    if (engine::UiText* text = textPrice.Get()) text->SetText(ServiceUtils::ToString(price.balance, true));
    if (engine::UiImage* icon = imagePrice.Get()) icon->sprite = smallpopups::ItemIcon(price.item, 1);
}

void ShopBoosterDetailSoftCurrency::OnBuy() {
    if (!_managerShop) _managerShop = ServiceLocator::GetService<ManagerShop>();
    const std::vector<ItemBalance> goods = commodity;
    const Items currency = price.item;
    _managerShop->Buy(
        price, goods,
        [goods] {
            smallpopups::ShowClaim(goods);
            smallpopups::DispatchUpdateCurrency();
        },
        [currency] {
            // The list stays where the player left it: the notice says what is missing, and
            // the balances at the top of the shop show how much is there.
            smallpopups::PlayAudio(AudioClipId::ButtonFailed);
            smallpopups::ShowNotEnough(currency);
        });
}
