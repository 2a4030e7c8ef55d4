#pragma once
// What puts a house advert card on screen. The house network hands over one card at a time and
// hears back exactly once whether the player closed it early or watched it to the end; a
// screen registers its presenter in ServiceLocator as IHouseAdPresenter, and without one the
// network falls back to HeadlessHouseAdPresenter.
#include <functional>
#include <string>

struct HouseAdCard {
    std::string adUnitId;
    bool rewarded = false;
    // How long the countdown runs before the advert counts as watched (unscaled seconds: the
    // game underneath is paused while the card is up).
    float countdownSeconds = 5.f;
    // Which of the game's own features the card promotes: a translation key such as
    // "house_ad_science".
    std::string promotionKey;
};

class IHouseAdPresenter {
public:
    struct Callbacks {
        // The player tapped the card itself (not its close button).
        std::function<void()> clicked;
        // The card is gone: closed with its close button before the countdown ended (false), or
        // after it (true). Call it once; later calls are ignored.
        std::function<void(bool watchedToEnd)> closed;
    };

    virtual ~IHouseAdPresenter() = default;
    virtual void ShowCard(const HouseAdCard& card, Callbacks callbacks) = 0;
};
