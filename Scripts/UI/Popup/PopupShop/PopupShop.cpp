/*
 * Opens the shop on a tab and moves its scroll view there. Show checks the tab and calls ScrollTo,
 * which starts a timer; when that fires, StartScroll hands the section to _glide, and Update
 * advances it frame by frame.
 */
#include "UI/Popup/PopupShop/PopupShop.h"

#include <algorithm>

#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/UI/UiLayoutGroup.h"

void PopupShop::Describe(engine::TypeBuilder<PopupShop>& t) {
    DescribePopupBase(t);
    t.Field("scrollView", &PopupShop::scrollView)
        .Field("contentPanel", &PopupShop::contentPanel)
        .Field("gemContainer", &PopupShop::gemContainer)
        .Field("goldContainer", &PopupShop::goldContainer)
        .Field("boosterContainer", &PopupShop::boosterContainer)
        .Field("boosterFreeDetail", &PopupShop::boosterFreeDetail)
        .Field("buttonClose", &PopupShop::buttonClose);
}

void PopupShop::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

// The pending timer would call into this popup, so it is cancelled; the engine may already be gone
// at shutdown, hence the check.
void PopupShop::OnDestroy() {
    _buttons.UnwireAll();
    if (_scrollTimer && engine::Engine::Exists()) engine::Engine::Get().scheduler().Cancel(_scrollTimer);
    _scrollTimer = 0;
    PopupBase::OnDestroy();
}

engine::RectTransform* PopupShop::Section(EShop eShop) const {
    switch (eShop) {
        case EShop::Gem:
            return gemContainer.Get();
        case EShop::Gold:
            return goldContainer.Get();
        case EShop::Booster:
            return boosterContainer.Get();
    }
    throw engine::ArgumentOutOfRangeError("eShop", static_cast<long long>(eShop));
}

void PopupShop::Show(EShop eShop, std::function<void()> showCallback, std::function<void()> hideCallback) {
    // The section first: a value that is no tab fails before anything is shown.
    Section(eShop);
    PopupBase::Show("", std::move(showCallback), std::move(hideCallback));
    ScrollTo(eShop);
}

void PopupShop::NeedBooster(Items item) {
    if (ShopBoosterFreeDetail* offer = boosterFreeDetail.Get()) offer->SetBooster(item);
}

PopupShop* PopupShop::ShowBoosterOffer(Items booster, std::function<void()> hideCallback) {
    PopupShop* shop = GetInstance();
    shop->Show(EShop::Booster, {}, std::move(hideCallback));
    shop->NeedBooster(booster);
    return shop;
}

// The latest request wins: an earlier timer or a running glide is stopped first. The section is
// held as a Ref and looked up again when the timer fires.
void PopupShop::ScrollTo(EShop eShop) {
    engine::Ref<engine::RectTransform> section(Section(eShop));
    auto& scheduler = engine::Engine::Get().scheduler();
    if (_scrollTimer) scheduler.Cancel(_scrollTimer);
    _glide.Stop();
    // Unscaled: a shop opened from a paused level must still get there.
    _scrollTimer = scheduler.Delay(
        kScrollDelay,
        [this, section] {
            // Cleared first, so IsWaitingToScroll is false once the glide begins and no finished
            // timer gets cancelled later.
            _scrollTimer = 0;
            StartScroll(section);
        },
        gameObject(), true);
}

// Without a scroll view there is nothing to measure, so ScrollGlide's answer for no view is
// returned.
engine::Vec2 PopupShop::CentredPosition(engine::RectTransform& section) const {
    engine::UiScrollView* view = scrollView.Get();
    if (!view) return ScrollGlide::CurrentPosition(nullptr);
    return ScrollGlide::CentredPosition(*view, contentPanel.Get(), section);
}

void PopupShop::StartScroll(engine::Ref<engine::RectTransform> section) {
    _glide.Start(scrollView.Get(), contentPanel.Get(), section.Get());
}

// Ignores the passed frame time and uses the unscaled one, as the timer does; otherwise the glide
// would stand still over a paused level.
void PopupShop::Update(float) {
    _glide.Advance(scrollView.Get(), engine::Engine::Get().time().unscaledDeltaTime, kScrollSpeed);
}
