/*
 * Runs one counting row of a result popup. Initialize hides the row, Show reveals it at once or
 * from the scheduler, and each change of amount ends in Rise, which holds the one running tween.
 * The stored balance moves to its final value before the tween starts, so it is the target and not
 * the number on screen. Initialize comes first, because it sets the currency that the icon is
 * drawn for.
 */
#include "UI/Popup/PopupWin/UIItemCollectDetail.h"

#include "Manager/ServiceUtils.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

engine::UiImage* UIItemCollectDetail::icon() const {
    const SmartIconCurrency* smart = smartIconCurrency.Get();
    return smart ? smart->icon.Get() : nullptr;
}

void UIItemCollectDetail::SetIconVisible(bool visible) {
    if (SmartIconCurrency* smart = smartIconCurrency.Get()) smart->gameObject()->SetActive(visible);
}

void UIItemCollectDetail::Initialize(Items currency, int32_t balance, float delayDuration) {
    _currency = currency;
    _balance = balance;
    _shown = false;
    if (engine::UiText* t = text.Get()) t->gameObject()->SetActive(false);
    if (SmartIconCurrency* smart = smartIconCurrency.Get()) smart->Initialize({currency, balance});
    SetIconVisible(false);
    if (delayDuration > 0.f)
        engine::Engine::Get().scheduler().Delay(
            delayDuration, [this] { Show(); }, gameObject(), true);
    else
        Show();
}

void UIItemCollectDetail::Show() {
    _shown = true;
    if (engine::UiText* t = text.Get()) t->gameObject()->SetActive(true);
    SetIconVisible(true);
    // The target is read when the row appears, not when it was scheduled. A row set up with 50
    // that gets 20 more during its delay counts from 0 to 70.
    Rise(0, _balance, 0.f);
}

void UIItemCollectDetail::AddBalance(int32_t delta, float delay) {
    const int32_t old = _balance;
    _balance += delta;
    Rise(old, _balance, delay);
}

void UIItemCollectDetail::SetBalance(int32_t newBalance) {
    const int32_t old = _balance;
    _balance = newBalance;
    Rise(old, _balance, 0.f);
}

bool UIItemCollectDetail::counting() const { return _rise.IsActive(); }

void UIItemCollectDetail::Rise(int32_t from, int32_t to, float delay) {
    engine::UiText* t = text.Get();
    // A row without a text does not count and its icon stays as it was, but the callers have
    // already stored the new balance.
    if (!t) return;
    // A later count takes over from wherever the running one has got to.
    _rise.Kill();
    // The icon follows the amount: a bigger pile once the count has grown.
    if (SmartIconCurrency* smart = smartIconCurrency.Get())
        if (_shown) smart->Initialize({_currency, to});
    _rise = ServiceUtils::RiseBalance(t, kPrefix, from, to, kRiseSeconds, delay);
}
