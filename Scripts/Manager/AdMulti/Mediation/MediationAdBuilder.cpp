/*
 * Connects the advert service to the house network in two stages. Initialize subscribes and starts
 * the network; the start-up event later creates a unit for each supported entry, stores it by type
 * and asks for its first load. Session state keeps the platform and country in between, and the
 * revenue report reads them back.
 */
#include "Manager/AdMulti/Mediation/MediationAdBuilder.h"

#include <vector>

#include "Manager/AdMulti/Mediation/Interstitial.h"
#include "Manager/AdMulti/Mediation/Rewarded.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "Manager/SessionState.h"

MediationAdBuilder::MediationAdBuilder(engine::GameObject* owner, std::shared_ptr<const GameSettings> settings)
    : AdBuilder(owner), _settings(std::move(settings)) {
    // The next line reads the house settings through this pointer, so null has to be replaced
    // first.
    if (!_settings) _settings = GameSettings::Shipped();
    _network = std::make_shared<HouseAdNetwork>(owner, _settings->house);
}

void MediationAdBuilder::Initialize() {
    engine::Log::Info("Mediation ads initialise start");
    SessionState::Current().adPlatform = _settings->adPlatform;
    // Subscribed before InitializeSdk so that the start-up event finds its handler, which runs on
    // a later frame, after this method has returned.
    _network->OnSdkInitializedEvent +=
        [this](const HouseSdkConfiguration& configuration) { OnSdkInitialized(configuration); };
    _network->SetExtraParameter(_settings->testDeviceKey, _settings->testDeviceValue);
    _network->InitializeSdk();
}

void MediationAdBuilder::OnSdkInitialized(const HouseSdkConfiguration& configuration) {
    engine::Log::Info("Mediation ads ready (country {})", configuration.countryCode);
    SessionState::Current().adCountryCode = configuration.countryCode;
    _ready = true;
    for (const AdUnitData& unitData : data.adUnitData) {
        engine::Log::Info("Mediation ads added unit {} {}", ToName(unitData.type), unitData.id);
        std::unique_ptr<AdUnit> unit;
        switch (unitData.type) {
            case EAdType::Interstitial:
                unit = std::make_unique<Interstitial>(_network, _owner);
                break;
            case EAdType::Rewarded:
                unit = std::make_unique<Rewarded>(_network, _owner);
                break;
            // The continue below moves on to the next entry, so a banner neither stops the others
            // nor reaches the unknown-type error.
            case EAdType::Banner:
                engine::Log::Warning("Mediation ads: banners have no unit; {} keeps its placeholder", unitData.id);
                continue;
        }
        if (!unit) {
            engine::Log::Error("Mediation ads: unknown advert type {}", ToInt(unitData.type));
            continue;
        }
        unit->Initialize(unitData.id);
        // The map takes ownership before the load starts, so the unit can already be found by
        // type; the bare pointer stays valid because only ownership moves.
        AdUnit* raw = unit.get();
        adUnits[unitData.type] = std::move(unit);
        raw->Load();
    }
}

void MediationAdBuilder::OnDebug() {
    if (_ready) _network->ShowMediationDebugger();
}

void MediationAdBuilder::OnAdRevenuePaidEvent(const std::string& adUnitId, const HouseAdInfo& adInfo) {
    const double revenue = adInfo.revenue;
    // Zero passes: house adverts earn 0 and are still reported, with value 0; only a negative
    // amount is dropped.
    if (revenue < 0) {
        engine::Log::Warning("Ad revenue of {} is negative ({}); not reported", adUnitId, revenue);
        return;
    }
    // The joined text goes in as an argument, so braces in a name are not read as format fields.
    engine::Log::Info(
        "{}", fmt::format("revenue: {0} _ countryCode: {1} _ ", revenue, SessionState::Current().adCountryCode) +
                  "networkName: " + adInfo.networkName + " _ adUnitIdentifier: " + adInfo.adUnitIdentifier +
                  " _ placement: " + adInfo.placement + " _ networkPlacement: " + adInfo.networkPlacement);
    if (!ServiceLocator::ServiceAvailable<ManagerAnalytics>()) return;
    auto* analytics = ServiceLocator::GetService<ManagerAnalytics>();
    if (!analytics) return;
    analytics->LogEvent("ad_impression", {{"ad_platform", SessionState::Current().adPlatform},
                                          {"ad_source", adInfo.networkName},
                                          {"ad_unit_name", adInfo.adUnitIdentifier},
                                          {"ad_format", adInfo.adFormat},
                                          {"value", revenue},
                                          {"currency", std::string("USD")}});
}
