/*
 * Drives one tank card through its states: for sale, owned, and selected. Start fetches the
 * services, subscribes to events, wires the buttons and starts a one-second timer for the advert
 * wait. Both ways of buying go through the shop service and meet in OnPurchaseSuccess, which
 * redraws the card, announces the currency change and requests a save. Selecting writes the shared
 * profile and raises ChangeTank, which makes listening cards refresh. The advert wait is stored
 * under one key shared by all cards.
 */
#include "UI/Scene/MenuScene/MenuElements/UITankCenter.h"

#include <fmt/format.h>

#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerDateTime.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "Manager/Shop/ManagerShop.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/PopupShop/ShopFieldTraits.h"
#include "UI/Scene/GameScene/GameSceneElements/HudIcons.h"
#include "engine/Engine.h"

void UITankCenter::Describe(engine::TypeBuilder<UITankCenter>& t) {
    t.Field("skeleton", &UITankCenter::skeleton)
        .Field("price", &UITankCenter::price)
        .Field("commodity", &UITankCenter::commodity)
        .Field("priceImage", &UITankCenter::priceImage)
        .Field("priceText", &UITankCenter::priceText)
        .Field("priceAdText", &UITankCenter::priceAdText)
        .Field("coldownText", &UITankCenter::coldownText)
        .Field("buttonSelect", &UITankCenter::buttonSelect)
        .Field("buttonBuy", &UITankCenter::buttonBuy)
        .Field("selectedBadge", &UITankCenter::selectedBadge)
        .Field("btnBuy", &UITankCenter::btnBuy)
        .Field("btnBuyByAd", &UITankCenter::btnBuyByAd)
        .Field("btnSelect", &UITankCenter::btnSelect)
        .Field("btnInfo", &UITankCenter::btnInfo)
        .Field("descriptionAnimator", &UITankCenter::descriptionAnimator)
        .Field("resourceConfigs", &UITankCenter::resourceConfigs)
        .Field("adsPrice", &UITankCenter::adsPrice);
}

std::string UITankCenter::PriceText(int32_t amount) {
    // Dividing in double passes 1.5 to FormatN for 1500, leaving the rounding to it; integer
    // division would already have cut it to 1.
    return fmt::format("{0}K", ServiceUtils::FormatN(static_cast<double>(amount) / 1000.0, 0));
}

std::string UITankCenter::WaitText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Minutes are not carried into hours: 75 gives "01:15" and 3700 gives "61:40". Negative input
    // has been raised to zero and gives "00:00".
    return fmt::format("{0:02}:{1:02}", seconds / 60, seconds % 60);
}

GameEntityId UITankCenter::tankId() const { return ServiceUtils::ItemToEntity(commodity.item); }

void UITankCenter::Start() {
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerShop = ServiceLocator::GetService<ManagerShop>();
    _managerDateTime = ServiceLocator::GetService<ManagerDateTime>();
    _managerAnalytics = ServiceLocator::TryGetService<ManagerAnalytics>();
    _managerSound = ServiceLocator::TryGetService<ManagerSound>();
    _managerAdMulti = ServiceLocator::TryGetService<ManagerAdMulti>();
    _managerEvents
        ->AddListener(gameObject(), EventId::UpgradeLevel, EventAction::Bind(this, &UITankCenter::PlayUpgradeEffect))
        .AddListener(gameObject(), EventId::ChangeTank, EventAction::Bind(this, &UITankCenter::Refresh))
        .AddListener(gameObject(), EventId::UpdateCurrency, EventAction::Bind(this, &UITankCenter::UpdateAdPriceText));
    _buttons.Wire(btnBuy, [this] { OnButtonBuyPressed(); });
    _buttons.Wire(btnBuyByAd, [this] { OnButtonBuyByAdPressed(); });
    _buttons.Wire(btnSelect, [this] { OnButtonSelectPressed(); });
    _buttons.Wire(btnInfo, [this] { OnButtonInfoPressed(); });
    // Refresh and UpdateAdPriceText do nothing until this is set, because they use the service
    // pointers fetched above. It must therefore come before the two calls below.
    _started = true;
    Refresh();
    UpdateAdPriceText();
    // Passing time raises no event, so the wait text and the switch back to the advert price
    // depend on this repeating call.
    engine::Engine::Get().scheduler().Repeat(
        0.f, 1.f, [this] { UpdateAdvertWait(); }, gameObject(), true);
}

void UITankCenter::OnDestroy() {
    _buttons.UnwireAll();
    if (_managerEvents) _managerEvents->RemoveListener(gameObject());
}

void UITankCenter::PlayAudio(AudioClipId clip) {
    if (_managerSound) _managerSound->PlayAudio(clip);
}

void UITankCenter::Refresh() {
    if (!_started) return;
    const int32_t owned = _managerUserData->GetBalance(commodity.item);
    // Exactly one of the three shows: buy when the tank is not owned, select when it is owned but
    // another is in use, the badge when it is owned and in use.
    if (engine::GameObject* buy = buttonBuy.Get()) buy->SetActive(owned < 1);
    if (engine::GameObject* select = buttonSelect.Get())
        select->SetActive(owned > 0 && _managerUserData->data.tankSelecting != tankId());
    if (engine::GameObject* badge = selectedBadge.Get())
        badge->SetActive(owned > 0 && _managerUserData->data.tankSelecting == tankId());
    // The price is redrawn only while the tank is for sale; once it is owned, the buy button is
    // hidden.
    if (owned < 1) {
        if (engine::UiImage* image = priceImage.Get())
            image->SetSprite(HudIcons::ItemIcon(*resourceConfigs, price.item));
        if (engine::UiText* text = priceText.Get()) text->SetText(PriceText(price.balance));
    }
}

