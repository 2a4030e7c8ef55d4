#include "Manager/Data/ManagerUserData.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "UI/Scene/MenuScene/SceneMenu.h"

void SceneMenu::SetDot(const engine::Ref<engine::GameObject>& dot, bool on) {
    if (engine::GameObject* object = dot.Get()) object->SetActive(on);
}

void SceneMenu::UpdateNotifyPoints() {
    SetDot(notifySpin, _managerUserData->GetBalance(Items::SpinEquipment) > 0);
    if (ServiceLocator::ServiceAvailable<ManagerScience>())
        SetDot(notifyUpgrade, ServiceLocator::GetService<ManagerScience>()->Upgradeable());
    // The quest dot follows the daily quests' service once it is part of the game; until then
    // there is no completed quest to point at.
    SetDot(notifyQuest, false);
}

void SceneMenu::UpdateNotifyGift() {
    // The gift calendars' service answers these once it is part of the game.
    SetDot(notifyDailyGift, false);
    SetDot(notifyOnlineGift, false);
}
