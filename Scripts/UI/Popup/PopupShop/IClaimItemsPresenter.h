#pragma once
// The claim step after the shop has credited goods ("YOUR ITEMS"): the reward screens' claim
// popup registers itself under this type in ServiceLocator. Without one the shop only logs
// what was credited (the balances are already right either way).
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"

class IClaimItemsPresenter {
public:
    virtual ~IClaimItemsPresenter() = default;
    // The items were credited already; `doubleReward` offers the advert doubling button.
    virtual void ShowClaim(const std::vector<ItemBalance>& items, bool doubleReward, const std::string& titleKey) = 0;
};
