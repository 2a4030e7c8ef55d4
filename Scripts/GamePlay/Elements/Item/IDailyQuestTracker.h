#pragma once
// What the battlefield reports to the daily quests. The daily quest service implements it and
// registers itself under this type in the ServiceLocator (besides its own class), so pickups
// and units do not depend on the quest service; tests stand in for it.
#include "SubModule/DefineClasses.h"

// The kinds of daily quest; the numbers are stored with the quest set.
#define IRONBRICK_QUEST_ENUM(X)                                                              \
    X(NotSet, 0) X(CollectStars, 1) X(Win, 2) X(DestroyEnemy, 3) X(DestroyBoss, 4)         \
    X(ProtectHome, 5) X(CoverAlly, 6) X(CollectGold, 7) X(CollectBlueGem, 8)
IRONBRICK_DEFINE_ENUM(QuestEnum, IRONBRICK_QUEST_ENUM)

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
