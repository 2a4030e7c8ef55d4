#pragma once
#include "SubModule/DefineClasses.h"

// The kinds of daily quest; the numbers are stored with the quest set.
#define IRONBRICK_QUEST_ENUM(X)                                                                         \
    X(NotSet, 0)                                                                                        \
    X(CollectStars, 1) X(Win, 2) X(DestroyEnemy, 3) X(DestroyBoss, 4) X(ProtectHome, 5) X(CoverAlly, 6) \
        X(CollectGold, 7) X(CollectBlueGem, 8)
IRONBRICK_DEFINE_ENUM(QuestEnum, IRONBRICK_QUEST_ENUM)
