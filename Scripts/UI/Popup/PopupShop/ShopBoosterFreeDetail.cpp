/*
 * Offers a random booster for a rewarded advert and draws a new one after each completed grant.
 * Awake draws the offer, Refresh shows it, a press starts the advert, and its reward goes through
 * the shop's purchase to the claim popup. The panels share the session's shopFreeBoosters list,
 * which remembers drawn offers so that later draws avoid them.
 */
#include "UI/Popup/PopupShop/ShopBoosterFreeDetail.h"

#include <algorithm>

#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/ServiceLocator.h"
#include "Manager/Shop/ManagerShop.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Engine.h"
#include "Manager/SessionState.h"

Items ShopBoosterFreeDetail::PickRandomBooster() {
    auto& random = engine::Engine::Get().random();
    Items drawn = Items::ItemShieldTank;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The draw works on the enum's numbers, so a value inserted between ItemShieldTank and
        // ItemLife becomes a possible free offer.
        drawn = static_cast<Items>(
            random.Range(static_cast<int>(Items::ItemShieldTank), static_cast<int>(Items::ItemLife) + 1));
        if (std::find(SessionState::Current().shopFreeBoosters.begin(), SessionState::Current().shopFreeBoosters.end(),
                      drawn) == SessionState::Current().shopFreeBoosters.end()) {
            SessionState::Current().shopFreeBoosters.push_back(drawn);
            return drawn;
        }
    }
    return drawn;
}

void ShopBoosterFreeDetail::Awake() {
    _commodity = {PickRandomBooster(), 1};
    Refresh();
    _buttons.Wire(buttonBuy, [this] { OnBuy(); });
}

void ShopBoosterFreeDetail::OnDestroy() { _buttons.UnwireAll(); }

void ShopBoosterFreeDetail::SetBooster(Items booster) {
    _commodity = {booster, 1};
    Refresh();
}

void ShopBoosterFreeDetail::Refresh() {
    if (engine::UiImage* image = imageBooster.Get()) image->sprite = smallpopups::ItemIcon(_commodity.item, 1);
    if (engine::UiText* text = textBalance.Get()) text->SetText("x" + std::to_string(_commodity.balance));
}

void ShopBoosterFreeDetail::OnBuy() {
    engine::Log::Info("Buy by ad and get item: {0} : {1}", _commodity.item, _commodity.balance);
    // The panel may be gone when the advert ends; the callback then gets null from the Ref and
    // does nothing.
    engine::Ref<ShopBoosterFreeDetail> self(this);
    ServiceLocator::GetService<ManagerAdMulti>()->ShowRewardedAd(
        [self] {
            if (ShopBoosterFreeDetail* panel = self.Get()) panel->OnRewardEarned();
        },
        UiName::PopupShop, ToName(_commodity.item), true);
}

void ShopBoosterFreeDetail::OnRewardEarned() {
    // A copy, because the callback replaces _commodity but must still name the booster that was
    // granted.
    const ItemBalance offer = _commodity;
    ServiceLocator::GetService<ManagerShop>()->Buy({Items::Ad, 1}, {offer}, [this, offer] {
        smallpopups::ShowClaim({offer});
        smallpopups::DispatchUpdateCurrency();
        // The granted booster leaves the list before the next draw, so it can come up again. It
        // may not be listed: SetBooster and a fifth duplicate draw add nothing.
        if (auto it = std::find(SessionState::Current().shopFreeBoosters.begin(),
                                SessionState::Current().shopFreeBoosters.end(), offer.item);
            it != SessionState::Current().shopFreeBoosters.end())
            SessionState::Current().shopFreeBoosters.erase(it);
        _commodity = {PickRandomBooster(), 1};
        Refresh();
    });
}
