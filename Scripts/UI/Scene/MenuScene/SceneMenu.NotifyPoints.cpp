/*
 * Switches the red dots on and off from the managers' current state. The spin, upgrade and quest
 * dots are refreshed by a timer, the gift dots at start-up and through the gift popup's callback.
 */
#include "Manager/DailyQuest/Manager/ManagerDailyQuest.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerGift/ManagerGift.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "UI/Scene/MenuScene/SceneMenu.h"

void SceneMenu::SetDot(const engine::Ref<engine::GameObject>& dot, bool on) {
    if (engine::GameObject* object = dot.Get()) object->SetActive(on);
}

void SceneMenu::UpdateNotifyPoints() {
    SetDot(notifySpin, _managerUserData->GetBalance(Items::SpinEquipment) > 0);
    // Without a science service this dot keeps its present state, whereas a missing quest or gift
    // service turns its dots off.
    if (auto* science = ServiceLocator::TryGetService<ManagerScience>()) SetDot(notifyUpgrade, science->Upgradeable());
    auto* quests = ServiceLocator::TryGetService<ManagerDailyQuest>();
    SetDot(notifyQuest, quests && quests->HasCompletedQuest());
}

void SceneMenu::UpdateNotifyGift() {
    auto* gifts = ServiceLocator::TryGetService<ManagerGift>();
    SetDot(notifyDailyGift, gifts && gifts->HasGift(giftDailyStr));
    SetDot(notifyOnlineGift, gifts && gifts->HasGift(giftOnlineStr));
}
