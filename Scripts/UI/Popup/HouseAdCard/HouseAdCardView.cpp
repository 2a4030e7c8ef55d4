/*
 * Runs one advert card from its opening to a single report of how it ended. The presenter creates
 * the card and hands it the advert and the callbacks through Begin; Update then counts down, and
 * the close button or the destruction of the object leads to Report. The flags _begun and
 * _reported guard that path, so the closed callback runs at most once for each Begin.
 */
#include "UI/Popup/HouseAdCard/HouseAdCardView.h"

#include <cmath>

#include <fmt/format.h>

#include "Manager/AdMulti/House/HeadlessHouseAdPresenter.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/World.h"

namespace {
// The pattern is a translated text, checked only at run time; one that fmt rejects is shown as it
// stands instead of throwing out of the frame.
std::string Format(const std::string& pattern, int value) {
    try {
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}
}  // namespace

std::string HouseAdCardView::ArtFor(const std::string& promotionKey) {
    const std::string prefix = "house_ad_";
    // Finding the prefix at position 0 is a starts-with test; a key without it gets the science
    // picture.
    if (promotionKey.rfind(prefix, 0) != 0) return "small_ad_science";
    return "small_ad_" + promotionKey.substr(prefix.size());
}

void HouseAdCardView::Awake() {
    _buttons.Wire(buttonClose, [this] { OnClosePressed(); });
    _buttons.Wire(buttonCard, [this] { OnCardPressed(); });
}

void HouseAdCardView::Begin(const HouseAdCard& card, IHouseAdPresenter::Callbacks callbacks) {
    _card = card;
    _callbacks = std::move(callbacks);
    _remaining = card.countdownSeconds;
    _begun = true;
    _reported = false;
    // No countdown gives a negative number of seconds, so -1 forces the first RefreshTexts to
    // write the texts, even when a card is begun again with the same countdown.
    _shownSeconds = -1;
    if (engine::UiImage* picture = art.Get()) picture->sprite = ArtFor(card.promotionKey);
    if (engine::UiText* text = title.Get()) text->SetText(smallpopups::Localize(card.promotionKey));
    RefreshTexts();
}

void HouseAdCardView::RefreshTexts() {
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears only when nothing is left. The close
    // icon therefore turns at the same moment as watched() becomes true.
    const int seconds = static_cast<int>(std::ceil(std::max(_remaining, 0.f)));
    // Called every frame during the countdown, but the texts change only when the whole second
    // does.
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    if (engine::UiText* text = countdown.Get()) text->SetText(seconds > 0 ? std::to_string(seconds) : "");
    if (engine::UiText* hint = closeHint.Get()) {
        if (seconds > 0)
            hint->SetText(
                Format(smallpopups::Localize(_card.rewarded ? "house_ad_reward_in" : "house_ad_close_in"), seconds));
        else
            hint->SetText(smallpopups::Localize(_card.rewarded ? "house_ad_reward_ready" : "house_ad_thanks"));
    }
    // The close button is always there; it turns from grey to green once closing is free.
    if (engine::UiImage* icon = closeIcon.Get()) icon->sprite = seconds > 0 ? "small_close_wait" : "small_close";
}

void HouseAdCardView::Advance(float unscaledDelta) {
    if (!_begun || _reported || _remaining <= 0.f) return;
    _remaining -= unscaledDelta;
    RefreshTexts();
}

void HouseAdCardView::Update(float) { Advance(engine::Engine::Get().time().unscaledDeltaTime); }

void HouseAdCardView::OnCardPressed() {
    // A press does not close the card or stop the countdown.
    if (_reported || !_callbacks.clicked) return;
    _callbacks.clicked();
}

void HouseAdCardView::Report() {
    // A card destroyed before Begin has nothing to report; its remaining time of 0 would otherwise
    // count as watched.
    if (_reported || !_begun) return;
    // The flag is set and the callbacks are moved out before the call, so a callback that leads
    // back here finds nothing left to report.
    _reported = true;
    auto closed = std::move(_callbacks.closed);
    _callbacks = {};
    if (closed) closed(watched());
}

void HouseAdCardView::OnClosePressed() {
    if (_reported) return;
    smallpopups::PlayAudio(AudioClipId::Button);
    // Reports while the card still exists; the Report in OnDestroy then does nothing.
    Report();
    engine::Engine::Get().world().Destroy(gameObject());
}

void HouseAdCardView::OnDestroy() {
    _buttons.UnwireAll();
    Report();
}

void HouseAdCardPresenter::ShowCard(const HouseAdCard& card, Callbacks callbacks) {
    auto& engine = engine::Engine::Get();
    engine::GameObject* made = nullptr;
    if (engine.templates().Has("HouseAdCard")) made = engine.templates().Instantiate("HouseAdCard");
    HouseAdCardView* view = made ? made->GetComponent<HouseAdCardView>() : nullptr;
    if (!view) {
        engine::Log::Error("The house advert card cannot be shown; it runs without a picture");
        // An object made without the view component is removed, or it would stay on screen with
        // nothing to close it.
        if (made) engine.world().Destroy(made);
        HeadlessHouseAdPresenter fallback;
        fallback.ShowCard(card, std::move(callbacks));
        return;
    }
    engine.world().DontDestroyOnLoad(made);
    view->Begin(card, std::move(callbacks));
}
