/*
 * Enters the gift, daily quest, lucky wheel and notification managers, then the popups and cells
 * of that family, in the component registry passed in.
 */
#include "UI/Popup/RewardPopupComponents.h"

#include "Manager/DailyQuest/Manager/ManagerDailyQuest.h"
#include "Manager/LuckyWheel2/ManagerLuckyWheel2.h"
#include "Manager/ManagerGift/ManagerGift.h"
#include "Manager/MobileNotification/ManagerNotification.h"
#include "UI/Popup/DailyQuest/PopupDailyQuest.h"
#include "UI/Popup/DailyQuest/QuestDetail.h"
#include "UI/Popup/Gift/GiftPackage.h"
#include "UI/Popup/Gift/PopupGift.h"
#include "UI/Popup/LuckyWheel/PopupLuckyWheel.h"
#include "UI/Popup/LuckyWheel2/PopupLuckyWheel2.h"

void RegisterRewardComponents(engine::ComponentRegistry& registry) {
    // The managers go through the same call as the popups, by type and name, with no instance
    // handed over.
    registry.Register<ManagerGift>("ManagerGift");
    registry.Register<ManagerDailyQuest>("ManagerDailyQuest");
    registry.Register<ManagerLuckyWheel2>("ManagerLuckyWheel2");
    registry.Register<ManagerNotification>("ManagerNotification");
    registry.Register<PopupGift>("PopupGift");
    registry.Register<GiftPackage>("GiftPackage");
    registry.Register<PopupDailyQuest>("PopupDailyQuest");
    registry.Register<QuestDetail>("QuestDetail");
    // The two wheel popups are separate classes under separate names, so neither entry replaces
    // the other.
    registry.Register<PopupLuckyWheel>("PopupLuckyWheel");
    registry.Register<PopupLuckyWheel2>("PopupLuckyWheel2");
}
