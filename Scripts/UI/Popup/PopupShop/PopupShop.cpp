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

void PopupShop::OnDestroy() {
    _buttons.UnwireAll();
    if (_scrollTimer && engine::Engine::Exists()) engine::Engine::Get().scheduler().Cancel(_scrollTimer);
    _scrollTimer = 0;
    PopupBase::OnDestroy();
}

engine::RectTransform* PopupShop::Section(EShop eShop) const {
    switch (eShop) {
        case EShop::Gem: return gemContainer.Get();
        case EShop::Gold: return goldContainer.Get();
        case EShop::Booster: return boosterContainer.Get();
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

void PopupShop::ScrollTo(EShop eShop) {
    engine::Ref<engine::RectTransform> section(Section(eShop));
    auto& scheduler = engine::Engine::Get().scheduler();
    if (_scrollTimer) scheduler.Cancel(_scrollTimer);
    _scrolling = false;
    // Unscaled: a shop opened from a paused level must still get there.
    _scrollTimer = scheduler.Delay(
        kScrollDelay,
        [this, section] {
            _scrollTimer = 0;
            StartScroll(section);
        },
        gameObject(), true);
}

engine::Vec2 PopupShop::CentredPosition(engine::RectTransform& section) const {
    engine::UiScrollView* view = scrollView.Get();
    engine::RectTransform* content = contentPanel.Get();
    if (!content && view) content = view->content.Get();
    engine::RectTransform* viewport = view ? view->viewRect() : nullptr;
    if (!content || !viewport) return CurrentPosition();
    if (auto* layout = content->gameObject()->GetComponent<engine::UiLayoutGroup>()) layout->Apply();
    const engine::Rect cr = content->GetRect();
    const engine::Rect vr = viewport->GetRect();
    const engine::Rect sr = section.GetRect();
    engine::Vec2 position = CurrentPosition();
    // Where the section's centre sits from the content's lower-left corner, and the viewport
    // placed so its centre is there: 0 is the bottom (left) end of the scroll, 1 the top (right).
    if (view->horizontal && cr.width > vr.width) {
        const float fromLeft = sr.x + sr.width * 0.5f - cr.x;
        position.x = std::clamp((fromLeft - vr.width * 0.5f) / (cr.width - vr.width), 0.f, 1.f);
    }
    if (view->vertical && cr.height > vr.height) {
        const float fromBottom = sr.y + sr.height * 0.5f - cr.y;
        position.y = std::clamp((fromBottom - vr.height * 0.5f) / (cr.height - vr.height), 0.f, 1.f);
    }
    return position;
}

engine::Vec2 PopupShop::CurrentPosition() const {
    engine::UiScrollView* view = scrollView.Get();
    if (!view) return {0.f, 1.f};
    return {view->horizontalNormalizedPosition(), view->verticalNormalizedPosition()};
}

void PopupShop::ApplyPosition(engine::Vec2 position) {
    engine::UiScrollView* view = scrollView.Get();
    if (!view) return;
    view->SetVelocity({0.f, 0.f});
    if (view->horizontal) view->SetHorizontalNormalizedPosition(position.x);
    if (view->vertical) view->SetVerticalNormalizedPosition(position.y);
}

void PopupShop::StartScroll(engine::Ref<engine::RectTransform> section) {
    engine::RectTransform* target = section.Get();
    if (!target || !scrollView.Get()) return;
    _start = CurrentPosition();
    _target = CentredPosition(*target);
    _t = 0.f;
    _scrolling = true;
}

void PopupShop::Update(float) {
    if (!_scrolling) return;
    _t += kScrollSpeed * engine::Engine::Get().time().unscaledDeltaTime;
    if (_t >= 1.f) {
        _scrolling = false;
        ApplyPosition(_target);
        return;
    }
    const float eased = 1.f - (1.f - _t) * (1.f - _t);
    ApplyPosition({_start.x + (_target.x - _start.x) * eased, _start.y + (_target.y - _start.y) * eased});
}
