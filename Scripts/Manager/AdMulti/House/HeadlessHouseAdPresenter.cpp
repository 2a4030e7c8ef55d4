/*
 * Logs the card and sets one timer without an owner object, which reports the card as watched to
 * the end; the clicked callback is dropped, so no click is reported.
 */
#include "Manager/AdMulti/House/HeadlessHouseAdPresenter.h"

#include <utility>

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void HeadlessHouseAdPresenter::ShowCard(const HouseAdCard& card, Callbacks callbacks) {
    engine::Log::Info("House advert card {} ({}) runs {} s", card.adUnitId, card.promotionKey, card.countdownSeconds);
    engine::Engine::Get().scheduler().Delay(
        card.countdownSeconds,
        [closed = std::move(callbacks.closed)] {
            if (closed) closed(true);
        },
        nullptr, true);
}
