/*
 * Grants a fixed kit of items once per profile. The claim button hides the popup first and Claim
 * runs when it is hidden; Claim checks the profile's mark, credits the items, sets the mark, asks
 * for a save, and then refreshes the currency display and shows what was won.
 */
#include "UI/Popup/PopupOfferStarterKit/PopupOfferStarterKit.h"

#include <vector>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

void PopupOfferStarterKit::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonClaim, [this] { OnButtonClaimPressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

void PopupOfferStarterKit::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupOfferStarterKit::Ready() { smallpopups::PlayAudio(AudioClipId::TakeGem); }

void PopupOfferStarterKit::OnButtonClaimPressed() {
    smallpopups::PlayAudio(AudioClipId::PutItemIntoBag);
    Hide("Hide", [this] { Claim(); });
}

bool PopupOfferStarterKit::Claim() {
    auto* profile = ServiceLocator::GetService<ManagerUserData>();
    if (profile->IsOfferGiftClaimed(OfferAndGift::OfferStarterKit)) {
        engine::Log::Warning("Offer {0} was already claimed.", OfferAndGift::OfferStarterKit);
        return false;
    }
    std::vector<ItemBalance> kit;
    // Both ends are included, so an enum value added between these two joins the kit.
    for (int item = static_cast<int>(Items::ItemShieldTank); item <= static_cast<int>(Items::ItemLife); ++item)
        kit.push_back({static_cast<Items>(item), 1});
    profile->SetBalance(kit);
    profile->ClaimOfferGift(OfferAndGift::OfferStarterKit);
    // Asked for last, when both the items and the claim mark are in the profile.
    profile->RequestSave();
    smallpopups::DispatchUpdateCurrency();
    smallpopups::ShowClaim(kit);
    return true;
}
