#pragma once
// What the battlefield reports to the daily quests. The daily quest service implements it and
// registers itself under this type in the ServiceLocator (besides its own class), so pickups
// and units do not depend on the quest service; tests stand in for it.
#include "SubModule/QuestEnum.h"

class IDailyQuestTracker {
public:
    virtual ~IDailyQuestTracker() = default;

    // One step of progress for the active quest of that kind, if there is one and it is not
    // complete yet; otherwise nothing.
    virtual void Track(QuestEnum quest) = 0;
};

// One step for the daily quest of that kind, through the registered tracker. A scene without
// the daily quest service (a test's, a tool's) counts nothing.
void TrackDailyQuest(QuestEnum quest);
