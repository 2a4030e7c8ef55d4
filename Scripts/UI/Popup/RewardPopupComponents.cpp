#include "UI/Popup/RewardPopupComponents.h"

#include "Manager/DailyQuest/Manager/ManagerDailyQuest.h"
#include "Manager/LuckyWheel2/ManagerLuckyWheel2.h"
#include "Manager/ManagerGift/ManagerGift.h"
#include "Manager/MobileNotification/ManagerNotification.h"

void RegisterRewardComponents(engine::ComponentRegistry& registry) {
    registry.Register<ManagerGift>("ManagerGift");
    registry.Register<ManagerDailyQuest>("ManagerDailyQuest");
    registry.Register<ManagerLuckyWheel2>("ManagerLuckyWheel2");
    registry.Register<ManagerNotification>("ManagerNotification");
}
