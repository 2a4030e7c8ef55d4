/*
 * Hands the network and owner to the shared base class, which does the work.
 */
#include "Manager/AdMulti/Mediation/Interstitial.h"

Interstitial::Interstitial(std::shared_ptr<HouseAdNetwork> network, engine::GameObject* owner)
    : MediationAdUnit(std::move(network), owner, false) {}
