/*
 * Opens one chosen popup in a scene of its own. Awake starts the services if the user data is not
 * there yet, Update polls until they are done, and Open then runs a single time. The wait is
 * needed because Open reads the profile straight away.
 */
#include "UI/Popup/SmallPopupDemo.h"

#include "Manager/AdMulti/House/IHouseAdPresenter.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/DebugPopups.h"
#include "UI/Popup/HouseAdCard/HouseAdCardView.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "engine/Core/Log.h"

void SmallPopupDemo::Awake() {
    // A scene started on its own (no boot scene): bring up the core services here.
    if (!ServiceLocator::ServiceAvailable<ManagerUserData>())
        ServiceLocator::Initialize(gameObject()).Then([](const engine::Task<void>&) {});
}

void SmallPopupDemo::Update(float) {
    if (_opened || ServiceLocator::GetInitializeStatus() != InitializeStatus::Done) return;
    // Set before Open, so later frames return early whatever Open does.
    _opened = true;
    Open();
}

void SmallPopupDemo::Open() {
    auto* profile = ServiceLocator::GetService<ManagerUserData>();
    // The language and debug flag go into the profile before a popup opens, so that it can already
    // read them.
    if (!language.empty()) profile->data.language = language;
    profile->data._debug = debug;
    engine::Log::Info("Small popup demo: {0}", popup);
    // With the tab at -1 the shop skips this branch and is found by name below, like the other
    // popups.
    if (popup == "PopupShop" && tab >= 0) {
        PopupShop::GetInstance()->Show(static_cast<EShop>(tab));
    } else if (popup == "HouseAdCard") {
        HouseAdCard card;
        card.adUnitId = "demo";
        card.rewarded = true;
        card.countdownSeconds = 5.f;
        // Setting a language also switches the promotion: an empty one shows house_ad_science, any
        // other house_ad_lucky_wheel.
        card.promotionKey = language.empty() ? "house_ad_science" : "house_ad_lucky_wheel";
        HouseAdCardPresenter().ShowCard(card, {});
    } else if (const debugpopups::DebugPopup* entry = debugpopups::Find(popup)) {
        entry->open();
    } else {
        engine::Log::Warning("Small popup demo: no popup named {0}", popup);
    }
}
