/*
 * Shows one gift and pays it out. Initialize keeps a copy of the gift and draws its rewards;
 * Update polls the manager and redraws the button when the lock state changes. The premium and
 * advert handlers both end in Claim, which lets the manager decide, then shows the rewards and
 * redraws. Whether a gift is unlocked or claimed is held by the manager, and this class remembers
 * only the last lock state it drew.
 */
#include "UI/Popup/Gift/GiftPackage.h"

#include <fmt/format.h>

#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerGift/ManagerGift.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"

// From one day up the minutes are dropped: 90000 seconds gives "1d 01h". Below that the value is
// under 86400, so the cast to 32 bits loses nothing. Negative input counts as 0.
std::string GiftCountdown(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds >= 86400) return fmt::format("{0}d {1:02}h", seconds / 86400, (seconds % 86400) / 3600);
    return ServiceUtils::SecondToTime(static_cast<int32_t>(seconds));
}

void GiftPackage::Describe(engine::TypeBuilder<GiftPackage>& t) {
    t.Field("rewardIcon0", &GiftPackage::rewardIcon0)
        .Field("rewardIcon1", &GiftPackage::rewardIcon1)
        .Field("rewardText0", &GiftPackage::rewardText0)
        .Field("rewardText1", &GiftPackage::rewardText1)
        .Field("buttonArea", &GiftPackage::buttonArea)
        .Field("buttonLabel", &GiftPackage::buttonLabel)
        .Field("buttonClaim", &GiftPackage::buttonClaim)
        .Field("claimedMark", &GiftPackage::claimedMark)
        .Field("lockText", &GiftPackage::lockText)
        .Field("background", &GiftPackage::background);
}

void GiftPackage::Awake() {
    _buttons.Wire(buttonClaim, [this] { OnButtonClaimByPremiumPressed(); });
}

void GiftPackage::OnDestroy() { _buttons.UnwireAll(); }

void GiftPackage::Initialize(const GiftData& giftData) {
    _giftData = giftData;
    const engine::Ref<engine::UiImage> icons[kRewardSlots] = {rewardIcon0, rewardIcon1};
    const engine::Ref<engine::UiText> texts[kRewardSlots] = {rewardText0, rewardText1};
    for (int i = 0; i < kRewardSlots; ++i) {
        // A gift with one reward hides the second slot. Rewards beyond kRewardSlots are not drawn
        // here, though Claim passes the whole list to the claim popup.
        const bool has = static_cast<size_t>(i) < giftData.rewards.size();
        if (engine::UiImage* icon = icons[i].Get()) {
            icon->gameObject()->SetActive(has);
            if (has) icon->SetSprite(smallpopups::ItemIcon(giftData.rewards[i].item, giftData.rewards[i].balance));
        }
        if (engine::UiText* text = texts[i].Get()) {
            text->gameObject()->SetActive(has);
            if (has) text->SetText("x" + ServiceUtils::ToString(giftData.rewards[i].balance, true));
        }
    }
    if (engine::UiImage* image = background.Get())
        image->SetSprite(giftData.needPremium ? "gift_package_premium" : "gift_package");
    UpdateButton();
}

void GiftPackage::Update(float) {
    // A gift that unlocks while the popup is open gets its button then.
    if (!ServiceLocator::ServiceAvailable<ManagerGift>()) return;
    ManagerGift* gifts = ServiceLocator::GetService<ManagerGift>();
    const bool unlocked = gifts->Unlocked(_giftData.id);
    // The full redraw happens only on a change; the countdown below is rewritten every frame while
    // the gift is locked.
    if (unlocked != _wasUnlocked) UpdateButton();
    if (!unlocked)
        if (engine::UiText* text = lockText.Get())
            text->SetText(GiftCountdown(gifts->SecondsUntilUnlocked(_giftData.id)));
}

void GiftPackage::UpdateButton() {
    ManagerGift* gifts = ServiceLocator::GetService<ManagerGift>();
    const bool unlocked = gifts->Unlocked(_giftData.id);
    // Recorded on every redraw, so Update does not redraw again for a state already shown.
    _wasUnlocked = unlocked;
    if (engine::GameObject* area = buttonArea.Get()) area->SetActive(unlocked);
    if (engine::UiText* text = lockText.Get()) text->gameObject()->SetActive(!unlocked);
    // The label and button keep their old state while locked; the redraw at unlocking sets them.
    if (!unlocked) return;
    const bool claimed = gifts->IsClaimed(_giftData.id);
    const bool premiumMissing = _giftData.needPremium && !ServiceLocator::GetService<ManagerUserData>()->data.premium();
    // Claimed wins over missing premium, so a paid premium gift still reads "Claimed" if premium
    // is no longer active.
    std::string key = claimed ? "Claimed" : premiumMissing ? "active_premium" : "Claim";
    if (MultiLanguage* label = buttonLabel.Get()) label->SetKey(key);
    if (engine::GameObject* mark = claimedMark.Get()) mark->SetActive(claimed);
    if (engine::UiButton* button = buttonClaim.Get()) {
        // A claimed gift loses its button altogether, while one that lacks premium keeps it
        // visible but disabled.
        button->gameObject()->SetActive(!claimed);
        button->SetInteractable(!claimed && !premiumMissing);
    }
}

void GiftPackage::OnButtonClaimByPremiumPressed() {
    if (_giftData.needPremium && !ServiceLocator::GetService<ManagerUserData>()->data.premium()) return;
    smallpopups::PlayAudio(AudioClipId::Button);
    Claim();
}

void GiftPackage::OnButtonClaimByAdsPressed() {
    // An advert (or a skip-ad token) is never spent on a gift that cannot be paid.
    if (!ServiceLocator::GetService<ManagerGift>()->CanClaim(_giftData.id)) return;
    smallpopups::PlayAudio(AudioClipId::Button);
    // The advert can finish after this row is destroyed, so the callback holds a Ref instead of a
    // bare `this` and does nothing if the row is gone.
    ServiceLocator::GetService<ManagerAdMulti>()->ShowRewardedAd(
        [self = engine::Ref<GiftPackage>(this)] {
            if (GiftPackage* package = self.Get()) package->Claim();
        },
        UiName::PopupGift, _giftData.id, true);
}

bool GiftPackage::Claim() {
    // The manager has the last word even after an advert. On a refusal nothing is shown or
    // redrawn; on success the gift is claimed even when no popup may open.
    if (!ServiceLocator::GetService<ManagerGift>()->Claim(_giftData.id)) return false;
    if (smallpopups::CanShowPopups()) PopupClaimItems::GetInstance()->Show(_giftData.rewards, false);
    UpdateButton();
    return true;
}
