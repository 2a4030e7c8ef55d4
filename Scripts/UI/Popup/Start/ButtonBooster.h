#pragma once
// One booster's button: its picture, the player's stock of it under the picture, and what a
// press does. In the start popup a press picks the booster for the next level or puts it back;
// the in-level button (ButtonActiveBooster) calls it in at once instead.
//
// The stock follows every UpdateCurrency, so whoever spends or buys a booster need not know
// the button exists.
#include <string>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "SubModule/DefineClasses.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class ManagerEvents;
class ManagerSound;
class ManagerUserData;

class ButtonBooster : public engine::Component {
public:
    // The animator parameter that shows the button as picked.
    static constexpr const char* Active = "active";

    ConfigRef<ResourceConfigs> resourceConfigs;
    Items booster = Items::ItemShieldTank;
    engine::Ref<engine::UiText> textAmount;
    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::Animator> animator;

    template <typename C>
    static void DescribeButtonBooster(engine::TypeBuilder<C>& t) {
        t.template Field<ConfigRef<ResourceConfigs>>("resourceConfigs", &C::resourceConfigs)
            .template Field<Items>("booster", &C::booster)
            .template Field<engine::Ref<engine::UiText>>("textAmount", &C::textAmount)
            .template Field<engine::Ref<engine::UiImage>>("image", &C::image)
            .template Field<engine::Ref<engine::Animator>>("animator", &C::animator);
    }
    static void Describe(engine::TypeBuilder<ButtonBooster>& t) { DescribeButtonBooster(t); }

    // Shows whether the booster is picked (the animator's "active").
    virtual void UpdateState();
    // Wired to the UiButton on the same object, when there is one.
    virtual void OnButtonPressed();
    // The stock text: the profile's balance of the booster.
    void UpdateAmount();
    // The booster's picture, in the chosen side palette.
    void UpdateIcon();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    ManagerEvents* _managerEvents = nullptr;
    ManagerSound* _managerSound = nullptr;
    ManagerUserData* _managerUserData = nullptr;

    void PlayAudio(AudioClipId clip);
    // The shop on its booster tab with this booster offered in its free panel.
    void OpenShop();

private:
    engine::Ref<engine::UiButton> _button;
    uint64_t _clickListener = 0;
};
