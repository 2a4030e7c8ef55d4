#include "UI/Popup/PopupWin/UIItemCollectDetail.h"

#include <fmt/format.h>

#include "UI/Scene/GameScene/GameSceneElements/HudIcons.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void UIItemCollectDetail::Initialize(Items currency, int32_t balance, float delayDuration) {
    _currency = currency;
    _balance = balance;
    _shown = false;
    if (engine::UiText* t = text.Get()) t->gameObject()->SetActive(false);
    if (engine::UiImage* i = icon.Get()) {
        i->SetSprite(HudIcons::ItemIcon(*resourceConfigs, currency));
        i->gameObject()->SetActive(false);
    }
    if (delayDuration > 0.f)
        engine::Engine::Get().scheduler().Delay(delayDuration, [this] { Show(); }, gameObject(), true);
    else
        Show();
}

void UIItemCollectDetail::Show() {
    _shown = true;
    if (engine::UiText* t = text.Get()) t->gameObject()->SetActive(true);
    if (engine::UiImage* i = icon.Get()) i->gameObject()->SetActive(true);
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

void UIItemCollectDetail::Rise(int32_t from, int32_t to, float delay) {
    // A later count takes over from wherever the running one has got to.
    _from = from;
    _to = to;
    _elapsed = -delay;
    _rises = 1;
    if (delay <= 0.f)
        if (engine::UiText* t = text.Get()) t->SetText(fmt::format("x{0}", from));
}

void UIItemCollectDetail::Update(float) {
    if (_rises == 0) return;
    // Result popups count while the game may stand still.
    _elapsed += engine::Engine::Get().time().unscaledDeltaTime;
    if (_elapsed < 0.f) return;
    engine::UiText* t = text.Get();
    if (_elapsed >= kRiseSeconds) {
        _rises = 0;
        if (t) t->SetText(fmt::format("x{0}", _to));
        return;
    }
    const float f = _elapsed / kRiseSeconds;
    const auto shown = static_cast<int32_t>(static_cast<float>(_from) + static_cast<float>(_to - _from) * f);
    if (t) t->SetText(fmt::format("x{0}", shown));
}
