#pragma once
// One gift of a calendar in the gift popup: its rewards, and its button area once it is
// unlocked ("Claimed", "Claim", or "active_premium" for a premium gift without the status).
// A claim goes through ManagerGift; when it succeeds the claim popup shows what was credited.
#include <string>

#include "Manager/Language/MultiLanguage.h"
#include "SubModule/ProfileRecords.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

// A wait as the gift screens show it: "2d 05h" from a day on, "05h:12m:09s" below.
std::string GiftCountdown(int64_t seconds);

class GiftPackage : public engine::Component {
public:
    static constexpr int kRewardSlots = 2;

    engine::Ref<engine::UiImage> rewardIcon0, rewardIcon1;
    engine::Ref<engine::UiText> rewardText0, rewardText1;
    engine::Ref<engine::GameObject> buttonArea;
    engine::Ref<MultiLanguage> buttonLabel;
    engine::Ref<engine::UiButton> buttonClaim;
    // Shown in the button area in place of the button once the gift is claimed.
    engine::Ref<engine::GameObject> claimedMark;
    // Shown over a locked gift: when it unlocks.
    engine::Ref<engine::UiText> lockText;
    engine::Ref<engine::UiImage> background;

    static void Describe(engine::TypeBuilder<GiftPackage>& t);

    void Initialize(const GiftData& giftData);
    void UpdateButton();
    // A normal gift, or any gift with the premium status: claims it.
    void OnButtonClaimByPremiumPressed();
    // Claims it for a rewarded advert (placement PopupGift, the gift's id as label). The advert
    // is only asked for when the claim can succeed.
    void OnButtonClaimByAdsPressed();
    // ManagerGift.Claim; on success the claim popup and a fresh button.
    bool Claim();

    const GiftData& giftData() const { return _giftData; }

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    GiftData _giftData;
    smallpopups::ButtonWiring _buttons;
    bool _wasUnlocked = false;
};
