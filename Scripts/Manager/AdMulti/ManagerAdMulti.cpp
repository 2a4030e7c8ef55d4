/*
 * Sets up the advert units and runs show requests through the adapters. Initialize describes the
 * wanted units and hands them to a builder, which joins the list that Show, the debug calls and
 * the lookups work from. While that list is empty, Show answers NotLoaded.
 */
#include "Manager/AdMulti/ManagerAdMulti.h"

#include "Manager/AdMulti/Mediation/MediationAdBuilder.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

engine::Task<bool> ManagerAdMulti::Initialize() {
    // Needed before the NoAds call below, which answers false without user data and would let the
    // interstitial in.
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    std::shared_ptr<const GameSettings> s = settings ? settings : GameSettings::Shipped();

    AdNetworkData networkData;
    networkData.netWork = EAdNetWork::Mediation;
    networkData.adUnitData.push_back({EAdType::Rewarded, s->units.rewarded});
    // Decided once here; IsInterstitialDue asks NoAds again for each request, so a later change
    // still counts.
    if (!NoAds()) networkData.adUnitData.push_back({EAdType::Interstitial, s->units.interstitial});

    auto builder = std::make_unique<MediationAdBuilder>(gameObject(), s);
    builder->Initialize(networkData);
    ads.push_back(std::move(builder));
    return engine::Task<bool>::FromResult(true);
}

bool ManagerAdMulti::NoAds() const { return _managerUserData && _managerUserData->data.NoAds(); }

engine::Task<AdResult> ManagerAdMulti::Show(EAdType adType) {
    bool refused = false;
    for (size_t i = 0; i < ads.size(); ++i) {
        AdUnit* unit = ads[i]->Unit(adType);
        if (!unit) continue;
        // The task may be suspended here for the length of an advert; an index, unlike an
        // iterator, survives the list growing meanwhile.
        const AdResult result = co_await unit->Show();
        if (result == AdResult::Completed) co_return AdResult::Completed;
        // One pending refusal outlasts later failures: CannotShow from the first adapter and
        // NotLoaded from the second give CannotShow.
        if (result == AdResult::CannotShow && unit->ShowPending()) refused = true;
    }
    co_return refused ? AdResult::CannotShow : AdResult::NotLoaded;
}

void ManagerAdMulti::LogRequestError(const char* what) {
    try {
        // Rethrows the exception being handled to learn its type; outside a catch handler this
        // would terminate the program.
        throw;
    } catch (const std::exception& e) {
        engine::Log::Error("Advert request ({}) failed: {}", what, e.what());
    } catch (...) {
        engine::Log::Error("Advert request ({}) failed", what);
    }
}

void ManagerAdMulti::ShowInterstitialAdTest() {
    // Debug button: no conditions, no tracking, nothing to call back.
    Show(EAdType::Interstitial);
}

void ManagerAdMulti::ShowRewardedAdTest() { ShowRewardedAdTestAsync(); }

engine::Task<void> ManagerAdMulti::ShowRewardedAdTestAsync() {
    try {
        const AdResult result = co_await Show(EAdType::Rewarded);
        if (result == AdResult::Completed)
            engine::Log::Info("Rewarded ad completed");
        else
            ShowDialogConfirm();
    } catch (...) {
        LogRequestError("rewarded test");
    }
}

void ManagerAdMulti::OnDebug() {
    for (auto& builder : ads) builder->OnDebug();
}

AdUnit* ManagerAdMulti::Unit(EAdType type) const { return ads.empty() ? nullptr : ads.front()->Unit(type); }

HouseAdNetwork* ManagerAdMulti::HouseNetwork() const {
    for (auto& builder : ads)
        if (auto* mediation = dynamic_cast<MediationAdBuilder*>(builder.get())) return &mediation->Network();
    return nullptr;
}