void UITankCenter::UpdateAdPriceText() {
    if (!_started) return;
    // Shows the skip-ad items held against those needed, such as "3/5".
    if (engine::UiText* text = priceAdText.Get())
        text->SetText(fmt::format("{0}/{1}", _managerUserData->GetBalance(Items::SkipAd), adsPrice));
}

int64_t UITankCenter::AdvertWaitLeft() {
    const engine::DateTime now = engine::Engine::Get().clock().Now();
    // The stored value is the moment the next advert is allowed, not when the last was watched. 45
    // seconds after an advert, 75 of the 120 seconds are left.
    return _managerDateTime->Get(key, now).seconds - now.seconds;
}

void UITankCenter::UpdateAdvertWait() {
    const int64_t left = AdvertWaitLeft();
    engine::UiText* adText = priceAdText.Get();
    engine::UiText* waitText = coldownText.Get();
    // The two texts swap: the advert price shows at zero or less, the countdown above zero.
    if (adText) adText->gameObject()->SetActive(left <= 0);
    if (waitText) {
        waitText->gameObject()->SetActive(left > 0);
        if (left > 0) waitText->SetText(WaitText(left));
    }
}

void UITankCenter::OnButtonBuyPressed() {
    _managerShop->Buy(
        price, {commodity}, [this] { OnPurchaseSuccess(); },
        [this] {
            PlayAudio(AudioClipId::ButtonFailed);
            // A failed purchase leads to the gold tab whatever item the price is in.
            PopupShop::GetInstance()->Show(EShop::Gold);
        });
}

void UITankCenter::BuyWithSkipAds() {
    // No failure callback is passed; both callers check that the player holds adsPrice items
    // before calling.
    _managerShop->Buy({Items::SkipAd, adsPrice}, {commodity}, [this] { OnPurchaseSuccess(); });
}

void UITankCenter::OnButtonBuyByAdPressed() {
    // Checked before the wait, so a player who already holds enough items can buy while the
    // countdown is still running.
    if (_managerUserData->Enough(Items::SkipAd, adsPrice)) {
        BuyWithSkipAds();
        return;
    }
    if (AdvertWaitLeft() > 0 || !_managerAdMulti) return;
    // The advert may end after the menu has closed, so the callback reaches the card through a Ref
    // and gives up if it is gone.
    engine::Ref<UITankCenter> self(this);
    _managerAdMulti->ShowRewardedAd(
        [self] {
            UITankCenter* card = self.Get();
            if (!card) return;
            card->PlayAudio(AudioClipId::TakeGold);
            card->_managerUserData->SetBalance(Items::SkipAd, 1);
            card->_managerEvents->DispatcherListener(EventId::UpdateCurrency);
            card->_managerDateTime->Set(key, engine::Engine::Get().clock().Now().AddSeconds(kAdvertWaitSeconds));
            // Called straight after the new time is stored so that the countdown appears at once
            // instead of at the next tick.
            card->UpdateAdvertWait();
            // The advert that completes the stock buys the tank immediately, with no second press.
            if (card->_managerUserData->Enough(Items::SkipAd, card->adsPrice)) card->BuyWithSkipAds();
            // Needed even when no purchase follows, so that the new item balance is included in a
            // save request.
            card->_managerUserData->RequestSave();
        },
        UiName::SceneMenu, "free_tank", false);
}

void UITankCenter::OnPurchaseSuccess() {
    PlayUpgradeEffect();
    // Reads the owned balance again, so it relies on the shop having credited the tank before this
    // callback. The card then offers selection; nothing here selects the new tank.
    Refresh();
    // Also updates this card's skip-ad count, since UpdateAdPriceText listens to the event.
    _managerEvents->DispatcherListener(EventId::UpdateCurrency);
    PlayAudio(AudioClipId::BoughtTank);
    if (_managerAnalytics) _managerAnalytics->LogEvent(tankId(), _managerUserData->levelTotal());
    _managerUserData->RequestSave();
}

void UITankCenter::OnButtonSelectPressed() {
    if (_managerUserData->data.tankSelecting == tankId()) return;
    _managerUserData->data.tankSelecting = tankId();
    // Raised after tankSelecting is written, because Refresh compares against it. In the reverse
    // order the cards would redraw with the previous tank still marked.
    _managerEvents->DispatcherListener(EventId::ChangeTank);
    PlayAudio(AudioClipId::PopupStartShow);
    _managerUserData->RequestSave();
}

void UITankCenter::OnButtonInfoPressed() {
    PlayAudio(AudioClipId::Button);
    if (engine::Animator* a = descriptionAnimator.Get()) a->SetTrigger("Show");
}

void UITankCenter::PlayUpgradeEffect() {
    auto& scheduler = engine::Engine::Get().scheduler();
    // A repeated effect restarts the two seconds. Without the cancel, a second effect 1.5 s after
    // the first would be cut to idle by the old timer after half a second.
    if (_idleTimer) scheduler.Cancel(_idleTimer);
    _idleTimer = 0;
    UiFigureAnimation* figure = skeleton.Get();
    if (!figure) return;
    figure->SetAnimation("shoot_a", true);
    // The figure is held by Ref and checked again when the timer fires, as it may be destroyed
    // during the delay.
    engine::Ref<UiFigureAnimation> ref(figure);
    _idleTimer = scheduler.Delay(
        kShootSeconds,
        [this, ref] {
            // Clears the id of the timer that has just fired, so the next effect does not try to
            // cancel it.
            _idleTimer = 0;
            if (UiFigureAnimation* f = ref.Get()) f->SetAnimation("idle_a", true);
        },
        gameObject(), true);
}
