/*
 * Checks that a tracker is registered before asking for it, so a missing one makes the call a
 * no-op.
 */
#include "GamePlay/Elements/Item/IDailyQuestTracker.h"

#include "Manager/ServiceLocator.h"

void TrackDailyQuest(QuestEnum quest) {
    if (!ServiceLocator::ServiceAvailable<IDailyQuestTracker>()) return;
    if (IDailyQuestTracker* quests = ServiceLocator::GetService<IDailyQuestTracker>()) quests->Track(quest);
}
