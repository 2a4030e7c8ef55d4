#pragma once
// The shop: one scroll view with three sections (gems, gold, boosters). Opened on a tab, it
// waits 0.1 s (unscaled, so it works over a paused level too) for its layout to settle and
// then glides to that section.
#include <functional>
#include <optional>

#include "SubModule/DefineClasses.h"
#include "UI/CommonElements/ScrollGlide.h"
#include "UI/Popup/PopupShop/ShopBoosterFreeDetail.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/Time/Scheduler.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiScrollView.h"

enum class EShop { Gem = 0, Gold = 1, Booster = 2 };

class PopupShop : public PopupBase<PopupShop> {
public:
    static constexpr float kScrollDelay = 0.1f;
    static constexpr float kScrollSpeed = 2.f;

    engine::Ref<engine::UiScrollView> scrollView;
    engine::Ref<engine::RectTransform> contentPanel;
    engine::Ref<engine::RectTransform> gemContainer, goldContainer, boosterContainer;
    engine::Ref<ShopBoosterFreeDetail> boosterFreeDetail;
    engine::Ref<engine::UiButton> buttonClose;

    static void Describe(engine::TypeBuilder<PopupShop>& t);

    // Shows with an empty trigger and scrolls to the tab's section.
    void Show(EShop eShop, std::function<void()> showCallback = {}, std::function<void()> hideCallback = {});
    using PopupBase::Show;
    // Waits 0.1 s, then eases to the section.
    void ScrollTo(EShop eShop);
    // Puts `item` into the free-booster offer.
    void NeedBooster(Items item);
    // The HUD's booster button: the shop on its booster tab, offering `booster` for an advert.
    static PopupShop* ShowBoosterOffer(Items booster, std::function<void()> hideCallback = {});

    // The section of a tab; ArgumentOutOfRangeError for a value that is no tab.
    engine::RectTransform* Section(EShop eShop) const;
    // The normalised scroll position (x horizontal, y vertical) that centres `section`.
    engine::Vec2 CentredPosition(engine::RectTransform& section) const;
    bool IsScrolling() const { return _glide.running(); }
    bool IsWaitingToScroll() const { return _scrollTimer != 0; }

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void StartScroll(engine::Ref<engine::RectTransform> section);

    engine::TimerId _scrollTimer = 0;
    ScrollGlide _glide;
    smallpopups::ButtonWiring _buttons;
};
