#pragma once
// The full-screen card of our own advert network: a picture and a line promoting one of the
// game's features, a countdown and a close button. Closing before the countdown has run out
// is closing early (no reward); after it, the advert counts as watched to the end. Runs on
// unscaled time, because the game underneath is paused while the card is up.
//
// The card is its own canvas above every popup and survives a scene change; if it is
// destroyed before the player closed it (the program shutting down), it reports itself
// closed with what had been watched so far, so the network never waits for ever.
#include <string>

#include "Manager/AdMulti/House/IHouseAdPresenter.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class HouseAdCardView : public engine::Component {
public:
    engine::Ref<engine::UiImage> art;
    engine::Ref<engine::UiText> title;
    engine::Ref<engine::UiText> countdown;
    engine::Ref<engine::UiText> closeHint;
    engine::Ref<engine::UiImage> closeIcon;
    engine::Ref<engine::UiButton> buttonClose;
    engine::Ref<engine::UiButton> buttonCard;

    static void Describe(engine::TypeBuilder<HouseAdCardView>& t) {
        t.Field("art", &HouseAdCardView::art)
            .Field("title", &HouseAdCardView::title)
            .Field("countdown", &HouseAdCardView::countdown)
            .Field("closeHint", &HouseAdCardView::closeHint)
            .Field("closeIcon", &HouseAdCardView::closeIcon)
            .Field("buttonClose", &HouseAdCardView::buttonClose)
            .Field("buttonCard", &HouseAdCardView::buttonCard);
    }

    void Begin(const HouseAdCard& card, IHouseAdPresenter::Callbacks callbacks);
    void OnClosePressed();
    void OnCardPressed();
    // Runs the countdown by `unscaledDelta` seconds (Update does it every frame).
    void Advance(float unscaledDelta);

    float remaining() const { return _remaining; }
    bool watched() const { return _remaining <= 0.f; }
    const HouseAdCard& card() const { return _card; }

    // The picture of a promotion key ("house_ad_science" -> "small_ad_science").
    static std::string ArtFor(const std::string& promotionKey);

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void Report();
    void RefreshTexts();

    HouseAdCard _card;
    IHouseAdPresenter::Callbacks _callbacks;
    float _remaining = 0.f;
    bool _begun = false;
    bool _reported = false;
    int _shownSeconds = -1;
    smallpopups::ButtonWiring _buttons;
};

// Puts each card on screen as a "HouseAdCard" object. Registered as IHouseAdPresenter only in
// runs with a window; headless runs keep the network's own presenter, which nobody has to close.
class HouseAdCardPresenter : public IHouseAdPresenter {
public:
    void ShowCard(const HouseAdCard& card, Callbacks callbacks) override;
};
