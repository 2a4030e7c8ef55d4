/*
 * Enters the shop, settings, notice, rating and advert card components in the registry, then puts
 * presenters for some of them in the service locator. Other code asks for a presenter by its
 * interface and so needs no knowledge of the popup class behind it. The session owns the
 * presenters, while the locator only holds pointers to them.
 */
#include "UI/Popup/SmallPopupComponents.h"

#include "GamePlay/Elements/IWarningBanner.h"
#include "Manager/AdMulti/House/IHouseAdPresenter.h"
#include "Manager/AdMulti/INoticePresenter.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/HouseAdCard/HouseAdCardView.h"
#include "UI/Popup/PopupConfirm/PopupConfirm.h"
#include "UI/Popup/PopupControls/ControlsPreviewHandle.h"
#include "UI/Popup/PopupControls/PopupControls.h"
#include "UI/Popup/PopupLanguage/PopupLanguage.h"
#include "UI/Popup/PopupNotification/PopupNotification.h"
#include "UI/Popup/PopupNotification/TextRunEffect.h"
#include "UI/Popup/PopupOfferStarterKit/PopupOfferStarterKit.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupRate/PopupRate.h"
#include "UI/Popup/PopupSetting/PopupSetting.h"
#include "UI/Popup/PopupShop/Elements/UIBoosterDetail.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/PopupShop/ShopBoosterDetail.h"
#include "UI/Popup/PopupShop/ShopBoosterFreeDetail.h"
#include "UI/Popup/PopupShop/ShopItemDetail.h"
#include "UI/Popup/PopupWarning/PopupWarning.h"
#include "UI/Popup/SmallPopupDemo.h"
#include "engine/Engine.h"
#include "Manager/SessionState.h"

// Registration needs only the registry, so it also works before an engine exists.
void RegisterSmallPopupComponents(engine::ComponentRegistry& registry) {
    registry.Register<PopupShop>("PopupShop");
    registry.Register<ShopBoosterDetailSoftCurrency>("ShopBoosterDetailSoftCurrency");
    registry.Register<ShopBoosterFreeDetail>("ShopBoosterFreeDetail");
    registry.Register<ShopItemDetail>("ShopItemDetail");
    registry.Register<UIBoosterDetail>("UIBoosterDetail");
    registry.Register<PopupSetting>("PopupSetting");
    registry.Register<PopupLanguage>("PopupLanguage");
    registry.Register<PopupControls>("PopupControls");
    registry.Register<ControlsPreviewHandle>("ControlsPreviewHandle");
    registry.Register<PopupConfirm>("PopupConfirm");
    registry.Register<PopupNotification>("PopupNotification");
    registry.Register<TextRunEffect>("TextRunEffect");
    registry.Register<PopupQuickNotification>("PopupQuickNotification");
    registry.Register<PopupWarning>("PopupWarning");
    registry.Register<PopupRate>("PopupRate");
    registry.Register<PopupOfferStarterKit>("PopupOfferStarterKit");
    registry.Register<HouseAdCardView>("HouseAdCardView");
    registry.Register<SmallPopupDemo>("SmallPopupDemo");
    // Engine::Get is called only once an engine is known to exist. Without one the components are
    // still registered but no presenter is, and InstallSmallPopupPresenters has to be called later
    // with the engine.
    if (engine::Engine::Exists()) InstallSmallPopupPresenters(engine::Engine::Get());
}

// The session is looked up on each call, so the presenters belong to whichever session is current
// at that moment.
void InstallSmallPopupPresenters(const engine::Engine& engine) {
    // Each finds the scene's popup when it is asked to show something; they last as long as
    // the session whose registry points at them.
    auto& session = SessionState::Current();
    // Keep takes over the unique_ptr and gives back a reference to the kept object, whose address
    // goes to the locator. A presenter held in a local variable here would leave the locator with
    // a dangling pointer. The template argument is the interface, since that is the type callers
    // look it up by.
    ServiceLocator::AddService<INoticePresenter>(&session.Keep(std::make_unique<ConfirmNoticePresenter>()));
    ServiceLocator::AddService<IWarningBanner>(&session.Keep(std::make_unique<WarningBannerBridge>()));
    // Without a window this call leaves the IHouseAdPresenter entry untouched.
    if (engine.Config().window)
        ServiceLocator::AddService<IHouseAdPresenter>(&session.Keep(std::make_unique<HouseAdCardPresenter>()));
}
