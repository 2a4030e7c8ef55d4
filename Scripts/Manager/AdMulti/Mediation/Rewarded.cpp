/*
 * Decides whether a watched advert pays out. The reward callback only sets _earn, and the hidden
 * callback turns it into the result, so a reward must arrive before the advert is hidden to count.
 */
#include "Manager/AdMulti/Mediation/Rewarded.h"

#include "engine/Core/Log.h"

Rewarded::Rewarded(std::shared_ptr<HouseAdNetwork> network, engine::GameObject* owner)
    : MediationAdUnit(std::move(network), owner, true) {}

AdResult Rewarded::HiddenResult() {
    const AdResult result = _earn ? AdResult::Completed : AdResult::Canceled;
    // Cleared as it is read, so one reward cannot complete two showings.
    _earn = false;
    return result;
}

void Rewarded::RegisterOwnHandlers(HouseAdCallbacks& events, const Mine& mine) {
    events.OnAdReceivedRewardEvent +=
        [this, mine](const std::string& adUnitId, const HouseReward& reward, const HouseAdInfo&) {
            if (!mine(adUnitId)) return;
            engine::Log::Info("Rewarded {}: reward received ({} x{})", _id, reward.label, reward.amount);
            // A reward arriving when no showing is under way belongs to none.
            if (ShowPending()) _earn = true;
        };
}
