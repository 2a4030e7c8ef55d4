// What the screens and the battlefield ask of the daily quests.
#include "Manager/DailyQuest/Manager/ManagerDailyQuest.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

// The pointer leads into the set's own vector. Do not keep it: drawing a new set clears that
// vector.
Quest* ManagerDailyQuest::GetDailyQuest(QuestEnum questEnum) {
    for (Quest& q : _data.listDailyQuest)
        if (q.quest == questEnum) return &q;
    return nullptr;
}

bool ManagerDailyQuest::HasDailyQuest(QuestEnum questEnum) { return GetDailyQuest(questEnum) != nullptr; }

bool ManagerDailyQuest::HasCompletedQuest() const {
    for (const Quest& q : _data.listDailyQuest)
        if (q.completed() && !q.claimed) return true;
    return false;
}

// Completed quests are passed over, so with two of one type at 3 of 3 and 1 of 5, a step makes the
// second 2 of 5. The return after one step keeps a single event from counting for both.
void ManagerDailyQuest::Track(QuestEnum quest) {
    for (Quest& q : _data.listDailyQuest) {
        if (q.quest != quest || q.completed()) continue;
        ++q.curAmount;
        // A completed quest is worth keeping even if the process ends before it loses focus.
        if (q.completed()) Save();
        return;
    }
}

std::optional<ItemBalance> ManagerDailyQuest::Claim(size_t index) {
    if (index >= _data.listDailyQuest.size()) return std::nullopt;
    Quest& q = _data.listDailyQuest[index];
    if (!q.completed() || q.claimed) return std::nullopt;
    // Marked before the reward is credited and the event raised, so a listener that claims the
    // same quest again gets nothing.
    q.claimed = true;
    // A copy, so the returned reward does not depend on what listeners do to the set.
    const ItemBalance reward = q.reward;
    ManagerUserData* profile =
        ServiceLocator::ServiceAvailable<ManagerUserData>() ? ServiceLocator::GetService<ManagerUserData>() : nullptr;
    if (profile) profile->SetBalance(reward.item, reward.balance);
    if (ServiceLocator::ServiceAvailable<ManagerEvents>())
        if (ManagerEvents* events = ServiceLocator::GetService<ManagerEvents>())
            events->DispatcherListener(EventId::UpdateCurrency);
    // The claimed flag and the reward reach the store in one commit.
    WriteSet();
    // The profile's Save commits the same store, even if its own text is unchanged, and so takes
    // the set written above with it. Before the profile is ready only the set may be saved.
    if (profile && profile->tmpData.ready)
        profile->Save();
    else
        Save();
    return reward;
}

ItemBalance ManagerDailyQuest::Claim(QuestEnum questEnum) {
    for (size_t i = 0; i < _data.listDailyQuest.size(); ++i) {
        const Quest& q = _data.listDailyQuest[i];
        // Claim(i) tests the same conditions, so its result holds a value here and can be
        // dereferenced.
        if (q.quest == questEnum && q.completed() && !q.claimed) return *Claim(i);
    }
    engine::Log::Warning("Something wrong.!!!");
    return ItemBalance{Items::Gold, 0};
}
