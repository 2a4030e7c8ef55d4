#pragma once
// One card of the menu's tank showcase: the tank's animated picture, its price, and the buy,
// buy-with-adverts, select and info buttons.
//
// Buying with adverts costs `adsPrice` skip-ad items. A player who holds enough buys at once;
// otherwise each watched advert adds one item, then a wait of two minutes (kept by the
// date-time service under "free_tank_timeout", so it survives scenes and restarts) must pass
// before the next advert, shown as "MM:SS" in place of the advert price.
#include <cstdint>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "SubModule/DefineClasses.h"
#include "UI/CommonElements/UiFigureAnimation.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Scheduler.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class ManagerAdMulti;
class ManagerAnalytics;
class ManagerDateTime;
class ManagerEvents;
class ManagerShop;
class ManagerSound;
class ManagerUserData;

class UITankCenter : public engine::Component {
public:
    static constexpr const char* key = "free_tank_timeout";
    static constexpr int64_t kAdvertWaitSeconds = 120;
    static constexpr float kShootSeconds = 2.f;

    engine::Ref<UiFigureAnimation> skeleton;
    ItemBalance price{Items::Gold, 0};
    ItemBalance commodity{Items::Tank1, 1};
    engine::Ref<engine::UiImage> priceImage;
    engine::Ref<engine::UiText> priceText;
    engine::Ref<engine::UiText> priceAdText;
    engine::Ref<engine::UiText> coldownText;
    engine::Ref<engine::GameObject> buttonSelect, buttonBuy;
    // Shown on the card of the tank the player drives now.
    engine::Ref<engine::GameObject> selectedBadge;
    engine::Ref<engine::UiButton> btnBuy, btnBuyByAd, btnSelect, btnInfo;
    engine::Ref<engine::Animator> descriptionAnimator;
    ConfigRef<ResourceConfigs> resourceConfigs;
    int32_t adsPrice = 5;

    static void Describe(engine::TypeBuilder<UITankCenter>& t);

    void OnButtonBuyPressed();
    void OnButtonBuyByAdPressed();
    void OnButtonSelectPressed();
    void OnButtonInfoPressed();

    void Refresh();
    void UpdateAdPriceText();
    // Seconds before the next advert may be watched; 0 or less when it may.
    int64_t AdvertWaitLeft();
    void UpdateAdvertWait();
    void PlayUpgradeEffect();
    GameEntityId tankId() const;

    // "20K" for 20 000; "2K" for 1 500 (rounded, no decimals).
    static std::string PriceText(int32_t amount);
    // "{0:D2}:{1:D2}" of the minutes and seconds.
    static std::string WaitText(int64_t seconds);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuyWithSkipAds();
    void OnPurchaseSuccess();
    void PlayAudio(AudioClipId clip);

    ManagerEvents* _managerEvents = nullptr;
    ManagerAnalytics* _managerAnalytics = nullptr;
    ManagerSound* _managerSound = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    ManagerShop* _managerShop = nullptr;
    ManagerAdMulti* _managerAdMulti = nullptr;
    ManagerDateTime* _managerDateTime = nullptr;
    levelpopups::ButtonWiring _buttons;
    engine::TimerId _idleTimer = 0;
    bool _started = false;
};
