#pragma once
// The presenter used while no screen shows advert cards (headless runs, tools, the game before
// its card screen exists): nobody can press close, so every card is watched to the end once
// its countdown has run out in unscaled time.
#include "Manager/AdMulti/House/IHouseAdPresenter.h"

class HeadlessHouseAdPresenter : public IHouseAdPresenter {
public:
    void ShowCard(const HouseAdCard& card, Callbacks callbacks) override;
};
