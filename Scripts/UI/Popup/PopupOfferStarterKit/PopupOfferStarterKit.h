#pragma once
// The free starter kit: one of each booster, once per profile. Claiming it a second time only
// logs a warning.
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"

class PopupOfferStarterKit : public PopupBase<PopupOfferStarterKit> {
public:
    engine::Ref<engine::UiButton> buttonClaim, buttonClose;

    static void Describe(engine::TypeBuilder<PopupOfferStarterKit>& t) {
        DescribePopupBase(t);
        t.Field("buttonClaim", &PopupOfferStarterKit::buttonClaim)
            .Field("buttonClose", &PopupOfferStarterKit::buttonClose);
    }

    // Hides with "Hide" and claims once hidden.
    void OnButtonClaimPressed();
    // Credits the kit unless this profile has it already; false when it had.
    bool Claim();
    void Ready() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    smallpopups::ButtonWiring _buttons;
};
